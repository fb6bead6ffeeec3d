#pragma once
// The modal message box and the beep. Windows reach them through a Prompter
// they are given, so tests can record what was shown and in which order.

#include <QString>
#include <QStringView>

namespace widgets {

// Style values of the message box: an OK button, and the icon named.
enum MessageStyle : int {
    OkOnly = 0,
    Critical = 16,
    Exclamation = 48,
};

class Prompter {
public:
    virtual ~Prompter() = default;
    // Shows a modal box and returns once the user has closed it. A box without
    // a title of its own carries the program's title, "mekuri".
    virtual void message(QStringView text, int style, QStringView title = {}) = 0;
    virtual void beep() = 0;
};

// The real thing: QMessageBox with an OK button, and QApplication::beep.
class WidgetPrompter final : public Prompter {
public:
    void message(QStringView text, int style, QStringView title = {}) override;
    void beep() override;
};

inline constexpr QStringView programTitle = u"mekuri";

} // namespace widgets

#pragma once
// The 12-hour and 24-hour choice.

#include <QRadioButton>

namespace widgets {

// An option button of a group inside a frame. Only the selected button of a
// group is a tab stop, so Tab enters the group at the selection.
class OptionButton final : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(QWidget *parent);
    // The toolkit's Boolean: True is -1.
    int Value() const { return isChecked() ? -1 : 0; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace widgets

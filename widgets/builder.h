#pragma once
// Windows are described by layout tables, one row per control, and built by
// one builder. A row reads like a line of a layout sheet:
//
//   {.name = "inymd", .kind = TextBox, .box = {3720, 5880, 2415, 420}, .tab = 0,
//    .font = {.centipoints = 1575, .weight = Bold}, .centred = true},
//
// Positions and sizes are twips, relative to the window's client area or, for
// controls inside a frame, to the frame. Rows are in stacking order, top
// first: among labels and shapes an earlier row is drawn over a later one, and
// every other kind is a child window above all labels and shapes. Tab order
// follows .tab; labels, frames and shapes never take the focus.

#include "runtime/timer.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"

#include <QColor>
#include <QHash>
#include <QKeyCombination>
#include <QPalette>
#include <QList>
#include <QString>
#include <array>
#include <span>

namespace widgets {

enum class Kind { Label, TextBox, CommandButton, ComboBox, Frame, OptionButton, Timer, Shape };

// A colour of the layout; an unset one keeps the system's colour for that kind.
// A system colour names the role of the application's palette it is taken from.
struct Colour {
    bool set = false;
    QRgb rgb = 0;
    int systemRole = -1;
};
constexpr Colour rgb(int r, int g, int b)
{
    return {true, qRgb(r, g, b)};
}
constexpr Colour systemColour(QPalette::ColorRole role)
{
    return {true, 0, role};
}
inline constexpr Colour buttonFace = systemColour(QPalette::Button);

struct Box {
    int left = 0, top = 0, width = 0, height = 0;
};

struct ControlRow {
    const char *name; // the control's name, also its objectName
    Kind kind;
    int index = -1;           // element of a control array, or -1
    const char *in = nullptr; // containing frame, or null for the window
    Box box = {};
    int tab = -1;             // TabIndex
    QStringView caption = {}; // caption, or the text of a text box or list
    FontStyle font = {};
    Colour text = {};
    Colour back = {};      // frames and option buttons: painted behind them
    Colour fill = {};      // shapes
    Colour outline = {};   // shapes
    bool border = false;   // labels: a sunken single-line border
    bool centred = false;  // labels and text boxes
    bool selected = false; // option buttons
    int maxLength = 0;     // text boxes; 0 is no limit
    int interval = 0;      // timers: milliseconds to the first tick, and between ticks
    // Timers: after the first tick, one as each second of the clock begins.
    bool onEachSecond = false;
    QStringView accessibleName = {};
    QStringView accessibleDescription = {};
    // Labels: the control the label names, for screen readers.
    const char *buddy = nullptr;
    // Labels: a key that presses the label anywhere in its window, as a click
    // does; such a label is also pressable by screen readers, and its tooltip
    // names the key.
    QKeyCombination accessKey = {};
    // Labels: the label widens to its caption, never below its width here.
    bool growsWithCaption = false;
};

struct WindowLayout {
    QStringView caption;
    int width; // client area, twips
    int height;
    const char *picture;                // resource path of the background picture
    std::span<const char *const> icons; // resource paths of the window icon's sizes
    FontStyle font;                     // the window's font
    std::span<const ControlRow> controls;
};

// What the builder made, looked up by name (and index, for control arrays).
// A window binds its controls once per load; a name that its layout lacks or a
// control of another kind is a fault in the program, so the lookup stops the
// program there, naming the control, rather than hand out a null pointer.
class Controls {
public:
    template<class T>
    T *get(const char *name, int index = -1) const
    {
        QObject *found = find(name, index);
        T *control = qobject_cast<T *>(found);
        if (!control)
            missing(name, index, found, T::staticMetaObject.className());
        return control;
    }
    QObject *find(const char *name, int index = -1) const;
    const QList<runtime::Timer *> &timers() const { return timers_; }

private:
    [[noreturn]] static void missing(const char *name, int index, const QObject *found, const char *wanted);
    friend Controls build(Surface *, const WindowLayout &);
    QHash<QString, QObject *> byName_;
    QList<runtime::Timer *> timers_;
};

// The surface of a window with its controls in their state at load; the
// focus sits in the focusable control with the lowest tab index.
Surface *makeSurface(const WindowLayout &layout);
Controls build(Surface *surface, const WindowLayout &layout);

} // namespace widgets

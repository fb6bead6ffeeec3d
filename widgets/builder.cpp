#include "widgets/builder.h"

#include <QApplication>
#include <QIcon>
#include <QShortcut>
#include <algorithm>
#include <ranges>
#include <vector>

namespace widgets {
namespace {

QString key(const char *name, int index)
{
    QString k = QString::fromUtf8(name);
    if (index >= 0)
        k += u'(' + QString::number(index) + u')';
    return k;
}

bool isChildWindow(Kind kind)
{
    return kind != Kind::Label && kind != Kind::Shape && kind != Kind::Timer;
}

QColor resolve(Colour colour)
{
    if (colour.systemRole >= 0)
        return QApplication::palette().color(QPalette::ColorRole(colour.systemRole));
    return QColor(colour.rgb);
}

void setColour(QWidget *w, QPalette::ColorRole role, Colour colour)
{
    if (!colour.set)
        return;
    QPalette palette = w->palette();
    palette.setColor(role, resolve(colour));
    w->setPalette(palette);
}

// A desktop theme gives some kinds of widget colours of their own, which win
// over the application's palette, and gives them again whenever the theme
// changes. Colours set on the widget itself win over both, so each widget
// starts with all of the application's as its own; the layout's colours then
// replace some of them.
template<class W>
W *withFixedColours(W *w)
{
    QPalette fixed = QApplication::palette();
    fixed.setResolveMask(~QPalette::ResolveMask(0));
    w->setPalette(fixed);
    return w;
}

// Frames and option buttons paint their back colour behind them; without one
// they let their container show through.
void setBack(QWidget *w, Colour colour)
{
    if (!colour.set)
        return;
    w->setBackgroundRole(QPalette::Window);
    setColour(w, QPalette::Window, colour);
    w->setAutoFillBackground(true);
}

QWidget *makeWidget(const ControlRow &row, QWidget *parent)
{
    const QString caption = row.caption.toString();
    switch (row.kind) {
    case Kind::Label: {
        auto *label = withFixedColours(new Label(parent));
        // Settings that shape what screen readers see come before the caption.
        label->setAccessKey(row.accessKey);
        label->setCaption(caption);
        if (row.border)
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (row.centred)
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // A label without a colour of its own writes in the system's button text colour.
        setColour(label, QPalette::WindowText,
                  row.text.set ? row.text : Colour{true, QApplication::palette().color(QPalette::ButtonText).rgb()});
        return label;
    }
    case Kind::TextBox: {
        auto *box = withFixedColours(new TextBox(parent));
        box->setText(caption);
        box->setMaxLength(row.maxLength);
        if (row.centred)
            box->setAlignment(Qt::AlignCenter);
        setColour(box, QPalette::Text, row.text);
        return box;
    }
    case Kind::CommandButton: {
        auto *button = withFixedColours(new CommandButton(caption, parent));
        setColour(button, QPalette::ButtonText, row.text);
        return button;
    }
    case Kind::ComboBox: {
        auto *combo = withFixedColours(new ComboBox(parent));
        combo->setEditText(caption);
        setColour(combo, QPalette::Text, row.text);
        return combo;
    }
    case Kind::Frame: {
        auto *frame = withFixedColours(new Frame(caption, parent));
        setColour(frame, QPalette::WindowText, row.text);
        setBack(frame, row.back);
        return frame;
    }
    case Kind::OptionButton: {
        auto *option = withFixedColours(new OptionButton(parent));
        option->setText(caption);
        option->setChecked(row.selected);
        // Without a colour of its own it keeps the system's, not its frame's.
        const Colour text =
            row.text.set ? row.text : Colour{true, QApplication::palette().color(QPalette::WindowText).rgb()};
        setColour(option, QPalette::WindowText, text);
        setColour(option, QPalette::ButtonText, text);
        // A button fills with the button face unless told otherwise.
        setBack(option, row.back);
        return option;
    }
    case Kind::Shape: return new Shape(parent, QColor(row.fill.rgb), QColor(row.outline.rgb));
    case Kind::Timer: break;
    }
    return nullptr;
}

// A window's icon is made once per process and shared by every load of the
// window: a new icon at each load would leave another copy of its pictures in
// Qt's picture cache at every switch between the windows. (An icon that read
// its pictures anew whenever the window system asked, and kept none, took
// 0.4 MB off the first frame but grew the program by as much over a
// thousand switches.)
QIcon windowIcon(std::span<const char *const> paths)
{
    static QHash<const char *const *, QIcon> made;
    auto found = made.constFind(paths.data());
    if (found != made.cend())
        return *found;
    QIcon icon;
    for (const char *path : paths)
        icon.addFile(QString::fromUtf8(path));
    made.insert(paths.data(), icon);
    return icon;
}

} // namespace

QObject *Controls::find(const char *name, int index) const
{
    return byName_.value(key(name, index));
}

void Controls::missing(const char *name, int index, const QObject *found, const char *wanted)
{
    if (!found)
        qFatal("control %s(%d) is not in the window's layout", name, index);
    qFatal("control %s(%d) is a %s, not a %s", name, index, found->metaObject()->className(), wanted);
}

Surface *makeSurface(const WindowLayout &layout)
{
    auto *surface = new Surface(QString::fromUtf8(layout.picture));
    surface->setWindowTitle(layout.caption.toString());
    surface->setWindowIcon(windowIcon(layout.icons));
    surface->setFont(gothic(layout.font));
    withFixedColours(surface);
    surface->setFixedSize(toPixels(layout.width), toPixels(layout.height));
    return surface;
}

Controls build(Surface *surface, const WindowLayout &layout)
{
    Controls controls;
    QList<std::pair<const ControlRow *, QWidget *>> made;

    // Frames first, so the controls inside them find their container.
    std::vector<const ControlRow *> order;
    for (const ControlRow &row : layout.controls)
        order.push_back(&row);
    std::stable_partition(order.begin(), order.end(), [](const ControlRow *r) { return r->in == nullptr; });

    for (const ControlRow *row : order) {
        const QString name = QString::fromUtf8(row->name);
        if (row->kind == Kind::Timer) {
            const runtime::TickSchedule schedule = {.first = row->interval,
                                                    .every = row->onEachSecond ? 0 : row->interval,
                                                    .eachSecond = row->onEachSecond};
            auto *timer = new runtime::Timer(schedule, surface);
            timer->setObjectName(name);
            controls.byName_.insert(key(row->name, row->index), timer);
            controls.timers_.append(timer);
            continue;
        }
        QWidget *parent = row->in ? controls.get<QWidget>(row->in) : surface;
        Q_ASSERT(parent);
        QWidget *w = makeWidget(*row, parent);
        w->setObjectName(name);
        if (row->index >= 0)
            w->setProperty("index", row->index);
        w->setFont(gothic(row->font.centipoints ? row->font : layout.font));
        if (!row->accessibleName.isEmpty())
            w->setAccessibleName(row->accessibleName.toString());
        if (!row->accessibleDescription.isEmpty())
            w->setAccessibleDescription(row->accessibleDescription.toString());
        if (auto *shape = dynamic_cast<Shape *>(w))
            shape->setTwipsGeometry(row->box.left, row->box.top, float(row->box.width), row->box.height);
        else
            w->setGeometry(toPixels(row->box.left), toPixels(row->box.top), toPixels(row->box.width),
                           toPixels(row->box.height));
        if (auto *label = qobject_cast<Label *>(w)) {
            label->setGrowsWithCaption(row->growsWithCaption);
            if (row->accessKey != QKeyCombination()) {
                // A label is no tab stop, so the key is the keyboard's way to
                // it; the mouse and screen readers learn it from the tooltip.
                label->setToolTip(QKeySequence(row->accessKey).toString(QKeySequence::NativeText));
                auto *shortcut = new QShortcut(QKeySequence(row->accessKey), surface);
                shortcut->setContext(Qt::WindowShortcut);
                QObject::connect(shortcut, &QShortcut::activated, label, &Label::press);
            }
        }
        controls.byName_.insert(key(row->name, row->index), w);
        made.append({row, w});
    }

    // A label names the control after it for screen readers.
    for (const auto &[row, w] : made) {
        if (row->buddy)
            static_cast<QLabel *>(w)->setBuddy(controls.get<QWidget>(row->buddy));
    }

    // Stacking: raising from the last row to the first leaves the first on
    // top; child windows are raised after every label and shape.
    for (bool childWindows : {false, true}) {
        for (const ControlRow &row : std::views::reverse(layout.controls)) {
            if (row.kind == Kind::Timer || isChildWindow(row.kind) != childWindows)
                continue;
            controls.get<QWidget>(row.name, row.index)->raise();
        }
    }

    // Tab order by TabIndex, over the controls that can take the focus.
    std::vector<std::pair<int, QWidget *>> stops;
    for (const auto &[row, w] : made) {
        if (isChildWindow(row->kind) && row->kind != Kind::Frame)
            stops.emplace_back(row->tab, w);
    }
    std::sort(stops.begin(), stops.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1].second, stops[i].second);
    for (const auto &[tab, w] : stops) {
        if (w->focusPolicy() & Qt::TabFocus) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    return controls;
}

} // namespace widgets

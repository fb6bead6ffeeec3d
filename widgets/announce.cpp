#include "widgets/announce.h"

#include "widgets/label.h"

#include <QAccessible>
#include <QStringList>
#include <QWidget>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleWidget>
#endif

namespace widgets {

namespace {

// The answer as one text, the labels' captions in the order they stand.
QString answerText(std::initializer_list<Label *> answer)
{
    QStringList lines;
    for (const Label *label : answer)
        lines << label->caption();
    return lines.join(u'\n');
}

} // namespace

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void announce(std::initializer_list<Label *> answer)
{
    // The window tells it: a draw's answer fills two labels, and neither
    // holds all of it. Orca reads out the text alone, not who sent it, and
    // lets through one announcement from a program per 100 ms whether it
    // comes from the window or a label (neither has the focus); one per
    // request passes.
    QAccessibleAnnouncementEvent announcement((*answer.begin())->window(), answerText(answer));
    QAccessible::updateAccessibility(&announcement);
}

#else

namespace {

// A notification that carries one answer to screen readers and shows nothing:
// it has no size, takes no focus and no click. Each answer gets a new one. A
// screen reader keeps in mind the role an object had when it first met it, and
// reads out a notification that shows wherever the focus is; an answer label
// that turned into a notification would still be a label to it, and a label
// that shows is not read out.
class Notice final : public QWidget {
public:
    explicit Notice(const QString &text) : text_(text)
    {
        setObjectName(QStringLiteral("notice"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
    }
    const QString &text() const { return text_; }

private:
    QString text_;
};

class AccessibleNotice final : public QAccessibleWidget {
public:
    explicit AccessibleNotice(Notice *notice) : QAccessibleWidget(notice, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const Notice *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *accessibleNotice(const QString &, QObject *object)
{
    if (auto *notice = dynamic_cast<Notice *>(object))
        return new AccessibleNotice(notice);
    return nullptr;
}

} // namespace

void announce(std::initializer_list<Label *> answer)
{
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleNotice), true);
    Q_UNUSED(factoryInstalled);
    QWidget *window = (*answer.begin())->window();
    // The last answer's notice goes with this one, so a window holds one at most.
    const QObjectList children = window->children();
    for (QObject *child : children) {
        if (dynamic_cast<Notice *>(child))
            delete child;
    }
    // Made whole before it joins the window: Qt keeps the accessible interface
    // it first made for a widget, and one made while the notice was still a
    // plain widget in the making would not be a notification.
    auto *notice = new Notice(answerText(answer));
    notice->setParent(window);
    // Shown, it is read out. Hidden at once, it shows nowhere again: the
    // screen reader asks for its role and name later, so it stays, hidden,
    // until the next answer or the window goes.
    notice->show();
    notice->hide();
}

#endif

} // namespace widgets

#include "widgets/announce.h"

#include "widgets/label.h"

#include <QAccessible>
#include <QStringList>

namespace tk {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void announce(std::initializer_list<Label *> answer)
{
    QStringList lines;
    for (const Label *label : answer)
        lines << label->caption();
    // The window tells it: a draw's answer fills two labels, and neither
    // holds all of it. Orca reads out the text alone, not who sent it, and
    // lets through one announcement from a program per 100 ms whether it
    // comes from the window or a label (neither has the focus); one per
    // request passes.
    QAccessibleAnnouncementEvent announcement((*answer.begin())->window(), lines.join(u'\n'));
    QAccessible::updateAccessibility(&announcement);
}

#else

void announce(std::initializer_list<Label *> answer)
{
    for (Label *label : answer) {
        // The label is a plain label until its first announcement: the window
        // shows every label when it loads, and a notification shown then would
        // be read out. A screen reader that met the label then keeps its role
        // in mind, so a label that becomes a notification introduces itself
        // again.
        if (!label->announced()) {
            label->setAnnounced();
            QAccessibleEvent introduced(label, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&introduced);
        }
        QAccessibleEvent shown(label, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

#endif

} // namespace tk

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
    // The window tells it, not a label: Orca drops an announcement that
    // comes within 100 ms of another from the same program unless it comes
    // from a window or from what has the focus, which a label never has.
    // It speaks the text alone, whatever object brings it.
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

#include "widgets/announce.h"

#include "widgets/label.h"

#include <QAccessible>

namespace tk {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void announce(Label &label)
{
    QAccessibleAnnouncementEvent announcement(&label, label.caption());
    QAccessible::updateAccessibility(&announcement);
}

bool announcesByNotification()
{
    return false;
}

#else

void announce(Label &label)
{
    // The label is a plain label until its first announcement: the window
    // shows every label when it loads, and a notification shown then would
    // be read out. A screen reader that met the label then keeps its role in
    // mind, so a label that becomes a notification introduces itself again.
    if (!label.announced()) {
        label.setAnnounced();
        QAccessibleEvent introduced(&label, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&introduced);
    }
    QAccessibleEvent shown(&label, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

bool announcesByNotification()
{
    return true;
}

#endif

} // namespace tk

#include "app/startup.h"

#include "toolkit/fonts.h"

#include <QApplication>
#include <QStyleHints>

namespace app {

void prepareProcess()
{
    // On X11, Qt flushes a repaint through shared memory and then waits for
    // the server to be done with it: two more wakeups for every second the
    // clock shows, a third more than its timers. Plain requests cost nothing
    // extra for labels this small, and only a few milliseconds on the very
    // first frame.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("mekuri"));
    QApplication::setApplicationVersion(QStringLiteral(MEKURI_VERSION));
    tk::installFontSubstitution();
    // A steady text cursor: a blinking one would wake the program twice a
    // second on top of its two clock timers, for nothing the user needs.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

} // namespace app

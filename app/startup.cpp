#include "app/startup.h"

#include "toolkit/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStyleHints>

#include <cstdio>

namespace app {

QByteArray choosePlatform(const QByteArray &requested, const QByteArray &display)
{
    // Whatever the user asks for is what they get.
    if (!requested.isEmpty())
        return requested;
    // The windows open centred on the screen, and a Wayland client cannot
    // place its own window; so wherever an X server is reachable as well (as
    // XWayland is on a Wayland desktop), the program goes through it.
    if (!display.isEmpty())
        return QByteArrayLiteral("xcb");
    return {};
}

QString missingFontWarning(const QStringList &installedFamilies)
{
    const QString family = tk::gothicSubstitute.toString();
    if (installedFamilies.contains(family, Qt::CaseInsensitive))
        return {};
    return QStringLiteral("mekuri: the font %1 is not installed; the windows are drawn in another face"
                          " and may not fit (install the package fonts-ipafont-gothic)")
        .arg(family);
}

void prepareProcess()
{
    const QByteArray platform = choosePlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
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
    // Ties both windows to the installed desktop entry, so a task bar shows
    // its name and icon for them.
    QGuiApplication::setDesktopFileName(applicationId.toString());
    tk::installFontSubstitution();
    // Said once per process, however often the start-up is run in it.
    static bool fontChecked = false;
    if (!fontChecked) {
        fontChecked = true;
        const QString warning = missingFontWarning(QFontDatabase::families());
        if (!warning.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(warning));
    }
    // A steady text cursor: a blinking one would wake the program twice a
    // second on top of its two clock timers, for nothing the user needs.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

} // namespace app

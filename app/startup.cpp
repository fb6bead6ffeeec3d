#include "app/startup.h"

#include "widgets/fonts.h"

#include <QApplication>
#include <QPalette>
#include <QFontDatabase>
#include <QStyleHints>

#include <cstdio>

namespace app {
namespace {

// The Fusion style's light colours, every role this Qt has. The style itself
// switches to dark ones when the desktop theme is dark, so they are spelled
// out here.
QPalette lightPalette()
{
    const QColor face(239, 239, 239);
    const QColor dark = face.darker(150);
    const QColor mid = face.darker(130);
    const QColor shadow = dark.darker(135);
    QColor placeholder(Qt::black);
    placeholder.setAlpha(128);

    QPalette palette(Qt::black, face, face.lighter(150), dark, mid, Qt::black, Qt::white);
    palette.setBrush(QPalette::Midlight, mid.lighter(110));
    palette.setBrush(QPalette::Button, face);
    palette.setBrush(QPalette::Shadow, shadow);
    palette.setBrush(QPalette::HighlightedText, Qt::white);
    const QColor disabledText(190, 190, 190);
    palette.setBrush(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setBrush(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setBrush(QPalette::Disabled, QPalette::ButtonText, disabledText);
    palette.setBrush(QPalette::Disabled, QPalette::Base, face);
    palette.setBrush(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    palette.setBrush(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    const QColor highlight(48, 140, 198);
    const QColor disabledHighlight(145, 145, 145);
    palette.setBrush(QPalette::Active, QPalette::Highlight, highlight);
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, highlight);
    palette.setBrush(QPalette::Disabled, QPalette::Highlight, disabledHighlight);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // The accent colour came with Qt 6.6; Fusion takes the highlight for it.
    palette.setBrush(QPalette::Active, QPalette::Accent, highlight);
    palette.setBrush(QPalette::Inactive, QPalette::Accent, highlight);
    palette.setBrush(QPalette::Disabled, QPalette::Accent, disabledHighlight);
#endif
    palette.setBrush(QPalette::PlaceholderText, placeholder);
    // Every colour is marked as the program's own, or the theme's would fill in.
    palette.setResolveMask(~QPalette::ResolveMask(0));
    return palette;
}

} // namespace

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
    // The font list names a face in the user's language where the face has a
    // name in it: under a Japanese locale this one is "IPA Pゴシック".
    const QString family = widgets::gothicSubstitute.toString();
    for (const QString &name : {family, QStringLiteral(u"IPA Pゴシック")}) {
        if (installedFamilies.contains(name, Qt::CaseInsensitive))
            return {};
    }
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
    widgets::installFontSubstitution();
    // What the windows do not set themselves, the message boxes above all,
    // is drawn in the same Japanese face at Qt's usual 9 pt, rather
    // than in a Latin default face that would borrow the Japanese glyphs from
    // another; and that default face is then never looked for or loaded.
    QApplication::setFont(widgets::gothic({900}));
    // The windows are paper pictures with fixed colours, so the system colours
    // their controls use are fixed too: the light ones of the Fusion style,
    // whatever the desktop's colour scheme. A dark scheme would put pale text
    // on the paper and dark boxes on it.
    QApplication::setPalette(lightPalette());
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

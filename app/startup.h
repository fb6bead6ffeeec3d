#pragma once
// The one start-up path. main(), the tests, the benchmarks and the screenshot
// tool all go through these two calls, so what is tested is what users run.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace app {

// The application id: the name of the desktop entry, the icons and the
// AppStream file that an installed mekuri ships.
inline constexpr QStringView applicationId = u"io.github.mekuri.Mekuri";

// Settings that must be in place before the application object exists.
void prepareProcess();

// Settings of the application object, made before the first window: names,
// fonts, the fixed light palette and style hints.
void setUpApplication();

// The window-system platform to ask Qt for, given the QT_QPA_PLATFORM and
// DISPLAY the program was started with; empty leaves the choice to Qt.
QByteArray choosePlatform(const QByteArray &requested, const QByteArray &display);

// The line to print when the font the windows are drawn in is not among the
// installed families; empty when it is.
QString missingFontWarning(const QStringList &installedFamilies);

} // namespace app

// What the start-up decides for the whole process: the window system it asks
// for, the names a desktop matches its windows by, what it says when the
// windows' font is missing, and the face of the fonts the windows do not make.
// That it says nothing when the font is there is seen in tst_real_display,
// over a whole run of the program.

#include "fakes.h"

#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void platformChoice_data();
    void platformChoice();
    void desktopEntryMatchesTheWindows();
    void missingFontWarning_data();
    void missingFontWarning();
    void runsWithoutTheFontAndSaysSoOnce();
    void fontsNotMadeByTheWindowsAreTheGothicFace();
};

void TestStartup::platformChoice_data()
{
    QTest::addColumn<QByteArray>("requested");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("chosen");
    // clang-format off
    QTest::newRow("Wayland desktop with XWayland") << ""_ba << ":0"_ba << "xcb"_ba;
    QTest::newRow("X11 desktop") << ""_ba << ":1"_ba << "xcb"_ba;
    QTest::newRow("user asks for wayland under XWayland") << "wayland"_ba << ":0"_ba << "wayland"_ba;
    QTest::newRow("user asks for offscreen with no display") << "offscreen"_ba << ""_ba << "offscreen"_ba;
    QTest::newRow("Wayland without XWayland: Qt chooses") << ""_ba << ""_ba << ""_ba;
    // clang-format on
}

void TestStartup::platformChoice()
{
    QFETCH(QByteArray, requested);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, chosen);
    QCOMPARE(app::choosePlatform(requested, display), chosen);
}

void TestStartup::desktopEntryMatchesTheWindows()
{
    // On X11 a task bar matches a window to its launcher by the class part of
    // WM_CLASS, which Qt takes from the application name; on Wayland and in
    // startup notification by the desktop file name.
    QSettings entry(QStringLiteral(MEKURI_DESKTOP_ENTRY), QSettings::IniFormat);
    entry.beginGroup(u"Desktop Entry"_s);
    QCOMPARE(entry.value(u"StartupWMClass"_s).toString(), QCoreApplication::applicationName());
    QCOMPARE(QGuiApplication::desktopFileName(), u"io.github.mekuri.Mekuri"_s);
    QCOMPARE(entry.value(u"Icon"_s).toString(), QGuiApplication::desktopFileName());
    QCOMPARE(entry.value(u"Exec"_s).toString(), u"mekuri"_s);
}

void TestStartup::missingFontWarning_data()
{
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<bool>("warns");
    QTest::newRow("installed") << QStringList{u"DejaVu Sans"_s, u"IPAPGothic"_s} << false;
    QTest::newRow("installed, other case") << QStringList{u"ipapgothic"_s} << false;
    QTest::newRow("installed, listed by its Japanese name") << QStringList{u"IPA Pゴシック"_s} << false;
    QTest::newRow("only the fixed-pitch face") << QStringList{u"IPAGothic"_s, u"IPA ゴシック"_s} << true;
    QTest::newRow("no fonts at all") << QStringList{} << true;
}

void TestStartup::missingFontWarning()
{
    QFETCH(QStringList, families);
    QFETCH(bool, warns);
    const QString line = app::missingFontWarning(families);
    QCOMPARE(!line.isEmpty(), warns);
    if (warns) {
        QVERIFY2(line.contains(u"IPAPGothic"_s) && line.contains(u"fonts-ipafont-gothic"_s), qPrintable(line));
        QVERIFY(!line.contains(u'\n'));
    }
}

void TestStartup::runsWithoutTheFontAndSaysSoOnce()
{
    // The real program on a machine whose font configuration knows no fonts.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile config(dir.filePath(u"fonts.conf"_s));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("<?xml version=\"1.0\"?>\n<fontconfig><dir>" + dir.path().toUtf8() + "/none</dir><cachedir>"
                 + dir.path().toUtf8() + "/cache</cachedir></fontconfig>\n");
    config.close();

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"FONTCONFIG_FILE"_s, config.fileName());
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(MEKURI_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    // Long enough for the start-up and a few clock ticks.
    QVERIFY(!program.waitForFinished(3000));
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished();

    const QList<QByteArray> lines = program.readAllStandardError().split('\n');
    qsizetype warnings = 0;
    for (const QByteArray &line : lines)
        warnings += line.contains("IPAPGothic") && line.contains("fonts-ipafont-gothic");
    QCOMPARE(warnings, 1);
}

void TestStartup::fontsNotMadeByTheWindowsAreTheGothicFace()
{
    // A font asked for by the layouts' name, and the font of what the windows
    // do not set themselves (a message box), are drawn in IPAPGothic too.
    QCOMPARE(faceDrawing(QFont(u"ＭＳ Ｐゴシック"_s)), u"ipapgothic"_s);
    QMessageBox box(QMessageBox::NoIcon, u"mekuri"_s, u"入力間違いです"_s);
    QCOMPARE(faceDrawing(box.font()), u"ipapgothic"_s);
}

MEKURI_WINDOW_TEST_MAIN(TestStartup)

#include "tst_startup.moc"

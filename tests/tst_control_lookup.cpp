// A window that asks its built surface for a control its layout lacks, or for
// one of another kind, stops the program there and names the control; it
// never goes on with a null or mistyped pointer. Each case runs in a child
// process, since the program does not survive it.

#include "widgets/builder.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const widgets::ControlRow rows[] = {
    {.name = "Timer1", .kind = widgets::Kind::Timer, .interval = 100},
    {.name = "Label1", .kind = widgets::Kind::Label, .box = {0, 0, 1500, 300}, .caption = u"x"},
};
const widgets::WindowLayout layout = {
    .caption = u"t", .width = 3000, .height = 3000, .picture = "", .icons = {}, .font = {}, .controls = rows};

// What the child does: look up one control the way a window's bind() does.
int child(const QByteArray &which)
{
    widgets::Surface *surface = widgets::makeSurface(layout);
    const widgets::Controls controls = widgets::build(surface, layout);
    if (which == "misspelt")
        controls.get<QTimer>("Timerl");
    else if (which == "wrong kind")
        controls.get<widgets::CommandButton>("Label1");
    else
        controls.get<QTimer>("Timer1");
    delete surface;
    return 0;
}

} // namespace

class TestControlLookup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lookup_data();
    void lookup();
};

void TestControlLookup::lookup_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("stops");
    QTest::addColumn<QString>("says");
    QTest::newRow("present") << u"present"_s << false << QString();
    QTest::newRow("misspelt") << u"misspelt"_s << true << u"control Timerl(-1) is not in the window's layout"_s;
    QTest::newRow("wrong kind") << u"wrong kind"_s << true
                                << u"control Label1(-1) is a widgets::Label, not a widgets::CommandButton"_s;
}

void TestControlLookup::lookup()
{
    QFETCH(QString, which);
    QFETCH(bool, stops);
    QFETCH(QString, says);
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {u"--child"_s, which});
    QVERIFY(process.waitForFinished(30000));
    const QString stderrText = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitStatus() == QProcess::CrashExit, stops);
    if (stops)
        QVERIFY2(stderrText.contains(says), qPrintable(stderrText));
    else
        QCOMPARE(process.exitCode(), 0);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return child(argv[2]);
    TestControlLookup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_control_lookup.moc"

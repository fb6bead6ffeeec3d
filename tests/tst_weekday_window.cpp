// The weekday lookup through the real main window, with the clock pinned and
// message boxes and beeps written down: what each handler does to the entry,
// the answer and the focus, and in which order the user hears and sees the two
// failures. One run at the end goes through a real QMessageBox, whose own
// checks are in tst_message_box.

#include "fakes.h"
#include "windows/mekuri/mekuri.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QString previousAnswer = u" お探しの日の曜日は\u3000月曜日\u3000です"_s;
const QString rangeFailure = u"beep|box|入力間違いです|0|"_s;
const QString dateFailure = u"box|年月日等の不正です。\u3000再入力して下さい|48|ERR 情報|beep"_s;

} // namespace

class TestWeekdayWindow : public WindowTest {
    Q_OBJECT
public:
    TestWeekdayWindow() : WindowTest(Start::Active) {}

private Q_SLOTS:
    void lookup_data();
    void lookup();
    void entryIsBlankedOnlyAfterTheBoxCloses();
    void cancelBlanksTheEntry();
    void enterAppendsABlank();
    void clickIntoEntryBlanksTheAnswer();
    void anyChangeBringsFocusBack();
    void leavingTheEntryDropsItsEdits();
    void realMessageBox();

private:
    QLineEdit *inymd() { return control<QLineEdit>(window(), "inymd"); }
    widgets::Label *outyoubi() { return control<widgets::Label>(window(), "outyoubi"); }
    void clickOk() { QTest::mouseClick(control<QPushButton>(window(), "okﾎﾞﾀﾝ"), Qt::LeftButton); }
};

void TestWeekdayWindow::lookup_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("answer"); // empty: the previous answer stays
    QTest::addColumn<QString>("events"); // what the user saw and heard, joined by |

    // One row per outcome; the cases of each are tabled without a window.
    const QString saturday = u" お探しの日の曜日は\u3000土曜日\u3000です"_s;
    QTest::newRow("answer") << u"2004/09/18"_s << saturday << QString();
    QTest::newRow("out of range") << u"9999/12/31"_s << QString() << rangeFailure;
    QTest::newRow("not a date") << u"2004/02/30"_s << QString() << dateFailure;
}

void TestWeekdayWindow::lookup()
{
    QFETCH(QString, entry);
    QFETCH(QString, answer);
    QFETCH(QString, events);
    outyoubi()->setCaption(previousAnswer);
    inymd()->setText(entry);
    const QString held = inymd()->text();
    clickOk();

    QCOMPARE(h->prompter.events.join(u'|'), events);
    if (answer.isEmpty()) {
        QCOMPARE(outyoubi()->caption(), previousAnswer);
        QCOMPARE(inymd()->text(), u"  "_s);
        QCOMPARE(window().surface()->focusWidget(), inymd());
    } else {
        QCOMPARE(outyoubi()->caption(), answer);
        QCOMPARE(inymd()->text(), held);
        // The focus stays where the click put it.
        QCOMPARE(window().surface()->focusWidget(), control<QPushButton>(window(), "okﾎﾞﾀﾝ"));
    }
}

void TestWeekdayWindow::entryIsBlankedOnlyAfterTheBoxCloses()
{
    QStringList seenWhileOpen;
    h->prompter.whileOpen = [&] { seenWhileOpen << inymd()->text(); };
    inymd()->setText(u"abc"_s);
    clickOk();
    inymd()->setText(u"2004/13/01"_s);
    clickOk();
    QCOMPARE(seenWhileOpen, QStringList({u"abc"_s, u"2004/13/01"_s}));
    QCOMPARE(inymd()->text(), u"  "_s);
}

void TestWeekdayWindow::cancelBlanksTheEntry()
{
    inymd()->setText(u"2004/09/18"_s);
    control<QPushButton>(window(), "Command2")->setFocus();
    QTest::mouseClick(control<QPushButton>(window(), "noﾎﾞﾀﾝ"), Qt::LeftButton);
    QCOMPARE(inymd()->text(), QString(12, u' '));
    QCOMPARE(window().surface()->focusWidget(), inymd());
    // Twelve blanks fail the range test.
    clickOk();
    QCOMPARE(h->prompter.events.join(u'|'), rangeFailure);
}

void TestWeekdayWindow::enterAppendsABlank()
{
    inymd()->setFocus();
    QTest::keyClicks(inymd(), u"2004/09/18"_s);
    QTest::keyClick(inymd(), Qt::Key_Return);
    QCOMPARE(inymd()->text(), u"2004/09/18 "_s);
    QTest::keyClick(inymd(), Qt::Key_Enter);
    QCOMPARE(inymd()->text(), u"2004/09/18  "_s);
    clickOk();
    QCOMPARE(outyoubi()->caption(), u" お探しの日の曜日は\u3000土曜日\u3000です"_s);
    // Other keys type as usual and append nothing.
    QTest::keyClick(inymd(), Qt::Key_A);
    QCOMPARE(inymd()->text(), u"2004/09/18  a"_s);
}

void TestWeekdayWindow::clickIntoEntryBlanksTheAnswer()
{
    outyoubi()->setCaption(previousAnswer);
    QTest::mouseClick(inymd(), Qt::LeftButton);
    QCOMPARE(outyoubi()->caption(), u" "_s);
    // A press outside and a release inside is no click.
    outyoubi()->setCaption(previousAnswer);
    QTest::mouseRelease(inymd(), Qt::LeftButton);
    QCOMPARE(outyoubi()->caption(), previousAnswer);
}

void TestWeekdayWindow::anyChangeBringsFocusBack()
{
    control<QPushButton>(window(), "Command1")->setFocus();
    inymd()->setText(u"1"_s);
    QCOMPARE(window().surface()->focusWidget(), inymd());
}

// The entry keeps its edits for undo only while the user is in it: typed into
// at every lookup, it would otherwise hold every character ever typed. Leaving
// it changes nothing else: no change event, the text and the answer stand.
void TestWeekdayWindow::leavingTheEntryDropsItsEdits()
{
    inymd()->setFocus();
    QTest::keyClicks(inymd(), u"2004/09/18"_s);
    QVERIFY(inymd()->isUndoAvailable());
    QSignalSpy changes(inymd(), &QLineEdit::textChanged);
    clickOk();
    QVERIFY(!inymd()->isUndoAvailable());
    QCOMPARE(changes.count(), 0);
    QCOMPARE(inymd()->text(), u"2004/09/18"_s);
    QCOMPARE(outyoubi()->caption(), u" お探しの日の曜日は\u3000土曜日\u3000です"_s);
    QCOMPARE(window().surface()->focusWidget(), control<QPushButton>(window(), "okﾎﾞﾀﾝ"));
}

// The same program with the real boxes, end to end: the window's message
// reaches the user in a box that blocks the handler until it is closed. What
// the box shows for each style and title is tst_message_box's table.
void TestWeekdayWindow::realMessageBox()
{
    h.reset();
    flushDeletes();
    PinnedClock clock;
    widgets::WidgetPrompter real;
    app::Program program([&] { return clock.read(); }, real);
    program.start();
    mekuri &window = program.mainWindow();
    auto *entry = control<QLineEdit>(window, "inymd");

    // A poller reads each box, and the entry behind it, and closes it.
    QStringList seen;
    QTimer poller;
    pollForBoxes(poller, [&](QMessageBox *box) {
        seen << box->text() << box->windowTitle() << entry->text();
        box->button(QMessageBox::Ok)->click();
    });
    // The headless platform says once per box that it cannot pass on size hints.
    if (QGuiApplication::platformName() == u"offscreen"_s)
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
    poller.start();
    entry->setText(u"10000/01/01"_s);
    QTest::mouseClick(control<QPushButton>(window, "okﾎﾞﾀﾝ"), Qt::LeftButton);
    poller.stop();

    QCOMPARE(seen, QStringList({u"年月日等の不正です。\u3000再入力して下さい"_s, u"ERR 情報"_s, u"10000/01/01"_s}));
    QCOMPARE(entry->text(), u"  "_s);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

MEKURI_WINDOW_TEST_MAIN(TestWeekdayWindow)
#include "tst_weekday_window.moc"

// The weekly fortune through the real main window, with the second of the
// click pinned and message boxes written down: the blood-type list, the
// favourite-number box, the GO label, both messages and the state each leaves.

#include "fakes.h"
#include "fortune/texts.h"
#include "windows/mekuri/mekuri.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

const QString message1 = u"box|入力間違いです！\u3000数字は１桁です！|0|"_s;
const QString message2 = u"box|入力情報のエラーです！\u3000好きな数字が入っていますか？|0|"_s;

} // namespace

class TestFortuneWindow : public WindowTest {
    Q_OBJECT
public:
    TestFortuneWindow() : WindowTest(Start::Active) {}

private Q_SLOTS:
    void loadFillsListLabelsAndTables();
    void loadSelectsFirstEntryThroughTheClickHandler();
    void selectionByUserAndByCode();
    void typingInTheListChangesNothing();
    void leavingTheListFieldDropsItsEdits();
    void clickIntoNumberBoxBlanksTheResult();
    void numberBoxTakesOneCharacter();
    void draw();
    void enterAfterADigitDrawsTheSameNumber();
    void notANumber();
    void outOfRangeDrawsWithThePreviousStep();
    void overflowEndsInTheErrorPath();

private:
    QComboBox *combo() { return control<QComboBox>(window(), "Combo1"); }
    QLineEdit *insuu() { return control<QLineEdit>(window(), "insuu"); }
    widgets::Label *secdisp() { return control<widgets::Label>(window(), "secdisp"); }
    widgets::Label *secdisp2() { return control<widgets::Label>(window(), "secdisp2"); }
    void clickGo() { QTest::mouseClick(control<QWidget>(window(), "stop"), Qt::LeftButton); }
    void atSecond(int s) { h->clock.now.setTime(QTime(10, 20, s)); }
};

void TestFortuneWindow::loadFillsListLabelsAndTables()
{
    QCOMPARE(combo()->count(), 8);
    QCOMPARE(combo()->currentIndex(), 0);
    QCOMPARE(combo()->currentText(), u"Ａ型\u3000\u3000男"_s);
    QCOMPARE(combo()->itemText(6), u"ＡＢ型\u3000女"_s);
    QCOMPARE(secdisp()->caption(), QString(45, u'\u3000') + u' ');
    QCOMPARE(secdisp2()->caption().size(), 108);
    QVERIFY(secdisp2()->caption().startsWith(QString(64, u'\u3000') + u"ここは"_s));
    QCOMPARE(window().unsei.wketsu, runtime::Int16(0));
    for (int i = 0; i <= 60; ++i) {
        QVERIFY(window().unsei.unseimsg.at(i).startsWith(u' '));
        QCOMPARE(window().unsei.luckycolor.at(i).isEmpty(), i >= 20);
        QCOMPARE(window().unsei.ketsueki.at(i).isEmpty(), i >= 8);
    }
}

void TestFortuneWindow::loadSelectsFirstEntryThroughTheClickHandler()
{
    // Adding the first entry already makes it current without a selection
    // event; the load must still run the handler, which resets wketsu.
    window().unsei.wketsu = 5;
    window().Unload();
    window().Show();
    QCOMPARE(window().unsei.wketsu, runtime::Int16(0));
    QCOMPARE(combo()->count(), 8);
}

void TestFortuneWindow::selectionByUserAndByCode()
{
    QTest::keyClick(combo(), Qt::Key_Down);
    QCOMPARE(window().unsei.wketsu, runtime::Int16(1));
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(combo(), Qt::Key_Down);
    QCOMPARE(window().unsei.wketsu, runtime::Int16(7));
    // Selecting shows nothing until the next draw.
    QCOMPARE(secdisp()->caption(), QString(45, u'\u3000') + u' ');
    static_cast<widgets::ComboBox *>(combo())->setListIndex(3);
    QCOMPARE(window().unsei.wketsu, runtime::Int16(3));
}

void TestFortuneWindow::typingInTheListChangesNothing()
{
    QTest::keyClick(combo(), Qt::Key_Down);
    QLineEdit *field = combo()->lineEdit();
    field->selectAll();
    // Typed as key events carrying the text, as an input of Japanese would arrive.
    for (QChar c : u"Ｏ型\u3000\u3000女"_s) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
    QCOMPARE(field->text(), u"Ｏ型\u3000\u3000女"_s);
    QTest::keyClick(field, Qt::Key_Return);
    insuu()->setFocus(); // leaving the field finishes the edit too
    QCOMPARE(combo()->currentIndex(), 1);
    field->setFocus();
    QTest::keyClicks(field, u"xyz"_s);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(combo()->count(), 8);
    QCOMPARE(combo()->currentIndex(), 1);
    QCOMPARE(window().unsei.wketsu, runtime::Int16(1));
}

// The list's field, like the date box, keeps its edits for undo only while the
// user is in it: pasted into again and again, it would otherwise hold every
// text ever pasted. Leaving it changes nothing else.
void TestFortuneWindow::leavingTheListFieldDropsItsEdits()
{
    QLineEdit *field = combo()->lineEdit();
    combo()->setFocus();
    QTest::keyClicks(field, u"xyz"_s);
    QVERIFY(field->isUndoAvailable());
    QSignalSpy changes(field, &QLineEdit::textChanged);
    QSignalSpy clicks(static_cast<widgets::ComboBox *>(combo()), &widgets::ComboBox::clicked);
    QTest::keyClick(combo(), Qt::Key_Tab);
    QVERIFY(!combo()->hasFocus());
    QVERIFY(!field->isUndoAvailable());
    QCOMPARE(changes.count(), 0);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(field->text(), u"Ａ型\u3000\u3000男xyz"_s);
    QCOMPARE(combo()->currentIndex(), 0);
}

void TestFortuneWindow::clickIntoNumberBoxBlanksTheResult()
{
    insuu()->setText(u"3"_s);
    clickGo();
    QVERIFY(!secdisp2()->caption().startsWith(u'\u3000'));
    QTest::mouseClick(insuu(), Qt::LeftButton);
    const QString blank = QString(45, u'\u3000') + u' ';
    QCOMPARE(secdisp()->caption(), blank);
    QCOMPARE(secdisp2()->caption(), blank);
}

void TestFortuneWindow::numberBoxTakesOneCharacter()
{
    insuu()->setFocus();
    QTest::keyClicks(insuu(), u"12"_s);
    QCOMPARE(insuu()->text(), u"1"_s);
    // Code may put in more; the user can still delete it.
    insuu()->setText(u"123"_s);
    insuu()->end(false);
    QTest::keyClick(insuu(), Qt::Key_Backspace);
    QCOMPARE(insuu()->text(), u"12"_s);
    // Enter in an empty box leaves one blank behind.
    insuu()->clear();
    QTest::keyClick(insuu(), Qt::Key_Return);
    QCOMPARE(insuu()->text(), u" "_s);
}

// The cases of the draw are tabled without a window; here the window shows one.
void TestFortuneWindow::draw()
{
    static_cast<widgets::ComboBox *>(combo())->setListIndex(7);
    insuu()->setText(u"2"_s);
    atSecond(19);
    clickGo();

    QVERIFY(h->prompter.events.isEmpty());
    QCOMPARE(window().unsei.wsec, runtime::Int16(22));
    // Step 3, draw number 19 + 3 = 22: fortune 22, then the colour line of
    // k = 22 + 7 = 29, reduced to 9 + 7 = 16.
    QCOMPARE(secdisp()->caption(),
             fortune::texts::messages[22].toString() + fortune::texts::luckyColours[16].toString());
    QCOMPARE(secdisp2()->caption(), fortune::texts::personalities[7].toString());
    QCOMPARE(insuu()->text(), QString());
}

void TestFortuneWindow::enterAfterADigitDrawsTheSameNumber()
{
    insuu()->setFocus();
    QTest::keyClicks(insuu(), u"9"_s);
    QTest::keyClick(insuu(), Qt::Key_Return);
    atSecond(42);
    static_cast<widgets::ComboBox *>(combo())->setListIndex(3);
    clickGo();
    QVERIFY(h->prompter.events.isEmpty());
    QCOMPARE(window().unsei.wsuu, runtime::Int16(17));
    // 42 + 17 = 59 is not above 59: draw number 59; k = 59 + 3 = 62, reduced to 2 + 3 = 5.
    QCOMPARE(secdisp()->caption(),
             fortune::texts::messages[59].toString() + fortune::texts::luckyColours[5].toString());
}

void TestFortuneWindow::notANumber()
{
    const QString text = u"a"_s;
    // A first draw puts a result on the labels; the failed one must leave it.
    insuu()->setText(u"4"_s);
    atSecond(7);
    clickGo();
    const QString shown = secdisp()->caption();
    const QString shown2 = secdisp2()->caption();
    const runtime::Int16 wsuu = window().unsei.wsuu;

    insuu()->setText(text);
    const QString held = insuu()->text();
    atSecond(50);
    control<QWidget>(window(), "Command2")->setFocus();
    clickGo();
    QCOMPARE(h->prompter.events, QStringList(message2));
    QCOMPARE(secdisp()->caption(), shown);
    QCOMPARE(secdisp2()->caption(), shown2);
    QCOMPARE(window().unsei.wsuu, wsuu);
    QCOMPARE(window().unsei.wsec, runtime::Int16(14)); // second 7 plus the step 7 of the number 4
    QCOMPARE(insuu()->text(), held);
    QCOMPARE(window().surface()->focusWidget(), insuu());
}

void TestFortuneWindow::outOfRangeDrawsWithThePreviousStep()
{
    insuu()->setText(u"2"_s); // step 3
    atSecond(0);
    clickGo();
    QCOMPARE(window().unsei.wsuu, runtime::Int16(3));

    QStringList seenWhileOpen;
    h->prompter.whileOpen = [&] { seenWhileOpen << insuu()->text(); };
    insuu()->setText(u"12"_s);
    atSecond(10);
    clickGo();
    QCOMPARE(h->prompter.events, QStringList(message1));
    QCOMPARE(seenWhileOpen, QStringList(u"12"_s)); // blanked only after the box
    QCOMPARE(window().unsei.wsuu, runtime::Int16(5)); // 2 x 3 - 1
    QCOMPARE(window().unsei.wsec, runtime::Int16(15));
    // Draw number 15 at list position 0: k = 15, reduced to 5 + 0 = 5.
    QCOMPARE(secdisp()->caption(),
             fortune::texts::messages[15].toString() + fortune::texts::luckyColours[5].toString());
    QCOMPARE(insuu()->text(), QString());
}

// A step that has grown with out-of-range draws overflows: message 1, then
// message 2; wsuu keeps its last value, wsec holds the second of the click,
// the labels keep the previous result and the box holds a blank.
void TestFortuneWindow::overflowEndsInTheErrorPath()
{
    insuu()->setText(u"2"_s);
    atSecond(0);
    clickGo();
    const QString shown = secdisp()->caption();
    window().unsei.wsuu = 16385;

    insuu()->setText(u"-1"_s);
    atSecond(13);
    clickGo();
    QCOMPARE(h->prompter.events, QStringList({message1, message2}));
    QCOMPARE(window().unsei.wsuu, runtime::Int16(16385));
    QCOMPARE(window().unsei.wsec, runtime::Int16(13));
    QCOMPARE(secdisp()->caption(), shown);
    QCOMPARE(insuu()->text(), u" "_s);
    QCOMPARE(window().surface()->focusWidget(), insuu());

    // A number in range starts afresh.
    h->prompter.events.clear();
    insuu()->setText(u"0"_s);
    clickGo();
    QVERIFY(h->prompter.events.isEmpty());
    QCOMPARE(window().unsei.wsuu, runtime::Int16(1));
}

MEKURI_WINDOW_TEST_MAIN(TestFortuneWindow)
#include "tst_fortune_window.moc"

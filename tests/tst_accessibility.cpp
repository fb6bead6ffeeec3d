// The windows as a screen reader and a keyboard reach them, through the
// accessibility interfaces Qt hands to AT-SPI: the GO label pressed by its
// action and by Alt+G, Enter on the command buttons, the labels that name the
// fields, and the answers announced where they appear.

#include "fakes.h"
#include "fortune/texts.h"
#include "windows/jikoku/mekuri_jikoku.h"
#include "windows/mekuri/mekuri.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

const QString message2 = u"box|入力情報のエラーです！\u3000好きな数字が入っていますか？|0|"_s;

// The accessibility events sent while a test runs, as "objectName event".
QStringList sentEvents;

void recordEvent(QAccessibleEvent *event)
{
    if (QObject *object = event->object())
        sentEvents << object->objectName() + u' ' + QString::number(int(event->type()), 16);
}

QString shown(const char *name) { return QString::fromUtf8(name) + u' ' + QString::number(int(QAccessible::ObjectShow), 16); }

} // namespace

class TestAccessibility : public WindowTest {
    Q_OBJECT
public:
    TestAccessibility() : WindowTest(Start::Active) {}

private Q_SLOTS:
    void initTestCase();
    // The fixture's, then the events its start sent are forgotten.
    void init()
    {
        WindowTest::init();
        sentEvents.clear();
    }

    void goIsAPressableButtonOutsideTheTabWalk();
    void goDrawsLikeAClick_data();
    void goDrawsLikeAClick();
    void altGDrawsFromEveryFocus_data();
    void altGDrawsFromEveryFocus();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void enterInTheTextBoxesKeepsItsMeaning();
    void fieldsAreLabelledByTheLabelsBeforeThem_data();
    void fieldsAreLabelledByTheLabelsBeforeThem();
    void dateBoxDescribesItsForm();
    void answersAreAnnounced();

private:
    template<class T = QWidget>
    T *main(const char *name) { return control<T>(window(), name); }
    QAccessibleInterface *accessible(QObject *o) { return QAccessible::queryAccessibleInterface(o); }
    // Favourite number 0 at second 30 with the first list entry: yellow, and
    // the first personality text.
    void prepareDraw(const QString &number)
    {
        h->clock.now.setTime(QTime(10, 20, 30));
        main<QLineEdit>("insuu")->setText(number);
    }
    void checkDrawn()
    {
        QVERIFY(main<QLabel>("secdisp")->text().endsWith(u"ﾗｯｷｰｶﾗｰは\u3000黄色\u3000"_s));
        QCOMPARE(main<QLabel>("secdisp2")->text(), fortune::texts::personalities[0].toString());
        QCOMPARE(main<QLineEdit>("insuu")->text(), QString());
    }
};

void TestAccessibility::initTestCase()
{
    // Qt sends accessibility events only while an accessibility bus listens;
    // the handler takes them instead of the bus.
    QAccessible::installUpdateHandler(recordEvent);
    QTRY_VERIFY2(QAccessible::isActive(), "run on a session bus with the accessibility bus started");
}

void TestAccessibility::goIsAPressableButtonOutsideTheTabWalk()
{
    QWidget *stop = main("stop");
    QAccessibleInterface *go = accessible(stop);
    QVERIFY(go);
    QCOMPARE(go->role(), QAccessible::PushButton);
    QCOMPARE(go->text(QAccessible::Name), u"ＧＯ"_s);
    QVERIFY(go->actionInterface());
    QCOMPARE(go->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    QCOMPARE(go->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{QKeySequence(Qt::ALT | Qt::Key_G).toString(QKeySequence::NativeText)});
    QVERIFY(!go->state().focusable);
    QCOMPARE(stop->focusPolicy(), Qt::NoFocus);
    // Tab walks past it: a full round from the date box never lands on it.
    QWidget *start = main("inymd");
    start->setFocus();
    for (int step = 0; step < 20 && (step == 0 || !start->hasFocus()); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!stop->hasFocus());
    }
    QVERIFY(start->hasFocus());
}

void TestAccessibility::goDrawsLikeAClick_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("number");
    QTest::newRow("press action, a number") << 0 << u"0"_s;
    QTest::newRow("Alt+G, a number") << 1 << u"0"_s;
    QTest::newRow("mouse click, a number") << 2 << u"0"_s;
    QTest::newRow("press action, no number") << 0 << QString();
    QTest::newRow("Alt+G, no number") << 1 << QString();
    QTest::newRow("mouse click, no number") << 2 << QString();
}

void TestAccessibility::goDrawsLikeAClick()
{
    QFETCH(int, way);
    QFETCH(QString, number);
    prepareDraw(number);
    main("inymd")->setFocus();
    if (way == 0)
        accessible(main("stop"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    else if (way == 1)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    else
        QTest::mouseClick(main("stop"), Qt::LeftButton);
    if (number.isEmpty()) {
        QCOMPARE(h->prompter.events, QStringList{message2});
        QCOMPARE(QApplication::focusWidget(), main("insuu"));
    } else {
        QVERIFY(h->prompter.events.isEmpty());
        checkDrawn();
    }
}

void TestAccessibility::altGDrawsFromEveryFocus_data()
{
    QTest::addColumn<QByteArray>("focus");
    for (const char *name : {"inymd", "insuu", "Combo1", "okﾎﾞﾀﾝ", "Command2"})
        QTest::newRow(name) << QByteArray(name);
}

void TestAccessibility::altGDrawsFromEveryFocus()
{
    QFETCH(QByteArray, focus);
    prepareDraw(u"0"_s);
    QWidget *w = main(focus.constData());
    w->setFocus();
    QVERIFY(w->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    checkDrawn();
    // The key draws and does nothing else: the focus stays, the date box keeps its text.
    QVERIFY(w->hasFocus());
    QCOMPARE(main<QLineEdit>("inymd")->text(), QString());
}

void TestAccessibility::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("key");
    for (auto [key, tag] : {std::pair{Qt::Key_Return, "Enter"}, std::pair{Qt::Key_Enter, "keypad Enter"}}) {
        for (const char *name : {"okﾎﾞﾀﾝ", "noﾎﾞﾀﾝ", "Command2", "jikoku Command1", "Command1"})
            QTest::newRow(QByteArray(tag + QByteArray(" on ") + name).constData()) << QByteArray(name) << int(key);
    }
}

void TestAccessibility::enterPressesTheFocusedButton()
{
    QFETCH(QByteArray, button);
    QFETCH(int, key);
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    main<QLineEdit>("inymd")->setText(u"2004/09/18"_s);
    if (button == "jikoku Command1") {
        // The way back from the clock window.
        main<QPushButton>("Command2")->click();
        mekuri_jikoku &clock = h->program.clockWindow();
        auto *back = control<QPushButton>(clock, "Command1");
        back->setFocus();
        QTest::keyClick(back, Qt::Key(key), modifiers);
        QVERIFY(!clock.isLoaded());
        QVERIFY(window().isLoaded());
        return;
    }
    auto *b = main<QPushButton>(button.constData());
    b->setFocus();
    QTest::keyClick(b, Qt::Key(key), modifiers);
    if (button == "okﾎﾞﾀﾝ") {
        QCOMPARE(main<QLabel>("outyoubi")->text(), u" お探しの日の曜日は\u3000土曜日\u3000です"_s);
    } else if (button == "noﾎﾞﾀﾝ") {
        QCOMPARE(main<QLineEdit>("inymd")->text(), QString(12, u' '));
    } else if (button == "Command2") {
        QVERIFY(h->program.clockWindow().isLoaded());
        QVERIFY(!window().isLoaded());
    } else {
        QVERIFY(h->program.hasEnded());
    }
}

void TestAccessibility::enterInTheTextBoxesKeepsItsMeaning()
{
    auto *inymd = main<QLineEdit>("inymd");
    inymd->setText(u"2004/09/18"_s);
    inymd->setFocus();
    QTest::keyClick(inymd, Qt::Key_Return);
    QCOMPARE(inymd->text(), u"2004/09/18 "_s);
    QCOMPARE(main<QLabel>("outyoubi")->text(), QString());
    auto *insuu = main<QLineEdit>("insuu");
    insuu->setFocus();
    QTest::keyClick(insuu, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(insuu->text(), u" "_s);
    QVERIFY(h->prompter.events.isEmpty());
}

void TestAccessibility::fieldsAreLabelledByTheLabelsBeforeThem_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("date box") << "inymd"_ba << QStringList{u"Label1"_s, u"Label6"_s};
    QTest::newRow("number box") << "insuu"_ba << QStringList{u"Label3"_s};
    QTest::newRow("blood-type list") << "Combo1"_ba << QStringList{u"Label4"_s};
}

void TestAccessibility::fieldsAreLabelledByTheLabelsBeforeThem()
{
    QFETCH(QByteArray, field);
    QFETCH(QStringList, labels);
    QStringList found;
    for (const auto &[label, relation] : accessible(main(field.constData()))->relations(QAccessible::Label)) {
        QCOMPARE(relation, QAccessible::Label);
        found << label->object()->objectName();
        // The other way round, the label says what it labels.
        const auto back = label->relations(QAccessible::Labelled);
        QCOMPARE(back.size(), 1);
        QCOMPARE(back.first().first->object(), main(field.constData()));
    }
    found.sort();
    QCOMPARE(found, labels);
}

void TestAccessibility::dateBoxDescribesItsForm()
{
    const QString description = accessible(main("inymd"))->text(QAccessible::Description);
    QVERIFY2(description.contains(u"年/月/日"_s) && description.contains(u"2004/09/18"_s), qPrintable(description));
}

void TestAccessibility::answersAreAnnounced()
{
    for (const char *name : {"outyoubi", "secdisp", "secdisp2"}) {
        QAccessibleInterface *answer = accessible(main(name));
        QCOMPARE(answer->role(), QAccessible::Notification);
        QCOMPARE(answer->text(QAccessible::Name), main<QLabel>(name)->text());
    }
    // The clock ticks without a word: only new answers are announced.
    // Announcements go out in the order they were made, so one of the tick's
    // would come before the answer's.
    window().Timer1_Timer();
    main<QLineEdit>("inymd")->setText(u"2004/09/18"_s);
    QTest::mouseClick(main("okﾎﾞﾀﾝ"), Qt::LeftButton);
    QTRY_VERIFY(sentEvents.contains(shown("outyoubi")));
    QVERIFY(!sentEvents.contains(shown("dsptime")));
    QVERIFY(!sentEvents.contains(shown("dspdate")));
    QCOMPARE(accessible(main("outyoubi"))->text(QAccessible::Name), u" お探しの日の曜日は　土曜日　です"_s);

    // The draw builds the fortune line in two steps; it is announced once,
    // whole, after the draw.
    sentEvents.clear();
    QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
        if (event->type() == QAccessible::ObjectShow)
            sentEvents << QAccessible::queryAccessibleInterface(event->object())->text(QAccessible::Name);
    });
    prepareDraw(u"0"_s);
    QTest::mouseClick(main("stop"), Qt::LeftButton);
    QVERIFY(sentEvents.isEmpty());
    QTRY_COMPARE(sentEvents.size(), 2);
    QVERIFY(sentEvents.at(0).endsWith(u"ﾗｯｷｰｶﾗｰは　黄色　"_s));
    QCOMPARE(sentEvents.at(1), fortune::texts::personalities[0].toString());
    QAccessible::installUpdateHandler(recordEvent);
}

MEKURI_WINDOW_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"

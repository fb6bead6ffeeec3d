// The windows as a screen reader and a keyboard reach them, through the
// accessibility interfaces Qt hands to AT-SPI: the GO label pressed by its
// action and by Alt+G and telling its key, Enter on the command buttons, the
// labels that name the fields, the blood type read out as the arrow keys pick
// it, the answers read out at each request and never at a load, and focus
// rings that stand out from what is behind them.

#include "fakes.h"
#include "fortune/texts.h"
#include "windows/jikoku/mekuri_jikoku.h"
#include "windows/mekuri/mekuri.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString message2 = u"box|入力情報のエラーです！\u3000好きな数字が入っていますか？|0|"_s;

// The accessibility events sent while a test runs, as "objectName event".
QStringList sentEvents;
// What screen readers were told to read out wherever the focus is, as
// "objectName|text", "window" for the name of a window.
QStringList readOut;
// The text and selection events of line edits, as they were sent.
QStringList textEvents;

// Whether a screen reader reads an event out wherever the focus is: with Qt
// 6.8 and later an announcement; before, a notification that shows.
bool isReadOut(QAccessibleEvent *event, QString *text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        *text = static_cast<QAccessibleAnnouncementEvent *>(event)->message();
        return true;
    }
#endif
    QAccessibleInterface *iface = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && iface->role() == QAccessible::Notification) {
        *text = iface->text(QAccessible::Name);
        return true;
    }
    return false;
}

void recordEvent(QAccessibleEvent *event)
{
    QObject *object = event->object();
    if (!object)
        return;
    sentEvents << object->objectName() + u' ' + QString::number(int(event->type()), 16);
    if (QString text; isReadOut(event, &text)) {
        const bool window = object->isWidgetType() && static_cast<QWidget *>(object)->isWindow();
        readOut << (window ? u"window"_s : object->objectName()) + u'|' + text;
    }
    if (!qobject_cast<QLineEdit *>(object))
        return;
    if (event->type() == QAccessible::TextInserted)
        textEvents << u"inserted "_s + static_cast<QAccessibleTextInsertEvent *>(event)->textInserted();
    if (event->type() == QAccessible::TextUpdated)
        textEvents << u"inserted "_s + static_cast<QAccessibleTextUpdateEvent *>(event)->textInserted();
    if (event->type() == QAccessible::TextCaretMoved)
        textEvents << u"caret %1"_s.arg(static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition());
    if (event->type() == QAccessible::TextSelectionChanged) {
        auto *selection = static_cast<QAccessibleTextSelectionEvent *>(event);
        const int start = selection->selectionStart();
        const int end = selection->selectionEnd();
        textEvents << (start < end ? u"selected %1-%2"_s.arg(start).arg(end) : u"unselected"_s);
    }
}

QString shown(const char *name)
{
    return QString::fromUtf8(name) + u' ' + QString::number(int(QAccessible::ObjectShow), 16);
}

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
        readOut.clear();
        textEvents.clear();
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
    void newCaptionRenamesTheLabel();
    void dateBoxDescribesItsForm();
    void goTellsItsKeyOutsideTheTabWalk();
    void arrowKeysInTheClosedListReadOutTheEntry_data();
    void arrowKeysInTheClosedListReadOutTheEntry();
    void answersAreReadOutAtEachRequest_data();
    void answersAreReadOutAtEachRequest();
    void answersAreLabelsAtLoad();
    void loadingReadsNothingOut();
    void focusRingsStandOut_data();
    void focusRingsStandOut();

private:
    template<class T = QWidget>
    T *main(const char *name)
    {
        return control<T>(window(), name);
    }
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
        QVERIFY(main<widgets::Label>("secdisp")->caption().endsWith(u"ﾗｯｷｰｶﾗｰは\u3000黄色\u3000"_s));
        QCOMPARE(main<widgets::Label>("secdisp2")->caption(), fortune::texts::personalities[0].toString());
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

namespace {

// The ways to press ＧＯ: its press action, as screen readers do; its key,
// Alt+G; a mouse click.
enum class GoPress { Action, AltG, Click };

} // namespace

void TestAccessibility::goDrawsLikeAClick_data()
{
    QTest::addColumn<GoPress>("way");
    QTest::addColumn<QString>("number");
    QTest::newRow("press action, a number") << GoPress::Action << u"0"_s;
    QTest::newRow("Alt+G, a number") << GoPress::AltG << u"0"_s;
    QTest::newRow("mouse click, a number") << GoPress::Click << u"0"_s;
    QTest::newRow("press action, no number") << GoPress::Action << QString();
    QTest::newRow("Alt+G, no number") << GoPress::AltG << QString();
    QTest::newRow("mouse click, no number") << GoPress::Click << QString();
}

void TestAccessibility::goDrawsLikeAClick()
{
    QFETCH(GoPress, way);
    QFETCH(QString, number);
    prepareDraw(number);
    main("inymd")->setFocus();
    switch (way) {
    case GoPress::Action:
        accessible(main("stop"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        break;
    case GoPress::AltG: QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier); break;
    case GoPress::Click: QTest::mouseClick(main("stop"), Qt::LeftButton); break;
    }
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
        QCOMPARE(main<widgets::Label>("outyoubi")->caption(), u" お探しの日の曜日は\u3000土曜日\u3000です"_s);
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
    QCOMPARE(main<widgets::Label>("outyoubi")->caption(), QString());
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

// Screen readers hear of a label's new caption as of a new name, as from
// QLabel's own setText; the same caption set again tells them nothing. The
// rest of what they see of a label is in tst_label, which needs no bus.
void TestAccessibility::newCaptionRenamesTheLabel()
{
    QWidget window;
    auto *label = new widgets::Label(&window);
    label->setObjectName(u"alone"_s);
    const QString renamed = u"alone "_s + QString::number(int(QAccessible::NameChanged), 16);
    label->setCaption(u"ＧＯ"_s);
    QCOMPARE(sentEvents.count(renamed), 1);
    QCOMPARE(accessible(label)->text(QAccessible::Name), u"ＧＯ"_s);
    label->setCaption(u"ＧＯ"_s);
    QCOMPARE(sentEvents.count(renamed), 1);
}

void TestAccessibility::dateBoxDescribesItsForm()
{
    const QString description = accessible(main("inymd"))->text(QAccessible::Description);
    QVERIFY2(description.contains(u"年/月/日"_s) && description.contains(u"2004/09/18"_s), qPrintable(description));
}

void TestAccessibility::goTellsItsKeyOutsideTheTabWalk()
{
    // The key as screen readers learn it from ＧＯ's press action...
    QAccessibleInterface *go = accessible(main("stop"));
    const QStringList bindings =
        go->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(bindings.size(), 1);
    const QString key = bindings.first();
    // ...is named by its tooltip, which is also its description,
    QCOMPARE(main("stop")->toolTip(), key);
    QCOMPARE(go->text(QAccessible::Description), key);
    // and the number box, the last field the user fills before the draw,
    // says that the key draws.
    const QString described = accessible(main("insuu"))->text(QAccessible::Description);
    QVERIFY2(described.contains(key) && described.contains(u"占"_s), qPrintable(described));
}

void TestAccessibility::arrowKeysInTheClosedListReadOutTheEntry_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("Down twice from the first entry") << 0 << int(Qt::Key_Down) << 2;
    QTest::newRow("Up twice") << 3 << int(Qt::Key_Up) << 1;
    QTest::newRow("Page Down twice") << 0 << int(Qt::Key_PageDown) << 2;
    QTest::newRow("Down at the last entry") << 7 << int(Qt::Key_Down) << 7;
}

void TestAccessibility::arrowKeysInTheClosedListReadOutTheEntry()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    auto *combo = main<QComboBox>("Combo1");
    combo->setCurrentIndex(from);
    combo->setFocus(Qt::TabFocusReason);
    QVERIFY(combo->hasFocus());
    QAccessibleTextInterface *field = accessible(combo->lineEdit())->textInterface();
    QVERIFY(field);
    const int step = to > from ? 1 : to < from ? -1 : 0;
    for (int index = from + step, press = 0; press < 2; ++press, index += step) {
        textEvents.clear();
        sentEvents.clear();
        QTest::keyClick(combo, Qt::Key(key));
        QCOMPARE(combo->currentIndex(), step ? index : to);
        QVERIFY(!combo->view()->isVisible());
        const QString entry = combo->currentText();
        const QString inserted = u"inserted "_s + entry;
        const QString events = textEvents.join(u", "_s);
        if (step) {
            // The list says that its value changed, and its field that the
            // caret moved and the new entry came in...
            QVERIFY(sentEvents.contains(u"Combo1 "_s + QString::number(int(QAccessible::ValueChanged), 16)));
            QVERIFY2(textEvents.indexOf(u"caret %1"_s.arg(entry.size())) >= 0
                         && textEvents.indexOf(u"caret %1"_s.arg(entry.size())) < textEvents.indexOf(inserted),
                     qPrintable(events));
            // ...and then stands selected: a screen reader reads out text
            // that comes in selected, whether or not it saw the key.
            QVERIFY2(textEvents.lastIndexOf(u"selected 0-%1"_s.arg(entry.size())) > textEvents.indexOf(inserted),
                     qPrintable(events));
        } else {
            QVERIFY2(!textEvents.contains(inserted), qPrintable(events));
        }
        // What a screen reader finds when it looks: the entry selected, the
        // caret at its start, where the next entry moves it from.
        int start = -1;
        int end = -1;
        field->selection(0, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(field->text(start, end), entry);
        QCOMPARE(field->cursorPosition(), 0);
    }
}

void TestAccessibility::answersAreReadOutAtEachRequest_data()
{
    QTest::addColumn<QString>("way");
    for (const char *way : {"OK clicked", "Enter on OK", "GO clicked", "Alt+G", "press action on GO"})
        QTest::newRow(way) << QString::fromUtf8(way);
}

void TestAccessibility::answersAreReadOutAtEachRequest()
{
    QFETCH(QString, way);
    const bool lookup = way.contains(u"OK"_s);
    QList<QStringList> answers;
    for (int round = 0; round < 2; ++round) {
        if (lookup) {
            main<QLineEdit>("inymd")->setText(u"2004/09/18"_s);
            auto *ok = main<QPushButton>("okﾎﾞﾀﾝ");
            if (way == u"Enter on OK"_s) {
                ok->setFocus();
                QTest::keyClick(ok, Qt::Key_Return);
            } else {
                QTest::mouseClick(ok, Qt::LeftButton);
            }
        } else {
            prepareDraw(u"0"_s);
            if (way == u"GO clicked"_s)
                QTest::mouseClick(main("stop"), Qt::LeftButton);
            else if (way == u"Alt+G"_s)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
            else
                accessible(main("stop"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QVERIFY(h->prompter.events.isEmpty());
        const QList<const char *> answerLabels =
            lookup ? QList<const char *>{"outyoubi"} : QList<const char *>{"secdisp", "secdisp2"};
        // One text, its parts in the order they stand in the window: an
        // announcement from the window, or a notice that shows.
        QStringList texts;
        for (const char *name : answerLabels)
            texts << main<widgets::Label>(name)->caption();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        answers << QStringList{u"window|"_s + texts.join(u'\n')};
#else
        answers << QStringList{u"notice|"_s + texts.join(u'\n')};
#endif
    }
    // The same answers both times, and both times read out, each once and whole.
    QCOMPARE(answers.at(1), answers.at(0));
    QCOMPARE(readOut, answers.at(0) + answers.at(1));
    // The notices of answers read out go: one stays at most, hidden,
    // without size and out of the tab walk.
    QList<QWidget *> notices;
    for (QWidget *child : window().surface()->findChildren<QWidget *>()) {
        if (QAccessibleInterface *iface = accessible(child); iface && iface->role() == QAccessible::Notification)
            notices << child;
    }
    QVERIFY(notices.size() <= 1);
    for (QWidget *notice : notices) {
        QVERIFY(notice->isHidden());
        QVERIFY(notice->size().isEmpty());
        QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
    }
}

void TestAccessibility::answersAreLabelsAtLoad()
{
    const char *names[] = {"outyoubi", "secdisp", "secdisp2"};
    for (const char *name : names) {
        QAccessibleInterface *answer = accessible(main(name));
        QCOMPARE(answer->role(), QAccessible::StaticText);
        QCOMPARE(answer->text(QAccessible::Name), main<widgets::Label>(name)->caption());
    }
    main<QLineEdit>("inymd")->setText(u"2004/09/18"_s);
    main<QPushButton>("okﾎﾞﾀﾝ")->click();
    prepareDraw(u"0"_s);
    accessible(main("stop"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(readOut.size(), 2);
    // Something else reads them out: read out or not, they are the labels they look like.
    for (const char *name : names) {
        QAccessibleInterface *answer = accessible(main(name));
        QCOMPARE(answer->role(), QAccessible::StaticText);
        QCOMPARE(answer->text(QAccessible::Name), main<widgets::Label>(name)->caption());
    }
}

void TestAccessibility::loadingReadsNothingOut()
{
    // An answer read out first: a label that stayed a notification from then
    // on would be read out at the next load.
    main<QLineEdit>("inymd")->setText(u"2004/09/18"_s);
    main<QPushButton>("okﾎﾞﾀﾝ")->click();
    QCOMPARE(readOut.size(), 1);
    readOut.clear();
    // The clock ticks, and clicks into the boxes blank the answers: no word.
    window().Timer1_Timer();
    window().Timer2_Timer();
    QTest::mouseClick(main("inymd"), Qt::LeftButton);
    QTest::mouseClick(main("insuu"), Qt::LeftButton);
    QCOMPARE(main<widgets::Label>("outyoubi")->caption(), u" "_s);
    QCOMPARE(main<widgets::Label>("secdisp")->caption(), fortune::texts::blank.toString());
    // To the clock window and back: the main window loads, fills its answer
    // labels and shows them again.
    sentEvents.clear();
    main<QPushButton>("Command2")->click();
    control<QPushButton>(h->program.clockWindow(), "Command1")->click();
    QVERIFY(window().isLoaded());
    QVERIFY(QTest::qWaitForWindowExposed(window().surface()));
    QCoreApplication::processEvents();
    QVERIFY(sentEvents.contains(shown("secdisp2")));
    QCOMPARE(readOut, QStringList{});
}

namespace {

// Relative luminance and contrast ratio as the Web Content Accessibility
// Guidelines define them.
double luminance(QRgb colour)
{
    auto linear = [](int value) {
        const double s = value / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A focus ring as drawn: the box around the pixels that the focus changes,
// how much of that box's edge is drawn at 3:1 or more against what is behind
// the control (the window without it), and the median of those contrasts.
struct Ring {
    QRect box;
    double edgeCovered = 0;
    double medianContrast = 0;
};

Ring ringBetween(const QImage &without, const QImage &with, const QImage &behind)
{
    auto changed = [&](int x, int y) { return contrast(without.pixel(x, y), with.pixel(x, y)) >= 1.2; };
    Ring ring;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (changed(x, y))
                ring.box |= QRect(x, y, 1, 1);
        }
    }
    const QRect &b = ring.box;
    int edge = 0;
    std::vector<double> strong;
    for (int y = b.top(); y <= b.bottom(); ++y) {
        for (int x = b.left(); x <= b.right(); ++x) {
            if (y != b.top() && y != b.bottom() && x != b.left() && x != b.right())
                continue;
            ++edge;
            const double c = contrast(with.pixel(x, y), behind.pixel(x, y));
            if (changed(x, y) && c >= 3.0)
                strong.push_back(c);
        }
    }
    if (strong.empty())
        return ring;
    ring.edgeCovered = double(strong.size()) / edge;
    std::nth_element(strong.begin(), strong.begin() + strong.size() / 2, strong.end());
    ring.medianContrast = strong[strong.size() / 2];
    return ring;
}

} // namespace

void TestAccessibility::focusRingsStandOut_data()
{
    QTest::addColumn<bool>("clock");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("index");
    for (const char *name : {"inymd", "insuu", "Combo1", "okﾎﾞﾀﾝ", "noﾎﾞﾀﾝ", "Command1", "Command2"})
        QTest::newRow(name) << false << QByteArray(name) << -1;
    QTest::newRow("outtime(0) on the paper") << false << "outtime"_ba << 0;
    QTest::newRow("clock window: outtime(1) on the grey frame") << true << "outtime"_ba << 1;
    QTest::newRow("clock window: Command1") << true << "Command1"_ba << -1;
}

void TestAccessibility::focusRingsStandOut()
{
    QFETCH(bool, clock);
    QFETCH(QByteArray, name);
    QFETCH(int, index);
    widgets::Form *form = &window();
    if (clock) {
        main<QPushButton>("Command2")->click();
        form = &h->program.clockWindow();
    }
    QWidget *surface = form->surface();
    surface->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(surface));
    QWidget *w = control<QWidget>(*form, name.constData(), index);
    const QRect around = QRect(w->mapTo(surface, QPoint()), w->size()).adjusted(-2, -2, 2, 2);
    w->hide();
    const QImage behind = surface->grab(around).toImage();
    w->show();
    // Another control has the focus first; then the keyboard moves it, which
    // is when a focus ring shows (the Tab key marks the window so).
    QWidget *other = control<QWidget>(*form, "Command1");
    if (other == w)
        other = clock ? control<QWidget>(*form, "outtime", 1) : main("inymd");
    other->setFocus(Qt::TabFocusReason);
    QVERIFY(other->hasFocus());
    surface->setAttribute(Qt::WA_KeyboardFocusChange);
    const QImage without = surface->grab(around).toImage();
    w->setFocus(Qt::TabFocusReason);
    QVERIFY(w->hasFocus());
    const QImage with = surface->grab(around).toImage();
    const Ring ring = ringBetween(without, with, behind);
    qInfo("%s: ring %dx%d on a %dx%d control, %.0f%% of its edge at 3:1 or more, median %.2f:1", name.constData(),
          ring.box.width(), ring.box.height(), w->width(), w->height(), 100 * ring.edgeCovered, ring.medianContrast);
    // A ring around the control or its caption, not a mark inside it, closed
    // but for rounded corners and where it passes an option button's round
    // mark.
    QVERIFY(ring.box.width() >= w->width() / 2 && ring.box.height() >= w->height() / 2);
    QVERIFY(ring.edgeCovered >= 0.7);
}

MEKURI_WINDOW_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"

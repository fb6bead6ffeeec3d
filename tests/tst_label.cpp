// The label on its own, on a bare window: the partial repaint of a changed
// caption held against the label drawn afresh (repaints.h), the one-line
// caption of a label that grows held against the same caption laid out as
// text, QLabel's own text kept out, and what screen readers see of it. ctest
// runs this at the scales 1, 1.5 and 2 (QT_SCALE_FACTOR).

#include "fakes.h"
#include "repaints.h"
#include "widgets/fonts.h"
#include "widgets/label.h"
#include "windows/jikoku/layout.h"

#include <QAccessible>
#include <QLineEdit>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// The part of a grab of a window that shows a widget, in device pixels.
QImage partOf(const QImage &grab, const QRect &area)
{
    const qreal ratio = grab.devicePixelRatio();
    return grab.copy(QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toAlignedRect());
}

// The clock's lines, in the face of the clock window's time line.
QFont clockFace()
{
    return widgets::gothic({.centipoints = 1575, .weight = widgets::Bold, .italic = true});
}

// The application's face at 16 pixels, a pitch the wrapped lines follow.
QFont plainSixteen()
{
    QFont font = QApplication::font();
    font.setPixelSize(16);
    return font;
}

} // namespace

class TestLabel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void changedCaptionLooksAsRepaintedWhole_data();
    void changedCaptionLooksAsRepaintedWhole();
    void changedCaptionRepaintsOnlyWhatChanged_data();
    void changedCaptionRepaintsOnlyWhatChanged();
    void oneLineDrawsAsTextLayout_data();
    void oneLineDrawsAsTextLayout();
    void captionSetPastTheLabelChangesNothing();
    void screenReadersSeeWhatTheLabelDoes_data();
    void screenReadersSeeWhatTheLabelDoes();
    void labelNamesItsBuddy();

private:
    // A bare window with the clock window's picture, whose grain shows any
    // spot left stale, and one label on it.
    struct Bench {
        widgets::Surface window{QString::fromUtf8(windows::clockWindow.picture)};
        widgets::Label *label = new widgets::Label(&window);
        PaintCounter counter;
    };
    // Shows the bench with the label as given, a caption already set, and
    // starts counting the window's paints after one whole repaint.
    void show(Bench &bench, const QFont &font, Qt::Alignment alignment, bool grows, const QString &caption);
};

void TestLabel::show(Bench &bench, const QFont &font, Qt::Alignment alignment, bool grows, const QString &caption)
{
    bench.window.setFixedSize(420, 120);
    widgets::Label *label = bench.label;
    label->setFont(font);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(alignment | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
    label->setPalette(palette);
    label->setGeometry(30, 40, 200, 41);
    label->setGrowsWithCaption(grows);
    label->setCaption(caption);
    bench.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bench.window));
    bench.window.installEventFilter(&bench.counter);
    bench.window.repaint();
}

// A caption in any alignment and any style of the face, changed in the ways a
// caption can change: a glyph for one of the same width, glyphs of another
// width that move the rest of the line (and, centred or right-aligned, the
// whole of it), one wide enough to grow the label, one with more characters,
// and, in a label that does not grow, a change on a wrapped second line.
// Labels that grow with their caption (the clock's lines) draw it on one line
// glyph by glyph and repaint only the ink that changed, which in the italic
// styles reaches into the next character.
void TestLabel::changedCaptionLooksAsRepaintedWhole_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<bool>("grows");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");

    const Qt::Alignment left = Qt::AlignLeft, centred = Qt::AlignHCenter, right = Qt::AlignRight;
    // Labels that do not grow lay their caption out as text, wrapped.
    QTest::newRow("does not grow, left, rest moves")
        << plainSixteen() << left << false << u"ii:iiWW"_s << u"WW:iiWW"_s;
    QTest::newRow("does not grow, centred") << plainSixteen() << centred << false << u"ii:iiWW"_s << u"ii:iWWW"_s;
    QTest::newRow("does not grow, right") << plainSixteen() << right << false << u"ii:iiWW"_s << u"ii:iWWW"_s;
    QTest::newRow("does not grow, second line")
        << plainSixteen() << left << false << u"WWWWWWWWWW WWWWWWW iiii"_s << u"WWWWWWWWWW WWWWWWW iWii"_s;
    // In the clock's own face.
    QTest::newRow("clock face, rest moves") << clockFace() << left << true << u"ii:iiWW"_s << u"WW:iiWW"_s;
    QTest::newRow("clock face, last digit") << clockFace() << left << true << u"  13:05:08  "_s << u"  13:05:09  "_s;
    QTest::newRow("clock face, two digits")
        << clockFace() << left << true << u" 1:59:59 (AM)"_s << u" 2:00:00 (PM)"_s;
    QTest::newRow("clock face, kanji") << clockFace() << left << true << u"03月05日(水曜日)"_s
                                       << u"03月06日(木曜日)"_s;

    // Every alignment, style and kind of change, at the size of the clock
    // window's lines.
    const struct {
        const char *name;
        Qt::Alignment alignment;
    } alignments[] = {{"left", left}, {"centred", centred}, {"right", right}};
    const struct {
        const char *name;
        widgets::FontStyle style;
    } styles[] = {
        {"regular", {.centipoints = 2175}},
        {"bold", {.centipoints = 2175, .weight = widgets::Bold}},
        {"italic", {.centipoints = 2175, .italic = true}},
        {"bold italic", {.centipoints = 2175, .weight = widgets::Bold, .italic = true}},
    };
    const struct {
        const char *name;
        QString from;
        QString to;
    } changes[] = {
        {"last digit", u"  13:05:09  "_s, u"  13:05:10  "_s},
        {"first glyph", u"W1:05:09"_s, u"i1:05:09"_s},
        {"narrower glyphs", u"WW:iiWW"_s, u"ii:iiWW"_s},
        {"kanji", u"03月05日(水曜日)"_s, u"03月06日(木曜日)"_s},
        {"grows", u"  13:05:09  "_s, u"  WWWWWWWWWWWWW  "_s},
        {"more characters", u"  13:05:09  "_s, u"  01:05:09 (PM)  "_s},
    };
    for (const auto &a : alignments) {
        for (const auto &s : styles) {
            for (const auto &c : changes) {
                QTest::addRow("%s, %s, %s", a.name, s.name, c.name)
                    << widgets::gothic(s.style) << a.alignment << true << c.from << c.to;
            }
        }
    }
}

void TestLabel::changedCaptionLooksAsRepaintedWhole()
{
    QFETCH(QFont, font);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(bool, grows);
    QFETCH(QString, from);
    QFETCH(QString, to);
    Bench bench;
    show(bench, font, alignment, grows, from);
    if (QTest::currentTestFailed())
        return;

    const int paints = bench.counter.paints;
    bench.label->setCaption(to);
    const QString difference = partialAgainstWhole(&bench.window, bench.counter, paints);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// What a new caption repaints of the label: the ink of the characters that
// changed on a line that grows, the whole label when the line can say no
// less (another number of characters, a wider label, a label that does not
// grow), and nothing when the caption is the same.
void TestLabel::changedCaptionRepaintsOnlyWhatChanged_data()
{
    QTest::addColumn<bool>("grows");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("repainted"); // "nothing", "part" (under half the label) or "whole"
    const QString from = u"  13:05:08  "_s;
    QTest::newRow("last digit") << true << u"  13:05:09  "_s << u"part"_s;
    QTest::newRow("two digits") << true << u"  13:05:10  "_s << u"part"_s;
    QTest::newRow("same caption") << true << from << u"nothing"_s;
    QTest::newRow("more characters") << true << u"  01:05:09 (PM)  "_s << u"whole"_s;
    QTest::newRow("grows") << true << u"  WWWWWWWWWWWWW  "_s << u"whole"_s;
    QTest::newRow("does not grow, last digit") << false << u"  13:05:09  "_s << u"whole"_s;
}

void TestLabel::changedCaptionRepaintsOnlyWhatChanged()
{
    QFETCH(bool, grows);
    QFETCH(QString, to);
    QFETCH(QString, repainted);
    Bench bench;
    show(bench, clockFace(), Qt::AlignHCenter, grows, u"  13:05:08  "_s);
    if (QTest::currentTestFailed())
        return;
    PaintCounter labelPaints;
    bench.label->installEventFilter(&labelPaints);
    const int paints = bench.counter.paints;

    bench.label->setCaption(to);
    // A repaint of one pixel where the label is not, asked for after the
    // caption, is done in the same pass as the label's or after it.
    const QPoint blank(bench.window.width() - 1, bench.window.height() - 1);
    QVERIFY(!bench.window.childAt(blank));
    bench.window.update(QRect(blank, QSize(1, 1)));
    QVERIFY(QTest::qWaitFor([&] { return bench.counter.paints > paints; }, 2000));
    const QRect label = bench.label->rect();
    const QRect painted = labelPaints.painted.boundingRect();
    const QString seen = u"%1 paints, %2 pixels wide, in a label %3 wide"_s.arg(labelPaints.paints)
                             .arg(painted.width())
                             .arg(label.width());
    if (repainted == u"nothing"_s) {
        QVERIFY2(labelPaints.paints == 0, qPrintable(seen));
    } else if (repainted == u"part"_s) {
        QVERIFY2(labelPaints.paints == 1 && !painted.isEmpty() && painted.width() < label.width() / 2,
                 qPrintable(seen));
    } else {
        QVERIFY2(labelPaints.paints == 1 && painted == label, qPrintable(seen));
    }
}

// A line drawn glyph by glyph must look exactly as the same caption laid out
// as text in a label that does not grow, whether it was set at once or
// reached from another caption (the line lays out again only what differs);
// a caption the line cannot take is laid out as text in both.
void TestLabel::oneLineDrawsAsTextLayout_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<int>("extra"); // pixels wider than the caption
    QTest::addColumn<QString>("before"); // the caption the line had first, if any
    const struct {
        const char *name;
        Qt::Alignment alignment;
        int extra;
    } placements[] = {{"left", Qt::AlignLeft, 0},
                      {"centred", Qt::AlignHCenter, 0},
                      {"centred in an odd width", Qt::AlignHCenter, 47},
                      {"centred in an even width", Qt::AlignHCenter, 60}};
    const struct {
        const char *name;
        QString caption;
    } captions[] = {{"12-hour", u"  01:05:09 (PM)  "_s},
                    {"24-hour", u"  13:05:09  "_s},
                    {"placeholder", u"  12:01:02(am)  "_s},
                    {"date", u"  2008年03月05日(水曜日)  "_s},
                    {"not one glyph per character", u"  e\u0301 \u0663\u0664 12:00:00  "_s}};
    for (const auto &p : placements) {
        for (const auto &c : captions)
            QTest::addRow("%s, %s", c.name, p.name) << c.caption << p.alignment << p.extra << QString();
    }
    // Reached from a caption as long: a digit, the digits on both sides of a
    // colon, the first character and one near the end, every character, and
    // from and to a caption the line cannot take. (A slanted glyph that ends
    // the caption reaches past the line's advance, where a text layout wraps
    // it away; the clock's lines end in blanks.)
    const struct {
        const char *name;
        QString before;
        QString caption;
    } steps[] = {{"next second", u"  13:05:08  "_s, u"  13:05:09  "_s},
                 {"next minute", u"  13:05:59  "_s, u"  13:06:00  "_s},
                 {"first and near the end", u"W 13:05:09 i "_s, u"i 13:05:09 W "_s},
                 {"every character", u"WWWWWWWWWWWW"_s, u"  13:05:09  "_s},
                 {"next day", u"  2008年03月05日(水曜日)  "_s, u"  2008年03月06日(木曜日)  "_s},
                 {"from a caption laid out as text", u"  é 12:00:00  "_s, u"  ab 12:00:00  "_s},
                 {"to a caption laid out as text", u"  ab 12:00:00  "_s, u"  é 12:00:00  "_s}};
    for (const auto &c : steps) {
        QTest::addRow("%s, left", c.name) << c.caption << Qt::Alignment(Qt::AlignLeft) << 0 << c.before;
        QTest::addRow("%s, centred", c.name) << c.caption << Qt::Alignment(Qt::AlignHCenter) << 47 << c.before;
    }
}

void TestLabel::oneLineDrawsAsTextLayout()
{
    QFETCH(QString, caption);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(int, extra);
    QFETCH(QString, before);
    QWidget window;
    window.setAutoFillBackground(true);
    window.resize(500, 120);
    auto *oneLine = new widgets::Label(&window);
    auto *laidOut = new widgets::Label(&window);
    for (widgets::Label *label : {oneLine, laidOut}) {
        label->setFrameStyle(QFrame::Box);
        label->setAlignment(alignment | Qt::AlignTop);
        label->setFont(clockFace());
    }
    oneLine->setGeometry(10, 10, 100, 25);
    oneLine->setGrowsWithCaption(true);
    if (!before.isEmpty())
        oneLine->setCaption(before);
    oneLine->setCaption(caption);
    QVERIFY(oneLine->width() > 100);
    // A label laid out wider than its caption keeps its width.
    oneLine->setGeometry(10, 10, oneLine->width() + extra, 25);
    laidOut->setGeometry(10, 60, oneLine->width(), 25);
    laidOut->setCaption(caption);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shown = window.grab().toImage();
    QCOMPARE(partOf(shown, oneLine->geometry()), partOf(shown, laidOut->geometry()));
}

// QLabel's own setText, reached past the label, neither shows nor grows the
// label nor renames it for screen readers: the caption set last stays.
void TestLabel::captionSetPastTheLabelChangesNothing()
{
    Bench bench;
    show(bench, clockFace(), Qt::AlignHCenter, true, u"  13:05:09  "_s);
    if (QTest::currentTestFailed())
        return;
    widgets::Label *label = bench.label;
    const QRect geometry = label->geometry();
    const QImage before = bench.window.grab().toImage();

    static_cast<QLabel *>(label)->setText(u"  WWWWWWWWWWWWWWWWWWWWW  "_s);
    QCOMPARE(label->caption(), u"  13:05:09  "_s);
    QCOMPARE(label->geometry(), geometry);
    QCOMPARE(bench.window.grab().toImage(), before);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(label);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), u"  13:05:09  "_s);
    // The next caption set the proper way shows, and screen readers have it.
    label->setCaption(u"  13:05:10  "_s);
    QVERIFY(bench.window.grab().toImage() != before);
    QCOMPARE(accessible->text(QAccessible::Name), u"  13:05:10  "_s);
}

// Screen readers see a plain label as static text named by its caption, one
// that can be pressed as a push button with a press action on its key that
// does what a click does.
void TestLabel::screenReadersSeeWhatTheLabelDoes_data()
{
    QTest::addColumn<bool>("pressable");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::newRow("plain") << false << QAccessible::StaticText;
    QTest::newRow("pressable") << true << QAccessible::PushButton;
}

void TestLabel::screenReadersSeeWhatTheLabelDoes()
{
    QFETCH(bool, pressable);
    QFETCH(QAccessible::Role, role);
    QWidget window;
    auto *label = new widgets::Label(&window);
    label->setCaption(u"ＧＯ"_s);
    if (pressable)
        label->setAccessKey(Qt::ALT | Qt::Key_G);
    QSignalSpy clicks(label, &widgets::Label::clicked);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(label);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), u"ＧＯ"_s);
    // A label is never in the tab walk.
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    QVERIFY(!accessible->state().focusable);
    QAccessibleActionInterface *actions = accessible->actionInterface();
    QVERIFY(actions);
    const QString press = QAccessibleActionInterface::pressAction();
    actions->doAction(press);
    if (pressable) {
        QCOMPARE(actions->actionNames(), QStringList{press});
        QCOMPARE(actions->keyBindingsForAction(press),
                 QStringList{QKeySequence(Qt::ALT | Qt::Key_G).toString(QKeySequence::NativeText)});
        QCOMPARE(clicks.count(), 1);
    } else {
        QCOMPARE(actions->actionNames(), QStringList{});
        QCOMPARE(actions->keyBindingsForAction(press), QStringList{});
        QCOMPARE(clicks.count(), 0);
    }
}

// A label with a buddy says which control it labels, and the control names the
// label, as with QLabel's own.
void TestLabel::labelNamesItsBuddy()
{
    QWidget window;
    auto *label = new widgets::Label(&window);
    label->setCaption(u"好きな数字"_s);
    auto *field = new QLineEdit(&window);
    auto *other = new widgets::Label(&window);
    other->setCaption(u"ほか"_s);
    label->setBuddy(field);
    QAccessibleInterface *accessibleLabel = QAccessible::queryAccessibleInterface(label);
    QAccessibleInterface *accessibleField = QAccessible::queryAccessibleInterface(field);
    const auto labelled = accessibleLabel->relations(QAccessible::Labelled);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.first().first->object(), field);
    QCOMPARE(labelled.first().second, QAccessible::Labelled);
    const auto labels = accessibleField->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object(), label);
    // A label without a buddy labels nothing.
    QVERIFY(QAccessible::queryAccessibleInterface(other)->relations(QAccessible::Labelled).isEmpty());
}

MEKURI_WINDOW_TEST_MAIN(TestLabel)
#include "tst_label.moc"

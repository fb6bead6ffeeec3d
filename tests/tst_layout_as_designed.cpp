// What the two windows show the user, control by control, against the
// figures of their layouts: twips and points as drawn at 96 dpi, colours,
// borders, alignment and wrapping, the frames' painted backgrounds, the
// windows' client areas, and the seconds bar as it lands on the screen. The
// expected values are written out here, so a slip in a window's layout table
// or in the builder shows up as a difference.

#include "fakes.h"
#include "windows/jikoku/mekuri_jikoku.h"
#include "windows/mekuri/mekuri.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

enum class Which { Main, Clock };
enum class Kind { Label, TextBox, Button, Frame, Option, Combo };

// A colour as the layout gives it: a fixed RGB, or the system's own colour for
// the kind of control, which the test reads from the application's palette.
struct Paint {
    enum Source { None, Fixed, ButtonText, ButtonFace } source = None;
    QRgb rgb = 0;
    QColor resolve() const
    {
        switch (source) {
        case Fixed: return QColor(rgb);
        case ButtonText: return QApplication::palette().color(QPalette::ButtonText);
        case ButtonFace: return QApplication::palette().color(QPalette::Button);
        case None: break;
        }
        return {};
    }
};
constexpr Paint rgb(int r, int g, int b)
{
    return {Paint::Fixed, qRgb(r, g, b)};
}
constexpr Paint systemText{Paint::ButtonText};
constexpr Paint buttonFace{Paint::ButtonFace};
constexpr Paint none{};

// One control as the layout describes it, in twips and points.
struct Designed {
    Which window;
    const char *name;
    int index;
    Kind kind;
    int left, top, width, height;
    double points;
    bool bold, italic;
    Paint text;
    bool border, centred;
    const char16_t *caption; // nullptr: set at load by a handler, or free wording
    Paint back;              // painted behind a frame or an option button
};

constexpr Paint black = rgb(0, 0, 0);
constexpr Paint purple = rgb(128, 0, 128);
constexpr Paint navy = rgb(0, 0, 128);
constexpr Paint red = rgb(255, 0, 0);
constexpr Paint green = rgb(0, 128, 0);
constexpr Paint beige = rgb(241, 235, 203);

constexpr bool B = true, I = true, border = true, centred = true;
constexpr bool no = false;

using enum Which;
using enum Kind;

// The main window, rows in stacking order; the option buttons' positions are
// within Frame1. Combo1's text and the captions of secdisp and secdisp2 are
// replaced at load, and Label2's wording is free, so their captions are not
// checked here.
// clang-format off
const Designed designed[] = {
    {Main, "Combo1", -1, Combo, 5400, 1680, 1695, 360, 12, B, no, none, no, no, nullptr, none},
    {Main, "Command2", -1, Button, 10560, 7920, 1215, 495, 9.75, B, no, none, no, no, u"時刻のみ表示ボタン", none},
    {Main, "Command1", -1, Button, 10440, 0, 1575, 615, 9, B, no, none, no, no, u"このプログラムの終了ボタン", none},
    {Main, "insuu", -1, TextBox, 2760, 1680, 495, 450, 20.25, no, no, none, no, centred, u"", none},
    {Main, "inymd", -1, TextBox, 3720, 5880, 2415, 420, 15.75, B, no, none, no, centred, u"", none},
    {Main, "okﾎﾞﾀﾝ", -1, Button, 6840, 5880, 1095, 495, 14.25, B, no, none, no, no, u"ＯＫ", none},
    {Main, "noﾎﾞﾀﾝ", -1, Button, 8400, 5880, 1095, 495, 9.75, B, no, none, no, no, u"ｷｬﾝｾﾙ", none},
    {Main, "Frame1", -1, Frame, 8400, 7680, 1815, 975, 9.75, B, no, systemText, no, no, u"時刻表示切替", beige},
    {Main, "outtime", 1, Option, 120, 600, 1575, 255, 9, B, no, systemText, no, no, u"２４時間表示", beige},
    {Main, "outtime", 0, Option, 120, 240, 1575, 375, 9, B, no, systemText, no, no, u"１２時間表示", beige},
    {Main, "Label7", -1, Label, 1560, 120, 7815, 615, 21.75, B, no, black, no, no,
     u"今日から１週間の運勢占いです(by pomu)", none},
    {Main, "secdisp2", -1, Label, 360, 3000, 11040, 1020, 12, B, no, black, border, no, nullptr, none},
    {Main, "Label4", -1, Label, 3480, 1680, 1815, 375, 15.75, B, no, purple, no, no, u"血液型は？", none},
    {Main, "Label3", -1, Label, 360, 1680, 2535, 375, 14.25, B, no, purple, no, no, u"好きな数字（１桁）", none},
    {Main, "Label2", -1, Label, 0, 8640, 2655, 255, 9.75, B, no, systemText, no, no, nullptr, none},
    {Main, "lblgoto", -1, Label, 8280, 1680, 1935, 375, 11.25, B, no, black, no, no, u"ここををクリック", none},
    {Main, "secdisp", -1, Label, 360, 2280, 10965, 465, 14.25, B, I, red, border, centred, nullptr, none},
    {Main, "stop", -1, Label, 7320, 1560, 855, 495, 18, B, no, systemText, border, centred, u"ＧＯ", none},
    {Main, "start", -1, Label, 2280, 840, 7695, 375, 14.25, B, no, rgb(128, 0, 0), no, no,
     u"あなたの好きな数字（１桁）と\u3000血液型を指定して下さい。", none},
    {Main, "Label1", -1, Label, 1200, 5880, 2175, 375, 15.75, B, I, rgb(192, 0, 0), no, no, u"yyyy/mm/dd", none},
    {Main, "outyoubi", -1, Label, 2160, 6480, 6975, 495, 15.75, B, no, red, border, centred, u"", none},
    {Main, "Label6", -1, Label, 4560, 5160, 6855, 495, 14.25, B, no, navy, no, no,
     u"誕生日等、お探しの年月日を入力して下さい（西暦）", none},
    {Main, "Label5", -1, Label, 480, 5040, 4215, 495, 18, B, no, navy, no, no, u"指定の曜日を探します！\u3000\u3000", none},
    {Main, "dsp01", -1, Label, 2760, 7440, 4455, 375, 15.75, B, no, green, no, no, u"   ただ今の日付と時刻です", none},
    {Main, "dsptime", -1, Label, 5520, 7920, 2325, 375, 15.75, B, I, green, border, no, u"  12:01:02(am)  ", none},
    {Main, "dspdate", -1, Label, 720, 7920, 4305, 375, 15.75, B, I, green, border, no,
     u"xxxxxxxxxxxxxxxxxxxxxxxxx", none},

    // The clock window.
    {Clock, "Command1", -1, Button, 7200, 0, 1455, 615, 9, B, no, none, no, no, u"戻\u3000る", none},
    {Clock, "Frame1", -1, Frame, 5760, 2160, 2775, 1575, 18, B, no, navy, no, no, u"時刻表示切替", buttonFace},
    {Clock, "outtime", 1, Option, 240, 960, 2175, 405, 14.25, B, no, black, no, no, u" ２４時間表示", buttonFace},
    {Clock, "outtime", 0, Option, 240, 480, 2175, 390, 14.25, B, no, systemText, no, no, u" １２時間表示", buttonFace},
    {Clock, "dsp01", -1, Label, 960, 480, 5535, 615, 21.75, B, no, green, no, no, u"   ただ今の日付と時刻です", none},
    {Clock, "dsptime", -1, Label, 1080, 2760, 3915, 615, 21.75, B, I, green, border, centred, u"  12:01:02(am)  ",
     none},
    {Clock, "dspdate", -1, Label, 840, 1320, 5535, 585, 20.25, B, I, green, border, centred,
     u"xxxxxxxxxxxxxxxxxxxxxxxxx", none},
};
// clang-format on

// The date and time labels may grow or shrink with their caption; only their
// corner is fixed.
bool sizeFollowsCaption(const Designed &d)
{
    return qstrcmp(d.name, "dsptime") == 0 || qstrcmp(d.name, "dspdate") == 0;
}

int pixels(int twips)
{
    Q_ASSERT(twips % 15 == 0);
    return twips / 15;
}

QString tagOf(const Designed &d)
{
    QString tag = d.window == Main ? u"main "_s : u"clock "_s;
    tag += QString::fromUtf8(d.name);
    if (d.index >= 0)
        tag += u'(' + QString::number(d.index) + u')';
    return tag;
}

// Points where a control shows nothing but its back colour: the right end of
// an option button, past its caption; and the strip of a frame right of its
// caption, above whatever edge the style draws around the buttons.
QList<QPoint> backSamples(const Designed &d, QSize size)
{
    if (d.kind == Option)
        return {{size.width() - 2, 1}, {size.width() - 2, size.height() - 2}};
    return {{size.width() - 6, 4}, {size.width() - 6, 10}};
}

} // namespace

class TestLayoutAsDesigned : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void controlsAsDesigned_data();
    void controlsAsDesigned();
    void clientArea_data();
    void clientArea();
    void longTextWrapsInSecdisp2();
    void secondsBarOnScreen_data();
    void secondsBarOnScreen();

private:
    widgets::Form &form(Which which)
    {
        if (which == Main)
            return h->program.mainWindow();
        h->program.clockWindow().Show();
        return h->program.clockWindow();
    }
};

// One row per control and property.
void TestLayoutAsDesigned::controlsAsDesigned_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("property");
    for (int i = 0; i < int(std::size(designed)); ++i) {
        const Designed &d = designed[i];
        QStringList properties{u"rect"_s, u"font"_s, u"underline"_s, u"strike-out"_s};
        if (d.text.source != Paint::None)
            properties << u"text colour"_s;
        if (d.kind == Label)
            properties << u"border"_s << u"wrap"_s;
        if (d.kind == Label || d.kind == TextBox)
            properties << u"centred"_s;
        if (d.caption)
            properties << u"caption"_s;
        if (d.back.source != Paint::None)
            properties << u"back painted"_s;
        for (const QString &p : properties)
            QTest::addRow("%s %s", qPrintable(tagOf(d)), qPrintable(p)) << i << p;
    }
}

void TestLayoutAsDesigned::controlsAsDesigned()
{
    QFETCH(int, row);
    QFETCH(QString, property);
    const Designed &d = designed[row];
    widgets::Form &f = form(d.window);
    QWidget *w = control<QWidget>(f, d.name, d.index);

    if (property == u"rect") {
        const QRect rect(pixels(d.left), pixels(d.top), pixels(d.width), pixels(d.height));
        if (sizeFollowsCaption(d))
            QCOMPARE(w->pos(), rect.topLeft());
        else
            QCOMPARE(w->geometry(), rect);
    } else if (property == u"font") {
        // "ＭＳ Ｐゴシック" is drawn in IPAPGothic, and points become pixels
        // at 96 dpi: 96 / 72 pixels per point.
        QCOMPARE(faceDrawing(w->font()), u"ipapgothic"_s);
        QCOMPARE(w->font().pixelSize(), qRound(d.points * 96 / 72));
        QCOMPARE(w->font().bold(), d.bold);
        QCOMPARE(w->font().italic(), d.italic);
    } else if (property == u"underline") {
        QCOMPARE(w->font().underline(), false);
    } else if (property == u"strike-out") {
        QCOMPARE(w->font().strikeOut(), false);
    } else if (property == u"text colour") {
        QCOMPARE(w->palette().color(w->foregroundRole()), d.text.resolve());
    } else if (property == u"border") {
        auto *label = qobject_cast<QLabel *>(w);
        QVERIFY(label);
        if (d.border) {
            QCOMPARE(label->frameShadow(), QFrame::Sunken);
            QVERIFY(label->frameShape() != QFrame::NoFrame);
            QVERIFY(label->frameWidth() > 0);
        } else {
            QCOMPARE(label->frameWidth(), 0);
        }
    } else if (property == u"wrap") {
        QVERIFY(qobject_cast<QLabel *>(w)->wordWrap());
    } else if (property == u"centred") {
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // Captions start at the top of the label, centred or from its left.
            const Qt::Alignment across = d.centred ? Qt::AlignHCenter : Qt::AlignLeft;
            QCOMPARE(label->alignment(), across | Qt::AlignTop);
        } else {
            auto *box = qobject_cast<QLineEdit *>(w);
            QVERIFY(box);
            QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, d.centred ? Qt::AlignHCenter : Qt::AlignLeft);
        }
    } else if (property == u"caption") {
        const QString caption = QString::fromUtf16(d.caption);
        if (auto *label = qobject_cast<widgets::Label *>(w))
            QCOMPARE(label->caption(), caption);
        else if (auto *box = qobject_cast<QLineEdit *>(w))
            QCOMPARE(box->text(), caption);
        else if (auto *frame = qobject_cast<QGroupBox *>(w))
            QCOMPARE(frame->title(), caption);
        else
            QCOMPARE(qobject_cast<QAbstractButton *>(w)->text(), caption);
    } else if (property == u"back painted") {
        // What the user sees: the rendered window, where the control shows
        // nothing but its back colour.
        const QImage shot = f.surface()->grab().toImage();
        const QPoint origin = w->mapTo(f.surface(), QPoint(0, 0));
        QList<QColor> seen, expected;
        for (const QPoint &p : backSamples(d, w->size())) {
            seen << shot.pixelColor(origin + p);
            expected << d.back.resolve();
        }
        QCOMPARE(seen, expected);
    } else {
        QFAIL(qPrintable(property));
    }
}

void TestLayoutAsDesigned::clientArea_data()
{
    QTest::addColumn<bool>("main");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("pixels");
    // 12000 x 8970 and 9195 x 4575 twips at 15 twips per pixel.
    QTest::newRow("main") << true << u"今週から1週間の運勢占い（当たるかな？）\u3000＆\u3000曜日探し"_s
                          << QSize(800, 598);
    QTest::newRow("clock") << false << u"日付と時刻の表示"_s << QSize(613, 305);
}

void TestLayoutAsDesigned::clientArea()
{
    QFETCH(bool, main);
    QFETCH(QString, title);
    QFETCH(QSize, pixels);
    widgets::Form &f = form(main ? Main : Clock);
    QWidget *surface = f.surface();
    QCOMPARE(surface->windowTitle(), title);
    QCOMPARE(surface->size(), pixels);
    QCOMPARE(surface->grab().size(), pixels);
    // Nothing in the program follows a change of size, so the user cannot make one.
    QCOMPARE(surface->minimumSize(), pixels);
    QCOMPARE(surface->maximumSize(), pixels);
}

void TestLayoutAsDesigned::longTextWrapsInSecdisp2()
{
    // The personality texts run over several lines of secdisp2; a label that
    // stopped wrapping would show one line cut off at the right edge.
    widgets::Form &f = form(Main);
    widgets::Label *secdisp2 = control<widgets::Label>(f, "secdisp2");
    secdisp2->setCaption(QString(120, u'血'));
    const QImage shot = f.surface()->grab(secdisp2->geometry()).toImage();
    const QColor black(0, 0, 0);
    // Ink on a second line: a black pixel below the first line of 16-pixel text.
    bool secondLine = false;
    for (int y = 24; y < shot.height() - 3 && !secondLine; ++y) {
        for (int x = 3; x < shot.width() - 3 && !secondLine; ++x)
            secondLine = shot.pixelColor(x, y) == black;
    }
    QVERIFY(secondLine);
}

void TestLayoutAsDesigned::secondsBarOnScreen_data()
{
    // The frame shpwaku is 7095 twips wide, so the bar is 7095 / 60 = 118.25
    // twips a second, drawn from the frame's left edge at 720 twips (48 px),
    // 8400 twips (560 px) down, 195 twips (13 px) high. Widths round to the
    // nearest pixel.
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("barPixels");
    QTest::newRow("second 0") << 0 << 0;     // no bar
    QTest::newRow("second 1") << 1 << 8;     // 118.25 tw = 7.88 px
    QTest::newRow("second 9") << 9 << 71;    // 1064.25 tw = 70.95 px
    QTest::newRow("second 30") << 30 << 237; // 3547.5 tw = 236.5 px
    QTest::newRow("second 59") << 59 << 465; // 6976.75 tw = 465.12 px
}

void TestLayoutAsDesigned::secondsBarOnScreen()
{
    QFETCH(int, second);
    QFETCH(int, barPixels);
    h->clock.now.setTime(QTime(8, 30, second));
    h->program.mainWindow().Timer2_Timer();
    const QImage shot = h->program.mainWindow().surface()->grab().toImage();

    // Along the middle of the bar: the bar's thin outline, the green inside,
    // its outline again, then the frame's white inside.
    const int left = 48, y = 560 + 6;
    const QColor barGreen(0, 128, 0), white(255, 255, 255);
    int firstGreen = -1, greens = 0;
    for (int x = left; x < left + 473; ++x) {
        if (shot.pixelColor(x, y) == barGreen) {
            greens += 1;
            if (firstGreen < 0)
                firstGreen = x;
        }
    }
    if (barPixels == 0) {
        QCOMPARE(greens, 0);
        QCOMPARE(shot.pixelColor(left + 1, y), white);
        return;
    }
    QCOMPARE(firstGreen, left + 1);
    QCOMPARE(greens, barPixels - 2);
    QVERIFY(shot.pixelColor(left + barPixels - 1, y) != white);
    QCOMPARE(shot.pixelColor(left + barPixels, y), white);
}

MEKURI_WINDOW_TEST_MAIN(TestLayoutAsDesigned)
#include "tst_layout_as_designed.moc"

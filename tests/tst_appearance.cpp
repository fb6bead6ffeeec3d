// What the user sees of the windows, in rendered pixels: time and date lines
// that show whole, personality texts that fit their label, the back colours
// the layouts give, and the same light colours whatever the desktop's scheme.
// The test starts under a dark palette, as a dark desktop theme would set it.

#include "fakes.h"
#include "fortune/texts.h"
#include "windows/jikoku/mekuri_jikoku.h"
#include "windows/mekuri/mekuri.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>

using namespace Qt::StringLiterals;

namespace {

bool isGreen(QRgb p)
{
    return qGreen(p) > qRed(p) + 40 && qGreen(p) > qBlue(p) + 40;
}
bool isDark(QRgb p)
{
    return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100;
}

int countInk(const QImage &image, const QRect &area, bool (*ink)(QRgb))
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            n += ink(image.pixel(x, y));
    }
    return n;
}

// The text on one unbounded line, in the label's font and colour.
int inkOfOneLine(const QLabel *label, const QString &s)
{
    QImage image(1200, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(label->font());
    painter.setPen(QColor(0, 128, 0));
    painter.drawText(QPointF(20, 60), s);
    painter.end();
    return countInk(image, image.rect(), isGreen);
}

// The widget alone, drawn on white.
QImage onWhite(QWidget *w)
{
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The Fusion style's light colours: grey faces, white boxes, black text.
const QColor face(239, 239, 239);

} // namespace

class TestAppearance : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void timeAndDateLinesShowWhole_data();
    void timeAndDateLinesShowWhole();
    void designedTextsKeepTheirPlace();
    void personalityTextsShowWhole_data();
    void personalityTextsShowWhole();
    void backColoursOfTheLayouts();
    void commandButtonsShowTheirFace_data();
    void commandButtonsShowTheirFace();
    void lightColoursUnderADarkDesktop();
};

void TestAppearance::timeAndDateLinesShowWhole_data()
{
    QTest::addColumn<bool>("clockWindow");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("designed");
    const QRect mainTime(368, 528, 155, 25), clockTime(72, 184, 261, 41);
    QTest::newRow("main, afternoon") << false << QTime(13, 5, 9) << "dsptime"_ba << u"  01:05:09 (PM)  "_s
                                     << mainTime;
    QTest::newRow("main, noon") << false << QTime(12, 0, 0) << "dsptime"_ba << u"  12:00:00 (PM)  "_s << mainTime;
    QTest::newRow("main, midnight") << false << QTime(0, 0, 0) << "dsptime"_ba << u"  12:00:00 (AM)  "_s << mainTime;
    QTest::newRow("main, date") << false << QTime(13, 5, 9) << "dspdate"_ba << u"  2008年03月05日(水曜日)  "_s
                                << QRect(48, 528, 287, 25);
    QTest::newRow("clock, afternoon") << true << QTime(13, 5, 9) << "dsptime"_ba << u"  01:05:09 (PM)  "_s
                                      << clockTime;
    QTest::newRow("clock, date") << true << QTime(13, 5, 9) << "dspdate"_ba << u"  2008年03月05日(水曜日)  "_s
                                 << QRect(56, 88, 369, 39);
}

void TestAppearance::timeAndDateLinesShowWhole()
{
    QFETCH(bool, clockWindow);
    QFETCH(QTime, time);
    QFETCH(QByteArray, label);
    QFETCH(QString, caption);
    QFETCH(QRect, designed);
    h->clock.now.setTime(time);
    widgets::Form *form = &window();
    if (clockWindow) {
        control<QPushButton>(window(), "Command2")->click();
        form = &h->program.clockWindow();
        control<QRadioButton>(*form, "outtime", 0)->click();
        h->program.clockWindow().Timer1_Timer();
    } else {
        window().Timer1_Timer();
    }
    auto *line = control<widgets::Label>(*form, label.constData());
    QCOMPARE(line->caption(), caption);
    // Left edge and height stay; the label only ever widens.
    QCOMPARE(line->x(), designed.x());
    QCOMPARE(line->y(), designed.y());
    QCOMPARE(line->height(), designed.height());
    QVERIFY(line->width() >= designed.width());
    // All of the caption's ink is on screen: as much as on one unbounded line
    // on white, give or take the edges that blend into the paper. " (PM)"
    // wrapped out of sight would take a quarter of it away.
    const QImage shot = form->surface()->grab().toImage();
    const int shown = countInk(shot, line->geometry(), isGreen);
    const int whole = inkOfOneLine(line, caption);
    QVERIFY2(qAbs(shown - whole) <= whole / 20, qPrintable(u"%1 of %2"_s.arg(shown).arg(whole)));
    // Nothing it covers matters: it stays clear of the controls to its right.
    if (!clockWindow && label == "dsptime")
        QVERIFY(line->geometry().right() < control<QWidget>(window(), "Frame1")->x());
}

void TestAppearance::designedTextsKeepTheirPlace()
{
    // The placeholders at load, then the 24-hour line, fit the sizes as laid
    // out; the labels keep exactly those.
    const auto check = [](const widgets::Form &form, const char *name, QRect designed) {
        QCOMPARE(control<QLabel>(form, name)->geometry(), designed);
    };
    check(window(), "dsptime", QRect(368, 528, 155, 25));
    check(window(), "dspdate", QRect(48, 528, 287, 25));
    control<QRadioButton>(window(), "outtime", 1)->click();
    window().Timer1_Timer();
    QCOMPARE(control<widgets::Label>(window(), "dsptime")->caption(), u"  13:05:09  "_s);
    check(window(), "dsptime", QRect(368, 528, 155, 25));

    control<QPushButton>(window(), "Command2")->click();
    mekuri_jikoku &clock = h->program.clockWindow();
    check(clock, "dsptime", QRect(72, 184, 261, 41));
    check(clock, "dspdate", QRect(56, 88, 369, 39));
    clock.Timer1_Timer();
    QCOMPARE(control<widgets::Label>(clock, "dsptime")->caption(), u"  13:05:09  "_s);
    check(clock, "dsptime", QRect(72, 184, 261, 41));
}

void TestAppearance::personalityTextsShowWhole_data()
{
    QTest::addColumn<int>("entry");
    const char *tags[] = {"A male", "B male", "AB male", "O male", "A female", "B female", "AB female", "O female"};
    for (int i = 0; i < 8; ++i)
        QTest::newRow(tags[i]) << i;
}

void TestAppearance::personalityTextsShowWhole()
{
    QFETCH(int, entry);
    auto *label = control<widgets::Label>(window(), "secdisp2");
    label->setCaption(fortune::texts::personalities[size_t(entry)].toString());
    const QRect inside = label->contentsRect();
    QCOMPARE(label->height(), 68);
    // Lines at the font's 16-pixel pitch: every line of ink, the last one
    // included, lies inside the label, as much of it as the same label shows
    // when it is given all the height it could want.
    const QImage designed = onWhite(label);
    const int shown = countInk(designed, inside, isDark);
    int lowest = -1;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        if (countInk(designed, QRect(inside.left(), y, inside.width(), 1), isDark))
            lowest = y;
    }
    label->resize(label->width(), 400);
    const QImage unbounded = onWhite(label);
    const int whole = countInk(unbounded, label->contentsRect(), isDark);
    label->resize(label->width(), 68);
    QVERIFY(shown > 0);
    QCOMPARE(shown, whole);
    QVERIFY2(lowest < inside.bottom(), "the last line touches the bottom edge");
}

void TestAppearance::backColoursOfTheLayouts()
{
    // The main window's option buttons in their beige.
    for (int index : {0, 1}) {
        auto *option = control<QRadioButton>(window(), "outtime", index);
        const QImage shot = onWhite(option);
        QCOMPARE(QColor(shot.pixel(shot.width() - 2, 1)), QColor(241, 235, 203));
    }
    // The clock window's frame in the system's button face, beside its
    // caption, where the style draws nothing over it.
    control<QPushButton>(window(), "Command2")->click();
    auto *frame = control<QGroupBox>(h->program.clockWindow(), "Frame1");
    const QImage shot = h->program.clockWindow().surface()->grab().toImage();
    const QPoint besideCaption = frame->geometry().topRight() + QPoint(-3, 3);
    QCOMPARE(QColor(shot.pixel(besideCaption)), face);
}

void TestAppearance::commandButtonsShowTheirFace_data()
{
    QTest::addColumn<bool>("clockWindow");
    QTest::addColumn<QByteArray>("name");
    for (const char *name : {"Command1", "Command2", "okﾎﾞﾀﾝ", "noﾎﾞﾀﾝ"})
        QTest::addRow("main %s", name) << false << QByteArray(name);
    QTest::newRow("clock Command1") << true << "Command1"_ba;
}

// A command button stands out from the paper as a raised grey face with a
// darker edge all round; the caption is drawn on it.
void TestAppearance::commandButtonsShowTheirFace()
{
    QFETCH(bool, clockWindow);
    QFETCH(QByteArray, name);
    widgets::Form *form = &window();
    if (clockWindow) {
        control<QPushButton>(window(), "Command2")->click();
        form = &h->program.clockWindow();
    }
    auto *button = control<QPushButton>(*form, name.constData());
    const QImage shot = form->surface()->grab().toImage();
    // The part of the button inside its window, inside the edge.
    const QRect all = button->geometry() & form->surface()->rect();
    const QRect inside = all.adjusted(2, 2, -2, -2);
    const auto grey = [](QRgb p) { return qAbs(qRed(p) - qGreen(p)) < 8 && qAbs(qGreen(p) - qBlue(p)) < 8; };
    const auto light = [](QRgb p) { return qGray(p) > 200; };
    // The face: light grey wherever the caption leaves it (over half of the
    // button, even under the longest caption), the paper showing nowhere.
    int face = 0, paper = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            face += grey(p) && light(p);
            paper += !grey(p) && light(p);
        }
    }
    const int area = inside.width() * inside.height();
    QVERIFY2(face > area / 2 && paper == 0,
             qPrintable(u"%1 face and %2 paper pixels of %3"_s.arg(face).arg(paper).arg(area)));
    // The edge: at the middle of each side, a grey darker than the face next to it.
    const QPoint mid = all.center();
    const QPoint edges[][2] = {{{all.left(), mid.y()}, {all.left() + 2, mid.y()}},
                               {{all.right(), mid.y()}, {all.right() - 2, mid.y()}},
                               {{mid.x(), all.top()}, {mid.x(), all.top() + 2}},
                               {{mid.x(), all.bottom()}, {mid.x(), all.bottom() - 2}}};
    for (const auto &[edge, next] : edges) {
        if (!form->surface()->rect().contains(edge) || edge.x() >= form->surface()->width() - 1)
            continue;
        const QRgb e = shot.pixel(edge), f = shot.pixel(next);
        QVERIFY2(grey(e) && qGray(e) + 20 < qGray(f),
                 qPrintable(u"edge %1, face %2 at (%3, %4)"_s.arg(QColor(e).name(), QColor(f).name())
                                .arg(edge.x())
                                .arg(edge.y())));
    }
}

void TestAppearance::lightColoursUnderADarkDesktop()
{
    // main() set a dark palette before the start-up; the start-up replaced it.
    const QPalette palette = QApplication::palette();
    // Without a desktop theme the Fusion style gives its light colours.
    if (QGuiApplication::platformName() == u"offscreen"_s) {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(u"Fusion"_s));
        QCOMPARE(palette, fusion->standardPalette());
    }
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        QCOMPARE(palette.color(group, QPalette::Window), face);
        QCOMPARE(palette.color(group, QPalette::Button), face);
        QCOMPARE(palette.color(group, QPalette::Base), QColor(Qt::white));
        for (QPalette::ColorRole text : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            QCOMPARE(palette.color(group, text), QColor(Qt::black));
    }
    const QImage shot = window().surface()->grab().toImage();
    // The date box is white inside, its text and GO's caption dark.
    auto *inymd = control<QLineEdit>(window(), "inymd");
    QCOMPARE(QColor(shot.pixel(inymd->geometry().topLeft() + QPoint(6, 6))), QColor(Qt::white));
    auto *go = control<QLabel>(window(), "stop");
    QVERIFY(countInk(shot, go->geometry().adjusted(2, 2, -2, -2), isDark) > 50);
    auto *credit = control<QLabel>(window(), "Label2");
    QVERIFY(countInk(shot, credit->geometry(), isDark) > 50);
}

int main(int argc, char **argv)
{
    app::prepareProcess();
    QApplication app(argc, argv);
    // What a dark desktop theme hands the program: pale text on dark ground.
    QPalette dark(QColor(40, 40, 40), QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(235, 235, 235));
    dark.setColor(QPalette::ButtonText, QColor(235, 235, 235));
    dark.setColor(QPalette::Text, QColor(235, 235, 235));
    dark.setColor(QPalette::Base, QColor(20, 20, 20));
    QApplication::setPalette(dark);
    app::setUpApplication();
    TestAppearance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appearance.moc"

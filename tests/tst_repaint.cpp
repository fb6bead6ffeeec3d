// What the repaints of changed captions leave in a window, held against the
// whole window drawn afresh with the same captions. The window stays shown
// and every repaint lands in its backing store, the image the screen is
// updated from, so what is compared is what the partial repaints built up
// over the steps before, not a fresh drawing. ctest runs this at the scales
// 1, 1.5 and 2 (QT_SCALE_FACTOR).

#include "fakes.h"
#include "widgets/fonts.h"
#include "windows/jikoku/layout.h"
#include "windows/jikoku/mekuri_jikoku.h"
#include "windows/mekuri/mekuri.h"

#include <QAccessible>
#include <QBackingStore>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

// Counts the paints of one widget.
class PaintCounter final : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// The backing store of a shown window, as the screen would be updated from it.
QImage backingStoreOf(QWidget *window)
{
    QBackingStore *store = window->backingStore();
    auto *image = store ? dynamic_cast<QImage *>(store->paintDevice()) : nullptr;
    if (!image)
        return {};
    QImage copy = image->convertToFormat(QImage::Format_RGB32);
    copy.setDevicePixelRatio(window->devicePixelRatioF());
    return copy;
}

// Empty when the two are the same, or where and how they first differ.
QString firstDifference(const QImage &shown, const QImage &whole)
{
    if (shown.size() != whole.size())
        return u"sizes %1x%2 and %3x%4"_s.arg(shown.width())
            .arg(shown.height())
            .arg(whole.width())
            .arg(whole.height());
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != whole.pixel(x, y)) {
                return u"device pixel (%1, %2) is %3 after the partial repaints, %4 repainted whole"_s.arg(x)
                    .arg(y)
                    .arg(shown.pixel(x, y), 8, 16)
                    .arg(whole.pixel(x, y), 8, 16);
            }
        }
    }
    return {};
}

// Waits for the window's next repaint to reach the backing store, then
// draws the whole window afresh in process (render): what each shows, empty
// when they are the same. The backing store itself is no reference for a
// whole repaint: Qt leaves opaque children such as the seconds bar out of a
// window's own repaint and keeps what is there.
QString partialAgainstWhole(QWidget *window, PaintCounter &counter, int paintsBefore)
{
    // A repaint is due; it is done once the window has painted.
    if (!QTest::qWaitFor([&] { return counter.paints > paintsBefore; }, 2000))
        return u"nothing was repainted"_s;
    const QImage shown = backingStoreOf(window);
    if (shown.isNull())
        return u"no backing store"_s;
    QImage whole = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    whole.setDevicePixelRatio(window->devicePixelRatioF());
    return firstDifference(shown, whole);
}

} // namespace

class TestRepaint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { h = std::make_unique<Harness>(); }
    void cleanup() { endProgram(h); }

    void clockStepsLookAsRepaintedWhole_data();
    void clockStepsLookAsRepaintedWhole();
    void captionChangesLookAsRepaintedWhole_data();
    void captionChangesLookAsRepaintedWhole();
    void captionSetPastTheLabelChangesNothing();

private:
    std::unique_ptr<Harness> h;
};

void TestRepaint::clockStepsLookAsRepaintedWhole_data()
{
    QTest::addColumn<bool>("clock");
    QTest::addColumn<bool>("twelveHour");
    QTest::newRow("main window, 12-hour") << false << true;
    QTest::newRow("main window, 24-hour") << false << false;
    QTest::newRow("clock window, 12-hour") << true << true;
    QTest::newRow("clock window, 24-hour") << true << false;
}

// The pinned clock goes through every kind of change of the two lines, each
// tick a step; after each, the window must be as if repainted whole.
void TestRepaint::clockStepsLookAsRepaintedWhole()
{
    QFETCH(bool, clock);
    QFETCH(bool, twelveHour);
    const QDate day(2008, 3, 5);
    h->clock.now = QDateTime(day, QTime(13, 5, 8));
    if (clock) {
        QTest::mouseClick(control<QPushButton>(h->program.mainWindow(), "Command2"), Qt::LeftButton);
        flushDeletes();
    }
    tk::Form &form = clock ? static_cast<tk::Form &>(h->program.clockWindow()) : h->program.mainWindow();
    auto tick = [&] {
        if (clock)
            h->program.clockWindow().Timer1_Timer();
        else
            h->program.mainWindow().Timer1_Timer();
    };
    QWidget *surface = form.surface();
    QVERIFY(QTest::qWaitForWindowExposed(surface));
    // Only the ticks below change the window.
    for (QTimer *t : surface->findChildren<QTimer *>())
        t->stop();
    control<QRadioButton>(form, "outtime", twelveHour ? 0 : 1)->setChecked(true);
    // From a whole repaint on, only the lines change.
    surface->repaint();
    PaintCounter counter;
    surface->installEventFilter(&counter);
    auto *time = control<tk::Label>(form, "dsptime");
    auto *date = control<tk::Label>(form, "dspdate");

    const struct {
        const char *step;
        QDateTime now;
    } steps[] = {
        {"first tick", QDateTime(day, QTime(13, 5, 8))},
        {"a digit", QDateTime(day, QTime(13, 5, 9))},
        {"ten seconds", QDateTime(day, QTime(13, 5, 10))},
        {"a second before the minute", QDateTime(day, QTime(13, 5, 59))},
        {"the minute", QDateTime(day, QTime(13, 6, 0))},
        {"a second before the hour", QDateTime(day, QTime(13, 59, 59))},
        {"the hour", QDateTime(day, QTime(14, 0, 0))},
        {"a second before noon", QDateTime(day, QTime(11, 59, 59))},
        {"noon", QDateTime(day, QTime(12, 0, 0))},
        {"a second after noon", QDateTime(day, QTime(12, 0, 1))},
        {"a second before midnight", QDateTime(day, QTime(23, 59, 59))},
        {"the next day", QDateTime(day.addDays(1), QTime(0, 0, 0))},
        {"a second on", QDateTime(day.addDays(1), QTime(0, 0, 1))},
    };
    for (const auto &step : steps) {
        const int paints = counter.paints;
        h->clock.now = step.now;
        tick();
        const QString difference = partialAgainstWhole(surface, counter, paints);
        QVERIFY2(difference.isEmpty(),
                 qPrintable(u"%1 (%2 | %3): %4"_s.arg(QString::fromUtf8(step.step), date->caption(), time->caption(),
                                                      difference)));
    }

    // The other form, chosen while the clock runs, at the next tick.
    const int paints = counter.paints;
    control<QRadioButton>(form, "outtime", twelveHour ? 1 : 0)->setChecked(true);
    h->clock.now = h->clock.now.addSecs(1);
    tick();
    const QString difference = partialAgainstWhole(surface, counter, paints);
    QVERIFY2(difference.isEmpty(), qPrintable(u"the other form (%1): %2"_s.arg(time->caption(), difference)));
}

// A caption in any alignment and any style of the face, changed in the ways a
// caption can change: a glyph for one of the same width, glyphs of another
// width that move the rest of the line (and, centred, the whole of it), one
// wide enough to grow the label, and one with more characters. The label
// sits on the clock window's picture, whose grain shows any spot left stale.
void TestRepaint::captionChangesLookAsRepaintedWhole_data()
{
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<tk::FontStyle>("style");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    const struct {
        const char *name;
        Qt::Alignment alignment;
    } alignments[] = {{"left", Qt::AlignLeft}, {"centred", Qt::AlignHCenter}, {"right", Qt::AlignRight}};
    const struct {
        const char *name;
        tk::FontStyle style;
    } styles[] = {
        {"regular", {.centipoints = 2175}},
        {"bold", {.centipoints = 2175, .weight = tk::Bold}},
        {"italic", {.centipoints = 2175, .italic = true}},
        {"bold italic", {.centipoints = 2175, .weight = tk::Bold, .italic = true}},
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
                QTest::addRow("%s, %s, %s", a.name, s.name, c.name) << a.alignment << s.style << c.from << c.to;
            }
        }
    }
}

void TestRepaint::captionChangesLookAsRepaintedWhole()
{
    QFETCH(Qt::Alignment, alignment);
    QFETCH(tk::FontStyle, style);
    QFETCH(QString, from);
    QFETCH(QString, to);
    tk::Surface window(QString::fromUtf8(windows::clockWindow.picture));
    window.setFixedSize(420, 120);
    auto *label = new tk::Label(&window);
    label->setFont(tk::gothic(style));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(alignment | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
    label->setPalette(palette);
    label->setGeometry(30, 40, 200, 41);
    label->setGrowsWithCaption(true);
    label->setCaption(from);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PaintCounter counter;
    window.installEventFilter(&counter);
    window.repaint();

    const int paints = counter.paints;
    label->setCaption(to);
    const QString difference = partialAgainstWhole(&window, counter, paints);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// QLabel's own setText, reached past the label, neither shows nor grows the
// label nor renames it for screen readers: the caption set last stays.
void TestRepaint::captionSetPastTheLabelChangesNothing()
{
    mekuri &main = h->program.mainWindow();
    QWidget *surface = main.surface();
    QVERIFY(QTest::qWaitForWindowExposed(surface));
    for (QTimer *t : surface->findChildren<QTimer *>())
        t->stop();
    main.Timer1_Timer();
    auto *time = control<tk::Label>(main, "dsptime");
    const QString caption = time->caption();
    const QRect geometry = time->geometry();
    const QImage before = surface->grab().toImage();

    static_cast<QLabel *>(time)->setText(u"  WWWWWWWWWWWWWWWWWWWWW  "_s);
    QCOMPARE(time->caption(), caption);
    QCOMPARE(time->geometry(), geometry);
    QCOMPARE(surface->grab().toImage(), before);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(time);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), caption);
    // The next caption set the proper way still repaints as it should.
    h->clock.now = h->clock.now.addSecs(1);
    main.Timer1_Timer();
    QVERIFY(time->caption() != caption);
    QCOMPARE(accessible->text(QAccessible::Name), time->caption());
}

MEKURI_WINDOW_TEST_MAIN(TestRepaint)
#include "tst_repaint.moc"

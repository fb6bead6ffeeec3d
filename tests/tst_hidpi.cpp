// The windows on a screen scaled to 2 (the test runs with QT_SCALE_FACTOR=2):
// the paper is drawn from its twice-as-fine picture, one picture pixel to one
// screen pixel, not the scale-1 picture with each pixel blown up to 2 x 2.

#include "fakes.h"
#include "windows/jikoku/mekuri_jikoku.h"
#include "windows/mekuri/mekuri.h"

using namespace Qt::StringLiterals;

class TestHiDpi : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void paperAtScreenResolution_data();
    void paperAtScreenResolution();
};

void TestHiDpi::paperAtScreenResolution_data()
{
    // A strip of each window with no control on it, in logical pixels.
    QTest::addColumn<bool>("clock");
    QTest::addColumn<QRect>("blank");
    QTest::addColumn<QString>("fine");
    QTest::newRow("main window") << false << QRect(0, 60, 20, 440) << u":/main_background@2x.bmp"_s;
    QTest::newRow("clock window") << true << QRect(0, 0, 50, 300) << u":/clock_background@2x.bmp"_s;
}

void TestHiDpi::paperAtScreenResolution()
{
    QFETCH(bool, clock);
    QFETCH(QRect, blank);
    QFETCH(QString, fine);
    widgets::Form &form = clock ? static_cast<widgets::Form &>(h->program.clockWindow()) : h->program.mainWindow();
    if (clock)
        form.Show();
    QWidget *surface = form.surface();
    QCOMPARE(surface->devicePixelRatioF(), 2.0);

    const QImage shot = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), surface->size() * 2);
    const QImage picture = QImage(fine).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QImage(QString(fine).remove(u"@2x"_s)).size() * 2);

    int uniformBlocks = 0;
    int blocks = 0;
    for (int y = blank.top() * 2; y <= blank.bottom() * 2; y += 2) {
        for (int x = blank.left() * 2; x <= blank.right() * 2; x += 2) {
            for (const QPoint &p : {QPoint(x, y), QPoint(x + 1, y), QPoint(x, y + 1), QPoint(x + 1, y + 1)})
                QCOMPARE(QColor(shot.pixel(p)), QColor(picture.pixel(p)));
            const QRgb c = shot.pixel(x, y);
            uniformBlocks += shot.pixel(x + 1, y) == c && shot.pixel(x, y + 1) == c && shot.pixel(x + 1, y + 1) == c;
            ++blocks;
        }
    }
    // A blown-up picture would make every 2 x 2 block one colour; the fine
    // grain leaves only an occasional one so.
    QVERIFY2(uniformBlocks * 4 < blocks, qPrintable(u"%1 of %2 blocks one colour"_s.arg(uniformBlocks).arg(blocks)));
}

MEKURI_WINDOW_TEST_MAIN(TestHiDpi)

#include "tst_hidpi.moc"

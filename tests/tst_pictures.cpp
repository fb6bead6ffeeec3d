// The pictures as the program draws them, held against Qt's own reading of
// the same files: the backgrounds drawn from their stored bytes come out as
// Qt decodes them, pixel for pixel, for any part a paint asks for.

#include "fakes.h"
#include "widgets/pictures.h"
#include "windows/jikoku/layout.h"
#include "windows/mekuri/layout.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A colour no picture of the program uses, to see what a paint left alone.
const QRgb untouched = qRgb(255, 0, 255);

QImage decodedByQt(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// The fine version of a picture, for screens scaled by 2.
QString fine(const QString &path)
{
    return QString(path).replace(u".bmp"_s, u"@2x.bmp"_s);
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paperAsDecoded_data();
    void paperAsDecoded();
    void surfaceWhiteBeyondItsPicture();
    void paperScaledAsQtScales_data();
    void paperScaledAsQtScales();
    void paperOfAnOddPicture_data();
    void paperOfAnOddPicture();
};

// Areas are in logical pixels; at scale 2 the fine picture fills each with
// twice as many pixels each way, on a canvas of twice the pixels.
void TestPictures::paperAsDecoded_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QRect>("area");
    const QString main = QString::fromUtf8(windows::mainWindow.picture);
    const QString clock = QString::fromUtf8(windows::clockWindow.picture);
    // The clock's paper keeps two pixels to a byte: odd edges split a byte.
    QTest::newRow("main, whole") << main << 1 << QRect(0, 0, 800, 600);
    QTest::newRow("main, a label's strip") << main << 1 << QRect(371, 529, 155, 25);
    QTest::newRow("main, one pixel") << main << 1 << QRect(799, 0, 1, 1);
    QTest::newRow("main, over the edge") << main << 1 << QRect(790, 590, 30, 30);
    QTest::newRow("clock, whole") << clock << 1 << QRect(0, 0, 634, 395);
    QTest::newRow("clock, odd edges") << clock << 1 << QRect(13, 7, 101, 33);
    QTest::newRow("clock, even start, odd width") << clock << 1 << QRect(120, 200, 7, 3);
    QTest::newRow("clock, over the edge") << clock << 1 << QRect(625, 380, 30, 30);
    QTest::newRow("main fine, whole") << fine(main) << 2 << QRect(0, 0, 800, 600);
    QTest::newRow("main fine, a label's strip") << fine(main) << 2 << QRect(371, 529, 155, 25);
    QTest::newRow("main fine, over the edge") << fine(main) << 2 << QRect(790, 590, 30, 30);
    QTest::newRow("clock fine, odd edges") << fine(clock) << 2 << QRect(13, 7, 101, 33);
}

void TestPictures::paperAsDecoded()
{
    QFETCH(QString, path);
    QFETCH(int, scale);
    QFETCH(QRect, area);
    const QImage expected = decodedByQt(path);
    QVERIFY(!expected.isNull());
    const widgets::Paper paper(path, scale);
    QCOMPARE(paper.size(), expected.size() / scale);

    QImage canvas(expected.size() + QSize(40, 40) * scale, QImage::Format_RGB32);
    canvas.setDevicePixelRatio(scale);
    canvas.fill(untouched);
    QPainter painter(&canvas);
    paper.draw(painter, area);
    painter.end();
    const QRect drawnArea(area.topLeft() * scale, area.size() * scale);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const QPoint p(x, y);
            const bool drawn = drawnArea.contains(p) && expected.rect().contains(p);
            const QRgb want = drawn ? expected.pixel(p) : untouched;
            if (canvas.pixel(p) != want)
                QFAIL(qPrintable(
                    u"pixel (%1, %2) is %3, not %4"_s.arg(x).arg(y).arg(canvas.pixel(p), 8, 16).arg(want, 8, 16)));
        }
    }
}

void TestPictures::surfaceWhiteBeyondItsPicture()
{
    // A surface larger than its picture shows white where the picture ends.
    const QString path = QString::fromUtf8(windows::clockWindow.picture);
    const QImage picture = decodedByQt(path);
    widgets::Surface surface(path);
    surface.setFixedSize(picture.size() + QSize(6, 5));
    const QImage shot = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), surface.size());
    QCOMPARE(shot.copy(picture.rect()), picture);
    for (const QPoint &p :
         {QPoint(picture.width(), 0), QPoint(shot.width() - 1, shot.height() - 1), QPoint(0, picture.height())})
        QCOMPARE(shot.pixel(p), qRgb(255, 255, 255));
}

// Between whole scales the paper is the picture that suits the scale (the
// fine one above 1) scaled smoothly, as Qt's own smooth scaling draws it to
// within a step or two of each colour; and any part of it, drawn alone, is
// that part of the whole paper exactly, so a repaint leaves no seam.
void TestPictures::paperScaledAsQtScales_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("scale");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("part");
    const QString main = QString::fromUtf8(windows::mainWindow.picture);
    const QString clock = QString::fromUtf8(windows::clockWindow.picture);
    QTest::newRow("main at 1.5") << fine(main) << 2 << 1.5 << QRect(371, 529, 155, 25);
    QTest::newRow("main at 1.25") << fine(main) << 2 << 1.25 << QRect(13, 7, 101, 33);
    QTest::newRow("main at 1.75") << fine(main) << 2 << 1.75 << QRect(790, 590, 30, 30);
    QTest::newRow("clock at 1.5") << fine(clock) << 2 << 1.5 << QRect(73, 185, 261, 41);
    QTest::newRow("clock at 1.75") << fine(clock) << 2 << 1.75 << QRect(7, 3, 50, 21);
    // A picture with no fine version is scaled up from the coarse one.
    QTest::newRow("clock at 1.5, from the coarse one") << clock << 1 << 1.5 << QRect(7, 3, 50, 21);
}

void TestPictures::paperScaledAsQtScales()
{
    QFETCH(QString, path);
    QFETCH(int, scale);
    QFETCH(qreal, ratio);
    QFETCH(QRect, part);
    QImage picture = decodedByQt(path);
    picture.setDevicePixelRatio(scale);
    const widgets::Paper paper(path, scale);
    QVERIFY(!paper.isNull());
    const QSize logical = paper.size();
    auto canvas = [&] {
        QImage image((QSizeF(logical) * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(untouched);
        return image;
    };

    QImage qt = canvas();
    QPainter byQt(&qt);
    byQt.setRenderHint(QPainter::SmoothPixmapTransform);
    byQt.drawImage(QRectF(QPointF(0, 0), QSizeF(logical)), picture);
    byQt.end();
    QImage whole = canvas();
    QPainter wholePainter(&whole);
    paper.draw(wholePainter, QRect(QPoint(0, 0), logical));
    wholePainter.end();
    int worst = 0;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            const QRgb a = whole.pixel(x, y);
            const QRgb b = qt.pixel(x, y);
            const int d = std::max(
                {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            worst = std::max(worst, d);
        }
    }
    QVERIFY2(worst <= 2, qPrintable(u"a colour %1 steps from Qt's"_s.arg(worst)));

    // The part alone, and what it drew against the whole.
    QImage alone = canvas();
    QPainter partPainter(&alone);
    paper.draw(partPainter, part);
    partPainter.end();
    int drawn = 0;
    for (int y = 0; y < alone.height(); ++y) {
        for (int x = 0; x < alone.width(); ++x) {
            if (alone.pixel(x, y) == untouched)
                continue;
            ++drawn;
            if (alone.pixel(x, y) != whole.pixel(x, y))
                QFAIL(qPrintable(u"device pixel (%1, %2) differs from the whole paper's"_s.arg(x).arg(y)));
        }
    }
    // All of the part that lies on the paper, and at most a pixel's border more.
    const QRectF onPaper = QRectF(part).intersected(QRectF(QPointF(0, 0), QSizeF(logical)));
    const QRectF device(onPaper.topLeft() * ratio, onPaper.size() * ratio);
    QVERIFY2(drawn >= int(device.width()) * int(device.height()), qPrintable(QString::number(drawn)));
    QVERIFY2(drawn <= int(device.width() + 4) * int(device.height() + 4), qPrintable(QString::number(drawn)));
}

// Pictures the paper does not read from their bytes (anything but a plain,
// uncompressed BMP of 4 or 8 bits a pixel stored bottom row first, whole)
// are drawn as Qt's reader makes them out, or not at all where it makes out
// nothing; those it does read come out as Qt reads them too.
void TestPictures::paperOfAnOddPicture_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("plain, 8 bits") << u":/test/pictures/plain.bmp"_s;
    QTest::newRow("plain, 4 bits") << u":/test/pictures/four_bits.bmp"_s;
    QTest::newRow("palette shorter than the colours used") << u":/test/pictures/short_palette.bmp"_s;
    QTest::newRow("stored top row first") << u":/test/pictures/top_down.bmp"_s;
    QTest::newRow("run-length packed") << u":/test/pictures/run_length.bmp"_s;
    QTest::newRow("24 bits") << u":/test/pictures/true_colour.bmp"_s;
    QTest::newRow("rows cut short") << u":/test/pictures/truncated.bmp"_s;
    QTest::newRow("palette of 300 colours") << u":/test/pictures/large_palette.bmp"_s;
    QTest::newRow("a PNG named .bmp") << u":/test/pictures/not_a_bmp.bmp"_s;
    QTest::newRow("no such picture") << u":/test/pictures/missing.bmp"_s;
}

void TestPictures::paperOfAnOddPicture()
{
    QFETCH(QString, path);
    QImageReader reader(path, "bmp");
    reader.setAutoDetectImageFormat(false);
    const QImage expected = reader.read().convertToFormat(QImage::Format_RGB32);
    const widgets::Paper paper(path);
    QCOMPARE(paper.isNull(), expected.isNull());
    if (expected.isNull())
        return;
    QCOMPARE(paper.size(), expected.size());
    QImage canvas(expected.size() + QSize(2, 2), QImage::Format_RGB32);
    canvas.fill(untouched);
    QPainter painter(&canvas);
    paper.draw(painter, QRect(QPoint(0, 0), canvas.size()));
    painter.end();
    QCOMPARE(canvas.copy(expected.rect()), expected);
    QCOMPARE(canvas.pixel(expected.width(), 0), untouched);
}

MEKURI_WINDOW_TEST_MAIN(TestPictures)

#include "tst_pictures.moc"

// The pictures as the program draws them, held against Qt's own reading of
// the same files: the backgrounds drawn from their stored bytes come out as
// Qt decodes them, pixel for pixel, for any part a paint asks for.

#include "fakes.h"
#include "widgets/pictures.h"
#include "windows/jikoku/layout.h"
#include "windows/mekuri/layout.h"

#include <QPainter>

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
    const tk::Paper paper(path, scale);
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
                QFAIL(qPrintable(u"pixel (%1, %2) is %3, not %4"_s.arg(x).arg(y).arg(canvas.pixel(p), 8, 16).arg(want, 8, 16)));
        }
    }
}

void TestPictures::surfaceWhiteBeyondItsPicture()
{
    // A surface larger than its picture shows white where the picture ends.
    const QString path = QString::fromUtf8(windows::clockWindow.picture);
    const QImage picture = decodedByQt(path);
    tk::Surface surface(path);
    surface.setFixedSize(picture.size() + QSize(6, 5));
    const QImage shot = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), surface.size());
    QCOMPARE(shot.copy(picture.rect()), picture);
    for (const QPoint &p : {QPoint(picture.width(), 0), QPoint(shot.width() - 1, shot.height() - 1),
                            QPoint(0, picture.height())})
        QCOMPARE(shot.pixel(p), qRgb(255, 255, 255));
}

MEKURI_WINDOW_TEST_MAIN(TestPictures)

#include "tst_pictures.moc"

#include "widgets/pictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QResource>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

namespace widgets {
namespace {

QByteArray formatOf(const QString &path)
{
    return QFileInfo(path).suffix().toLower().toLatin1();
}

quint32 le32(const uchar *p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 le16(const uchar *p)
{
    return quint16(p[0] | p[1] << 8);
}

} // namespace

QImage readPicture(const QString &path)
{
    QImageReader reader(path, formatOf(path));
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

Paper::Paper(const QString &picture, int scale) : scale_(scale)
{
    if (view(picture))
        return;
    unpacked_ = QByteArray();
    const QImage image = readPicture(picture);
    decoded_ =
        image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    decoded_.setDevicePixelRatio(scale);
}

bool Paper::view(const QString &picture)
{
    const QResource resource(picture);
    if (!resource.isValid())
        return false;
    // A packed picture (the fine ones are) is unpacked once, and its rows are
    // read from there: a quarter of what its colours would take.
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        unpacked_ = resource.uncompressedData();
    const uchar *bytes =
        unpacked_.isNull() ? resource.data() : reinterpret_cast<const uchar *>(unpacked_.constData());
    const qint64 size = unpacked_.isNull() ? resource.size() : unpacked_.size();
    // The file header, then the 40-byte information header and the palette.
    constexpr qint64 infoStart = 14;
    constexpr qint64 paletteStart = infoStart + 40;
    if (size < paletteStart || bytes[0] != 'B' || bytes[1] != 'M' || le32(bytes + infoStart) != 40)
        return false;
    const qint32 width = qint32(le32(bytes + 18));
    const qint32 height = qint32(le32(bytes + 22));
    const int depth = le16(bytes + 28);
    // A negative height marks rows stored top first, which Qt's own reader
    // would turn upside down; such a picture goes the usual way, and looks
    // the same as it always did.
    if (width <= 0 || width > 32767 || height <= 0 || height > 32767 || le16(bytes + 26) != 1
        || (depth != 4 && depth != 8) || le32(bytes + 30) != 0)
        return false;
    const quint32 used = le32(bytes + 46);
    const qint64 colourCount = used ? used : 1 << depth;
    if (colourCount > 256 || paletteStart + colourCount * 4 > size)
        return false;
    // Colours the palette leaves out come out black, as when Qt converts a
    // picture of indexed colours.
    colours_.fill(qRgb(0, 0, 0));
    for (qint64 i = 0; i < colourCount; ++i) {
        const uchar *entry = bytes + paletteStart + i * 4;
        colours_[i] = qRgb(entry[2], entry[1], entry[0]);
    }
    // Where the header points into the palette, the rows start after it.
    const qint64 rowsStart = std::max<qint64>(le32(bytes + 10), paletteStart + colourCount * 4);
    const qsizetype bytesPerRow = (qsizetype(width) * depth + 31) / 32 * 4;
    if (rowsStart + bytesPerRow * height > size)
        return false;
    rows_ = bytes + rowsStart;
    width_ = width;
    height_ = height;
    depth_ = depth;
    bytesPerRow_ = bytesPerRow;
    return true;
}

QSize Paper::size() const
{
    return pixelSize() / scale_;
}

bool Paper::isOpaque() const
{
    return rows_ || !decoded_.hasAlphaChannel();
}

void Paper::fetchRow(int y, int from, int to, QRgb *out) const
{
    if (!rows_) {
        const auto *in = reinterpret_cast<const QRgb *>(decoded_.constScanLine(y));
        std::copy(in + from, in + to, out);
        return;
    }
    const uchar *in = rows_ + qsizetype(height_ - 1 - y) * bytesPerRow_;
    if (depth_ == 8) {
        // Four at a time: the loop's own bookkeeping costs as much as a
        // pixel does.
        int x = from;
        for (; x + 4 <= to; x += 4, out += 4) {
            out[0] = colours_[in[x]];
            out[1] = colours_[in[x + 1]];
            out[2] = colours_[in[x + 2]];
            out[3] = colours_[in[x + 3]];
        }
        for (; x < to; ++x)
            *out++ = colours_[in[x]];
    } else {
        for (int x = from; x < to; ++x) {
            const uchar pair = in[x / 2];
            *out++ = colours_[x % 2 ? pair & 0x0f : pair >> 4];
        }
    }
}

QSize Paper::pixelSize() const
{
    return rows_ ? QSize(width_, height_) : decoded_.size();
}

void Paper::draw(QPainter &painter, const QRect &rect) const
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    if (ratio != scale_) {
        drawScaled(painter, rect, ratio);
        return;
    }
    // The rectangle in the picture's own pixels, one to a screen pixel.
    const QRect area = QRect(rect.topLeft() * scale_, rect.size() * scale_) & QRect(QPoint(0, 0), pixelSize());
    if (area.isEmpty())
        return;
    // A band of rows at a time: a whole-window paint then holds a few rows of
    // colours at once (as many as 16 rows of the widest picture, 800 pixels)
    // rather than a second copy of the picture. A narrow repaint, such as a
    // digit of the clock, fits in one band and is drawn at one go.
    constexpr int bandPixels = 16 * 800;
    const int bandRows = std::max(16, bandPixels / area.width());
    QImage band(area.width(), std::min(bandRows, area.height()), format());
    band.setDevicePixelRatio(scale_);
    for (int top = area.top(); top <= area.bottom(); top += bandRows) {
        const int rows = std::min(bandRows, area.bottom() + 1 - top);
        // The band's own rows, found once: scanLine() checks for sharing on
        // every call.
        uchar *bits = band.bits();
        for (int r = 0; r < rows; ++r)
            fetchRow(top + r, area.left(), area.right() + 1,
                     reinterpret_cast<QRgb *>(bits + qsizetype(r) * band.bytesPerLine()));
        painter.drawImage(QPointF(area.left(), top) / scale_, band, QRect(0, 0, area.width(), rows));
    }
}

namespace {

// The colour a quarter, a half... of the way from a to b, the weight in
// 256ths, each channel at once as Qt's own smooth scaling blends them.
inline QRgb blend(QRgb a, QRgb b, uint weight)
{
    const uint rb = (((a & 0xff00ff) * (256 - weight) + (b & 0xff00ff) * weight) >> 8) & 0xff00ff;
    const uint ag = (((a >> 8) & 0xff00ff) * (256 - weight) + ((b >> 8) & 0xff00ff) * weight) & 0xff00ff00;
    return rb | ag;
}

} // namespace

void Paper::drawScaled(QPainter &painter, const QRect &rect, qreal ratio) const
{
    // Every screen pixel takes its colour from the four picture pixels
    // nearest its centre, weighted by distance (bilinear, as Qt's smooth
    // scaling does), and from nothing else: a repaint of any part comes out
    // as that part of a whole repaint, pixel for pixel. Only the rows a band
    // needs are turned into colours; the picture is never decoded whole.
    const QSize pixels = pixelSize();
    const qreal perScreenPixel = qreal(scale_) / ratio; // picture pixels per screen pixel
    // The screen pixels whose centres lie on the picture.
    const QRect extent(0, 0, qRound(pixels.width() / perScreenPixel), qRound(pixels.height() / perScreenPixel));
    // The screen pixels the rectangle touches, and one more around it, as a
    // repaint may reach a pixel further once rounded to the screen.
    const QRect screen =
        QRect(QPoint(int(std::floor(rect.left() * ratio)) - 1, int(std::floor(rect.top() * ratio)) - 1),
              QPoint(int(std::ceil((rect.right() + 1) * ratio)), int(std::ceil((rect.bottom() + 1) * ratio))))
        & extent;
    if (screen.isEmpty())
        return;
    // Picture coordinates of a screen pixel's centre, in 1/65536 pixel.
    const qint64 step = qRound64(perScreenPixel * 65536);
    auto source = [step](int i) { return qint64(i) * step + step / 2 - 32768; };
    const int last = pixels.width() - 1;
    // For each column: its left picture pixel, relative to the first one
    // fetched, and the weight of the one right of it.
    QVarLengthArray<int, 1024> columns(screen.width());
    QVarLengthArray<uint, 1024> weights(screen.width());
    const int from = int(std::clamp<qint64>(source(screen.left()) >> 16, 0, last));
    const int to = int(std::clamp<qint64>((source(screen.right()) >> 16) + 1, 0, last)) + 1;
    for (int i = 0; i < screen.width(); ++i) {
        const qint64 x = source(screen.left() + i);
        columns[i] = int(std::clamp<qint64>(x >> 16, 0, last)) - from;
        weights[i] = x < 0 ? 0 : uint(x & 0xffff) >> 8;
    }
    QVarLengthArray<QRgb, 4096> rowBuffers(2 * (to - from));
    QRgb *above = rowBuffers.data();
    QRgb *below = above + (to - from);
    int aboveRow = -1;
    int belowRow = -1;

    constexpr int bandRows = 16;
    QImage band(screen.width(), std::min(bandRows, screen.height()), format());
    painter.save();
    // The band is laid out in screen pixels.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio), true);
    for (int top = screen.top(); top <= screen.bottom(); top += bandRows) {
        const int rows = std::min(bandRows, screen.bottom() + 1 - top);
        for (int r = 0; r < rows; ++r) {
            const qint64 y = source(top + r);
            const int upper = int(std::clamp<qint64>(y >> 16, 0, pixels.height() - 1));
            const int lower = std::min(upper + 1, pixels.height() - 1);
            const uint down = y < 0 ? 0 : uint(y & 0xffff) >> 8;
            // Neighbouring screen rows mostly share their picture rows.
            if (aboveRow != upper) {
                if (belowRow == upper) {
                    std::swap(above, below);
                    belowRow = -1;
                } else {
                    fetchRow(upper, from, to, above);
                }
                aboveRow = upper;
            }
            if (belowRow != lower) {
                fetchRow(lower, from, to, below);
                belowRow = lower;
            }
            auto *out = reinterpret_cast<QRgb *>(band.scanLine(r));
            for (int i = 0; i < screen.width(); ++i) {
                const int c = columns[i];
                const int right = c + (from + c < last);
                out[i] =
                    blend(blend(above[c], above[right], weights[i]), blend(below[c], below[right], weights[i]), down);
            }
        }
        painter.drawImage(QPoint(screen.left(), top), band, QRect(0, 0, screen.width(), rows));
    }
    painter.restore();
}

QImage::Format Paper::format() const
{
    return rows_ || !decoded_.hasAlphaChannel() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
}

} // namespace widgets

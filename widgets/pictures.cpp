#include "widgets/pictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QResource>
#include <algorithm>

namespace tk {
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
    decoded_ = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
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
    const uchar *bytes = unpacked_.isNull() ? resource.data() : reinterpret_cast<const uchar *>(unpacked_.constData());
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
    return (rows_ ? QSize(width_, height_) : decoded_.size()) / scale_;
}

bool Paper::isOpaque() const
{
    return rows_ || !decoded_.hasAlphaChannel();
}

void Paper::draw(QPainter &painter, const QRect &rect) const
{
    // The rectangle in the picture's own pixels.
    const QRect area = QRect(rect.topLeft() * scale_, rect.size() * scale_)
                       & QRect(QPoint(0, 0), rows_ ? QSize(width_, height_) : decoded_.size());
    if (area.isEmpty())
        return;
    if (!rows_) {
        painter.drawImage(QPointF(area.topLeft()) / scale_, decoded_, area);
        return;
    }
    // A band of rows at a time: a whole-window paint then holds a few rows of
    // colours at once rather than a second copy of the picture.
    constexpr int bandRows = 16;
    QImage band(area.width(), std::min(bandRows, area.height()), QImage::Format_RGB32);
    band.setDevicePixelRatio(scale_);
    uchar *const bandBits = band.bits();
    const qsizetype bandBytesPerLine = band.bytesPerLine();
    for (int top = area.top(); top <= area.bottom(); top += bandRows) {
        const int rows = std::min(bandRows, area.bottom() + 1 - top);
        for (int r = 0; r < rows; ++r) {
            const uchar *in = rows_ + qsizetype(height_ - 1 - (top + r)) * bytesPerRow_;
            auto *out = reinterpret_cast<QRgb *>(bandBits + r * bandBytesPerLine);
            if (depth_ == 8) {
                // Four at a time: the loop's own bookkeeping costs as much as
                // a pixel does.
                int x = area.left();
                for (; x + 4 <= area.right() + 1; x += 4, out += 4) {
                    out[0] = colours_[in[x]];
                    out[1] = colours_[in[x + 1]];
                    out[2] = colours_[in[x + 2]];
                    out[3] = colours_[in[x + 3]];
                }
                for (; x <= area.right(); ++x)
                    *out++ = colours_[in[x]];
            } else {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const uchar pair = in[x / 2];
                    *out++ = colours_[x % 2 ? pair & 0x0f : pair >> 4];
                }
            }
        }
        painter.drawImage(QPointF(area.left(), top) / scale_, band, QRect(0, 0, area.width(), rows));
    }
}

} // namespace tk

#pragma once
// The pictures compiled into the program, read so that the first frame pays
// only for what it shows.

#include <QImage>
#include <QString>
#include <array>

class QPainter;
class QRect;

namespace widgets {

// Reads a picture in the format its name ends in. Qt's image reader, left to
// find the format itself, first loads every image plugin installed to ask
// each of them, which costs more than reading the picture.
QImage readPicture(const QString &path);

// A window's background picture, drawn straight from the bytes of the BMP
// compiled into the program. Decoded into a pixmap, the main window's
// would take four times its 470 KB of memory for as long as the window lives,
// and a pass over every pixel before the first frame; here each paint turns
// only the rows it shows into colours, through the picture's palette.
class Paper {
public:
    // The resource path of the picture, and how many of its pixels make one
    // logical pixel each way: 2 for the fine pictures of screens scaled by 2.
    // Anything other than an uncompressed BMP of 4 or 8 bits a pixel with the
    // plain header is decoded instead.
    explicit Paper(const QString &picture, int scale = 1);

    bool isNull() const { return !rows_ && decoded_.isNull(); }
    // The size in logical pixels.
    QSize size() const;
    // Whether the picture hides whatever is under it.
    bool isOpaque() const;
    // Draws the part of the picture inside the rectangle, in logical pixels
    // with the picture's top-left corner at the painter's origin. On a device
    // of as many pixels to a logical pixel as the picture has, each picture
    // pixel is one device pixel; at any other scale the picture is scaled
    // smoothly, each device pixel from the picture pixels around it.
    void draw(QPainter &painter, const QRect &rect) const;

private:
    bool view(const QString &picture);
    QSize pixelSize() const;
    QImage::Format format() const;
    // The colours of the picture's row y (top first), columns from to to.
    void fetchRow(int y, int from, int to, QRgb *out) const;
    void drawScaled(QPainter &painter, const QRect &rect, qreal ratio) const;

    // The stored rows, the bottom one first as a BMP keeps them, in the
    // program's own bytes or in the unpacked copy.
    const uchar *rows_ = nullptr;
    QByteArray unpacked_;
    int width_ = 0;
    int height_ = 0;
    int depth_ = 0;
    qsizetype bytesPerRow_ = 0;
    std::array<QRgb, 256> colours_{};
    QImage decoded_;
    int scale_ = 1;
};

} // namespace widgets

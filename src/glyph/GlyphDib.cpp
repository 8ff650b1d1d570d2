/*
 * Checks a bitmap held in memory and copies it into an indexed QImage. Header fields are read at
 * fixed offsets, then size, depth and data length are tested before the colour table or a pixel is
 * touched, so input that fails a test gives a null image and not a partial one.
 */
#include "glyph/GlyphDib.h"

#include <QtEndian>

namespace GlyphDib {

namespace {

quint32 u32(const uchar* p)
{
    return qFromLittleEndian<quint32>(p);
}
qint32 i32(const uchar* p)
{
    return qFromLittleEndian<qint32>(p);
}
quint16 u16(const uchar* p)
{
    return qFromLittleEndian<quint16>(p);
}

} // namespace

QImage decode(const QByteArray& dib)
{
    if (dib.size() < InfoHeaderSize)
        return {};
    const auto* p = reinterpret_cast<const uchar*>(dib.constData());
    if (u32(p) != InfoHeaderSize)
        return {};
    const qint32 width = i32(p + 4);
    const qint32 rawHeight = i32(p + 8);
    const quint16 bits = u16(p + 14);
    const quint32 compression = u32(p + 16);
    quint32 colours = u32(p + 32);
    // The 4096 limits also keep the negation of rawHeight and the stride arithmetic from
    // overflowing.
    if (width <= 0 || width > 4096 || rawHeight == 0 || rawHeight < -4096 || rawHeight > 4096 ||
        bits != 8 || compression != 0)
        return {};
    if (colours == 0 || colours > 256)
        colours = 256;
    // A negative height marks rows stored top-down.
    const bool bottomUp = rawHeight > 0;
    const int height = bottomUp ? rawHeight : -rawHeight;
    // Rows are padded to whole 4-byte units: a width of 30 takes 32 bytes.
    const int stride = ((width * 8 + 31) / 32) * 4;
    const qint64 pixelsAt = InfoHeaderSize + qint64(colours) * 4;
    if (dib.size() < pixelsAt + qint64(stride) * height)
        return {};

    QList<QRgb> table;
    table.reserve(int(colours));
    for (quint32 i = 0; i < colours; ++i) {
        const uchar* e = p + InfoHeaderSize + qsizetype(i) * 4; // blue, green, red, reserved
        table.append(qRgb(e[2], e[1], e[0]));
    }

    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable(table);
    for (int y = 0; y < height; ++y) {
        const int row = bottomUp ? height - 1 - y : y;
        const uchar* src = p + pixelsAt + qint64(row) * stride;
        uchar* dst = image.scanLine(y);
        // Indexes beyond a short colour table fall back to entry 0, as the image has no colour for
        // them.
        for (int x = 0; x < width; ++x)
            dst[x] = src[x] < colours ? src[x] : 0;
    }
    return image;
}

} // namespace GlyphDib

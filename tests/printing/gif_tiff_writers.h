#pragma once
// Writers for the two formats Qt reads but does not write the way the tests need: a GIF (Qt
// writes none) and a TIFF of several pages (Qt writes one). Plain and uncompressed, from
// QImages of few colours.
#include <QByteArray>
#include <QImage>
#include <QList>

#include <cstdint>
#include <vector>

namespace orbelin::testing {

namespace detail {

inline void Put16Le(QByteArray& out, uint32_t value)
{
    out.append(char(value & 0xff)).append(char(value >> 8 & 0xff));
}

inline void Put32Le(QByteArray& out, uint32_t value)
{
    Put16Le(out, value & 0xffff);
    Put16Le(out, value >> 16);
}

}  // namespace detail

// Every frame a GIF image of up to 255 colours; a fully transparent pixel takes colour 255,
// marked transparent. Each pixel is one 9-bit code and a clear code comes before the table
// would grow, so no real compression is needed.
inline QByteArray EncodeGif(const QList<QImage>& frames)
{
    QList<QRgb> palette;
    for (const QImage& frame : frames)
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (qAlpha(frame.pixel(x, y)) == 255 && !palette.contains(frame.pixel(x, y)))
                    palette.append(frame.pixel(x, y));
    QByteArray out("GIF89a");
    detail::Put16Le(out, uint32_t(frames[0].width()));
    detail::Put16Le(out, uint32_t(frames[0].height()));
    out.append(char(0xf7)).append('\0').append('\0');  // a global table of 256 colours
    for (int index = 0; index < 256; ++index) {
        const QRgb colour = index < palette.size() ? palette[index] : qRgb(0, 0, 0);
        out.append(char(qRed(colour))).append(char(qGreen(colour))).append(char(qBlue(colour)));
    }
    for (const QImage& frame : frames) {
        out.append("\x21\xf9\x04\x01\x0a\x00\xff\x00", 8);  // transparent index 255, 0.1 s
        out.append(',');
        detail::Put32Le(out, 0);
        detail::Put16Le(out, uint32_t(frame.width()));
        detail::Put16Le(out, uint32_t(frame.height()));
        out.append('\0').append(char(8));
        QByteArray codes;
        uint32_t bits = 0;
        int count = 0;
        const auto code = [&](uint32_t value) {
            bits |= value << count;
            count += 9;
            while (count >= 8) {
                codes.append(char(bits & 0xff));
                bits >>= 8;
                count -= 8;
            }
        };
        int sinceClear = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                if (sinceClear++ % 250 == 0)
                    code(256);
                const QRgb pixel = frame.pixel(x, y);
                code(qAlpha(pixel) == 255 ? uint32_t(palette.indexOf(pixel)) : 255U);
            }
        code(257);
        if (count > 0)
            codes.append(char(bits & 0xff));
        for (qsizetype at = 0; at < codes.size(); at += 255) {
            const QByteArray block = codes.mid(at, 255);
            out.append(char(block.size())).append(block);
        }
        out.append('\0');
    }
    return out.append(';');
}

// A little-endian TIFF of one uncompressed 8-bit RGBA page (alpha not premultiplied) per image.
inline QByteArray EncodeTiff(const QList<QImage>& pages)
{
    QByteArray out("II*\0", 4);
    detail::Put32Le(out, 8);
    for (qsizetype index = 0; index < pages.size(); ++index) {
        const QImage page = pages[index].convertToFormat(QImage::Format_ARGB32);
        const uint32_t width = uint32_t(page.width()), height = uint32_t(page.height());
        constexpr uint16_t kEntries = 11;
        const uint32_t ifdSize = 2 + kEntries * 12 + 4;
        const uint32_t ifd = uint32_t(out.size());
        const uint32_t bitsAt = ifd + ifdSize, stripAt = bitsAt + 8;
        const uint32_t stripBytes = width * height * 4;
        const uint32_t next = index + 1 < pages.size() ? stripAt + stripBytes : 0;
        detail::Put16Le(out, kEntries);
        const auto entry = [&out](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
            detail::Put16Le(out, tag);
            detail::Put16Le(out, type);
            detail::Put32Le(out, count);
            if (type == 3 && count == 1) {
                detail::Put16Le(out, value);
                detail::Put16Le(out, 0);
            } else {
                detail::Put32Le(out, value);
            }
        };
        entry(256, 4, 1, width);
        entry(257, 4, 1, height);
        entry(258, 3, 4, bitsAt);  // 8 bits each, in the 8 bytes after the directory
        entry(259, 3, 1, 1);       // no compression
        entry(262, 3, 1, 2);       // RGB
        entry(273, 4, 1, stripAt);
        entry(277, 3, 1, 4);
        entry(278, 4, 1, height);
        entry(279, 4, 1, stripBytes);
        entry(284, 3, 1, 1);  // interleaved
        entry(338, 3, 1, 2);  // the fourth sample is unassociated alpha
        detail::Put32Le(out, next);
        for (int sample = 0; sample < 4; ++sample)
            detail::Put16Le(out, 8);
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QRgb pixel = page.pixel(x, y);
                out.append(char(qRed(pixel))).append(char(qGreen(pixel))).append(char(qBlue(pixel)));
                out.append(char(qAlpha(pixel)));
            }
    }
    return out;
}

}  // namespace orbelin::testing

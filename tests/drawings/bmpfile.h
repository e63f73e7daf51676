// A reader for uncompressed BMP files, written for the tests so that they
// check the pictures without the code that drew them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace bmpfile {

// The defaulted comparisons order by r, then g, then b, so Rgb values can serve as keys of ordered
// containers.
struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb &, const Rgb &) = default;
    friend auto operator<=>(const Rgb &, const Rgb &) = default;
};

struct Bitmap {
    int width = 0, height = 0;
    int bitsPerPixel = 0;
    int compression = -1;
    int paletteEntries = 0;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> indexes; // row-major, top row first

    // Both vectors are read through at(), so an index beyond their storage throws
    // std::out_of_range.
    Rgb at(int x, int y) const { return palette.at(indexes.at(std::size_t(y) * width + x)); }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// The bytes are read from the highest address down, which makes this little-endian: 36 00 00 00
// gives 54. A read past the end throws.
inline std::uint32_t le(const std::string &d, std::size_t at, int bytes)
{
    if (at + bytes > d.size())
        throw std::runtime_error("file too short");
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | std::uint8_t(d[at + i]);
    return v;
}

// Parses an 8-bit palette BMP with a BITMAPINFOHEADER; throws on anything else.
inline Bitmap parse(const std::string &d)
{
    // 54 is the 14-byte file header plus the 40-byte info header.
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M')
        throw std::runtime_error("not a BMP file");
    Bitmap b;
    const std::uint32_t dataOffset = le(d, 10, 4);
    const std::uint32_t headerSize = le(d, 14, 4);
    // Larger headers are accepted, and the palette is then read just after them.
    if (headerSize < 40)
        throw std::runtime_error("old-style BMP header");
    b.width = int(std::int32_t(le(d, 18, 4)));
    // A negative height marks rows stored top-down; its absolute value is the height.
    const int rawHeight = int(std::int32_t(le(d, 22, 4)));
    b.height = rawHeight < 0 ? -rawHeight : rawHeight;
    b.bitsPerPixel = int(le(d, 28, 2));
    b.compression = int(le(d, 30, 4));
    const std::uint32_t used = le(d, 46, 4);
    if (b.bitsPerPixel != 8 || b.compression != 0)
        throw std::runtime_error("not an uncompressed 8-bit BMP");
    // A used-colour count of 0 means the full 256 entries of an 8-bit palette.
    b.paletteEntries = int(used ? used : 256);
    for (int i = 0; i < b.paletteEntries; ++i) {
        const std::size_t at = 14 + headerSize + std::size_t(i) * 4;
        // Entries are stored blue, green, red, reserved, so bytes 2, 1 and 0 become r, g and b.
        b.palette.push_back({int(le(d, at + 2, 1)), int(le(d, at + 1, 1)), int(le(d, at, 1))});
    }
    // Rows are padded to a multiple of 4 bytes, so a width of 457 gives a stride of 460.
    const std::size_t stride = (std::size_t(b.width) + 3) & ~std::size_t(3);
    if (dataOffset + stride * b.height > d.size())
        throw std::runtime_error("pixel data cut short");
    b.indexes.resize(std::size_t(b.width) * b.height);
    for (int row = 0; row < b.height; ++row) {
        // Bottom-up files are flipped here, so `indexes` always holds the top row first.
        const int y = rawHeight < 0 ? row : b.height - 1 - row;
        for (int x = 0; x < b.width; ++x) {
            const std::uint8_t i = std::uint8_t(d[dataOffset + row * stride + x]);
            // Each index must lie inside the palette that was read, so at() cannot fail for a
            // pixel inside the image.
            if (i >= b.paletteEntries)
                throw std::runtime_error("pixel outside the palette");
            b.indexes[std::size_t(y) * b.width + x] = i;
        }
    }
    return b;
}

} // namespace bmpfile

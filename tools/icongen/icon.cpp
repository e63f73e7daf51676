/*
 * Turns a parsed 32 x 32 grid of palette indexes into file bytes, after parseGrid has read that
 * grid from text. icoBytes writes a one-image icon with a 4-bit colour bitmap and a 1-bit mask,
 * both bottom row first. pngBytes writes an RGBA PNG top row first, with the pixels uncompressed
 * in a single deflate block. The helpers write integers low byte first for the icon and high byte
 * first for the PNG, and compute the PNG chunk CRC and the zlib Adler checksum. Transparent pixels
 * become black with a set mask bit in the icon, and get zero alpha in the PNG.
 */
#include "icon.h"

#include <cstring>
#include <sstream>

namespace icongen {

namespace {

void put16(std::vector<std::uint8_t> &out, std::uint32_t v)
{
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void put32(std::vector<std::uint8_t> &out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void put32be(std::vector<std::uint8_t> &out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back((v >> shift) & 0xFF);
}

// Bitwise CRC-32 with the reflected polynomial that PNG uses. 0u - (c & 1u) is all ones when the
// low bit is set and zero otherwise, so the polynomial is folded in without a branch.
std::uint32_t crc32(const std::uint8_t *data, std::size_t n)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// zlib's Adler-32. Both sums are reduced modulo 65521 after every byte, so neither can overflow 32
// bits.
std::uint32_t adler32(const std::vector<std::uint8_t> &data)
{
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void putChunk(std::vector<std::uint8_t> &out, const char *type, const std::vector<std::uint8_t> &data)
{
    // The length counts only the data, while the CRC covers the type and the data. That is why
    // start is taken after the length is written.
    put32be(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32be(out, crc32(out.data() + start, out.size() - start));
}

} // namespace

std::optional<Pixels> parseGrid(const std::string &text, std::string &error)
{
    Pixels pixels{};
    std::istringstream in(text);
    std::string line;
    int lineNo = 0, row = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        // This is checked before the width, so a 33rd row reports the row count rather than its
        // letter count.
        if (row == kSize) {
            error = "line " + std::to_string(lineNo) + ": more than 32 rows";
            return std::nullopt;
        }
        if (line.size() != kSize) {
            error = "line " + std::to_string(lineNo) + ": " + std::to_string(line.size())
                    + " letters, want 32";
            return std::nullopt;
        }
        for (int x = 0; x < kSize; ++x) {
            const char ch = line[x];
            if (ch == '.') {
                pixels[row][x] = kTransparent;
                continue;
            }
            // A line may hold a NUL byte, and strchr would match it against the string's own
            // terminator, giving index 16. Testing ch first makes NUL an unknown letter.
            const char *hit = ch ? std::strchr(kLetters, ch) : nullptr;
            if (!hit) {
                error = "line " + std::to_string(lineNo) + ", column " + std::to_string(x + 1)
                        + ": unknown letter '" + std::string(1, ch) + "'";
                return std::nullopt;
            }
            // A letter's position in kLetters is its palette index, e.g. 'R' sits at 9, which is
            // 0xFF0000.
            pixels[row][x] = static_cast<int>(hit - kLetters);
        }
        ++row;
    }
    if (row != kSize) {
        error = std::to_string(row) + " rows, want 32";
        return std::nullopt;
    }
    return pixels;
}

std::vector<std::uint8_t> icoBytes(const Pixels &pixels)
{
    // 32 x 32 pixels at 4 bits is 512 bytes and the mask is 128 bytes. With the 40-byte header and
    // 16 four-byte palette entries the image is 744 bytes, and with the 22 bytes before it the
    // file is 766.
    constexpr std::uint32_t xorSize = kSize * kSize / 2;  // 4 bits a pixel
    constexpr std::uint32_t andSize = kSize * kSize / 8;  // rows of 4 bytes
    constexpr std::uint32_t imageSize = 40 + 16 * 4 + xorSize + andSize;

    std::vector<std::uint8_t> out;
    // Directory with its one entry.
    put16(out, 0);
    // Type 1 marks an icon, and the second 1 is the number of images.
    put16(out, 1);
    put16(out, 1);
    out.push_back(kSize);
    out.push_back(kSize);
    // The entry gives 16 colours, a reserved zero, one plane and 4 bits per pixel, then the image
    // size. Its offset is 22: the 6-byte directory header plus this 16-byte entry.
    out.push_back(16);
    out.push_back(0);
    put16(out, 1);
    put16(out, 4);
    put32(out, imageSize);
    put32(out, 22);
    // Bitmap header; the height counts the colour rows and the mask rows.
    put32(out, 40);
    put32(out, kSize);
    put32(out, kSize * 2);
    put16(out, 1);
    put16(out, 4);
    // No compression, then the size of the pixel data, then resolution and colour-count fields
    // left at zero.
    put32(out, 0);
    put32(out, xorSize + andSize);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    // Palette entries are stored as blue, green, red and a zero byte, the reverse of the 0xRRGGBB
    // constants.
    for (std::uint32_t rgb : kPalette) {
        out.push_back(rgb & 0xFF);
        out.push_back((rgb >> 8) & 0xFF);
        out.push_back((rgb >> 16) & 0xFF);
        out.push_back(0);
    }
    // Colour rows, bottom row first; transparent pixels are black.
    for (int y = kSize - 1; y >= 0; --y) {
        for (int x = 0; x < kSize; x += 2) {
            // The left pixel of each pair goes into the high nibble. 32 pixels give 16 bytes a
            // row, a multiple of 4, so rows need no padding.
            const int hi = pixels[y][x] == kTransparent ? 0 : pixels[y][x];
            const int lo = pixels[y][x + 1] == kTransparent ? 0 : pixels[y][x + 1];
            out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
        }
    }
    // Mask rows, bottom row first; a set bit is transparent.
    for (int y = kSize - 1; y >= 0; --y) {
        for (int x = 0; x < kSize; x += 8) {
            std::uint8_t bits = 0;
            for (int k = 0; k < 8; ++k)
                if (pixels[y][x + k] == kTransparent)
                    bits |= 0x80 >> k;
            out.push_back(bits);
        }
    }
    return out;
}

std::vector<std::uint8_t> pngBytes(const Pixels &pixels)
{
    // Scanlines with filter type 0, in one stored (uncompressed) deflate block.
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < kSize; ++y) {
        // Each scanline starts with its filter byte, so raw is 32 x (1 + 32 x 4) = 4128 bytes,
        // which fits the 16-bit length of a stored block.
        raw.push_back(0);
        for (int x = 0; x < kSize; ++x) {
            const int p = pixels[y][x];
            const std::uint32_t rgb = p == kTransparent ? 0 : kPalette[p];
            raw.push_back((rgb >> 16) & 0xFF);
            raw.push_back((rgb >> 8) & 0xFF);
            raw.push_back(rgb & 0xFF);
            raw.push_back(p == kTransparent ? 0 : 0xFF);
        }
    }
    // 0x78 0x01 is a zlib header with no preset dictionary. The following 0x01 starts the final
    // deflate block with type 0 (stored).
    std::vector<std::uint8_t> zlib = {0x78, 0x01, 0x01};
    const auto len = static_cast<std::uint16_t>(raw.size());
    put16(zlib, len);
    // A stored block gives its length and then the ones' complement of that length, both low byte
    // first.
    put16(zlib, static_cast<std::uint16_t>(~len));
    zlib.insert(zlib.end(), raw.begin(), raw.end());
    put32be(zlib, adler32(raw));

    std::vector<std::uint8_t> header;
    put32be(header, kSize);
    put32be(header, kSize);
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace

    // The fixed PNG signature comes first, then the header, one data chunk and an empty end chunk,
    // in the order PNG requires.
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", zlib);
    putChunk(out, "IEND", {});
    return out;
}

} // namespace icongen

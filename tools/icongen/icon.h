// 32 x 32 pixel art in 16 colours, kept as a text grid of palette letters,
// written out as a Windows icon (4 bits per pixel, 1-bit mask) or a PNG.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace icongen {

inline constexpr int kSize = 32;
inline constexpr int kTransparent = -1;

// The standard 16-colour palette, as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// One letter per palette entry, in palette order; '.' is transparent.
//   K black   r dark red  g dark green  y dark yellow  b dark blue
//   m purple  c teal      s silver      d grey         R red
//   G green   Y yellow    B blue        M magenta      C cyan   W white
inline constexpr char kLetters[] = "KrgybmcsdRGYBMCW";

// Pixel values: a palette index, or kTransparent.
using Pixels = std::array<std::array<int, kSize>, kSize>;

// Reads a grid: lines starting with '#' are comments, blank lines are
// skipped, every other line is one row of exactly 32 letters, top row
// first, and there are exactly 32 rows. On failure returns nothing and puts
// the reason, with its line number, into `error`.
std::optional<Pixels> parseGrid(const std::string &text, std::string &error);

// The icon file: one 32 x 32 image, 16 colours, AND mask; 766 bytes.
std::vector<std::uint8_t> icoBytes(const Pixels &pixels);

// An RGBA PNG of the same picture, transparent where the mask is set.
std::vector<std::uint8_t> pngBytes(const Pixels &pixels);

} // namespace icongen

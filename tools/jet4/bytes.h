// Little-endian byte buffers.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace jet4 {

using Bytes = std::vector<std::uint8_t>;

inline void put8(Bytes &b, std::uint8_t v) { b.push_back(v); }
// Low byte first. put32 and putDouble build on this, so every multi-byte value written here is
// little-endian.
inline void put16(Bytes &b, std::uint16_t v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
inline void put32(Bytes &b, std::uint32_t v)
{
    put16(b, std::uint16_t(v));
    put16(b, std::uint16_t(v >> 16));
}
// Writes the double's IEEE bit pattern, low 32-bit half first, giving 8 little-endian bytes.
inline void putDouble(Bytes &b, double v) { const auto u = std::bit_cast<std::uint64_t>(v); put32(b, std::uint32_t(u)); put32(b, std::uint32_t(u >> 32)); }
inline void putBytes(Bytes &b, const Bytes &v) { b.insert(b.end(), v.begin(), v.end()); }
inline void putZeros(Bytes &b, std::size_t n) { b.insert(b.end(), n, 0); }

// Overwrites bytes already in a buffer, e.g. a size known only after later data is appended. p
// must have room for 2 bytes here and for 4 in set32.
inline void set16(std::uint8_t *p, std::uint16_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}
inline void set32(std::uint8_t *p, std::uint32_t v)
{
    set16(p, std::uint16_t(v));
    set16(p + 2, std::uint16_t(v >> 16));
}

// A reference to a row: (page << 8) | row index.
inline std::uint32_t rowPointer(std::uint32_t page, std::uint8_t row) { return (page << 8) | row; }

} // namespace jet4

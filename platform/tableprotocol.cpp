/*
 * Turns a TableData into the byte stream described in the header and parses it back. encodeTable
 * appends with putU32 and putStr; decodeTable reads through Reader, whose ok flag goes false at
 * the first short read and stays so, making later reads return empty values that the final check
 * rejects. Counts are bounded before any memory is reserved.
 */
#include "tableprotocol.h"

#include <cstdint>

namespace platform {

namespace {

constexpr std::string_view kMagic = "TMR1";
constexpr std::uint32_t kMaxFields = 4096;
constexpr std::uint32_t kMaxRows = 1'000'000;

void putU32(std::string &out, std::uint32_t v)
{
    // Low byte first: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(v >> (8 * i) & 0xff));
}

void putStr(std::string &out, const std::string &s)
{
    putU32(out, static_cast<std::uint32_t>(s.size()));
    out += s;
}

struct Reader {
    std::string_view in;
    bool ok = true;

    std::uint32_t u32()
    {
        if (!ok || in.size() < 4)
            return ok = false, 0;
        std::uint32_t v = 0;
        // Walks from in[3] down to in[0], rebuilding the little-endian value.
        for (int i = 3; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(in[i]);
        in.remove_prefix(4);
        return v;
    }
    int u8()
    {
        if (!ok || in.empty())
            return ok = false, -1;
        int v = static_cast<unsigned char>(in[0]);
        in.remove_prefix(1);
        return v;
    }
    std::string str()
    {
        std::uint32_t n = u32();
        // The claimed length is checked against the bytes left before copying, so an oversized
        // length fails without allocating.
        if (!ok || n > in.size())
            return ok = false, std::string();
        std::string s(in.substr(0, n));
        in.remove_prefix(n);
        return s;
    }
};

} // namespace

std::string encodeTable(const TableData &t)
{
    std::string out(kMagic);
    putU32(out, static_cast<std::uint32_t>(t.error));
    putStr(out, t.detail);
    putU32(out, static_cast<std::uint32_t>(t.fields.size()));
    for (const auto &f : t.fields)
        putStr(out, f);
    putU32(out, static_cast<std::uint32_t>(t.rows.size()));
    for (const auto &row : t.rows)
        for (const auto &cell : row) {
            // Rows carry no length: each row must hold exactly fields.size() cells for decoding to
            // line up.
            out.push_back(cell ? 1 : 0);
            if (cell)
                putStr(out, *cell);
        }
    return out;
}

std::optional<TableData> decodeTable(std::string_view bytes)
{
    if (bytes.substr(0, kMagic.size()) != kMagic)
        return std::nullopt;
    Reader r{bytes.substr(kMagic.size())};
    TableData t;
    const std::uint32_t error = r.u32();
    // Error codes above LinkLoop are refused before the cast.
    if (error > static_cast<std::uint32_t>(ReadError::LinkLoop))
        return std::nullopt;
    t.error = static_cast<ReadError>(error);
    t.detail = r.str();
    const std::uint32_t nf = r.u32();
    // Each field name takes at least its four length bytes, so nf cannot exceed what is left
    // divided by four.
    if (!r.ok || nf > kMaxFields || nf > r.in.size() / 4)
        return std::nullopt;
    for (std::uint32_t i = 0; i < nf && r.ok; ++i)
        t.fields.push_back(r.str());
    const std::uint32_t nr = r.u32();
    // Every cell takes at least one byte.
    if (!r.ok || nr > kMaxRows || (nf && nr > r.in.size() / nf))
        return std::nullopt;
    // nr is already bounded by the remaining bytes per field; with no fields only kMaxRows bounds
    // it.
    t.rows.reserve(nr);
    for (std::uint32_t i = 0; i < nr && r.ok; ++i) {
        Row row;
        row.reserve(nf);
        for (std::uint32_t j = 0; j < nf && r.ok; ++j) {
            // A short read gives -1, which falls to the failing branch.
            const int tag = r.u8();
            if (tag == 0)
                row.emplace_back(std::nullopt);
            else if (tag == 1)
                row.emplace_back(r.str());
            else
                r.ok = false;
        }
        t.rows.push_back(std::move(row));
    }
    // Leftover bytes after the last cell also reject the whole reply.
    if (!r.ok || !r.in.empty())
        return std::nullopt;
    return t;
}

} // namespace platform

/*
 * Converts caller text from UTF-8 to UTF-16 and to the stored byte forms, and folds ASCII case for
 * comparing names. utf8ToUtf16 is a strict decoder that returns nullopt on any fault, and toUtf16
 * turns that into an Error. utf16le and encodeText produce the stored bytes.
 */
#include "text.h"

#include "jet4writer.h"

namespace jet4 {

std::optional<std::u16string> utf8ToUtf16(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = std::uint8_t(s[i]);
        std::uint32_t cp;
        std::size_t n;
        if (c < 0x80) { cp = c; n = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; n = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; n = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; n = 4; }
        else return std::nullopt;
        if (i + n > s.size()) return std::nullopt;
        for (std::size_t k = 1; k < n; ++k) {
            const auto cc = std::uint8_t(s[i + k]);
            if ((cc & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Indexed by sequence length, this gives the smallest code point each length may carry. It
        // rejects overlong forms: C0 80 decodes to 0, which is below 0x80. Surrogates and values
        // above U+10FFFF are refused too.
        static constexpr std::uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        // Code points above U+FFFF become a surrogate pair. U+1F600 minus 0x10000 is 0xF600,
        // giving D83D then DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
        i += n;
    }
    return out;
}

std::u16string toUtf16(std::string_view s, const std::string &what)
{
    auto u = utf8ToUtf16(s);
    if (!u) throw Error(what + ": not valid UTF-8");
    return *u;
}

Bytes utf16le(const std::u16string &s)
{
    Bytes b;
    b.reserve(s.size() * 2);
    for (char16_t c : s) put16(b, std::uint16_t(c));
    return b;
}

Bytes encodeText(const std::u16string &s, bool compressionAllowed)
{
    // Two characters or fewer stay plain, because the two-byte mark makes them no shorter: 4 bytes
    // either way. Any NUL or character above U+00FF also forces the plain form.
    bool compressible = compressionAllowed && s.size() > 2;
    for (char16_t c : s)
        if (c == 0 || c > 0xFF) compressible = false;
    if (!compressible) return utf16le(s);
    Bytes b{0xFF, 0xFE};
    for (char16_t c : s) b.push_back(std::uint8_t(c));
    return b;
}

// An empty string is storable.
bool storableText(const std::u16string &s) { return s.empty() || s.front() != u'\uFEFF'; }

std::u16string foldCase(std::u16string s)
{
    for (auto &c : s)
        if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    return s;
}

} // namespace jet4

// Text conversion: UTF-8 input, UTF-16 inside the file.
#pragma once

#include "bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace jet4 {

// Decodes UTF-8; nullopt when the bytes are not well-formed UTF-8.
std::optional<std::u16string> utf8ToUtf16(std::string_view s);

// Decodes UTF-8 or throws Error naming `what`.
std::u16string toUtf16(std::string_view s, const std::string &what);

// UTF-16LE bytes, as names are stored.
Bytes utf16le(const std::u16string &s);

// A text value as stored: the compressed form ("FF FE" then one byte per
// character) when every character is U+0001..U+00FF and that is shorter,
// otherwise plain UTF-16LE.
Bytes encodeText(const std::u16string &s, bool compressionAllowed);

// Whether a text value can be stored at all: plain UTF-16 must not begin
// with U+FEFF, which readers would take for the compression mark.
bool storableText(const std::u16string &s);

// ASCII letters folded to lower case, as Access compares names.
std::u16string foldCase(std::u16string s);

} // namespace jet4

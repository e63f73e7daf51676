/*
 * Builds page 0: fixed leading bytes, then a region filled in plain form and RC4-encrypted in
 * place, then fixed trailing bytes.
 */
#include "header.h"

#include "constants.h"

#include <array>
#include <cstring>
#include <utility>

namespace jet4 {

// RC4 with a 256-byte state: a key schedule, then a keystream XORed over `data`, so running it
// twice with the same key restores the input; keyLength must not be zero, since it is used as a
// divisor.
void rc4(const std::uint8_t *key, std::size_t keyLength, std::uint8_t *data, std::size_t length)
{
    std::array<std::uint8_t, 256> s;
    for (int i = 0; i < 256; ++i) s[i] = std::uint8_t(i);
    std::uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        j = std::uint8_t(j + s[i] + key[i % keyLength]);
        std::swap(s[i], s[j]);
    }
    std::uint8_t a = 0, b = 0;
    for (std::size_t n = 0; n < length; ++n) {
        a = std::uint8_t(a + 1);
        b = std::uint8_t(b + s[a]);
        std::swap(s[a], s[b]);
        data[n] ^= s[std::uint8_t(s[a] + s[b])];
    }
}

Bytes headerPage(double creationDate)
{
    Bytes page(kPageSize, 0);
    std::uint8_t *p = page.data();
    set32(p, 0x00000100);
    std::memcpy(p + 0x04, "Standard Jet DB", 16);
    p[0x14] = kJetVersion4;

    // The encrypted region, in plain form first.
    static constexpr std::uint8_t engineBlock[24] = {0x00, 0x01, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00,
                                                     0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
                                                     0x04, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00};
    std::memcpy(p + 0x18, engineBlock, sizeof engineBlock);
    set16(p + 0x3C, kCodePage);
    set32(p + 0x3E, 0); // database key 0: pages are not encrypted
    // An empty password is stored as the whole days of the creation date.
    const auto days = std::uint32_t(creationDate);
    // Ten 4-byte copies fill the 40 bytes from 0x42.
    for (std::size_t off = 0x42; off < 0x42 + 40; off += 4) set32(p + off, days);
    set16(p + 0x6E, kSortGeneral);
    Bytes date;
    putDouble(date, creationDate);
    std::memcpy(p + 0x72, date.data(), date.size());
    // This runs after every field inside the region has been written, because anything written
    // there later would stay unencrypted.
    rc4(kHeaderKey, sizeof kHeaderKey, p + kHeaderCryptOffset, kHeaderCryptSize);

    static constexpr std::uint8_t versionTail[8] = {0x54, 0x06, 0x00, 0x00, 0x34, 0x2e, 0x30, 0x00};
    std::memcpy(p + 0x98, versionTail, sizeof versionTail);
    p[0xE00] = 0x01;
    p[0xE01] = 0x01;
    for (std::size_t off = 0xE02; off < 0x1000; off += 2) p[off + 1] = 0x01;
    return page;
}

} // namespace jet4

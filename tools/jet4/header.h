// Page 0: the database header.
#pragma once

#include "bytes.h"

namespace jet4 {

// RC4 keystream XORed over `data`, in place.
void rc4(const std::uint8_t *key, std::size_t keyLength, std::uint8_t *data, std::size_t length);

// The header page of an unencrypted Jet 4 file created at `creationDate`
// (days since 1899-12-30).
Bytes headerPage(double creationDate);

} // namespace jet4

#pragma once
// Checksums: CRC-32 (zlib) for fast name lookups, SHA-256 (OpenSSL) for file control hashes.

#include <cstdint>
#include <string>
#include <string_view>

namespace kavelo {

uint32_t Crc32(std::string_view bytes);

// The digest as 64 lower-case hexadecimal characters.
std::string Sha256Hex(std::string_view bytes);

}  // namespace kavelo

/*
 * Computes CRC-32 through zlib and SHA-256 through OpenSSL's one-shot EVP_Digest, with the digest
 * as lower-case hexadecimal.
 */
#include "common/checksum.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <array>

namespace kavelo {

uint32_t Crc32(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes lengths as uInt: feed very long texts in pieces.
    constexpr size_t kChunk = 1u << 30;
    // A 3 GiB text goes in as three 1 GiB pieces. Each call continues from the previous crc, so
    // the result equals a single pass.
    for (size_t pos = 0; pos < bytes.size(); pos += kChunk) {
        const auto piece = bytes.substr(pos, kChunk);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(piece.size()));
    }
    return static_cast<uint32_t>(crc);
}

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high nibble comes first, so the byte 0x3A becomes "3a".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0x0F];
    }
    return out;
}

}  // namespace kavelo

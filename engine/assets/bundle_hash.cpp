/*
 * Computes the two checksums used for bundle files, a hex digest through OpenSSL and a
 * table-driven 32-bit CRC, and tests whether text has the form of such a digest.
 */
#include "engine/assets/bundle_hash.hpp"

#include <openssl/evp.h>

#include <array>
#include <memory>

#include "engine/lang/errors.hpp"

namespace engine {

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        throw sys::InvalidOperationException("SHA-256 could not be computed");
    }
    static const char* const digits = "0123456789abcdef";
    // Two characters per digest byte, high half first, so 0xa3 becomes "a3" and the 32 bytes give
    // 64 characters.
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(digits[digest[i] >> 4]);
        hex.push_back(digits[digest[i] & 0x0f]);
    }
    return hex;
}

namespace {
std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // Bits are taken lowest first: a set low bit is shifted out and the bit-reversed
        // polynomial folded in.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    // Starting from all ones makes leading zero bytes change the result; with the final inversion,
    // empty input gives 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xff] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool IsSha256Hex(std::string_view text) {
    if (text.size() != 64) return false;
    for (char ch : text) {
        bool hex = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
        if (!hex) return false;
    }
    return true;
}

}  // namespace engine

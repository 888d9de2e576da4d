#pragma once
// Checksums of bundle files: SHA-256 (OpenSSL's libcrypto) for content hashes, CRC-32 (the
// IEEE polynomial, as zlib computes it) for the manifest bundle's expected checksum.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Lower-case hex, 64 characters.
std::string Sha256Hex(std::string_view bytes);
std::uint32_t Crc32(std::string_view bytes);
// Whether the text is 64 hex digits (either case).
bool IsSha256Hex(std::string_view text);

}  // namespace engine

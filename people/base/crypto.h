// Thin, byte-exact wrappers over OpenSSL 3 for the primitives the system uses.
// Every function either returns its result or throws CryptoError; nothing is logged.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "people/base/bytes.h"
#include "people/base/errors.h"

namespace plimsy {

class CryptoError : public Error {
public:
    using Error::Error;
};

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest sha256(ByteView data);
Sha256Digest hmacSha256(ByteView key, ByteView data);
std::array<std::uint8_t, 16> md5(ByteView data);

// Bytes from the operating system's random generator.
Bytes randomBytes(std::size_t count);

// RFC 5869 HKDF with SHA-256.
Bytes hkdfSha256(ByteView inputKey, ByteView salt, ByteView info, std::size_t length);

// PBKDF2 with HMAC-SHA256.
Bytes pbkdf2Sha256(ByteView password, ByteView salt, std::uint32_t rounds, std::size_t length);

// Compares in time independent of where the inputs differ.
bool constantTimeEqual(ByteView a, ByteView b);

// An AEAD box in the CryptoKit "combined" layout: nonce (12) | ciphertext | tag (16).
struct SealedBox {
    Bytes nonce;       // 12 bytes
    Bytes ciphertext;  // same length as the plain text
    Bytes tag;         // 16 bytes

    Bytes combined() const;
    // Splits a combined box; nothing when it is shorter than nonce and tag.
    static std::optional<SealedBox> fromCombined(ByteView combined);
};

enum class Aead { aesGcm, chaChaPoly };

// Seals with a 32-byte key; a nonce is drawn at random unless one is given.
SealedBox aeadSeal(Aead algorithm, ByteView key, ByteView plain, ByteView aad = {},
                   std::optional<Bytes> nonce = std::nullopt);
// Opens a box; nothing when the tag does not verify (wrong key, tampering, wrong aad).
std::optional<Bytes> aeadOpen(Aead algorithm, ByteView key, const SealedBox& box, ByteView aad = {});

// A new random UUID as upper-case text with hyphens ("E621E1F8-C36C-495A-93FC-0C247A3E6E5F").
std::string newUuidString();

}  // namespace plimsy

// The sealed head-start file: a small JSON wrapper around an AES-256-GCM box holding the bundle
// JSON. Only the format, the pairing nonce and the salt fingerprint are in the clear, and they
// are bound into the seal as associated data. The key comes by HKDF from the pairing salt
// (its 64 hex characters as text), so nothing inside reads without the salt.
//
// Opening or verifying with a code derives the salt first: slow on first use of a code and
// nonce (see pairing.h), never on a thread that draws a window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "people/base/bytes.h"
#include "people/base/crypto_labels.h"
#include "people/headstart/head_start_bundle.h"
#include "people/headstart/pairing.h"

namespace plimsy {

// JSON keys are the field names; all four required when reading. Every check throws
// HeadStartBundle::Refusal.
struct HeadStartSealed {
    static constexpr std::int64_t currentFormat = 2;
    static constexpr std::string_view keyInfo = CryptoLabels::headStartKeyInfo;
    static constexpr std::string_view aadPrefix = CryptoLabels::headStartAadPrefix;

    std::int64_t format = currentFormat;
    std::string pairing_nonce;
    std::string salt_fingerprint;
    std::string sealed;  // standard Base64 of nonce (12) | ciphertext | tag (16)

    bool operator==(const HeadStartSealed&) const = default;

    // Seals a format-2 bundle whose fingerprint is the salt's, with the caller's 12-byte nonce.
    static HeadStartSealed seal(const HeadStartBundle& bundle, std::string_view salt, ByteView nonce);
    // Reads and checks a wrapper (not opened).
    static HeadStartSealed decode(std::string_view data);
    void validate() const;
    // Compact JSON with sorted keys; checks first.
    std::string encoded() const;

    HeadStartBundle openWithSalt(std::string_view salt) const;
    // The bundle and the salt derived from the code and the wrapper's nonce.
    std::pair<HeadStartBundle, std::string> openWithCode(
        std::string_view code, std::uint32_t iterations = Pairing::kdfIterations) const;
    // The salt derived from the code, when its fingerprint matches; decrypts nothing.
    std::string verify(std::string_view code, std::uint32_t iterations = Pairing::kdfIterations) const;

    // aadPrefix, pairing_nonce, "|", salt_fingerprint.
    Bytes additionalData() const;
    // HKDF-SHA256 of the salt text's bytes, empty salt, keyInfo as info; 32 bytes.
    static Bytes key(std::string_view salt);
};

}  // namespace plimsy

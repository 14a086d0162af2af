// The head-start pairing: the six-character code the phone shows, the random nonce the Mac
// makes when it pairs, and the salt both sides derive from the two. Also the older
// 20-character head-start code that keys legacy files directly.
//
// Deriving a salt costs 4,000,000 rounds of PBKDF2 (about a second): never call
// deriveSalt, deriveSaltUncached or anything that opens a file with a code on a thread
// that draws a window. Every such call takes the round count, so tests can pass a small one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "people/base/crypto_labels.h"
#include "people/base/errors.h"

namespace plimsy {

namespace Pairing {

inline constexpr std::size_t codeLength = 6;
// Digits 2-9, then A-Z without I and O.
inline constexpr std::string_view alphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
inline constexpr std::uint32_t kdfIterations = 4'000'000;
inline constexpr std::string_view kdfDomain = CryptoLabels::headStartKdfDomain;
inline constexpr std::size_t nonceHexLength = 32;
inline constexpr std::string_view qrPrefix = "plimsy-pair:1:";

class PairingError : public Error {
public:
    enum class Kind { kdf, random, badCode, badNonce };

    PairingError(Kind kind, std::int32_t status = 0);

    Kind kind() const { return kind_; }
    // The failing status of kdf and random; 0 for the other cases.
    std::int32_t status() const { return status_; }

    static PairingError kdf(std::int32_t status) { return {Kind::kdf, status}; }
    static PairingError random(std::int32_t status) { return {Kind::random, status}; }
    static PairingError badCode() { return {Kind::badCode}; }
    static PairingError badNonce() { return {Kind::badNonce}; }

    bool operator==(const PairingError& other) const {
        return kind_ == other.kind_ && status_ == other.status_;
    }

private:
    Kind kind_;
    std::int32_t status_;
};

// A new canonical code from the system's secure random source. A failing source ends the
// process rather than hand out a guessable code.
std::string generateCode();
// 16 random bytes as 32 lower-case hex characters; throws PairingError random.
std::string generateNonce();
// Upper-cases, drops white space, "-" and U+00B7, and accepts exactly six alphabet characters.
std::optional<std::string> canonicalCode(std::string_view text);
// "ABC-DEF" for a six-character text; any other text unchanged.
std::string displayCode(std::string_view code);
std::string qrPayload(std::string_view code);
std::optional<std::string> codeFromQRPayload(std::string_view payload);
// Exactly 32 bytes of 0-9 and a-f.
bool isNonce(std::string_view text);

// PBKDF2-HMAC-SHA256 of the canonical code, salted with kdfDomain and the nonce; 64 lower-case
// hex characters. Throws PairingError badCode, then badNonce, then kdf.
std::string deriveSaltUncached(std::string_view code, std::string_view nonce, std::uint32_t iterations);
// The same through the process-wide cache (PairingSaltCache::shared()).
std::string deriveSalt(std::string_view code, std::string_view nonce,
                       std::uint32_t iterations = kdfIterations);

}  // namespace Pairing

// Remembers derived salts so that opening, previewing and importing one file pays for the key
// derivation once. Holds secrets in memory only; at most 17 entries (it empties itself when
// one more would make 18). The lock is never held during a derivation.
class PairingSaltCache {
public:
    static PairingSaltCache& shared();

    std::string salt(std::string_view code, std::string_view nonce, std::uint32_t iterations);
    std::size_t count() const;

private:
    mutable std::mutex lock_;
    // Keyed by "CODE:nonce" and the round count.
    std::map<std::pair<std::string, std::uint32_t>, std::string> salts_;
};

// What the phone's people store reports about its pairing.
struct PairingStatus {
    std::string code;
    std::optional<std::string> legacyCode;
    bool fullReadExpected = false;

    std::string displayCode() const { return Pairing::displayCode(code); }
    std::string qrPayload() const { return Pairing::qrPayload(code); }

    bool operator==(const PairingStatus&) const = default;
};

// The older head-start code, used directly as the salt of a legacy head-start file.
namespace HeadStartCode {

// Lower-case letters without i, l and o, then digits 2-9.
inline constexpr std::string_view alphabet = "abcdefghjkmnpqrstuvwxyz23456789";
inline constexpr std::size_t length = 20;

// 20 characters drawn uniformly (by rejection) from the alphabet.
std::string generate();

}  // namespace HeadStartCode

}  // namespace plimsy

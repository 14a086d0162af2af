/*
 * Generates pairing codes and nonces, normalises typed codes, and stretches a code and nonce into
 * a salt. The QR reader, the derivation and the cache all go through canonicalCode, so different
 * spellings of a code give one salt. deriveSalt asks the shared PairingSaltCache, which calls
 * deriveSaltUncached on a miss. HeadStartCode draws its codes separately, with a method that suits
 * an alphabet whose size is not a power of two.
 */
#include "people/headstart/pairing.h"

#include <cstdlib>
#include <string>

#include "people/base/bytes.h"
#include "people/base/crypto.h"
#include "people/base/unicode.h"

namespace plimsy {

namespace {

const char* pairingErrorText(Pairing::PairingError::Kind kind) {
    switch (kind) {
        case Pairing::PairingError::Kind::kdf:
            return "kdf";
        case Pairing::PairingError::Kind::random:
            return "random";
        case Pairing::PairingError::Kind::badCode:
            return "bad code";
        case Pairing::PairingError::Kind::badNonce:
            return "bad nonce";
    }
    return "pairing";
}

// Codes must never come from a weaker source: a failing generator ends the process.
Bytes randomOrDie(std::size_t count) {
    try {
        return randomBytes(count);
    } catch (const CryptoError&) {
        std::abort();
    }
}

bool isLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool isDroppedInCode(const std::string& grapheme) {
    if (grapheme == "-" || grapheme == "\u00B7") return true;
    std::u32string scalars = unicode::toScalars(grapheme);
    return !scalars.empty() && unicode::isWhiteSpace(scalars.front());
}

}  // namespace

namespace Pairing {

PairingError::PairingError(Kind kind, std::int32_t status)
    : Error(pairingErrorText(kind)), kind_(kind), status_(status) {}

std::string generateCode() {
    Bytes bytes = randomOrDie(codeLength);
    std::string code;
    code.reserve(codeLength);
    // 256 is a multiple of 32, so the low five bits are uniform over the alphabet.
    for (std::uint8_t byte : bytes) code.push_back(alphabet[byte & 0x1F]);
    return code;
}

std::string generateNonce() {
    Bytes bytes;
    try {
        // Each byte becomes two hex characters, hence the half; nonceHexLength must be even for
        // the result to pass isNonce.
        bytes = randomBytes(nonceHexLength / 2);
    } catch (const CryptoError&) {
        throw PairingError::random(-1);
    }
    return toHex(bytes);
}

std::optional<std::string> canonicalCode(std::string_view text) {
    std::string upper = unicode::uppercased(text);
    std::string kept;
    std::size_t count = 0;
    for (const std::string& grapheme : unicode::graphemes(upper)) {
        if (isDroppedInCode(grapheme)) continue;
        // Dropped separators don't count, and the first character too many ends the scan, however
        // long the text is.
        if (++count > codeLength) return std::nullopt;
        // One byte means ASCII, so accented or full-width look-alikes are refused.
        if (grapheme.size() != 1 || alphabet.find(grapheme[0]) == std::string_view::npos) return std::nullopt;
        kept += grapheme;
    }
    if (count != codeLength) return std::nullopt;
    return kept;
}

std::string displayCode(std::string_view code) {
    std::vector<std::string> characters = unicode::graphemes(code);
    // No check against the alphabet is made: any six graphemes are split, so "ABCDEF" becomes
    // "ABC-DEF", and other lengths come back unchanged.
    if (characters.size() != codeLength) return std::string(code);
    std::string out;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (i == 3) out += '-';
        out += characters[i];
    }
    return out;
}

std::string qrPayload(std::string_view code) {
    return std::string(qrPrefix) + std::string(code);
}

std::optional<std::string> codeFromQRPayload(std::string_view payload) {
    if (!payload.starts_with(qrPrefix)) return std::nullopt;
    return canonicalCode(payload.substr(qrPrefix.size()));
}

bool isNonce(std::string_view text) {
    if (text.size() != nonceHexLength) return false;
    for (char c : text) {
        if (!isLowerHex(c)) return false;
    }
    return true;
}

std::string deriveSaltUncached(std::string_view code, std::string_view nonce, std::uint32_t iterations) {
    std::optional<std::string> canonical = canonicalCode(code);
    if (!canonical) throw PairingError::badCode();
    if (!isNonce(nonce)) throw PairingError::badNonce();
    // The canonical code is the password, and the nonce's hex text behind the domain prefix is the
    // PBKDF2 salt. The 32 derived bytes return as 64 hex characters. Changing any of these inputs
    // gives other results, and files made with the old ones no longer match.
    std::string salt = std::string(kdfDomain) + std::string(nonce);
    try {
        return toHex(pbkdf2Sha256(viewOf(*canonical), viewOf(salt), iterations, 32));
    } catch (const CryptoError&) {
        throw PairingError::kdf(-1);
    }
}

std::string deriveSalt(std::string_view code, std::string_view nonce, std::uint32_t iterations) {
    return PairingSaltCache::shared().salt(code, nonce, iterations);
}

}  // namespace Pairing

PairingSaltCache& PairingSaltCache::shared() {
    static PairingSaltCache cache;
    return cache;
}

std::string PairingSaltCache::salt(std::string_view code, std::string_view nonce, std::uint32_t iterations) {
    std::optional<std::string> canonical = Pairing::canonicalCode(code);
    if (!canonical) throw Pairing::PairingError::badCode();
    // The iteration count is part of the key, as a different count gives a different salt. The
    // nonce isn't checked here; a malformed one throws from the derivation below, before anything
    // is stored.
    std::pair<std::string, std::uint32_t> key{*canonical + ":" + std::string(nonce), iterations};
    {
        std::lock_guard<std::mutex> guard(lock_);
        auto found = salts_.find(key);
        if (found != salts_.end()) return found->second;
    }
    // Derived without the lock, so a slow derivation never holds up other callers' hits.
    std::string salt = Pairing::deriveSaltUncached(*canonical, nonce, iterations);
    std::lock_guard<std::mutex> guard(lock_);
    // The size is tested before the insert, so the cache can reach 17 entries: at 16 a new one is
    // added, at 17 all are dropped and just the new one remains.
    if (salts_.size() > 16) salts_.clear();
    salts_[key] = salt;
    return salt;
}

std::size_t PairingSaltCache::count() const {
    std::lock_guard<std::mutex> guard(lock_);
    return salts_.size();
}

namespace HeadStartCode {

std::string generate() {
    constexpr std::uint64_t size = alphabet.size();
    // 2^64 mod 31: the products whose low half falls below it would bias the draw.
    constexpr std::uint64_t threshold = (0 - size) % size;
    std::string code;
    code.reserve(length);
    while (code.size() < length) {
        Bytes bytes = randomOrDie(8);
        std::uint64_t x = 0;
        for (std::uint8_t byte : bytes) x = (x << 8) | byte;
        // The 128-bit product x * size, split into its high and low 64 bits.
        std::uint64_t low = x * size;
        // Working in 32-bit halves keeps each step within 64 bits. For x = 2^63 the upper half is
        // 2^31; times 31 and shifted by 32 it gives 15. As x is below 2^64, the result stays under
        // 31, a valid index.
        std::uint64_t high = ((x >> 32) * size + (((x & 0xFFFFFFFFu) * size) >> 32)) >> 32;
        // 2^5 leaves 1 when divided by 31, so 2^64 = (2^5)^12 * 2^4 leaves 16: a low half of 0 to
        // 15 is drawn again, with eight new bytes.
        if (low < threshold) continue;
        code.push_back(alphabet[high]);
    }
    return code;
}

}  // namespace HeadStartCode

}  // namespace plimsy

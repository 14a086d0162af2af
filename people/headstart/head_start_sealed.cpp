/*
 * Seals a bundle into a JSON wrapper and opens it again, and reads or writes whole head-start
 * files in either the sealed or the plain format. The salt drives everything: its fingerprint says
 * whether it belongs to the file, and the encryption key is derived from it. Opening with a code
 * first derives and verifies the salt, then follows the same path as opening with a salt.
 */
#include "people/headstart/head_start_sealed.h"

#include "people/base/crypto.h"
#include "people/handles/handle_key.h"
#include "people/headstart/head_start_json.h"
#include "people/sync/record_form.h"

namespace plimsy {

using headstart::Json;
using Refusal = HeadStartBundle::Refusal;

namespace {

constexpr std::size_t kMinimumBox = 28;  // 12-byte nonce and 16-byte tag

const recordform::Form<HeadStartSealed> wrapperForm{
    {"format", &HeadStartSealed::format, recordform::integer},
    {"pairing_nonce", &HeadStartSealed::pairing_nonce, recordform::text},
    {"salt_fingerprint", &HeadStartSealed::salt_fingerprint, recordform::text},
    {"sealed", &HeadStartSealed::sealed, recordform::text},
};

// The four wrapper checks; the decoded box on success.
Bytes checkedBox(const HeadStartSealed& wrapper) {
    if (wrapper.format != HeadStartSealed::currentFormat) throw Refusal::unsupportedFormat(wrapper.format);
    if (!Pairing::isNonce(wrapper.pairing_nonce)) throw Refusal::malformed("pairing_nonce");
    if (!headstart::isLowerHex(wrapper.salt_fingerprint, 8)) throw Refusal::malformed("salt_fingerprint");
    Bytes box;
    // Exactly 28 bytes passes: that is a box with empty ciphertext. With 27 there would be no room
    // for both nonce and tag.
    if (!base64Decode(wrapper.sealed, box) || box.size() < kMinimumBox) throw Refusal::malformed("sealed");
    return box;
}

std::string deriveOrRefuse(std::string_view code, std::string_view nonce, std::uint32_t iterations) {
    // A badly formed code, a malformed nonce and a failed derivation all reach the caller as
    // wrongPairing.
    try {
        return Pairing::deriveSalt(code, nonce, iterations);
    } catch (const Pairing::PairingError&) {
        throw Refusal::wrongPairing();
    }
}

}  // namespace

Bytes HeadStartSealed::additionalData() const {
    // The separator is the last character of aadPrefix, so editing the prefix's end changes both
    // places. Sealing and opening must build these bytes identically, or the tag check fails and
    // files already written stop opening.
    std::string text = std::string(aadPrefix) + pairing_nonce +
                       std::string(aadPrefix.substr(aadPrefix.size() - 1)) + salt_fingerprint;
    return bytesOf(text);
}

Bytes HeadStartSealed::key(std::string_view salt) {
    return hkdfSha256(viewOf(salt), {}, viewOf(keyInfo), 32);
}

HeadStartSealed HeadStartSealed::seal(const HeadStartBundle& bundle, std::string_view salt, ByteView nonce) {
    if (bundle.format != HeadStartBundle::currentFormat) throw Refusal::unsupportedFormat(bundle.format);
    // Without this a file could carry a fingerprint that doesn't belong to its key, and
    // openWithSalt would turn away the very salt that sealed it.
    if (HandleKey::fingerprint(salt) != bundle.salt_fingerprint) throw Refusal::wrongPairing();
    std::string plain = bundle.encoded();
    HeadStartSealed wrapper{currentFormat, bundle.pairing_nonce, bundle.salt_fingerprint, {}};
    if (nonce.size() != 12) throw Refusal::malformed("sealed");
    SealedBox box = aeadSeal(Aead::aesGcm, key(salt), viewOf(plain), wrapper.additionalData(),
                             Bytes(nonce.begin(), nonce.end()));
    wrapper.sealed = base64Encode(box.combined());
    return wrapper;
}

HeadStartSealed HeadStartSealed::decode(std::string_view data) {
    std::optional<Json> value = headstart::parse(data);
    if (!value) throw Refusal::unreadable();
    std::optional<std::int64_t> format = headstart::probeFormat(*value);
    if (!format) throw Refusal::unreadable();
    // The format is judged before the other fields are read, so a wrapper of another format with
    // different keys is reported as unsupported, not as unreadable.
    if (*format != currentFormat) throw Refusal::unsupportedFormat(*format);
    HeadStartSealed wrapper;
    try {
        wrapper = wrapperForm.read(*value);
    } catch (const json::JsonError&) {
        throw Refusal::unreadable();
    }
    wrapper.validate();
    return wrapper;
}

void HeadStartSealed::validate() const {
    checkedBox(*this);
}

std::string HeadStartSealed::encoded() const {
    validate();
    Json out;
    wrapperForm.write(out, *this);
    return json::encode(out);
}

HeadStartBundle HeadStartSealed::openWithSalt(std::string_view salt) const {
    Bytes combined = checkedBox(*this);
    // Comparing fingerprints first separates a wrong salt (wrongPairing) from altered contents
    // (sealBroken); decryption alone would fail the same way for both.
    if (HandleKey::fingerprint(salt) != salt_fingerprint) throw Refusal::wrongPairing();
    std::optional<SealedBox> box = SealedBox::fromCombined(combined);
    if (!box) throw Refusal::malformed("sealed");
    std::optional<Bytes> plain;
    try {
        plain = aeadOpen(Aead::aesGcm, key(salt), *box, additionalData());
    } catch (const CryptoError&) {
        throw Refusal::sealBroken();
    }
    if (!plain) throw Refusal::sealBroken();
    HeadStartBundle bundle = HeadStartBundle::decode(textOf(*plain));
    // The header inside must repeat the one outside. This refuses, for example, a plain-format
    // bundle sealed in a wrapper whose nonce and fingerprint do match.
    if (bundle.format != currentFormat || bundle.pairing_nonce != pairing_nonce ||
        bundle.salt_fingerprint != salt_fingerprint)
        throw Refusal::malformed("sealed header");
    return bundle;
}

std::pair<HeadStartBundle, std::string> HeadStartSealed::openWithCode(std::string_view code,
                                                                      std::uint32_t iterations) const {
    std::string salt = verify(code, iterations);
    return {openWithSalt(salt), salt};
}

std::string HeadStartSealed::verify(std::string_view code, std::uint32_t iterations) const {
    // Just the wrapper's nonce and fingerprint are used, so success here doesn't tell whether the
    // box will open.
    std::string salt = deriveOrRefuse(code, pairing_nonce, iterations);
    if (HandleKey::fingerprint(salt) != salt_fingerprint) throw Refusal::wrongPairing();
    return salt;
}

// MARK: Head-start files

std::string HeadStartBundle::fileBytes(std::string_view salt) const {
    if (format == plainFormat) {
        if (HandleKey::fingerprint(salt) != salt_fingerprint) throw Refusal::wrongPairing();
        return encoded();
    }
    // Files of one salt share one key, so each needs a fresh nonce: repeating one under AES-GCM
    // exposes relations between the plaintexts and undermines the tag. A bundle of any third
    // format is refused inside seal.
    return HeadStartSealed::seal(*this, salt, randomBytes(12)).encoded();
}

std::pair<HeadStartBundle, std::string> HeadStartBundle::read(std::string_view data, std::string_view code,
                                                              std::uint32_t iterations) {
    std::optional<std::int64_t> format = probeFormat(data);
    if (!format) throw Refusal::unreadable();
    if (*format == currentFormat) return HeadStartSealed::decode(data).openWithCode(code, iterations);
    if (*format == plainFormat) {
        // Decoding comes before the derivation, so a damaged plain file is refused without paying
        // for the slow step.
        HeadStartBundle bundle = decode(data);
        std::string salt = deriveOrRefuse(code, bundle.pairing_nonce, iterations);
        if (HandleKey::fingerprint(salt) != bundle.salt_fingerprint) throw Refusal::wrongPairing();
        return {std::move(bundle), std::move(salt)};
    }
    throw Refusal::unsupportedFormat(*format);
}

}  // namespace plimsy

/*
 * Computes hashes, keyed hashes, derived keys, authenticated encryption, random bytes and UUIDs
 * through OpenSSL. Contexts sit in owning handles, so a throw halfway frees them, and a failed
 * step becomes a CryptoError by way of check or fail. hmacSha256 keeps one keyed context per
 * thread between calls, while the other operations start from nothing. aeadSeal and aeadOpen share
 * the cipher choice and the fixed sizes, and SealedBox carries the pieces between them. A box that
 * does not verify gives an empty result, not an exception.
 */
#include "people/base/crypto.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstdio>

#include "people/base/openssl_handles.h"

namespace plimsy {

namespace {

// The library cleans itself up in an exit handler unless told not to, on the first use in the
// process. A worker still running then (a pool's thread ending as the process ends) has its own
// state freed under it: left behind, or freed twice as it ends. The process's memory goes with
// it anyway, so the cleanup is turned off before anything else here runs.
[[maybe_unused]] const int keptAtExit = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);

// Empties the thread's OpenSSL error queue before throwing, so old entries cannot be read as the
// cause of a later failure. The message names the step that failed, not OpenSSL's own reason.
[[noreturn]] void fail(const char* what) {
    ERR_clear_error();
    throw CryptoError(std::string("crypto: ") + what);
}

// OpenSSL reports some failures as 0 and others as a negative number, so anything but exactly 1
// counts as failure.
void check(int ok, const char* what) {
    if (ok != 1) fail(what);
}

// OpenSSL takes non-const pointers for read-only buffers in OSSL_PARAM.
void* mutableData(ByteView bytes) {
    // An empty view may hold a null pointer. The static byte lends a real address, and it is not
    // read because the size passed beside it is 0.
    static std::uint8_t empty = 0;
    return bytes.empty() ? &empty : const_cast<std::uint8_t*>(bytes.data());
}

// N must be the output size of md: the length is compared after the final step has written, so too
// small an N would already have overrun the array.
template <std::size_t N>
std::array<std::uint8_t, N> digest(const EVP_MD* md, ByteView data) {
    std::array<std::uint8_t, N> out{};
    unsigned int length = 0;
    ossl::MdCtx ctx(EVP_MD_CTX_new());
    if (!ctx) fail("digest context");
    check(EVP_DigestInit_ex(ctx.get(), md, nullptr), "digest init");
    check(EVP_DigestUpdate(ctx.get(), data.data(), data.size()), "digest update");
    check(EVP_DigestFinal_ex(ctx.get(), out.data(), &length), "digest final");
    if (length != N) fail("digest length");
    return out;
}

// Any value other than aesGcm selects ChaCha20-Poly1305, so a new enumerator needs its own case
// here.
const EVP_CIPHER* cipherFor(Aead algorithm) {
    return algorithm == Aead::aesGcm ? EVP_aes_256_gcm() : EVP_chacha20_poly1305();
}

// Both ciphers use these same sizes, so sealing, opening and splitting need no branch per
// algorithm. Five bytes of plain text make a combined box of 12 + 5 + 16 = 33 bytes.
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr std::size_t kKeySize = 32;

}  // namespace

Sha256Digest sha256(ByteView data) {
    return digest<32>(EVP_sha256(), data);
}

std::array<std::uint8_t, 16> md5(ByteView data) {
    return digest<16>(EVP_md5(), data);
}

namespace {

// Keys are salted by the thousand with one salt: the HMAC and its digest are fetched once per
// thread, and a context keyed with the last key is reused while the key stays the same.
class HmacSha256Context {
public:
    // Runs as the owning thread ends and wipes the key copy kept for comparison.
    ~HmacSha256Context() { forgetKey(); }

    // Returns a context ready for update and final. It still belongs to this object, so callers
    // must not free it or keep it past the next call.
    EVP_MAC_CTX* keyedWith(ByteView key) {
        if (!ctx_) {
            ossl::Mac mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
            if (!mac) fail("hmac fetch");
            ossl::MacCtx ctx(EVP_MAC_CTX_new(mac.get()));
            if (!ctx) fail("hmac context");
            // A writable array because the parameter takes a non-const pointer. The size 0 passed
            // with it makes OpenSSL measure the string itself.
            char digestName[] = "SHA256";
            OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                                   OSSL_PARAM_construct_end()};
            check(EVP_MAC_CTX_set_params(ctx.get(), params), "hmac digest");
            ctx_ = std::move(ctx);
        }
        // keyed_ is tested separately because an empty key is a valid key: by size and content
        // alone it would match the empty key_ of a context that was never keyed.
        const bool sameKey =
            keyed_ && key.size() == key_.size() && std::equal(key.begin(), key.end(), key_.begin());
        if (!sameKey) forgetKey();
        // A null pointer would tell EVP_MAC_init to keep the current key, so a new key of length 0
        // still needs a real address.
        static const std::uint8_t emptyKey = 0;
        // Without a key the context starts over under the key it holds.
        const int ok =
            sameKey ? EVP_MAC_init(ctx_.get(), nullptr, 0, nullptr)
                    : EVP_MAC_init(ctx_.get(), key.empty() ? &emptyKey : key.data(), key.size(), nullptr);
        if (ok != 1) {
            ctx_.reset();
            fail("hmac init");
        }
        // Recorded after the init has accepted the key, so a refused new key is not taken for the
        // current one. The bytes are copied because the view belongs to the caller.
        if (!sameKey) {
            key_.assign(key.begin(), key.end());
            keyed_ = true;
        }
        return ctx_.get();
    }

    // A failed computation leaves nothing half-done behind for the next one.
    void reset() {
        // Key and context go together: a new context holds no key, so the next call must pass one
        // in full.
        forgetKey();
        ctx_.reset();
    }

private:
    void forgetKey() {
        // OPENSSL_cleanse is not optimised away as a plain memset could be. It must come before
        // clear, which sets the size to 0.
        if (!key_.empty()) OPENSSL_cleanse(key_.data(), key_.size());
        key_.clear();
        keyed_ = false;
    }

    ossl::MacCtx ctx_;
    Bytes key_;
    bool keyed_ = false;
};

}  // namespace

// The context is per thread, so concurrent calls need no lock.
Sha256Digest hmacSha256(ByteView key, ByteView data) {
    thread_local HmacSha256Context context;
    EVP_MAC_CTX* ctx = context.keyedWith(key);
    Sha256Digest out{};
    std::size_t length = 0;
    if (EVP_MAC_update(ctx, data.data(), data.size()) != 1 ||
        EVP_MAC_final(ctx, out.data(), &length, out.size()) != 1 || length != out.size()) {
        context.reset();
        fail("hmac");
    }
    return out;
}

Bytes randomBytes(std::size_t count) {
    Bytes out(count);
    // A generator failure throws, so the zero-filled buffer is not returned as if it were random.
    if (count > 0) check(RAND_bytes(out.data(), static_cast<int>(count)), "random bytes");
    return out;
}

// No mode is set, so OpenSSL runs extract and then expand. HKDF can give at most 255 blocks of 32
// bytes, so a length above 8160 ends in a CryptoError.
Bytes hkdfSha256(ByteView inputKey, ByteView salt, ByteView info, std::size_t length) {
    ossl::Kdf kdf(EVP_KDF_fetch(nullptr, "HKDF", nullptr));
    if (!kdf) fail("hkdf fetch");
    ossl::KdfCtx ctx(EVP_KDF_CTX_new(kdf.get()));
    if (!ctx) fail("hkdf context");
    char digestName[] = "SHA256";
    // The array borrows its pointers: digestName and the three views must stay alive until the
    // derive call returns.
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digestName, 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, mutableData(inputKey), inputKey.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, mutableData(salt), salt.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, mutableData(info), info.size()),
        OSSL_PARAM_construct_end()};
    Bytes out(length);
    check(EVP_KDF_derive(ctx.get(), out.data(), out.size(), params), "hkdf derive");
    return out;
}

// The same password, salt, rounds and length are needed to get the same key again. Each 32-byte
// block of output runs all the rounds, so 64 bytes cost twice as much as 32.
Bytes pbkdf2Sha256(ByteView password, ByteView salt, std::uint32_t rounds, std::size_t length) {
    Bytes out(length);
    check(PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.data()), static_cast<int>(password.size()),
                            salt.data(), static_cast<int>(salt.size()), static_cast<int>(rounds),
                            EVP_sha256(), static_cast<int>(length), out.data()),
          "pbkdf2");
    return out;
}

// A length mismatch returns at once, so timing can show the lengths but not where the contents
// differ.
bool constantTimeEqual(ByteView a, ByteView b) {
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The order must match fromCombined, which finds the parts by fixed sizes. A nonce or tag of
// another length would be split in the wrong place.
Bytes SealedBox::combined() const {
    Bytes out;
    out.reserve(nonce.size() + ciphertext.size() + tag.size());
    out.insert(out.end(), nonce.begin(), nonce.end());
    out.insert(out.end(), ciphertext.begin(), ciphertext.end());
    out.insert(out.end(), tag.begin(), tag.end());
    return out;
}

std::optional<SealedBox> SealedBox::fromCombined(ByteView combined) {
    // Must precede the iterator arithmetic below. Exactly 28 bytes is accepted and gives an empty
    // ciphertext, the box of an empty plain text.
    if (combined.size() < kNonceSize + kTagSize) return std::nullopt;
    SealedBox box;
    box.nonce.assign(combined.begin(), combined.begin() + kNonceSize);
    box.ciphertext.assign(combined.begin() + kNonceSize, combined.end() - kTagSize);
    box.tag.assign(combined.end() - kTagSize, combined.end());
    return box;
}

// A nonce must not be used twice with one key, since both ciphers then reveal how the two plain
// texts relate. A caller that passes its own nonce takes on that duty.
SealedBox aeadSeal(Aead algorithm, ByteView key, ByteView plain, ByteView aad, std::optional<Bytes> nonce) {
    if (key.size() != kKeySize) throw CryptoError("crypto: key must be 32 bytes");
    SealedBox box;
    box.nonce = nonce ? std::move(*nonce) : randomBytes(kNonceSize);
    if (box.nonce.size() != kNonceSize) throw CryptoError("crypto: nonce must be 12 bytes");
    ossl::CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) fail("cipher context");
    // The cipher is chosen first without a key, because the nonce length has to be set before the
    // key and nonce are loaded.
    check(EVP_EncryptInit_ex(ctx.get(), cipherFor(algorithm), nullptr, nullptr, nullptr), "seal init");
    check(EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_SET_IVLEN, kNonceSize, nullptr), "seal iv length");
    check(EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), box.nonce.data()), "seal key");
    int length = 0;
    // A null output pointer marks the bytes as associated data: authenticated, not encrypted. They
    // must go in before any plain text.
    if (!aad.empty())
        check(EVP_EncryptUpdate(ctx.get(), nullptr, &length, aad.data(), static_cast<int>(aad.size())),
              "seal aad");
    box.ciphertext.resize(plain.size());
    if (!plain.empty())
        check(EVP_EncryptUpdate(ctx.get(), box.ciphertext.data(), &length, plain.data(),
                                static_cast<int>(plain.size())),
              "seal update");
    // Final adds no bytes in these modes, but it completes the tag, which can be read only
    // afterwards.
    std::uint8_t scratch[16];
    check(EVP_EncryptFinal_ex(ctx.get(), scratch, &length), "seal final");
    box.tag.resize(kTagSize);
    check(EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_GET_TAG, kTagSize, box.tag.data()), "seal tag");
    return box;
}

std::optional<Bytes> aeadOpen(Aead algorithm, ByteView key, const SealedBox& box, ByteView aad) {
    // Wrong sizes give nothing here, where aeadSeal throws for a wrong key or nonce size.
    if (key.size() != kKeySize || box.nonce.size() != kNonceSize || box.tag.size() != kTagSize)
        return std::nullopt;
    ossl::CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) fail("cipher context");
    check(EVP_DecryptInit_ex(ctx.get(), cipherFor(algorithm), nullptr, nullptr, nullptr), "open init");
    check(EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_SET_IVLEN, kNonceSize, nullptr), "open iv length");
    check(EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), box.nonce.data()), "open key");
    int length = 0;
    if (!aad.empty() &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &length, aad.data(), static_cast<int>(aad.size())) != 1)
        return std::nullopt;
    // These bytes are unverified until the final step succeeds, so they must not leave the
    // function earlier.
    Bytes plain(box.ciphertext.size());
    if (!box.ciphertext.empty() && EVP_DecryptUpdate(ctx.get(), plain.data(), &length, box.ciphertext.data(),
                                                     static_cast<int>(box.ciphertext.size())) != 1)
        return std::nullopt;
    check(EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_SET_TAG, kTagSize,
                              const_cast<std::uint8_t*>(box.tag.data())),
          "open tag");
    std::uint8_t scratch[16];
    // Final compares the tag set above. A mismatch is an ordinary outcome, so its queued errors
    // are dropped.
    if (EVP_DecryptFinal_ex(ctx.get(), scratch, &length) != 1) {
        ERR_clear_error();
        return std::nullopt;
    }
    return plain;
}

std::string newUuidString() {
    Bytes b = randomBytes(16);
    // Each line keeps the random low bits and fixes the high ones: 0xAB becomes 0x4B here, and
    // 0xE7 becomes 0xA7 below. That leaves 122 random bits.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0f) | 0x40);  // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
    // 32 hex digits, 4 hyphens and the terminating null.
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

}  // namespace plimsy

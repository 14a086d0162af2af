/*
 * Runs a key agreement on the P-256 curve by which two devices that hold the same code reach the
 * same session key without sending the code. A Party hashes the code to a curve point and
 * multiplies it by a secret scalar to get its share. finish multiplies the peer's share by the
 * same scalar and derives a Session from the result and the transcript. The Session then makes and
 * checks confirmation tags and seals the secrets. Different codes do not make finish fail: they
 * give different keys, which show when verify returns false or a box does not open.
 */
#include "people/sync/sync_pake.h"

#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/kdf.h>
#include <openssl/obj_mac.h>

#include <cstdlib>

#include "people/base/crypto.h"
#include "people/base/openssl_handles.h"
#include "people/sync/sync_code.h"
#include "people/sync/sync_coding.h"

namespace plimsy::SyncPAKE {

using namespace synccoding;

// These texts go into hashes and key derivation, where both devices need identical bytes. The
// checks catch a change of length at build time, but not a change of wording that keeps the
// length.
static_assert(suite.size() == 37);
static_assert(CryptoLabels::syncPakeSessionKeyInfo.size() == 41);
static_assert(CryptoLabels::syncPakeSecretsKeyInfo.size() == 45);
static_assert(CryptoLabels::syncPakeConfirmPrefix.size() == 8);

namespace {

// About half of all x values lie on the curve, so running through all these counters without a hit
// is practically impossible.
constexpr int kMaxCounters = 1024;
constexpr std::size_t kCoordinateBytes = 32;

// OpenSSL keeps errors in a queue per thread; clearing it keeps this failure from being reported
// by a later, unrelated call.
[[noreturn]] void keyAgreementFailed(const char* what) {
    ERR_clear_error();
    throw CryptoError(std::string("crypto: key agreement: ") + what);
}

// Most significant byte first: 300 is 0x0000012C and is appended as 00 01 2C after one more
// leading 00, four bytes in all.
void appendBigEndian32(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// The length in front fixes where each item ends: without it "ab" then "c" would give the same
// bytes as "a" then "bc".
void appendItem(Bytes& out, ByteView item) {
    appendBigEndian32(out, static_cast<std::uint32_t>(item.size()));
    out.insert(out.end(), item.begin(), item.end());
}

void append(Bytes& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// The P-256 group and a scratch context, made per call: nothing is shared between threads.
struct Curve {
    ossl::EcGroup group{EC_GROUP_new_by_curve_name(NID_X9_62_prime256v1)};
    ossl::BnCtx ctx{BN_CTX_new()};

    Curve() {
        if (!group || !ctx) keyAgreementFailed("curve");
    }

    // The point with x-coordinate `x` and even y; nothing when x is not on the curve.
    ossl::EcPoint pointWithX(ByteView x) const {
        Bytes encoded;
        encoded.reserve(1 + x.size());
        // 0x02 is the compressed-point prefix for an even y, so OpenSSL works out y from x alone.
        encoded.push_back(0x02);
        encoded.insert(encoded.end(), x.begin(), x.end());
        ossl::EcPoint point(EC_POINT_new(group.get()));
        if (!point) keyAgreementFailed("point");
        if (EC_POINT_oct2point(group.get(), point.get(), encoded.data(), encoded.size(), ctx.get()) != 1) {
            // An x off the curve is an ordinary answer here, not an error: generatorX tries its
            // next counter, and finish reports a bad share.
            ERR_clear_error();
            return nullptr;
        }
        return point;
    }

    // The 32-byte x-coordinate of scalar times point.
    Bytes multiplyX(const BIGNUM* scalar, const EC_POINT* point) const {
        // Only x leaves this method, which is why shares can travel without y. A point and its
        // negative have the same x, and so do their multiples, so rebuilding a share with even y
        // still gives both sides the same result.
        ossl::EcPoint product(EC_POINT_new(group.get()));
        ossl::BigNum x(BN_new());
        if (!product || !x) keyAgreementFailed("point");
        // The null stands where a scalar for the curve's standard base point could go; without one
        // the result is just scalar times point.
        if (EC_POINT_mul(group.get(), product.get(), nullptr, point, scalar, ctx.get()) != 1)
            keyAgreementFailed("product");
        if (EC_POINT_is_at_infinity(group.get(), product.get()) == 1)
            keyAgreementFailed("product at infinity");
        if (EC_POINT_get_affine_coordinates(group.get(), product.get(), x.get(), nullptr, ctx.get()) != 1)
            keyAgreementFailed("coordinates");
        // Padding keeps leading zero bytes, so a small x still fills 32 bytes and both sides hash
        // the same length.
        Bytes out(kCoordinateBytes);
        if (BN_bn2binpad(x.get(), out.data(), static_cast<int>(out.size())) != static_cast<int>(out.size()))
            keyAgreementFailed("coordinates");
        return out;
    }

    // Accepts exactly 32 bytes holding a number from 1 to the group order minus 1, and throws
    // otherwise. The constant-time flag asks OpenSSL for code paths whose timing does not depend
    // on the scalar.
    ossl::BigNum scalarFrom(ByteView bytes) const {
        ossl::BigNum scalar(BN_secure_new());
        if (!scalar) keyAgreementFailed("scalar");
        BN_set_flags(scalar.get(), BN_FLG_CONSTTIME);
        if (bytes.size() != kCoordinateBytes ||
            !BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), scalar.get()))
            keyAgreementFailed("scalar");
        const BIGNUM* order = EC_GROUP_get0_order(group.get());
        if (BN_is_zero(scalar.get()) || BN_cmp(scalar.get(), order) >= 0) keyAgreementFailed("scalar");
        return scalar;
    }

    Bytes randomScalar() const {
        const BIGNUM* order = EC_GROUP_get0_order(group.get());
        ossl::BigNum scalar(BN_secure_new());
        if (!scalar) keyAgreementFailed("scalar");
        do {
            // The draw runs from 0 to order minus 1, and the loop discards 0, so the result always
            // passes scalarFrom.
            if (BN_priv_rand_range_ex(scalar.get(), order, 0, ctx.get()) != 1) keyAgreementFailed("scalar");
        } while (BN_is_zero(scalar.get()));
        Bytes out(kCoordinateBytes);
        if (BN_bn2binpad(scalar.get(), out.data(), static_cast<int>(out.size())) !=
            static_cast<int>(out.size()))
            keyAgreementFailed("scalar");
        return out;
    }
};

// The canonical code the generator hashes: a sync code first, then a head-start code.
std::string canonicalForExchange(std::string_view code) {
    if (auto canonical = SyncCode::pairable(code)) return *canonical;
    throw Failure(Failure::badCode);
}

// The x-coordinate of the generator of a canonical code.
Bytes generatorX(const Curve& curve, const std::string& canonical) {
    for (int counter = 0; counter < kMaxCounters; ++counter) {
        Bytes input;
        append(input, suite);
        input.push_back(0x00);
        append(input, canonical);
        appendBigEndian32(input, static_cast<std::uint32_t>(counter));
        Sha256Digest digest = sha256(input);
        if (curve.pointWithX(digest)) return Bytes(digest.begin(), digest.end());
    }
    throw Failure(Failure::badCode);
}

const char* failureText(Failure::Kind kind) {
    switch (kind) {
        case Failure::badCode:
            return "bad code";
        case Failure::badShare:
            return "bad share";
        case Failure::badSID:
            return "bad session id";
        case Failure::wrongCode:
            return "wrong code";
        case Failure::badSecrets:
            return "bad secrets";
    }
    return "pairing failed";
}

// OPENSSL_cleanse is not optimised away, as a plain memset before a buffer is freed can be.
void wipe(Bytes& bytes) {
    if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
}

}  // namespace

std::string_view rawValue(Role role) {
    return role == Role::phone ? "phone" : "mac";
}

// Matches exactly, case included, so "Phone" gives nothing and from_json throws.
std::optional<Role> roleFromRawValue(std::string_view raw) {
    if (raw == "phone") return Role::phone;
    if (raw == "mac") return Role::mac;
    return std::nullopt;
}

void to_json(Json& json, Role role) {
    json = std::string(rawValue(role));
}

void from_json(const Json& json, Role& role) {
    auto value = roleFromRawValue(asString(json));
    if (!value) throw JsonError("json: unknown role");
    role = *value;
}

Failure::Failure(Kind kind) : Error(failureText(kind)), kind_(kind) {}

// Returns the point in compressed form, 33 bytes: the even-y prefix, then x.
Bytes generator(std::string_view code) {
    std::string canonical = canonicalForExchange(code);
    Curve curve;
    Bytes point{0x02};
    Bytes x = generatorX(curve, canonical);
    point.insert(point.end(), x.begin(), x.end());
    return point;
}

// Callers pass the phone's values before the Mac's whatever their own role, since both ends must
// build the same bytes. The 5 * 4 in the reserve is the five length prefixes.
Bytes transcript(ByteView phoneSID, ByteView macSID, ByteView phoneShare, ByteView macShare) {
    Bytes out;
    out.reserve(5 * 4 + suite.size() + phoneSID.size() + macSID.size() + phoneShare.size() + macShare.size());
    appendItem(out, viewOf(suite));
    appendItem(out, phoneSID);
    appendItem(out, macSID);
    appendItem(out, phoneShare);
    appendItem(out, macShare);
    return out;
}

Session::Session(Bytes isk, Bytes transcript) : isk_(std::move(isk)), transcript_(std::move(transcript)) {}

// Only the key is wiped; the transcript holds the suite, ids and shares, no key.
Session::~Session() {
    wipe(isk_);
}

Bytes Session::tag(Role role) const {
    Bytes message;
    // The 6 is the longest role with its bar, "phone|"; "mac|" needs 4.
    message.reserve(CryptoLabels::syncPakeConfirmPrefix.size() + 6 + transcript_.size());
    append(message, CryptoLabels::syncPakeConfirmPrefix);
    append(message, rawValue(role));
    append(message, "|");
    message.insert(message.end(), transcript_.begin(), transcript_.end());
    Sha256Digest mac = hmacSha256(isk_, message);
    return Bytes(mac.begin(), mac.end());
}

// `from` is the peer's role. The role is part of the tagged message, so a device's own tag sent
// back to it does not match.
bool Session::verify(ByteView tag, Role from) const {
    Bytes expected = this->tag(from);
    return constantTimeEqual(expected, tag);
}

// A label of its own keeps this key apart from isk_, which keys the tags directly.
Bytes Session::secretsKey() const {
    return hkdfSha256(isk_, {}, viewOf(CryptoLabels::syncPakeSecretsKeyInfo), 32);
}

Bytes Session::sealSecrets(const SyncSecrets& secrets) const {
    Bytes key = secretsKey();
    std::string text = json::encode(Json(secrets));
    // The transcript goes into sealing and opening alike, so a box opens only in a session with
    // the same ids and shares.
    Bytes box = aeadSeal(Aead::chaChaPoly, key, viewOf(text), transcript_).combined();
    wipe(key);
    return box;
}

SyncSecrets Session::openSecrets(ByteView box) const {
    try {
        auto sealed = SealedBox::fromCombined(box);
        if (!sealed) throw Failure(Failure::badSecrets);
        Bytes key = secretsKey();
        auto plain = aeadOpen(Aead::chaChaPoly, key, *sealed, transcript_);
        wipe(key);
        if (!plain) throw Failure(Failure::badSecrets);
        auto secrets = as<SyncSecrets>(
            parseBody(std::string_view(reinterpret_cast<const char*>(plain->data()), plain->size())));
        wipe(*plain);
        if (!secrets.isValid()) throw Failure(Failure::badSecrets);
        return secrets;
    } catch (...) {
        // Whatever went wrong, from a short box to JSON that does not parse, the caller sees
        // badSecrets.
        throw Failure(Failure::badSecrets);
    }
}

Party::Party(std::string_view code, Role role, ByteView sid) : Party(code, role, sid, nullptr) {}

Party Party::withScalar(std::string_view code, Role role, ByteView sid, ByteView scalar) {
    return Party(code, role, sid, &scalar);
}

// A null scalar means draw a random one; a given one makes the share repeatable and must pass
// scalarFrom.
Party::Party(std::string_view code, Role role, ByteView sid, const ByteView* scalar) : role_(role) {
    if (sid.size() != sidBytes) throw Failure(Failure::badSID);
    std::string canonical = canonicalForExchange(code);
    Curve curve;
    Bytes gx = generatorX(curve, canonical);
    ossl::EcPoint g = curve.pointWithX(gx);
    if (!g) throw Failure(Failure::badCode);
    scalar_ = scalar ? Bytes(scalar->begin(), scalar->end()) : curve.randomScalar();
    ossl::BigNum k = curve.scalarFrom(scalar_);
    sid_.assign(sid.begin(), sid.end());
    share_ = curve.multiplyX(k.get(), g.get());
}

Party::~Party() {
    wipe(scalar_);
}

// Ids and shares are checked for length before any curve work, and a share that is no x on the
// curve is refused.
Session Party::finish(ByteView peerShare, ByteView peerSID) const {
    if (peerSID.size() != sidBytes) throw Failure(Failure::badSID);
    if (peerShare.size() != shareBytes) throw Failure(Failure::badShare);
    Curve curve;
    ossl::EcPoint peer = curve.pointWithX(peerShare);
    if (!peer) throw Failure(Failure::badShare);
    ossl::BigNum k = curve.scalarFrom(scalar_);
    Bytes shared = curve.multiplyX(k.get(), peer.get());
    Bytes bound = role_ == Role::phone ? transcript(sid_, peerSID, share_, peerShare)
                                       : transcript(peerSID, sid_, peerShare, share_);
    // Salting with the transcript's hash ties the key to this exchange: if the two ends saw
    // different ids or shares, their keys differ.
    Sha256Digest salt = sha256(bound);
    Bytes isk = hkdfSha256(shared, salt, viewOf(CryptoLabels::syncPakeSessionKeyInfo), 32);
    wipe(shared);
    return Session(std::move(isk), std::move(bound));
}

// Ends the process when no random bytes can be had, so callers never handle a failure or go on
// without them.
Bytes randomBytes(std::size_t count) {
    try {
        return plimsy::randomBytes(count);
    } catch (const CryptoError&) {
        std::abort();
    }
}

std::string randomHex(std::size_t count) {
    return toHex(randomBytes(count));
}

}  // namespace plimsy::SyncPAKE

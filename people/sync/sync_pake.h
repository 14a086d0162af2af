// The Wi-Fi pairing: a password-authenticated key exchange on P-256 over a short typed code.
//
// Both devices turn the code into the same curve point (try-and-increment on SHA-256), run
// Diffie-Hellman on that point with 32-byte x-coordinate shares, bind both session ids and
// shares into a transcript, derive a session key with HKDF and prove the code to each other
// with HMAC confirmation tags, the phone first. Only then does the Mac seal the long-term
// pairing secrets under a key derived from the session key.
//
// Also the one source of random bytes of the sync (session ids, connection nonces, pairing
// secrets, mirror epochs, mark ids).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "people/base/bytes.h"
#include "people/base/crypto_labels.h"
#include "people/base/errors.h"
#include "people/sync/sync_secrets.h"

namespace plimsy::SyncPAKE {

inline constexpr std::string_view suite = CryptoLabels::syncPakeSuite;
inline constexpr std::size_t shareBytes = 32;
inline constexpr std::size_t sidBytes = 16;

enum class Role { phone, mac };

std::string_view rawValue(Role role);
std::optional<Role> roleFromRawValue(std::string_view raw);
void to_json(nlohmann::json& json, Role role);
void from_json(const nlohmann::json& json, Role& role);

class Failure : public Error {
public:
    enum Kind { badCode, badShare, badSID, wrongCode, badSecrets };

    explicit Failure(Kind kind);
    Kind kind() const { return kind_; }
    bool operator==(const Failure& other) const { return kind_ == other.kind_; }

private:
    Kind kind_;
};

// The code's generator point as 33 bytes of compressed SEC1 (0x02, then x): the first of
// SHA-256(suite, 0x00, canonical code, counter as 4 bytes big-endian) for counter 0, 1, ...
// 1023 that is the x-coordinate of a curve point. Takes an 8-symbol sync code or a 6-symbol
// head-start code in any spelling; throws Failure badCode otherwise.
Bytes generator(std::string_view code);

// Five items, each as its 4-byte big-endian length and its bytes: the suite, the phone's
// session id, the Mac's session id, the phone's share, the Mac's share (153 bytes when valid).
Bytes transcript(ByteView phoneSID, ByteView macSID, ByteView phoneShare, ByteView macShare);

// A finished exchange: the session key and the transcript it is bound to.
class Session {
public:
    Session(Bytes isk, Bytes transcript);
    Session(const Session&) = default;
    Session(Session&&) = default;
    Session& operator=(const Session&) = default;
    Session& operator=(Session&&) = default;
    ~Session();

    const Bytes& isk() const { return isk_; }
    const Bytes& transcript() const { return transcript_; }

    // HMAC-SHA256 under isk of "confirm|", the role's raw value, "|" and the transcript.
    Bytes tag(Role role) const;
    // True only for the tag that `from` makes under this session; compared in constant time.
    bool verify(ByteView tag, Role from) const;

    // The secrets as JSON (sorted keys, ISO-8601 date), sealed with ChaCha20-Poly1305 under
    // HKDF(isk, no salt, the secrets label) with the transcript as associated data.
    Bytes sealSecrets(const SyncSecrets& secrets) const;
    // Every failure (short box, authentication, JSON, invalid secrets) throws Failure badSecrets.
    SyncSecrets openSecrets(ByteView box) const;

private:
    Bytes secretsKey() const;

    Bytes isk_;
    Bytes transcript_;
};

// One device's side of an exchange. The scalar never leaves it and is wiped with it.
class Party {
public:
    // Throws Failure badSID (own id not 16 bytes), then badCode; a failing key generation
    // throws CryptoError.
    Party(std::string_view code, Role role, ByteView sid);
    // The same with a fixed 32-byte big-endian scalar, for reproducible test vectors only; a
    // scalar of 0 or not below the group order throws CryptoError.
    static Party withScalar(std::string_view code, Role role, ByteView sid, ByteView scalar);

    Party(Party&&) noexcept = default;
    Party& operator=(Party&&) noexcept = default;
    Party(const Party&) = delete;
    Party& operator=(const Party&) = delete;
    ~Party();

    Role role() const { return role_; }
    const Bytes& sid() const { return sid_; }
    // The x-coordinate of scalar times the code's generator, 32 bytes big-endian.
    const Bytes& share() const { return share_; }

    // Throws Failure badSID (peer id not 16 bytes), then badShare (not 32 bytes, or not the
    // x-coordinate of a curve point); a failing point product throws CryptoError.
    Session finish(ByteView peerShare, ByteView peerSID) const;

private:
    Party(std::string_view code, Role role, ByteView sid, const ByteView* scalar);

    Role role_;
    Bytes sid_;
    Bytes share_;
    Bytes scalar_;
};

// Bytes from the system's secure random generator. A failing generator ends the process:
// the sync never continues on weaker bytes.
Bytes randomBytes(std::size_t count);
// randomBytes(count) as lower-case hex, 2 * count characters.
std::string randomHex(std::size_t count);

}  // namespace plimsy::SyncPAKE

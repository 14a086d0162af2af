// What a phone and a Mac share for as long as they stay paired: the salt of the salted handle
// keys, the key material of the sealed channel, the pairing's id and the nonce of its
// head-start bundles. The Mac makes them when a pairing succeeds and hands them to the phone
// sealed under the exchange's session key.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "people/base/bytes.h"
#include "people/base/date.h"

namespace plimsy {

struct SyncSecrets {
    std::string handleSalt;   // 64 lower-case hex characters
    Bytes sealKey;            // 32 bytes
    std::string pairingID;    // 32 lower-case hex characters
    std::string bundleNonce;  // 32 lower-case hex characters
    Date pairedAt;            // whole seconds

    // New secrets at a pairing: a re-pairing keeps the salt and the bundle nonce of `keeping`
    // (as they are, unchecked), so keys the phone holds stay valid; the seal key and the
    // pairing id are always new. pairedAt is `now` rounded down to the second.
    static SyncSecrets fresh(const std::optional<SyncSecrets>& keeping, Date now);

    // Every text has its length and only 0-9 and a-f (upper-case hex is not valid); the seal key
    // has 32 bytes. pairedAt is not checked.
    bool isValid() const;
    // The salt's fingerprint (HandleKey::fingerprint): 8 hex characters.
    std::string fingerprint() const;

    bool operator==(const SyncSecrets&) const = default;
};

// {"bundleNonce","handleSalt","pairedAt","pairingID","sealKey"}: the seal key in Base64, the
// date as ISO-8601 in UTC with whole seconds. All five keys are required; others are ignored.
void to_json(nlohmann::json& json, const SyncSecrets& secrets);
void from_json(const nlohmann::json& json, SyncSecrets& secrets);

}  // namespace plimsy

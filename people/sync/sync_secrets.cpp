/*
 * Makes, checks and serializes the secrets of one pairing. fresh takes its random values from
 * SyncPAKE and does not run isValid on the result, so a salt or nonce carried over stays as
 * unchecked as it came. A single table of fields describes the JSON form.
 */
#include "people/sync/sync_secrets.h"

#include <cmath>

#include "people/handles/handle_key.h"
#include "people/sync/record_form.h"
#include "people/sync/sync_pake.h"

namespace plimsy {

namespace {

bool isLowerHexOfLength(const std::string& text, std::size_t length) {
    if (text.size() != length) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

SyncSecrets SyncSecrets::fresh(const std::optional<SyncSecrets>& keeping, Date now) {
    SyncSecrets secrets;
    // randomHex counts bytes and writes two digits for each, so 32 here gives the 64 characters
    // isValid asks for.
    secrets.handleSalt = keeping ? keeping->handleSalt : SyncPAKE::randomHex(32);
    secrets.sealKey = SyncPAKE::randomBytes(32);
    secrets.pairingID = SyncPAKE::randomHex(16);
    secrets.bundleNonce = keeping ? keeping->bundleNonce : SyncPAKE::randomHex(16);
    // The JSON date holds whole seconds, so a fraction kept here would make a record read back
    // differ under operator==: 1700000000.9 is stored as 1700000000.
    secrets.pairedAt = Date::since1970(std::floor(now.secondsSince1970));
    return secrets;
}

bool SyncSecrets::isValid() const {
    return isLowerHexOfLength(handleSalt, 64) && sealKey.size() == 32 && isLowerHexOfLength(pairingID, 32) &&
           isLowerHexOfLength(bundleNonce, 32);
}

std::string SyncSecrets::fingerprint() const {
    return HandleKey::fingerprint(handleSalt);
}

namespace {

// Kept in the keychain: the pairing time as ISO-8601 text, the seal key in Base64.
const recordform::Form<SyncSecrets> secretsForm{
    {"bundleNonce", &SyncSecrets::bundleNonce, recordform::text},
    {"handleSalt", &SyncSecrets::handleSalt, recordform::text},
    {"pairedAt", &SyncSecrets::pairedAt, recordform::isoDate},
    {"pairingID", &SyncSecrets::pairingID, recordform::text},
    {"sealKey", &SyncSecrets::sealKey, recordform::base64},
};

}  // namespace

PLIMSY_RECORD_JSON(SyncSecrets, secretsForm)

}  // namespace plimsy

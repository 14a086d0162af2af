#include "people/sync/sync_secrets.h"

#include <cmath>

#include "people/handles/handle_key.h"
#include "people/sync/sync_coding.h"
#include "people/sync/sync_pake.h"

namespace plimsy {

using namespace synccoding;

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
    secrets.handleSalt = keeping ? keeping->handleSalt : SyncPAKE::randomHex(32);
    secrets.sealKey = SyncPAKE::randomBytes(32);
    secrets.pairingID = SyncPAKE::randomHex(16);
    secrets.bundleNonce = keeping ? keeping->bundleNonce : SyncPAKE::randomHex(16);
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

void to_json(Json& json, const SyncSecrets& secrets) {
    json = Json::object();
    json["bundleNonce"] = secrets.bundleNonce;
    json["handleSalt"] = secrets.handleSalt;
    json["pairedAt"] = json::storeDate(secrets.pairedAt);
    json["pairingID"] = secrets.pairingID;
    json["sealKey"] = base64(secrets.sealKey);
}

void from_json(const Json& json, SyncSecrets& secrets) {
    SyncSecrets out;
    out.bundleNonce = requiredField(json, "bundleNonce", asString);
    out.handleSalt = requiredField(json, "handleSalt", asString);
    out.pairedAt = requiredField(json, "pairedAt", json::storeDateFrom);
    out.pairingID = requiredField(json, "pairingID", asString);
    out.sealKey = requiredField(json, "sealKey", asBase64);
    secrets = std::move(out);
}

}  // namespace plimsy

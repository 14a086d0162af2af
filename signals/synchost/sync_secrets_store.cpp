#include "signals/synchost/sync_secrets_store.h"

#include "people/base/json_coding.h"
#include "people/base/secret_store.h"

namespace plimsy {

std::string SyncKeychain::encode(const SyncSecrets& secrets) {
    nlohmann::json json = nlohmann::json::object();
    json["handleSalt"] = secrets.handleSalt;
    json["sealKey"] = base64Encode(secrets.sealKey);
    json["pairingID"] = secrets.pairingID;
    json["bundleNonce"] = secrets.bundleNonce;
    json["pairedAt"] = secrets.pairedAt.sinceReference();
    return json.dump();
}

std::optional<SyncSecrets> SyncKeychain::decode(ByteView data) {
    if (data.empty()) return std::nullopt;  // a cleared item
    nlohmann::json json = nlohmann::json::parse(data.begin(), data.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    auto text = [&](const char* key) -> const std::string* {
        auto it = json.find(key);
        return it != json.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
    };
    const std::string* salt = text("handleSalt");
    const std::string* key = text("sealKey");
    const std::string* pairing = text("pairingID");
    const std::string* nonce = text("bundleNonce");
    auto pairedAt = json.find("pairedAt");
    if (!salt || !key || !pairing || !nonce || pairedAt == json.end() || !pairedAt->is_number())
        return std::nullopt;
    SyncSecrets secrets;
    secrets.handleSalt = *salt;
    if (!base64Decode(*key, secrets.sealKey)) return std::nullopt;
    secrets.pairingID = *pairing;
    secrets.bundleNonce = *nonce;
    secrets.pairedAt = Date::sinceReferenceDate(pairedAt->get<double>());
    if (!secrets.isValid()) return std::nullopt;
    return secrets;
}

std::optional<SyncSecrets> SyncKeychain::load() {
    auto data = item.read(*store_);
    if (!data) return std::nullopt;
    return decode(*data);
}

void SyncKeychain::save(const SyncSecrets& secrets) {
    // The secret service replaces an existing item under the same attributes and adds one
    // otherwise, which is the update-then-add of a keychain in one call.
    item.write(*store_, bytesOf(encode(secrets)));
}

void SyncKeychain::clear() {
    // Delete rather than blank the item, then make sure nothing loads any more.
    try {
        store_->remove(service, account);
    } catch (const SecretStoreError&) {
        // Whether the secrets are gone is decided by the load below, not by the removal.
    }
    std::optional<Bytes> left;
    try {
        left = store_->load(service, account);
    } catch (const SecretStoreError&) {
        throw SyncSecretsClearError();  // cannot tell whether the secrets are gone
    }
    if (left && decode(*left)) throw SyncSecretsClearError();
}

}  // namespace plimsy

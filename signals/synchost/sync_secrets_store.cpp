#include "signals/synchost/sync_secrets_store.h"

#include "people/base/json_coding.h"
#include "people/base/secret_store.h"
#include "people/sync/record_form.h"

namespace plimsy {

namespace {

using namespace recordform;

// pairedAt: seconds since 2001-01-01, as a JSON number.
void writeReferenceSeconds(Json& out, const Date& at) {
    detail::writeReal(out, at.sinceReference());
}
Date readReferenceSeconds(const Json& value) {
    return Date::sinceReferenceDate(detail::readReal(value));
}
constexpr Coding<Date> referenceSeconds{&writeReferenceSeconds, &readReferenceSeconds};

const Form<SyncSecrets> secretsItemForm{
    {"handleSalt", &SyncSecrets::handleSalt, text},         {"sealKey", &SyncSecrets::sealKey, base64},
    {"pairingID", &SyncSecrets::pairingID, text},           {"bundleNonce", &SyncSecrets::bundleNonce, text},
    {"pairedAt", &SyncSecrets::pairedAt, referenceSeconds},
};

}  // namespace

std::string SyncKeychain::encode(const SyncSecrets& secrets) {
    nlohmann::json json;
    secretsItemForm.write(json, secrets);
    return json.dump();
}

std::optional<SyncSecrets> SyncKeychain::decode(ByteView data) {
    if (data.empty()) return std::nullopt;  // a cleared item
    std::optional<SyncSecrets> secrets;
    try {
        secrets =
            secretsItemForm.decode(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    } catch (const json::JsonError&) {
        return std::nullopt;  // not the item's JSON: reads as no secrets
    }
    if (!secrets->isValid()) return std::nullopt;
    return secrets;
}

std::optional<SyncSecrets> SyncKeychain::load() {
    auto data = item.read(*store_);
    if (!data || data->empty()) return std::nullopt;  // none, or cleared
    auto secrets = decode(*data);
    if (!secrets) throw SyncSecretsDamagedError();
    return secrets;
}

void SyncKeychain::save(const SyncSecrets& secrets) {
    // The secret service replaces an existing item under the same attributes and adds one
    // otherwise, which is the update-then-add of a keychain in one call.
    item.write(*store_, bytesOf(encode(secrets)));
}

void SyncKeychain::unlock() {
    store_->unlock();
}

void SyncKeychain::clear() {
    try {
        item.clear(*store_);
    } catch (const SecretStoreError& refused) {
        throw SyncSecretsClearError(refused.what(), keyringAnswerOf(refused));  // the secrets may still load
    }
}

MacKeyringAnswer keyringAnswerOf(const SecretStoreError& error) {
    if (dynamic_cast<const SecretStoreLockedError*>(&error)) return MacKeyringAnswer::locked;
    if (dynamic_cast<const SecretStoreNoAnswerError*>(&error)) return MacKeyringAnswer::notAnswering;
    return MacKeyringAnswer::refused;
}

}  // namespace plimsy

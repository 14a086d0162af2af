#include "signals/synchost/pairing_record.h"

#include "people/base/secret_store.h"
#include "people/handles/handle_key.h"

namespace plimsy {

std::string PairingRecord::fingerprint() const {
    return HandleKey::fingerprint(salt);
}

std::string PairingRecord::encode() const {
    nlohmann::ordered_json json;
    json["salt"] = salt;
    json["nonce"] = nonce;
    return json.dump();
}

std::optional<PairingRecord> PairingRecord::decode(ByteView data) {
    if (data.empty()) return std::nullopt;
    nlohmann::json json = nlohmann::json::parse(data.begin(), data.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    auto salt = json.find("salt");
    auto nonce = json.find("nonce");
    if (salt == json.end() || nonce == json.end() || !salt->is_string() || !nonce->is_string())
        return std::nullopt;
    return PairingRecord{salt->get<std::string>(), nonce->get<std::string>()};
}

std::optional<PairingRecord> PairingKeychain::load() {
    // A locked, silent or refusing keyring is no answer, not "no record": the caller tells them.
    const std::optional<Bytes> data = item.read(*store_);
    if (!data) return std::nullopt;
    return PairingRecord::decode(*data);
}

void PairingKeychain::save(const PairingRecord& record) {
    item.write(*store_, bytesOf(record.encode()));
}

void PairingKeychain::clear() {
    item.clear(*store_);
}

}  // namespace plimsy

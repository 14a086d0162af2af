#include "signals/reading/high_water.h"

#include "people/base/atomic_file.h"
#include "people/base/json_coding.h"

namespace plimsy {

namespace fs = std::filesystem;

namespace {

const json::Json& requiredField(const json::Json& object, const char* key) {
    if (!object.is_object()) throw json::JsonError("json: expected an object");
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) throw json::JsonError(std::string("json: missing ") + key);
    return *found;
}

std::int64_t requiredInteger(const json::Json& object, const char* key) {
    const json::Json& value = requiredField(object, key);
    if (!value.is_number_integer()) throw json::JsonError(std::string("json: bad value for ") + key);
    return value.get<std::int64_t>();
}

}  // namespace

// The high-water mark keeps its own coder: its date is coded one of two ways, as the caller says.
json::Json HighWater::toJson(DateCoding coding) const {
    json::Json object = json::Json::object();
    object["saltFingerprint"] = saltFingerprint;
    object["sentAt"] =
        coding == DateCoding::iso8601 ? json::storeDate(sentAt) : json::Json(sentAt.sinceReference());
    object["messageRowID"] = messageRowID;
    object["callPK"] = callPK;
    object["chatRowID"] = chatRowID;
    object["contactCreatedMicros"] = contactCreatedMicros;
    return object;
}

HighWater HighWater::fromJson(const json::Json& value, DateCoding coding) {
    HighWater mark;
    mark.saltFingerprint = json::getRequired<std::string>(value, "saltFingerprint");
    const json::Json& sent = requiredField(value, "sentAt");
    if (coding == DateCoding::iso8601) {
        // Internet date-time without a fraction of a second, as the stores write it.
        if (sent.is_string() && sent.get_ref<const std::string&>().find('.') != std::string::npos)
            throw json::JsonError("json: bad value for sentAt");
        mark.sentAt = json::storeDateFrom(sent);
    } else {
        if (!sent.is_number()) throw json::JsonError("json: bad value for sentAt");
        mark.sentAt = Date::sinceReferenceDate(sent.get<double>());
    }
    mark.messageRowID = requiredInteger(value, "messageRowID");
    mark.callPK = requiredInteger(value, "callPK");
    mark.chatRowID = requiredInteger(value, "chatRowID");
    mark.contactCreatedMicros = requiredInteger(value, "contactCreatedMicros");
    return mark;
}

HighWaterStore HighWaterStore::inFolder(const fs::path& stateFolder) {
    return HighWaterStore(stateFolder / "high-water.json");
}

std::optional<HighWater> HighWaterStore::load() const {
    std::optional<std::string> text = readFileIfPresent(url_);
    if (!text) return std::nullopt;
    try {
        return HighWater::fromJson(json::decode(*text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void HighWaterStore::save(const HighWater& mark) const {
    if (url_.has_parent_path()) fs::create_directories(url_.parent_path());
    writeFileAtomically(url_, json::encode(mark.toJson()));
}

void HighWaterStore::clear() const {
    std::error_code ignored;
    fs::remove(url_, ignored);
}

}  // namespace plimsy

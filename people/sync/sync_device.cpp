/*
 * Turns a sync device into its wire word and back; both JSON functions go through the raw-text
 * pair, and a bad value throws before the target is written.
 */
#include "people/sync/sync_device.h"

#include "people/base/json_coding.h"

namespace plimsy {

std::string_view rawValue(SyncDevice device) {
    // Whatever is not mac comes out as "phone", so a third device would need its own branch here.
    return device == SyncDevice::mac ? "mac" : "phone";
}

std::optional<SyncDevice> syncDeviceFromRaw(std::string_view raw) {
    if (raw == "phone") return SyncDevice::phone;
    if (raw == "mac") return SyncDevice::mac;
    return std::nullopt;
}

void to_json(nlohmann::json& json, SyncDevice device) {
    json = std::string(rawValue(device));
}

void from_json(const nlohmann::json& json, SyncDevice& device) {
    if (!json.is_string()) throw json::JsonError("json: device is not text");
    auto found = syncDeviceFromRaw(json.get_ref<const std::string&>());
    if (!found) throw json::JsonError("json: unknown device " + json.get<std::string>());
    device = *found;
}

}  // namespace plimsy

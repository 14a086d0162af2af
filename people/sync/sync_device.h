// The device a synced edit was made on.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace plimsy {

enum class SyncDevice { phone, mac };

inline constexpr std::array<SyncDevice, 2> allSyncDevices{SyncDevice::phone, SyncDevice::mac};

std::string_view rawValue(SyncDevice device);
std::optional<SyncDevice> syncDeviceFromRaw(std::string_view raw);

// "phone" or "mac"; any other text fails to decode.
void to_json(nlohmann::json& json, SyncDevice device);
void from_json(const nlohmann::json& json, SyncDevice& device);

}  // namespace plimsy

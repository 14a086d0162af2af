// The person id of per-person sync records.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace plimsy::SyncPersonKey {

// The smallest of a person's keys in plain (byte) order; nothing for no keys.
std::optional<std::string> id(const std::vector<std::string>& keys);

}  // namespace plimsy::SyncPersonKey

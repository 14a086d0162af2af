// The reconnect reason kept on a phone person: {"reason", "setAt"}, both required.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"

namespace plimsy {

struct PersonReconnectReason {
    std::string reason;  // as set, not cleaned
    Date setAt;

    bool operator==(const PersonReconnectReason&) const = default;
};

void to_json(nlohmann::json& json, const PersonReconnectReason& reason);
void from_json(const nlohmann::json& json, PersonReconnectReason& reason);

}  // namespace plimsy

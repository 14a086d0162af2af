// A context-line edit as it travels between phone and Mac, and the Mac's queued form of it.
// Wire keys are short: i, k, b, a, at, d; dates are milliseconds since 1970.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/sync/sync_device.h"

namespace plimsy {

struct SyncContextEdit {
    static constexpr std::string_view idSuffix = "context";

    std::string id{};                 // person id, "|", "context"
    std::vector<std::string> keys{};  // the person's keys, ascending
    std::optional<std::string> before{};
    std::optional<std::string> after{};
    Date actedAt{};
    SyncDevice device = SyncDevice::phone;

    SyncContextEdit() = default;
    // Sorts the keys, cleans both lines and builds the id from the smallest key.
    SyncContextEdit(std::vector<std::string> keys, const std::optional<std::string>& before,
                    const std::optional<std::string>& after, Date actedAt, SyncDevice device);

    // The edit still fits the line the receiver holds now (ContextLine::same with `before`).
    bool applies(const std::optional<std::string>& current) const;

    bool operator==(const SyncContextEdit&) const = default;
};

// One edit made on the Mac and waiting for the phone, with the Mac's sequence number.
struct SyncMacContextEdit {
    std::int64_t seq = 0;
    SyncContextEdit edit{};
    bool operator==(const SyncMacContextEdit&) const = default;
};

// Decoding takes the values as they stand (no sorting, cleaning or id rebuilding).
void to_json(nlohmann::json& json, const SyncContextEdit& value);
void from_json(const nlohmann::json& json, SyncContextEdit& value);
void to_json(nlohmann::json& json, const SyncMacContextEdit& value);
void from_json(const nlohmann::json& json, SyncMacContextEdit& value);

}  // namespace plimsy

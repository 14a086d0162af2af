// What a send carries and a short description of the item being shared.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "people/base/bytes.h"
#include "people/base/date.h"

namespace plimsy {

enum class PayloadKind { photo, link, text, message, video };

inline constexpr std::array<PayloadKind, 5> allPayloadKinds{
    PayloadKind::photo, PayloadKind::link, PayloadKind::text, PayloadKind::message, PayloadKind::video};
// The case name: "photo", "link", "text", "message", "video".
std::string_view rawValue(PayloadKind kind);
std::optional<PayloadKind> payloadKindFromRaw(std::string_view raw);

struct SharedItemSummary {
    PayloadKind kind = PayloadKind::photo;
    std::string title;
    std::optional<std::string> subtitle;
    std::optional<Bytes> thumbnail;
    std::optional<Date> date;
    std::optional<std::string> link;  // the item's URL as text
    std::optional<double> duration;   // seconds of a video

    // Whether a playing time is known, whatever the kind.
    bool isVideo() const { return duration.has_value(); }

    bool operator==(const SharedItemSummary&) const = default;
};

void to_json(nlohmann::json& json, PayloadKind kind);
void from_json(const nlohmann::json& json, PayloadKind& kind);
// "kind" and "title" required; the rest left out when absent. The thumbnail as Base64, the date
// as a wire date (milliseconds since 1970), the link as text.
void to_json(nlohmann::json& json, const SharedItemSummary& item);
void from_json(const nlohmann::json& json, SharedItemSummary& item);

}  // namespace plimsy

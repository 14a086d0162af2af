// One decision or note the member made about one LinkedIn row, on either device, as it travels
// in the sync and as the Mac keeps it in its queue for the phone. Keys are the field names;
// "keys", "reason" and "update" are left out when absent.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/linkedin/linkedin_update_ask.h"
#include "people/sync/sync_device.h"

namespace plimsy {

struct SyncLinkedInAnswer {
    // Each travels as its own name; the last three are notes.
    enum class Kind { samePerson, notThem, notInPhone, linkTo, archive, unarchive, undoAuto, reason, update };
    static constexpr std::array<Kind, 9> allKinds{Kind::samePerson, Kind::notThem, Kind::notInPhone,
                                                  Kind::linkTo,     Kind::archive, Kind::unarchive,
                                                  Kind::undoAuto,   Kind::reason,  Kind::update};

    std::string profileURL;
    Kind kind = Kind::samePerson;
    std::optional<std::vector<std::string>> keys;  // the person named, for samePerson, notThem and linkTo
    Date actedAt;
    SyncDevice device = SyncDevice::phone;
    std::optional<std::string> reason;        // kind reason: the new reason; absent clears it
    std::optional<LinkedInUpdateAsk> update;  // kind update

    // The profile address, "|" and the kind's word: one id per row and kind.
    std::string id() const;
    // undoAuto, reason and update travel in the notes lists.
    bool isNote() const;

    bool operator==(const SyncLinkedInAnswer&) const = default;
};

std::string_view rawValue(SyncLinkedInAnswer::Kind kind);

void to_json(nlohmann::json& json, const SyncLinkedInAnswer& answer);
void from_json(const nlohmann::json& json, SyncLinkedInAnswer& answer);

}  // namespace plimsy

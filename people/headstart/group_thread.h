// A joined group chat as the people model keeps it: its members, counts, last activity and pins,
// with the standing of a member. Plain values; any thread may use them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/orbit/kind_rules.h"
#include "people/orbit/suggestion.h"
#include "people/repository/crew_member.h"

namespace plimsy {

// A joined group chat as the people model keeps it.
struct GroupThread {
    // A member's standing in a thread, in this order.
    enum class Standing { shown, realPerson, notAPerson };

    std::string id;
    std::optional<std::string> name;
    std::vector<CrewMember> members;  // members that are people of the store, in order
    std::int64_t notInContacts = 0;
    std::int64_t hidden = 0;
    std::vector<CrewMember> alsoNamed;
    std::optional<Date> lastAt;
    std::int64_t msgs90d = 0;
    bool pinned = false;  // the effective pin
    bool pinnedOnMac = false;
    bool pinnedOnPhone = false;
    bool unpinnedOnPhone = false;  // the phone unpinned over a Mac pin

    GroupThread() = default;
    // `pinned` is the Mac pin. The effective pin is the phone's pin, or the Mac pin when the
    // phone did not unpin; a phone unpin is dropped beside a phone pin.
    GroupThread(std::string id, std::optional<std::string> name, std::vector<CrewMember> members,
                std::int64_t notInContacts, std::int64_t hidden, std::vector<CrewMember> alsoNamed,
                std::optional<Date> lastAt, std::int64_t msgs90d, bool pinned, bool pinnedOnPhone,
                bool unpinnedOnPhone);

    std::vector<std::string> memberIDs() const;
    // members + alsoNamed + notInContacts + hidden.
    std::int64_t peopleCount() const;

    // No exclusion: realPerson when the flags hold remembered, doNotContact or markedAsMe,
    // else shown. Excluded as the user's own handle: realPerson; for any other reason: notAPerson.
    static Standing standing(std::optional<ExclusionReason> excluded, PersonFlags flags);

    bool operator==(const GroupThread&) const = default;
};

// The twelve field names as keys, dates as ISO-8601 text; "name" and "lastAt" left out when
// absent and optional when read, the rest required. The four pin fields are read as stored.
void to_json(nlohmann::json& json, const GroupThread& thread);
void from_json(const nlohmann::json& json, GroupThread& thread);

}  // namespace plimsy

// The content of a person card: everything its view lays out, taken from the person's row
// and details, with the sections it shows, its subtitle, context title and four hand-offs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "people/handoff/mac_handoff.h"
#include "signals/cards/mac_line.h"
#include "signals/cards/mac_person_details.h"
#include "signals/cards/mac_person_row.h"

namespace plimsy {

struct MacPersonCard {
    std::vector<std::string> tags;
    std::vector<std::string> crews;
    std::string name;
    std::string company;
    std::string city;  // the phone's city when it has one (even empty), else the card's
    std::optional<std::string> lastDay;
    std::int64_t msgs90d = 0;
    std::int64_t msgsTotal = 0;  // never below msgs90d
    std::vector<std::string> phones;
    std::vector<std::string> emails;
    std::vector<MacPersonGroup> groups;
    bool hasPhoto = false;
    std::optional<std::string> context;
    std::string firstName;

    explicit MacPersonCard(const MacPersonRow& row);

    bool showsTags() const { return !tags.empty(); }
    bool showsCrews() const { return !crews.empty(); }
    bool showsReach() const { return !phones.empty() || !emails.empty(); }
    bool showsGroups() const { return !groups.empty(); }
    // Company and city, the empty ones left out, joined by " · ". Nothing is trimmed.
    std::string subtitle() const;
    // "How you know " and the first name, as it stands.
    std::string contextTitle() const;

    // Call, message, e-mail and FaceTime, in that order, each with its link for the row's
    // details or without one.
    static std::vector<std::pair<MacHandoff, std::optional<Url>>> handoffs(const MacPersonRow& row);

    bool operator==(const MacPersonCard&) const = default;
};

}  // namespace plimsy

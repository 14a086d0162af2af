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

namespace plimsy {

// One person as the people pages list them, as far as the card reads it.
struct MacPersonRow {
    std::string name;
    std::string firstName;
    std::string company;
    std::string cardCity;
    std::optional<std::string> phoneCity;
    std::vector<std::string> tags;
    std::vector<std::string> crews;
    std::optional<std::string> lastDay;
    std::int64_t msgs90d = 0;
    MacPersonDetails details;
    std::optional<std::string> context;
    // Whether the row comes from a card group on this Mac or from a person only the phone knows.
    enum class Source { mac, phoneOnly };
    Source source = Source::mac;
    // One line per placed or pending Type, in Type order.
    std::vector<MacLine> lines;

    // No line has a ring (also when there are no lines).
    bool isUnplaced() const {
        for (const auto& line : lines)
            if (!line.isPending()) return false;
        return true;
    }

    bool operator==(const MacPersonRow&) const = default;
};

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

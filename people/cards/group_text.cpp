/*
 * Prepares the recipients of a message. pick reduces a person's handles to one address, smsURL
 * turns addresses into a single sms: link, and splitByType sorts ids into labelled groups of at
 * most maxRecipients. The three share no state and can be called independently.
 */
#include "people/cards/group_text.h"

#include <algorithm>
#include <array>

#include "people/base/unicode.h"
#include "people/cards/message_address.h"
#include "people/handoff/handoff_route.h"

namespace plimsy {

namespace MessageAddress {

namespace {

bool keepsInSmsAddress(char32_t c) {
    return MacHandoffRoute::isComposeAllowed(c) || c == U'@' || c == U'+';
}

}  // namespace

std::optional<std::string> pick(const std::vector<ReachHandle>& handles) {
    // Answers false or nothing to each question, so choose has only the handles themselves to go
    // by. The answers are matched to the fields by position.
    MessageAddress::Evidence none{
        [](const ReachHandle&) { return false; },
        [](const ReachHandle&) { return std::optional<Date>(); },
        [](const ReachHandle&) { return std::optional<DayNumber>(); },
        [](const ReachHandle&) { return std::optional<std::int64_t>(); },
        [](const ReachHandle&) { return false; },
        [](const ReachHandle&) { return false; },
    };
    auto choice = choose(handles, none);
    if (!choice) return std::nullopt;
    return choice->address;
}

std::optional<Url> smsURL(const std::vector<std::string>& addresses) {
    std::vector<std::string> kept;
    for (const auto& address : addresses) {
        std::u32string scalars;
        for (char32_t c : unicode::toScalars(address))
            if (!unicode::isWhiteSpace(c)) scalars.push_back(c);
        // White space is removed inside the address as well, so "+1 20 34" becomes "+12034"; an
        // address of white space alone is dropped.
        if (!scalars.empty()) kept.push_back(unicode::fromScalars(scalars));
    }
    if (kept.empty()) return std::nullopt;
    // Sorting makes the link the same for the same recipients in any order; duplicates remain.
    std::sort(kept.begin(), kept.end());
    if (kept.size() == 1) return Url::parse("sms:" + percentEncoded(kept.front(), &keepsInSmsAddress));
    std::string joined;
    for (const auto& address : kept) {
        // The comma is added after encoding, so it stays a plain separator between addresses.
        if (!joined.empty()) joined += ",";
        joined += percentEncoded(address, &keepsInSmsAddress);
    }
    return Url::parse("sms:" + joined);
}

}  // namespace MessageAddress

namespace SendLimits {

std::vector<Group> splitByType(const std::vector<std::string>& ids,
                               const std::map<std::string, std::vector<Placement>>& placements) {
    // One bucket per Type in Type order, then the unplaced.
    std::array<std::vector<std::string>, allLayers.size() + 1> buckets;
    for (const auto& id : ids) {
        // The index past the last Type means unplaced, and also serves below as the sign that
        // nothing has been found yet.
        std::size_t bucket = allLayers.size();
        if (auto found = placements.find(id); found != placements.end()) {
            // Types form the outer loop, so an id with several placements goes to the earliest in
            // Type order, whatever the order of its placements. Each id lands in one bucket.
            for (std::size_t i = 0; i < allLayers.size() && bucket == allLayers.size(); ++i) {
                for (const auto& placement : found->second) {
                    if (placement.layer() == allLayers[i]) {
                        bucket = i;
                        break;
                    }
                }
            }
        }
        buckets[bucket].push_back(id);
    }
    std::vector<Group> groups;
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        const auto& members = buckets[i];
        if (members.empty()) continue;
        const std::string label = i < allLayers.size() ? std::string(name(allLayers[i])) : "Unassigned";
        // A bucket of exactly maxRecipients stays whole and its label gets no number.
        if (members.size() <= maxRecipients) {
            groups.push_back({label, members});
            continue;
        }
        // With a limit of 10, 23 members would become runs 1, 2 and 3 of 10, 10 and 3. The limit
        // must be above zero, or start would never advance.
        for (std::size_t start = 0, run = 1; start < members.size(); start += maxRecipients, ++run) {
            auto end = members.begin() +
                       static_cast<std::ptrdiff_t>(std::min(members.size(), start + maxRecipients));
            groups.push_back(
                {label + " " + std::to_string(run),
                 std::vector<std::string>(members.begin() + static_cast<std::ptrdiff_t>(start), end)});
        }
    }
    return groups;
}

}  // namespace SendLimits

}  // namespace plimsy

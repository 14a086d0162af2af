/*
 * Picks one address to text a person at and tells which kind of evidence decided. choose() turns
 * the dialable phones into candidates in label order, then tries dated contact, an undated last
 * send, message counts and label order in turn, and falls back to e-mail. The evidence comes
 * through the caller's callbacks, which must be set, since calling an empty std::function throws.
 * macTwoWay() and macLastMessaged() read the same kinds of facts from a bundle row.
 */
#include "people/cards/message_address.h"

#include <algorithm>

#include "people/base/unicode.h"
#include "people/handles/dial_string.h"
#include "people/sync/record_form.h"

namespace plimsy {

std::string_view rawValue(AddressChoice::Rule rule) {
    switch (rule) {
        case AddressChoice::Rule::lastSent:
            return "lastSent";
        case AddressChoice::Rule::macLastMessaged:
            return "macLastMessaged";
        case AddressChoice::Rule::macMostTexted:
            return "macMostTexted";
        case AddressChoice::Rule::cardLabel:
            return "cardLabel";
        case AddressChoice::Rule::email:
            return "email";
    }
    return "cardLabel";
}

std::optional<AddressChoice::Rule> addressRuleFromRaw(std::string_view raw) {
    for (auto rule : allAddressRules)
        if (rawValue(rule) == raw) return rule;
    return std::nullopt;
}

void to_json(nlohmann::json& json, AddressChoice::Rule rule) {
    recordform::enumeration<allAddressRules>.write(json, rule);
}

void from_json(const nlohmann::json& json, AddressChoice::Rule& rule) {
    rule = recordform::enumeration<allAddressRules>.read(json);
}

}  // namespace plimsy

namespace plimsy::MessageAddress {

namespace {

bool contains(const std::string& text, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* word) { return text.find(word) != std::string::npos; });
}

std::string lowerLabel(const ReachHandle& handle) {
    return unicode::lowercased(handle.label.value_or(""));
}

// Points into the handles given to choose(), so it must not outlive them.
struct Candidate {
    const ReachHandle* handle;
    bool landline;
};

}  // namespace

// The order of the tests settles mixed labels: "work mobile" is 1, and "main fax" is 4 because fax
// is tested before main.
int labelRank(const std::optional<std::string>& label) {
    if (!label) return 3;
    std::string lower = unicode::lowercased(*label);
    if (lower.empty()) return 3;
    if (contains(lower, {"iphone"})) return 0;
    if (contains(lower, {"mobile", "cell"})) return 1;
    if (contains(lower, {"fax", "pager"})) return 4;
    if (contains(lower, {"main"})) return 2;
    return 3;
}

bool isLandline(const std::optional<std::string>& label) {
    // Ranks 0 and 1 are ruled out first, so "work mobile" is no landline although it names work.
    if (!label || labelRank(label) <= 1) return false;
    return contains(unicode::lowercased(*label), {"home", "work", "main", "fax", "pager", "landline"});
}

std::optional<std::string> address(const ReachHandle& handle) {
    if (handle.kind == ReachHandle::Kind::email) return handle.value;
    std::string part = unicode::trimWhitespace(DialString::dialablePart(handle.value));
    for (char32_t c : unicode::toScalars(part)) {
        if (unicode::hasNumericType(c)) return part;
    }
    return std::nullopt;
}

bool macTwoWay(const HeadStartBundle::Row& row) {
    // Zero messages give false, as do 12 of 12 sent by the user; 11 of 12 give true.
    return row.msgs_me < row.msgs;
}

std::optional<DayNumber> macLastMessaged(const HeadStartBundle::Row& row) {
    if (row.msgs <= 0) return std::nullopt;
    if (row.last_msg_at) {
        // An unreadable day does not end the search; last_at is tried next.
        if (auto day = DayNumber::fromIso(*row.last_msg_at)) return day;
    }
    if (row.last_at) return DayNumber::fromIso(*row.last_at);
    return std::nullopt;
}

std::optional<AddressChoice> choose(const std::vector<ReachHandle>& handles, const Evidence& evidence) {
    using Rule = AddressChoice::Rule;
    std::vector<Candidate> candidates;
    bool hasMobile = false;
    for (const auto& handle : handles) {
        // address() must have succeeded for each candidate, because choice() dereferences its
        // result.
        if (handle.kind != ReachHandle::Kind::phone || !address(handle)) continue;
        std::string lower = lowerLabel(handle);
        bool landline = labelRank(handle.label) >= 2 &&
                        contains(lower, {"home", "work", "main", "fax", "pager", "landline"});
        hasMobile = hasMobile || contains(lower, {"iphone", "mobile", "cell"});
        candidates.push_back({&handle, landline});
    }
    // iPhone and mobile labels share group 1, so between them the stored order decides, and the
    // sort must be stable to keep it.
    auto group = [](const Candidate& c) { return std::max(1, labelRank(c.handle->label)); };
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const Candidate& a, const Candidate& b) { return group(a) < group(b); });
    // The landline limits apply only when the person also has a mobile.
    auto limited = [&](const Candidate& c) { return hasMobile && c.landline; };
    auto choice = [](const Candidate& c, Rule rule) {
        return AddressChoice{*address(*c.handle), rule, c.handle->label};
    };

    // (2) The latest day of contact, by the phone's sends or the Mac's messages.
    const Candidate* best = nullptr;
    std::int64_t bestDay = 0;
    bool bestByPhone = false;
    std::int64_t bestCount = 0;
    for (const auto& c : candidates) {
        std::optional<std::int64_t> phoneDay;
        // A send to a limited landline counts only if the user picked it; its Mac messages count
        // only if they went both ways.
        if (!limited(c) || evidence.sentWasPicked(*c.handle)) {
            if (auto sent = evidence.sentAt(*c.handle)) phoneDay = DayNumber(*sent).value;
        }
        std::optional<std::int64_t> macDay;
        const bool macCounts = !limited(c) || evidence.macTwoWay(*c.handle);
        if (macCounts) {
            if (auto day = evidence.macLastDay(*c.handle)) macDay = day->value;
        }
        if (!phoneDay && !macDay) continue;
        // Either day stands in for a missing one, and the later wins: phone 100 and Mac 103 give
        // 103, credited to the Mac. Equal days are credited to the phone.
        std::int64_t day =
            std::max(phoneDay.value_or(macDay.value_or(0)), macDay.value_or(phoneDay.value_or(0)));
        bool byPhone = phoneDay && *phoneDay == day;
        // A one-sided landline's messages say nothing about where the person reads texts.
        std::int64_t count = macCounts ? evidence.macCount(*c.handle).value_or(0) : 0;
        // Ties on the day go to the phone's send, then to the higher count; a full tie keeps the
        // earlier candidate, so label order decides.
        bool better = !best || day > bestDay || (day == bestDay && byPhone && !bestByPhone) ||
                      (day == bestDay && byPhone == bestByPhone && count > bestCount);
        if (better) {
            best = &c;
            bestDay = day;
            bestByPhone = byPhone;
            bestCount = count;
        }
    }
    if (best) return choice(*best, bestByPhone ? Rule::lastSent : Rule::macLastMessaged);

    // (3) The phone's last send.
    for (const auto& c : candidates) {
        // Reached when no usable evidence had a date, so a last send without one can still decide.
        if (limited(c) && !evidence.sentWasPicked(*c.handle)) continue;
        if (evidence.lastSent(*c.handle)) {
            return choice(c, Rule::lastSent);
        }
    }
    // (4) The most texted.
    const Candidate* most = nullptr;
    std::int64_t mostCount = 0;
    for (const auto& c : candidates) {
        if (limited(c) && !evidence.macTwoWay(*c.handle)) continue;
        std::int64_t count = evidence.macCount(*c.handle).value_or(0);
        // Starting from 0 with a strict test leaves out numbers without messages and gives ties to
        // the earlier candidate.
        if (count > mostCount) {
            most = &c;
            mostCount = count;
        }
    }
    if (most) return choice(*most, Rule::macMostTexted);
    // (5) The first by label.
    for (const auto& c : candidates) {
        // A mobile is never limited, so with any candidate at all this loop returns; e-mail is
        // reached only when no phone is dialable.
        if (!limited(c)) return choice(c, Rule::cardLabel);
    }
    // (6) The first e-mail.
    for (const auto& handle : handles) {
        if (handle.kind == ReachHandle::Kind::email)
            return AddressChoice{handle.value, Rule::email, handle.label};
    }
    return std::nullopt;
}

}  // namespace plimsy::MessageAddress

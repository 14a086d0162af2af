/*
 * Counts reconnect reasons by label key and decides whether a matched person's reason is read from
 * the row or from the person. Both counts build on rowTally, which visits rows through
 * byProfileURL so that the spelling shown does not depend on the input order. For the per-person
 * lookups, confirmedRows is built first and its map is then handed to home and reason.
 */
#include "people/linkedin/linkedin_reasons.h"

#include <algorithm>

#include "people/linkedin/linkedin_row.h"
#include "people/linkedin/linkedin_tags.h"
#include "people/sync/record_form.h"

namespace plimsy {

namespace {

struct Tally {
    std::map<std::string, LinkedInReasonCount> byKey;

    void add(const std::string& shown) {
        // try_emplace leaves an existing entry alone, so the first spelling of a key is kept and
        // later ones only raise its count. A new entry starts at 0 and is raised to 1 on the next
        // line.
        auto [entry, isNew] = byKey.try_emplace(MemberTag::key(shown), LinkedInReasonCount{shown, 0});
        ++entry->second.people;
    }

    std::vector<LinkedInReasonCount> sorted() const {
        std::vector<LinkedInReasonCount> out;
        for (const auto& [key, count] : byKey) out.push_back(count);
        // Equal counts fall back to label order, and labels that compare equal stay in key order,
        // because the map is walked by key and the sort is stable.
        std::stable_sort(out.begin(), out.end(),
                         [](const LinkedInReasonCount& a, const LinkedInReasonCount& b) {
                             if (a.people != b.people) return a.people > b.people;
                             return LinkedInTags::compareLabels(a.reason, b.reason) < 0;
                         });
        return out;
    }
};

Tally rowTally(const std::vector<LinkedInRow>& rows) {
    Tally tally;
    for (const LinkedInRow* row : byProfileURL(rows)) {
        if (!row->reconnectReason) continue;
        // The label rule: words joined by single spaces, cut to 40 characters.
        if (std::optional<std::string> shown = MemberTag::clean(*row->reconnectReason)) tally.add(*shown);
    }
    return tally;
}

}  // namespace

namespace LinkedInReconnectReasons {

std::optional<std::string> clean(const std::optional<std::string>& reason) {
    if (!reason) return std::nullopt;
    return MemberTag::clean(*reason);
}

std::vector<LinkedInReasonCount> counts(const std::vector<LinkedInRow>& rows) {
    return rowTally(rows).sorted();
}

std::vector<LinkedInReasonCount> counts(const std::vector<LinkedInRow>& rows,
                                        const std::vector<std::string>& phone) {
    // Rows are tallied before the phone's reasons, so a row's spelling wins when both sides share
    // a key. Two rows and one phone reason under one key count as 3.
    Tally tally = rowTally(rows);
    for (const std::string& reason : phone)
        if (std::optional<std::string> cleaned = MemberTag::clean(reason)) tally.add(*cleaned);
    return tally.sorted();
}

}  // namespace LinkedInReconnectReasons

std::map<std::string, std::string> LinkedInReasonHome::confirmedRows(const std::vector<LinkedInRow>& rows) {
    std::map<std::string, std::string> out;
    for (const LinkedInRow* row : byProfileURL(rows))
        if (row->match.isConfirmed()) out.try_emplace(row->match.personID, row->profileURL);
    return out;
}

LinkedInReasonHome LinkedInReasonHome::home(const std::string& personID,
                                            const std::map<std::string, std::string>& confirmed) {
    auto found = confirmed.find(personID);
    // The mere presence of a confirmed row decides the home, whether or not that row has a reason.
    // reason may therefore show the person's own text while home still points to the row.
    if (found != confirmed.end()) return {Kind::row, found->second};
    return {Kind::person, personID};
}

std::optional<std::string> LinkedInReasonHome::reason(
    const std::string& personID, const std::map<std::string, LinkedInRow>& rows,
    const std::map<std::string, std::string>& confirmed,
    const std::map<std::string, PersonReconnectReason>& people) {
    if (auto url = confirmed.find(personID); url != confirmed.end()) {
        // A confirmed address with no row in the map, a row without a reason, or one that cleans
        // to nothing all fall through to the person's own reason.
        if (auto row = rows.find(url->second); row != rows.end() && row->second.reconnectReason) {
            if (std::optional<std::string> cleaned = MemberTag::clean(*row->second.reconnectReason))
                return cleaned;
        }
    }
    if (auto person = people.find(personID); person != people.end())
        return MemberTag::clean(person->second.reason);
    return std::nullopt;
}

namespace {

using namespace recordform;

const Form<PersonReconnectReason> personReasonForm{
    {"reason", &PersonReconnectReason::reason, text},
    {"setAt", &PersonReconnectReason::setAt, wireDate},
};

}  // namespace

PLIMSY_RECORD_JSON(PersonReconnectReason, personReasonForm)

}  // namespace plimsy

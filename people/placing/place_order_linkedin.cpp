/*
 * Turns LinkedIn rows into an ordered list of phone people. Links for unmatched rows are worked
 * out first, by address and then by name; the caller hands them to the ranking step, which gives
 * them the same tiers as likely matches. One comparison both picks the better of two leads for the
 * same person and sorts the result, so the two choices cannot disagree. Nothing is kept between
 * calls.
 */
#include "people/placing/place_order_linkedin.h"

#include <algorithm>
#include <limits>

#include "people/base/unicode.h"
#include "people/handles/handle_normalizer.h"
#include "people/placing/person_name_fold.h"

namespace plimsy::PlaceOrderLinkedIn {

// The bounds are the first and last enumerators of Tier, so a number outside 1 to 4 gives nothing
// instead of a Tier without a name. Adding a tier means moving the upper bound too.
std::optional<Tier> tierFromRaw(int raw) {
    if (raw < 1 || raw > 4) return std::nullopt;
    return static_cast<Tier>(raw);
}

std::string PhonePerson::fullName() const { return nameKey(given + " " + family); }

std::int64_t score(const LinkedInRow& row) {
    std::int64_t total = 0;
    if (row.messageCount > 0) total += Weights::messages;
    if (row.endorsedYou) total += Weights::endorsedYou;
    if (row.youEndorsed) total += Weights::youEndorsed;
    // The overlap counts only when the employer is set as well. A row with every signal reaches 2
    // + 1 + 1 + 1 = 5.
    if (row.sharedEmployerOverlap && row.sharedEmployer) total += Weights::sharedEmployerOverlap;
    return total;
}

std::string nameKey(std::string_view text) {
    const auto base = unicode::isAscii(text) ? unicode::lowercased(text) : PersonNameFold::key(text);
    std::string joined;
    // Words are joined by one space, so a space in the key means at least two words; implied
    // relies on this to turn away single names.
    for (const auto& piece : unicode::splitOnWhitespace(base)) {
        if (!joined.empty()) joined += ' ';
        joined += piece;
    }
    return joined;
}

ImpliedLinks implied(const std::vector<LinkedInRow>& rows, const std::vector<PhonePerson>& people) {
    std::map<std::string, std::set<std::string>> byEmail;
    std::map<std::string, std::set<std::string>> byName;
    for (const auto& person : people) {
        // Sets of ids let a person listed twice still count as one holder. These addresses go in
        // unchanged while row addresses are normalized below, so they must already be in
        // normalized form to be found.
        for (const auto& email : person.emails) byEmail[email].insert(person.id);
        const auto full = person.fullName();
        if (full.find(' ') != std::string::npos) byName[full].insert(person.id);
    }
    std::map<std::string, std::int64_t> rowsPerName;
    for (const auto& row : rows) {
        // Matched rows count too: with one Ann Lee confirmed and another unmatched, the name has
        // two rows and implies no link for the second.
        if (!row.archived) ++rowsPerName[nameKey(row.name)];
    }
    ImpliedLinks links;
    for (const auto& row : rows) {
        if (row.archived || row.match.kind != LinkedInMatch::Kind::none) continue;
        if (row.email) {
            if (const auto address = HandleNormalizer::email(*row.email)) {
                const auto found = byEmail.find(*address);
                // An address that is unknown or held by several people does not end the row; it
                // goes on to the name rule.
                if (found != byEmail.end() && found->second.size() == 1) {
                    links[row.profileURL] = *found->second.begin();
                    continue;
                }
            }
        }
        const auto key = nameKey(row.name);
        if (key.find(' ') == std::string::npos || rowsPerName[key] != 1) continue;
        const auto found = byName.find(key);
        if (found != byName.end() && found->second.size() == 1) links[row.profileURL] = *found->second.begin();
    }
    return links;
}

namespace {

// Gives false for equal leads, as the strict ordering of std::sort requires. A lead with a message
// date comes before one without.
bool linkedInLeadBefore(const Lead& a, const Lead& b, const RankMap& rank) {
    if (a.tier != b.tier) return a.tier < b.tier;
    if (a.score != b.score) return a.score > b.score;
    if (a.lastMessageAt != b.lastMessageAt) {
        if (!a.lastMessageAt) return false;
        if (!b.lastMessageAt) return true;
        return a.lastMessageAt->secondsSince1970 > b.lastMessageAt->secondsSince1970;
    }
    if (!rank.empty()) {
        const auto rankOf = [&rank](const std::string& id) {
            const auto found = rank.find(id);
            // A person without a rank gets the largest value and so falls behind lower ranks; two
            // such people tie here and are told apart by id.
            return found == rank.end() ? std::numeric_limits<std::int64_t>::max() : found->second;
        };
        const auto ra = rankOf(a.id);
        const auto rb = rankOf(b.id);
        if (ra != rb) return ra < rb;
    }
    return unicode::compareNfc(a.id, b.id) < 0;
}

Tier linkedInTier(bool confirmed, std::int64_t score) {
    if (confirmed) return score > 0 ? Tier::confirmedWithSignal : Tier::confirmed;
    return score > 0 ? Tier::likelyWithSignal : Tier::likely;
}

}  // namespace

std::vector<Lead> leads(const std::vector<LinkedInRow>& rows, const ImpliedLinks& implied, const RankMap& rank) {
    std::vector<Lead> kept;
    std::map<std::string, std::size_t> slot;
    for (const auto& row : rows) {
        if (row.archived) continue;
        const auto points = score(row);
        std::optional<Lead> lead;
        switch (row.match.kind) {
            case LinkedInMatch::Kind::confirmed:
                lead = Lead{row.match.personID, linkedInTier(true, points), points, row.lastMessageAt, false};
                break;
            case LinkedInMatch::Kind::likely:
                // With two or more candidates the person is in doubt, so the row gives no lead.
                if (row.candidates.size() < 2) {
                    lead = Lead{row.match.personID, linkedInTier(false, points), points, row.lastMessageAt, false};
                }
                break;
            case LinkedInMatch::Kind::rejected: break;
            case LinkedInMatch::Kind::none:
                if (const auto found = implied.find(row.profileURL); found != implied.end()) {
                    lead = Lead{found->second, linkedInTier(false, points), points, row.lastMessageAt, true};
                }
                break;
        }
        if (!lead) continue;
        const auto held = slot.find(lead->id);
        if (held == slot.end()) {
            // The id and the index are taken before the lead is moved away. Indexes in slot hold
            // because entries are only appended or replaced in place until the final sort.
            slot[lead->id] = kept.size();
            kept.push_back(std::move(*lead));
        } else if (linkedInLeadBefore(*lead, kept[held->second], rank)) {
            kept[held->second] = std::move(*lead);
        }
    }
    std::sort(kept.begin(), kept.end(), [&rank](const Lead& a, const Lead& b) { return linkedInLeadBefore(a, b, rank); });
    return kept;
}

std::vector<std::string> order(const std::vector<LinkedInRow>& rows, const ImpliedLinks& implied,
                               const RankMap& rank) {
    std::vector<std::string> ids;
    for (auto& lead : leads(rows, implied, rank)) ids.push_back(std::move(lead.id));
    return ids;
}

}  // namespace plimsy::PlaceOrderLinkedIn

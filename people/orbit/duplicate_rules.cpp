/*
 * Finds likely duplicate cards by collecting ids under shared keys and turning each group into
 * pairs. One pass over the inputs fills five groupings; these are then handed, strongest
 * precedence first, to a pair store that keeps the first reason recorded for a pair. Ids are
 * compared in NFC throughout the pairing, so canonically equivalent spellings count as one card.
 * The rest converts reasons and candidates to and from JSON and hashes candidates.
 */
#include "people/orbit/duplicate_rules.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

#include "people/base/json_coding.h"
#include "people/base/unicode.h"
#include "people/model/name_normalizer.h"
#include "people/sync/record_form.h"

namespace plimsy {

namespace {

// Indexed by the enum's numeric value, so the order here must follow the declaration order of
// DuplicateReason.
constexpr std::array<std::string_view, 4> kRawReasons{"same_phone", "same_email", "name+org", "name_split"};

bool textLess(const std::string& x, const std::string& y) {
    return unicode::compareNfc(x, y) < 0;
}
bool textEqual(const std::string& x, const std::string& y) {
    return unicode::compareNfc(x, y) == 0;
}

using Groups = std::unordered_map<std::string, std::vector<std::string>>;

// Keys in a fixed order, so that the pairs are met in the same order on every run.
std::vector<const std::pair<const std::string, std::vector<std::string>>*> sortedGroups(
    const Groups& groups) {
    // Holds pointers into the map, so the groups must outlive the result and not lose entries
    // while it is in use.
    std::vector<const std::pair<const std::string, std::vector<std::string>>*> out;
    out.reserve(groups.size());
    for (const auto& entry : groups) out.push_back(&entry);
    std::sort(out.begin(), out.end(), [](auto* x, auto* y) { return x->first < y->first; });
    return out;
}

// The pairs found so far, keyed by (smaller id, larger id) in NFC; the first reason stays.
class Pairs {
public:
    void add(const std::string& x, const std::string& y, DuplicateReason reason) {
        DuplicateCandidate candidate(x, y, reason);
        // Keeps an existing entry, so a pair sharing both phone and email stays samePhone. The
        // candidate is moved from only inside the call, after the key has been built from it.
        found_.try_emplace({unicode::nfc(candidate.a), unicode::nfc(candidate.b)}, std::move(candidate));
    }

    std::vector<DuplicateCandidate> sorted() const {
        // The map's order is code point order of the NFC forms: by a, then b.
        std::vector<DuplicateCandidate> out;
        out.reserve(found_.size());
        for (const auto& [key, candidate] : found_) out.push_back(candidate);
        return out;
    }

private:
    std::map<std::pair<std::string, std::string>, DuplicateCandidate> found_;
};

void addGroups(const Groups& groups, DuplicateReason reason, Pairs& pairs) {
    for (const auto* entry : sortedGroups(groups)) {
        const auto& ids = entry->second;
        if (ids.size() < 2) continue;
        // An id can occur twice in a group, for instance when an input is repeated. Equivalent ids
        // are made adjacent and reduced to the first one given, so the size limit counts distinct
        // cards.
        std::vector<std::string> distinct = ids;
        std::stable_sort(distinct.begin(), distinct.end(), textLess);
        distinct.erase(std::unique(distinct.begin(), distinct.end(), textEqual), distinct.end());
        // Six distinct ids still give 15 pairs; seven give none.
        if (distinct.size() < 2 || distinct.size() > DuplicateRules::maxGroup) continue;
        for (std::size_t i = 0; i < distinct.size(); ++i)
            for (std::size_t j = i + 1; j < distinct.size(); ++j) pairs.add(distinct[i], distinct[j], reason);
    }
}

}  // namespace

std::string_view rawValue(DuplicateReason reason) {
    return kRawReasons[static_cast<std::size_t>(reason)];
}

std::optional<DuplicateReason> duplicateReasonFromRawValue(std::string_view raw) {
    for (DuplicateReason reason : kAllDuplicateReasons)
        if (rawValue(reason) == raw) return reason;
    return std::nullopt;
}

// Both members use the same comparison, so they never take the same argument; equal ids keep the
// order given.
DuplicateCandidate::DuplicateCandidate(const std::string& x, const std::string& y, DuplicateReason reason)
    : a(textLess(y, x) ? y : x), b(textLess(y, x) ? x : y), reason(reason) {}

namespace DuplicateRules {

std::vector<DuplicateCandidate> candidates(const std::vector<Input>& inputs) {
    Groups byPhone, byEmail, byNameOrg, phoneOnly, emailOnly;
    for (const auto& input : inputs) {
        const auto phones = input.record.normalizedPhones();
        const auto emails = input.record.normalizedEmails();
        for (const auto& phone : phones) byPhone[phone].push_back(input.id);
        for (const auto& email : emails) byEmail[email].push_back(input.id);
        auto nameKey = NameNormalizer::fullNameKey(input.record.given(), input.record.family());
        // A card without a full-name key has already joined the phone and email groups; it only
        // misses the name-based ones.
        if (!nameKey) continue;
        // Folded, punctuation as spaces, single spaces: the name normaliser's own form.
        std::string orgKey = NameNormalizer::normalize(input.record.org());
        // Cards whose organisation normalises to nothing are left out, otherwise they would be
        // linked by name alone.
        if (!orgKey.empty()) byNameOrg[*nameKey + "|" + orgKey].push_back(input.id);
        // A card with both kinds of handle, or with neither, joins neither side of the split.
        if (!phones.empty() && emails.empty()) phoneOnly[*nameKey].push_back(input.id);
        if (!emails.empty() && phones.empty()) emailOnly[*nameKey].push_back(input.id);
    }

    Pairs pairs;
    // The order of these calls is the precedence of the reasons, because Pairs ignores later ones.
    addGroups(byPhone, DuplicateReason::samePhone, pairs);
    addGroups(byEmail, DuplicateReason::sameEmail, pairs);
    addGroups(byNameOrg, DuplicateReason::nameOrg, pairs);
    for (const auto* entry : sortedGroups(phoneOnly)) {
        auto other = emailOnly.find(entry->first);
        if (other == emailOnly.end()) continue;
        // Pairs every phones-only card with every addresses-only card of the same name, without
        // the group limit: 3 and 4 cards give 12 pairs. Cards on the same side are not paired
        // here.
        for (const auto& x : entry->second)
            for (const auto& y : other->second)
                if (!textEqual(x, y)) pairs.add(x, y, DuplicateReason::nameSplit);
    }
    return pairs.sorted();
}

}  // namespace DuplicateRules

void to_json(nlohmann::json& json, DuplicateReason value) {
    json = std::string(rawValue(value));
}

// Assigns only after a successful lookup, so the target keeps its value when this throws.
void from_json(const nlohmann::json& json, DuplicateReason& value) {
    if (!json.is_string()) throw json::JsonError("json: duplicate reason is not a string");
    auto found = duplicateReasonFromRawValue(json.get_ref<const std::string&>());
    if (!found) throw json::JsonError("json: unknown duplicate reason " + json.get<std::string>());
    value = *found;
}

namespace {

const recordform::Form<DuplicateCandidate> candidateForm{
    {"a", &DuplicateCandidate::a, recordform::text},
    {"b", &DuplicateCandidate::b, recordform::text},
    {"reason", &DuplicateCandidate::reason, recordform::coded<DuplicateReason>},
};

}  // namespace

PLIMSY_RECORD_JSON(DuplicateCandidate, candidateForm)

}  // namespace plimsy

std::size_t std::hash<plimsy::DuplicateCandidate>::operator()(
    const plimsy::DuplicateCandidate& value) const noexcept {
    // Hashes the ids as written, in line with the defaulted equality, which also compares them
    // without NFC.
    std::size_t seed = std::hash<std::string>{}(value.a);
    seed ^= std::hash<std::string>{}(value.b) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    seed ^= static_cast<std::size_t>(value.reason) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}

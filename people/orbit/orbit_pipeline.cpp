/*
 * Builds the orbit for one address book in a single call, keeping no state between calls. Order
 * matters in run: exclusions are settled first, because the household, the name indexes and the
 * ranking all ask that map who is kept. The cards excluded as the user's own then feed back in,
 * adding handles, surnames and named relations. Suggestions come last, since they need the widened
 * member facts and the final ranks.
 */
#include "people/orbit/orbit_pipeline.h"

#include <cstdio>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

#include "people/base/unicode.h"
#include "people/model/name_normalizer.h"
#include "people/orbit/creation_dates.h"
#include "people/orbit/ranker.h"
#include "people/orbit/utc_day.h"

namespace plimsy::OrbitPipeline {

namespace {

using Index = std::unordered_map<std::string, std::vector<std::string>>;

// A handle already in the set is not added again, so cards that share a number contribute it once.
void addHandles(std::set<NormalizedHandle>& into, const ContactRecord& record) {
    for (auto& handle : record.handles()) into.insert(std::move(handle));
}

}  // namespace

std::set<NormalizedHandle> markedSelfHandles(const std::vector<Person>& people) {
    std::set<NormalizedHandle> handles;
    for (const auto& person : people)
        if (person.flags.contains(PersonFlags::markedAsMe) && !person.restored)
            addHandles(handles, person.record);
    return handles;
}

// Every part is built so that plain text order gives the wanted order. Day 20000 on a card of
// fullness 3 becomes 99999999 - 20000 = 99979999, so the key is "999799990|1|" and the identifier.
// Day 20001 gives 99979998 and sorts before it, and a card without a day starts with "1" and sorts
// before both.
std::string tieKey(const ContactRecord& record, const SignalTotals& signals, bool phoneDatesAreReal) {
    std::optional<std::int64_t> day;
    // The card's own date counts only when the book's dates were found real. Otherwise, or when
    // the card has no date, the day from the signals is used if there is one.
    if (phoneDatesAreReal && record.createdAt)
        day = orbit_detail::utcDay(*record.createdAt);
    else if (signals.macCreatedAt)
        day = signals.macCreatedAt->value;

    std::string key;
    if (day) {
        constexpr std::int64_t top = 99999999;
        // Newer days give smaller numbers; days after the top floor at 0, and days so far
        // back that the difference would overflow stay at the largest number.
        std::int64_t number = *day >= top ? 0
                              : *day < top - std::numeric_limits<std::int64_t>::max()
                                  ? std::numeric_limits<std::int64_t>::max()
                                  : top - *day;
        // Padding to eight digits makes text order agree with number order for numbers of up to
        // eight digits. The largest 64-bit value has 19 digits, so the buffer also holds the
        // unclamped extreme.
        char text[32];
        std::snprintf(text, sizeof text, "%08lld", static_cast<long long>(number));
        key = std::string(text) + "0";
    } else {
        key = "1";
    }
    // Subtracting the fullness puts fuller cards first, and the identifier separates cards that
    // tie on everything else.
    return key + "|" + std::to_string(4 - CreationDates::fullness(record)) + "|" + record.identifier;
}

// Results are keyed by person.id, so ids must be unique: two entries with one id would share an
// exclusion, and the later one's suggestions and evidence would replace the earlier one's.
Output run(const std::vector<Person>& people, const MemberFacts& member, const RankingWeights& weights,
           DayNumber asOf, const Calendar& calendar) {
    Output out;

    // 1. Own handles: the member's and those of every card marked as the user.
    std::set<NormalizedHandle> ownHandles = member.ownHandles;
    ownHandles.merge(markedSelfHandles(people));

    // 2. Exclusions; a restored person is never left out.
    for (const auto& person : people) {
        // Restored is tested before the mark and the rules, so it overrides both. The mark comes
        // before classify, so a marked card reports the mark's rule id even if a rule would also
        // match. classify gets the member facts as passed in, without the handles gathered in step
        // 1.
        if (person.restored) continue;
        if (person.flags.contains(PersonFlags::markedAsMe)) {
            out.exclusions[person.id] =
                NotAPersonRules::Hit{ExclusionReason::selfHandle, std::string(markedAsMeRuleID)};
        } else if (auto hit = NotAPersonRules::classify(person.record, member)) {
            out.exclusions[person.id] = std::move(*hit);
        }
    }
    auto kept = [&](const Person& person) { return out.exclusions.count(person.id) == 0; };

    // 3. The user's own cards, whichever rule found them.
    std::vector<const Person*> selfPeople;
    // The pointers refer to elements of people, which stays unchanged for the whole run. A
    // restored card marked as the user has no exclusion and so is not collected here.
    for (const auto& person : people) {
        auto it = out.exclusions.find(person.id);
        if (it != out.exclusions.end() && it->second.reason == ExclusionReason::selfHandle)
            selfPeople.push_back(&person);
    }

    // 4-5. Household: kept people who share a handle with the user or the user's cards.
    std::set<NormalizedHandle> householdHandles = ownHandles;
    // Handles of cards that classify found to be the user's widen only this set. The ownHandles
    // put into out.member stay as step 1 left them.
    for (const Person* self : selfPeople) addHandles(householdHandles, self->record);
    for (const auto& person : people) {
        if (!kept(person) || householdHandles.empty()) continue;
        bool shares = false;
        bool sharesPhone = false;
        // The scan does not stop at the first match, because a phone outranks an email: a card
        // that shares an email first and a phone later is recorded as phone.
        for (const auto& handle : person.record.handles()) {
            if (!householdHandles.count(handle)) continue;
            shares = true;
            sharesPhone = sharesPhone || handle.kind == HandleKind::phone;
        }
        if (shares) out.household[person.id] = sharesPhone ? HandleKind::phone : HandleKind::email;
    }

    // 6. Surnames of the user's own cards.
    std::set<std::string> surnames = member.surnames;
    for (const Person* self : selfPeople) {
        std::string surname = NameNormalizer::normalize(self->record.familyName);
        if (!surname.empty()) surnames.insert(std::move(surname));
    }

    // 7. Name indexes over the kept people.
    Index byFullName, byDisplayName;
    // Each name keeps a list of ids, not a single id, so that step 8 can tell a unique name from a
    // shared one. Someone without a full-name key is found by display name only.
    for (const auto& person : people) {
        if (!kept(person)) continue;
        if (auto key = NameNormalizer::fullNameKey(person.record.givenName, person.record.familyName))
            byFullName[*key].push_back(person.id);
        byDisplayName[NameNormalizer::normalize(person.record.displayName())].push_back(person.id);
    }

    // 8. Relations named on the user's own cards, when they lead to exactly one person.
    std::map<std::string, RelationKind> relations;
    for (const Person* self : selfPeople) {
        for (const auto& related : self->record.relatedNames) {
            auto kind = classifyRelation(related.label);
            if (!kind) continue;
            const std::vector<std::string>* candidates = nullptr;
            auto fullKey = NameNormalizer::fullNameKey(related.name);
            auto full = fullKey ? byFullName.find(*fullKey) : byFullName.end();
            // The display name is tried only when the full name finds nobody. Two kept cards under
            // the same full name therefore give no relation, even if a display name would be
            // unique. If several entries lead to the same person, the last one wins.
            if (full != byFullName.end()) {
                candidates = &full->second;
            } else {
                auto shown = byDisplayName.find(NameNormalizer::normalize(related.name));
                if (shown != byDisplayName.end()) candidates = &shown->second;
            }
            if (candidates && candidates->size() == 1) relations[candidates->front()] = *kind;
        }
    }

    // 9. Family names of the user's family.
    for (const auto& [id, kind] : relations) {
        // Adds the surname from the relative's own card, so relatives named differently from the
        // user still widen the surnames handed to the suggestion rules.
        if (kind != RelationKind::family) continue;
        for (const auto& person : people) {
            if (person.id != id) continue;
            std::string surname = NameNormalizer::normalize(person.record.familyName);
            if (!surname.empty()) surnames.insert(std::move(surname));
            break;
        }
    }

    // 10. The member facts as the book widens them.
    out.member = MemberFacts{ownHandles, surnames, member.workDomains, member.ownFullNames};

    // 11. Are the creation dates worth using?
    std::vector<Date> createdDates;
    // Excluded cards count here too, both in the dates and in the total, because the question is
    // about the whole book.
    for (const auto& person : people)
        if (person.record.createdAt) createdDates.push_back(*person.record.createdAt);
    const bool phoneDatesAreReal =
        CreationDates::areReal(createdDates, static_cast<std::int64_t>(people.size()));
    out.contactsSince = ContactsSince::realness(people);

    // 12. Ranking.
    std::vector<RankInput> inputs;
    for (const auto& person : people)
        if (kept(person))
            inputs.push_back(RankInput{person.id, person.signals,
                                       tieKey(person.record, person.signals, phoneDatesAreReal)});
    const Ranker ranker(weights);
    out.ranked = ranker.rank(inputs, asOf);
    // Must follow rank, since it adds up weights from the front of the sorted list. The result can
    // be larger than that list, because it is raised to headMin even when few people are kept.
    out.headSize = ranker.headSize(out.ranked);

    // 13. Positions of the people with a score.
    std::unordered_map<std::string, std::int64_t> position;
    // Positions start at 1, and a score of 0 gives none: scores 3.2, 1.1 and 0 yield ranks 1, 2
    // and no rank.
    for (std::size_t i = 0; i < out.ranked.size(); ++i)
        if (out.ranked[i].score > 0) position[out.ranked[i].id] = static_cast<std::int64_t>(i) + 1;

    // 14. Facts, suggestions and evidence.
    for (const auto& person : people) {
        if (!kept(person)) continue;
        auto household = out.household.find(person.id);
        PersonFacts facts;
        facts.id = person.id;
        facts.record = person.record;
        facts.containerTypes = person.containerTypes;
        facts.signals = person.signals;
        if (auto it = position.find(person.id); it != position.end()) facts.rank = it->second;
        if (auto it = relations.find(person.id); it != relations.end()) facts.relationToMember = it->second;
        facts.flags = person.flags;
        // The incoming household flag is dropped first, so one left from an earlier run cannot
        // outlive the shared handle that caused it.
        facts.flags.remove(PersonFlags::household);
        if (household != out.household.end()) {
            facts.flags.insert(PersonFlags::household);
            facts.sharedHandle = household->second;
        }

        auto suggestions = KindRules::suggest(facts, out.member, asOf);
        auto lines = Evidence::lines(person.signals, asOf, calendar);
        if (household != out.household.end())
            lines.insert(lines.begin(), std::string(Household::line(household->second)));
        const std::string organization = unicode::trimWhitespace(person.record.organization);
        // The employer is shown only when no rule had a suggestion. This test has to come before
        // suggestions is moved into the output.
        if (suggestions.empty() && !organization.empty()) lines.push_back("Works at " + organization);
        out.suggestions[person.id] = std::move(suggestions);
        out.evidence[person.id] = std::move(lines);
    }
    return out;
}

}  // namespace plimsy::OrbitPipeline

/*
 * Decides who comes when in the placing queue. queue() joins ready-made id lists by priority and
 * drops repeats; namesakes() and areaCodeMates() compute two such lists from candidates passed in.
 * Those functions work on their arguments alone, while areaCodeStep() reads the repositories and
 * hands what it gathers to areaCodeMates(). Codes are widened to their overlay family before
 * phones are compared, so a newer code of the same place still matches.
 */
#include "people/placing/place_order.h"

#include <algorithm>
#include <exception>

#include "people/cards/my_cards.h"
#include "people/contacts/reach_handle.h"
#include "people/labels/person_city.h"
#include "people/labels/tags_repository.h"
#include "people/labels/tags_settings.h"
#include "people/places/city_pull.h"
#include "people/placing/person_name_fold.h"
#include "people/repository/orbit_entries.h"
#include "people/repository/orbit_repository.h"
#include "people/repository/reach.h"

namespace plimsy::PlaceOrder {

std::string_view rawValue(Step step) {
    switch (step) {
        case Step::lastName:
            return "lastName";
        case Step::firstName:
            return "firstName";
        case Step::macReoffer:
            return "macReoffer";
        case Step::areaCode:
            return "areaCode";
        case Step::macReofferAgain:
            return "macReofferAgain";
        case Step::rest:
            return "rest";
    }
    // Reached only for a value outside the enumeration, such as one made by a cast.
    return "rest";
}

// Compares with rawValue(), so the two directions cannot drift apart. The match is exact, letter
// case included; a step missing from allSteps would not be found.
std::optional<Step> stepFromRaw(std::string_view raw) {
    for (const auto step : allSteps) {
        if (rawValue(step) == raw) return step;
    }
    return std::nullopt;
}

// A new family needs the array size raised here and in the header. The vectors are filled at
// program start, so static initializers in other source files must not rely on this table.
const std::array<std::vector<std::string>, 37> overlayFamilies{{
    {"415", "628"},        {"408", "669"},
    {"510", "341"},        {"213", "323"},
    {"310", "424"},        {"818", "747"},
    {"714", "657"},        {"909", "840"},
    {"916", "279"},        {"503", "971"},
    {"303", "720", "983"}, {"801", "385"},
    {"702", "725"},        {"214", "469", "972", "945"},
    {"817", "682"},        {"713", "281", "832", "346"},
    {"512", "737"},        {"210", "726"},
    {"405", "572"},        {"816", "975"},
    {"314", "557"},        {"402", "531"},
    {"312", "773", "872"}, {"847", "224"},
    {"630", "331"},        {"708", "464"},
    {"248", "947"},        {"317", "463"},
    {"615", "629"},        {"404", "470", "678", "770", "943"},
    {"704", "980"},        {"919", "984"},
    {"305", "786", "645"}, {"954", "754"},
    {"813", "656"},        {"304", "681"},
    {"208", "986"},
}};

std::vector<std::string> queue(const std::vector<std::string>& first,
                               const std::vector<std::string>& namesakes,
                               const std::vector<std::string>& ranked, std::int64_t size,
                               const std::vector<std::string>& headStart,
                               const std::set<std::string>& skippedLastTime,
                               const std::vector<std::string>& areaCode,
                               const std::vector<std::string>& linkedIn) {
    // Points into the caller's lists, so ids are copied only once they enter the result.
    std::vector<const std::string*> joined;
    const auto all = [&joined](const std::vector<std::string>& ids) {
        for (const auto& id : ids) joined.push_back(&id);
    };
    const auto unskipped = [&joined, &skippedLastTime](const std::vector<std::string>& ids) {
        for (const auto& id : ids) {
            if (!skippedLastTime.contains(id)) joined.push_back(&id);
        }
    };
    all(first);
    if (!headStart.empty()) {
        // With first {A}, headStart {B, C}, linkedIn {D}, ranked {C, E, B} and C skipped last
        // time, the queue is A, B, D, E, C. A skipped person who is in headStart or linkedIn but
        // not in ranked drops out altogether.
        unskipped(headStart);
        unskipped(linkedIn);
        unskipped(ranked);
        for (const auto& id : ranked) {
            if (skippedLastTime.contains(id)) joined.push_back(&id);
        }
    } else {
        all(namesakes);
        // A skipped person loses only the early place here and still appears if areaCode or ranked
        // holds them.
        unskipped(linkedIn);
        all(areaCode);
        all(ranked);
    }

    std::vector<std::string> result;
    // The views refer to the caller's strings, not to those in result, which move when that vector
    // grows.
    std::set<std::string_view> seen;
    for (const auto* id : joined) {
        if (!seen.insert(*id).second) continue;
        result.push_back(*id);
        if (static_cast<std::int64_t>(result.size()) >= size) break;
    }
    return result;
}

// {1, 2, 3} and {9} give 1, 9, 2, 3.
std::vector<std::string> alternate(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::string> result;
    result.reserve(a.size() + b.size());
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i < a.size()) result.push_back(a[i]);
        if (i < b.size()) result.push_back(b[i]);
    }
    return result;
}

std::vector<std::string> namesakes(const std::vector<Candidate>& candidates,
                                   const std::optional<MemberName>& member, bool firstNameLeads) {
    if (!member) return {};
    // Shared by both passes, so someone who matches on both names is listed once, under the family
    // name.
    std::set<std::string> taken;
    const auto pass = [&](const std::string& memberName, std::string Candidate::*field) {
        std::vector<std::string> found;
        const auto wanted = PersonNameFold::key(memberName);
        // A blank member name would otherwise match every candidate whose name is blank.
        if (wanted.empty()) return found;
        for (const auto& candidate : candidates) {
            // The id is inserted only after the name has matched; the other way round, the first
            // pass would mark everyone as taken and the second would find nobody.
            if (PersonNameFold::key(candidate.*field) == wanted && taken.insert(candidate.id).second) {
                found.push_back(candidate.id);
            }
        }
        return found;
    };
    // The family pass runs first even when first names lead; the flag changes only the
    // interleaving. For Ann Lee with candidates 1 Ann Lee, 2 Bo Lee and 3 Ann Roy, the lists are
    // {1, 2} and {3}, joined as 1, 3, 2, or as 3, 1, 2 when first names lead.
    const auto lastNames = pass(member->family, &Candidate::family);
    const auto firstNames = pass(member->given, &Candidate::given);
    return firstNameLeads ? alternate(firstNames, lastNames) : alternate(lastNames, firstNames);
}

std::vector<Step> steps(bool headStart) {
    if (headStart) return {Step::rest};
    return {allSteps.begin(), allSteps.end()};
}

// "720" gives {"303", "720", "983"}; a code in no family gives a set of itself.
std::set<std::string> family(std::string_view code) {
    for (const auto& members : overlayFamilies) {
        if (std::find(members.begin(), members.end(), code) != members.end()) {
            return {members.begin(), members.end()};
        }
    }
    return {std::string(code)};
}

std::set<std::string> memberCodes(const std::vector<LabeledPhone>& phones, const AreaCodeIndex& index) {
    std::set<std::string> codes;
    for (const auto& phone : phones) {
        if (!CityPull::isMobile(phone.label)) continue;
        const auto code = CityPull::areaCode(phone.number);
        if (!code || index.isNonGeographic(*code)) continue;
        // Two numbers of one family add its codes once, since the set drops repeats.
        codes.merge(family(*code));
    }
    return codes;
}

namespace {

bool placeOrderListsCode(const std::vector<std::string>& codes, const std::string& code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Some code is in no metro but in a statewide entry.
bool placeOrderIsStatewide(const std::set<std::string>& codes, const AreaCodeIndex& index) {
    return std::any_of(codes.begin(), codes.end(), [&index](const std::string& code) {
        // Metros are checked first, so a code listed both in a metro and statewide does not count
        // as statewide.
        const bool inMetro =
            std::any_of(index.metros().begin(), index.metros().end(),
                        [&code](const auto& metro) { return placeOrderListsCode(metro.codes, code); });
        if (inMetro) return false;
        return std::any_of(index.statewide().begin(), index.statewide().end(),
                           [&code](const auto& entry) { return placeOrderListsCode(entry.codes, code); });
    });
}

}  // namespace

std::vector<std::string> areaCodeMates(const std::vector<AreaCandidate>& candidates,
                                       const std::vector<LabeledPhone>& memberPhones,
                                       const std::optional<std::string>& memberTown,
                                       const std::set<std::string>& exclude, const AreaCodeIndex& index) {
    const auto codes = memberCodes(memberPhones, index);
    if (codes.empty()) return {};
    std::set<std::string> taken = exclude;
    std::vector<const AreaCandidate*> mates;
    for (const auto& candidate : candidates) {
        if (taken.contains(candidate.id)) continue;
        const auto mobile = CityPull::theMobile(candidate.phones, candidate.preferred, index);
        if (!mobile || !codes.contains(mobile->code)) continue;
        // Marked only on a match, so a later entry with the same id but other phones still gets
        // its chance.
        taken.insert(candidate.id);
        mates.push_back(&candidate);
    }
    const auto townKey = memberTown ? cityKey(*memberTown) : std::string();
    std::vector<std::string> result;
    result.reserve(mates.size());
    // With the town Helena and mates A in Billings, B in Helena and C without a town, the order
    // becomes B, A, C. Two passes keep the candidate order within each group. A missing town, or
    // one with an empty key, skips this branch.
    if (!townKey.empty() && placeOrderIsStatewide(codes, index)) {
        const auto inTown = [&townKey](const AreaCandidate* mate) {
            return mate->city && cityKey(*mate->city) == townKey;
        };
        for (const auto* mate : mates) {
            if (inTown(mate)) result.push_back(mate->id);
        }
        for (const auto* mate : mates) {
            if (!inTown(mate)) result.push_back(mate->id);
        }
        return result;
    }
    for (const auto* mate : mates) result.push_back(mate->id);
    return result;
}

std::vector<std::string> areaCodeStep(OrbitRepository& repository, TagsRepository& tags) {
    std::vector<ExcludedEntry> excluded;
    try {
        excluded = repository.excluded();
    } catch (const std::exception&) {
        // The step is a suggestion: without the user's own cards it finds no area-code mates.
    }
    MyCardsMeta meta;
    try {
        meta = repository.myCardsMeta();
    } catch (const std::exception&) {
        meta = MyCardsMeta{};
    }
    std::vector<LabeledPhone> memberPhones;
    for (const auto& card : MyCard::list(excluded, meta)) {
        try {
            const auto reach = repository.reach(card.id);
            for (const auto& handle : reach.phones) {
                if (handle.kind == ReachHandle::Kind::phone)
                    memberPhones.push_back(LabeledPhone{handle.label, handle.value});
            }
        } catch (const std::exception&) {
            // A card whose numbers cannot be read adds none; the others still count.
        }
    }
    const auto& index = AreaCodeIndex::bundled();
    // Without a usable code nobody can match, so the town and the candidates are not read at all.
    if (memberCodes(memberPhones, index).empty()) return {};

    std::optional<std::string> town;
    try {
        town = tags.tagsSettings().myCity;
    } catch (const std::exception&) {
        // No town of the user's: the area codes alone decide.
    }
    std::vector<CityCandidate> cityCandidates;
    try {
        cityCandidates = tags.cityCandidates();
    } catch (const std::exception&) {
        // The step is a suggestion: without candidates it orders nobody.
    }
    std::vector<AreaCandidate> candidates;
    candidates.reserve(cityCandidates.size());
    // The ids, phones and preferred values are moved out, so cityCandidates must not be read after
    // this loop.
    for (auto& candidate : cityCandidates) {
        candidates.push_back(AreaCandidate{
            .id = std::move(candidate.personID),
            .phones = std::move(candidate.phones),
            .city = candidate.city ? std::optional<std::string>(candidate.city->city) : std::nullopt,
            .preferred = std::move(candidate.preferred),
        });
    }
    return areaCodeMates(candidates, memberPhones, town, {}, index);
}

}  // namespace plimsy::PlaceOrder

// The order of the placing queue: which lists of person ids feed it and how they are joined,
// and the two kinds of people worth offering early without a head start: namesakes of the
// member and people whose mobile number carries one of the member's own area codes.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "people/model/contact_record.h"
#include "people/orbit/suggestion.h"
#include "people/places/area_code_index.h"

namespace plimsy {

class OrbitRepository;
class TagsRepository;

namespace PlaceOrder {

// A person who may share the member's given or family name; names as stored.
struct Candidate {
    std::string id;
    std::string given;
    std::string family;
    bool operator==(const Candidate&) const = default;
};

// A person who may share the member's area code.
struct AreaCandidate {
    std::string id;
    std::vector<LabeledPhone> phones;  // in the person's order
    std::optional<std::string> city;   // the town saved for the person
    std::optional<std::string> preferred;
    bool operator==(const AreaCandidate&) const = default;
};

// The stages of the placing queue, in the order they are offered.
enum class Step { lastName, firstName, macReoffer, areaCode, macReofferAgain, rest };
inline constexpr std::array<Step, 6> allSteps{Step::lastName,        Step::firstName, Step::macReoffer,
                                              Step::areaCode,        Step::macReofferAgain, Step::rest};
std::string_view rawValue(Step step);
std::optional<Step> stepFromRaw(std::string_view raw);

// Families of area codes that serve one place (overlays); no code is in two families.
extern const std::array<std::vector<std::string>, 37> overlayFamilies;

// The joined queue. With a head start: first, then headStart, linkedIn and ranked without the
// people skipped last time, then the skipped people of ranked; namesakes and areaCode unused.
// Without: first, namesakes, linkedIn without the skipped, areaCode, ranked. Each id once, at
// its first place; cut once `size` ids are in, so a size of 0 or less gives the first id.
std::vector<std::string> queue(const std::vector<std::string>& first, const std::vector<std::string>& namesakes,
                               const std::vector<std::string>& ranked, std::int64_t size,
                               const std::vector<std::string>& headStart, const std::set<std::string>& skippedLastTime,
                               const std::vector<std::string>& areaCode, const std::vector<std::string>& linkedIn);

// a0, b0, a1, b1, ..., then the rest of the longer list; repeats kept.
std::vector<std::string> alternate(const std::vector<std::string>& a, const std::vector<std::string>& b);

// People sharing the member's family name (taken first) or given name, names compared folded
// for case and diacritics and trimmed; the two lists alternate, the first-name list leading
// when firstNameLeads. Without a member name, none.
std::vector<std::string> namesakes(const std::vector<Candidate>& candidates, const std::optional<MemberName>& member,
                                   bool firstNameLeads);

// Without a head start all six steps; with one, only rest.
std::vector<Step> steps(bool headStart);

// The codes of the first overlay family holding the code, or the code alone.
std::set<std::string> family(std::string_view code);

// The overlay families of the area codes of the member's mobile numbers (by label), geographic
// codes only.
std::set<std::string> memberCodes(const std::vector<LabeledPhone>& phones, const AreaCodeIndex& index);

// Candidates whose mobile number's code is one of the member's codes, each once, in candidate
// order, excluded ones skipped. For a member whose codes point to a statewide area only, the
// mates of the member's town come first; the town never adds anyone.
std::vector<std::string> areaCodeMates(const std::vector<AreaCandidate>& candidates,
                                       const std::vector<LabeledPhone>& memberPhones,
                                       const std::optional<std::string>& memberTown,
                                       const std::set<std::string>& exclude, const AreaCodeIndex& index);

// The area-code mates from the store: the member's phones from the reach of their own cards,
// the town from the tags settings, the candidates from the city candidates. Asks the store one
// step at a time; a failed step falls back (no entries, no meta, no phones, no town, no
// candidates) and the walk goes on. Never throws.
std::vector<std::string> areaCodeStep(OrbitRepository& repository, TagsRepository& tags);

}  // namespace PlaceOrder

}  // namespace plimsy

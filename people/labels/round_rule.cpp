/*
 * Translates round rules, saved rounds and two small enumerations to and from JSON. A rule is an
 * object with one key, the case name, whose value is an object holding the payload, such as
 * {"town": {"_0": "Bath"}}. Reading finds the name's position in kCaseNames and switches on it,
 * while writing visits the variant and takes the name from its index. The name table, the variant
 * and the switch therefore have to keep the same order.
 */
#include "people/labels/round_rule.h"

#include <nlohmann/json.hpp>

#include "people/base/json.h"
#include "people/sync/record_form.h"

namespace plimsy {

std::string_view rawValue(NewRoundKind kind) {
    switch (kind) {
        case NewRoundKind::place:
            return "place";
        case NewRoundKind::city:
            return "city";
        case NewRoundKind::tag:
            return "tag";
    }
    // Only a value outside the enumeration gets here; each named case has returned already.
    return "tag";
}

std::string_view rawValue(MessagedWhen when) {
    switch (when) {
        case MessagedWhen::last30:
            return "last30";
        case MessagedWhen::notInAYear:
            return "notInAYear";
        case MessagedWhen::never:
            return "never";
    }
    return "never";
}

namespace roundrule_detail {

// The case names, in the order of RoundRule::Case.
constexpr std::array<std::string_view, 16> kCaseNames{
    "areaCode",    "town",     "company",    "layer",    "ring",
    "hasTag",      "hasntTag", "notPlaced",  "noTown",   "typeRing",
    "emailDomain", "messaged", "groupChats", "topThird", "lastMessagedBetween",
    "areaCodeIn"};
// This catches a case added to only one side, but it compares sizes and not order: two swapped
// names would still compile and be written under each other's key.
static_assert(kCaseNames.size() == std::variant_size_v<RoundRule::Case>);

using Json = nlohmann::json;
using namespace recordform;

// Reads one required payload field with the given coding. A missing key throws an error that names
// it, so there are no default payloads.
template <class T>
T payloadOf(const Json& body, const char* key, Coding<T> coding) {
    auto found = body.find(key);
    if (found == body.end()) throw json::JsonError(std::string("json: missing ") + key);
    return coding.read(*found);
}

// Together with writeDay, this wraps DayNumber's own JSON conversion as plain functions, the pair
// a Coding is built from, so days go through payloadOf like other payloads.
DayNumber readDay(const Json& value) {
    return value.get<DayNumber>();
}

void writeDay(Json& out, const DayNumber& day) {
    out = day;
}

constexpr Coding<DayNumber> dayCoding{&writeDay, &readDay};
constexpr Coding<AreaPlace> placeCoding = coded<AreaPlace>;
constexpr Coding<Layer> layerCoding = enumeration<allLayers>;
constexpr Coding<Ring> ringCoding = enumeration<allRings>;
constexpr Coding<MessagedWhen> whenCoding = enumeration<allMessagedWhens>;

RoundRule readRule(const Json& object) {
    if (!object.is_object()) throw json::JsonError("json: expected an object");
    // The table size serves as "none found". It never reaches the lookup below, because a count of
    // 0 is rejected first.
    std::size_t found = kCaseNames.size();
    int count = 0;
    for (std::size_t i = 0; i < kCaseNames.size(); ++i) {
        // Only known case names are counted. An object with both "town" and "ring" gives 2 and is
        // refused, while an unrelated extra key beside "town" is ignored.
        if (object.contains(std::string(kCaseNames[i]))) {
            found = i;
            ++count;
        }
    }
    if (count != 1) throw json::JsonError("Invalid number of keys found, expected one.");
    const Json& body = object.at(std::string(kCaseNames[found]));
    // Cases without a payload need an object too: {"notPlaced": {}} is read, {"notPlaced": null}
    // is not.
    if (!body.is_object()) throw json::JsonError("json: expected an object");
    switch (found) {
        case 0:
            return RoundRule::areaCode(payloadOf(body, "_0", text));
        case 1:
            return RoundRule::town(payloadOf(body, "_0", text));
        case 2:
            return RoundRule::company(payloadOf(body, "_0", text));
        case 3:
            return RoundRule::layer(payloadOf(body, "_0", layerCoding));
        case 4:
            return RoundRule::ring(payloadOf(body, "_0", ringCoding));
        case 5:
            return RoundRule::hasTag(payloadOf(body, "_0", text));
        case 6:
            return RoundRule::hasntTag(payloadOf(body, "_0", text));
        case 7:
            return RoundRule::notPlaced();
        case 8:
            return RoundRule::noTown();
        case 9:
            // Cases with two payload fields use named keys instead of "_0", and both keys must be
            // present even when a list is empty.
            return RoundRule::typeRing(payloadOf(body, "layers", list<layerCoding>),
                                       payloadOf(body, "rings", list<ringCoding>));
        case 10:
            return RoundRule::emailDomain(payloadOf(body, "_0", text));
        case 11:
            return RoundRule::messaged(payloadOf(body, "_0", whenCoding));
        case 12:
            return RoundRule::groupChats(payloadOf(body, "atLeast", integer));
        case 13:
            return RoundRule::topThird();
        case 14:
            return RoundRule::lastMessagedBetween(payloadOf(body, "from", dayCoding),
                                                  payloadOf(body, "to", dayCoding));
        // Only index 15, areaCodeIn, arrives here, since found is below the table size. A case
        // appended to the table needs its own label, or it would be read as areaCodeIn.
        default:
            return RoundRule::areaCodeIn(payloadOf(body, "places", list<placeCoding>),
                                         payloadOf(body, "codes", list<text>));
    }
}

// Merges several lambdas into one callable whose overloads std::visit picks from by the type of
// the active case.
template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// The generic last lambda takes the cases that have no lambda of their own and leaves the body an
// empty object. A new case with a payload compiles without its own lambda, but its payload would
// then not be written.
void writeRule(Json& out, const RoundRule& rule) {
    Json body = Json::object();
    std::visit(Overloaded{
                   [&](const RoundRule::AreaCode& r) { body["_0"] = r.code; },
                   [&](const RoundRule::Town& r) { body["_0"] = r.town; },
                   [&](const RoundRule::Company& r) { body["_0"] = r.company; },
                   [&](const RoundRule::OnLayer& r) { layerCoding.write(body["_0"], r.layer); },
                   [&](const RoundRule::InRing& r) { ringCoding.write(body["_0"], r.ring); },
                   [&](const RoundRule::HasTag& r) { body["_0"] = r.tag; },
                   [&](const RoundRule::HasntTag& r) { body["_0"] = r.tag; },
                   [&](const RoundRule::TypeRing& r) {
                       list<layerCoding>.write(body["layers"], r.layers);
                       list<ringCoding>.write(body["rings"], r.rings);
                   },
                   [&](const RoundRule::EmailDomain& r) { body["_0"] = r.domain; },
                   [&](const RoundRule::Messaged& r) { whenCoding.write(body["_0"], r.when); },
                   [&](const RoundRule::GroupChats& r) { body["atLeast"] = r.atLeast; },
                   [&](const RoundRule::LastMessagedBetween& r) {
                       body["from"] = r.from;
                       body["to"] = r.to;
                   },
                   [&](const RoundRule::AreaCodeIn& r) {
                       list<placeCoding>.write(body["places"], r.places);
                       list<text>.write(body["codes"], r.codes);
                   },
                   [&](const auto&) {},
               },
               rule.value);
    // The output is replaced as a whole, so the rule's key is the only one left whatever the value
    // held before.
    out = Json::object();
    out[std::string(rule.caseName())] = std::move(body);
}

// Lets a list of rules be coded like any other list field, which the saved round's form below
// depends on.
constexpr Coding<RoundRule> ruleCoding{&writeRule, &readRule};

// The seen list is the one field that may be absent when read and then takes its default, so a
// saved round holding just id, tag and rules still loads.
const Form<SavedRound> savedRoundForm{
    {"id", &SavedRound::id, text},
    {"tag", &SavedRound::tag, text},
    {"rules", &SavedRound::rules, list<ruleCoding>},
    {"seen", &SavedRound::seen, list<text>, WhenMissing::readsAsDefault},
};

}  // namespace roundrule_detail

std::string_view RoundRule::caseName() const {
    // The variant's index picks the name directly, so the table must follow the order of
    // RoundRule::Case.
    return roundrule_detail::kCaseNames[value.index()];
}

void to_json(nlohmann::json& json, const RoundRule& rule) {
    roundrule_detail::writeRule(json, rule);
}

void from_json(const nlohmann::json& json, RoundRule& rule) {
    // The rule is assigned only once reading has succeeded; if readRule throws, the caller's value
    // stays as it was.
    rule = roundrule_detail::readRule(json);
}

PLIMSY_RECORD_JSON(SavedRound, roundrule_detail::savedRoundForm)

void to_json(nlohmann::json& json, NewRoundKind kind) {
    recordform::enumeration<allNewRoundKinds>.write(json, kind);
}

void from_json(const nlohmann::json& json, NewRoundKind& kind) {
    // Reading draws on the allNewRoundKinds list, so a new kind has to be added there as well as
    // to rawValue.
    kind = recordform::enumeration<allNewRoundKinds>.read(json);
}

void to_json(nlohmann::json& json, MessagedWhen when) {
    recordform::enumeration<allMessagedWhens>.write(json, when);
}

void from_json(const nlohmann::json& json, MessagedWhen& when) {
    when = recordform::enumeration<allMessagedWhens>.read(json);
}

}  // namespace plimsy

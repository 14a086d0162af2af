/*
 * Converts a member's answer to and from JSON and decides how a stored match may change
 * afterwards. The JSON side relies on the answer kinds and their names being listed in the same
 * order, with carriesPerson deciding in both directions whether an id belongs in the payload. The
 * rules work on rows passed in and keep no state.
 */
#include "people/linkedin/linkedin_answer.h"

#include <array>
#include <string_view>

#include "people/linkedin/linkedin_payload_case.h"
#include "people/linkedin/linkedin_row.h"

namespace plimsy {

namespace {

// Must follow the order of Kind, of kindNames and of the name list in from_json, since they are
// matched by index: linkTo is 3 in all of them. Reordering one alone would turn an answer into a
// different one.
constexpr std::array<LinkedInAnswer::Kind, 7> allKinds{
    LinkedInAnswer::Kind::samePerson, LinkedInAnswer::Kind::notThem, LinkedInAnswer::Kind::notInPhone,
    LinkedInAnswer::Kind::linkTo,     LinkedInAnswer::Kind::archive, LinkedInAnswer::Kind::unarchive,
    LinkedInAnswer::Kind::undoAuto};

constexpr std::array<std::string_view, 7> kindNames{"samePerson", "notThem",   "notInPhone", "linkTo",
                                                    "archive",    "unarchive", "undoAuto"};

}  // namespace

bool LinkedInAnswer::carriesPerson(Kind kind) {
    return kind == Kind::samePerson || kind == Kind::notThem || kind == Kind::linkTo;
}

namespace LinkedInAnswerRule {

// A member's answer outranks the stored match, so it is checked first.
bool upsertMayMove(const LinkedInRow& stored, bool memberAnswered) {
    if (memberAnswered) return false;
    switch (stored.match.kind) {
        case LinkedInMatch::Kind::likely:
        case LinkedInMatch::Kind::none:
            return true;
        case LinkedInMatch::Kind::confirmed:
            // An automatic confirmation may be replaced, one the member made may not.
            return stored.matchAuto;
        case LinkedInMatch::Kind::rejected:
            return false;
    }
    return false;
}

// Works on a copy and keeps the same person as a likely match. With matchAuto cleared and the kind
// now likely, upsertMayMove again lets an import move the row unless the member has answered.
std::optional<LinkedInRow> undone(const LinkedInRow& row) {
    if (!row.match.isConfirmed()) return std::nullopt;
    LinkedInRow out = row;
    out.match = LinkedInMatch::likely(row.match.personID);
    out.matchAuto = false;
    out.candidates.clear();
    return out;
}

}  // namespace LinkedInAnswerRule

void to_json(nlohmann::json& json, const LinkedInAnswer& answer) {
    const auto index = static_cast<std::size_t>(answer.kind);
    // A personID left on a kind that carries none is dropped here, so it does not survive a round
    // trip.
    linkedincase::write(
        json, kindNames[index],
        LinkedInAnswer::carriesPerson(answer.kind) ? std::optional(answer.personID) : std::nullopt);
}

void from_json(const nlohmann::json& json, LinkedInAnswer& answer) {
    linkedincase::Found found = linkedincase::read(
        json, {"samePerson", "notThem", "notInPhone", "linkTo", "archive", "unarchive", "undoAuto"},
        [](std::size_t index) { return LinkedInAnswer::carriesPerson(allKinds[index]); });
    answer = LinkedInAnswer{allKinds[found.index], found.payload};
}

}  // namespace plimsy

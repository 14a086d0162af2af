// The member's answer about one LinkedIn row, and the two rules that decide how answered rows
// behave later: whether a new import may move a row's match, and what undoing a confirmation
// leaves.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace plimsy {

struct LinkedInRow;

// JSON: {"samePerson": {"_0": id}}, {"notInPhone": {}} and so on.
struct LinkedInAnswer {
    enum class Kind { samePerson, notThem, notInPhone, linkTo, archive, unarchive, undoAuto };

    Kind kind = Kind::notInPhone;
    std::string personID;  // for samePerson, notThem and linkTo; empty otherwise

    static LinkedInAnswer samePerson(std::string id) { return {Kind::samePerson, std::move(id)}; }
    static LinkedInAnswer notThem(std::string id) { return {Kind::notThem, std::move(id)}; }
    static LinkedInAnswer notInPhone() { return {Kind::notInPhone, {}}; }
    static LinkedInAnswer linkTo(std::string id) { return {Kind::linkTo, std::move(id)}; }
    static LinkedInAnswer archive() { return {Kind::archive, {}}; }
    static LinkedInAnswer unarchive() { return {Kind::unarchive, {}}; }
    static LinkedInAnswer undoAuto() { return {Kind::undoAuto, {}}; }

    static bool carriesPerson(Kind kind);

    bool operator==(const LinkedInAnswer&) const = default;
};

namespace LinkedInAnswerRule {

// Whether a re-imported row may bring its own match, matchAuto and candidates.
bool upsertMayMove(const LinkedInRow& stored, bool memberAnswered);
// The row with its confirmed match turned back into a proposal; nothing unless confirmed.
std::optional<LinkedInRow> undone(const LinkedInRow& row);

}  // namespace LinkedInAnswerRule

void to_json(nlohmann::json& json, const LinkedInAnswer& answer);
void from_json(const nlohmann::json& json, LinkedInAnswer& answer);

}  // namespace plimsy

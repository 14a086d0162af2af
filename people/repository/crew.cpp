/*
 * Turns crews, sends and crew drifts into JSON and back, gives the crew enums their raw texts and
 * puts starred crews first. Each record type has one table that pairs a JSON key with a field and
 * a codec, and its to_json and from_json both go through that table, so a key cannot be written
 * under one name and read under another. The lookups from raw text compare against the rawValue
 * functions, which keeps both directions in step.
 */
#include "people/repository/crew.h"

#include "people/sync/record_form.h"

namespace plimsy {

std::string_view rawValue(CrewKind kind) {
    switch (kind) {
        case CrewKind::handPicked:
            return "hand_picked";
        case CrewKind::smart:
            return "smart";
        case CrewKind::automatic:
            return "auto";
    }
    // Reached just when the value is none of the named kinds, as after a cast from an integer;
    // such a value counts as hand-picked.
    return "hand_picked";
}

// The match is exact: "auto" gives automatic, while "Auto" or an empty text gives nothing. A new
// kind must also join allCrewKinds, or its text is not found here.
std::optional<CrewKind> crewKindFromRaw(std::string_view raw) {
    for (CrewKind kind : allCrewKinds)
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

std::string_view rawValue(CrewChange::Kind kind) {
    switch (kind) {
        case CrewChange::Kind::saved:
            return "saved";
        case CrewChange::Kind::updated:
            return "updated";
        case CrewChange::Kind::deleted:
            return "deleted";
    }
    return "saved";
}

std::optional<CrewChange::Kind> crewChangeKindFromRaw(std::string_view raw) {
    // This list stands on its own, so a new change kind has to be added here as well as to the
    // switch above.
    for (auto kind : {CrewChange::Kind::saved, CrewChange::Kind::updated, CrewChange::Kind::deleted})
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

// Keeps member order and repeats; comparing crews by their people needs a set made from the
// result.
std::vector<std::string> Crew::memberIDs() const {
    std::vector<std::string> ids;
    ids.reserve(members.size());
    for (const CrewMember& member : members) ids.push_back(member.personID);
    return ids;
}

namespace CrewOrdering {

// Two passes keep both groups in input order without a sort: a, b (starred), c, d (starred) come
// out as b, d, a, c.
std::vector<Crew> starredFirst(const std::vector<Crew>& crews) {
    std::vector<Crew> out;
    out.reserve(crews.size());
    for (const Crew& crew : crews)
        if (crew.starred) out.push_back(crew);
    for (const Crew& crew : crews)
        if (!crew.starred) out.push_back(crew);
    return out;
}

}  // namespace CrewOrdering

namespace {

using namespace recordform;

inline constexpr auto memberCoding = coded<CrewMember>;

// A key added without a rule for its absence, on a field that is not optional, makes records
// written without it fail to read.
const Form<Crew> crewForm{
    {"id", &Crew::id, text},
    {"name", &Crew::name, text},
    {"kind", &Crew::kind, enumeration<allCrewKinds>},
    {"members", &Crew::members, list<memberCoding>},
    {"filter", &Crew::filter, coded<PeopleFilter>},
    {"missingCount", &Crew::missingCount, integer},
    {"showInShareSheet", &Crew::showInShareSheet, flag},
    {"whatsAppLink", &Crew::whatsAppLink, text},
    {"createdAt", &Crew::createdAt, wireDate},
    {"lastSentAt", &Crew::lastSentAt, wireDate},
    {"nameIsAuto", &Crew::nameIsAuto, flag},
    {"autoName", &Crew::autoName, text},
    {"starred", &Crew::starred, flag},
};

const Form<Send> sendForm{
    {"id", &Send::id, text},
    {"crewID", &Send::crewID, text},
    {"sentAt", &Send::sentAt, wireDate},
    {"payloadKind", &Send::payloadKind, enumeration<allPayloadKinds>},
    {"recipientCount", &Send::recipientCount, integer},
    {"createdAutoSet", &Send::createdAutoSet, flag},
};

const Form<CrewDrift> driftForm{
    {"added", &CrewDrift::added, list<memberCoding>},
    {"removed", &CrewDrift::removed, list<memberCoding>},
    {"lastSentIDs", &CrewDrift::lastSentIDs, list<text>},
    {"lastSentAt", &CrewDrift::lastSentAt, wireDate},
};

}  // namespace

void to_json(Json& json, CrewKind kind) {
    enumeration<allCrewKinds>.write(json, kind);
}

void from_json(const Json& json, CrewKind& kind) {
    kind = enumeration<allCrewKinds>.read(json);
}

void to_json(Json& json, const Crew& crew) {
    crewForm.write(json, crew);
}

// The form builds a complete crew before the assignment, so if reading throws, the target keeps
// its old value.
void from_json(const Json& json, Crew& crew) {
    crew = crewForm.read(json);
}

void to_json(Json& json, const Send& send) {
    sendForm.write(json, send);
}

void from_json(const Json& json, Send& send) {
    send = sendForm.read(json);
}

void to_json(Json& json, const CrewDrift& drift) {
    driftForm.write(json, drift);
}

void from_json(const Json& json, CrewDrift& drift) {
    drift = driftForm.read(json);
}

}  // namespace plimsy

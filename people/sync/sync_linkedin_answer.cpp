/*
 * Writes and reads a LinkedIn answer through one field list that serves both directions, and
 * derives its id and its note test from the kind.
 */
#include "people/sync/sync_linkedin_answer.h"

#include "people/sync/record_form.h"

namespace plimsy {

std::string_view rawValue(SyncLinkedInAnswer::Kind kind) {
    using Kind = SyncLinkedInAnswer::Kind;
    switch (kind) {
        case Kind::samePerson:
            return "samePerson";
        case Kind::notThem:
            return "notThem";
        case Kind::notInPhone:
            return "notInPhone";
        case Kind::linkTo:
            return "linkTo";
        case Kind::archive:
            return "archive";
        case Kind::unarchive:
            return "unarchive";
        case Kind::undoAuto:
            return "undoAuto";
        case Kind::reason:
            return "reason";
        case Kind::update:
            return "update";
    }
    return "samePerson";
}

// Neither the people named nor the time is part of it: two linkTo answers for one row with
// different keys share an id, while archive and unarchive have separate ones.
std::string SyncLinkedInAnswer::id() const {
    return profileURL + "|" + std::string(rawValue(kind));
}

bool SyncLinkedInAnswer::isNote() const {
    return kind == Kind::undoAuto || kind == Kind::reason || kind == Kind::update;
}

namespace {

using namespace recordform;

// A new kind has to join allKinds, which this list reads, as well as rawValue, whose fallback
// would otherwise pass it off as "samePerson".
const Form<SyncLinkedInAnswer> linkedInAnswerForm{
    {"profileURL", &SyncLinkedInAnswer::profileURL, text},
    {"kind", &SyncLinkedInAnswer::kind, enumeration<SyncLinkedInAnswer::allKinds>},
    {"keys", &SyncLinkedInAnswer::keys, list<text>},
    {"actedAt", &SyncLinkedInAnswer::actedAt, wireDate},
    {"device", &SyncLinkedInAnswer::device, enumeration<allSyncDevices>},
    {"reason", &SyncLinkedInAnswer::reason, text},
    {"update", &SyncLinkedInAnswer::update, coded<LinkedInUpdateAsk>},
};

}  // namespace

PLIMSY_RECORD_JSON(SyncLinkedInAnswer, linkedInAnswerForm)

}  // namespace plimsy

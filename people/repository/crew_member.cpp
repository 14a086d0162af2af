/*
 * Defines the JSON form of a crew member as one table of keys, fields and codecs, handed with the
 * type to the macro at the end.
 */
#include "people/repository/crew_member.h"

#include "people/sync/record_form.h"

namespace plimsy {

namespace {

using namespace recordform;

const Form<CrewMember> memberForm{
    {"personID", &CrewMember::personID, text},
    {"contactIdentifier", &CrewMember::contactIdentifier, text},
    {"displayName", &CrewMember::displayName, text},
    {"givenName", &CrewMember::givenName, text},
    {"hasPhoto", &CrewMember::hasPhoto, flag},
};

}  // namespace

PLIMSY_RECORD_JSON(CrewMember, memberForm)

}  // namespace plimsy

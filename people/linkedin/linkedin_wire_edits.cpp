/*
 * Defines the JSON forms of a row's new place list and of the report that an update was done. The
 * report for a row wraps a LinkedInUpdateDone, which also has a form of its own.
 */
#include "people/linkedin/linkedin_wire_edits.h"

#include "people/sync/record_form.h"

namespace plimsy {

// Inside the parentheses `places` is the parameter, which hides the member, so the caller's list
// is what gets cleaned.
SyncLinkedInPlaces::SyncLinkedInPlaces(std::string profileURL, const std::vector<LinkedInPlace>& places,
                                       Date actedAt, SyncDevice device)
    : profileURL(std::move(profileURL)),
      places(LinkedInPlaces::clean(places)),
      actedAt(actedAt),
      device(device) {}

namespace {

using namespace recordform;

const Form<LinkedInUpdateDone> updateDoneForm{
    {"a", &LinkedInUpdateDone::askedAt, wireDate},
    {"at", &LinkedInUpdateDone::doneAt, wireDate},
    {"x", &LinkedInUpdateDone::undone, flag},
};

const Form<SyncLinkedInPlaces> placesEditForm{
    {"u", &SyncLinkedInPlaces::profileURL, text},
    {"pl", &SyncLinkedInPlaces::places, list<coded<LinkedInPlace>>},
    {"at", &SyncLinkedInPlaces::actedAt, wireDate},
    {"d", &SyncLinkedInPlaces::device, enumeration<allSyncDevices>},
};

// Uses updateDoneForm by name, so that form must stand above. The key "d" holds the report here,
// but the device in placesEditForm.
const Form<SyncLinkedInUpdateDone> updateDoneEditForm{
    {"u", &SyncLinkedInUpdateDone::profileURL, text},
    {"d", &SyncLinkedInUpdateDone::done, nested<updateDoneForm>},
};

}  // namespace

PLIMSY_RECORD_JSON(LinkedInUpdateDone, updateDoneForm)
PLIMSY_RECORD_JSON(SyncLinkedInPlaces, placesEditForm)
PLIMSY_RECORD_JSON(SyncLinkedInUpdateDone, updateDoneEditForm)

}  // namespace plimsy

/*
 * Holds the field lists behind the JSON of the LinkedIn hello and delta; nested answers, rows,
 * lines, places and tags are coded by their own record types.
 */
#include "people/sync/sync_linkedin_messages.h"

#include "people/sync/record_form.h"

namespace plimsy {

namespace {

using namespace recordform;

// "rows" is a count here but the list of the rows themselves in the delta. Answers and notes share
// a record type and differ in the list they travel in.
const Form<SyncLinkedInHello> linkedInHelloForm{
    {"mark", &SyncLinkedInHello::mark, text},
    {"answers", &SyncLinkedInHello::answers, list<coded<SyncLinkedInAnswer>>},
    {"rows", &SyncLinkedInHello::rows, integer},
    {"notHeld", &SyncLinkedInHello::notHeld, list<text>},
    {"notes", &SyncLinkedInHello::notes, list<coded<SyncLinkedInAnswer>>},
    {"lines", &SyncLinkedInHello::lines, list<coded<LinkedInSavedLine>>},
    {"places", &SyncLinkedInHello::places, list<coded<SyncLinkedInPlaces>>},
    {"applied", &SyncLinkedInHello::applied, list<coded<SyncLinkedInUpdateDone>>},
    {"tags", &SyncLinkedInHello::tags, list<coded<SyncLinkedInTags>>},
};

// Whether a key may be missing follows from the member's type and not from the coding named here:
// mark is coded as text in both forms, yet is optional only in the hello.
const Form<SyncLinkedInDelta> linkedInDeltaForm{
    {"mark", &SyncLinkedInDelta::mark, text},
    {"full", &SyncLinkedInDelta::full, flag},
    {"rows", &SyncLinkedInDelta::rows, list<coded<SyncLinkedInRow>>},
    {"answers", &SyncLinkedInDelta::answers, list<coded<SyncLinkedInAnswer>>},
    {"taken", &SyncLinkedInDelta::taken, list<text>},
    {"notes", &SyncLinkedInDelta::notes, list<coded<SyncLinkedInAnswer>>},
    {"lines", &SyncLinkedInDelta::lines, list<coded<LinkedInSavedLine>>},
    {"places", &SyncLinkedInDelta::places, list<coded<SyncLinkedInPlaces>>},
    {"tags", &SyncLinkedInDelta::tags, list<coded<SyncLinkedInTags>>},
};

}  // namespace

PLIMSY_RECORD_JSON(SyncLinkedInHello, linkedInHelloForm)
PLIMSY_RECORD_JSON(SyncLinkedInDelta, linkedInDeltaForm)

}  // namespace plimsy

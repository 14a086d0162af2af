/*
 * Converts the LinkedIn parts of the hello and delta to and from JSON. Two field tables pair each
 * wire key with a member and a codec, and the macros at the end build the conversions from them.
 * Elements whose content is not interpreted here pass through as JSON text.
 */
#include "people/sync/standin_linkedin_sync.h"

#include "people/sync/record_form.h"
#include "people/sync/sync_coding.h"

namespace plimsy {

void to_json(synccoding::Json& json, const StandInJsonRecord& record) {
    // Parsing first nests the record as a JSON value: the text {"a":1} goes out as an object, not
    // as a quoted string.
    json = synccoding::parseBody(record.json);
}

void from_json(const synccoding::Json& json, StandInJsonRecord& record) {
    // The parameter does not hide the `json` before ::, since that lookup ignores variables.
    record.json = json::encode(json);
}

namespace {

using namespace recordform;

// Optional and plain members share the same codecs: `mark` uses `text` here and in the delta,
// though only the delta requires it.
const Form<SyncLinkedInHello> helloForm{
    {"mark", &SyncLinkedInHello::mark, text},
    {"answers", &SyncLinkedInHello::answers, list<coded<StandInJsonRecord>>},
    {"rows", &SyncLinkedInHello::rows, integer},
    {"notHeld", &SyncLinkedInHello::notHeld, list<text>},
    {"notes", &SyncLinkedInHello::notes, list<coded<StandInJsonRecord>>},
    {"lines", &SyncLinkedInHello::lines, list<coded<LinkedInSavedLine>>},
    {"places", &SyncLinkedInHello::places, list<coded<SyncLinkedInPlaces>>},
    {"applied", &SyncLinkedInHello::applied, list<coded<SyncLinkedInUpdateDone>>},
    {"tags", &SyncLinkedInHello::tags, list<coded<SyncLinkedInTags>>},
};

const Form<SyncLinkedInDelta> deltaForm{
    {"mark", &SyncLinkedInDelta::mark, text},
    {"full", &SyncLinkedInDelta::full, flag},
    {"rows", &SyncLinkedInDelta::rows, list<coded<StandInJsonRecord>>},
    {"answers", &SyncLinkedInDelta::answers, list<coded<StandInJsonRecord>>},
    {"taken", &SyncLinkedInDelta::taken, list<text>},
    {"notes", &SyncLinkedInDelta::notes, list<coded<StandInJsonRecord>>},
    {"lines", &SyncLinkedInDelta::lines, list<coded<LinkedInSavedLine>>},
    {"places", &SyncLinkedInDelta::places, list<coded<SyncLinkedInPlaces>>},
    {"tags", &SyncLinkedInDelta::tags, list<coded<SyncLinkedInTags>>},
};

}  // namespace

PLIMSY_RECORD_JSON(SyncLinkedInHello, helloForm)
PLIMSY_RECORD_JSON(SyncLinkedInDelta, deltaForm)

}  // namespace plimsy

/*
 * Gives the ledger its JSON form through one field table that serves both writing and reading.
 */
#include "people/sync/records/sync_linkedin_ledger.h"

#include "people/sync/record_form.h"

namespace plimsy {

namespace {

using namespace recordform;

// An optional map that is present but empty is written as {}, while an absent one has its key left
// out, so the two stay distinct when read back.
const Form<SyncLinkedInLedger> linkedInLedgerForm{
    {"mark", &SyncLinkedInLedger::mark, text},
    {"states", &SyncLinkedInLedger::states, textMap<text>},
    {"inFlight", &SyncLinkedInLedger::inFlight, textMap<text>},
    {"notHeld", &SyncLinkedInLedger::notHeld, list<text>},
    {"reasons", &SyncLinkedInLedger::reasons, textMap<text>},
    {"places", &SyncLinkedInLedger::places, textMap<text>},
    {"applied", &SyncLinkedInLedger::applied, textMap<text>},
    {"tags", &SyncLinkedInLedger::tags, textMap<text>},
};

}  // namespace

PLIMSY_RECORD_JSON(SyncLinkedInLedger, linkedInLedgerForm)

}  // namespace plimsy

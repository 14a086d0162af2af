/*
 * Carries the ledger's text through by parsing it on writing and, on reading, re-encoding a value
 * that must be an object.
 */
#include "people/sync/records/standin_linkedin_ledger.h"

#include "people/sync/sync_coding.h"

namespace plimsy {

void to_json(nlohmann::json& json, const SyncLinkedInLedger& ledger) {
    json = synccoding::parseBody(ledger.json);
}

void from_json(const nlohmann::json& json, SyncLinkedInLedger& ledger) {
    ledger.json = json::encode(synccoding::requireObject(json));
}

}  // namespace plimsy

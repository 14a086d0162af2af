/*
 * Writes the pairing guard as JSON and reads it back; only the count is kept, so a stored 5 comes
 * back locked.
 */
#include "people/sync/sync_pairing_guard.h"

#include "people/sync/sync_coding.h"

namespace plimsy {

using namespace synccoding;

void to_json(Json& json, const SyncPairingGuard& guard) {
    json = Json{{"wrong", guard.wrong}};
}

void from_json(const Json& json, SyncPairingGuard& guard) {
    guard.wrong = requiredField(json, "wrong", asInt64);
}

}  // namespace plimsy

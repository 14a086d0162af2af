/*
 * Hashes text parts into short digests and decides which of two stamped versions of a record
 * stays. Both times pass through the same clamp before they are compared.
 */
#include "people/sync/records/sync_digest.h"

#include "people/base/bytes.h"
#include "people/base/crypto.h"
#include "people/sync/records/sync_text.h"

namespace plimsy {

std::string SyncDigest::of(const std::vector<std::string>& parts) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined.push_back('\x1F');
        joined += parts[i];
    }
    Sha256Digest digest = sha256(viewOf(joined));
    return toHex(digest).substr(0, 24);
}

std::string SyncContactKeys::digest(std::vector<std::string> keys) {
    SyncText::sort(keys);
    return SyncDigest::of(keys);
}

Date LastActionWins::effective(Date time, Date now) {
    return time > now.adding(futureSlack) ? now : time;
}

bool LastActionWins::incomingWins(const SyncStamp& incoming, const std::optional<SyncStamp>& held, Date now) {
    if (!held) return true;
    Date in = effective(incoming.at, now);
    Date kept = effective(held->at, now);
    // Two stamps both lying two days ahead each count as now and tie, so the device decides: phone
    // over phone replaces, Mac over phone does not.
    if (in == kept) return !(incoming.device == SyncDevice::mac && held->device == SyncDevice::phone);
    return in > kept;
}

}  // namespace plimsy

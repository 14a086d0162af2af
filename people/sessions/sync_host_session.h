// The Mac's side of one phone connection. From the phone's first frame it either pairs (the key
// exchange against the code typed on the Mac, then fresh secrets sealed for the phone) or opens
// the sealed channel of the stored pairing, answers the hello with a delta and takes the phone's
// pushes and final ack. Everything it needs from the Mac it asks of the host store; it keeps
// nothing between connections and never closes the pipe.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "people/base/date.h"
#include "people/sync/records/sync_stores.h"
#include "people/sync/sync_build.h"
#include "people/sync/sync_errors.h"
#include "people/sync/sync_interfaces.h"
#include "people/sync/sync_messages.h"

namespace plimsy::SyncHostSession {

// How one served connection ended, when the Mac decided the ending.
class Outcome {
public:
    enum class Kind { paired, wrongCode, refused, synced };

    // A pairing completed; the salt fingerprint of the new secrets.
    static Outcome paired(std::string fingerprint);
    // The phone's confirmation tag was wrong; the tries the store has left (0: now locked).
    static Outcome wrongCode(std::int64_t triesLeft);
    // The Mac sent this refusal and ended the session.
    static Outcome refused(SyncRefusal refusal);
    // A sync ended: the entries of the last push taken (0 when none), the rows of the delta's
    // head-start bundle (0 without one) and the delta's `full`.
    static Outcome synced(std::int64_t pushAccepted, std::int64_t deltaRows, bool full);

    Kind kind() const { return kind_; }
    const std::string& fingerprint() const { return fingerprint_; }
    std::int64_t triesLeft() const { return kind_ == Kind::wrongCode ? number_ : 0; }
    const std::optional<SyncRefusal>& refusal() const { return refusal_; }
    std::int64_t pushAccepted() const { return kind_ == Kind::synced ? number_ : 0; }
    std::int64_t deltaRows() const { return kind_ == Kind::synced ? deltaRows_ : 0; }
    bool full() const { return full_; }

    // The case with its payload: `paired(fingerprint: "ab12cd34")`, `wrongCode(triesLeft: 2)`,
    // `refused(busy)`, `synced(pushAccepted: 3, deltaRows: 10, full: true)`.
    std::string text() const;

    bool operator==(const Outcome&) const = default;

private:
    explicit Outcome(Kind kind) : kind_(kind) {}

    Kind kind_;
    std::string fingerprint_;
    std::int64_t number_ = 0;
    std::int64_t deltaRows_ = 0;
    bool full_ = false;
    std::optional<SyncRefusal> refusal_;
};

// The entries a push carries: its placements, stars, flags and names, its crews and labels when
// present, its tombstones and its removed labels when present (held keys, sends and reconnect
// state are not counted).
std::int64_t entryCount(const SyncPush& push);

// Serves one connection. `now` is read right before each store operation that takes a time;
// `speaking` is the version the Mac speaks (SyncWire::version); `build` goes into the accept
// frame from version 6 on. `heard`, when given, is told the version and build the phone's open
// frame stated, once the phone's first sealed message has opened: a device that only knows the
// pairing id cannot set them.
//
// Returns an outcome for every ending the Mac decided (each refusal it sent included); throws
// the error met where the session stopped otherwise (pipe failures, malformed or unexpected
// frames, key-exchange failures, store failures, SyncHostCantRead for phones before version 2).
Outcome serve(SyncPipe& pipe, SyncHostStore& store, const std::function<Date()>& now, std::int64_t speaking,
              std::optional<std::int64_t> build, const std::function<void(const SyncPeerHeard&)>& heard);

}  // namespace plimsy::SyncHostSession

// The phone's side of a sync connection, over a frame pipe the phone's client has connected.
// Nothing survives between calls; the caller owns the connection, its time limits and its
// closing, and keeps what a call returns.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "people/base/date.h"
#include "people/sessions/linkedin_switch_sync.h"
#include "people/sessions/sync_pull_result.h"
#include "people/sync/records/sync_stores.h"
#include "people/sync/sync_interfaces.h"
#include "people/sync/sync_messages.h"
#include "people/sync/sync_secrets.h"

namespace plimsy::SyncPhoneSession {

// The one-time pairing by code: "pairStart" (v 7, session id, share), "pairReply", "pairConfirm"
// (the phone's tag only), "pairDone"; returns the secrets the Mac made for this pairing.
// Throws SyncPAKE::Failure badCode (no generator from the code), badSID or badShare (the Mac's
// unusable), wrongCode (the Mac's tag does not verify; the box is not opened) or badSecrets;
// SyncProtocolError refused with the Mac's refusal (noCode when it names none), unexpected
// "pairReply" or "pairDone"; errors of the pipe pass unchanged.
SyncSecrets pair(std::string_view code, SyncPipe& pipe);

using PullResult = SyncPullResult;

// One sync with the paired Mac: "open" (v = speaking, the pairing id, a fresh 32-byte nonce,
// the build from version 6 on), the Mac's "accept", then sealed: hello, delta, and when
// `wants.push` holds, a push answered by the Mac's ack, and always the phone's final ack.
//
// The store's ledger is kept as a working copy and saved once at the end, so a pull that fails
// leaves the stored ledger as it was. `now` is read anew for each time stamp. `speaking` gates
// what the phone sends (build from 6, edit requests from 4, LinkedIn from 7, the Mac's edits
// applied from 3, their labels and new crews from 4); the accept's `v` (1 when absent) gates
// what is pushed (crews and labels from 3, full names from 5, held keys from 4).
//
// Throws SyncProtocolError refused (unknownPairing when the Mac names none), unexpected
// "accept", "delta" or "ack", the errors of receiveSealed and of the pipe, and the errors of
// the store's ledger save, delta, restore, Mac-changes and current-items operations. Failures
// of the LinkedIn hello and its delta part, held keys and both reconnect parts are dropped.
PullResult pull(SyncPipe& pipe, const SyncSecrets& secrets, SyncPhoneStore& store, const SyncWants& wants,
                const std::function<Date()>& now, std::int64_t speaking, std::optional<std::int64_t> build,
                bool unplaced, bool reasons, bool context, const LinkedInSwitchSync& linkedInSwitch,
                bool reconnect);

}  // namespace plimsy::SyncPhoneSession

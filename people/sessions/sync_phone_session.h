// The phone's side of a sync connection, over a frame pipe the phone's client has connected.
// Nothing survives between calls; the caller owns the connection, its time limits and its
// closing, and keeps what a call returns.
#pragma once

#include <string_view>

#include "people/sync/sync_interfaces.h"
#include "people/sync/sync_secrets.h"

namespace plimsy::SyncPhoneSession {

// The one-time pairing by code: "pairStart" (v 7, session id, share), "pairReply", "pairConfirm"
// (the phone's tag only), "pairDone"; returns the secrets the Mac made for this pairing.
// Throws SyncPAKE::Failure badCode (no generator from the code), badSID or badShare (the Mac's
// unusable), wrongCode (the Mac's tag does not verify; the box is not opened) or badSecrets;
// SyncProtocolError refused with the Mac's refusal (noCode when it names none), unexpected
// "pairReply" or "pairDone"; errors of the pipe pass unchanged.
SyncSecrets pair(std::string_view code, SyncPipe& pipe);

}  // namespace plimsy::SyncPhoneSession

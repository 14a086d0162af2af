// One sealed message over a frame pipe: both session drivers, the Mac's and the phone's, send
// and receive every message after the clear handshake through these two calls.
#pragma once

#include "people/sync/sync_channel.h"
#include "people/sync/sync_interfaces.h"
#include "people/sync/sync_messages.h"

namespace plimsy {

// Encodes the message as wire JSON, seals it (the channel's send count advances) and sends a
// `sealed` frame carrying the box. Errors of encoding, sealing and sending pass unchanged.
void sendSealed(const SyncMessage& message, SyncChannel& channel, SyncPipe& pipe);

// Receives one frame and returns the message it carries; the channel's receive count advances.
// - `sealed` with a box: a SyncProtocolError from opening (replayed) passes unchanged, any other
//   opening failure throws malformed "seal"; unreadable JSON throws malformed "message".
// - `refused`: throws refused with the frame's refusal, unknownPairing when it names none.
// - anything else, or `sealed` without a box: throws unexpected "sealed".
// Errors of the pipe pass unchanged.
SyncMessage receiveSealed(SyncChannel& channel, SyncPipe& pipe);

}  // namespace plimsy

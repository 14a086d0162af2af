// The words a user reads for why a session with the phone failed, made from the error text the
// sync server reports (`timedOut`, `cancelled(125): operation canceled`, `malformed("frame")`):
// those texts are for the log, never for the window.
#pragma once

#include <string>
#include <string_view>

namespace plimsy::MacSessionFailureWords {

// A short clause that follows "A pull did not finish (": "timed out", "the connection was lost",
// "the iPhone sent something this Mac could not read", and the like; "something went wrong on
// this Mac" for a text it does not know. The keyring's own reason, which the desktop words for
// people, follows "the keyring refused: " as the keyring gave it (the caller keeps it short).
std::string why(std::string_view errorText);

}  // namespace plimsy::MacSessionFailureWords

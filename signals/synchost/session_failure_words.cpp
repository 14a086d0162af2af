#include "signals/synchost/session_failure_words.h"

#include <array>

namespace plimsy::MacSessionFailureWords {

namespace {

constexpr std::string_view kKeyring = "secret store: ";

struct Words {
    std::string_view start;  // the error text begins with this
    std::string_view words;
};

// The server's texts: the protocol's case names, the network's "case(code): message", the key
// exchange's failures and the host's own. First match wins.
constexpr std::array<Words, 20> kWords{{
    {"timedOut", "timed out"},
    {"closed", "the connection was lost"},
    {"cancelled(", "the connection was lost"},
    {"connectionReset(", "the connection was lost"},
    {"connectionRefused(", "the connection was lost"},
    {"hostUnreachable(", "the connection was lost"},
    {"networkUnreachable(", "the connection was lost"},
    {"addressNotAvailable(", "the connection was lost"},
    {"accessDenied(", "this Mac would not let Plimsy use the network"},
    {"malformed(", "the iPhone sent something this Mac could not read"},
    {"unexpected(", "the iPhone sent something this Mac could not read"},
    {"replayed", "the iPhone sent something this Mac could not read"},
    {"badShare", "the iPhone sent something this Mac could not read"},
    {"badSID", "the iPhone sent something this Mac could not read"},
    {"badSecrets", "the iPhone sent something this Mac could not read"},
    {"badCode", "the code did not match"},
    {"wrongCode", "the code did not match"},
    {"refused(", "the iPhone turned it down"},
    {"SyncHostCantRead(problem: fullDiskAccess)", "this Mac has no Full Disk Access"},
    {"SyncHostCantRead(", "Messages could not be read"},
}};

}  // namespace

std::string why(std::string_view errorText) {
    if (errorText.starts_with(kKeyring))
        return "the keyring refused: " + std::string(errorText.substr(kKeyring.size()));
    for (const Words& entry : kWords)
        if (errorText.starts_with(entry.start)) return std::string(entry.words);
    return "something went wrong on this Mac";
}

}  // namespace plimsy::MacSessionFailureWords

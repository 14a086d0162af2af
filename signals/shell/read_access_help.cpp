/*
 * Builds the help lines in reading order, putting the folder into the first one alone; the later
 * lines say "that folder" and depend on following it.
 */
#include "signals/shell/read_access_help.h"

namespace plimsy::MacReadAccessHelp {

std::vector<std::string> steps(const std::string& folder) {
    return {
        "Plimsy reads the message, call and address-book databases in " + folder + " and never changes them.",
        "Your user account needs permission to read that folder and the files inside it.",
        "If Plimsy runs in a sandbox such as Flatpak, allow it to read that folder too.",
        "Then choose Check again.",
    };
}

}  // namespace plimsy::MacReadAccessHelp

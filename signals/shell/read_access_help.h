// What the user is told when this computer's message folders cannot be read. There is no
// privacy pane to send them to on Linux: the folder's own permissions (or a sandbox's file
// access) decide, so the help names the folder and what to change.
#pragma once

#include <string>
#include <vector>

namespace plimsy::MacReadAccessHelp {

inline constexpr const char* title = "Let Plimsy read your message folders";
inline constexpr const char* openFolder = "Open the folder";
inline constexpr const char* checkAgain = "Check again";
inline constexpr const char* close = "Close";

// The steps, naming the folder Plimsy reads.
std::vector<std::string> steps(const std::string& folder);

}  // namespace plimsy::MacReadAccessHelp

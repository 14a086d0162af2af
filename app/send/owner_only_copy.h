// The copy of a file the user hands on (it holds the salted signals and up to fifty phone numbers)
// at the place they chose: readable and writable by its owner alone, whatever the umask, the
// source's mode or the mode of a file it replaces.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace plimsy {

// Copies `from` to `to` with the mode 0600; nothing when it worked, else the reason. Without
// `replace`, a file already at `to` (even one that appears meanwhile) is left alone and the copy
// fails ("a file of that name is already there"); a failed copy leaves no partial file. With it,
// the copy is written beside the old file and swapped in at the end: a failure leaves the old one.
std::optional<std::string> copyForTheOwner(const std::filesystem::path& from, const std::filesystem::path& to,
                                           bool replace);

}  // namespace plimsy

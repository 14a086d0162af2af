// Reading a file the user hands to the people store: only a regular file is read, so a folder,
// a pipe or a device gives a clear error instead of a hang.
#pragma once

#include <filesystem>
#include <string>

namespace plimsy::StoreFiles {

// The whole file. Throws FileError "<path>: not a regular file" or "<path>: cannot be read".
std::string readRegularFile(const std::filesystem::path& path);

}  // namespace plimsy::StoreFiles

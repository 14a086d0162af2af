// Shows a file in the desktop's file manager: selected, through the FileManager1 interface on
// the session bus, else by opening the folder that holds it. Never blocks the caller.
#pragma once

#include <filesystem>

namespace plimsy {

void revealFile(const std::filesystem::path& file);

}  // namespace plimsy

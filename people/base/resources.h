// Finds resource files that ship beside the executables (not compiled in).
#pragma once

#include <filesystem>
#include <string_view>

#include "people/base/errors.h"

namespace plimsy {

class ResourceMissing : public Error {
public:
    using Error::Error;
};

// The folder of resource files: "resources" beside the running executable's folder
// (bin/../resources) or inside it. Throws ResourceMissing when neither exists.
std::filesystem::path resourceDir();
// A resource file's path; throws ResourceMissing naming the file when it is absent.
std::filesystem::path resourcePath(std::string_view fileName);

}  // namespace plimsy

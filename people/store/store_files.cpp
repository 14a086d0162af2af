/*
 * Asks for the path's status before opening it, because opening a pipe can block until a writer
 * appears. The bytes are then read in binary mode, so line endings stay as they are, and a read
 * that breaks off throws instead of returning part of the file.
 */
#include "people/store/store_files.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "people/base/atomic_file.h"

namespace plimsy::StoreFiles {

std::string readRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) throw FileError(path.string() + ": cannot be read");
    if (!std::filesystem::is_regular_file(status)) throw FileError(path.string() + ": not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError(path.string() + ": cannot be read");
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) throw FileError(path.string() + ": cannot be read");
    return std::move(contents).str();
}

}  // namespace plimsy::StoreFiles

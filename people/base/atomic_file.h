// Whole-file reads and crash-safe whole-file writes for the small stores.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "people/base/errors.h"

namespace plimsy {

// A write that failed: its reason, with the file and the system's error number (0 when not known).
class FileError : public Error {
public:
    using Error::Error;
    FileError(const std::string& message, std::filesystem::path file, int code)
        : Error(message), file_(std::move(file)), code_(code) {}
    const std::filesystem::path& file() const { return file_; }
    int code() const { return code_; }

private:
    std::filesystem::path file_;
    int code_ = 0;
};

// Creates the parent folder, writes a temporary file in the same folder, flushes it
// to disk and renames it over the target, so readers see the old or the new file whole.
// Throws FileError with the reason when any step fails; the target is then untouched. The
// folder is flushed after the rename, so the new name survives a power loss; should that flush
// fail, FileError is thrown with the new file already in place.
void writeFileAtomically(const std::filesystem::path& path, std::string_view contents);

// Whether a file name is that of a temporary file writeFileAtomically makes ("<name>.tmp-<digits>"),
// which stays behind only when the process dies between making it and the rename.
bool isAtomicWriteLeftover(const std::string& fileName);

// Removes such leftovers, regular files only, directly inside `folder` (not in its subfolders);
// every other file stays. Call it only while nothing writes into the folder, as at start. Returns
// how many were removed; a folder that is missing or cannot be listed removes none. Never throws.
std::size_t removeAtomicWriteLeftovers(const std::filesystem::path& folder);

// The largest small-store file read by default (4 MiB).
inline constexpr std::size_t smallFileMaxBytes = 4 * 1024 * 1024;

// The whole file, or nothing when it does not exist, cannot be read, is not a regular file (a
// pipe, a device, a folder: opened without waiting, never read) or holds more than `maxBytes`.
// A file refused for its kind or size reads as one that is not there.
std::optional<std::string> readFileIfPresent(const std::filesystem::path& path,
                                             std::size_t maxBytes = smallFileMaxBytes);

}  // namespace plimsy

// The words for a failed read of the local databases whose cause the user can act on: a work
// folder out of space or not writable, or a Messages database that is damaged or busy.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

namespace plimsy::MacReadFailureWords {

// "660 MB", "1.4 GB", "12 KB": decimal units, rounded up so the room asked for is enough.
std::string sizeText(std::uint64_t bytes);

// The sentence for the error, or nothing when the generic "couldn't read" words are all there is
// to say. A full or unwritable work folder is named as `workRoot` (the root of the per-read
// folders) when given.
std::optional<std::string> of(const std::exception& error, const std::filesystem::path& workRoot = {});
// The same, with a full work folder said to stop the reads of `unread` ("Contacts", "Messages or
// calls", "Contacts, Messages or calls") rather than of Messages or calls.
std::optional<std::string> of(const std::exception& error, const std::filesystem::path& workRoot,
                              const std::string& unread);

// The words of `of` for the database `file` (its name) found damaged or not a database, and
// found busy under another program's write.
std::string damaged(const std::string& file);
std::string busy(const std::string& file);

// The words of `of` for a work folder that isn't writable, without "What was read before is kept.".
std::string notWritable(const std::filesystem::path& folder);

// The words of `of` without their closing "What was read before is kept.", for a read that had
// nothing before it.
std::string withoutKeptRead(const std::string& words);

// The file name of the database this user may not open (its copy was refused for permission);
// nothing for other errors.
std::optional<std::string> deniedDatabase(const std::exception& error);

// The file name of the database the error finds damaged or not a database; nothing for others.
std::optional<std::string> unreadableDatabase(const std::exception& error);

}  // namespace plimsy::MacReadFailureWords

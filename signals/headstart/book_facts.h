// One pass over the user's book for the book counts: per handle, one-to-one messages and calls
// in each direction with the newest time of each; the handles of every address-book card; and
// per group chat the time of the user's newest message. No text, subject or name is read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "signals/reading/mac_sources.h"

namespace plimsy {

struct BookHandleFacts {
    std::int64_t fromMe = 0;
    std::int64_t fromThem = 0;
    std::optional<Date> lastFromMe;
    std::optional<Date> lastFromThem;

    bool operator==(const BookHandleFacts&) const = default;
    // Counts one contact; an equal time leaves the stored one.
    void add(bool fromMe, Date at);
};

struct BookFacts {
    // Keyed by normalised handle; only handles seen in a call or one-to-one message.
    std::map<std::string, BookHandleFacts> handles;
    // One list of handles per card over every readable book; absent when no book was read.
    std::optional<std::vector<std::vector<std::string>>> cards;
    // Per group chat with a member, ascending chat row id: the user's newest message in it.
    std::vector<std::optional<Date>> groups;

    bool operator==(const BookFacts&) const = default;
};

namespace BookFactsReader {

// Reads in a fresh private "book-<UUID>" folder under the root; the folder is removed afterwards
// on a worker (WorkFolderRemoval), so the caller does not wait for it.
BookFacts read(const MacSources& sources, const std::filesystem::path& workRoot);
// Reads with `workDir` as the folder for the copies; leaves them in place. Throws
// MacSignalsError or the file system's error for calls and Messages; address books never throw.
BookFacts readInto(const MacSources& sources, const std::filesystem::path& workDir);

}  // namespace BookFactsReader

}  // namespace plimsy

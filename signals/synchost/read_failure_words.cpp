#include "signals/synchost/read_failure_words.h"

#include <cerrno>
#include <string_view>

#include "signals/reading/mac_signals_error.h"
#include "signals/reading/private_folder.h"

namespace plimsy::MacReadFailureWords {

namespace {
constexpr const char* keptReadSentence = " What was read before is kept.";
}  // namespace

std::string sizeText(std::uint64_t bytes) {
    struct Unit {
        std::uint64_t size;
        const char* name;
    };
    constexpr Unit units[] = {{1'000, "KB"}, {1'000'000, "MB"}, {1'000'000'000, "GB"}};
    for (const Unit& unit : units) {
        // Rounded up, in tenths of the unit.
        const std::uint64_t tenths = (bytes * 10 + unit.size - 1) / unit.size;
        if (tenths >= 10'000 && unit.size != units[2].size) continue;  // 1,000 or more: the next unit
        const std::uint64_t whole = (tenths + 9) / 10;
        // Tenths below ten megabytes or gigabytes ("1.4 GB"), whole units otherwise.
        std::string text = std::to_string(whole);
        if (unit.size != units[0].size && tenths < 100 && tenths % 10 != 0)
            text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
        return text + " " + unit.name;
    }
    return {};
}

std::optional<std::string> of(const std::exception& error, const std::filesystem::path& workRoot) {
    return of(error, workRoot, "Messages or calls");
}

std::optional<std::string> of(const std::exception& error, const std::filesystem::path& workRoot,
                              const std::string& unread) {
    if (const MacSignalsError* full = MacSignalsError::ofKind(error, MacSignalsError::Kind::noSpace)) {
        const std::string folder = workRoot.empty() ? full->detail() : workRoot.string();
        return "Plimsy for Mac can't read " + unread + ": the folder " + folder +
               " is out of space. It needs " + sizeText(full->bytesNeeded()) + " free there." +
               keptReadSentence;
    }
    if (const MacSignalsError* found = MacSignalsError::ofKind(error, MacSignalsError::Kind::damaged))
        return damaged(found->detail()) + keptReadSentence;
    if (const auto denied = deniedDatabase(error))
        return "Plimsy for Mac couldn't read " + *denied + ": this user isn't allowed to open it." +
               keptReadSentence;
    if (const MacSignalsError* held = MacSignalsError::ofKind(error, MacSignalsError::Kind::busy))
        return busy(held->detail()) + keptReadSentence;
    if (const auto* folder = dynamic_cast<const WorkFolderError*>(&error)) {
        return notWritable(workRoot.empty() ? folder->path1() : workRoot) + keptReadSentence;
    }
    return std::nullopt;
}

std::string damaged(const std::string& file) {
    return "Plimsy for Mac couldn't read " + file + ": the file is damaged or isn't a database.";
}

std::string busy(const std::string& file) {
    return "Plimsy for Mac couldn't read " + file +
           " just now: the database is busy, another app is writing to it. It will try again.";
}

std::string notWritable(const std::filesystem::path& folder) {
    return "The folder " + folder.string() +
           " isn't writable, so Plimsy for Mac has nowhere to copy what it reads.";
}

std::string withoutKeptRead(const std::string& words) {
    const std::string_view kept = keptReadSentence;
    if (words.size() >= kept.size() && words.compare(words.size() - kept.size(), kept.size(), kept) == 0)
        return words.substr(0, words.size() - kept.size());
    return words;
}

std::optional<std::string> deniedDatabase(const std::exception& error) {
    // A refused copy reads "copy <file name>: errno <n>".
    const MacSignalsError* failed = MacSignalsError::ofKind(error, MacSignalsError::Kind::sqlite);
    if (!failed) return std::nullopt;
    const std::string& detail = failed->detail();
    const std::string_view copy = "copy ";
    const std::size_t colon = detail.rfind(": errno ");
    if (detail.rfind(copy, 0) != 0 || colon == std::string::npos || colon <= copy.size()) return std::nullopt;
    const std::string code = detail.substr(colon + 8);
    if (code != std::to_string(EACCES) && code != std::to_string(EPERM)) return std::nullopt;
    return detail.substr(copy.size(), colon - copy.size());
}

std::optional<std::string> unreadableDatabase(const std::exception& error) {
    if (const MacSignalsError* damaged = MacSignalsError::ofKind(error, MacSignalsError::Kind::damaged))
        return damaged->detail();
    return std::nullopt;
}

}  // namespace plimsy::MacReadFailureWords

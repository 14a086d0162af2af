// The first run of the Mac application: its three flags kept in "mac-first.json", the counts of
// the first-reading screen, and the rule that picks which first-run screen shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "signals/headstart/full_disk_access.h"
#include "signals/reading/group_threads.h"

namespace plimsy {

struct MacFirstState {
    bool readingDone = false;    // the first-reading screen was finished
    bool cardDismissed = false;  // the beta card was dismissed
    bool accessDeclined = false;  // the user went on without Full Disk Access

    bool operator==(const MacFirstState&) const = default;
};

// "mac-first.json" in the state folder: {"accessDeclined","cardDismissed","readingDone"}.
class MacFirstStore {
public:
    explicit MacFirstStore(std::filesystem::path url) : url_(std::move(url)) {}
    // "mac-first.json" in the folder that holds `url` (the high-water file).
    static MacFirstStore beside(const std::filesystem::path& url);

    const std::filesystem::path& url() const { return url_; }
    // All flags false when the file is missing or does not decode; a missing key reads false.
    MacFirstState load() const;
    // Creates the folder, then writes atomically with sorted keys. Throws the file system's error.
    void save(const MacFirstState& state) const;

private:
    std::filesystem::path url_;
};

enum class MacFirstScreen { access, reading, alone, today, todayFirstOpen };

struct MacFirstFacts {
    bool paired = false;
    bool synced = false;
    FullDiskAccess::State access = FullDiskAccess::State::missing;
    bool readingDone = false;
    bool declined = false;
};

namespace MacFirstGate {
// First rule that applies: synced gives today; paired gives today when the reading is done,
// else todayFirstOpen; missing access gives alone when declined, else access; any other access
// gives alone when the reading is done, else reading.
MacFirstScreen screen(const MacFirstFacts& facts);
}  // namespace MacFirstGate

// One progress report of the first read: the contacts found, the group chats found, or the
// people texted this year.
struct MacFirstReadEvent {
    enum class Kind { contacts, groupChats, textedThisYear };
    Kind kind = Kind::contacts;
    std::int64_t count = 0;               // contacts and textedThisYear
    std::vector<MacGroupThread> threads;  // groupChats

    static MacFirstReadEvent contacts(std::int64_t count) { return {Kind::contacts, count, {}}; }
    static MacFirstReadEvent groupChats(std::vector<MacGroupThread> threads) {
        return {Kind::groupChats, 0, std::move(threads)};
    }
    static MacFirstReadEvent textedThisYear(std::int64_t count) { return {Kind::textedThisYear, count, {}}; }
};

// The counts the first-reading screen shows; an absent count is still running.
struct MacFirstReading {
    std::optional<std::int64_t> contacts;
    std::optional<std::int64_t> groupChats;
    std::optional<std::int64_t> textedThisYear;
    bool done = false;

    // Sets the event's count, replacing an earlier one of the same kind.
    void apply(const MacFirstReadEvent& event);

    bool operator==(const MacFirstReading&) const = default;
};

}  // namespace plimsy

// The first run of the Mac application: its three flags kept in "mac-first.json", the counts of
// the first-reading screen, and the rule that picks which first-run screen shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "signals/headstart/full_disk_access.h"
#include "signals/navigation/mac_nav.h"
#include "signals/reading/group_threads.h"

namespace plimsy {

enum class MacFirstScreen { access, reading, alone, today, todayFirstOpen };

struct MacFirstState {
    bool readingDone = false;     // the first-reading screen was finished
    bool cardDismissed = false;   // the beta card was dismissed
    bool accessDeclined = false;  // the user went on without Full Disk Access

    // The beta card shows over the people list before pairing until dismissed.
    bool showsCard(MacFirstScreen screen) const { return screen == MacFirstScreen::alone && !cardDismissed; }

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

namespace MacFirstScreens {
// Access, reading and alone: no phone paired yet.
bool isUnpaired(MacFirstScreen screen);
// Access and reading show their sheet.
bool showsSheet(MacFirstScreen screen);
// Every screen but the first-open walk-through shows the sidebar and pages.
bool showsShell(MacFirstScreen screen);
inline bool navigates(MacFirstScreen screen) {
    return showsShell(screen);
}
// The sheet over the page: only access and reading, and only over Home.
std::optional<MacFirstScreen> sheet(MacFirstScreen screen, MacPage on);
}  // namespace MacFirstScreens

struct MacFirstFacts {
    bool paired = false;
    bool synced = false;
    FullDiskAccess::State access = FullDiskAccess::State::missing;
    bool readingDone = false;
    bool declined = false;

    bool operator==(const MacFirstFacts&) const = default;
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
    // groupChats: false when Messages could not be read, so that no thread is known, not that
    // there are none; the threads of a later read are still wanted.
    bool threadsRead = true;

    static MacFirstReadEvent contacts(std::int64_t count) { return {Kind::contacts, count, {}, true}; }
    static MacFirstReadEvent groupChats(std::vector<MacGroupThread> threads) {
        return {Kind::groupChats, 0, std::move(threads), true};
    }
    static MacFirstReadEvent groupChatsUnread() { return {Kind::groupChats, 0, {}, false}; }
    static MacFirstReadEvent textedThisYear(std::int64_t count) {
        return {Kind::textedThisYear, count, {}, true};
    }
};

// The counts the first-reading screen shows; an absent count is still running.
struct MacFirstReading {
    std::optional<std::int64_t> contacts;
    std::optional<std::int64_t> groupChats;
    std::optional<std::int64_t> textedThisYear;
    bool done = false;

    // Sets the event's count, replacing an earlier one of the same kind.
    void apply(const MacFirstReadEvent& event);
    // 1 when done; else a quarter for each count present.
    double fraction() const;

    bool operator==(const MacFirstReading&) const = default;
};

// The line at the foot of the sidebar on the first-run screens.
struct MacFirstFoot {
    std::string title;
    std::optional<std::string> detail;
    bool showsRequest = false;  // offers the beta request

    bool operator==(const MacFirstFoot&) const = default;

    // Nothing for today and the first-open walk-through.
    static std::optional<MacFirstFoot> make(MacFirstScreen screen);
};

namespace MacFirstRules {
// Placing controls stay hidden until a phone is paired.
inline constexpr bool placingHiddenUntilPaired = true;
// The form on which a user asks for the phone app's beta, on the product's web host; opened in
// the desktop's browser as one argument.
const std::string& formURL();
}  // namespace MacFirstRules

}  // namespace plimsy

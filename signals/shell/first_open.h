// What the window's shell shows: the full window or the first-open walk-through, the state of
// the walk-through's steps, the status block at the foot of the sidebar, the line of sources
// the last read covered, and the rows of the Me page.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "people/headstart/head_start_bundle.h"
#include "signals/headstart/full_disk_access.h"
#include "signals/reading/mac_sources.h"
#include "signals/shell/mac_step_states.h"
#include "signals/synchost/mac_sync_onboarding.h"
#include "signals/synchost/mac_sync_status.h"

namespace plimsy {

namespace MacShellGate {
// The shell shows once the phone has synced or a head start went by AirDrop.
bool showsShell(const MacSyncOnboarding& onboarding, bool airDropSent);
}  // namespace MacShellGate

struct MacFirstOpenSteps {
    MacStepState pair = MacStepState::current;
    MacStepState headStart = MacStepState::waiting;
    MacStepState sync = MacStepState::waiting;
    bool syncBuilt = false;
    bool showsAirDrop = false;
    bool headStartSkipped = false;  // skipped for want of Full Disk Access

    MacFirstOpenSteps() = default;
    MacFirstOpenSteps(FullDiskAccess::State fda, bool airDropPaired, bool syncBuilt,
                      const MacSyncOnboarding& onboarding, MacSendState send, bool declined);

    std::array<MacStepState, 3> all() const { return {pair, headStart, sync}; }
    bool operator==(const MacFirstOpenSteps&) const = default;
};

struct MacSyncFoot {
    std::string title;
    std::optional<std::string> detail;
    std::optional<std::string> hint;
    bool dotOn = false;
    bool readButton = false;
    bool accessPrompt = false;
    bool otherProblem = false;
    // The words of the problem line under `otherProblem`.
    std::string otherProblemWords;

    bool operator==(const MacSyncFoot&) const = default;

    static MacSyncFoot make(const std::optional<MacSyncStatus>& sync, FullDiskAccess::State access,
                            bool airDropPaired, std::optional<Date> sentAt,
                            std::optional<std::int64_t> contacts, std::int64_t changesWaiting, Date now,
                            const std::string& timeZone, bool declined, const std::string& locale = {});
};

struct MacSourceLine {
    bool messages = false;
    bool calls = false;
    bool contacts = false;
    bool fullDiskAccess = false;
    // The Messages database is there but could not be read (damaged, or not a database).
    bool messagesUnreadable = false;

    bool operator==(const MacSourceLine&) const = default;

    // From the last read; without one, from what was located when access is granted.
    static MacSourceLine from(const std::optional<HeadStartBundle::Sources>& lastRead,
                              const MacSources& located, FullDiskAccess::State fda);
    // "Messages ✓ · Calls ✓ · Contacts ✗ · Full Disk Access ✓".
    std::string words() const;
};

enum class MacMeRow { cards, sync, requestBeta, about };
inline constexpr std::array<MacMeRow, 4> allMacMeRows = {MacMeRow::cards, MacMeRow::sync,
                                                         MacMeRow::requestBeta, MacMeRow::about};
std::string rawValue(MacMeRow row);
std::optional<MacMeRow> macMeRowFromRawValue(const std::string& raw);
std::string title(MacMeRow row);
// The beta request shows only while no phone is paired.
std::vector<MacMeRow> meRows(bool unpaired);

}  // namespace plimsy

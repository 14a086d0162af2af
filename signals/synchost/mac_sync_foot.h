// The sync card at the foot of the sidebar: its title, detail and hint lines and which of its
// dot, read button, Full Disk Access prompt and problem line show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "people/base/date.h"
#include "signals/headstart/full_disk_access.h"
#include "signals/synchost/mac_sync_status.h"

namespace plimsy {

struct MacSyncFoot {
    std::string title;
    std::optional<std::string> detail;
    std::optional<std::string> hint;
    bool dotOn = false;
    bool readButton = false;
    bool accessPrompt = false;
    bool otherProblem = false;

    bool operator==(const MacSyncFoot&) const = default;

    // `timeZone` is an ICU zone id (empty: the machine's); `locale` formats counts (empty: the
    // user's current locale).
    static MacSyncFoot make(const std::optional<MacSyncStatus>& sync, FullDiskAccess::State access, bool airDropPaired,
                            std::optional<Date> sentAt, std::optional<std::int64_t> contacts,
                            std::int64_t changesWaiting, Date now, const std::string& timeZone, bool declined,
                            const std::string& locale = {});
};

}  // namespace plimsy

// The status card of the Wi-Fi sync and the AirDrop pairing: its title, detail line and which
// of its dot, read button, access prompt and problem line show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "people/base/date.h"
#include "signals/headstart/full_disk_access.h"
#include "signals/synchost/mac_sync_status.h"

namespace plimsy {

struct MacStatusCard {
    std::string title;
    std::string detail;
    bool dotOn = false;
    bool readButton = false;
    bool accessPrompt = false;
    bool otherProblem = false;

    bool operator==(const MacStatusCard&) const = default;

    // `sentAt` and `contacts` describe the last AirDrop send; `declined` says the user turned
    // down the Full Disk Access prompt. `timeZone` is an ICU zone id (empty: the machine's) and
    // `locale` formats the contact count (empty: the user's current locale).
    static MacStatusCard make(bool airDropPaired, const std::optional<MacSyncStatus>& sync,
                              FullDiskAccess::State access, std::optional<Date> sentAt,
                              std::optional<std::int64_t> contacts, Date now, const std::string& timeZone,
                              bool declined, const std::string& locale = {});
};

}  // namespace plimsy

// The uncached reader: snapshots the call-history store, the Messages database and every
// AddressBook database, and reads only counts, row ids and times from them under the
// metadata policy. With the mark of an earlier read it still reads everything and also
// names the handles whose totals moved since that mark.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "people/base/date.h"
#include "signals/reading/high_water.h"
#include "signals/reading/mac_read.h"
#include "signals/reading/mac_sources.h"

namespace plimsy {

// Raw handle text to its keying form; nothing for an unusable handle.
using HandleNormalizeFunction = std::function<std::optional<std::string>(std::string_view)>;

struct MacReader {
    // The 90-day window, in seconds.
    static constexpr double ninetyDays = 7'776'000;

    struct Options {
        Date now;
        // The mark of the last read that was sent; absent for a full read.
        std::optional<HighWater> since;
        // Also gather the rank check's lists (books, bench calls, messages and groups).
        bool bench = false;
    };

    struct EvidenceCounts {
        std::int64_t contactsWithEvidence = 0;
        std::int64_t handlesNotInContacts = 0;
        bool operator==(const EvidenceCounts&) const = default;
    };

    // Reads every source into one result. Snapshots go into `workDir` (the call-history and
    // Messages copies under their own names, each address book in "ab<i>"); the caller makes
    // a fresh private folder and removes it afterwards. Throws MacSignalsError or the file
    // system's error for the call-history and Messages databases; an address book that
    // cannot be read is skipped, and it or a phone or e-mail table of a book that could not be
    // read sets `cardsPartial`.
    static MacRead read(const MacSources& sources, const std::filesystem::path& workDir,
                        const HandleNormalizeFunction& normalize, const Options& options);

    // Cards that share a handle, also across books, are one contact. Contacts with at least one
    // handle with a signal, and handles with a signal that are on no card.
    static EvidenceCounts evidenceCounts(const std::vector<std::vector<std::string>>& cards,
                                         const std::unordered_map<std::string, HandleTotals>& totals);
};

}  // namespace plimsy

// One load of the People and Orbit pages: the cards of every address book (or the caller's),
// optionally a full read of the Messages and call-history databases, and the people join over
// them and the phone's mirror, with progress reports for the first read.
//
// Synchronous and self-contained: it runs on the calling thread (never the window's), takes no
// lock, and keeps nothing on disk but what it leaves in `workDir` ("cards" and "signals" under
// it; the emptied "cards" folder and `workDir` itself are the caller's). Two loads at once need
// two work folders.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "people/base/date.h"
#include "people/cards/mac_card.h"
#include "people/mirror/sync_mirror.h"
#include "signals/cards/mac_people.h"
#include "signals/firstrun/mac_first.h"
#include "signals/reading/mac_reader.h"
#include "signals/reading/signal_rows.h"

namespace plimsy::MacPeopleLoad {

// Receives the first read's progress on the load's thread, in the order contacts, group
// chats, texted this year; it hops to the window's thread itself.
using Progress = std::function<void(const MacFirstReadEvent&)>;

// A full read of the sources into a folder: MacReader::read, or an equivalent read such as
// the sync host's read cache gives. May throw; the load then goes on without signals.
using SignalRead =
    std::function<MacRead(const MacSources& sources, const std::filesystem::path& workDir,
                          const HandleNormalizeFunction& normalize, const MacReader::Options& options)>;

struct Arguments {
    MacSources sources;
    std::filesystem::path workDir;
    std::optional<std::string> salt;  // the pairing's handle salt; absent: a fresh one for this load
    std::optional<SyncMirror> mirror;
    Date now;
    std::optional<std::vector<MacCard>> cards;  // absent: read from the address books
    bool readsSignals = false;
    Progress progress;      // empty: no reports, and no join before the read
    SignalRead signalRead;  // empty: MacReader::read
};

// The rows and the statistics, `booksFound` set and `cardsPerBook` padded to it. Never fails:
// a failed signal read gives the rows of the cards and the mirror alone.
MacPeople::Joined live(const Arguments& arguments);

// The read's per-handle rows keyed under the salt (only the changed handles of an
// incremental read).
std::vector<SignalRow> signals(const MacRead& read, const std::string& salt);
// The last contact of every handle that has one, keyed under the salt.
std::unordered_map<std::string, Date> instants(const MacRead& read, const std::string& salt);

}  // namespace plimsy::MacPeopleLoad

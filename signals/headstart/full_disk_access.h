// Whether this application may read the Messages database and the call-history store: each
// guarded file is opened with open(2); a permission error (EACCES, EPERM) means no access.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace plimsy::FullDiskAccess {

enum class State { granted, missing, nothingToRead };
enum class Probe { readable, denied, absent };

// The two places that open the access list of the system settings, older form first.
const std::vector<std::string>& settingsURLs();
// "Messages/chat.db" and "Application Support/CallHistoryDB/CallHistory.storedata" under the
// home folder's "Library".
std::vector<std::filesystem::path> guardedFiles(const std::filesystem::path& home);
// Opens read-only and closes at once; ENOENT or ENOTDIR: absent; any other error: denied.
Probe liveProbe(const std::filesystem::path& url);
State state(const std::vector<Probe>& probes);
// Probes every file, never stopping early.
State check(const std::vector<std::filesystem::path>& files,
            const std::function<Probe(const std::filesystem::path&)>& probe);
std::string words(State state);
// The case name: "granted", "missing", "nothingToRead".
std::string name(State state);

}  // namespace plimsy::FullDiskAccess

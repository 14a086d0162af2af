#include "signals/headstart/full_disk_access.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

namespace plimsy::FullDiskAccess {

const std::vector<std::string>& settingsURLs() {
    static const std::vector<std::string> urls{
        "x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles",
        "x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?Privacy_AllFiles"};
    return urls;
}

std::vector<std::filesystem::path> guardedFiles(const std::filesystem::path& home) {
    return {home / "Library/Messages/chat.db",
            home / "Library/Application Support/CallHistoryDB/CallHistory.storedata"};
}

Probe liveProbe(const std::filesystem::path& url) {
    // Without O_NONBLOCK a FIFO put at the path would block the probe, and the sync with it.
    int fd = ::open(url.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return Probe::readable;
    }
    int error = errno;
    if (error == ENOENT || error == ENOTDIR) return Probe::absent;
    return Probe::denied;
}

State state(const std::vector<Probe>& probes) {
    bool denied = false;
    for (auto probe : probes) {
        if (probe == Probe::readable) return State::granted;
        if (probe == Probe::denied) denied = true;
    }
    return denied ? State::missing : State::nothingToRead;
}

State check(const std::vector<std::filesystem::path>& files,
            const std::function<Probe(const std::filesystem::path&)>& probe) {
    std::vector<Probe> probes;
    probes.reserve(files.size());
    for (const auto& file : files) probes.push_back(probe(file));
    return state(probes);
}

std::string words(State state) {
    switch (state) {
        case State::granted:
            return "Full Disk Access is on.";
        case State::missing:
            return "Full Disk Access is off. Open System Settings, turn on Plimsy for Mac, then come back.";
        case State::nothingToRead:
            return "This Mac has no Messages or call history to read.";
    }
    return {};
}

std::string name(State state) {
    switch (state) {
        case State::granted:
            return "granted";
        case State::missing:
            return "missing";
        case State::nothingToRead:
            return "nothingToRead";
    }
    return {};
}

}  // namespace plimsy::FullDiskAccess

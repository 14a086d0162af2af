// Where the stand-in phone reaches the application, followed through a restart: the port it was
// given or last found, and, when nothing answers there, the port the application listens on
// now, read from the application's status file or found by service discovery. The pairing does
// not depend on the port: the same secrets pull at every port, so a restarted application that
// kept its pairing is reached without pairing again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "local-sync/sync_client.h"
#include "local-sync/sync_timing.h"
#include "people/sessions/sync_phone_session.h"
#include "people/sync/records/sync_stores.h"
#include "people/sync/sync_secrets.h"

namespace plimsy {

class FollowedMac {
public:
    // The port the application listens on now; nothing when it cannot be told.
    using FindPort = std::function<std::optional<std::uint16_t>()>;
    using Pulled = std::pair<SyncPhoneSession::PullResult, SyncTiming>;
    // Told the new port before the pull there.
    using Moved = std::function<void(std::uint16_t port)>;

    FollowedMac(std::optional<std::uint16_t> port, FindPort find, Moved moved = {})
        : port_(port), find_(std::move(find)), moved_(std::move(moved)) {}

    // One pull at the known port. With no port known, or when the application cannot be
    // reached there, it asks for the port again and, at a port other than the one that failed,
    // pulls there. Throws the last pull's SyncClientFailure (cantReach when no port was found);
    // a refusal or a protocol error is never retried.
    Pulled pull(const SyncSecrets& secrets, SyncPhoneStore& store, const SyncClient::Budget& budget);

    std::optional<std::uint16_t> port() const { return port_; }

private:
    std::optional<std::uint16_t> port_;
    FindPort find_;
    Moved moved_;
};

// The "port" of the application's status file while it says "listening": true; nothing when
// the file is missing, not the status file's JSON, or says the application is not listening.
std::optional<std::uint16_t> statusFilePort(const std::filesystem::path& file);

// The port of the sync service that discovery finds on this computer (at a loopback address or
// one of this computer's own) within the time; nothing when none is found.
std::optional<std::uint16_t> discoveredPort(SyncDuration within);

}  // namespace plimsy

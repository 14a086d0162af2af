// A private Avahi daemon for one test: its own D-Bus system bus in a scratch folder, and an
// avahi-daemon on the loopback interface only, started in a mount namespace of its own so its
// pid file never meets the machine's, and in a network namespace of its own so its multicast
// never meets another test's daemon. Nothing of the machine's own services is touched; both
// daemons stop with the object. Starting needs root and the avahi-daemon and dbus packages;
// when it cannot start, the reason says why, for the test to skip with.
#pragma once

#include <sys/types.h>
#include <filesystem>
#include <optional>
#include <string>

#include "tools/testsupport/test_support.h"

namespace plimsy::testing {

class AvahiTestEnv {
public:
    AvahiTestEnv() = default;
    ~AvahiTestEnv();
    AvahiTestEnv(const AvahiTestEnv&) = delete;
    AvahiTestEnv& operator=(const AvahiTestEnv&) = delete;

    // Points this process's system-bus address at the bus startBus starts, so that clients made
    // before it is up look for it there. Nothing when a bus can be started here; otherwise why not.
    std::optional<std::string> pointAtBus();
    // Starts the bus (pointing at it first, if not yet) and waits until it takes connections.
    // Nothing on success; otherwise why not.
    std::optional<std::string> startBus();
    // Starts avahi-daemon on that bus and waits until it is up. Nothing on success; otherwise
    // why not.
    std::optional<std::string> startAvahi();
    // Stops both, restoring the system-bus address.
    void stop();
    // What the daemon has written so far, for a failed test's message.
    std::string avahiLog() const;

private:
    std::filesystem::path socket() const { return dir_ / "system_bus_socket"; }

    ScratchDir dir_;
    pid_t bus_ = -1;
    pid_t avahi_ = -1;
    std::optional<std::string> previousAddress_;
    bool addressSet_ = false;
};

}  // namespace plimsy::testing

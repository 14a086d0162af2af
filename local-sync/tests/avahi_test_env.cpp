#include "local-sync/tests/avahi_test_env.h"

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "tools/testsupport/test_wait.h"

namespace plimsy::testing {

namespace avahi_test_env {

using namespace std::chrono_literals;

const char* const kDbusDaemon = "/usr/bin/dbus-daemon";
const char* const kAvahiDaemon = "/usr/sbin/avahi-daemon";

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Brings up the loopback interface of the calling process's network namespace; a new namespace
// has it down. Only system calls, for the time between fork and exec.
void raiseLoopback() {
    const int sock = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (sock < 0) return;
    ifreq request{};
    std::memcpy(request.ifr_name, "lo", 3);
    if (::ioctl(sock, SIOCGIFFLAGS, &request) == 0) {
        request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
        ::ioctl(sock, SIOCSIFFLAGS, &request);
    }
    ::close(sock);
}

// Starts `argv` as a child writing to `log`. With `ownDaemonSpace`, the child first takes a mount
// namespace of its own with a fresh /run/avahi-daemon, and a network namespace of its own with
// its own loopback: multicast DNS on the machine's loopback reaches every daemon bound to it, so
// two tests' daemons side by side would see each other's services, and a second "Plimsy Test
// Mac" would be renamed. The test's processes stay in the machine's network and reach the daemon over the
// bus, a socket in the file system; the addresses it resolves are its own loopback's, which are
// the same as the test's. Where a namespace cannot be made, the child goes on without it.
pid_t spawn(const std::vector<std::string>& args, const std::filesystem::path& log, bool ownDaemonSpace) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
        // A test that dies takes its daemons with it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (ownDaemonSpace) {
            if (::unshare(CLONE_NEWNS) == 0 &&
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0) {
                ::mkdir("/run/avahi-daemon", 0755);
                ::mount("tmpfs", "/run/avahi-daemon", "tmpfs", 0, "mode=0755");
            }
            if (::unshare(CLONE_NEWNET) == 0) raiseLoopback();
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out);
    return pid;
}

void stopChild(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    if (plimsy::testing::pollUntil([&] { return ::waitpid(pid, nullptr, WNOHANG) == pid; })) {
        pid = -1;
        return;
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

bool acceptsConnections(const std::filesystem::path& socket) {
    const int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sock < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    const bool connected = ::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(sock);
    return connected;
}

bool exited(pid_t pid) {
    return ::waitpid(pid, nullptr, WNOHANG) == pid;
}

}  // namespace avahi_test_env
using namespace avahi_test_env;

AvahiTestEnv::~AvahiTestEnv() {
    stop();
}

std::optional<std::string> AvahiTestEnv::pointAtBus() {
    if (::geteuid() != 0) return "a private avahi-daemon needs root (not root here)";
    if (::access(kDbusDaemon, X_OK) != 0) return "dbus-daemon is not installed (package dbus)";
    if (::access(kAvahiDaemon, X_OK) != 0) return "avahi-daemon is not installed (package avahi-daemon)";
    if (addressSet_) return std::nullopt;
    if (const char* previous = std::getenv("DBUS_SYSTEM_BUS_ADDRESS")) previousAddress_ = previous;
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + socket().string()).c_str(), 1);
    addressSet_ = true;
    return std::nullopt;
}

std::optional<std::string> AvahiTestEnv::startBus() {
    if (auto why = pointAtBus()) return why;
    std::ofstream(dir_ / "bus.conf")
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n  <type>system</type>\n  <listen>unix:path="
        << socket().string()
        << "</listen>\n  <auth>EXTERNAL</auth>\n"
           "  <policy context=\"default\">\n"
           "    <allow user=\"*\"/>\n    <allow own=\"*\"/>\n"
           "    <allow send_type=\"method_call\"/>\n    <allow send_type=\"signal\"/>\n"
           "    <allow send_type=\"method_return\"/>\n    <allow send_type=\"error\"/>\n"
           "    <allow receive_type=\"method_call\"/>\n    <allow receive_type=\"signal\"/>\n"
           "    <allow receive_type=\"method_return\"/>\n    <allow receive_type=\"error\"/>\n"
           "  </policy>\n  <includedir>/usr/share/dbus-1/system.d</includedir>\n</busconfig>\n";

    bus_ = spawn({kDbusDaemon, "--config-file=" + (dir_ / "bus.conf").string(), "--nofork", "--nopidfile"},
                 dir_ / "bus.log", false);
    if (bus_ < 0) return "dbus-daemon could not be started";
    // The socket's file appears when the bus binds it, a moment before the bus listens on it: a
    // client that comes in between is refused. Up means a connection is taken.
    bool stopped = false;
    const bool up =
        plimsy::testing::pollUntil([&] { return acceptsConnections(socket()) || (stopped = exited(bus_)); });
    if (stopped) {
        bus_ = -1;
        return "dbus-daemon stopped: " + readFile(dir_ / "bus.log");
    }
    if (!up) return "dbus-daemon did not take connections within the wait deadline";
    return std::nullopt;
}

std::optional<std::string> AvahiTestEnv::startAvahi() {
    if (bus_ < 0) return "no private bus";
    std::ofstream(dir_ / "avahi.conf") << "[server]\nallow-interfaces=lo\nuse-ipv4=yes\nuse-ipv6=no\n"
                                          "enable-dbus=yes\n[publish]\npublish-workstation=no\n";
    avahi_ = spawn({kAvahiDaemon, "-f", (dir_ / "avahi.conf").string(), "--no-drop-root", "--no-chroot",
                    "--no-rlimits", "--no-proc-title"},
                   dir_ / "avahi.log", true);
    if (avahi_ < 0) return "avahi-daemon could not be started";
    bool started = false;
    bool stopped = false;
    plimsy::testing::pollUntil([&] {
        started = readFile(dir_ / "avahi.log").find("Server startup complete") != std::string::npos;
        return started || (stopped = exited(avahi_));
    });
    if (started) return std::nullopt;
    std::string log = readFile(dir_ / "avahi.log");
    if (stopped) {
        avahi_ = -1;
        return "avahi-daemon stopped: " + log;
    }
    stopChild(avahi_);
    return "avahi-daemon did not start within the wait deadline: " + log;
}

std::string AvahiTestEnv::avahiLog() const {
    return readFile(dir_ / "avahi.log");
}

void AvahiTestEnv::stop() {
    stopChild(avahi_);
    stopChild(bus_);
    if (addressSet_) {
        if (previousAddress_) {
            ::setenv("DBUS_SYSTEM_BUS_ADDRESS", previousAddress_->c_str(), 1);
        } else {
            ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
        }
        addressSet_ = false;
    }
}

}  // namespace plimsy::testing

#include "tools/bench/phone_pulls.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "local-sync/sync_client.h"
#include "people/sync/records/sync_phone_records.h"
#include "people/sync/sync_wire.h"

extern char** environ;

namespace plimsy::bench {

namespace {

// What the phone tells of each sync, a byte each.
constexpr char pulled = 'p', failed = 'f', pushed = 'u';

// A phone that keeps its ledger, takes every delta without storing it, and pushes what it
// holds: the ledger sends only what changed since the last push the application took.
class SyncingPhone : public SyncPhoneStore {
public:
    explicit SyncingPhone(SyncPhoneItems items) : held(std::move(items)) {}

    SyncPhoneItems held;
    SyncPhoneLedger stored;

    // Its user moves the next placement one ring outwards (the outermost back to the centre).
    void moveOnePlacement() {
        if (held.items.placements.empty()) return;
        SyncPlacement& moved = held.items.placements[next_++ % held.items.placements.size()];
        moved.ring =
            moved.ring == Ring::outer ? Ring::inner : static_cast<Ring>(static_cast<int>(moved.ring) + 1);
        moved.actedAt = Date::now();
        moved.device = SyncDevice::phone;
        movedKey_ = std::string(SyncRecordKey::placement) + moved.id;
        movedDigest_ = moved.digest();
    }
    // Whether the application has taken the last placement moved.
    bool tookTheMove() const {
        const auto taken = stored.acked.find(movedKey_);
        return taken != stored.acked.end() && taken->second == movedDigest_;
    }

    SyncPhoneLedger ledger() override { return stored; }
    void saveLedger(const SyncPhoneLedger& ledger) override { stored = ledger; }
    bool keepsMacSignals(const std::string&, const std::string&) override { return true; }
    SyncDeltaResult applyDelta(const SyncDelta&, const std::string&, Date) override { return {}; }
    std::optional<SyncPhoneItems> currentItems(const std::string&, Date) override { return held; }
    std::int64_t restore(const SyncItems&, const std::string&, Date) override { return 0; }

private:
    std::size_t next_ = 0;
    std::string movedKey_, movedDigest_;
};

void tell(char what) {
    std::fputc(what, stdout);
    std::fflush(stdout);
}

}  // namespace

PhonePulls::PhonePulls(const SyncSecrets& secrets, std::uint16_t port, const SyncPhoneItems& items) {
    char name[] = "/tmp/plimsy-bench-phone-XXXXXX";
    const int written = ::mkstemp(name);
    if (written < 0) return;
    ::close(written);
    file_ = name;
    {
        nlohmann::json held;
        held["secrets"] = secrets;
        held["port"] = port;
        held["items"] = items.items;
        held["counts"] = items.counts;
        std::ofstream(file_) << held.dump();
    }
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::string self = "/proc/self/exe", phone = "phone-pulls";
    char* argv[] = {self.data(), phone.data(), file_.data(), nullptr};
    pid_t child = -1;
    const bool spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (!spawned) {
        ::close(in[1]);
        ::close(out[0]);
        return;
    }
    phone_ = child;
    toPhone_ = in[1];
    heard_ = std::jthread([from = out[0], pulls = pulls_, failures = failures_, pushes = pushes_] {
        char what = 0;
        while (::read(from, &what, 1) == 1) {
            if (what == pulled) pulls->fetch_add(1);
            if (what == failed) failures->fetch_add(1);
            if (what == pushed) pushes->fetch_add(1);
        }
        ::close(from);
    });
}

PhonePulls::~PhonePulls() {
    if (toPhone_ >= 0) ::close(toPhone_);  // the phone stops after the sync that runs
    if (phone_ > 0) ::waitpid(phone_, nullptr, 0);
    if (heard_.joinable()) heard_.join();
    if (!file_.empty()) std::remove(file_.c_str());
}

int PhonePulls::runAsPhone(const std::string& file) {
    // A phone is another device: its work takes nothing from the computer's own programs. On the
    // cores the benchmark is given, the idle class is the nearest to that: the phone runs only
    // where a core would otherwise wait, and never takes one from the window or its workers.
    // Every thread of the phone is made after this, and keeps the class.
    const sched_param idle{};
    if (::sched_setscheduler(0, SCHED_IDLE, &idle) != 0) std::perror("the phone stays at the usual share");
    SyncSecrets secrets;
    SyncPhoneItems items;
    std::uint16_t port = 0;
    try {
        std::ifstream in(file);
        const nlohmann::json held = nlohmann::json::parse(in);
        secrets = held.at("secrets").get<SyncSecrets>();
        port = held.at("port").get<std::uint16_t>();
        items.items = held.at("items").get<SyncItems>();
        items.counts = held.at("counts").get<SyncCounts>();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the phone could not read what it holds: %s\n", error.what());
        return 1;
    }
    const auto route = SyncClient::Route::loopback("127.0.0.1:" + std::to_string(port));
    if (!route) return 1;
    std::jthread syncing([&](std::stop_token stop) {
        const SyncClient::Budget budget{SyncDuration(3000), SyncDuration(4000), SyncDuration(60'000),
                                        SyncDuration(120'000)};
        SyncingPhone phone(items);
        int failures = 0;
        while (!stop.stop_requested()) {
            const auto started = std::chrono::steady_clock::now();
            phone.moveOnePlacement();
            try {
                SyncClient::pull(secrets, phone, SyncWants::app(), *route, budget, SyncWire::version, 7, true,
                                 stop);
                if (phone.tookTheMove()) tell(pushed);
            } catch (const std::exception& error) {
                if (stop.stop_requested()) break;
                if (failures++ == 0) std::fprintf(stderr, "a sync failed: %s\n", error.what());
                tell(failed);
            }
            tell(pulled);
            // Once a second from the start of the last sync; at once after one that took longer.
            while (!stop.stop_requested() &&
                   std::chrono::steady_clock::now() < started + std::chrono::seconds(1))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    // Until the benchmark lets go of the phone's standard input.
    char ignored = 0;
    while (::read(STDIN_FILENO, &ignored, 1) > 0) {
    }
    syncing.request_stop();
    return 0;
}

}  // namespace plimsy::bench

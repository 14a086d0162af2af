#include "tools/bench/sync_pull_case.h"

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>

#include "local-sync/sync_client.h"
#include "local-sync/sync_client_failure.h"
#include "local-sync/sync_server.h"
#include "people/sync/sync_wire.h"
#include "signals/synchost/mac_sync_host.h"
#include "tools/sample-source/sample_source.h"

namespace plimsy::bench {

namespace {

namespace fs = std::filesystem;

// A phone that keeps its ledger and takes every delta without storing it; it has nothing to
// push, so each pull is hello, delta and ack.
class BenchPhone : public SyncPhoneStore {
public:
    SyncPhoneLedger stored;
    std::size_t rows = 0;

    SyncPhoneLedger ledger() override { return stored; }
    void saveLedger(const SyncPhoneLedger& ledger) override { stored = ledger; }
    bool keepsMacSignals(const std::string&, const std::string&) override { return true; }
    SyncDeltaResult applyDelta(const SyncDelta& delta, const std::string&, Date) override {
        rows = delta.bundle ? delta.bundle->rows.size() : 0;
        return {};
    }
    std::optional<SyncPhoneItems> currentItems(const std::string&, Date) override { return std::nullopt; }
    std::int64_t restore(const SyncItems&, const std::string&, Date) override { return 0; }
};

class Listening {
public:
    void take(const SyncServer::Event& event) {
        std::lock_guard guard(lock_);
        if (event.kind() == SyncServer::Event::Kind::listening) port_ = event.port();
        if (event.kind() == SyncServer::Event::Kind::session ||
            event.kind() == SyncServer::Event::Kind::sessionError)
            ++ends_;
        changed_.notify_all();
    }
    // Waits until the server has seen `count` sessions end: a phone that comes back while the
    // last session is still closing is turned away as busy.
    void ended(int count) {
        std::unique_lock lock(lock_);
        changed_.wait_for(lock, std::chrono::seconds(60), [&] { return ends_ >= count; });
    }
    std::uint16_t port() {
        std::unique_lock lock(lock_);
        changed_.wait_for(lock, std::chrono::seconds(10), [&] { return port_ != 0; });
        return port_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::uint16_t port_ = 0;
    int ends_ = 0;
};

}  // namespace

int syncPull(const fs::path& sample, Date now, const fs::path& data, int rounds, std::uint64_t seed,
             SyncPullFigures* figures) {
    // Appending changes the files, so the pulls read a working copy of the sample.
    const fs::path root = data / "sync-pull";
    const fs::path state = data / "sync-pull-state";
    fs::remove_all(root);
    fs::remove_all(state);
    fs::copy(sample, root, fs::copy_options::recursive);
    // The working copy is written out before anything is timed: otherwise its write-back, which
    // is this bench's setup and no part of a pull, lands inside the first pull.
    ::sync();
    // The full read it is compared with is a median of rounds that each follow a copy of the
    // same size, made and removed. A process's first large copy after a pause is much slower
    // (on a virtual machine its pages may have to be found again), so the pulls get the same
    // start: one copy of the working files, made and removed before anything is timed.
    fs::copy(root, data / "sync-pull-settle", fs::copy_options::recursive);
    fs::remove_all(data / "sync-pull-settle");

    auto host = std::make_shared<MacSyncHost>(
        state, std::make_shared<MemorySyncSecretsStore>(), [&] { return MacSources::locate(root); },
        data / "work", ThreadPinStore(state / "thread-pins.json"), [&] { return now; },
        [] { return FullDiskAccess::State::granted; });
    Listening listening;
    SyncServer server("Bench Mac", host, std::uint16_t{0});
    // A full read of a heavy user takes longer than a phone would wait on Wi-Fi.
    server.setReceiveTimeout(SyncDuration(600'000));
    server.setSessionLimit(SyncDuration(600'000));
    server.setOnEvent([&](const SyncServer::Event& event) { listening.take(event); });
    server.start();
    const auto route = SyncClient::Route::loopback("127.0.0.1:" + std::to_string(listening.port()));
    if (!route) {
        std::fprintf(stderr, "the server did not listen\n");
        return 1;
    }
    const SyncClient::Budget budget{SyncDuration(3000), SyncDuration(4000), SyncDuration(600'000),
                                    SyncDuration(1'200'000)};
    host->setCode("ABCD-2345");
    const SyncSecrets secrets = SyncClient::pair("ABCD2345", *route, SyncClient::Budget::pairing);
    int sessions = 1;
    listening.ended(sessions);

    BenchPhone phone;
    auto pull = [&](const char* what) {
        SyncTiming timing;
        try {
            timing =
                SyncClient::pull(secrets, phone, SyncWants::app(), *route, budget, SyncWire::version, 1, true)
                    .second;
        } catch (const SyncClientFailure& failure) {
            if (failure.refusal())
                std::fprintf(stderr, "the Mac refused: %s\n", failure.refusal()->text().c_str());
            throw;
        }
        listening.ended(++sessions);
        std::printf("  %-28s %8.3f s  to phone %10lld B  to Mac %8lld B  rows %zu\n", what,
                    static_cast<double>(timing.exchangeMs) / 1000.0, static_cast<long long>(timing.bytesIn),
                    static_cast<long long>(timing.bytesOut), phone.rows);
        return timing;
    };

    std::printf("sync pulls over loopback from a copy of %s\n", sample.c_str());
    const SyncTiming cold = pull("full, first read");
    phone.stored.macMark.reset();  // a phone that lost its mark: full again, from the kept state
    const SyncTiming warm = pull("full, cache warm");
    auto seconds = [](const SyncTiming& timing) { return static_cast<double>(timing.exchangeMs) / 1000.0; };
    if (figures) {
        figures->firstFull = seconds(cold);
        figures->warmFull = seconds(warm);
    }
    for (int round = 1; round <= rounds; ++round) {
        appendMessages(root, 100, seed + static_cast<std::uint64_t>(round));
        now = now.adding(60);
        const SyncTiming step = pull("+100 messages, incremental");
        if (figures) figures->incremental.push_back(seconds(step));
        auto share = [](std::int64_t part, std::int64_t whole) {
            return 100.0 * static_cast<double>(part) / static_cast<double>(std::max<std::int64_t>(whole, 1));
        };
        std::printf(
            "  %-28s time %.2f%% of the first full pull (%.1f%% of the warm one), bytes to the phone "
            "%.2f%% of the first (%.2f%% of the warm one)\n",
            "", share(step.exchangeMs, cold.exchangeMs), share(step.exchangeMs, warm.exchangeMs),
            share(step.bytesIn, cold.bytesIn), share(step.bytesIn, warm.bytesIn));
    }
    server.stop();
    fs::remove_all(root);
    fs::remove_all(state);
    return 0;
}

}  // namespace plimsy::bench

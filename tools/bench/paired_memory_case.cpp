/*
 * Measures how much memory the real application takes as a process of its own, from its start
 * through a first sync, an idle wait, a walk over its pages and a second idle wait. This process
 * plays the phone through SyncClient, while a sampler thread reads the application's sizes from
 * /proc. The two sides meet through files: the application reports its port and sessions in a JSON
 * status file and the end of its walk by a second file. Each call of peakSinceMark() closes one
 * phase and opens the next, so the order of those calls decides which phase a peak belongs to.
 */
#include "tools/bench/paired_memory_case.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "local-sync/sync_client.h"
#include "people/base/atomic_file.h"
#include "people/sync/sync_wire.h"
#include "signals/linkedin/linkedin_archive_source.h"
#include "signals/linkedin/linkedin_mac_engine.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "tools/bench/memory_map_breakdown.h"
#include "tools/sample-source/linkedin_export.h"
#include "tools/sample-source/sample_phone_side.h"
#include "tools/sample-source/sample_source.h"

// POSIX leaves this declaration to the program. Both spawns below pass it on, so what setenv
// changes here reaches the application.
extern char** environ;

namespace plimsy::bench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A phone that pushes the sample's phone side (once pairing gave its salt), keeps its ledger and
// takes every delta without storing it.
class StandInPhone : public SyncPhoneStore {
public:
    // Kept in memory only, so the client reads back the ledger it saved earlier in the same run
    // and every run begins with an empty one.
    SyncPhoneLedger stored;
    std::size_t rows = 0;
    std::optional<SamplePhoneSide> side;

    SyncPhoneLedger ledger() override { return stored; }
    void saveLedger(const SyncPhoneLedger& ledger) override { stored = ledger; }
    bool keepsMacSignals(const std::string&, const std::string&) override { return true; }
    SyncDeltaResult applyDelta(const SyncDelta& delta, const std::string&, Date) override {
        // Overwritten by each delta, not added up: a delta of 40 rows followed by one without a
        // bundle leaves 0.
        rows = delta.bundle ? delta.bundle->rows.size() : 0;
        return {};
    }
    std::optional<SyncPhoneItems> currentItems(const std::string&, Date) override {
        // Without a side there is nothing to push. It can be made only after pairing, whose salt
        // keys its handles.
        if (!side) return std::nullopt;
        return SyncPhoneItems{side->push.items, side->push.counts};
    }
    std::int64_t restore(const SyncItems&, const std::string&, Date) override { return 0; }
};

// A field of /proc/PID/status in KiB ("VmRSS", "VmHWM"); 0 when the process is gone.
long statusKiB(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        // The colon is part of the match, so a field whose name merely begins the same way is
        // passed over. For "VmRSS:   2048 kB" the text after the colon is read as 2048 and the
        // unit is left behind.
        if (line.rfind(field + ":", 0) != 0) continue;
        std::istringstream values(line.substr(field.size() + 1));
        long kib = 0;
        values >> kib;
        return kib;
    }
    return 0;
}

// The resident size of a process, its anonymous part (the heap and thread stacks) and its
// file-backed part (mapped files: the copies of the source databases, the libraries), sampled
// every 100 ms on a thread of its own.
class ResidentSampler {
public:
    // In a peak, `anonymous` is a maximum of its own and may come from another sample than
    // `resident`. With samples of 500 resident (300 anonymous, 200 file-backed) and then 480 (350
    // and 130), the peak holds resident 500, fileBacked 200, anonymousThen 300 and anonymous 350.
    struct Sizes {
        long resident = 0;
        long anonymous = 0;
        long fileBacked = 0;  // of the sample with the most resident, as `anonymousThen`
        long anonymousThen = 0;
    };

    explicit ResidentSampler(pid_t pid) : pid_(pid), thread_([this] { run(); }) {}
    // The thread looks at the flag once per pass, so the join can take a little over 100 ms.
    ~ResidentSampler() {
        stop_ = true;
        thread_.join();
    }
    // The largest samples since the last mark, and starts a new one.
    Sizes peakSinceMark() {
        // The new phase starts from the latest sample instead of zero, so its peak is never below
        // the level at which it began, even if no sample falls within it.
        std::lock_guard lock(mutex_);
        const Sizes peak = peak_;
        peak_ = last_;
        return peak;
    }
    // All zeros until the first sample has been taken.
    Sizes last() {
        std::lock_guard lock(mutex_);
        return last_;
    }

private:
    void run() {
        while (!stop_) {
            // Read before the lock is taken, so a caller never waits on /proc. Each field is a
            // separate read of the status file, so the three values are moments apart and need not
            // add up exactly.
            Sizes now{statusKiB(pid_, "VmRSS"), statusKiB(pid_, "RssAnon"), statusKiB(pid_, "RssFile"), 0};
            // peakSinceMark() may take this very sample as the start of a new peak. The field has
            // to be right then too, since a phase whose resident size only falls never reaches the
            // assignment below.
            now.anonymousThen = now.anonymous;
            {
                std::lock_guard lock(mutex_);
                last_ = now;
                if (now.resident > peak_.resident) {
                    peak_.resident = now.resident;
                    peak_.fileBacked = now.fileBacked;
                    peak_.anonymousThen = now.anonymous;
                }
                peak_.anonymous = std::max(peak_.anonymous, now.anonymous);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    pid_t pid_;
    std::mutex mutex_;
    Sizes peak_;
    Sizes last_;
    std::atomic<bool> stop_{false};
    // Declared last so that the mutex, the sizes and the stop flag are constructed before the
    // thread that uses them starts.
    std::thread thread_;
};

std::optional<nlohmann::json> statusOf(const fs::path& file) {
    auto text = readFileIfPresent(file);
    if (!text) return std::nullopt;
    // Parsing without exceptions turns text that is not complete JSON into a discarded value. A
    // file caught half written therefore counts as no status yet, and the poll simply reads it
    // again.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

// Polls the status file until `ready` holds or `seconds` pass.
template <typename Ready>
std::optional<nlohmann::json> waitForStatus(const fs::path& file, int seconds, Ready&& ready) {
    // The steady clock keeps the limit unaffected by changes of the system time. The status
    // returned is the one `ready` accepted, so the caller can read further fields from it without
    // a second read.
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < deadline) {
        if (auto status = statusOf(file); status && ready(*status)) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

double mib(long kib) {
    return static_cast<double>(kib) / 1024.0;
}

// An X server of the case's own, for the application's real window as the user has it: Xvfb on
// the first free display from :91, once its socket is there. None without Xvfb.
struct OwnXServer {
    // 0 stands for no server running. The struct has no destructor, so whoever holds one must call
    // stop() on the way out.
    pid_t pid = 0;
    std::string display;

    static std::optional<OwnXServer> start() {
        const fs::path xvfb = "/usr/bin/Xvfb";
        if (!fs::exists(xvfb)) return std::nullopt;
        for (int number = 91; number < 120; ++number) {
            const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
            const fs::path lock = "/tmp/.X" + std::to_string(number) + "-lock";
            // Either file marks the number as taken, even a lock left behind by a server that is
            // gone. With only X91 present, the server goes on :92; with all of 91 to 119 taken
            // there is none.
            if (fs::exists(socket) || fs::exists(lock)) continue;
            OwnXServer server{0, ":" + std::to_string(number)};
            std::vector<std::string> arguments{xvfb.string(),  server.display, "-screen", "0",
                                               "1600x1000x24", "-nolisten",    "tcp"};
            std::vector<char*> argv;
            // The pointers lead into the strings of `arguments`, which must stay unchanged until
            // the spawn has returned. The null at the end is what tells the new process where its
            // arguments stop.
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            if (::posix_spawn(&server.pid, xvfb.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
                return std::nullopt;
            // A successful spawn says only that the process exists; clients can connect once the
            // socket is there. If it does not appear within 20 seconds the server is stopped and
            // no further display number is tried.
            const auto deadline = Clock::now() + std::chrono::seconds(20);
            while (!fs::exists(socket) && Clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (fs::exists(socket)) return server;
            server.stop();
            return std::nullopt;
        }
        return std::nullopt;
    }

    void stop() {
        // A kill with pid 0 would signal this process's whole group, the benchmark included.
        // Setting the pid back to 0 below makes a second stop() return here.
        if (pid == 0) return;
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = 0;
    }
};

}  // namespace

// Returns 1 when the application cannot be started, does not listen, fails in the sync or does not
// finish its walk, and 0 once the figures are printed, whatever they are. `seed` has to be the one
// `sample` was generated with, or the phone side's handles would not fit the people the
// application reads.
int pairedMemory(const fs::path& app, const fs::path& sample, const fs::path& data, int idleSeconds,
                 std::uint64_t seed) {
    // The sample once more, for the handles its phone side keys (made before the application
    // starts, so that its work is not in the application's figures); it goes once read.
    const fs::path scratch = data / "paired-memory-phone-sample";
    const SampleSourceOptions world = SampleSourceOptions::large(seed);
    const SampleSourceSummary summary = generateSampleSource(scratch, world);
    fs::remove_all(scratch);
    const fs::path state = data / "paired-memory-state";
    const fs::path statusFile = data / "paired-memory-status.json";
    const fs::path visitedFile = data / "paired-memory-visited.txt";
    fs::remove_all(state);
    // A status file left by an earlier run would satisfy the first wait with an old port, and a
    // visited file would end the wait for the walk before it began.
    fs::remove(statusFile);
    fs::remove(visitedFile);
    // The large LinkedIn export (30,000 connections) imported into the state folder first, as the
    // other page cases have it; the application matches it to its people once they are read.
    {
        const fs::path zip = data / "paired-memory-linkedin.zip";
        fs::create_directories(data / "paired-memory-work");
        writeLinkedInExport(zip, world, SampleLinkedInOptions::large(seed));
        // The store and the engine live in this block only, so they are gone before the
        // application opens the same state folder. The import is dated at the sample's own
        // instant, not at the time of the run.
        LinkedInMacStore store(state);
        LinkedInMacEngine engine(store, [] { return true; });
        engine.importArchive(LinkedInZip(zip, data / "paired-memory-work"), "linkedin.zip", {},
                             Date::sinceReferenceDate(static_cast<double>(world.nowAppleSeconds)), {});
        fs::remove(zip);
        fs::remove_all(data / "paired-memory-work");
    }

    // The pair code given here and the one passed to SyncClient::pair below must change together;
    // that one is written without the hyphen.
    std::vector<std::string> arguments{app.string(),
                                       "-PlimsyMacStateDir",
                                       state.string(),
                                       "-PlimsyMacSource",
                                       sample.string(),
                                       "-PlimsyMacEphemeralPairing",
                                       "YES",
                                       "-PlimsyMacPairCode",
                                       "ABCD-EFGH",
                                       "-PlimsyMacStatusFile",
                                       statusFile.string(),
                                       "-PlimsyMacVisitPages",
                                       visitedFile.string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // A real window under an X server of the case's own, as the user runs it (its walk opens the
    // file dialog); offscreen without Xvfb.
    std::optional<OwnXServer> x = OwnXServer::start();
    if (x) {
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::setenv("DISPLAY", x->display.c_str(), 1);
    } else {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    pid_t pid = 0;
    if (::posix_spawn(&pid, app.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "could not start %s\n", app.c_str());
        if (x) x->stop();
        return 1;
    }
    // The application is reaped before its state folder is removed, as it could still write there,
    // and before the X server its window is connected to is stopped.
    auto stopApp = [&] {
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        fs::remove_all(state);
        if (x) x->stop();
    };
    // Started right after the spawn, so the first phase also covers the application's start-up.
    ResidentSampler sampler(pid);

    // Both flags default to false when missing, so a status written early in the start-up only
    // prolongs the wait.
    auto status = waitForStatus(statusFile, 600, [](const nlohmann::json& json) {
        return json.value("listening", false) && json.value("waiting_for_phone", false);
    });
    if (!status) {
        std::fprintf(stderr, "the application did not listen\n");
        stopApp();
        return 1;
    }
    const long atListening = sampler.last().resident;
    const auto route =
        SyncClient::Route::loopback("127.0.0.1:" + std::to_string(status->at("port").get<int>()));
    const SyncClient::Budget budget{SyncDuration(3000), SyncDuration(4000), SyncDuration(600'000),
                                    SyncDuration(1'200'000)};
    StandInPhone phone;
    const auto started = Clock::now();
    try {
        const SyncSecrets secrets = SyncClient::pair("ABCDEFGH", *route, SyncClient::Budget::pairing);
        // Set before the pull, because the pull gets the phone's items from currentItems(), which
        // has none until now.
        phone.side = makeSamplePhoneSide(summary, secrets.handleSalt);
        waitForStatus(statusFile, 60,
                      [](const nlohmann::json& json) { return json.value("sessions", 0) >= 1; });
        // The wait for a second session after this keeps the clock and the sampler's first phase
        // running until the application itself has counted the pull, not merely until the client
        // is done with it.
        SyncClient::pull(secrets, phone, SyncWants::app(), *route, budget, SyncWire::version, 7, true);
        waitForStatus(statusFile, 600,
                      [](const nlohmann::json& json) { return json.value("sessions", 0) >= 2; });
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the stand-in phone failed: %s\n", error.what());
        stopApp();
        return 1;
    }
    // Covers pairing, making the phone side and both waits as well as the pull. The waits poll
    // every 100 ms, so the figure is no finer than that.
    const double syncSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    const ResidentSampler::Sizes peakToSync = sampler.peakSinceMark();
    // The kernel's own high-water mark also catches a peak that falls between two samples, so it
    // can lie above the sampled one. It does not fall again by itself, so it is read before the
    // walk can raise it.
    const long highWater = statusKiB(pid, "VmHWM");

    // Idle: the last third of the wait, once the loads the sync set off are over.
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds * 2 / 3));
    // The result is dropped on purpose: the call only starts a new phase, so that loads still
    // running in the first two thirds stay out of the idle peak.
    sampler.peakSinceMark();
    // Subtracting keeps the total exact under integer division: for 100 seconds the first sleep is
    // 66 and this one 34.
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds - idleSeconds * 2 / 3));
    const ResidentSampler::Sizes idlePeak = sampler.peakSinceMark();
    const ResidentSampler::Sizes idleLast = sampler.last();
    // Reads the live process, so it has to happen here, before the walk changes the mappings.
    const std::string idleBreakdown = describeBreakdown(memoryMapBreakdown(pid));

    // Every page of the sidebar shown in turn (the application's walk on SIGUSR1), back on Home,
    // then idle again.
    ::kill(pid, SIGUSR1);
    const auto walkDeadline = Clock::now() + std::chrono::seconds(300);
    while (!fs::exists(visitedFile) && Clock::now() < walkDeadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Asks for the file again instead of the clock, so one that appeared during the last sleep
    // still counts.
    if (!fs::exists(visitedFile)) {
        std::fprintf(stderr, "the application did not walk its pages\n");
        stopApp();
        return 1;
    }
    // This phase began at the mark that closed the idle wait, so its peak is at least the idle
    // level.
    const ResidentSampler::Sizes walkPeak = sampler.peakSinceMark();
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds * 2 / 3));
    sampler.peakSinceMark();
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds - idleSeconds * 2 / 3));
    const ResidentSampler::Sizes visitedIdlePeak = sampler.peakSinceMark();
    const ResidentSampler::Sizes visitedIdle = sampler.last();
    const std::string visitedBreakdown = describeBreakdown(memoryMapBreakdown(pid));
    // Counts line ends, one for each page the application noted; it stays 0 if the file cannot be
    // read.
    int pagesShown = 0;
    if (auto shown = readFileIfPresent(visitedFile))
        pagesShown = static_cast<int>(std::count(shown->begin(), shown->end(), '\n'));
    fs::remove(visitedFile);
    // The figures are all held in locals by now, so the application can go before anything is
    // printed.
    stopApp();

    // stop() resets only the server's pid, so `x` still tells which display was used. The string
    // built for that argument lives until printf has returned, which keeps its c_str() valid.
    std::printf(
        "paired application on %s with the large LinkedIn export imported, stand-in phone with the "
        "sample's phone side, first sync %.1f s, %zu rows, %s\n",
        sample.c_str(), syncSeconds, phone.rows,
        x ? ("in a real X window (Xvfb " + x->display + "), the file dialog opened in the walk").c_str()
          : "offscreen (no Xvfb)");
    std::printf("  resident at listening          %8.1f MiB\n", mib(atListening));
    std::printf("  resident peak to the first sync %7.1f MiB  (VmHWM %.1f MiB)\n", mib(peakToSync.resident),
                mib(highWater));
    std::printf(
        "    at that peak: anonymous %.1f MiB (heap and stacks), file-backed %.1f MiB (mapped files: the "
        "source databases' copies, the libraries)\n",
        mib(peakToSync.anonymousThen), mib(peakToSync.fileBacked));
    std::printf("  anonymous peak to the first sync %6.1f MiB  (heap and stacks, without mapped files)\n",
                mib(peakToSync.anonymous));
    std::printf("  idle after it (%d s)           %8.1f MiB  (most %.1f MiB in the last third)\n",
                idleSeconds, mib(idleLast.resident), mib(idlePeak.resident));
    std::printf("  anonymous idle after it        %8.1f MiB\n", mib(idleLast.anonymous));
    std::printf("    by mapping:\n%s", idleBreakdown.c_str());
    std::printf("  resident peak while %d pages showed in turn %.1f MiB\n", pagesShown,
                mib(walkPeak.resident));
    // The aim is printed for the reader to compare with; a larger figure does not change the exit
    // code.
    std::printf(
        "  idle after every page (%d s)   %8.1f MiB  (most %.1f MiB in the last third; aim: under 400 MiB)\n",
        idleSeconds, mib(visitedIdle.resident), mib(visitedIdlePeak.resident));
    std::printf("  anonymous idle after every page %7.1f MiB\n", mib(visitedIdle.anonymous));
    std::printf("    by mapping:\n%s", visitedBreakdown.c_str());
    return 0;
}

}  // namespace plimsy::bench

// plimsy-read-bench: reads a sample read-source root in full with the local reader and prints
// messages per second and peak memory, beside the time the sqlite3 shell takes for equivalent
// aggregate queries over the same database copies.
//
//   plimsy-read-bench --root DIR [--messages N[,N...]] [--seed N] [--shell PATH]
//
// For each message count a sample with the large book's other counts (100,000 calls, 5,000
// cards) is generated under DIR/<count> when it is not there yet. Each read runs in a child
// process of its own, so its peak memory is its own; the shell then runs the aggregates over
// the copies that read left behind.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "people/handles/handle_key.h"
#include "signals/reading/mac_reader.h"
#include "signals/reading/private_folder.h"
#include "tools/sample-source/sample_source.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct ReadFigures {
    double seconds = 0;
    long privateKiB = 0;  // anonymous memory at the end of the read: the reader's own heap
    long long messages = 0;
    long long calls = 0;
    long long handles = 0;
};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The read itself, in the child: writes its figures to the pipe.
[[noreturn]] void readInChild(const fs::path& root, const fs::path& work, double nowAppleSeconds, int out) {
    auto start = Clock::now();
    plimsy::MacReader::Options options{plimsy::Date::sinceReferenceDate(nowAppleSeconds), std::nullopt,
                                       false};
    plimsy::MacRead read = plimsy::MacReader::read(plimsy::MacSources::locate(root), work,
                                                   &plimsy::HandleKey::normalize, options);
    double seconds = secondsSince(start);
    long privateKiB = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("RssAnon:")) privateKiB = std::atol(line.c_str() + 8);
    std::string figures = std::to_string(seconds) + " " + std::to_string(privateKiB) + " " +
                          std::to_string(read.counts.messages) + " " + std::to_string(read.counts.calls) +
                          " " + std::to_string(read.totals.size());
    if (::write(out, figures.data(), figures.size()) < 0) std::_Exit(3);
    ::close(out);
    std::_Exit(0);
}

// Runs the read in a child process; returns its figures and its peak resident memory in KiB.
bool measureRead(const fs::path& root, const fs::path& work, double nowAppleSeconds, ReadFigures& figures,
                 long& peakKiB) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return false;
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::close(pipeEnds[0]);
        try {
            readInChild(root, work, nowAppleSeconds, pipeEnds[1]);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "read failed: %s\n", error.what());
            std::_Exit(2);
        }
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    struct rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    peakKiB = usage.ru_maxrss;
    std::istringstream in(text);
    in >> figures.seconds >> figures.privateKiB >> figures.messages >> figures.calls >> figures.handles;
    return static_cast<bool>(in);
}

// The same aggregates as the reader, as plain SQL: counts, senders, last times and the 90-day
// counts per handle, group memberships and threads, the call totals and the card lists.
std::string messagesQueries(double windowStartSeconds) {
    std::string window = std::to_string(static_cast<long long>(windowStartSeconds));
    return "select ROWID, id from handle;\n"
           "select handle_id, count(*), sum(is_from_me != 0), max(date), max(ROWID),"
           " sum(case when date > 1000000000000 then date / 1000000000.0 else date end >= " +
           window +
           ") from message where handle_id > 0 and date is not null and date != 0 group by handle_id;\n"
           "select chj.handle_id, count(*), max(chj.chat_id) from chat_handle_join chj join chat ch"
           " on ch.ROWID = chj.chat_id where ch.style = 43 group by chj.handle_id;\n"
           "select ROWID, guid, display_name from chat where style = 43;\n"
           "select cmj.chat_id, max(m.date), count(*) from chat_message_join cmj join message m"
           " on m.ROWID = cmj.message_id join chat ch on ch.ROWID = cmj.chat_id where ch.style = 43"
           " group by cmj.chat_id;\n";
}

const char* const kCallsQueries =
    "select ZADDRESS, count(*), sum(ZORIGINATED != 0), max(ZDATE), max(Z_PK) from ZCALLRECORD"
    " where ZDATE is not null group by ZADDRESS;\n";

const char* const kBookQueries =
    "select Z_PK, ZCREATIONDATE from ZABCDRECORD;\n"
    "select ZOWNER, ZFULLNUMBER from ZABCDPHONENUMBER;\n"
    "select ZOWNER, ZADDRESS from ZABCDEMAILADDRESS;\n";

// Seconds the sqlite3 shell takes for the queries on one database; negative on failure.
double timeShell(const std::string& shell, const fs::path& database, const std::string& queries) {
    fs::path script = database.string() + ".bench.sql";
    std::ofstream(script) << queries;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, script.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string path = database.string();
    std::vector<char*> argv{const_cast<char*>(shell.c_str()), const_cast<char*>("-readonly"), path.data(),
                            nullptr};
    auto start = Clock::now();
    pid_t child = 0;
    int spawned = posix_spawnp(&child, shell.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    double seconds = secondsSince(start);
    fs::remove(script);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

std::vector<long long> parseCounts(const std::string& text) {
    std::vector<long long> counts;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) counts.push_back(std::atoll(item.c_str()));
    return counts;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path root;
    std::vector<long long> counts{1'000'000};
    unsigned long long seed = 1;
    std::string shell = "sqlite3";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--root") {
            root = argv[i + 1];
        } else if (flag == "--messages") {
            counts = parseCounts(argv[i + 1]);
        } else if (flag == "--seed") {
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (flag == "--shell") {
            shell = argv[i + 1];
        } else {
            std::fprintf(stderr, "unknown option %s\n", flag.c_str());
            return 2;
        }
    }
    if (root.empty() || counts.empty()) {
        std::fprintf(stderr,
                     "usage: plimsy-read-bench --root DIR [--messages N[,N...]] [--seed N] [--shell PATH]\n");
        return 2;
    }

    // peak MiB: the read's peak resident memory, mapped database pages included; private MiB: its
    // own heap at the end of the read.
    std::printf("%10s %9s %12s %10s %12s %9s %8s %13s %10s\n", "messages", "read s", "messages/s", "peak MiB",
                "private MiB", "shell s", "ratio", "shell mmap s", "handles");
    for (long long count : counts) {
        plimsy::SampleSourceOptions options = plimsy::SampleSourceOptions::large(seed);
        options.messages = static_cast<int>(count);
        fs::path sample = root / std::to_string(count);
        if (!fs::exists(sample / plimsy::SampleSourcePaths::marker)) {
            auto start = Clock::now();
            plimsy::generateSampleSource(sample, options);
            std::fprintf(stderr, "generated %s in %.1f s\n", sample.c_str(), secondsSince(start));
        }

        plimsy::WorkRoot workRoot(root / "work");
        fs::path work = workRoot.makeFolder("bench-");
        ReadFigures figures;
        long peakKiB = 0;
        if (!measureRead(sample, work, static_cast<double>(options.nowAppleSeconds), figures, peakKiB)) {
            std::fprintf(stderr, "the read of %s failed\n", sample.c_str());
            return 1;
        }

        // The shell reads the copies the reader made (log files already folded in), once as it
        // comes and once with the same memory map the reader uses.
        double windowStart = static_cast<double>(options.nowAppleSeconds) - plimsy::MacReader::ninetyDays;
        std::vector<std::pair<fs::path, std::string>> jobs;
        for (const auto& entry : fs::recursive_directory_iterator(work)) {
            std::string name = entry.path().filename().string();
            if (name == "chat.db") jobs.emplace_back(entry.path(), messagesQueries(windowStart));
            if (name == "CallHistory.storedata") jobs.emplace_back(entry.path(), kCallsQueries);
            if (name == "AddressBook-v22.abcddb") jobs.emplace_back(entry.path(), kBookQueries);
        }
        double shellSeconds = 0;
        double mappedSeconds = 0;
        for (const auto& [file, queries] : jobs) {
            double plain = timeShell(shell, file, queries);
            double mapped = timeShell(shell, file, "pragma mmap_size=1099511627776;\n" + queries);
            if (plain < 0 || mapped < 0) {
                std::fprintf(stderr, "the shell failed on %s\n", file.c_str());
                return 1;
            }
            shellSeconds += plain;
            mappedSeconds += mapped;
        }
        fs::remove_all(work);

        std::printf("%10lld %9.3f %12.0f %10.1f %12.1f %9.3f %8.2f %13.3f %10lld\n", count, figures.seconds,
                    static_cast<double>(figures.messages) / figures.seconds,
                    static_cast<double>(peakKiB) / 1024.0, static_cast<double>(figures.privateKiB) / 1024.0,
                    shellSeconds, figures.seconds / shellSeconds, mappedSeconds, figures.handles);
        std::fflush(stdout);
    }
    return 0;
}

/*
 * Times the application's reads of sample sources against two anchors taken over the same copied
 * databases: a plain in-process scan (the floor) and the sqlite3 shell running fixed statements.
 * readSpeed first makes sure the samples exist, then measures the full read at each size, and on
 * the large sample also the book facts, the cache's reads, a cached read after new messages and
 * the first sync pull. timedRounds gives each read a fresh work folder and can keep the last one,
 * whose copies the anchors then scan. Failures in the generator, the scan or the shell are thrown,
 * while a failed sync pull returns its own code.
 */
#include "tools/bench/read_speed_case.h"

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

#include "people/handles/handle_key.h"
#include "signals/cache/mac_read_cache.h"
#include "signals/cards/mac_people_reader.h"
#include "signals/headstart/book_facts.h"
#include "signals/headstart/book_facts_gathering.h"
#include "signals/reading/mac_reader.h"
#include "signals/reading/private_folder.h"
#include "signals/reading/read_only_database.h"
#include "tools/bench/sync_pull_case.h"
#include "tools/sample-source/sample_source.h"

// Handed to posix_spawnp so that the shell runs with this process's environment.
extern char** environ;

namespace plimsy::bench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A plain function around the normalizer, so that the readers can be given its address.
std::optional<std::string> keyingForm(std::string_view raw) {
    return HandleKey::normalize(raw);
}

struct Spread {
    double low = 0;
    double median = 0;
    double high = 0;
};

// Sorts its own copy. The median is the element at half the count, so an even count gives the
// upper of the middle two: 1, 2, 3, 4 gives low 1, median 3, high 4. An empty list gives three
// zeros.
Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    if (values.empty()) return {};
    return {values.front(), values[values.size() / 2], values.back()};
}

// MARK: samples

SampleSourceOptions sampleOptions(std::uint64_t seed, int messages) {
    // Everything but the message count stays as in the large sample, so that sizes differ in one
    // thing.
    SampleSourceOptions options = SampleSourceOptions::large(seed);
    options.messages = messages;
    return options;
}

// The sample with that many messages, generated in a child process when missing, so that the
// generator's memory does not stay with the timings. The million-message one is the large sample.
fs::path sampleOf(const ReadSpeedOptions& options, int messages) {
    // With seed 7, 200000 messages live in "messages-200000-7" and the large sample in "large-7".
    // Seed and size are both in the name, so samples made with other options are not mistaken for
    // this one.
    const std::string name =
        messages == SampleSourceOptions::large(options.seed).messages
            ? "large-" + std::to_string(options.seed)
            : "messages-" + std::to_string(messages) + "-" + std::to_string(options.seed);
    const fs::path root = options.data / name;
    // The marker decides, not the folder: a folder without it is generated again.
    if (fs::exists(root / SampleSourcePaths::marker)) return root;
    std::fprintf(stderr, "generating %s ...\n", root.c_str());
    // Text still in the buffers at the fork would be copied into the child and could be printed
    // twice.
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("could not start the generator");
    if (child == 0) {
        // The child must end inside this branch. Errors are caught here and become exit code 1,
        // since one that escaped would carry the child into the parent's code.
        int code = 0;
        try {
            generateSampleSource(root, sampleOptions(options.seed, messages));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "failed: %s\n", error.what());
            code = 1;
        }
        // _Exit does not flush the streams, so it is done by hand. _Exit also skips the exit
        // handlers and static destructors inherited from the parent.
        std::fflush(nullptr);
        std::_Exit(code);
    }
    int status = 0;
    // A child killed by a signal counts as a failure just like a nonzero exit code.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("could not generate " + root.string());
    return root;
}

// MARK: anchors

// Statements per copied file, by the file's name.
using StatementSet = std::map<std::string, std::vector<std::string>>;

const char* const kMessages = "chat.db";
const char* const kCalls = "CallHistory.storedata";
const char* const kBook = "AddressBook-v22.abcddb";

// The floor: every row and column a read takes, scanned plainly.
const StatementSet& floorStatements() {
    // The sets are function statics, so the pointers into them that copiesIn hands out stay valid
    // for the rest of the run.
    static const StatementSet set{
        {kMessages,
         {"select ROWID, id from handle", "select ROWID, handle_id, date, is_from_me from message",
          "select chat_id, handle_id from chat_handle_join",
          "select ROWID, style, guid, display_name from chat",
          "select chat_id, message_id from chat_message_join"}},
        {kCalls, {"select Z_PK, ZADDRESS, ZDATE, ZORIGINATED from ZCALLRECORD"}},
        {kBook,
         {"select Z_PK, ZCREATIONDATE from ZABCDRECORD", "select ZOWNER, ZFULLNUMBER from ZABCDPHONENUMBER",
          "select ZOWNER, ZADDRESS from ZABCDEMAILADDRESS"}},
    };
    return set;
}

// Named because the full read's set runs it twice.
const char* const kMembers =
    "select chj.chat_id, chj.handle_id from chat_handle_join chj join chat ch on ch.ROWID = chj.chat_id "
    "where "
    "ch.style = 43";

// The full read's statements as first written: the message rows found through the handle index,
// the group-chat messages joined row by row; the members are read twice (totals and threads).
const StatementSet& fullReadStatements() {
    static const StatementSet set{
        {kMessages,
         {"select ROWID, id from handle",
          "select ROWID, handle_id, date, is_from_me from message where handle_id > 0", kMembers,
          "select ROWID, guid, display_name from chat where style = 43", kMembers,
          "select cmj.chat_id, m.date from chat_message_join cmj join message m on m.ROWID = cmj.message_id "
          "join chat ch on ch.ROWID = cmj.chat_id where ch.style = 43"}},
        {kCalls, {"select Z_PK, ZADDRESS, ZDATE, ZORIGINATED from ZCALLRECORD"}},
        {kBook,
         {"select Z_PK, ZCREATIONDATE from ZABCDRECORD", "select ZOWNER, ZFULLNUMBER from ZABCDPHONENUMBER",
          "select ZOWNER, ZADDRESS from ZABCDEMAILADDRESS"}},
    };
    return set;
}

// The book facts' statements as first written.
const StatementSet& bookFactsStatements() {
    static const StatementSet set{
        {kMessages,
         {"select ROWID, id from handle",
          "select chj.handle_id, m.is_from_me, m.date from chat_message_join cmj join message m on m.ROWID = "
          "cmj.message_id join chat ch on ch.ROWID = cmj.chat_id join chat_handle_join chj on chj.chat_id = "
          "ch.ROWID where ch.style = 45",
          "select chj.chat_id from chat_handle_join chj join chat ch on ch.ROWID = chj.chat_id where "
          "ch.style = 43",
          "select cmj.chat_id, m.date from chat_message_join cmj join message m on m.ROWID = cmj.message_id "
          "join chat ch on ch.ROWID = cmj.chat_id where ch.style = 43 and m.is_from_me = 1"}},
        {kCalls, {"select ZADDRESS, ZDATE, ZORIGINATED from ZCALLRECORD"}},
        {kBook,
         {"select Z_PK from ZABCDRECORD", "select ZOWNER, ZFULLNUMBER from ZABCDPHONENUMBER",
          "select ZOWNER, ZADDRESS from ZABCDEMAILADDRESS"}},
    };
    return set;
}

// The card reader's statements on a book with every table; the unlabelled phone statement
// only stands in when the labelled one fails.
const StatementSet& cardStatements() {
    // Built from the reader's own list, so the set follows changes there. The one statement left
    // out is found by its exact text: if its wording changes in the reader, it must change here
    // too.
    static const StatementSet set = [] {
        std::vector<std::string> statements;
        for (const char* statement : MacPeopleReader::statements) {
            if (std::string_view(statement) != "select ZOWNER, ZFULLNUMBER from ZABCDPHONENUMBER") {
                statements.emplace_back(statement);
            }
        }
        return StatementSet{{kBook, statements}};
    }();
    return set;
}

// The copies in a read's work folder that a set has statements for.
std::vector<std::pair<fs::path, const std::vector<std::string>*>> copiesIn(const fs::path& work,
                                                                           const StatementSet& set) {
    // The list is complete before a caller uses it, so the script files shellSeconds writes into
    // the same tree do not disturb the walk.
    std::vector<std::pair<fs::path, const std::vector<std::string>*>> copies;
    for (const auto& entry : fs::recursive_directory_iterator(work)) {
        // Matched by file name at whatever depth, so address books in several subfolders each
        // count as a copy of their own.
        auto found = set.find(entry.path().filename().string());
        if (found != set.end()) copies.emplace_back(entry.path(), &found->second);
    }
    return copies;
}

}  // namespace

double floorSeconds(const fs::path& work) {
    double total = 0;
    for (const auto& [copy, statements] : copiesIn(work, floorStatements())) {
        sqlite3* db = nullptr;
        const std::string uri = readOnlyUri(copy);
        // The URI flag lets SQLite take the name as a URI with its parameters instead of as a
        // plain path.
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
            // SQLite can hand back a connection even when opening fails, and it must still be
            // closed; closing a null one does nothing.
            sqlite3_close(db);
            throw std::runtime_error("could not open " + copy.string());
        }
        // Asks for up to 1 TiB (2 to the power 40 bytes) of memory mapping, which SQLite lowers to
        // its own limit. The shell's script asks for the same, so that both anchors read in the
        // same way.
        sqlite3_exec(db, "PRAGMA mmap_size=1099511627776", nullptr, nullptr, nullptr);
        auto start = Clock::now();
        std::int64_t sink = 0;
        for (const std::string& sql : *statements) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
                sqlite3_close(db);
                throw std::runtime_error("could not prepare " + sql);
            }
            const int columns = sqlite3_column_count(stmt);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int column = 0; column < columns; ++column) {
                    // Each column is fetched by its stored type, so SQLite has no conversion to
                    // do. Text and blobs add their length in bytes, and nulls add nothing.
                    switch (sqlite3_column_type(stmt, column)) {
                        case SQLITE_INTEGER:
                            sink += sqlite3_column_int64(stmt, column);
                            break;
                        case SQLITE_FLOAT:
                            sink += static_cast<std::int64_t>(sqlite3_column_double(stmt, column));
                            break;
                        case SQLITE_NULL:
                            break;
                        default:
                            sink += sqlite3_column_bytes(stmt, column);
                    }
                }
            }
            sqlite3_finalize(stmt);
        }
        total += secondsSince(start);
        sqlite3_close(db);
        if (sink == 42) std::fprintf(stderr, " ");  // keeps the fetches from being optimised away
    }
    return total;
}

// Runs the chosen statements through the shell, one process per copy, and adds up the wall time.
// Unlike the floor, this includes starting the process and opening the database. When
// processorSeconds is given, the children's processor time is added to what it already holds, so
// the caller sets it to a starting value first.
double shellSeconds(const std::string& shell, const fs::path& work, FirstStatements which,
                    double* processorSeconds) {
    const StatementSet& set = which == FirstStatements::fullRead    ? fullReadStatements()
                              : which == FirstStatements::bookFacts ? bookFactsStatements()
                                                                    : cardStatements();
    double total = 0;
    for (const auto& [copy, statements] : copiesIn(work, set)) {
        // The added ending keeps the script from matching a statement set's file name. The inner
        // block closes the file before the shell starts, so the shell finds it fully written.
        const fs::path script = copy.string() + ".bench.sql";
        {
            std::ofstream out(script);
            out << "PRAGMA mmap_size=1099511627776;\n";
            for (const std::string& sql : *statements) out << sql << ";\n";
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The script becomes the shell's standard input and the rows go to /dev/null, so no
        // terminal or pipe slows the output. Errors still reach this program's standard error.
        posix_spawn_file_actions_addopen(&actions, 0, script.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        std::string uri = readOnlyUri(copy);
        std::string readOnly = "-readonly";
        // The argument list wants writable char pointers, so the URI and the flag are kept in
        // strings that outlive the spawn.
        std::vector<char*> argv{const_cast<char*>(shell.c_str()), readOnly.data(), uri.data(), nullptr};
        auto start = Clock::now();
        pid_t child = 0;
        int spawned = posix_spawnp(&child, shell.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        struct rusage usage {};
        // wait4 gives the usage of this one child. If the spawn failed there is nothing to wait
        // for, and the usage stays zero.
        if (spawned == 0) ::wait4(child, &status, 0, &usage);
        total += secondsSince(start);
        // User and system time together: 1.5 s of user and 0.25 s of system time add 1.75.
        if (processorSeconds) {
            *processorSeconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        }
        // Removed before the result is checked, so a failing shell leaves no script behind.
        fs::remove(script);
        if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the shell failed on " + copy.string());
    }
    return total;
}

namespace {

// MARK: timed reads

// Runs `read` `rounds` times, each in a fresh work folder that is removed outside the time; the
// last folder is kept for the anchors and returned through `kept` when asked for.
std::vector<double> timedRounds(const WorkRoot& workRoot, int rounds,
                                const std::function<void(const fs::path&)>& read, fs::path* kept = nullptr) {
    std::vector<double> seconds;
    for (int round = 0; round < rounds; ++round) {
        // Making the folder is outside the clock too, so the time is that of the read alone.
        const fs::path work = workRoot.makeFolder("bench-");
        auto start = Clock::now();
        read(work);
        seconds.push_back(secondsSince(start));
        // A kept folder belongs to the caller, who must remove it. With zero rounds the result is
        // empty and `kept` is left as it was.
        if (kept && round + 1 == rounds) {
            *kept = work;
        } else {
            fs::remove_all(work);
        }
    }
    return seconds;
}

void printSpread(const char* label, const Spread& spread) {
    std::printf("  %-34s %7.3f s  (%.3f-%.3f)\n", label, spread.median, spread.low, spread.high);
}

}  // namespace

int readSpeed(const ReadSpeedOptions& options) {
    const WorkRoot workRoot(options.data / "work");
    // The sample's own fixed time stands for the present, so the same seed gives the reads the
    // same date on whatever day they run.
    const Date now = Date::sinceReferenceDate(
        static_cast<double>(SampleSourceOptions::large(options.seed).nowAppleSeconds));
    const MacReader::Options readOptions{now, std::nullopt, false};
    const int largeMessages = SampleSourceOptions::large(options.seed).messages;
    std::vector<fs::path> samples;
    // All samples are generated before the first timing, so their making does not fall between
    // measurements.
    for (int messages : options.sizes) samples.push_back(sampleOf(options, messages));
    // Needed for the later parts even when the chosen sizes leave the large sample out.
    const fs::path large = sampleOf(options, largeMessages);

    std::printf("read speed: seed %llu, %d rounds each; medians, ranges in brackets\n",
                static_cast<unsigned long long>(options.seed), options.rounds);
    std::printf(
        "  floor: the same rows and columns scanned plainly in-process, opened as the reader opens them\n");
    std::printf(
        "  shell: the sqlite3 shell, same read-only, immutable, memory-mapped copies, statements as first "
        "written\n\n");
    std::printf("  %-10s %16s %8s %8s %10s %10s\n", "messages", "full read s", "floor s", "shell s",
                "read/floor", "read/shell");
    // Keyed by message count, so the growth lines below go from small to large whatever the order
    // of the sizes; a size given twice keeps its last median.
    std::map<int, double> fullReads;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const MacSources sources = MacSources::locate(samples[i]);
        fs::path copies;
        // The last round's work folder comes back through `copies`, so that the floor and the
        // shell scan the very files the read made.
        const Spread read = spreadOf(timedRounds(
            workRoot, options.rounds,
            [&](const fs::path& work) { MacReader::read(sources, work, &keyingForm, readOptions); },
            &copies));
        std::vector<double> floors;
        for (int round = 0; round < options.rounds; ++round) floors.push_back(floorSeconds(copies));
        const double floor = spreadOf(floors).median;
        // The shell runs once per size, so its figure is a single time and not a median as for the
        // read and the floor.
        const double shell = shellSeconds(options.shell, copies, FirstStatements::fullRead);
        fs::remove_all(copies);
        fullReads[options.sizes[i]] = read.median;
        std::printf("  %-10d %7.3f (%.2f-%.2f) %8.3f %8.3f %10.2f %10.2f\n", options.sizes[i], read.median,
                    read.low, read.high, floor, shell, read.median / floor, read.median / shell);
        std::fflush(stdout);
    }
    // Compares each size with the next larger one. Medians of 1.0 s at 500000 and 1.9 s at 1000000
    // messages print 1.90 (messages x2.00): a ratio below the message factor means the read grew
    // more slowly than its input. Fewer than two sizes print nothing.
    for (auto it = fullReads.begin(); it != fullReads.end() && std::next(it) != fullReads.end(); ++it) {
        auto next = std::next(it);
        std::printf("  full read at %d / at %d messages: %.2f (messages x%.2f)\n", next->first, it->first,
                    next->second / it->second, static_cast<double>(next->first) / it->first);
    }

    std::printf("\nthe large sample, %s\n", large.c_str());
    const MacSources sources = MacSources::locate(large);
    fs::path copies;
    // Measured anew, even if the large sample was among the sizes, so that it stands next to the
    // other reads of this part and brings fresh copies for the anchors.
    const Spread full = spreadOf(timedRounds(
        workRoot, options.rounds,
        [&](const fs::path& work) { MacReader::read(sources, work, &keyingForm, readOptions); }, &copies));
    std::vector<double> floors;
    for (int round = 0; round < options.rounds; ++round) floors.push_back(floorSeconds(copies));
    const double floor = spreadOf(floors).median;
    const double fullShell = shellSeconds(options.shell, copies, FirstStatements::fullRead);
    // The book facts' statements run over the full read's copies, since both sets name the same
    // three database files.
    const double bookShell = shellSeconds(options.shell, copies, FirstStatements::bookFacts);
    fs::remove_all(copies);
    printSpread("full read", full);
    std::printf("  %-34s %7.3f s\n", "floor", floor);
    std::printf("  %-34s %7.3f s\n", "shell, full read's statements", fullShell);
    std::printf("  %-34s %7.3f s\n", "shell, book facts' statements", bookShell);

    const Spread book = spreadOf(timedRounds(
        workRoot, options.rounds, [&](const fs::path& work) { BookFactsReader::readInto(sources, work); }));
    // A new cache in each round starts empty, so this times a full read with the cache's own work
    // on top, not a cached one.
    const Spread cached = spreadOf(timedRounds(workRoot, options.rounds, [&](const fs::path& work) {
        MacReadCache cache;
        cache.read(sources, work, &keyingForm, readOptions);
    }));
    // The sync build's first read when the book facts are due: they ride along its copies and walk.
    const Spread gathered = spreadOf(timedRounds(workRoot, options.rounds, [&](const fs::path& work) {
        MacReadCache cache;
        BookFactsGathering gathering(sources);
        cache.read(sources, work, &keyingForm, readOptions, &gathering);
        // Without this check a round that gathered nothing would pass for a quick one and make the
        // combined read look cheaper than it is.
        if (!gathering.take()) throw std::runtime_error("the book facts were not gathered");
    }));
    printSpread("book facts", book);
    printSpread("cache's full read", cached);
    printSpread("cache's full read + book facts", gathered);
    std::printf("  %-34s %7s  %10s %10s %10s\n", "", "", "/floor", "/shell", "/full read");
    std::printf("  %-34s %7s  %10.2f %10.2f %10.2f\n", "full read", "", full.median / floor,
                full.median / fullShell, 1.0);
    // The book facts are set against the shell time of their own statements, while the other rows
    // use the full read's. The last row has no shell figure, as no shell run covers both sets
    // together.
    std::printf("  %-34s %7s  %10.2f %10.2f %10.2f\n", "book facts", "", book.median / floor,
                book.median / bookShell, book.median / full.median);
    std::printf("  %-34s %7s  %10.2f %10.2f %10.2f\n", "cache's full read", "", cached.median / floor,
                cached.median / fullShell, cached.median / full.median);
    std::printf("  %-34s %7s  %10.2f %10s %10.2f\n", "cache's full read + book facts", "",
                gathered.median / floor, "", gathered.median / full.median);
    std::fflush(stdout);

    // A cached read after 100 new messages, against the bare copy of the Messages database that
    // any read of a changed database makes.
    const fs::path working = options.data / "read-speed-incremental";
    // Clears what an interrupted run may have left. The messages are appended to this copy, so the
    // large sample stays as generated for the sync pulls below and for later runs.
    fs::remove_all(working);
    fs::copy(large, working, fs::copy_options::recursive);
    // Unlike the caches above, this one lives through all the rounds, so each read can build on
    // the one before.
    MacReadCache cache;
    const MacSources workingSources = MacSources::locate(working);
    // Fills the cache once; the time of this first read is dropped.
    timedRounds(workRoot, 1,
                [&](const fs::path& work) { cache.read(workingSources, work, &keyingForm, readOptions); });
    // Copies of a large file vary with the machine's write-back, so the read and the bare copy
    // take turns going first, and their medians are compared.
    std::vector<double> reads;
    std::vector<double> copyTimes;
    std::printf("\n  cached read after 100 new messages    read s    copy s\n");
    // At least five rounds, even when fewer are asked for, because these file copies vary more
    // than the reads do.
    for (int round = 0; round < std::max(options.rounds, 5); ++round) {
        // Each round appends with a seed of its own: with seed 7, round 0 uses 507 and round 1
        // uses 508. Both measurements of a round then see the same changed database.
        appendMessages(working, 100, options.seed + 500 + static_cast<std::uint64_t>(round));
        auto read = [&] {
            reads.push_back(timedRounds(workRoot, 1, [&](const fs::path& work) {
                                cache.read(workingSources, work, &keyingForm, readOptions);
                            }).front());
        };
        // Snapshots the Messages database alone, in a work folder of its own, without reading any
        // rows.
        auto copy = [&] {
            copyTimes.push_back(timedRounds(workRoot, 1, [&](const fs::path& work) {
                                    ReadOnlyDatabase::snapshot(working / SampleSourcePaths::messages, work,
                                                               std::nullopt,
                                                               ReadOnlyDatabase::Policy::metadata);
                                }).front());
        };
        // Even rounds start with the read, odd ones with the copy, so neither always gets the file
        // just after it was changed.
        if (round % 2 == 0) {
            read();
            copy();
        } else {
            copy();
            read();
        }
        std::printf("  %-34s %9.3f %9.3f\n", "", reads.back(), copyTimes.back());
    }
    fs::remove_all(working);
    const Spread readSpread = spreadOf(reads);
    const Spread copySpread = spreadOf(copyTimes);
    // Milliseconds the cached read takes beyond the copy: medians of 0.250 s and 0.235 s give
    // 15.0. It is negative when the copy's median is the slower one.
    const double excessMs = 1000.0 * (readSpread.median - copySpread.median);
    std::printf("  medians: read %.3f s, copy %.3f s; the read beyond the copy %.1f ms\n", readSpread.median,
                copySpread.median, excessMs);
    std::fflush(stdout);

    std::printf("\n");
    // Each first pull starts from a host that has read nothing yet.
    std::vector<double> firstPulls;
    for (int round = 0; round < options.rounds; ++round) {
        SyncPullFigures pulls;
        // Asks for one round per call, so that each pass gives one first pull. A failing pull ends
        // the benchmark with its code, before the closing figures are printed.
        if (int failed = syncPull(large, now, options.data, 1, options.seed, &pulls); failed != 0)
            return failed;
        firstPulls.push_back(pulls.firstFull);
    }
    const Spread firstPull = spreadOf(firstPulls);
    std::printf("\nfigures\n");
    // The closing block gathers the main ratios from the medians above and measures nothing new.
    std::printf("  full read / floor                 %.2f\n", full.median / floor);
    std::printf("  full read / shell                 %.2f\n", full.median / fullShell);
    // Printed when the sizes include both the large sample's count and twice that count; otherwise
    // there is nothing to compare and the line is left out.
    if (fullReads.contains(2 * largeMessages) && fullReads.contains(largeMessages))
        std::printf("  full read 2M / 1M messages        %.2f\n",
                    fullReads.at(2 * largeMessages) / fullReads.at(largeMessages));
    // The first pull is compared with the full read of the same large sample, so a value of 1.50
    // means the pull took half as long again as the bare read.
    std::printf("  first full sync pull / full read  %.2f  (%.3f s, %.3f-%.3f / %.3f s)\n",
                firstPull.median / full.median, firstPull.median, firstPull.low, firstPull.high, full.median);
    std::printf("  cached read +100 beyond the copy  %.1f ms  (%.3f s / %.3f s)\n", excessMs,
                readSpread.median, copySpread.median);
    return 0;
}

}  // namespace plimsy::bench

// plimsy-bench: timings of the local readers over the large sample source (a heavy user: a
// million messages, 100,000 calls, 5,000 cards). A developer program, not a test.
//
//   plimsy-bench <case> [--data DIR] [--seed N] [--shell PATH] [--rounds N] [--sizes N,...]
//
// Cases:
//   full-read    the uncached reader reads the sample in full, in a child process of its own so
//                that its peak memory is its own; then, over the same copies, the floor (a plain
//                scan of the same rows and columns) and the sqlite3 shell running the statements
//                as first written with the reader's settings, for comparison.
//   incremental  a working copy of the sample is read once through the read cache, then, each
//                round, 100 messages are appended and the cache reads again; each such read is
//                shown as a share of a full uncached read (the aim is at most 2%).
//   headstart-prepare
//                the head-start runner prepares a sealed head start from the sample in full (read,
//                salted rows, group threads, unsaved numbers, sealing, file), in a child process
//                of its own so that its peak memory is its own.
//   read-send-road
//                the whole head-start road under a pretended send (read, seal, record the send:
//                next mark, run folder removed, last-send summary), each in a child, against the
//                prepare step alone, in turns over the rounds (aim: at most 1.3 times its time).
//   sync-pull    the Mac sync host behind the Wi-Fi server on loopback answers the phone's client:
//                a full pull, then after each round of 100 appended messages an incremental one,
//                with time and bytes each way (the aim: at most 5% of a full pull).
//   cards        the card reader reads the cards of every address book of the sample (with its
//                processor time), and the sqlite3 shell runs the reader's statements over copies
//                of the same books with the reader's settings, taking turns each round; medians
//                of the rounds and of the per-round ratios (the aim: within 1.5 times the shell).
//   decode-empty-objects
//                the sync's frame and message decoders over bodies of 1, 4 and 16 MiB of empty
//                objects ("[{},{},…]"), best of the rounds: the time should grow linearly.
//
//   window-start from launch (a fork of this program) to the first drawn frame of the main
//                window, offscreen, on the sample; then the resident memory of the idle window
//                after the first read (an AirDrop pairing by code and the automatic read).
//   first-read-busy
//                window-start beside a busy loop per core this program may use, each a process of
//                its own (run it under taskset to choose the cores): the first read against the
//                user's other busy programs (aim: no slower than the build before workers were
//                lowered).
//
//   map-frames   the Orbit page's map in the application (as people-grid, on the large sample
//                with a photo on every card person's card): the canvas's frame at the whole map and
//                at 2.5 times (aim under 16 ms), a 200-step drag with a drawn frame per step (aim
//                under 16 ms each, and no repaint of the canvas), how long the face decoding kept
//                the window's thread (aim under 16 ms), the longest stall of the window's thread
//                in the first visit (until the loaded people are drawn), the decoding and the
//                drag; drags again while a stand-in phone syncs once a second, pushing a placement
//                it moved each time (aim under 50 ms a frame); then the application binary itself
//                (PLIMSY_APP_BINARY, with the keyring of scripts/with-test-services) opened on the Orbit page
//                of the same world: its resident memory once idle with the map drawn (aim under 300 MB).
//
//   page-switch  for every page of the main window (offscreen, on the sample), from a new
//                selection to the first frame drawn after it: the first visit and the median of
//                later visits over the rounds (aim: under 100 ms each); then again paired with the
//                phone side of a large sample and its LinkedIn export imported, Home's Reconnect
//                card listing today's people (with
//                PLIMSY_SHOTS_DIR set, Home is written there at text sizes 1 and 1.5). With
//                PLIMSY_BENCH_PERF_CONTROL, perf records the paired People's first visit, and with
//                PLIMSY_BENCH_PROFILED_PAGE naming a page ("crews") also each revisit of it.
//   people-grid  the People page's grid in the application (its model and main window), paired
//                with the large sample's phone side and with the large LinkedIn export imported,
//                offscreen at 1280 x 800: frames of a full scroll (aim: p99 under 16 ms), the
//                delegates made against the visible rows, the heap after a second scroll (aim:
//                within 5 MB of the first), a search keystroke, a ring click, a tick, a filter
//                change and a sort change to the next frame (aim: under 50 ms), ring clicks and ticks
//                again while a stand-in phone syncs once a second, pushing a placement it moved each
//                time (aim: under 50 ms), the longest stall of the window's thread in each (aim:
//                under 50 ms; what lands while the case waits after a scenario counts towards it),
//                and the idle resident memory (taken before the stand-in phone starts);
//                with PLIMSY_BENCH_PULLS_ONLY, only the clicks and ticks while the phone syncs,
//                for twice the rounds in seconds, each figure with its count over 25 ms; with
//                PLIMSY_BENCH_PERF_CONTROL, perf records those alone.
//                page-switch prints the longest stall after each page's selection too.
//
//   linkedin-table
//                the LinkedIn table page in the application (as people-grid), software renderer: its
//                first visit to every row in view drawn (aim under 100 ms), with what a row in view made
//                (its objects, items, controls, texts and bindings), first as the import ends, before the
//                window makes the page ahead (a visit in its first second), then in a new window once the
//                start-up read has landed; there, search keystrokes to the drawn rows (aim under 100
//                ms) and the frames of a scroll (aim under 16 ms), with the longest stall of the window's
//                thread in each; it says how much of the page the window had made ahead of each visit.
//   linkedin-round
//                the LinkedIn page in the application (as people-grid) with 2,000 cards waiting in
//                the match-and-update round: a key answer, pressed at the window, to the next card
//                drawn (the card is made once and given each next question), the longest GUI
//                step meanwhile (aim at most 16 ms), and the longest stall in opening and answering,
//                once the start-up read has landed; then the people read again under the round (as
//                after a sync), with the longest GUI step and stall as that load lands.
//
//   card-open    the People page in the application (as people-grid): opening the card of the
//                person with the most group chats and tags, to the first frame that draws it (aim:
//                under 50 ms, the first open too: it is a click), and the longest stall of the
//                window's thread meanwhile; before it, the longest stalls of the page's first visit
//                and of the card the page makes ahead once drawn. First, in a window of its own,
//                the same click on the page's first frame with its people, before the card is
//                made ahead.
//
//   read-speed   in one run: full reads of samples of several sizes (--sizes N,N,...; default
//                250000,500000,1000000,2000000 messages) against both anchors, the book facts,
//                the cache's full read with and without the book facts gathered from it, a cached
//                read after 100 new messages against a bare copy, and the first full sync pull,
//                each as a ratio.
//
//   trips-rules  round rules run over 5,000 generated people, a trip book built from them and the
//                count of a metro trip area, each timed over the rounds (no sample needed).
//   paired-memory
//                the application (PLIMSY_APP_BINARY, offscreen) on the large sample, with the
//                large LinkedIn export imported into its fresh state folder first, and a
//                stand-in phone that pairs by the launch code, pushes the sample's phone side and
//                pulls once: the resident size at listening, the resident peak up to the end of
//                that first sync, and the resident size while the window idles for a minute after
//                it; the last two also without the mapped files (the anonymous part: heap and
//                stacks). Then the application shows every page in turn (its walk on SIGUSR1,
//                -PlimsyMacVisitPages) and idles a minute again: the idle size after every page
//                (aim under 400 MiB), with its anonymous part.
//   people-load  the people join over the sample's cards with its phone side (aim under 0.25 s),
//                per card from 1,000 to 10,000 cards (aim within 1.5 times), the people load with
//                signals and a progress callback against the full read plus the card read of the
//                same round (aim within 1.3 times), and the list before pairing (aim under 16 ms).
//   grid         the people grid's filter and sort over the sample's joined rows with its phone
//                side, every key and direction with and without a search, tag and city (aim
//                under 16 ms), the option lists (aim under 16 ms), and per row from 1,000 to
//                10,000 rows (aim within 1.5 times).
//   orbit-map    the orbit map's layout of the sample's joined rows with its phone side in a
//                1,200 x 800 area (aim under 16 ms), hit tests and drops at points over the map
//                (aim under 0.1 ms each), and the layout per person from 1,000 to 10,000 people
//                (aim within 1.5 times).
//   linkedin-import
//                the large sample LinkedIn export (30,000 connections) imported into a fresh
//                database with the large sample's people, in a child, against unzip piping the
//                same entries into a plain CSV splitter (aim: within 2 times); then the peak
//                memory per added message row when the messages double (aim: at most 32 bytes),
//                measured on the reading of the export, the part that holds the rows.
//
//   linkedin-refusal
//                the large sample LinkedIn export crafted with cells of 2,500 bytes, refused: its
//                peak memory (aim under 256 MiB); then a stop 100 ms into the store's write of the
//                large export to the import's end (aim under 2 s), against the whole write.
//   linkedin-list
//                the LinkedIn list over the large export's 30,000 imported records: the rows with
//                their search keys (aim: under 150 ms), a three-letter search with the
//                reach-back-out sort and a company chip with the signals header sort (aim: each
//                under 50 ms).
//   placing-mirror
//                100 people placed from the dock and 100 tagged through the mirror-backed sink
//                over the sample's phone mirror (aim at most 10 ms per sink call); then how long
//                the background write of the mirror file runs on after each gesture.
//
//   linkedin-delta
//                the LinkedIn part of a sync over the same 30,000 records: a full delta, an
//                incremental one after one Mac answer (aim: within 5% of the full delta's time and
//                bytes), and one answer's round through the engine (aim: under 0.5 s).
//
//   reconnect-plan
//                the reconnect engine's day plan and queue for 10,000 people in 5 cycles, each
//                timed over the rounds (no sample needed).
//   compose-index
//                the Composer index built from 5,000 people rows, 500 crews and the sample's group
//                chats and address-book names (aim: under 100 ms).
//   crew-clusters
//                crew clustering of 1,000 to 10,000 synthetic group chats (no sample needed; aim:
//                ten times the chats within twelve times the time).
//
//   reconnect-page
//                the Reconnect page in the application (as people-grid): its first visit, a switch
//                of its side and a ring set on the orbit model, each to the next frame (aim under
//                50 ms), the page's rebuilds with the new directory a ring brings (aim under
//                50 ms), and the longest stall of the window's thread in each.
//
//   store        the phone's people store over the address book of the large sample's cards: the
//                placing queue without and with a head start, the picker's closest tab and the
//                search by two letters after 1,000 recorded sends, and the full import of the head
//                start the runner prepares from the sample (threads, unsaved numbers, rank check).
//
//   area         the shipped area tables: their first loads, every number of the large sample's
//                people (as their cards write it) to its area, town names to their areas, and
//                two-letter town searches, against their aims (the sample's people are made in
//                memory; no files needed).
//
// The sample is generated into DIR/large-<seed> when it is not there yet (DIR defaults to the
// build folder's "bench-data"). New cases are functions in the table at the end.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlimsyWindow/frame_pace.h"
#include "people/base/bytes.h"
#include "people/base/crypto.h"
#include "people/base/freed_memory.h"
#include "people/base/give_back_once_quiet.h"
#include "people/handles/handle_key.h"
#include "signals/cache/mac_read_cache.h"
#include "signals/cards/mac_people_reader.h"
#include "signals/headstart/head_start_runner.h"
#include "signals/reading/mac_reader.h"
#include "signals/reading/private_folder.h"
#include "signals/reading/read_only_database.h"
#include "tools/bench/area_case.h"
#include "tools/bench/compose_cases.h"
#include "tools/bench/decode_case.h"
#include "tools/bench/grid_case.h"
#include "tools/bench/linkedin_delta_case.h"
#include "tools/bench/linkedin_import_case.h"
#include "tools/bench/linkedin_list_case.h"
#include "tools/bench/linkedin_refusal_case.h"
#include "tools/bench/orbit_map_case.h"
#include "tools/bench/paired_memory_case.h"
#include "tools/bench/people_load_case.h"
#ifdef PLIMSY_BENCH_WINDOW
#include "tools/bench/linkedin_page_case.h"
#include "tools/bench/linkedin_round_case.h"
#include "tools/bench/linkedin_table_case.h"
#include "tools/bench/reconnect_page_case.h"
#endif
#include "people/headstart/pairing.h"
#include "tools/bench/placing_mirror_case.h"
#include "tools/bench/read_send_road_case.h"
#include "tools/bench/read_speed_case.h"
#include "tools/bench/reconnect_plan_case.h"
#include "tools/bench/store_case.h"
#include "tools/bench/sync_pull_case.h"
#include "tools/bench/trips_rules_case.h"
#ifdef PLIMSY_BENCH_WINDOW
#include "tools/bench/card_open_case.h"
#include "tools/bench/map_frames_case.h"
#include "tools/bench/page_switch_case.h"
#include "tools/bench/people_grid_case.h"
#include "tools/bench/phone_pulls.h"
#include "tools/bench/window_start_case.h"
#endif
#include "tools/sample-source/linkedin_export.h"
#include "tools/sample-source/sample_phone_side.h"
#include "tools/sample-source/sample_source.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using plimsy::Date;
using plimsy::MacRead;
using plimsy::MacReadCache;
using plimsy::MacReader;
using plimsy::MacSources;

struct BenchOptions {
    fs::path data = PLIMSY_BENCH_DATA;
    std::uint64_t seed = 1;
    std::string shell = "sqlite3";
    int rounds = 3;
    std::vector<int> sizes;
};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::optional<std::string> keyingForm(std::string_view raw) {
    return plimsy::HandleKey::normalize(raw);
}

// Runs `work` in a child process; its text comes back through a pipe, with the child's peak
// resident memory in KiB. False when the child fails.
bool runInChild(const std::function<std::string()>& work, std::string& output, long& peakKiB) {
    int ends[2];
    if (::pipe(ends) != 0) return false;
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::close(ends[0]);
        int code = 0;
        try {
            std::string text = work();
            if (::write(ends[1], text.data(), text.size()) < 0) code = 3;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "failed: %s\n", error.what());
            code = 2;
        }
        ::close(ends[1]);
        std::fflush(nullptr);
        std::_Exit(code);
    }
    ::close(ends[1]);
    output.clear();
    char buffer[512];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    int status = 0;
    struct rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    peakKiB = usage.ru_maxrss;
    return true;
}

// The large sample, generated (in a child, so that its memory does not count later) when missing.
fs::path largeSample(const BenchOptions& options) {
    fs::path root = options.data / ("large-" + std::to_string(options.seed));
    if (fs::exists(root / plimsy::SampleSourcePaths::marker)) return root;
    std::fprintf(stderr, "generating the large sample in %s ...\n", root.c_str());
    auto start = Clock::now();
    std::string output;
    long peak = 0;
    bool made = runInChild(
        [&] {
            plimsy::generateSampleSource(root, plimsy::SampleSourceOptions::large(options.seed));
            return std::string();
        },
        output, peak);
    if (!made) throw std::runtime_error("could not generate the sample in " + root.string());
    std::fprintf(stderr, "generated in %.1f s\n", secondsSince(start));
    return root;
}

// The instant the sample was taken: every read of it runs at that time.
Date sampleNow(const BenchOptions& options) {
    return Date::sinceReferenceDate(
        static_cast<double>(plimsy::SampleSourceOptions::large(options.seed).nowAppleSeconds));
}

// MARK: cases

int fullRead(const BenchOptions& options) {
    const fs::path root = largeSample(options);
    const Date now = sampleNow(options);
    plimsy::WorkRoot workRoot(options.data / "work");
    const fs::path work = workRoot.makeFolder("bench-");

    std::string output;
    long peakKiB = 0;
    bool read = runInChild(
        [&] {
            auto start = Clock::now();
            MacRead result =
                MacReader::read(MacSources::locate(root), work, &keyingForm, {now, std::nullopt, false});
            std::ostringstream figures;
            figures << secondsSince(start) << ' ' << result.counts.messages << ' ' << result.counts.calls
                    << ' ' << result.counts.cards << ' ' << result.totals.size();
            return figures.str();
        },
        output, peakKiB);
    if (!read) {
        fs::remove_all(work);
        std::fprintf(stderr, "the read failed\n");
        return 1;
    }
    double seconds = 0;
    long long messages = 0, calls = 0, cards = 0, handles = 0;
    std::istringstream(output) >> seconds >> messages >> calls >> cards >> handles;

    // The anchors read the copies the reader made, their logs already folded in.
    double floor = plimsy::bench::floorSeconds(work);
    double shell = plimsy::bench::shellSeconds(options.shell, work, plimsy::bench::FirstStatements::fullRead);
    fs::remove_all(work);

    std::printf("full read of %s\n", root.c_str());
    std::printf("  messages %lld, calls %lld, cards %lld, handles %lld\n", messages, calls, cards, handles);
    std::printf("  read           %8.3f s  %10.0f messages/s  peak %.1f MiB\n", seconds,
                static_cast<double>(messages) / seconds, static_cast<double>(peakKiB) / 1024.0);
    std::printf("  floor          %8.3f s  (the same rows and columns scanned plainly; read/floor %.2f)\n",
                floor, seconds / floor);
    std::printf(
        "  sqlite3 shell  %8.3f s  (the statements as first written, reader's settings; read/shell %.2f)\n",
        shell, seconds / shell);
    return 0;
}

// One timed read; the work folder is removed afterwards, outside the time.
template <typename Read>
double timedRead(const plimsy::WorkRoot& workRoot, Read&& read) {
    const fs::path work = workRoot.makeFolder("bench-");
    auto start = Clock::now();
    read(work);
    double seconds = secondsSince(start);
    fs::remove_all(work);
    return seconds;
}

int incremental(const BenchOptions& options) {
    const fs::path sample = largeSample(options);
    const Date now = sampleNow(options);
    // Appending changes the files, so the rounds run on a working copy of the sample.
    const fs::path root = options.data / "incremental";
    fs::remove_all(root);
    fs::copy(sample, root, fs::copy_options::recursive);
    plimsy::WorkRoot workRoot(options.data / "work");
    const MacReader::Options readOptions{now, std::nullopt, false};

    const double full = timedRead(workRoot, [&](const fs::path& work) {
        MacReader::read(MacSources::locate(root), work, &keyingForm, readOptions);
    });
    MacReadCache cache;
    const double first = timedRead(workRoot, [&](const fs::path& work) {
        cache.read(MacSources::locate(root), work, &keyingForm, readOptions);
    });
    std::printf("incremental reads of a copy of %s\n", sample.c_str());
    std::printf("  full uncached read   %8.3f s\n", full);
    std::printf("  first cached read    %8.3f s  (a full read that fills the cache)\n", first);

    std::vector<double> shares;
    for (int round = 0; round < options.rounds; ++round) {
        plimsy::appendMessages(root, 100, options.seed + 100 + static_cast<std::uint64_t>(round));
        MacReadCache::Stats before = cache.stats();
        double seconds = timedRead(workRoot, [&](const fs::path& work) {
            cache.read(MacSources::locate(root), work, &keyingForm, readOptions);
        });
        MacReadCache::Stats after = cache.stats();
        // The floor of any read of a changed database: copying it and folding in its log.
        double copy = timedRead(workRoot, [&](const fs::path& work) {
            plimsy::ReadOnlyDatabase::snapshot(root / plimsy::SampleSourcePaths::messages, work, std::nullopt,
                                               plimsy::ReadOnlyDatabase::Policy::metadata);
        });
        double share = 100.0 * seconds / full;
        shares.push_back(share);
        std::printf(
            "  +100 messages, read  %8.3f s  %5.2f%% of a full read  (a bare copy of the Messages database: "
            "%.3f s; copies %lld, %.1f MiB; rows read %lld; full Messages reads %lld)\n",
            seconds, share, copy, static_cast<long long>(after.snapshots - before.snapshots),
            static_cast<double>(after.bytesSnapshotted - before.bytesSnapshotted) / (1024.0 * 1024.0),
            static_cast<long long>(after.messageRowsRead - before.messageRowsRead),
            static_cast<long long>(after.fullMessageReads - before.fullMessageReads));
    }
    fs::remove_all(root);
    if (!shares.empty()) {
        std::sort(shares.begin(), shares.end());
        std::printf("  median %.2f%% of a full read (aim: at most 2%%)\n", shares[shares.size() / 2]);
    }
    return 0;
}

int headStartPrepare(const BenchOptions& options) {
    const fs::path root = largeSample(options);
    const Date now = sampleNow(options);
    const fs::path workRoot = options.data / "work";
    // A fresh pairing: no high-water mark belongs to it, so the read is full.
    plimsy::HeadStartRunner::Keying keying{plimsy::toHex(plimsy::randomBytes(32)),
                                           plimsy::toHex(plimsy::randomBytes(16))};
    const fs::path state = plimsy::WorkRoot(workRoot).makeFolder("bench-");

    std::string output;
    long peakKiB = 0;
    bool prepared = runInChild(
        [&] {
            plimsy::HeadStartRunner runner(MacSources::locate(root), workRoot,
                                           plimsy::HighWaterStore(state / "high-water.json"), keying);
            auto start = Clock::now();
            auto result = runner.prepare(false, now, {});
            double seconds = secondsSince(start);
            std::ostringstream figures;
            figures << seconds << ' ' << result.rowCount << ' '
                    << (result.body.threads ? result.body.threads->size() : 0) << ' '
                    << result.unsavedCount().value_or(0) << ' ' << fs::file_size(result.bundleURL) << ' '
                    << result.counts.messages << ' ' << result.counts.calls << ' ' << result.counts.cards;
            runner.discard(result);
            return figures.str();
        },
        output, peakKiB);
    fs::remove_all(state);
    if (!prepared) {
        std::fprintf(stderr, "the head start failed\n");
        return 1;
    }
    double seconds = 0;
    long long rows = 0, threads = 0, unsaved = 0, bytes = 0, messages = 0, calls = 0, cards = 0;
    std::istringstream(output) >> seconds >> rows >> threads >> unsaved >> bytes >> messages >> calls >>
        cards;
    std::printf("head start prepared from %s\n", root.c_str());
    std::printf("  messages %lld, calls %lld, cards %lld\n", messages, calls, cards);
    std::printf("  rows %lld, threads %lld, unsaved %lld, sealed file %.1f KiB\n", rows, threads, unsaved,
                static_cast<double>(bytes) / 1024.0);
    std::printf("  prepare        %8.3f s  peak %.1f MiB\n", seconds, static_cast<double>(peakKiB) / 1024.0);
    return 0;
}

int readSendRoad(const BenchOptions& options) {
    return plimsy::bench::readSendRoad(largeSample(options), sampleNow(options), options.data / "work",
                                       options.rounds, runInChild);
}

int readSpeed(const BenchOptions& options) {
    plimsy::bench::ReadSpeedOptions speed;
    speed.data = options.data;
    speed.seed = options.seed;
    speed.shell = options.shell;
    speed.rounds = options.rounds;
    if (!options.sizes.empty()) speed.sizes = options.sizes;
    return plimsy::bench::readSpeed(speed);
}

double processCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int cardsRead(const BenchOptions& options) {
    const fs::path root = largeSample(options);
    const MacSources sources = MacSources::locate(root);
    plimsy::WorkRoot workRoot(options.data / "work");

    // The shell reads copies made the same way.
    const fs::path copies = workRoot.makeFolder("bench-");
    for (std::size_t i = 0; i < sources.addressBooks.size(); ++i) {
        plimsy::ReadOnlyDatabase::snapshot(sources.addressBooks[i].url,
                                           copies / ("people" + std::to_string(i)), std::nullopt,
                                           plimsy::ReadOnlyDatabase::Policy::people);
    }
    // Reader and shell take turns, so a busy machine slows both alike; each round gives a ratio.
    std::vector<double> reads, cpus, shells, shellCpus, ratios, cpuRatios;
    std::size_t cards = 0, photos = 0;
    for (int round = 0; round < options.rounds; ++round) {
        double cpu = 0;
        double seconds = timedRead(workRoot, [&](const fs::path& work) {
            double cpuStart = processCpuSeconds();
            auto read = plimsy::MacPeopleReader::read(sources, work, &keyingForm);
            cpu = processCpuSeconds() - cpuStart;
            cards = read.size();
            photos = static_cast<std::size_t>(std::count_if(
                read.begin(), read.end(), [](const auto& card) { return card.thumbnail.has_value(); }));
        });
        double shellCpu = 0;
        double shell = plimsy::bench::shellSeconds(options.shell, copies,
                                                   plimsy::bench::FirstStatements::cards, &shellCpu);
        reads.push_back(seconds);
        cpus.push_back(cpu);
        shells.push_back(shell);
        shellCpus.push_back(shellCpu);
        ratios.push_back(seconds / shell);
        cpuRatios.push_back(cpu / shellCpu);
    }
    fs::remove_all(copies);

    std::printf("cards of %s (%zu books), medians of %d rounds\n", root.c_str(), sources.addressBooks.size(),
                options.rounds);
    std::printf("  cards %zu, with photos %zu\n", cards, photos);
    std::printf("  read           %8.3f s  (processor %.3f s)\n", median(reads), median(cpus));
    std::printf("  sqlite3 shell  %8.3f s  (processor %.3f s; the reader's statements, reader's settings)\n",
                median(shells), median(shellCpus));
    std::printf("  read/shell     %8.2f    (range %.2f-%.2f, aim 1.5; processor time %.2f)\n", median(ratios),
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), median(cpuRatios));
    return 0;
}

int syncPull(const BenchOptions& options) {
    return plimsy::bench::syncPull(largeSample(options), sampleNow(options), options.data, options.rounds,
                                   options.seed);
}

int decodeEmptyObjects(const BenchOptions& options) {
    return plimsy::bench::decodeEmptyObjects(options.rounds);
}

int pairedMemory(const BenchOptions& options) {
    const char* app = std::getenv("PLIMSY_APP_BINARY");
    if (app == nullptr) {
        std::fprintf(stderr, "PLIMSY_APP_BINARY names the application to measure\n");
        return 1;
    }
    return plimsy::bench::pairedMemory(app, largeSample(options), options.data, 60, options.seed);
}

int peopleLoad(const BenchOptions& options) {
    return plimsy::bench::peopleLoad(largeSample(options), sampleNow(options), options.data, options.rounds,
                                     options.seed);
}

int grid(const BenchOptions& options) {
    return plimsy::bench::grid(largeSample(options), sampleNow(options), options.data, options.rounds,
                               options.seed);
}

int orbitMap(const BenchOptions& options) {
    return plimsy::bench::orbitMap(largeSample(options), sampleNow(options), options.data, options.rounds,
                                   options.seed);
}

int linkedInImport(const BenchOptions& options) {
    return plimsy::bench::linkedInImport(options.data, options.seed, options.rounds, runInChild);
}

int linkedInRefusal(const BenchOptions& options) {
    return plimsy::bench::linkedInRefusal(options.data, options.seed, options.rounds, runInChild);
}

int linkedInList(const BenchOptions& options) {
    return plimsy::bench::linkedInList(options.data, options.seed, options.rounds);
}

int placingMirror(const BenchOptions& options) {
    return plimsy::bench::placingMirror(largeSample(options), sampleNow(options), options.data,
                                        options.rounds, options.seed);
}

int linkedInDelta(const BenchOptions& options) {
    return plimsy::bench::linkedInDelta(options.data, options.seed, options.rounds);
}

int reconnectPlan(const BenchOptions& options) {
    return plimsy::bench::reconnectPlan(options.rounds, options.seed);
}

int tripsRules(const BenchOptions& options) {
    return plimsy::bench::tripsRules(options.rounds, options.seed);
}

int areaTables(const BenchOptions& options) {
    return plimsy::bench::areaTables(options.rounds, options.seed);
}

int composeIndex(const BenchOptions& options) {
    return plimsy::bench::composeIndex(largeSample(options), sampleNow(options), options.data / "work",
                                       options.rounds, options.seed);
}

int crewClusters(const BenchOptions& options) {
    return plimsy::bench::crewClusters(options.rounds, options.seed);
}

int storeQueueAndImport(const BenchOptions& options) {
    const fs::path root = largeSample(options);
    const Date now = sampleNow(options);
    const fs::path workRoot = options.data / "work";
    return plimsy::bench::storeCase(options.rounds, options.seed, [&](const std::string& code) {
        const std::string nonce = plimsy::Pairing::generateNonce();
        plimsy::HeadStartRunner::Keying keying{plimsy::Pairing::deriveSalt(code, nonce), nonce};
        const fs::path state = plimsy::WorkRoot(workRoot).makeFolder("bench-");
        plimsy::HeadStartRunner runner(plimsy::MacSources::locate(root), workRoot,
                                       plimsy::HighWaterStore(state / "high-water.json"), keying, true);
        runner.timeZone = "UTC";
        auto prepared = runner.prepare(true, now, {});
        std::ifstream in(prepared.bundleURL, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        runner.discard(prepared);
        fs::remove_all(state);
        return bytes;
    });
}

#ifdef PLIMSY_BENCH_WINDOW
int windowStart(const BenchOptions& options) {
    return plimsy::bench::windowStart(largeSample(options), options.rounds);
}

int firstReadBusy(const BenchOptions& options) {
    return plimsy::bench::windowStartBesideBusyLoops(largeSample(options), options.rounds);
}

int linkedInPage(const BenchOptions& options) {
    return plimsy::bench::linkedInPage(options.data, options.seed, options.rounds);
}

// The page cases in the application, each over a paired world of its own.
int inApplication(const BenchOptions& options, const char* name,
                  int (*run)(const plimsy::bench::PairedWorld&, int)) {
    return plimsy::bench::runPairedCase(
        options.data / (std::string(name) + "-phone-" + std::to_string(options.seed)), options.seed, run,
        options.rounds);
}

int linkedInRound(const BenchOptions& options) {
    return inApplication(options, "linkedin-round", &plimsy::bench::linkedInRound);
}

int linkedInTable(const BenchOptions& options) {
    // A visit before the page is made ahead, then one after, each in a new window.
    return plimsy::bench::runPairedCases(
        options.data / ("linkedin-table-phone-" + std::to_string(options.seed)), options.seed,
        {&plimsy::bench::linkedInTableBeforeAhead, &plimsy::bench::linkedInTable}, options.rounds);
}

int reconnectPage(const BenchOptions& options) {
    return inApplication(options, "reconnect-page", &plimsy::bench::reconnectPage);
}

int pageSwitch(const BenchOptions& options) {
    if (const int failed = plimsy::bench::pageSwitch(largeSample(options), options.rounds)) return failed;
    // Again paired, with the phone side of a large sample of its own (its summary names the
    // handles the phone keys): Home's Reconnect card then lists today's people.
    const fs::path root = options.data / ("page-switch-phone-" + std::to_string(options.seed));
    std::error_code ignored;
    fs::remove_all(root, ignored);
    std::fprintf(stderr, "generating the large sample with its phone side in %s ...\n", root.c_str());
    const plimsy::SampleSourceSummary summary =
        plimsy::generateSampleSource(root / "source", plimsy::SampleSourceOptions::large(options.seed));
    const plimsy::SyncSecrets secrets = plimsy::SyncSecrets::fresh(std::nullopt, sampleNow(options));
    plimsy::writeSamplePairedState(root / "state", plimsy::makeSamplePhoneSide(summary, secrets.handleSalt),
                                   secrets);
    plimsy::writeLinkedInExport(root / "linkedin.zip", plimsy::SampleSourceOptions::large(options.seed),
                                plimsy::SampleLinkedInOptions::large(options.seed));
    const int result = plimsy::bench::pageSwitch(
        root / "source", options.rounds,
        plimsy::bench::PageSwitchPhone{root / "state", secrets, root / "linkedin.zip"});
    fs::remove_all(root, ignored);
    return result;
}

int peopleGrid(const BenchOptions& options) {
    return inApplication(options, "people-grid", &plimsy::bench::peopleGrid);
}

int mapFrames(const BenchOptions& options) {
    return plimsy::bench::runPairedCase(options.data / ("map-frames-phone-" + std::to_string(options.seed)),
                                        options.seed, &plimsy::bench::mapFrames, options.rounds,
                                        &plimsy::bench::everyCardWithPhoto);
}

int cardOpen(const BenchOptions& options) {
    // A click before the page has made the card ahead, then the clicks after, each in a new window.
    return plimsy::bench::runPairedCases(
        options.data / ("card-open-phone-" + std::to_string(options.seed)), options.seed,
        {&plimsy::bench::cardOpenBeforeAhead, &plimsy::bench::cardOpen}, options.rounds);
}
#endif

struct BenchCase {
    const char* name;
    int (*run)(const BenchOptions&);
};

constexpr BenchCase kCases[] = {
    {"full-read", &fullRead},
    {"incremental", &incremental},
    {"headstart-prepare", &headStartPrepare},
    {"read-send-road", &readSendRoad},
    {"sync-pull", &syncPull},
    {"read-speed", &readSpeed},
    {"decode-empty-objects", &decodeEmptyObjects},
    {"reconnect-plan", &reconnectPlan},
    {"trips-rules", &tripsRules},
    {"people-load", &peopleLoad},
    {"paired-memory", &pairedMemory},
    {"linkedin-import", &linkedInImport},
    {"linkedin-refusal", &linkedInRefusal},
    {"linkedin-list", &linkedInList},
    {"placing-mirror", &placingMirror},
    {"linkedin-delta", &linkedInDelta},
    {"grid", &grid},
    {"orbit-map", &orbitMap},
    {"cards", &cardsRead},
    {"area", &areaTables},
    {"compose-index", &composeIndex},
    {"crew-clusters", &crewClusters},
    {"store", &storeQueueAndImport},
#ifdef PLIMSY_BENCH_WINDOW
    {"window-start", &windowStart},
    {"first-read-busy", &firstReadBusy},
    {"page-switch", &pageSwitch},
    {"people-grid", &peopleGrid},
    {"linkedin-page", &linkedInPage},
    {"linkedin-round", &linkedInRound},
    {"linkedin-table", &linkedInTable},
    {"reconnect-page", &reconnectPage},
    {"card-open", &cardOpen},
    {"map-frames", &mapFrames},
#endif
};

int usage() {
    std::fprintf(stderr,
                 "usage: plimsy-bench <case> [--data DIR] [--seed N] [--shell PATH] [--rounds N] [--sizes "
                 "N,...]\ncases:");
    for (const BenchCase& entry : kCases) std::fprintf(stderr, " %s", entry.name);
    std::fprintf(stderr, "\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // The stand-in phone of the window's cases, in a process of its own and set up as that
    // process's first step, before any thread of the benchmark's own is made.
    if (argc == 3 && std::string(argv[1]) == "phone-pulls")
        return plimsy::bench::PhonePulls::runAsPhone(argv[2]);
    // As the application's main does, before any thread is made: the window's cases run its
    // models and window in this process, each thread on an arena of its own as in the application.
    // PLIMSY_BENCH_ARENAS sets another count, to weigh the arenas' share in a figure.
    const char* arenas = std::getenv("PLIMSY_BENCH_ARENAS");
    plimsy::limitAllocatorArenas(arenas ? std::atoi(arenas) : plimsy::arenasForEveryThread());
    plimsy::mapLargeBlocksApart();
    plimsy::startGivingBackOnceQuiet();
    plimsy::drawSoonAfterChanges();
    if (argc < 2) return usage();
    const std::string name = argv[1];
    BenchOptions options;
    for (int i = 2; i < argc; i += 2) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return usage();
        const char* value = argv[i + 1];
        if (flag == "--data") {
            options.data = value;
        } else if (flag == "--seed") {
            options.seed = std::strtoull(value, nullptr, 10);
        } else if (flag == "--shell") {
            options.shell = value;
        } else if (flag == "--sizes") {
            std::istringstream list(value);
            for (std::string size; std::getline(list, size, ',');) {
                int messages = std::atoi(size.c_str());
                if (messages <= 0) return usage();
                options.sizes.push_back(messages);
            }
        } else if (flag == "--rounds") {
            options.rounds = std::max(1, std::atoi(value));
        } else {
            return usage();
        }
    }
    for (const BenchCase& entry : kCases) {
        if (name != entry.name) continue;
        try {
            return entry.run(options);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s: %s\n", entry.name, error.what());
            return 1;
        }
    }
    return usage();
}

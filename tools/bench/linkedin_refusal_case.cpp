/*
 * Measures how the import and the page's engine cope with very long cells, and how soon an import
 * ends once it is asked to stop during its write. Each measured step runs in a child of its own,
 * so that its peak memory is not mixed with that of the others. importOnce does one import and
 * reports a duration and some words as text, which the parent splits at the first space. The
 * exports and the long-celled database are built on the first run and reused.
 */
#include "tools/bench/linkedin_refusal_case.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "signals/linkedin/linkedin_archive_error.h"
#include "signals/linkedin/linkedin_archive_source.h"
#include "signals/linkedin/linkedin_importer.h"
#include "signals/linkedin/linkedin_mac_engine.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "tools/sample-source/linkedin_export.h"

namespace plimsy::bench {

namespace {

namespace fs = std::filesystem;
using RefusalClock = std::chrono::steady_clock;

double refusalSeconds(RefusalClock::duration took) {
    return std::chrono::duration<double>(took).count();
}

// An even count gives the upper of the two middle values, and no values give 0.
double refusalMedian(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The import of `zip` into a fresh database in `folder`; `stopAfter`, when given, asks it to stop
// that long after its write starts. Returns "<seconds from the write's start or the stop to the
// end> <words>".
std::string importOnce(const fs::path& zip, const fs::path& folder, Date now,
                       std::optional<std::chrono::milliseconds> stopAfter) {
    std::error_code ignored;
    fs::remove_all(folder / "state", ignored);
    LinkedInMacStore store(folder / "state");
    const LinkedInZip source(zip, folder / "work");
    // Atomic because the asker thread sets it while the import polls it through the callback
    // below.
    std::atomic<bool> stop = false;
    std::atomic<bool> saving = false;
    // `stopped` is not atomic: the asker writes it before it sets `stop`, and it is read only
    // after the join.
    RefusalClock::time_point writeStarted{}, stopped{};
    std::thread asker;
    // Steps before the saving one are ignored, so the delay given in `stopAfter` counts from the
    // start of the write and not from the reading of the zip.
    const auto progress = [&](LinkedInImportStep step) {
        if (step != LinkedInImportStep::saving) return;
        writeStarted = RefusalClock::now();
        saving = true;
        // The wait happens on another thread because the progress callback has to return for the
        // write to go on; sleeping here would only delay the write.
        if (stopAfter)
            asker = std::thread([&, after = *stopAfter] {
                std::this_thread::sleep_for(after);
                stopped = RefusalClock::now();
                stop = true;
            });
    };
    std::string words = "imported";
    try {
        LinkedInImporter::run(source, zip.filename().string(), store, {}, now, progress,
                              [&stop] { return stop.load(); });
    } catch (const std::exception& error) {
        // An import that ends in an exception is a result here, not a failure of the child: its
        // message takes the place of "imported".
        words = error.what();
    }
    // Taken before the join, so that waiting for the asker does not count as import time.
    const RefusalClock::time_point ended = RefusalClock::now();
    // The asker uses this function's locals, and destroying a thread that was not joined would end
    // the process.
    if (asker.joinable()) asker.join();
    // For a write that starts at 1.0 s and runs unstopped to 3.5 s, the text is "2.500000
    // imported". With a stop at 1.1 s and the end at 1.4 s, it starts with 0.300000. An import
    // that ends before its write starts is measured from its own end and gives 0.
    const RefusalClock::time_point from = stop ? stopped : saving ? writeStarted : ended;
    return std::to_string(refusalSeconds(ended - from)) + " " + words;
}

}  // namespace

int linkedInRefusal(const fs::path& data, std::uint64_t seed, int rounds, const ChildRunner& runInChild) {
    const fs::path folder = data / ("linkedin-refusal-" + std::to_string(seed));
    fs::create_directories(folder);
    const SampleSourceOptions world = SampleSourceOptions::large(seed);
    SampleLinkedInOptions crafted = SampleLinkedInOptions::large(seed);
    // Only this export gets the long cells; `plain` keeps the usual ones for the timed rounds.
    crafted.longCellBytes = 2500;
    const SampleLinkedInOptions plain = SampleLinkedInOptions::large(seed);
    // Shared by all the children below: each run replaces both, so they must be used before the
    // next child starts.
    std::string output;
    long peakKiB = 0;
    // Written once, in a child: the memory that writing them takes is not counted later.
    if (!fs::exists(folder / "large.zip")) {
        // large.zip is written last, so finding it means the long-celled export was written before
        // it.
        std::fprintf(stderr, "writing the LinkedIn exports in %s ...\n", folder.c_str());
        if (!runInChild(
                [&] {
                    writeLinkedInExport(folder / "long-cells.zip", world, crafted);
                    writeLinkedInExport(folder / "large.zip", world, plain);
                    return std::string();
                },
                output, peakKiB))
            return 1;
    }
    const Date now = Date::sinceReferenceDate(static_cast<double>(world.nowAppleSeconds));

    // This clock runs in the parent and spans the whole child, with its start and the reading of
    // the zip. The seconds inside the child's text cover less, so only the words after the first
    // space are printed. The aim of 262144 KiB is 256 MiB.
    const auto started = RefusalClock::now();
    if (!runInChild([&] { return importOnce(folder / "long-cells.zip", folder, now, std::nullopt); }, output,
                    peakKiB))
        return 1;
    std::printf(
        "long cells (%d connections, cells of %zu bytes, %ju bytes zipped): %.2f s, peak %ld KiB "
        "(aim under 262144): %s\n",
        crafted.connections, crafted.longCellBytes,
        static_cast<std::uintmax_t>(fs::file_size(folder / "long-cells.zip")),
        refusalSeconds(RefusalClock::now() - started), peakKiB, output.substr(output.find(' ') + 1).c_str());

    // A database an earlier build filled from such an export, its cells whole: what the page's
    // snapshot of it holds at a start.
    const fs::path earlier = folder / "earlier-build";
    // The database is filled only when its file is absent. This runs in a child because the
    // records are all held in memory before the upsert, at 5,000 + 2,500 + 2,500 = 10,000 bytes of
    // text each.
    if (!fs::exists(earlier / LinkedInMacStore::fileName) &&
        !runInChild(
            [&] {
                LinkedInMacStore store(earlier);
                std::vector<LinkedInRecord> records;
                for (int i = 0; i < crafted.connections; ++i) {
                    LinkedInRow row;
                    row.profileURL = "https://www.linkedin.com/in/long-" + std::to_string(i);
                    row.name = std::string(2 * crafted.longCellBytes, 'n');
                    row.company = std::string(crafted.longCellBytes, 'c');
                    row.title = std::string(crafted.longCellBytes, 't');
                    records.push_back(
                        LinkedInRecord::make(std::move(row), {}, {}, false, 0, 0, std::nullopt));
                }
                store.upsert(std::move(records), std::nullopt);
                return std::string();
            },
            output, peakKiB))
        return 1;
    // A second child opens the finished database, so its peak covers opening and the snapshot but
    // not the filling above. Its text is just the row count, which is why the report prints it as
    // a string.
    const auto opened = RefusalClock::now();
    if (!runInChild(
            [&] {
                LinkedInMacStore store(earlier);
                LinkedInMacEngine engine(store, [] { return true; });
                return std::to_string(engine.snapshot().rows.size());
            },
            output, peakKiB))
        return 1;
    std::printf(
        "an earlier build's database of %s connections with cells of %zu bytes (%ju bytes): the "
        "snapshot in %.2f s, peak %ld KiB\n",
        output.c_str(), crafted.longCellBytes,
        static_cast<std::uintmax_t>(fs::file_size(earlier / LinkedInMacStore::fileName)),
        refusalSeconds(RefusalClock::now() - opened), peakKiB);

    std::vector<double> writes, quits;
    for (int round = 0; round < rounds; ++round) {
        if (!runInChild([&] { return importOnce(folder / "large.zip", folder, now, std::nullopt); }, output,
                        peakKiB))
            return 1;
        // std::stod reads the leading number and stops at the space before the words.
        writes.push_back(std::stod(output));
        // The same import from a fresh database, now with a stop 100 ms into the write. Its figure
        // runs from the stop to the end, so it does not contain those 100 ms.
        if (!runInChild(
                [&] { return importOnce(folder / "large.zip", folder, now, std::chrono::milliseconds(100)); },
                output, peakKiB))
            return 1;
        quits.push_back(std::stod(output));
        // `output` now belongs to the stopped import, so the words show how that one ended.
        std::printf("round %d: write to the end %.3f s; stop 100 ms into it to the end %.3f s: %s\n",
                    round + 1, writes.back(), quits.back(), output.substr(output.find(' ') + 1).c_str());
    }
    std::printf(
        "linkedin-refusal: the stop ends the import in %.3f s (median; aim under 2 s), the whole "
        "write takes %.3f s\n",
        refusalMedian(quits), refusalMedian(writes));
    return 0;
}

}  // namespace plimsy::bench

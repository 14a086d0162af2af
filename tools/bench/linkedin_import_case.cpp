/*
 * Times the import of a large export against a bare unzip and split of the same entries, then
 * measures how peak memory grows when the message rows double. The first loop runs each import in
 * a child and the floor right after it, and keeps the import's peaks for the second loop, which
 * imports and reads the doubled export. The exports stay in the seed's folder between runs, while
 * the database beside them is removed before each import. A child hands back text and a peak, and
 * the first one that fails ends the case with 1.
 */
#include "tools/bench/linkedin_import_case.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "signals/linkedin/linkedin_archive_reader.h"
#include "signals/linkedin/linkedin_archive_source.h"
#include "signals/linkedin/linkedin_importer.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/linkedin/linkedin_names.h"
#include "tools/sample-source/linkedin_export.h"

// POSIX leaves the declaration of this variable to the program; the spawned unzip gets the bench's
// own environment through it.
extern char** environ;

namespace plimsy::bench {

namespace {

namespace fs = std::filesystem;
using BenchClock = std::chrono::steady_clock;

double benchSeconds(BenchClock::time_point start) {
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

// Sorts a copy, so the caller's values keep the order of their rounds. An even count gives the
// upper of the two middle values: 1, 2, 3, 10 reads index 4 / 2 = 2, which is 3. No values give 0.
double benchMedian(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::vector<LinkedInPhonePerson> benchPhonePeople(const std::vector<SampleLinkedInPhonePerson>& sample) {
    std::vector<LinkedInPhonePerson> people;
    people.reserve(sample.size());
    for (const SampleLinkedInPhonePerson& p : sample) {
        LinkedInPhonePerson person;
        person.id = p.id;
        person.keys = p.keys;
        person.name = p.name;
        person.company = p.company;
        person.emails.insert(p.emails.begin(), p.emails.end());
        // A phone number that yields no area code adds nothing to the person.
        for (const std::string& phone : p.phones)
            if (auto code = LinkedInNames::areaCode(phone)) person.areaCodes.insert(*code);
        people.push_back(std::move(person));
    }
    return people;
}

// The floor: `unzip -p` of one entry into a splitter that only finds the fields and rows.
std::int64_t splitWithUnzip(const fs::path& zip, const std::string& entry) {
    int ends[2];
    if (::pipe(ends) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the pipe's write end, and the read end is closed
    // because only this process reads.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    // The argument array needs writable characters, hence named strings that live past the spawn.
    // unzip takes member names as wildcard patterns, so the entry goes through linkedInZipPattern
    // first.
    std::string tool = "/usr/bin/unzip", option = "-p", file = zip.string(),
                pattern = linkedInZipPattern(entry);
    char* argv[] = {tool.data(), option.data(), file.data(), pattern.data(), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (spawned != 0) {
        ::close(ends[0]);
        return -1;
    }
    // Counts commas and newlines outside quotes. The row "a,b",c gives 2: the comma inside the
    // quotes is skipped, the next one and the newline count. A doubled quote inside a cell flips
    // the flag twice and so changes nothing. The flag lives outside the read loop because a quoted
    // cell may run across two chunks.
    std::int64_t fields = 0;
    bool quoted = false;
    std::string chunk(LinkedInZip::chunkBytes, '\0');
    // read returns 0 once no write end is open. That is why this process closes its own copy
    // before the loop: with it open, the loop would go on waiting after unzip had ended.
    for (ssize_t got; (got = ::read(ends[0], chunk.data(), chunk.size())) > 0;) {
        for (ssize_t i = 0; i < got; ++i) {
            const char c = chunk[static_cast<std::size_t>(i)];
            if (c == '"')
                quoted = !quoted;
            else if (!quoted && (c == ',' || c == '\n'))
                ++fields;
        }
    }
    ::close(ends[0]);
    // Collects the ended child, so that no zombie process is left behind for each entry of each
    // round.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return fields;
}

// Imports the export into a fresh database in a child; the import's seconds come back as text.
bool importInChild(const ChildRunner& runInChild, const fs::path& zip, const fs::path& folder,
                   const std::vector<LinkedInPhonePerson>& people, Date now, double& seconds, long& peakKiB) {
    // The child's text is "<seconds> <connections>", for example "1.234567 30000"; std::stod below
    // stops at the space and takes the seconds. When the child fails, `seconds` keeps the caller's
    // value.
    std::string output;
    const bool ok = runInChild(
        [&]() {
            std::error_code ignored;
            // Without this, a later round would import over the records of the one before. The
            // error code keeps a folder that cannot be removed from throwing here.
            fs::remove_all(folder / "state", ignored);
            LinkedInMacStore store(folder / "state");
            const LinkedInZip source(zip, folder / "work");
            // The clock starts once the store and the zip source are set up, so the child's start
            // and the opening of the database stay out of the import's time.
            const auto start = BenchClock::now();
            const LinkedInCounts counts =
                LinkedInImporter::run(source, zip.filename().string(), store, people, now, {});
            const double took = benchSeconds(start);
            return std::to_string(took) + " " + std::to_string(counts.connections);
        },
        output, peakKiB);
    if (!ok) return false;
    seconds = std::stod(output);
    return true;
}

// Reads the export as the import does, and nothing else, in a child: the part of the import
// that holds the messages' rows. Its peak memory comes back.
bool readInChild(const ChildRunner& runInChild, const fs::path& zip, const fs::path& folder, long& peakKiB) {
    // The runner needs somewhere to put the child's text, here the message count; the caller gets
    // only the peak.
    std::string output;
    return runInChild(
        [&]() {
            const LinkedInZip source(zip, folder / "work");
            const LinkedInParsedArchive archive = LinkedInArchiveReader::read(source);
            return std::to_string(archive.report.messagesCounted);
        },
        output, peakKiB);
}

// The same middle rule as benchMedian, in whole KiB.
long medianKiB(std::vector<long> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int linkedInImport(const fs::path& data, std::uint64_t seed, int rounds, const ChildRunner& runInChild) {
    const fs::path folder = data / ("linkedin-" + std::to_string(seed));
    fs::create_directories(folder);
    const SampleSourceOptions world = SampleSourceOptions::large(seed);
    const SampleLinkedInOptions exportOptions = SampleLinkedInOptions::large(seed);
    // The two exports share seed and options except for the message count, so that a difference in
    // peak memory can be put down to the added rows.
    SampleLinkedInOptions doubled = exportOptions;
    doubled.messages *= 2;
    // The exports are written once and kept beside the large sample.
    if (!fs::exists(folder / "large-doubled.zip")) {
        // The doubled export is written second, so its presence stands for both files. To have
        // them written again, delete that one.
        std::fprintf(stderr, "writing the large LinkedIn exports in %s ...\n", folder.c_str());
        writeLinkedInExport(folder / "large.zip", world, exportOptions);
        writeLinkedInExport(folder / "large-doubled.zip", world, doubled);
    }
    const std::vector<LinkedInPhonePerson> people = benchPhonePeople(sampleLinkedInPhonePeople(world));
    const Date now = Date::sinceReferenceDate(static_cast<double>(world.nowAppleSeconds));

    // The entries the import reads, in its order.
    const LinkedInZip source(folder / "large.zip", folder / "work");
    const std::vector<std::string> entries = source.list();
    // The floor must cover the same entries as the import, or the ratio compares unequal work.
    // When the import starts or stops reading an entry, this list has to follow. A file that is
    // not found is left out.
    std::vector<std::string> read;
    for (const char* word : {"connections", "messages", "positions"})
        if (auto entry = LinkedInArchiveReader::findFile(entries, word)) read.push_back(*entry);
    // Every entry with this word in its name is taken, not just the first match; the comparison is
    // case-sensitive.
    for (const std::string& entry : entries)
        if (entry.find("Endorsement") != std::string::npos) read.push_back(entry);
    if (auto contacts = LinkedInArchiveReader::findFile(entries, "contacts")) read.push_back(*contacts);

    std::vector<double> imports, floors, ratios;
    std::vector<long> importPeaks;
    for (int round = 0; round < rounds; ++round) {
        double seconds = 0;
        long peak = 0;
        if (!importInChild(runInChild, folder / "large.zip", folder, people, now, seconds, peak)) return 1;
        importPeaks.push_back(peak);
        // The floor's time includes starting one unzip for each entry, one after the other.
        const auto start = BenchClock::now();
        std::int64_t fields = 0;
        for (const std::string& entry : read) fields += splitWithUnzip(folder / "large.zip", entry);
        const double floor = benchSeconds(start);
        imports.push_back(seconds);
        floors.push_back(floor);
        // Each import is divided by the floor of its own round, so a spell in which the whole
        // machine is slower weighs on both sides. The median is then taken of these ratios, which
        // need not equal the ratio of the two medians.
        ratios.push_back(seconds / floor);
        std::printf("round %d: import %.3f s, unzip and split %.3f s (%lld fields), ratio %.2f\n", round + 1,
                    seconds, floor, static_cast<long long>(fields), seconds / floor);
    }
    std::printf("linkedin-import: %d connections, %d message rows, %zu phone people\n",
                exportOptions.connections, exportOptions.messages, people.size());
    std::printf("import median %.3f s, floor median %.3f s, median ratio %.2f (aim: at most 2)\n",
                benchMedian(imports), benchMedian(floors), benchMedian(ratios));

    // Memory. The import's threads peak at moments that shift from run to run by several
    // megabytes, more than the messages' rows add, so one import of each size says nothing of
    // the rows. What the messages leave in memory is held only while the export is read: the
    // per-row figure is the growth of that part's peak, median of each size, the sizes taken
    // in turns. The whole import's medians are shown beside it.
    std::vector<long> doubledPeaks, readPeaks, doubledReadPeaks;
    // This loop must run as many rounds as the first, since it looks up importPeaks by its own
    // round number.
    for (int round = 0; round < rounds; ++round) {
        double seconds = 0;
        long peak = 0;
        if (!importInChild(runInChild, folder / "large-doubled.zip", folder, people, now, seconds, peak))
            return 1;
        doubledPeaks.push_back(peak);
        if (!readInChild(runInChild, folder / "large.zip", folder, peak)) return 1;
        readPeaks.push_back(peak);
        if (!readInChild(runInChild, folder / "large-doubled.zip", folder, peak)) return 1;
        doubledReadPeaks.push_back(peak);
        // `peak` is overwritten by each child; at this point it holds the read of the doubled
        // export.
        std::printf(
            "memory round %d: import %ld / %ld KiB, export read %ld / %ld KiB (%d / %d message rows)\n",
            round + 1, importPeaks[static_cast<std::size_t>(round)], doubledPeaks.back(), readPeaks.back(),
            peak, exportOptions.messages, doubled.messages);
    }
    // Peaks are in KiB, so the growth is multiplied by 1024 before the division. With 32,000 added
    // rows, a growth of 1,000 KiB gives 1,024,000 / 32,000 = 32 bytes per row. The result is
    // negative when the larger export happens to peak lower.
    const double addedRows = static_cast<double>(doubled.messages - exportOptions.messages);
    const auto perRow = [addedRows](long from, long to) {
        return static_cast<double>(to - from) * 1024.0 / addedRows;
    };
    const long importPeak = medianKiB(importPeaks), doubledPeak = medianKiB(doubledPeaks);
    const long readPeak = medianKiB(readPeaks), doubledReadPeak = medianKiB(doubledReadPeaks);
    std::printf(
        "peak memory of the whole import (medians) %ld KiB with %d message rows, %ld KiB with %d: %.1f bytes "
        "per added row\n",
        importPeak, exportOptions.messages, doubledPeak, doubled.messages, perRow(importPeak, doubledPeak));
    std::printf(
        "peak memory while the export is read (medians) %ld KiB with %d message rows, %ld KiB with %d: %.1f "
        "bytes per added row (aim: at most 32)\n",
        readPeak, exportOptions.messages, doubledReadPeak, doubled.messages,
        perRow(readPeak, doubledReadPeak));
    return 0;
}

}  // namespace plimsy::bench

/*
 * Walks a process's smaps text line by line: a header line picks the current kind and name, and
 * the size lines after it are added to that kind until the next header. The kind's enum value is
 * the index that ties labels, totals and per-name sums together. Once the text ends, each kind's
 * names are sorted and cut to the largest, and a second function formats the finished result
 * without reading the process again.
 */
#include "tools/bench/memory_map_breakdown.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace plimsy::bench {

namespace {

// The values index kindNames and the result, so count stays last and equals the number of kinds,
// here 7.
enum class Kind { heap, libraries, fonts, databases, shared, qmlCaches, otherFiles, count };

// One label per Kind, in the enum's order. A label left out would still compile, leaving a null
// pointer at the end that memoryMapBreakdown would turn into a std::string.
constexpr std::array<const char*, static_cast<std::size_t>(Kind::count)> kindNames = {
    "heap and stacks (anonymous)",
    "libraries and the program",
    "fonts and their caches",
    "databases (SQLite files)",
    "shared memory and GPU buffers (X images, memfd, DRM)",
    "QML caches",
    "other files",
};

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

Kind kindOf(const std::string& name) {
    if (name.empty() || name == "[heap]" || name.starts_with("[stack") || name.starts_with("[anon:"))
        return Kind::heap;
    // Has to come before the general bracket rule below, which would otherwise take
    // "[anon_shmem:x]" for heap.
    if (name.starts_with("/memfd:") || name.starts_with("/dev/shm/") || name.starts_with("/SYSV") ||
        name.starts_with("/dev/dri") || name.starts_with("[anon_shmem") || contains(name, "anon_inode") ||
        name.starts_with("/drm"))
        return Kind::shared;
    if (name.starts_with("[")) return Kind::heap;  // [vvar], [vdso], [vsyscall]: a few pages
    if (contains(name, "/fonts/") || contains(name, "fontconfig") || endsWith(name, ".ttf") ||
        endsWith(name, ".otf") || endsWith(name, ".ttc") || endsWith(name, ".pfb") ||
        endsWith(name, ".pcf.gz"))
        return Kind::fonts;
    if (endsWith(name, ".qmlc") || endsWith(name, ".jsc")) return Kind::qmlCaches;
    // The ".db " test, with its space, catches a deleted file: smaps lists it as "/x/a.db
    // (deleted)", so the ending no longer matches.
    if (endsWith(name, ".db") || endsWith(name, ".sqlite") || endsWith(name, ".sqlitedb") ||
        endsWith(name, "-shm") || endsWith(name, "-wal") || contains(name, ".db ") ||
        contains(name, ".sqlite"))
        return Kind::databases;
    if (contains(name, ".so") || contains(name, "/bin/")) return Kind::libraries;
    return Kind::otherFiles;
}

// "7f… r-xp 00000000 fd:00 1234   /usr/lib/x.so": the name after the inode, if any.
std::string mappingName(const std::string& header) {
    std::istringstream fields(header);
    std::string range, perms, offset, device, inode;
    fields >> range >> perms >> offset >> device >> inode;
    std::string rest;
    // Takes the whole rest of the line, so a path with spaces stays in one piece.
    std::getline(fields, rest);
    const auto start = rest.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : rest.substr(start);
}

bool isHeader(const std::string& line) {
    // A header starts with the address range; a field line with a capitalised name and a colon.
    const auto dash = line.find('-');
    // "7f12-7f34 r-xp" passes, while "Rss: 8 kB" has no dash. The dash > 0 test is needed because
    // all_of is true for an empty range.
    return dash != std::string::npos && dash > 0 &&
           std::all_of(line.begin(), line.begin() + static_cast<long>(dash),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

long fieldKiB(const std::string& line, std::size_t nameLength) {
    // nameLength includes the colon: with 4 for "Rss:   132 kB", strtol skips the blanks, reads
    // 132 and stops at the unit.
    return std::strtol(line.c_str() + nameLength, nullptr, 10);
}

}  // namespace

std::vector<MemoryKind> memoryMapBreakdown(pid_t pid, std::size_t largestPerKind) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    if (!in) return {};
    std::vector<MemoryKind> kinds(kindNames.size());
    std::vector<std::map<std::string, long>> byName(kindNames.size());
    for (std::size_t i = 0; i < kindNames.size(); ++i) kinds[i].name = kindNames[i];
    std::string line;
    std::size_t current = 0;
    std::string name;
    while (std::getline(in, line)) {
        if (isHeader(line)) {
            name = mappingName(line);
            current = static_cast<std::size_t>(kindOf(name));
            ++kinds[current].mappings;
            continue;
        }
        if (line.starts_with("Rss:")) {
            const long kib = fieldKiB(line, 4);
            kinds[current].residentKiB += kib;
            // A library is usually mapped in several pieces; keyed by path, pieces of 100 and 32
            // KiB become one entry of 132.
            byName[current][name.empty() ? "[anonymous]" : name] += kib;
        } else if (line.starts_with("Anonymous:")) {
            kinds[current].anonymousKiB += fieldKiB(line, 10);
        }
    }
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        std::vector<std::pair<std::string, long>> sizes(byName[i].begin(), byName[i].end());
        std::sort(sizes.begin(), sizes.end(),
                  [](const auto& a, const auto& b) { return a.second > b.second; });
        // Cutting after the sort keeps the largest; the kind's totals still include the names
        // dropped here.
        if (sizes.size() > largestPerKind) sizes.resize(largestPerKind);
        kinds[i].largest = std::move(sizes);
    }
    return kinds;
}

std::string describeBreakdown(const std::vector<MemoryKind>& kinds) {
    std::string text;
    char line[512];
    for (const MemoryKind& kind : kinds) {
        std::snprintf(line, sizeof line, "      %-54s %7.1f MiB  (anonymous %.1f MiB, %ld mappings)\n",
                      kind.name.c_str(), static_cast<double>(kind.residentKiB) / 1024.0,
                      static_cast<double>(kind.anonymousKiB) / 1024.0, kind.mappings);
        text += line;
        for (const auto& [name, kib] : kind.largest) {
            // Names under 1 MiB are left out of the text, so a kind may show its total line alone.
            if (kib < 1024) continue;
            std::snprintf(line, sizeof line, "        %7.1f MiB  %s\n", static_cast<double>(kib) / 1024.0,
                          name.c_str());
            text += line;
        }
    }
    return text;
}

}  // namespace plimsy::bench

// The "read-speed" case of the benchmark program: full reads of samples of several sizes against
// two anchors, the book facts, the first sync pull and a cached read after new messages, all
// shown as ratios from one run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace plimsy::bench {

struct ReadSpeedOptions {
    std::filesystem::path data;
    std::uint64_t seed = 1;
    std::string shell = "sqlite3";
    int rounds = 3;
    // Messages in each sample; the largest sample's other counts are the large sample's.
    std::vector<int> sizes{250'000, 500'000, 1'000'000, 2'000'000};
};

// 0 on success.
int readSpeed(const ReadSpeedOptions& options);

// The anchors a read of the copies in a work folder is measured against.
// The floor: every row and column a full read takes, scanned plainly in this process, each copy
// opened as the reader opens it (read-only, immutable, memory-mapped).
double floorSeconds(const std::filesystem::path& work);
// The sqlite3 shell with the reader's settings, running the full read's or the book facts'
// statements as first written; output to /dev/null. Throws when the shell fails.
// `cards`: the card reader's statements over the address-book copies.
enum class FirstStatements { fullRead, bookFacts, cards };
// With `processorSeconds`, also the processor time of the shell processes (user and system).
double shellSeconds(const std::string& shell, const std::filesystem::path& work, FirstStatements which,
                    double* processorSeconds = nullptr);

}  // namespace plimsy::bench

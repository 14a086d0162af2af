/*
 * Keeps one generated world per distinct set of options and gives each caller a copy of it. A
 * request takes the lock, finds or generates the world in a temporary folder, copies the tree to
 * the caller's root, and then turns the paths in its own copy of the summary to that root.
 */
#include "tools/sample-source/sample_source_cache.h"

#include <mutex>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tools/sample-source/sample_writers.h"

namespace fs = std::filesystem;

namespace plimsy {
namespace {

// The generated worlds of this process, removed when it ends.
class GeneratedWorlds {
public:
    ~GeneratedWorlds() {
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
    }

    // The world for the options, generated on first use.
    const SampleSourceSummary& world(const SampleSourceOptions& options) {
        for (const auto& [made, summary] : worlds_)
            if (made == options) return summary;
        const fs::path root = folder() / std::to_string(worlds_.size());
        // A generation that throws adds no entry, so the next request for the options tries again
        // under the same number.
        worlds_.emplace_back(options, generateSampleSource(root, options));
        return worlds_.back().second;
    }

    std::mutex lock;

private:
    const fs::path& folder() {
        if (folder_.empty()) {
            std::random_device device;
            std::mt19937_64 random(device());
            for (;;) {
                folder_ = fs::temp_directory_path() / ("plimsy-sample-worlds-" + std::to_string(random()));
                // False means the name is already taken, so another number is drawn.
                if (fs::create_directory(folder_)) break;
            }
        }
        return folder_;
    }

    fs::path folder_;
    std::vector<std::pair<SampleSourceOptions, SampleSourceSummary>> worlds_;
};

GeneratedWorlds& generatedWorlds() {
    static GeneratedWorlds worlds;
    return worlds;
}

// Rebases a path: /tmp/w/0/a.db from /tmp/w/0 to /out gives /out/a.db. An empty path stays empty.
fs::path moved(const fs::path& path, const fs::path& from, const fs::path& to) {
    return path.empty() ? path : to / path.lexically_relative(from);
}

}  // namespace

SampleSourceSummary copyOfSampleSource(const fs::path& root, const SampleSourceOptions& options) {
    GeneratedWorlds& worlds = generatedWorlds();
    // Held through the copy as well: another thread's emplace_back could move the entries while
    // world()'s reference is still in use.
    const std::lock_guard guard(worlds.lock);
    SampleSourceSummary summary = worlds.world(options);
    sample_source::prepareRoot(root);
    fs::copy(summary.root, root, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    summary.messagesFile = moved(summary.messagesFile, summary.root, root);
    summary.callsFile = moved(summary.callsFile, summary.root, root);
    for (SampleBookSummary& book : summary.books) book.file = moved(book.file, summary.root, root);
    summary.root = root;
    return summary;
}

}  // namespace plimsy

// Which threads open and flush files under a folder. The test binary stands in for the C
// library's open, fopen and fsync: while a recorder lives, each call on a path under its folder
// is noted with whether the recorder's own thread (the window's) made it, then passed on to the
// real one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace plimsy::testing {

class FileCallRecorder {
public:
    struct Call {
        std::string path;
        bool onWindowThread = false;
    };

    // Starts noting calls under `folder`; the calling thread counts as the window's. One
    // recorder at a time.
    explicit FileCallRecorder(const std::filesystem::path& folder);
    // Stops noting.
    ~FileCallRecorder();
    FileCallRecorder(const FileCallRecorder&) = delete;
    FileCallRecorder& operator=(const FileCallRecorder&) = delete;

    std::vector<Call> calls() const;
};

}  // namespace plimsy::testing

// Small helpers every test binary shares: scratch folders, fixture files and golden bytes.
#pragma once

#include <filesystem>
#include <string>

namespace plimsy::testing {

// A fresh folder under the system temporary folder, removed with the object.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The project's source folder (set by CTest; falls back to the current folder).
std::filesystem::path sourceDir();

// Reads a whole file; fails the test (and returns "") when it cannot.
std::string readText(const std::filesystem::path& path);

// A fixture file of a folder's tests, e.g. fixture("people", "placement.json").
std::string fixture(const std::string& folder, const std::string& name);

// Writes a file, creating its parent folders.
void writeText(const std::filesystem::path& path, const std::string& text);

}  // namespace plimsy::testing

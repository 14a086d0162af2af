/*
 * Gives tests a scratch folder that lasts as long as its object, and whole-file reads and writes
 * in binary mode, so line endings stay as they are.
 */
#include "tools/testsupport/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace plimsy::testing {

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    std::random_device device;
    std::mt19937_64 random(device());
    for (;;) {
        path_ = fs::temp_directory_path() / ("plimsy-test-" + std::to_string(random()));
        // False means a folder of that name exists already, so another number is drawn; other
        // errors throw and end the loop.
        if (fs::create_directory(path_)) break;
    }
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // With an error code passed in, a failed removal does not throw out of the destructor.
    fs::remove_all(path_, ignored);
}

fs::path sourceDir() {
    if (const char* dir = std::getenv("PLIMSY_SOURCE_DIR")) return dir;
    return fs::current_path();
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string fixture(const std::string& folder, const std::string& name) {
    return readText(sourceDir() / folder / "tests" / "fixtures" / name);
}

void writeText(const fs::path& path, const std::string& text) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace plimsy::testing

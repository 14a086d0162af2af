// The `plimsy` binary started on a generated sample with a pairing code and the automatic read:
// with no click, it prepares the sealed head-start file in its work root; the file opens with
// that code to the rows, threads and unsaved numbers of a direct read of the same source; SIGTERM
// ends it cleanly and takes the unsent file with it.
//
// Its own executable, with no Qt and the sanitizer's fast unwinding: the pairing's key
// derivation allocates on every round, so it must not run under the slow unwinding the window
// tests need for their leak suppressions.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "people/handles/handle_key.h"
#include "people/headstart/head_start_bundle.h"
#include "signals/reading/mac_reader.h"
#include "signals/reading/mac_sources.h"
#include "signals/reading/signal_rows.h"
#include "signals/reading/unsaved_reader.h"
#include "tools/sample-source/sample_source.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/test_wait.h"

extern char** environ;

namespace read_send_launch_test {

namespace fs = std::filesystem;
using namespace plimsy;

// The application as a child process, ended with SIGTERM when the test is done with it.
class Child {
public:
    // `home`: its settings and data folders go there, not into the user's.
    Child(const std::string& program, const std::vector<std::string>& arguments, const fs::path& home) {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) {
            const std::string line = *entry;
            if (!line.starts_with("ASAN_OPTIONS=") && !line.starts_with("XDG_CONFIG_HOME=") &&
                !line.starts_with("XDG_DATA_HOME="))
                environment.push_back(line);
        }
        environment.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
        environment.push_back("XDG_DATA_HOME=" + (home / "data").string());
        // Fast unwinding, and no leak report for the libraries' own leftovers at exit.
        environment.push_back("ASAN_OPTIONS=detect_leaks=0:abort_on_error=1");
        environment.push_back("QT_QPA_PLATFORM=offscreen");
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& line : environment) envp.push_back(line.data());
        envp.push_back(nullptr);
        if (::posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    }
    ~Child() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool running() const { return pid_ > 0; }
    // SIGTERM, then the exit status once it ended within the shared wait deadline; nothing when it
    // did not.
    std::optional<int> terminate() {
        ::kill(pid_, SIGTERM);
        int status = 0;
        const bool ended =
            plimsy::testing::pollUntil([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; });
        if (!ended) return std::nullopt;
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
};

std::optional<fs::path> sealedFileIn(const fs::path& workRoot) {
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(workRoot, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().extension() == "." + std::string(HeadStartBundle::fileExtension)) return it->path();
    }
    return std::nullopt;
}

bool emptyFolder(const fs::path& folder) {
    std::error_code error;
    return fs::directory_iterator(folder, error) == fs::directory_iterator();
}

TEST(ReadSendLaunch, AutoReadPreparesAFileThatOpensWithTheCodeToADirectRead) {
    const char* binary = std::getenv("PLIMSY_APP_BINARY");
    ASSERT_TRUE(binary) << "PLIMSY_APP_BINARY names the application";
    plimsy::testing::ScratchDir dir;
    const fs::path source = dir / "src";
    generateSampleSource(source, SampleSourceOptions::tiny());
    const fs::path state = dir / "state";
    const std::string code = "KX7P2M";

    Child app(binary,
              {"-PlimsyMacStateDir", state.string(), "-PlimsyMacSource", source.string(),
               "-PlimsyMacEphemeralPairing", "YES", "-PlimsyMacPairCode", code, "-PlimsyMacAutoRead", "YES"},
              dir / "home");
    ASSERT_TRUE(app.running());

    // The file appears whole (it is written beside and renamed); no click is needed.
    std::optional<fs::path> sealed;
    plimsy::testing::pollUntil([&] { return (sealed = sealedFileIn(state / "work")).has_value(); });
    ASSERT_TRUE(sealed) << "no sealed file in " << (state / "work");
    const std::string bytes = plimsy::testing::readText(*sealed);

    // One key derivation here: the salt comes back with the opened file.
    auto [opened, salt] = HeadStartBundle::read(bytes, code);
    EXPECT_EQ(opened.salt_fingerprint, HandleKey::fingerprint(salt));
    EXPECT_FALSE(opened.since);

    const auto generatedAt = opened.generatedAt();
    ASSERT_TRUE(generatedAt);
    plimsy::testing::ScratchDir copies;
    const MacRead read = MacReader::read(MacSources::locate(source), copies.path(),
                                         [](std::string_view raw) { return HandleKey::normalize(raw); },
                                         {*generatedAt, std::nullopt, false});
    const auto rows =
        SignalRows::build(read, [&salt = salt](const std::string& h) { return HandleKey::key(salt, h); });
    ASSERT_GT(rows.size(), 0u);
    ASSERT_EQ(opened.rows.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(opened.rows[i].h, rows[i].h);
        EXPECT_EQ(opened.rows[i].msgs, rows[i].msgs);
        EXPECT_EQ(opened.rows[i].calls, rows[i].calls);
        EXPECT_EQ(opened.rows[i].last_at, rows[i].lastAt);
    }
    ASSERT_TRUE(opened.threads);
    EXPECT_EQ(opened.threads->size(), read.threads.size());
    const auto pile =
        UnsavedReader::pile(read, static_cast<std::int64_t>(HeadStartBundle::Unsaved::maxCount));
    ASSERT_TRUE(pile && opened.unsaved);
    EXPECT_EQ(*opened.unsaved, UnsavedReader::bundle(*pile, salt));

    // Quitting drops the unsent file and its run folder.
    EXPECT_EQ(app.terminate(), 0);
    EXPECT_TRUE(emptyFolder(state / "work"));
}

}  // namespace read_send_launch_test

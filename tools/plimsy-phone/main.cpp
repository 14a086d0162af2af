// plimsy-phone: a stand-in phone for walking the application paired. It pairs with a running
// application by the code the application shows (over the loopback, to the port it listens on),
// pushes the phone side of the sample the application reads, keyed under the new pairing's salt,
// and pulls again every few seconds: on each pull it prints the desktop's edits, takes them into
// what it pushes next, and acknowledges them as the phone does. Ctrl-C ends it.
//
//   plimsy-phone --port PORT --code CODE --sample FOLDER [--size tiny|small|large] [--seed N]
//                [--every SECONDS]
#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "local-sync/sync_client.h"
#include "people/sync/sync_wire.h"
#include "tools/plimsy-phone/stand_in_phone.h"
#include "tools/sample-source/sample_phone_side.h"
#include "tools/sample-source/sample_source.h"

namespace {

namespace fs = std::filesystem;
using namespace plimsy;

std::atomic<bool> stopping{false};

void askToStop(int) {
    stopping = true;
}

// Seconds since 2001-01-01 UTC, the sample's clock.
constexpr std::int64_t appleEpochSince1970 = 978307200;

int usage(const char* why) {
    if (why) std::fprintf(stderr, "plimsy-phone: %s\n", why);
    std::fprintf(
        stderr,
        "usage: plimsy-phone --port PORT --code CODE --sample FOLDER [--size tiny|small|large] [--seed N]\n"
        "                    [--every SECONDS]\n"
        "  --port PORT      the port the application listens on (its sync page, or its status file)\n"
        "  --code CODE      the pairing code the application shows\n"
        "  --sample FOLDER  the sample source the application reads (scripts/run: small, seed 1)\n"
        "  --size, --seed   the sample's size and seed (small and 1 by default)\n"
        "  --every SECONDS  the time between pulls (10 by default)\n");
    return why ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string port, code, size = "small";
    fs::path sample;
    std::uint64_t seed = 1;
    int every = 10;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") return usage(nullptr);
        if (i + 1 >= argc) return usage(("no value after " + arg).c_str());
        const std::string value = argv[++i];
        if (arg == "--port") {
            port = value;
        } else if (arg == "--code") {
            code = value;
        } else if (arg == "--sample") {
            sample = value;
        } else if (arg == "--size") {
            size = value;
        } else if (arg == "--seed") {
            seed = std::strtoull(value.c_str(), nullptr, 10);
        } else if (arg == "--every") {
            every = std::max(1, std::atoi(value.c_str()));
        } else {
            return usage(("unknown option " + arg).c_str());
        }
    }
    if (port.empty() || code.empty() || sample.empty())
        return usage("--port, --code and --sample are needed");
    const auto route = SyncClient::Route::loopback("127.0.0.1:" + port);
    if (!route) return usage("the port is a number");

    SampleSourceOptions options = size == "tiny"    ? SampleSourceOptions::tiny(seed)
                                  : size == "large" ? SampleSourceOptions::large(seed)
                                                    : SampleSourceOptions::small(seed);
    // The sample was dated when it was made: its marker's time.
    struct stat made {};
    if (::stat((sample / SampleSourcePaths::marker).c_str(), &made) != 0)
        return usage("the folder is not a generated sample (no marker file)");
    options.nowAppleSeconds = static_cast<std::int64_t>(made.st_mtime) - appleEpochSince1970;

    ::signal(SIGINT, askToStop);
    ::signal(SIGTERM, askToStop);
    try {
        const SyncSecrets secrets = SyncClient::pair(code, *route, SyncClient::Budget::pairing);
        std::printf("paired with the application on port %s\n", port.c_str());
        // The same sample again, for the handles its phone side keys; it goes once read.
        const fs::path scratch = fs::temp_directory_path() / ("plimsy-phone-" + std::to_string(::getpid()));
        const SampleSourceSummary summary = generateSampleSource(scratch, options);
        SamplePhoneSideOptions phoneOptions;
        phoneOptions.seed = seed;
        StandInPhone phone(makeSamplePhoneSide(summary, secrets.handleSalt, phoneOptions));
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
        while (!stopping) {
            try {
                SyncClient::pull(secrets, phone, SyncWants::app(), *route, SyncClient::Budget::app,
                                 SyncWire::version, std::nullopt, true);
                std::printf("pushed the sample's phone side\n");
            } catch (const std::exception& error) {
                std::printf("the pull failed: %s\n", error.what());
            }
            std::fflush(stdout);
            for (int waited = 0; waited < every * 10 && !stopping; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "plimsy-phone: %s\n", error.what());
        return 1;
    }
    return 0;
}

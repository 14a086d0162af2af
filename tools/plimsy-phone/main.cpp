// plimsy-phone: a stand-in phone for walking the application paired. It pairs with a running
// application by the code the application shows (over the loopback, to the port it listens on),
// pushes the phone side of the sample the application reads, keyed under the new pairing's salt,
// and pulls again every few seconds: on each pull it prints the desktop's edits, keeps them in
// what it pushes next, and acknowledges them as the phone does. When the application restarts it
// finds the new port (the status file, else discovery) and pulls there on the same pairing.
// Every line is flushed as it is printed. Ctrl-C ends it.
//
//   plimsy-phone --code CODE --sample FOLDER [--port PORT] [--status-file FILE]
//                [--size tiny|small|large] [--seed N] [--every SECONDS]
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
#include "local-sync/sync_client_failure.h"
#include "people/sync/sync_wire.h"
#include "tools/plimsy-phone/followed_mac.h"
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
        "usage: plimsy-phone --code CODE --sample FOLDER [--port PORT] [--status-file FILE]\n"
        "                    [--size tiny|small|large] [--seed N] [--every SECONDS]\n"
        "  --code CODE         the pairing code the application shows\n"
        "  --sample FOLDER     the sample source the application reads (scripts/run: small, seed 1)\n"
        "  --port PORT         the port the application listens on: the \"port\" of its status file\n"
        "                      (started with -PlimsyMacStatusFile FILE); the window does not show it\n"
        "  --status-file FILE  that status file: where the port is read at the start, and again\n"
        "                      whenever the application stops answering (a restart moves the port)\n"
        "  --size, --seed      the sample's size and seed (small and 1 by default)\n"
        "  --every SECONDS     the time between pulls (10 by default)\n"
        "With neither --port nor --status-file, the application is found by discovery on this computer.\n");
    return why ? 2 : 0;
}

// Waits for the time between pulls; false when asked to stop first.
bool waitUnlessStopping(int seconds) {
    for (int waited = 0; waited < seconds * 10 && !stopping; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return !stopping;
}

std::optional<std::uint16_t> portNumber(const std::string& text) {
    const auto route = SyncClient::Route::loopback("127.0.0.1:" + text);
    if (!route) return std::nullopt;
    return route->endpoint()->asHostPort()->port;
}

}  // namespace

int main(int argc, char** argv) {
    std::string code, size = "small";
    std::optional<std::uint16_t> port;
    std::optional<fs::path> statusFile;
    fs::path sample;
    std::uint64_t seed = 1;
    int every = 10;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") return usage(nullptr);
        if (i + 1 >= argc) return usage(("no value after " + arg).c_str());
        const std::string value = argv[++i];
        if (arg == "--port") {
            port = portNumber(value);
            if (!port) return usage("the port is a number");
        } else if (arg == "--status-file") {
            statusFile = value;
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
    if (code.empty() || sample.empty()) return usage("--code and --sample are needed");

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
    const FollowedMac::FindPort findPort = [statusFile]() -> std::optional<std::uint16_t> {
        if (statusFile) return statusFilePort(*statusFile);
        try {
            return discoveredPort(std::chrono::seconds(3));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    if (!port && !(port = findPort())) {
        printLine(statusFile ? "waiting for the status file to say the application listens"
                             : "looking for the application by discovery");
        while (!(port = findPort()))
            if (!waitUnlessStopping(1)) return 0;
    }
    try {
        const SyncSecrets secrets = SyncClient::pair(
            code, SyncClient::Route::direct(SyncEndpoint::hostPort(SyncIPv4Address::loopback(), *port)),
            SyncClient::Budget::pairing);
        printLine("paired with the application on port " + std::to_string(*port));
        // The same sample again, for the handles its phone side keys; it goes once read.
        const fs::path scratch = fs::temp_directory_path() / ("plimsy-phone-" + std::to_string(::getpid()));
        const SampleSourceSummary summary = generateSampleSource(scratch, options);
        SamplePhoneSideOptions phoneOptions;
        phoneOptions.seed = seed;
        StandInPhone phone(makeSamplePhoneSide(summary, secrets.handleSalt, phoneOptions));
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
        FollowedMac mac(port, findPort, [](std::uint16_t moved) {
            printLine("the application listens on port " + std::to_string(moved) + " now");
        });
        while (!stopping) {
            try {
                mac.pull(secrets, phone, SyncClient::Budget::app);
                printLine("pushed the sample's phone side");
            } catch (const SyncClientFailure& failure) {
                if (failure.refusal() && failure.refusal()->kind() == SyncRefusal::Kind::unknownPairing) {
                    printLine(
                        "the application does not know this pairing any more: it was unpaired, or kept "
                        "the pairing in memory only (-PlimsyMacEphemeralPairing YES) and restarted; run "
                        "plimsy-phone again with the code it shows");
                    return 1;
                }
                printLine("the pull failed: " + failure.text());
            } catch (const std::exception& error) {
                printLine(std::string("the pull failed: ") + error.what());
            }
            waitUnlessStopping(every);
        }
    } catch (const SyncClientFailure& failure) {
        std::fprintf(stderr, "plimsy-phone: %s\n", failure.text().c_str());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "plimsy-phone: %s\n", error.what());
        return 1;
    }
    return 0;
}

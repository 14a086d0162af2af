// The `plimsy` binary on a generated sample: it listens and waits for the code given at launch,
// the project's phone-side client pairs by that code and pulls a full delta, then, after new
// messages, an incremental one; SIGTERM ends it cleanly, with no work folder left.
#include <gtest/gtest.h>

#include <QProcess>

#include <csignal>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/tests/app_test_support.h"
#include "local-sync/sync_client.h"
#include "local-sync/sync_network_policy.h"
#include "local-sync/sync_service_discovery.h"
#include "local-sync/tests/avahi_test_env.h"
#include "local-sync/tests/patient_budget.h"
#include "people/base/atomic_file.h"
#include "people/handles/handle_key.h"
#include "people/sync/sync_wire.h"
#include "tools/sample-source/sample_source.h"
#include "tools/testsupport/test_support.h"

using namespace plimsy;
namespace fs = std::filesystem;

namespace app_binary_test {

std::optional<nlohmann::json> statusOf(const fs::path& file) {
    auto text = readFileIfPresent(file);
    if (!text) return std::nullopt;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

QStringList launchArguments(const fs::path& state, const fs::path& source, const fs::path& statusFile) {
    return {"-PlimsyMacStateDir",         QString::fromStdString(state.string()),
            "-PlimsyMacSource",           QString::fromStdString(source.string()),
            "-PlimsyMacEphemeralPairing", "YES",
            "-PlimsyMacPairCode",         "ABCD-EFGH",
            "-PlimsyMacStatusFile",       QString::fromStdString(statusFile.string())};
}

TEST(AppBinary, PairsByLaunchCodeServesFullThenIncrementalAndQuitsCleanly) {
    const char* binary = std::getenv("PLIMSY_APP_BINARY");
    ASSERT_TRUE(binary) << "PLIMSY_APP_BINARY names the application";
    plimsy::testing::ScratchDir dir;
    const fs::path source = dir / "src";
    generateSampleSource(source, SampleSourceOptions::tiny());
    const fs::path state = dir / "state";
    const fs::path statusFile = dir / "status.json";

    QProcess app;
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    app.start(QString::fromLocal8Bit(binary), launchArguments(state, source, statusFile));
    ASSERT_TRUE(app.waitForStarted(plimsy::testing::waitDeadlineMs()));

    // Listening on a free port, waiting for the phone with the code from the launch.
    std::optional<nlohmann::json> status;
    ASSERT_TRUE(plimsy::testing::waitUntil([&] {
        status = statusOf(statusFile);
        return status && status->value("listening", false) && status->value("waiting_for_phone", false);
    })) << (status ? status->dump() : "no status file");
    const int port = status->at("port").get<int>();
    ASSERT_GT(port, 0);
    EXPECT_FALSE(status->value("paired", true));
    const auto route = SyncClient::Route::loopback("127.0.0.1:" + std::to_string(port));
    ASSERT_TRUE(route);

    // One phone at a time: each step waits until the application has seen the session end.
    auto sessionsSeen = [&](int count) {
        return plimsy::testing::waitUntil([&] {
            status = statusOf(statusFile);
            return status && status->value("sessions", 0) >= count;
        });
    };

    // A wrong code first is turned away; the right one pairs.
    EXPECT_THROW(
        SyncClient::pair("ABCD2345", *route, plimsy::testing::patientBudget(SyncClient::Budget::pairing)),
        std::exception);
    ASSERT_TRUE(sessionsSeen(1));
    EXPECT_EQ(status->value("last_session", ""), "Wrong code from the iPhone (4 tries left)");
    const SyncSecrets secrets =
        SyncClient::pair("abcd efgh", *route, plimsy::testing::patientBudget(SyncClient::Budget::pairing));
    ASSERT_TRUE(sessionsSeen(2));
    EXPECT_TRUE(status->value("paired", false));

    plimsy::testing::PhoneStore phone;
    auto pull = [&] {
        return SyncClient::pull(secrets, phone, SyncWants::app(), *route, plimsy::testing::patientBudget(),
                                SyncWire::version, 7, true);
    };
    pull();
    ASSERT_TRUE(sessionsSeen(3));
    ASSERT_EQ(phone.deltas.size(), 1u);
    const SyncDelta& full = phone.deltas[0];
    EXPECT_TRUE(full.full);
    ASSERT_TRUE(full.bundle);
    EXPECT_FALSE(full.bundle->rows.empty());
    EXPECT_EQ(full.bundle->salt_fingerprint, HandleKey::fingerprint(secrets.handleSalt));

    const SampleAppend appended = appendMessages(source, 12, 3);
    std::set<std::string> appendedKeys;
    for (const auto& [handle, tally] : appended.handles)
        if (auto normal = HandleKey::normalize(handle))
            appendedKeys.insert(HandleKey::key(secrets.handleSalt, *normal));
    pull();
    ASSERT_EQ(phone.deltas.size(), 2u);
    const SyncDelta& incremental = phone.deltas[1];
    EXPECT_FALSE(incremental.full);
    ASSERT_TRUE(incremental.bundle && incremental.bundle->since);
    EXPECT_FALSE(incremental.bundle->rows.empty());
    for (const auto& row : incremental.bundle->rows) EXPECT_TRUE(appendedKeys.contains(row.h)) << row.h;

    ASSERT_TRUE(sessionsSeen(4));
    // The wrong code, the pairing and two pulls; the last line tells the incremental pull.
    EXPECT_EQ(status->value("sessions", 0), 4);
    EXPECT_TRUE(status->value("last_session", "").starts_with("Synced \u00B7 ")) << status->dump();
    EXPECT_EQ(status->value("last_session", "").find("(everything)"), std::string::npos);

    ::kill(static_cast<pid_t>(app.processId()), SIGTERM);
    ASSERT_TRUE(app.waitForFinished(plimsy::testing::waitDeadlineMs()));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);
    // Nothing of the reads is left in the work root.
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(state / "work", ignored))
        ADD_FAILURE() << "left behind: " << entry.path();
}

// The walk the memory benchmark asks for: SIGUSR1 shows every page of the sidebar in turn, then
// writes the pages it showed; the application quits cleanly afterwards.
TEST(AppBinary, WalksEveryPageOnSignalWhenAskedAtLaunch) {
    const char* binary = std::getenv("PLIMSY_APP_BINARY");
    ASSERT_TRUE(binary);
    plimsy::testing::ScratchDir dir;
    generateSampleSource(dir / "src", SampleSourceOptions::tiny());
    const fs::path visited = dir / "visited.txt";
    QStringList arguments = launchArguments(dir / "state", dir / "src", dir / "status.json");
    // A quarter of a second a page rather than the benchmark's three: the walk is the same.
    arguments << "-PlimsyMacVisitPages" << QString::fromStdString(visited.string()) << "-PlimsyMacVisitDwell"
              << "0.25";

    QProcess app;
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    app.start(QString::fromLocal8Bit(binary), arguments);
    ASSERT_TRUE(app.waitForStarted(plimsy::testing::waitDeadlineMs()));
    ASSERT_TRUE(plimsy::testing::pollUntil([&] { return statusOf(dir / "status.json").has_value(); }));
    ::kill(static_cast<pid_t>(app.processId()), SIGUSR1);
    std::optional<std::string> shown;
    ASSERT_TRUE(plimsy::testing::pollUntil([&] { return (shown = readFileIfPresent(visited)).has_value(); }));
    EXPECT_EQ(*shown, "home\nreconnect\ncompose\nplans\npeople\ncrews\norbit\nlinkedIn\nguide\nsetup\nme\n");
    EXPECT_EQ(app.state(), QProcess::Running);

    ::kill(static_cast<pid_t>(app.processId()), SIGTERM);
    ASSERT_TRUE(app.waitForFinished(plimsy::testing::waitDeadlineMs()));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);
}

// Through a private Avahi daemon on loopback: the waiting application is found on the network
// under this computer's name at the port it listens on.
TEST(AppBinary, AdvertisesItselfWhileItWaitsForThePhone) {
    const char* binary = std::getenv("PLIMSY_APP_BINARY");
    ASSERT_TRUE(binary);
    plimsy::testing::AvahiTestEnv env;
    if (auto why = env.startBus()) GTEST_SKIP() << "no private Avahi: " << *why;
    if (auto why = env.startAvahi()) GTEST_SKIP() << "no private Avahi: " << *why;
    plimsy::testing::ScratchDir dir;
    generateSampleSource(dir / "src", SampleSourceOptions::tiny());

    // The application inherits the private bus's address.
    QProcess app;
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    app.start(QString::fromLocal8Bit(binary),
              launchArguments(dir / "state", dir / "src", dir / "status.json"));
    ASSERT_TRUE(app.waitForStarted(plimsy::testing::waitDeadlineMs()));
    std::optional<nlohmann::json> status;
    ASSERT_TRUE(plimsy::testing::waitUntil([&] {
        status = statusOf(dir / "status.json");
        return status && status->value("listening", false);
    }));
    const int port = status->at("port").get<int>();

    std::mutex lock;
    std::vector<SyncBrowser::Result> found;
    SyncQueue queue("test.browse");
    SyncBrowser browser{std::string(SyncWire::serviceType), std::string(SyncNetworkPolicy::domain)};
    browser.setResultsHandler([&](const std::vector<SyncBrowser::Result>& results) {
        std::lock_guard guard(lock);
        found = results;
    });
    browser.start(queue);
    EXPECT_TRUE(plimsy::testing::waitUntil([&] {
        std::lock_guard guard(lock);
        for (const auto& result : found)
            if (auto* at = result.endpoint.asHostPort();
                at && at->port == port && result.name.starts_with(localComputerName()))
                return true;
        return false;
    }));
    browser.cancel();

    ::kill(static_cast<pid_t>(app.processId()), SIGTERM);
    ASSERT_TRUE(app.waitForFinished(plimsy::testing::waitDeadlineMs()));
    EXPECT_EQ(app.exitCode(), 0);
}

}  // namespace app_binary_test

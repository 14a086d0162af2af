// A source that fails at the very first read of a new user, then comes back: once it reads
// again, every page holds what a run that never failed holds. Nothing the failed read or a
// failed scan of the group chats did may count as done, or the good read that follows is
// dropped (Crews stayed empty after a busy chat.db let go). Every source the model finds in the
// sample world is failed in every way the fault environment has.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/dailyviews/home_page_model.h"
#include "app/firstrunviews/first_run_model.h"
#include "app/model/signal_sources.h"
#include "app/orbit/orbit_page_model.h"
#include "app/tests/model_fixture.h"
#include "app/tests/no_snapshot_pauses.h"
#include "signals/reading/read_only_database.h"
#include "tools/testsupport/faults/source_faults.h"

namespace plimsy::testing {
namespace first_read_recovery_test {

namespace fs = std::filesystem;
using faults::SourceFault;
using faults::SourceFaultOn;
using namespace std::chrono_literals;

std::vector<fs::path> sourceFiles(const MacSources& located) {
    std::vector<fs::path> files;
    if (located.messages) files.push_back(*located.messages);
    if (located.calls) files.push_back(*located.calls);
    for (const auto& book : located.addressBooks) files.push_back(book.url);
    return files;
}

// What each page shows of the read, under the page's name.
std::map<std::string, std::string> shown(MacModel& model, MacFirstRunModel& firstRun,
                                         MacHomePageModel& home) {
    std::map<std::string, std::string> seen;
    MacOrbitModel* orbit = model.orbitModel();
    seen["People: people"] = std::to_string(orbit->people());
    seen["People: cards"] = std::to_string(orbit->stats().cards);
    seen["People: texted this year"] = std::to_string(orbit->stats().textedThisYear);
    seen["People: problem"] = orbit->readProblem().toStdString();
    seen["Crews: group chats"] =
        model.threadsScanned() ? std::to_string(model.threadList().shown.size()) : "not read";
    seen["Crews: names"] = std::to_string(model.localNames().byHandle.size());
    seen["first-run sheet: contacts"] = firstRun.contactsCount().toStdString();
    seen["first-run sheet: group chats"] = firstRun.chatsCount().toStdString();
    seen["first-run sheet: texted"] = firstRun.textedCount().toStdString();
    seen["first-run sheet: problem"] = firstRun.readProblem().toStdString();
    std::string book = home.book().toStdString();
    for (const QVariant& line : home.bookLines()) {
        const QVariantMap map = line.toMap();
        book += "; " + map["label"].toString().toStdString() + " " + map["value"].toString().toStdString();
    }
    seen["Home: book"] = book;
    seen["Home: problem"] = home.bookProblem().toStdString();
    seen["Home: reconnect"] = std::to_string(home.reconnectRows().size());
    std::string setup;
    for (const MacSourceRow& row : model.signalSources().rows())
        setup += MacNoAccessCopy::sourceName(row.source) + " " + MacNoAccessCopy::sourceState(row) + "; ";
    seen["Setup \u203A Sources"] = setup;
    return seen;
}

std::string differences(const std::map<std::string, std::string>& want,
                        const std::map<std::string, std::string>& got) {
    std::ostringstream out;
    for (const auto& [what, value] : want)
        if (got.at(what) != value) out << what << ": \"" << got.at(what) << "\", not \"" << value << "\"; ";
    return out.str();
}

// A new user's first start with the source at `index` failing by `fault` (none: every source
// reads): the first read, a search for the group chats as Crews asks while it still fails, then
// the cause goes and the window comes back. What the pages show at the end.
using Shown = std::map<std::string, std::string>;

Shown firstStart(std::optional<std::size_t> index, SourceFault fault, const Shown* want = nullptr,
                 std::string* name = nullptr) {
    ModelFixture fixture;
    const std::vector<fs::path> files = sourceFiles(MacSources::locate(fixture.source()));
    std::optional<SourceFaultOn> failing;
    if (index) {
        if (name) *name = files.at(*index).filename().string() + " " + faults::nameOf(fault);
        failing.emplace(files.at(*index), fault);
    }
    auto model = fixture.start();
    MacFirstRunModel firstRun(model.get());
    MacHomePageModel home(model.get());
    MacOrbitModel* orbit = model->orbitModel();
    orbit->setBusyPauses(20ms, 40ms);
    orbit->reload();
    EXPECT_TRUE(waitUntil([&] { return orbit->loads() >= 1 && !orbit->loading(); }));
    model->refreshBookCounts(true);
    settle(*model);
    model->scanGroupThreads();
    settle(*model);

    failing.reset();
    bool back = false;
    auto done = QObject::connect(model.get(), &MacModel::accessRefreshed, [&] { back = true; });
    model->refreshAccess();
    EXPECT_TRUE(waitUntil([&] { return back; }));
    QObject::disconnect(done);
    EXPECT_TRUE(waitUntil([&] { return !orbit->loading() && orbit->readProblem().isEmpty(); }));
    settle(*model);
    // The later reads land on pools of their own; a page that never mends times out here.
    if (want) waitUntil([&] { return shown(*model, firstRun, home) == *want; });
    settle(*model);
    return shown(*model, firstRun, home);
}

TEST(FirstReadRecovery, EverySourceFailingAtTheFirstReadLandsEverywhereOnceItReads) {
    NoSnapshotPauses quick;
    const auto healthy = firstStart(std::nullopt, SourceFault::missing);
    ASSERT_NE(healthy.at("Crews: group chats"), "0") << "the sample world has group chats";
    ASSERT_NE(healthy.at("People: texted this year"), "0");
    const ModelFixture world;
    const std::size_t sources = sourceFiles(MacSources::locate(world.source())).size();
    for (std::size_t index = 0; index < sources; ++index) {
        for (SourceFault fault : faults::allSourceFaults) {
            std::string what;
            const auto got = firstStart(index, fault, &healthy, &what);
            EXPECT_EQ(got, healthy) << what << ", mended: " << differences(healthy, got);
        }
    }
}

}  // namespace first_read_recovery_test
}  // namespace plimsy::testing

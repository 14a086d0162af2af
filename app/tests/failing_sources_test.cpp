// Every local source database failing in each way the fault environment has (gone, unreadable,
// damaged, busy under another program's write), at the first run, before pairing and paired:
// what the People page, the first-run sheet, Home and Setup's sources say, and that each page
// mends by itself once the cause is gone. The sources are those the model itself finds in the
// sample world, so a source the readers learn to read is failed without anyone adding it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "app/dailyviews/home_page_model.h"
#include "app/firstrunviews/alone_list_model.h"
#include "app/firstrunviews/first_run_model.h"
#include "app/model/signal_sources.h"
#include "app/orbit/orbit_page_model.h"
#include "app/tests/model_fixture.h"
#include "app/tests/no_snapshot_pauses.h"
#include "app/tests/window_fixture.h"
#include "signals/reading/read_only_database.h"
#include "tools/testsupport/faults/source_faults.h"
#include "tools/testsupport/quick_wait.h"

namespace plimsy::testing {
namespace failing_sources_test {

namespace fs = std::filesystem;
using faults::SourceFault;
using faults::SourceFaultOn;
using namespace std::chrono_literals;

// One source database of the sample world, as the model locates it.
struct Source {
    std::string name;  // "Messages", "calls", "Contacts"
    fs::path file;
};

std::vector<Source> sourcesOf(const MacSources& located) {
    std::vector<Source> sources;
    if (located.messages) sources.push_back({"Messages", *located.messages});
    if (located.calls) sources.push_back({"calls", *located.calls});
    for (const auto& book : located.addressBooks) sources.push_back({"Contacts", book.url});
    return sources;
}

// The models each page draws its words from: before pairing the People page is the list of
// everyone A to Z, once paired the orbit's own page.
struct Pages {
    MacFirstRunModel& firstRun;
    MacHomePageModel& home;
    MacAloneListModel& alone;
    bool paired = false;
};

// What the pages say of the sources, each under its page's name.
std::map<std::string, std::string> said(MacModel& model, const Pages& pages) {
    std::map<std::string, std::string> words;
    MacOrbitModel* orbit = model.orbitModel();
    std::string people = (pages.paired ? orbit->readProblem() : pages.alone.readProblem()).toStdString();
    const QString contacts = pages.paired ? orbit->contactsProblemLine() : pages.alone.contactsProblem();
    if (!contacts.isEmpty()) people += (people.empty() ? "" : " ") + contacts.toStdString();
    if (!people.empty()) words["People"] = people;
    if (!pages.firstRun.readProblem().isEmpty())
        words["first-run sheet"] = pages.firstRun.readProblem().toStdString();
    if (!pages.home.bookProblem().isEmpty()) words["Home"] = pages.home.bookProblem().toStdString();
    std::string setup;
    for (const MacSourceRow& row : model.signalSources().rows()) {
        const std::string state = MacNoAccessCopy::sourceState(row);
        if (state != "On") setup += MacNoAccessCopy::sourceName(row.source) + ": " + state + "; ";
    }
    if (!setup.empty()) words["Setup \u203A Sources"] = setup;
    return words;
}

std::string joined(const std::map<std::string, std::string>& words) {
    std::ostringstream out;
    for (const auto& [page, text] : words) out << page << ": \"" << text << "\" ";
    return out.str();
}

// Reads the sources again, as a page switch or a sync asks, and waits for both reads to land.
void readAgain(MacModel& model) {
    MacOrbitModel* orbit = model.orbitModel();
    const int loads = orbit->loads();
    orbit->reload();
    model.refreshBookCounts(true);
    EXPECT_TRUE(waitUntil([&] { return orbit->loads() > loads && !orbit->loading(); }));
    settle(model);
}

// The window comes back: whatever could not be read is read again by itself; waits for what
// that started to land.
void windowBack(MacModel& model) {
    MacOrbitModel* orbit = model.orbitModel();
    bool back = false;
    auto done = QObject::connect(&model, &MacModel::accessRefreshed, [&] { back = true; });
    model.refreshAccess();
    EXPECT_TRUE(waitUntil([&] { return back; }));
    QObject::disconnect(done);
    EXPECT_TRUE(waitUntil([&] { return !orbit->loading(); }));
    settle(model);
}

// The pages that must name a failure themselves, beyond some page naming it: each page that
// shows what the source gives. Home shows the counts of messages.
std::vector<std::string> pagesThatSay(const std::string& source, SourceFault fault) {
    const std::map<std::pair<std::string, SourceFault>, std::vector<std::string>> pages{
        {{"Messages", SourceFault::unreadable}, {"People", "Home", "Setup \u203A Sources"}},
        {{"Messages", SourceFault::damaged}, {"People", "Home", "Setup \u203A Sources"}},
        {{"Messages", SourceFault::busy}, {"People", "Home", "Setup \u203A Sources"}},
    };
    const auto found = pages.find({source, fault});
    return found == pages.end() ? std::vector<std::string>{} : found->second;
}

enum class Stage { firstRun, beforePairing, paired };

std::string nameOf(Stage stage) {
    switch (stage) {
        case Stage::firstRun:
            return "first run";
        case Stage::beforePairing:
            return "before pairing";
        case Stage::paired:
            return "paired";
    }
    return {};
}

// A writer that holds chat.db while the first read runs: the read says it is busy and that it
// will try again, and it does, by itself, with a growing pause, until the writer lets go; then
// People has the messages Home counts.
TEST(FailingSources, ABusyFirstReadIsTriedAgainByItselfWithAGrowingPause) {
    NoSnapshotPauses quick;
    ModelFixture fixture;
    const fs::path chat = MacSources::locate(fixture.source()).messages.value();
    std::optional<SourceFaultOn> writer(std::in_place, chat, SourceFault::busy);
    auto model = fixture.start();

    MacOrbitModel* orbit = model->orbitModel();
    orbit->setBusyPauses(20ms, 80ms);
    orbit->reload();
    ASSERT_TRUE(waitUntil([&] { return orbit->loads() >= 1 && !orbit->loading(); }));
    EXPECT_NE(orbit->readProblem().toStdString().find("couldn't read chat.db just now: the database is busy"),
              std::string::npos)
        << orbit->readProblem().toStdString();
    EXPECT_EQ(orbit->stats().textedThisYear, 0);
    // Each try that finds it still busy waits longer, up to the longest pause.
    std::vector<long> pauses;
    while (pauses.size() < 4) {
        ASSERT_TRUE(waitUntil([&] { return orbit->busyRetryPause().has_value(); }));
        const long pause = static_cast<long>(orbit->busyRetryPause()->count());
        pauses.push_back(pause);
        const int loads = orbit->loads();
        ASSERT_TRUE(waitUntil([&] { return orbit->loads() > loads && !orbit->loading(); }));
    }
    EXPECT_EQ(pauses, (std::vector<long>{20, 40, 80, 80}));

    // The writer lets go: the next try reads, with nothing asked of the user.
    writer.reset();
    ASSERT_TRUE(waitUntil([&] { return orbit->readProblem().isEmpty() && !orbit->loading(); }));
    EXPECT_GT(orbit->stats().textedThisYear, 0);
    EXPECT_FALSE(orbit->busyRetryPause());
    settle(*model);
}

// The window comes back while both reads run, each having read Messages damaged before it was
// mended: each read is made again as it ends, and every page mends.
TEST(FailingSources, AWindowBackWhileTheReadsRunMendsWhatTheyFound) {
    NoSnapshotPauses quick;
    ModelFixture fixture;
    auto model = fixture.start();
    model->finishReading();
    MacFirstRunModel firstRun(model.get());
    MacHomePageModel home(model.get());
    MacAloneListModel alone(model.get());
    const Pages pages{firstRun, home, alone};
    MacOrbitModel* orbit = model->orbitModel();
    orbit->reload();
    ASSERT_TRUE(waitUntil([&] { return orbit->loads() >= 1 && !orbit->loading(); }));
    model->refreshBookCounts(true);
    settle(*model);
    ASSERT_TRUE(said(*model, pages).empty()) << joined(said(*model, pages));

    const fs::path chat = MacSources::locate(fixture.source()).messages.value();
    std::optional<SourceFaultOn> damaged(std::in_place, chat, SourceFault::damaged);
    orbit->reload();
    model->refreshBookCounts(true);
    // The reads run on their pools while this thread takes no events: what they found lands
    // after the window is back.
    std::this_thread::sleep_for(3s);
    damaged.reset();
    model->retryFailedReads();
    EXPECT_TRUE(waitUntil([&] { return !orbit->loading() && said(*model, pages).empty(); }))
        << joined(said(*model, pages));
    settle(*model);
    EXPECT_TRUE(said(*model, pages).empty()) << joined(said(*model, pages));
}

// Each source failing in each way at `stage`: something names it where the user looks, no page
// claims it was read, and every page mends once the cause is gone and the window is back.
void failEverySource(Stage stage) {
    NoSnapshotPauses quick;
    std::ostringstream table;
    ModelFixture fixture;
    auto model = fixture.start();
    if (stage != Stage::firstRun) model->finishReading();
    if (stage == Stage::paired) pairPastFirstRun(*model);
    MacFirstRunModel firstRun(model.get());
    MacHomePageModel home(model.get());
    MacAloneListModel alone(model.get());
    const Pages pages{firstRun, home, alone, stage == Stage::paired};
    MacOrbitModel* orbit = model->orbitModel();
    orbit->setBusyPauses(60'000ms, 60'000ms);  // this sweep's reads are asked for, not waited for
    orbit->reload();
    ASSERT_TRUE(waitUntil([&] { return orbit->loads() >= 1 && !orbit->loading(); }));
    model->refreshBookCounts(true);
    settle(*model);
    const auto calm = said(*model, pages);
    ASSERT_TRUE(calm.empty()) << nameOf(stage) << ": " << joined(calm);
    const std::int64_t texted = orbit->stats().textedThisYear;
    const std::int64_t cards = orbit->stats().cards;

    for (const Source& source : sourcesOf(MacSources::locate(fixture.source()))) {
        for (SourceFault fault : faults::allSourceFaults) {
            const std::string what = nameOf(stage) + ", " + source.name + " " + faults::nameOf(fault);
            std::optional<SourceFaultOn> failing(std::in_place, source.file, fault);
            readAgain(*model);
            const auto words = said(*model, pages);
            table << "| " << what << " | " << joined(words) << "|\n";
            // No page promises people from where they cannot come: without cards, Messages and
            // calls list nobody.
            EXPECT_EQ(joined(words).find("come from Messages and calls"), std::string::npos) << what;
            if (fault != SourceFault::missing) {
                EXPECT_FALSE(words.empty()) << what << ": nothing is said";
                const std::string all = joined(words);
                const std::string file = source.file.filename().string();
                EXPECT_TRUE(all.find(file) != std::string::npos || all.find(source.name) != std::string::npos)
                    << what << ": the source is not named: " << all;
            }
            for (const std::string& page : pagesThatSay(source.name, fault)) {
                const auto on = words.find(page);
                const bool named = on != words.end() &&
                                   (on->second.find(source.file.filename().string()) != std::string::npos ||
                                    on->second.find(source.name) != std::string::npos);
                EXPECT_TRUE(named) << what << ": " << page << " does not say it: " << joined(words);
            }
            // Messages that could not be read are not "On" on Setup's sources.
            if (source.name == "Messages" && fault != SourceFault::missing)
                EXPECT_NE(MacNoAccessCopy::sourceState(model->signalSources().rows()[3]), "On") << what;

            failing.reset();
            windowBack(*model);
            // The book counts' read lands on its own pool.
            waitUntil([&] { return said(*model, pages).empty(); });
            const auto mended = said(*model, pages);
            EXPECT_TRUE(mended.empty()) << what << ", mended: " << joined(mended);
            EXPECT_EQ(orbit->stats().textedThisYear, texted) << what << ", mended";
            EXPECT_EQ(orbit->stats().cards, cards) << what << ", mended";
        }
    }
    // Every address book at once: the page says nobody from Contacts is listed, and promises
    // nobody from Messages and calls, who come only with a card.
    {
        std::vector<std::unique_ptr<SourceFaultOn>> books;
        for (const auto& book : MacSources::locate(fixture.source()).addressBooks)
            books.push_back(std::make_unique<SourceFaultOn>(book.url, SourceFault::damaged));
        readAgain(*model);
        const std::string all = joined(said(*model, pages));
        table << "| " << nameOf(stage) << ", every address book damaged | " << all << "|\n";
        EXPECT_NE(all.find("couldn't read Contacts"), std::string::npos) << all;
        EXPECT_EQ(all.find("come from Messages and calls"), std::string::npos) << all;
        books.clear();
        windowBack(*model);
        waitUntil([&] { return said(*model, pages).empty(); });
        EXPECT_EQ(orbit->stats().cards, cards) << "every address book, mended";
    }
    settle(*model);
    std::cout << table.str();
}

TEST(FailingSources, EverySourceFailingAtTheFirstRunIsSaidAndMendsByItself) {
    failEverySource(Stage::firstRun);
}

TEST(FailingSources, EverySourceFailingBeforePairingIsSaidAndMendsByItself) {
    failEverySource(Stage::beforePairing);
}

TEST(FailingSources, EverySourceFailingWhenPairedIsSaidAndMendsByItself) {
    failEverySource(Stage::paired);
}

// The sweeps above read the words from the models the pages draw; this reads them from the
// window, as the user meets them: with each source damaged at each stage, every page the models
// have words for draws them (Setup's sources row says the source is not "On"; Home is the first
// run's sheet until the first read ends, and has its own words after), and once the cause is gone
// and the window is back, no page draws them.
TEST(FailingSources, EachPageDrawsWhatItsModelsSayOfADamagedSource) {
    NoSnapshotPauses quick;
    for (const Stage stage : {Stage::firstRun, Stage::beforePairing, Stage::paired}) {
        WindowFixture w({}, [&](MacModel& model) {
            if (stage == Stage::paired)
                pairPastFirstRun(model);
            else if (stage == Stage::beforePairing)
                model.finishReading();
        });
        MacModel& model = *w.model;
        MacFirstRunModel firstRun(&model);
        MacHomePageModel home(&model);
        MacAloneListModel alone(&model);
        // People's words are the orbit's, whichever view draws them: the list before pairing too.
        const Pages pages{firstRun, home, alone, true};
        MacOrbitModel* orbit = model.orbitModel();
        orbit->setBusyPauses(60'000ms, 60'000ms);
        readAgain(model);
        ASSERT_TRUE(said(model, pages).empty()) << nameOf(stage) << ": " << joined(said(model, pages));

        // The page's texts, the sidebar and the menu bar left out.
        const auto drawnOn = [&](const std::string& page) {
            if (page == "People") {
                w.ctrl(Qt::Key_5);
            } else if (page == "Setup \u203A Sources") {
                w.click(w.find("mac.sidebar.setup"));
                EXPECT_TRUE(waitUntil([&] { return w.shows("mac.setup.row.permissions"); }));
                w.click(w.find("mac.setup.row.permissions"));
                EXPECT_TRUE(waitUntil([&] { return w.shows("mac.setup.sources"); }));
            } else {  // Home, and the first run's sheet over it
                w.ctrl(Qt::Key_1);
            }
            waitForFrame(*w.window());
            QStringList texts;
            const QQuickItem* sidebar = w.find("mac.sidebar");
            const QQuickItem* menuBar = w.find("mac.menuBar");
            std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
                if (!item->isVisible() || item->opacity() <= 0 || item == sidebar || item == menuBar) return;
                if (item->inherits("QQuickText")) texts << item->property("text").toString();
                for (const QList<QQuickItem*> children = item->childItems(); QQuickItem * child : children)
                    visit(child);
            };
            visit(w.window()->contentItem());
            return texts;
        };
        // The lines each page's models give (People's read and its address books are two).
        const auto linesOf = [&](const std::string& page) {
            QStringList lines;
            if (page == "People") {
                lines << orbit->readProblem() << orbit->contactsProblemLine();
            } else if (page == "Home") {
                lines << home.bookProblem();
            } else if (page == "first-run sheet") {
                lines << firstRun.readProblem();
            }
            lines.removeAll(QString());
            return lines;
        };
        const auto draws = [&](const std::string& page, const QStringList& lines, const Source& source) {
            const QStringList texts = drawnOn(page);
            if (page == "Setup \u203A Sources") {
                const QString id = QString::fromStdString(source.name).toLower();
                QQuickItem* state = w.find("mac.setup.sources." + id);
                return state && state->isVisible() && state->property("text").toString() != "On";
            }
            return std::all_of(lines.begin(), lines.end(),
                               [&](const QString& line) { return texts.contains(line); });
        };

        for (const Source& source : sourcesOf(MacSources::locate(w.fixture.source()))) {
            const std::string what = nameOf(stage) + ", " + source.name + " damaged";
            std::optional<SourceFaultOn> failing(std::in_place, source.file, SourceFault::damaged);
            readAgain(model);
            std::map<std::string, QStringList> lines;
            for (const auto& [page, text] : said(model, pages))
                if (page != (stage == Stage::firstRun ? "Home" : "first-run sheet"))
                    lines[page] = linesOf(page);
            EXPECT_FALSE(lines.empty()) << what << ": nothing is said";
            for (const auto& page : lines)
                EXPECT_TRUE(waitUntil([&] { return draws(page.first, page.second, source); }))
                    << what << ": " << page.first << " does not draw \""
                    << page.second.join(" / ").toStdString() << "\"";
            failing.reset();
            windowBack(model);
            waitUntil([&] { return said(model, pages).empty(); });
            for (const auto& page : lines)
                EXPECT_TRUE(waitUntil([&] { return !draws(page.first, page.second, source); }))
                    << what << ", mended: " << page.first << " still draws \""
                    << page.second.join(" / ").toStdString() << "\"";
        }
    }
}

}  // namespace failing_sources_test
}  // namespace plimsy::testing

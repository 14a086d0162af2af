// The LinkedIn page model over a scratch state folder and the tiny sample export: its set-up,
// loads that finish out of order, the list's change handlers, the import and its refusals,
// answers hidden until the next snapshot, the pairing guard, tags split between the phone and
// the LinkedIn database, the hand-off of a vCard to the desktop's contacts application, a quit
// while the import writes, and, in the window, an import whose write fills the disk.
#include "app/linkedin-page/linkedin_mac_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <set>

#include <sys/stat.h>

#include "app/handoff/handoff_opener.h"
#include "app/linkedin-page/linkedin_live_door.h"
#include "app/linkedin-page/linkedin_phone_people.h"
#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/tests/app_test_support.h"
#include "app/tests/door_count.h"
#include "app/tests/linkedin_one_row_snapshot.h"
#include "app/tests/linkedin_orbit_people.h"
#include "app/tests/model_fixture.h"
#include "app/tests/window_fixture.h"
#include "people/base/atomic_file.h"
#include "signals/linkedin-page/linkedin_contact_card.h"
#include "signals/linkedin-page/linkedin_import_words.h"
#include "signals/linkedin-page/linkedin_reach_words.h"
#include "signals/linkedin-page/linkedin_round_words.h"
#include "signals/linkedin-page/linkedin_row_words.h"
#include "signals/linkedin/linkedin_archive_error.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/orbit-map/mac_orbit_map_copy.h"
#include "signals/placing/mac_edit_copy.h"
#include "signals/shell/save_failure.h"
#include "tools/sample-source/linkedin_export.h"
#include "tools/sample-source/sample_zip.h"
#include "tools/testsupport/faults/write_faults.h"
#include "tools/testsupport/noting_desktop.h"
#include "tools/testsupport/quick_wait.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace linkedin_page_model_test {

namespace fs = std::filesystem;
using testing::ScratchDir;
using testing::waitUntil;
using Kind = SyncLinkedInAnswer::Kind;

// Records what the page hands to other applications.
class FakeDoor : public LinkedInOutbound {
public:
    std::vector<std::string> copied, opened;
    std::vector<std::pair<std::string, std::optional<std::string>>> inChrome;
    std::vector<fs::path> cards;
    std::optional<ChromeInstall> chrome;
    bool contactsOpen = true;
    bool browserOpens = true;  // false: nothing on this computer opens a link

    void copy(const std::string& text) override { copied.push_back(text); }
    bool open(const std::string& url) override {
        opened.push_back(url);
        return browserOpens;
    }
    bool openInChrome(const std::string& url, const std::optional<std::string>& profile) override {
        inChrome.emplace_back(url, profile);
        return browserOpens;
    }
    std::optional<ChromeInstall> findChrome() override { return chrome; }
    bool openInContacts(const fs::path& file) override {
        cards.push_back(file);
        return contactsOpen;
    }
};

struct PageWorld {
    ScratchDir dir;
    std::shared_ptr<FakeDoor> door = std::make_shared<FakeDoor>();
    std::shared_ptr<AppSettings> settings = testing::memorySettings();
    std::unique_ptr<MacOrbitModel> orbit;
    std::unique_ptr<LinkedInMacModel> model;
    std::function<Date()> clock;  // none: the wall clock

    LinkedInMacModel& make() {
        model = std::make_unique<LinkedInMacModel>(LinkedInMacModel::Environment{
            dir / "state", dir / "work", settings, door, clock, dir / "cache" / "AddToContacts"});
        return *model;
    }
    // Lets every queued load, rebuild and action land.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            model->waitForWork();
            QCoreApplication::processEvents();
        }
    }
    fs::path exportFile() {
        const fs::path file = dir / "downloads" / "Basic_LinkedInDataExport.zip";
        if (!fs::exists(file))
            writeLinkedInExport(file, SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny());
        return file;
    }
    // The page model beside an Orbit model of the sample's phone people, the sample imported.
    // `complete`: what else each of the orbit model's loads holds (a sink that places, say).
    LinkedInMacModel& makeWithOrbit(std::function<void(MacOrbitLoad&)> complete = {}) {
        const fs::path file = dir / "downloads" / "export.zip";
        const auto sample =
            writeLinkedInExport(file, SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny());
        orbit = testing::linkedInOrbitModel(sample, std::move(complete));
        make().orbitModel = [this] { return orbit.get(); };
        settle();
        importAndSettle(file);
        return *model;
    }
    void importAndSettle(const fs::path& file) {
        model->importArchive(file);
        ASSERT_TRUE(waitUntil([&] { return !model->step().has_value(); }));
        settle();
    }
};

// A quit while the import writes its records (the page model going, as the application's quit
// takes it) stops the write and rolls it back: the store holds what the import before it left,
// which a quit that waited for the write would have replaced, and the quit ends sooner than the
// write alone takes to its end (by how much depends on how busy the machine is).
TEST(LinkedInPageModel, AQuitWhileTheImportWritesEndsSoonAndKeepsTheStoreAsItWas) {
    using Clock = std::chrono::steady_clock;
    ScratchDir downloads;
    const fs::path file = downloads / "Complete_LinkedInDataExport.zip";
    SampleLinkedInOptions options;
    options.connections = 4000;
    options.messages = 2000;
    writeLinkedInExport(file, SampleSourceOptions::tiny(), options);
    // The time from the write's start to the import's end, in a folder of its own.
    const auto savingStarts = [](LinkedInMacModel& model, std::optional<Clock::time_point>& at) {
        QObject::connect(&model, &LinkedInMacModel::importChanged, &model, [&model, &at] {
            if (!at && model.step() == LinkedInImportStep::saving) at = Clock::now();
        });
    };
    double writeSeconds = 0;
    {
        PageWorld whole;
        whole.make();
        whole.settle();
        std::optional<Clock::time_point> saving;
        savingStarts(*whole.model, saving);
        whole.model->importArchive(file);
        ASSERT_TRUE(waitUntil([&] { return !whole.model->step().has_value(); }));
        ASSERT_TRUE(saving);
        writeSeconds = std::chrono::duration<double>(Clock::now() - *saving).count();
        EXPECT_EQ(whole.model->snapshot().counts.connections, 4000);
    }

    PageWorld world;
    world.make();
    world.settle();
    world.importAndSettle(world.exportFile());
    const std::int64_t before = world.model->snapshot().counts.connections;
    ASSERT_GT(before, 0);
    std::optional<Clock::time_point> saving;
    savingStarts(*world.model, saving);
    world.model->importArchive(file);
    ASSERT_TRUE(waitUntil([&] { return saving.has_value(); }));
    const Clock::time_point quit = Clock::now();
    world.model.reset();
    const double quitSeconds = std::chrono::duration<double>(Clock::now() - quit).count();
    EXPECT_LT(quitSeconds, writeSeconds)
        << "the quit waited for the write: " << quitSeconds << " s of " << writeSeconds << " s";
    // As the next start reads it, off the window's thread. That start is another process, which
    // comes once this one is gone; here the write let go runs on in this process until it has
    // rolled back, and a read meanwhile finds the file locked.
    using Read = std::pair<std::int64_t, std::optional<LinkedInImportSummary>>;
    std::optional<Read> read;
    ASSERT_TRUE(waitUntil([&] {
        read = std::async(std::launch::async, [&world]() -> std::optional<Read> {
                   try {
                       LinkedInMacStore store(world.dir / "state");
                       return std::make_pair(store.counts().connections, store.summary());
                   } catch (const std::exception& error) {
                       if (std::string_view(error.what()).find("locked") == std::string_view::npos) throw;
                       return std::nullopt;
                   }
               }).get();
        return read.has_value();
    })) << "the write let go never let the file go";
    const auto& [connections, summary] = *read;
    EXPECT_EQ(connections, before);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->fileName, "Basic_LinkedInDataExport.zip");
}

TEST(LinkedInPageModel, SetUpStartsOnWithTheOffSnapshotAndOneLoad) {
    PageWorld world;
    world.settings->set(QString::fromUtf8(ChromeProfiles::rememberedKey), QStringLiteral("Profile 3"));
    auto& model = world.make();
    EXPECT_TRUE(model.isOn());
    EXPECT_EQ(model.snapshot(), LinkedInSnapshot::off());
    EXPECT_EQ(model.list(), LinkedInList{});
    EXPECT_EQ(model.table(), LinkedInTableState{});
    EXPECT_EQ(model.chromeProfile(), "Profile 3");  // before any profile is known
    EXPECT_EQ(model.revision(), 1);
    EXPECT_FALSE(model.isPaired());
    EXPECT_FALSE(fs::exists(world.dir / "state" / "linkedin.sqlite"));

    world.settle();
    EXPECT_TRUE(model.snapshot().isOn);  // no file: the empty snapshot that is on
    EXPECT_EQ(model.snapshot().counts.connections, 0);

    // No toast taken away while none shows wakes no one, but each toast said does, the same words
    // said again too (a new saying); the card index always does; the round reset always tells
    // `opening`.
    QSignalSpy toast(&model, &LinkedInMacModel::toastChanged),
        people(&model, &LinkedInMacModel::peopleChanged), opening(&model, &LinkedInMacModel::openingChanged),
        notSure(&model, &LinkedInMacModel::notSureChanged);
    model.setToast(std::nullopt);
    EXPECT_EQ(toast.count(), 0);
    model.setToast("x");
    const int said = model.toastSerial();
    model.setToast("x");
    EXPECT_EQ(toast.count(), 2);
    EXPECT_GT(model.toastSerial(), said);
    model.setPhoneCards(LinkedInMacCards{});
    model.setPhoneCards(LinkedInMacCards{});
    EXPECT_EQ(people.count(), 2);
    model.roundDismissed();
    EXPECT_EQ(opening.count(), 1);
    EXPECT_EQ(notSure.count(), 0);
}

TEST(LinkedInPageModel, ADatabaseThatDoesNotOpenNamesTheFolderRatherThanShowingNoArchive) {
    PageWorld world;
    // In the database's place there is something that does not open as one.
    fs::create_directories(world.dir / "state" / LinkedInMacStore::fileName);
    auto& model = world.make();
    world.settle();
    ASSERT_TRUE(model.problem());
    EXPECT_EQ(model.problem()->toStdString(), LinkedInMacCopy::storeUnopened((world.dir / "state").string()));
    EXPECT_NE(model.problem()->toStdString().find((world.dir / "state").string()), std::string::npos);

    // Once it opens, the words go.
    fs::remove(world.dir / "state" / LinkedInMacStore::fileName);
    model.reload();
    world.settle();
    EXPECT_FALSE(model.problem());
}

TEST(LinkedInPageModel, OnlyTheLastLoadAskedForIsApplied) {
    PageWorld world;
    auto& model = world.make();
    world.settle();
    std::mutex lock;
    std::condition_variable changed;
    bool release = false, firstDone = false;
    model.load([&] {
        std::unique_lock hold(lock);
        changed.wait(hold, [&] { return release; });
        firstDone = true;
        return testing::oneRowSnapshot("https://www.linkedin.com/in/first");
    });
    model.load([] { return testing::oneRowSnapshot("https://www.linkedin.com/in/second"); });
    ASSERT_TRUE(waitUntil([&] { return !model.snapshot().rows.empty(); }));
    EXPECT_EQ(model.snapshot().rows[0].id(), "https://www.linkedin.com/in/second");
    {
        std::lock_guard hold(lock);
        release = true;
    }
    changed.notify_all();
    world.settle();
    EXPECT_TRUE(firstDone);
    EXPECT_EQ(model.snapshot().rows[0].id(), "https://www.linkedin.com/in/second");
}

// Two refreshes of the phone people under way at once: the newer one's people are taken, also
// when the older one, with many more people to convert, lands after it.
TEST(LinkedInPageModel, TheNewestPeopleRefreshIsTheOneTaken) {
    PageWorld world;
    auto& model = world.makeWithOrbit();
    std::vector<MacPersonRow> many;
    for (int at = 0; at < 30000; ++at) {
        MacPersonRow::Made made;
        made.id = "many-" + std::to_string(at);
        made.keys = {made.id};
        made.name = "Person " + std::to_string(at);
        made.company = "Harbour & Finch";
        made.lines = {MacLine(Layer::friend_, Ring::third)};
        many.emplace_back(made);
    }
    MacOrbitModel manyOrbit([many = std::move(many)] {
        MacOrbitLoad load;
        load.people = many;
        return load;
    });
    manyOrbit.reload();
    ASSERT_TRUE(waitUntil([&] { return manyOrbit.ready(); }));

    MacOrbitModel* current = &manyOrbit;
    model.orbitModel = [&current] { return current; };
    model.refreshPeople();
    current = world.orbit.get();
    model.refreshPeople();
    world.settle();
    world.settle();
    EXPECT_EQ(model.people().size(), world.orbit->rows().size()) << "an older refresh's people were taken";
    EXPECT_TRUE(model.phoneRows() == world.orbit->rows());
    EXPECT_FALSE(model.phoneCards().card(manyOrbit.rows().front().keys).has_value());
    model.orbitModel = [&world] { return world.orbit.get(); };
}

// A push brings the phone's cards again, and the connections matched to them show where the
// phone places them: those places are found with the list, off the window's thread, and a moved
// placement shows in them once the list lands, also when the filter changes as the push's list
// is built.
TEST(LinkedInPageModel, APushsPlacesAreFoundWithTheListOffTheWindowsThread) {
    PageWorld world;
    auto ring = std::make_shared<std::atomic<Ring>>(Ring::third);
    auto& model = world.makeWithOrbit([ring](MacOrbitLoad& load) {
        for (MacPersonRow& row : load.people) row.lines = {MacLine(Layer::friend_, ring->load())};
    });
    const auto placedOn = [&](Ring on) {
        return !model.phonePlaces().empty() &&
               std::ranges::all_of(model.phonePlaces(), [&](const auto& entry) {
                   return entry.second.size() == 1 && entry.second.front().ring == on;
               });
    };
    model.refreshPeople();
    ASSERT_TRUE(waitUntil([&] { return placedOn(Ring::third); }));
    const std::uint64_t mappedBefore = LinkedInPhonePlaces::rowsMappedHere();
    const struct {
        const char* what;
        Ring moved;
        bool filterMeanwhile;
    } pushes[] = {{"a push", Ring::second, false},
                  {"a push, the filter changed meanwhile", Ring::inner, true}};
    for (const auto& push : pushes) {
        SCOPED_TRACE(push.what);
        ring->store(push.moved);
        const int loads = world.orbit->loads();
        world.orbit->reload();
        ASSERT_TRUE(waitUntil([&] { return world.orbit->loads() > loads && !world.orbit->loading(); }));
        const std::int64_t listed = model.listRevision();
        model.refreshPeople();
        if (push.filterMeanwhile) {
            ASSERT_TRUE(waitUntil([&] { return model.listRevision() > listed; }));
            LinkedInListFilter everyone;
            everyone.showEveryone = !model.filter().showEveryone;
            model.setFilter(everyone);
        }
        EXPECT_TRUE(waitUntil([&] { return placedOn(push.moved); }));
    }
    EXPECT_EQ(LinkedInPhonePlaces::rowsMappedHere(), mappedBefore)
        << "the window walked the connections' cards";
}

// Home counts the book again when the last talks change, and every push brings the people again:
// a push whose last talks are as they were keeps the ones held, the same object, so that Home
// sees it without comparing thousands of dates on the window's thread; other dates are new ones.
TEST(LinkedInPageModel, APushWithTheSameLastTalksKeepsTheOnesHeld) {
    PageWorld world;
    auto talked = std::make_shared<std::atomic<double>>(1'000'000);
    auto& model = world.makeWithOrbit([talked](MacOrbitLoad& load) {
        for (MacPersonRow& row : load.people) row.lastAt = Date::since1970(talked->load());
    });
    const auto push = [&] {
        const int loads = world.orbit->loads();
        world.orbit->reload();
        EXPECT_TRUE(waitUntil([&] { return world.orbit->loads() > loads && !world.orbit->loading(); }));
        const auto before = model.sharedLastTalked();
        model.refreshPeople();
        world.settle();
        return std::pair{before, model.sharedLastTalked()};
    };
    push();
    ASSERT_FALSE(model.lastTalked().empty());
    const auto [before, same] = push();
    EXPECT_EQ(same, before) << "the same last talks were made anew";
    talked->store(2'000'000);
    const auto [held, moved] = push();
    EXPECT_NE(moved, held);
    EXPECT_EQ(moved->begin()->second, Date::since1970(2'000'000));
}

// Every push the phone makes while its user places people reloads the orbit, with the same people
// in other places: the connections are matched with them again only when that could find anything
// new, that is other people, a write to the store since (an answer, an import, a phone's sync), or
// a new day for the scores. Each refresh is told as saved all the same.
TEST(LinkedInPageModel, ConnectionsAreMatchedAgainOnlyWhenThePeopleTheStoreOrTheDayChanged) {
    PageWorld world;
    auto today = std::make_shared<std::atomic<double>>(1'800'000'000);
    world.clock = [today] { return Date::since1970(today->load()); };
    auto ring = std::make_shared<std::atomic<Ring>>(Ring::third);
    auto company = std::make_shared<std::atomic<int>>(0);
    auto& model = world.makeWithOrbit([ring, company](MacOrbitLoad& load) {
        for (MacPersonRow& row : load.people) {
            row.lines = {MacLine(Layer::friend_, ring->load())};
            if (company->load() > 0) row.company = "Company " + std::to_string(company->load());
        }
    });
    std::vector<LinkedInMatchesWritten> told;
    model.matchesWritten = [&told](const LinkedInMatchesWritten& written) { told.push_back(written); };
    // Reloads the orbit after `change` and refreshes the page's people: whether the connections
    // were read and matched again.
    const auto push = [&](const std::function<void()>& change) {
        change();
        const int loads = world.orbit->loads();
        world.orbit->reload();
        EXPECT_TRUE(waitUntil([&] { return world.orbit->loads() > loads && !world.orbit->loading(); }));
        const std::int64_t asked = model.revision();
        const std::optional<std::int64_t> refresh = model.refreshPeople();
        EXPECT_TRUE(waitUntil([&] { return !told.empty() && told.back().refresh == refresh; }))
            << "the refresh was never told";
        EXPECT_TRUE(told.back().saved);
        world.settle();
        return model.revision() > asked;
    };
    ASSERT_TRUE(push([] {})) << "the first push after the import matched nothing";
    const struct {
        const char* what;
        std::function<void()> change;
        bool matchedAgain;
    } pushes[] = {
        {"a placement moved", [&] { ring->store(Ring::second); }, false},
        {"another placement moved", [&] { ring->store(Ring::inner); }, false},
        {"a person's company changed", [&] { company->store(1); }, true},
        {"the same people again", [] {}, false},
        {"a connection written to the store since",
         [&] {
             testing::testsOwnIo([&] {
                 model.macStore().rewrite([](std::vector<LinkedInRecord> records) {
                     records.front().row.title = "Written since";
                     return records;
                 });
             });
         },
         true},
        {"a placement moved after that", [&] { ring->store(Ring::third); }, false},
        {"the next day", [&] { today->store(today->load() + 86'400); }, true},
    };
    for (const auto& each : pushes) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(push(each.change), each.matchedAgain);
    }
}

// The cards' index of thousands of handle keys, which every push brings again: the one it
// replaces is let go off the window's thread, as the people and rows it came with are.
TEST(LinkedInPhonePeople, TheCardsReplacedAreLetGoOffTheWindowsThread) {
    std::vector<std::shared_ptr<const void>> released;
    LinkedInPhonePeople people(
        {.orbitRows = [] { return std::shared_ptr<const MacSharedRows>(); },
         .onPool = [](auto) {},
         .release = [&](std::shared_ptr<const void> value) { released.push_back(value); },
         .peopleChanged = [] {},
         .cardsChanged = [] {}});
    people.setCards(LinkedInMacCards({{"key-a"}, {"key-b"}}));
    const void* replaced = &people.cards();
    people.setCards(LinkedInMacCards({{"key-c"}}));
    EXPECT_TRUE(std::ranges::any_of(released, [&](const auto& value) { return value.get() == replaced; }))
        << "the window let go of the cards replaced";
    EXPECT_EQ(people.cards().card({"key-c"}), std::optional<std::size_t>(0));
}

TEST(LinkedInPageModel, FilterSortAndTableHandlersRebuildAndSaveOnlyOnRealChanges) {
    PageWorld world;
    auto& model = world.make();
    world.settle();
    const fs::path tableFile = world.dir / "state" / LinkedInTableStore::fileName;
    auto rebuilds = [&, start = model.listRevision()]() mutable {
        const auto n = model.listRevision() - start;
        start = model.listRevision();
        return n;
    };
    auto saved = [&] {
        const bool there = fs::exists(tableFile);
        fs::remove(tableFile);
        return there;
    };
    rebuilds();
    saved();

    LinkedInListFilter filter = model.filter();
    model.setFilter(filter);
    EXPECT_EQ(rebuilds(), 0);  // the same filter again

    model.hold("https://www.linkedin.com/in/a");
    EXPECT_EQ(rebuilds(), 1);
    model.hold("https://www.linkedin.com/in/a");
    EXPECT_EQ(rebuilds(), 0);
    filter = model.filter();
    filter.search = "ann";
    model.setFilter(filter);  // a search lets the held row go
    EXPECT_TRUE(model.filter().held.empty());
    EXPECT_EQ(model.filter().search, "ann");
    EXPECT_EQ(rebuilds(), 1);

    model.clickHeader(LinkedInColumn::known);
    EXPECT_EQ(rebuilds(), 1);
    EXPECT_TRUE(saved());
    model.clickHeader(LinkedInColumn::known);
    ASSERT_TRUE(model.table().header);
    EXPECT_TRUE(model.table().header->reversed);
    EXPECT_EQ(rebuilds(), 1);
    EXPECT_TRUE(saved());

    model.setColumnWidth(LinkedInColumn::person, 1.0);  // below the minimum: clamped, no rebuild, no save
    EXPECT_EQ(rebuilds(), 0);
    EXPECT_FALSE(saved());

    model.setSort(model.sort());  // the sort already set: nothing, header sort or not
    EXPECT_EQ(rebuilds(), 0);
    model.setSort(LinkedInListSort::aToZ);  // replaces the header sort: one rebuild, one save
    EXPECT_FALSE(model.table().header);
    EXPECT_EQ(rebuilds(), 1);
    EXPECT_TRUE(saved());
    model.setSort(LinkedInListSort::mostHistory);  // no header sort: a rebuild, no save
    EXPECT_EQ(rebuilds(), 1);
    EXPECT_FALSE(saved());

    model.setOn(false);
    EXPECT_EQ(model.list(), LinkedInList{});
    model.rebuild();
    EXPECT_EQ(rebuilds(), 0);
}

TEST(LinkedInPageModel, ImportAppliesItsSnapshotAndRefusesBadArchivesWithTheirProblems) {
    PageWorld world;
    auto& model = world.make();
    world.settle();

    // Refused before anything starts: not a .zip.
    model.importArchive(world.dir / "Connections.csv");
    EXPECT_FALSE(model.step());
    EXPECT_EQ(model.problem()->toStdString(), LinkedInMacCopy::failure(LinkedInArchiveError::notAnArchive()));

    // An accepted file clears the problem at once and starts at "opening".
    const fs::path file = world.exportFile();
    fs::path upper = world.dir / "downloads" / "EXPORT.ZIP";
    fs::copy_file(file, upper);
    model.importArchive(upper);
    EXPECT_EQ(model.step(), LinkedInImportStep::opening);
    EXPECT_FALSE(model.problem());
    ASSERT_TRUE(waitUntil([&] { return !model.step().has_value(); }));
    world.settle();
    EXPECT_GT(model.snapshot().counts.connections, 0);
    ASSERT_TRUE(model.snapshot().summary);
    EXPECT_EQ(model.snapshot().summary->fileName, "EXPORT.ZIP");
    EXPECT_FALSE(model.list().rows.empty());
    const LinkedInSnapshot imported = model.snapshot();

    // Each bad archive: its problem, the previous snapshot kept.
    const fs::path notZip = world.dir / "downloads" / "notes.zip";
    writeFileAtomically(notZip, "not a zip at all");
    sample_source::SampleZip noConnections;
    noConnections.add("Basic_LinkedInDataExport/messages.csv", "CONVERSATION ID,FROM\n");
    const fs::path small = world.dir / "downloads" / "small.zip";
    noConnections.write(small);
    const struct {
        fs::path file;
        std::string problem;
    } cases[] = {
        {notZip, LinkedInMacCopy::failure(LinkedInArchiveError::notAnArchive())},
        {small, LinkedInMacCopy::failure(LinkedInArchiveError::noConnections())},
        {world.dir / "downloads" / "gone.zip",
         LinkedInMacCopy::failure(LinkedInArchiveError::notAnArchive())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        world.importAndSettle(c.file);
        ASSERT_TRUE(model.problem());
        EXPECT_EQ(model.problem()->toStdString(), c.problem);
        EXPECT_EQ(model.snapshot(), imported);
    }
}

// The model goes (the application quits) while an import is still reading: the import stops and
// the model is gone within two seconds. The export is a pipe no one writes, so the tool reading
// it waits until it is stopped.
TEST(LinkedInPageModel, AnImportStillReadingStopsAsTheModelGoes) {
    PageWorld world;
    world.make();
    world.settle();
    fs::create_directories(world.dir / "downloads");
    const fs::path file = world.dir / "downloads" / "waiting.zip";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    world.model->importArchive(file);
    ASSERT_TRUE(waitUntil([&] { return world.model->step() == LinkedInImportStep::readingArchive; }));
    const auto going = std::chrono::steady_clock::now();
    world.model.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - going, std::chrono::seconds(2));
}

TEST(LinkedInPageModel, AnAnswerHidesItsRowUntilTheNextSnapshot) {
    PageWorld world;
    auto& model = world.make();
    world.settle();
    world.importAndSettle(world.exportFile());
    const std::string url = model.snapshot().rows.front().id();
    std::vector<LinkedInMatchUpdateCard> queue(1);
    queue[0].row = model.snapshot().rows.front();
    model.setMatchUpdate(queue);

    QSignalSpy answered(&model, &LinkedInMacModel::answeredHereChanged);
    model.answer(Kind::archive, url);
    model.answer(Kind::archive, url);  // the same answer while the first is stored: nothing
    EXPECT_EQ(answered.count(), 1);
    EXPECT_EQ(model.answeredHere(), std::set<std::string>{url});
    EXPECT_TRUE(model.roundCards().empty());
    EXPECT_TRUE(model.matchUpdateCards().empty());

    world.settle();
    EXPECT_TRUE(model.answeredHere().empty());
    bool archived = false;
    for (const auto& row : model.snapshot().archived) archived = archived || row.id() == url;
    EXPECT_TRUE(archived);
}

// Every act of the page is one act at the door for two requests made before the first's result
// has been shown, from whichever control: the second is refused and shows nothing. Another row's
// act is let in meanwhile, and the same request once the first has landed is an act again.
TEST(LinkedInPageModel, EachActIsOneActForTwoRequestsWhileItIsStored) {
    PageWorld world;
    auto& model = world.makeWithOrbit();
    model.isPaired = [] { return true; };
    ASSERT_GE(model.snapshot().rows.size(), 2u);
    const LinkedInListRow first = model.snapshot().rows[0];
    const LinkedInListRow second = model.snapshot().rows[1];
    const std::vector<LinkedInMacUpdateField> fields{
        {LinkedInMacUpdateField::Field::company, std::string("Old Co"), "New Co", "replace"}};
    struct Case {
        const char* act;
        std::function<void(const LinkedInListRow&)> request;
    } cases[] = {
        {"linkedin.answer", [&](const LinkedInListRow& row) { model.answer(Kind::notInPhone, row.id()); }},
        {"linkedin.answer", [&](const LinkedInListRow& row) { model.confirmMatch(row.record); }},
        {"linkedin.update", [&](const LinkedInListRow& row) { model.update(row, fields, {"company"}); }},
        {"linkedin.undoAuto", [&](const LinkedInListRow& row) { model.undoAuto(row); }},
        {"linkedin.places",
         [&](const LinkedInListRow& row) {
             model.setPlaces(row, {LinkedInPlace{Layer::business, Ring::second, std::nullopt, std::nullopt}},
                             "Placed");
         }},
        {"linkedin.reason",
         [&](const LinkedInListRow& row) { model.reconnect(std::string("Denver"), {row.id()}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.act);
        testing::DoorCount door(QString::fromUtf8(c.act));
        c.request(first);
        c.request(first);
        EXPECT_EQ(door.entered, 1);
        EXPECT_EQ(door.refused, 1);
        c.request(second);
        EXPECT_EQ(door.entered, 2) << "another row's act waits for nobody";
        world.settle();
        c.request(first);
        EXPECT_EQ(door.entered, 3) << "landed: the same request is a new act";
        world.settle();
    }

    // A second, different choice of places for the same row while the first is stored is an act
    // of its own (the placer shows it at once, so dropping it would lose it); the actions run in
    // the order they were asked, so the second lands last.
    {
        testing::DoorCount door(QStringLiteral("linkedin.places"));
        model.setPlaces(first, {LinkedInPlace{Layer::business, Ring::second, std::nullopt, std::nullopt}},
                        "Placed");
        model.setPlaces(first, {LinkedInPlace{Layer::business, Ring::inner, std::nullopt, std::nullopt}},
                        "Placed");
        EXPECT_EQ(door.entered, 2);
        EXPECT_EQ(door.refused, 0);
        world.settle();
    }

    // One import at a time, whichever file.
    testing::DoorCount imports(QStringLiteral("linkedin.import"));
    model.importArchive(world.exportFile());
    model.importArchive(world.exportFile());
    EXPECT_EQ(imports.entered, 1);
    EXPECT_EQ(imports.refused, 1);
    ASSERT_TRUE(waitUntil([&] { return !model.step().has_value(); }));
    world.settle();
}

// An import the full disk refused says so until a later write of the LinkedIn database lands,
// another import or an act of the page: one refused while the disk is still full leaves the line,
// one that lands once there is room again takes it away.
TEST(LinkedInPageModel, AnImportsFullDiskLineGoesOnceALaterWriteLands) {
    PageWorld world;
    auto& model = world.make();
    world.settle();
    world.importAndSettle(world.exportFile());
    ASSERT_FALSE(model.problem());
    const std::string url = model.snapshot().rows.front().id();
    const auto saysFull = [&] {
        return model.problem() &&
               model.problem()->endsWith(QStringLiteral("can't be written (its disk is full)."));
    };
    {
        faults::WriteFaults full(world.dir / "state", faults::WriteFault::diskFull);
        // The same export again, with its counts and time of import to write.
        world.importAndSettle(world.exportFile());
        ASSERT_TRUE(saysFull()) << model.problem().value_or("(nothing)").toStdString();
        model.answer(Kind::archive, url);
        world.settle();
        EXPECT_TRUE(saysFull()) << "a refused write took the line away: "
                                << model.problem().value_or("(nothing)").toStdString();
        EXPECT_GT(full.writesRefused(), 0u);
    }
    model.answer(Kind::archive, url);
    world.settle();
    EXPECT_FALSE(model.problem()) << "the room is back, and the line stays: "
                                  << model.problem()->toStdString();
}

// A snapshot read before an answer was stored does not bring the answered row back: the answer
// stays hidden until a snapshot that holds it lands.
TEST(LinkedInPageModel, ASnapshotReadBeforeAnAnswerWasStoredKeepsItsRowHidden) {
    PageWorld world;
    auto& model = world.make();
    world.settle();
    world.importAndSettle(world.exportFile());
    const LinkedInSnapshot before = model.snapshot();
    const std::string url = before.rows.front().id();
    const auto archived = [&] {
        for (const auto& row : model.snapshot().archived)
            if (row.id() == url) return true;
        return false;
    };
    std::vector<std::string> shownAgain;
    QObject::connect(&model, &LinkedInMacModel::answeredHereChanged, [&] {
        if (!model.answeredHere().count(url) && !archived()) shownAgain.push_back("answered, not stored");
    });
    model.answer(Kind::archive, url);
    model.load([before] { return before; });
    world.settle();
    EXPECT_TRUE(shownAgain.empty()) << "the row came back before its answer was in a snapshot";
    EXPECT_TRUE(archived());
    EXPECT_TRUE(model.answeredHere().empty());
}

// The round answered card by card, with a load that read the page before the last answer was
// stored and lands only after that answer's own reload: at no moment does an answered card come
// back to the round, and the page ends on the snapshot that holds every answer.
TEST(LinkedInPageModel, NoAnsweredCardComesBackToTheRound) {
    PageWorld world;
    auto& model = world.makeWithOrbit();
    model.refreshPeople();
    world.settle();
    const std::vector<LinkedInMatchUpdateCard> cards = model.roundCards();
    ASSERT_GE(cards.size(), 2u) << "the sample's round has too few cards";
    std::set<std::string> answered;
    std::vector<std::string> cameBack;
    const auto lookForAnswered = [&] {
        for (const auto& card : model.roundCards())
            if (answered.count(card.id())) cameBack.push_back(card.id());
    };
    for (auto signal : {&LinkedInMacModel::answeredHereChanged, &LinkedInMacModel::matchUpdateChanged,
                        &LinkedInMacModel::snapshotChanged})
        QObject::connect(&model, signal, lookForAnswered);

    for (std::size_t at = 0; at + 1 < cards.size(); ++at) {
        answered.insert(cards[at].id());
        model.answer(Kind::archive, cards[at].id());
    }
    world.settle();
    // The early read: the page as it was before the last answer, landing after that answer's reload.
    const LinkedInSnapshot early = model.snapshot();
    std::mutex lock;
    std::condition_variable changed;
    bool release = false;
    model.load([&] {
        std::unique_lock hold(lock);
        changed.wait(hold, [&] { return release; });
        return early;
    });
    const std::string last = cards.back().id();
    answered.insert(last);
    model.answer(Kind::archive, last);
    const auto archived = [&](const std::string& url) {
        for (const auto& row : model.snapshot().archived)
            if (row.id() == url) return true;
        return false;
    };
    ASSERT_TRUE(waitUntil([&] { return archived(last); }));
    {
        std::lock_guard hold(lock);
        release = true;
    }
    changed.notify_all();
    world.settle();

    EXPECT_TRUE(cameBack.empty()) << "an answered card came back: " << cameBack.front();
    for (const auto& card : cards) EXPECT_TRUE(archived(card.id())) << card.id();
    EXPECT_TRUE(model.roundCards().empty());
    EXPECT_TRUE(model.answeredHere().empty());
}

TEST(LinkedInPageModel, AnswersForThePhoneWaitForAPairing) {
    PageWorld world;
    auto& model = world.make();
    world.settle();
    world.importAndSettle(world.exportFile());
    model.confirmAll();
    EXPECT_EQ(model.toast(), std::string(LinkedInMacCopy::pairFirst));
    model.setToast(std::nullopt);
    model.applyAll(LinkedInApplyAll{});
    EXPECT_EQ(model.toast(), std::string(LinkedInMacCopy::pairFirst));
    model.setToast(std::nullopt);
    model.planConfirmTicked();
    EXPECT_EQ(model.toast(), std::string(LinkedInMacCopy::pairFirst));
    EXPECT_TRUE(model.answeredHere().empty());
    EXPECT_FALSE(model.confirmTicked());

    model.isPaired = [] { return true; };
    const auto toConfirm = model.snapshot().toConfirm;
    model.confirmAll();
    EXPECT_EQ(model.answeredHere().size(), toConfirm.size());
}

TEST(LinkedInPageModel, ATagGoesToLinkedInRowsInTheDatabaseAndNotToRefusedPhonePeople) {
    PageWorld world;
    auto& model = world.makeWithOrbit();
    ASSERT_GT(model.snapshot().counts.confirmed, 0);

    LinkedInListFilter everyone;
    everyone.showEveryone = true;
    model.setFilter(everyone);
    world.settle();
    model.selectAll();
    const LinkedInTagTargets targets = model.tagTargets();
    ASSERT_FALSE(targets.people.empty());
    ASSERT_FALSE(targets.linkedIn.empty());

    model.tagSelection("  old \t team ");
    LinkedInTagTargets linkedInOnly = targets;
    linkedInOnly.people.clear();
    world.settle();
    EXPECT_EQ(model.toast(),
              LinkedInMacCopy::taggedFromLinkedIn(linkedInOnly.tagged(), "old team", linkedInOnly));
    std::int64_t tagged = 0;
    for (const auto& record : model.macStore().records())
        for (const auto& tag : record.row.tags) tagged += tag == "old team";
    EXPECT_EQ(tagged, static_cast<std::int64_t>(targets.linkedIn.size()));

    // Only phone people picked: the phone side's note, nothing stored.
    LinkedInSelection onlyPhone;
    for (const auto& row : model.list().rows)
        if (row.record.row.match.kind == LinkedInMatch::Kind::confirmed) onlyPhone.ids.insert(row.id());
    model.setSelection(onlyPhone);
    model.tagSelection("phone");
    EXPECT_EQ(model.toast(), MacEditCopy::readOnly(MacPlacingAvailability::notPaired, {}));

    // Nobody who takes a tag.
    model.setSelection(LinkedInSelection{});
    model.tagSelection("nobody");
    EXPECT_EQ(model.toast(), std::string(LinkedInMacCopy::barTagNone));
}

// Closing the Type picker closes the business-kind question with it, also when the person has
// left the placing state meanwhile: no stray question shows later on the People or Orbit page.
TEST(LinkedInPageModel, ClosingTheTypePickerClosesTheKindQuestion) {
    PageWorld world;
    // Placing is on, so that a business line picked asks its kind.
    LinkedInMacModel& model =
        world.makeWithOrbit([](MacOrbitLoad& load) { load.sink = std::make_shared<MacPreviewSink>(); });
    MacOrbitModel& orbit = *world.orbit;
    ASSERT_FALSE(orbit.placing().people().empty());
    for (const std::string& person : {orbit.placing().people().front().id, std::string("gone")}) {
        SCOPED_TRACE(person);
        // The question of a business line picked for the first person, whether or not the picker
        // is still the person's.
        const std::string asked = orbit.placing().people().front().id;
        orbit.editPlacing([&](MacPlacing& placing) {
            placing.remove(asked, Layer::business);
            placing.tapAddType(asked);
            placing.pickType(Layer::business);
        });
        ASSERT_TRUE(orbit.placing().kindAsk());
        model.setTypePicker(LinkedInMacModel::TypePickTarget{"https://www.linkedin.com/in/x", person, true});
        model.cancelTypePicker();
        EXPECT_FALSE(model.typePicker());
        EXPECT_FALSE(orbit.placing().kindAsk());
        EXPECT_TRUE(orbit.picker()->kindAskRow().isEmpty());
    }
}

TEST(LinkedInPageModel, RowActionsCallAndMessageThroughTheMatchedPersonsHandOffLinks) {
    PageWorld world;
    auto& model = world.makeWithOrbit();
    LinkedInListFilter everyone;
    everyone.showEveryone = true;
    model.setFilter(everyone);
    world.settle();

    const LinkedInListRow* reachable = nullptr;
    const LinkedInListRow* nobody = nullptr;
    for (const auto& row : model.list().rows) {
        if (!reachable && row.inPhoneState() == LinkedInInPhone::confirmed) {
            auto person = model.orbitPerson(row);
            if (person && !person->details.phones.empty()) reachable = &row;
        }
        if (!nobody && row.inPhoneState() == LinkedInInPhone::notInPhone) nobody = &row;
    }
    ASSERT_TRUE(reachable && nobody);
    const auto call = model.handoffURL(MacHandoff::call, *reachable);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->absoluteString().rfind("tel:", 0), 0u);
    EXPECT_EQ(model.handoffURL(MacHandoff::message, *reachable)->absoluteString().rfind("sms:", 0), 0u);
    EXPECT_TRUE(model.canPerform(LinkedInActionItem::call, *reachable));
    EXPECT_FALSE(model.handoffURL(MacHandoff::call, *nobody));
    EXPECT_FALSE(model.canPerform(LinkedInActionItem::message, *nobody));
    EXPECT_TRUE(model.canPerform(LinkedInActionItem::archive, *nobody));

    // Call and message go through the application's hand-off opener, not the door; when
    // nothing on the computer opens the link, the toast says so.
    std::vector<std::string> handedOff;
    bool opens = true;
    model.openHandoff = [&](const std::string& link, std::function<void(bool)> done) {
        handedOff.push_back(link);
        done(opens);
    };
    world.door->opened.clear();
    model.perform(LinkedInActionItem::call, *reachable);
    model.perform(LinkedInActionItem::call, *nobody);  // no link: nothing opens
    EXPECT_EQ(handedOff, std::vector<std::string>{call->absoluteString()});
    EXPECT_TRUE(world.door->opened.empty());
    EXPECT_FALSE(model.toast());
    opens = false;
    const struct {
        LinkedInActionItem item;
        const char* said;
    } notOpened[] = {{LinkedInActionItem::call, "Nothing on this computer could open the call."},
                     {LinkedInActionItem::message, "Nothing on this computer could open the message."}};
    for (const auto& c : notOpened) {
        model.setToast(std::nullopt);
        model.perform(c.item, *reachable);
        EXPECT_EQ(model.toast(), std::string(c.said));
    }
    model.setToast(std::nullopt);

    // Open on LinkedIn goes through the door canonically; reconnect targets the one row.
    model.perform(LinkedInActionItem::openOnLinkedIn, *nobody);
    ASSERT_EQ(world.door->opened.size(), 1u);
    EXPECT_NE(world.door->opened[0].find("linkedin.com/in/"), std::string::npos);
    model.perform(LinkedInActionItem::reconnect, *nobody);
    EXPECT_EQ(model.reasonTarget().one, nobody->id());
    EXPECT_TRUE(model.reasonShown());
    model.perform(LinkedInActionItem::place, *nobody);  // not in the phone: the LinkedIn-only placer
    EXPECT_EQ(model.linkedInPlacing(), nobody->id());

    const LinkedInListRow archived = *nobody;
    model.perform(LinkedInActionItem::archive, archived);
    EXPECT_TRUE(model.answeredHere().count(archived.id()));
    world.settle();
    EXPECT_EQ(model.toast(), LinkedInMacCopy::archivedToast(archived.row().name));
}

// A change stored in the LinkedIn database is said once written, never before; one the
// database refused says nothing was saved, rather than passing for done.
TEST(LinkedInPageModel, AStoredChangeIsSaidOnceWrittenAndARefusedOneSaysNotSaved) {
    PageWorld world;
    auto& model = world.make();
    model.isPaired = [] { return true; };
    world.settle();
    world.importAndSettle(world.exportFile());
    const LinkedInListRow row = model.snapshot().rows.front();
    const std::vector<LinkedInMacUpdateField> fields{
        {LinkedInMacUpdateField::Field::company, std::string("Old Co"), "New Co", "replace"}};
    struct Case {
        const char* name;
        std::function<void()> act;
        std::string said;
    } cases[] = {
        {"update", [&] { model.update(row, fields, {"company"}); },
         LinkedInMacCopy::updateSentToastAuto(row.firstName())},
        {"reasons", [&] { model.reconnect(std::string("Denver"), {row.id()}); },
         LinkedInMacCopy::reasonsAdded(1, "Denver")},
        {"archive", [&] { model.perform(LinkedInActionItem::archive, row); },
         LinkedInMacCopy::archivedToast(row.row().name)},
    };
    // The database refuses every write: nothing passes for saved.
    const std::vector<std::string> refusals{"refuse_insert BEFORE INSERT ON linkedin_person",
                                            "refuse_update BEFORE UPDATE ON linkedin_person",
                                            "refuse_answer BEFORE INSERT ON linkedin_answer"};
    LinkedInMacStore& store = model.macStore();
    {
        window_thread::Allowed setUp;
        std::lock_guard held(store.lock());
        store.openIfNeeded();
        for (const std::string& trigger : refusals)
            store.execute("CREATE TRIGGER " + trigger + " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.setToast(std::nullopt);
        c.act();
        ASSERT_TRUE(waitUntil([&] { return model.toast().has_value(); }));
        EXPECT_EQ(model.toast(), std::string(LinkedInMacCopy::storeFailed));
        world.settle();
    }
    {
        window_thread::Allowed setUp;
        std::lock_guard held(store.lock());
        for (const std::string& trigger : refusals)
            store.execute("DROP TRIGGER " + trigger.substr(0, trigger.find(' ')));
    }

    // Written while the store is held, as an import holds it: said only once the hold ends.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.setToast(std::nullopt);
        {
            std::lock_guard busy(store.lock());
            c.act();
            EXPECT_TRUE(testing::waitForQueued());
            EXPECT_FALSE(model.toast());
        }
        ASSERT_TRUE(waitUntil([&] { return model.toast().has_value(); }));
        EXPECT_EQ(model.toast(), c.said);
        world.settle();
    }
}

// The app model hands the table's and the person sheet's Call and Message to its one hand-off
// opener; the opener's answer says when nothing on the computer opened the link.
TEST(LinkedInPageModel, TheAppModelsOpenerSaysWhenNothingOpenedAHandOff) {
    testing::ModelFixture f(false);
    auto desktop = std::make_shared<testing::NotingDesktop>();
    desktop->opens = false;
    f.env.desktop = desktop;
    auto mac = f.start();
    LinkedInMacModel& model = *mac->linkedIn();
    model.handOff("sms:+15550100");
    ASSERT_TRUE(waitUntil([&] { return model.toast().has_value(); }));
    EXPECT_EQ(model.toast(), std::string("Nothing on this computer could open the message."));

    // Opened: nothing said, once the opener has answered.
    model.setToast(std::nullopt);
    desktop->opens = true;
    QSignalSpy answered(mac->handoffOpener(), &HandoffOpener::finished);
    model.handOff("tel:+15550100");
    ASSERT_TRUE(waitUntil([&] { return answered.count() == 1; }));
    EXPECT_TRUE(testing::waitForQueued());
    EXPECT_EQ(desktop->opened, std::vector<std::string>{"tel:+15550100"});
    EXPECT_FALSE(model.toast());
}

TEST(LinkedInPageModel, AddToContactsWritesAPrivateCardAndHandsItToTheDesktop) {
    PageWorld world;
    auto& model = world.make();
    world.settle();
    LinkedInRow row;
    row.name = "Ann Lee";
    row.company = "Example Co";
    row.profileURL = "https://www.linkedin.com/in/annlee";

    model.addToContacts(row);
    world.settle();
    ASSERT_EQ(world.door->cards.size(), 1u);
    const fs::path card = world.door->cards[0];
    EXPECT_EQ(card.parent_path(), world.dir / "cache" / "AddToContacts");
    EXPECT_EQ(readFileIfPresent(card), LinkedInContactCard::of(row).vCard());
    struct stat info {};
    ASSERT_EQ(::stat(card.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(model.toast(), std::string(words(LinkedInContactsOutcome::opened)));

    // No application for contact cards.
    world.door->contactsOpen = false;
    model.addToContacts(row);
    world.settle();
    EXPECT_EQ(model.toast(), std::string(words(LinkedInContactsOutcome::failed)));

    // A file where the folder goes: failed, and the desktop is not asked.
    PageWorld planted;
    writeFileAtomically(planted.dir / "cache" / "AddToContacts", "x");
    auto& other = planted.make();
    other.addToContacts(row);
    planted.settle();
    EXPECT_TRUE(planted.door->cards.empty());
    EXPECT_EQ(other.toast(), std::string(words(LinkedInContactsOutcome::failed)));
}

TEST(LinkedInPageModel, ProfilesOpenInTheRememberedChromeProfileOnlyWhenThereIsAChoice) {
    PageWorld world;
    world.door->chrome = ChromeInstall{"google-chrome.desktop", world.dir / "chrome"};
    auto& model = world.make();
    world.settle();
    EXPECT_TRUE(model.chromeInstalled());
    EXPECT_TRUE(model.chromeProfiles().empty());  // no Local State
    model.openProfile("https://linkedin.com/in/Ann/");
    ASSERT_EQ(world.door->opened.size(), 1u);
    EXPECT_EQ(world.door->opened[0], "https://www.linkedin.com/in/ann");

    writeFileAtomically(
        world.dir / "chrome" / "Local State",
        R"({"profile":{"info_cache":{"Default":{"name":"Me"},"Profile 1":{"name":"Work"}}}})");
    model.setChromeProfile("Profile 1");
    EXPECT_EQ(world.settings->string(QString::fromUtf8(ChromeProfiles::rememberedKey)), "Profile 1");
    model.loadChromeProfiles();
    world.settle();
    ASSERT_EQ(model.chromeProfiles().size(), 2u);
    model.openProfile("https://www.linkedin.com/in/ann");
    ASSERT_EQ(world.door->inChrome.size(), 1u);
    EXPECT_EQ(world.door->inChrome[0].second, "Profile 1");

    EXPECT_FALSE(model.sendReachOut(LinkedInReachOut("Ann", std::nullopt, ""), "https://example.com/in/ann"));
    EXPECT_TRUE(world.door->copied.empty());
    EXPECT_TRUE(
        model.sendReachOut(LinkedInReachOut("Ann", std::nullopt, ""), "https://www.linkedin.com/in/ann"));
    ASSERT_EQ(world.door->copied.size(), 1u);
    EXPECT_EQ(world.door->copied[0].substr(0, 8), "Hi Ann. ");
}

// Each hand-off to the browser hears whether something opened the link: when nothing did, the
// toast says so; when the browser did, nothing is said. The reach-out copies its message either
// way, and still answers whether the link was a profile.
TEST(LinkedInPageModel, ABrowserHandOffThatNothingOpensSaysSo) {
    const std::string refused(MacOrbitMapCopy::handoffNotOpened("https"));
    const std::string profile = "https://www.linkedin.com/in/ann";
    for (const bool opens : {false, true}) {
        SCOPED_TRACE(opens ? "the browser opens the link" : "nothing opens the link");
        PageWorld world;
        world.door->browserOpens = opens;
        auto& model = world.make();
        world.settle();
        const std::vector<std::pair<const char*, std::function<void()>>> handOffs{
            {"a profile", [&] { model.openProfile(profile); }},
            {"a reach-out",
             [&] { EXPECT_TRUE(model.sendReachOut(LinkedInReachOut("Ann", std::nullopt, ""), profile)); }},
            {"a web page",
             [&] {
                 EXPECT_EQ(model.openWebPage("https://www.linkedin.com/mypreferences/d/download-my-data"),
                           opens);
             }},
        };
        for (const auto& [name, handOff] : handOffs) {
            SCOPED_TRACE(name);
            model.setToast(std::nullopt);
            const std::size_t asked = world.door->opened.size();
            handOff();
            EXPECT_EQ(world.door->opened.size(), asked + 1) << "the browser was not asked";
            EXPECT_EQ(model.toast(), opens ? std::nullopt : std::optional<std::string>(refused));
        }
        EXPECT_EQ(world.door->copied.size(), 1u);
        // A link that is no profile is refused before any browser is asked, and says nothing.
        model.setToast(std::nullopt);
        EXPECT_FALSE(
            model.sendReachOut(LinkedInReachOut("Ann", std::nullopt, ""), "https://example.com/in/ann"));
        EXPECT_EQ(model.toast(), std::nullopt);
    }
}

// The live door answers with the desktop's own answer: the default browser's, and Chrome's
// fallback to it when no Chrome can take the profile (here, none is installed to start).
TEST(LinkedInPageModel, TheLiveDoorSaysWhetherTheDesktopOpenedTheLink) {
    for (const bool opens : {false, true}) {
        SCOPED_TRACE(opens ? "the browser opens the link" : "nothing opens the link");
        auto desktop = std::make_shared<NotingDesktop>();
        desktop->opens = opens;
        LinkedInLiveDoor door(desktop);
        EXPECT_EQ(door.open("https://www.linkedin.com/in/ann"), opens);
        EXPECT_FALSE(door.open("not a link"));
        if (!door.findChrome())
            EXPECT_EQ(door.openInChrome("https://www.linkedin.com/in/ann", "Profile 1"), opens);
        EXPECT_EQ(door.openInChrome("https://www.linkedin.com/in/ann", std::nullopt), opens);
        if (opens) EXPECT_FALSE(desktop->opened.empty());
    }
}

// ---- In the window: the import whose write fills the state folder's disk says so on the page,
// with the folder and the cause, and the room the write's log took is given back at once, not held
// through a quit and the next start.

std::uintmax_t bytesOf(const fs::path& file) {
    std::error_code missing;
    const std::uintmax_t bytes = fs::file_size(file, missing);
    return missing ? 0 : bytes;
}

// With PLIMSY_SHOTS_DIR set, the window as drawn, to look at.
void shoot(QQuickWindow* window, const QString& name) {
    const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    EXPECT_TRUE(testing::waitForFrame(*window));
    EXPECT_TRUE(window->grabWindow().save(dir + "/" + name + ".png"));
}

TEST(LinkedInPageModelInTheWindow, AnImportThatFillsTheDiskSaysSoAndGivesTheRoomBack) {
    testing::WindowFixture w(QStringList{}, testing::pairPastFirstRun);
    const fs::path state = w.model->stateDir();
    const fs::path database = state / LinkedInMacStore::fileName;
    const fs::path file = w.fixture.source() / "Complete_LinkedInDataExport.zip";
    SampleLinkedInOptions options;
    options.connections = 4000;
    writeLinkedInExport(file, SampleSourceOptions::tiny(), options);
    LinkedInMacModel* linkedIn = w.model->linkedIn();
    w.context()->selectItem("linkedIn");
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.linkedin.choose"); }));

    // The database opens with room; the disk fills a hundred pages into the import's write.
    testing::testsOwnIo([&] { linkedIn->macStore().counts(); });
    {
        faults::WriteFaults full(database, faults::WriteFault::diskFull, 100);
        linkedIn->importArchive(file);
        ASSERT_TRUE(waitUntil([&] { return !linkedIn->step().has_value(); }));
        ASSERT_GT(full.writesRefused(), 0u);
        const std::string said =
            std::string(LinkedInMacCopy::storeFailed) + " " +
            SaveFailureCopy::cantBeWritten(SaveFailure{state.string(), SaveFailure::Cause::diskFull});
        EXPECT_EQ(linkedIn->problem().value_or(QString()).toStdString(), said);
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.linkedin.problem"); }));
        EXPECT_EQ(w.find("mac.linkedin.problem")->property("text").toString().toStdString(), said);
        EXPECT_EQ(bytesOf(state / "linkedin.sqlite-wal"), 0u) << "the failed write holds its room";
        shoot(w.window(), "linkedin-import-full-disk");

        // Quit, the disk still full: the next start finds the log empty and nothing stored.
        w.main.reset();
        w.engine.reset();
        w.model.reset();
        EXPECT_EQ(bytesOf(state / "linkedin.sqlite-wal"), 0u);
        const auto connections = std::async(std::launch::async, [&] {
                                     LinkedInMacStore store(state);
                                     return store.counts().connections;
                                 }).get();
        EXPECT_EQ(connections, 0);
        EXPECT_EQ(bytesOf(state / "linkedin.sqlite-wal"), 0u);
    }
}

}  // namespace linkedin_page_model_test
}  // namespace plimsy

// The orbit page model: loads superseding each other, the shown rows, the filter and sort rules
// with what they save, the option lists and the per-window stores.
#include <QSignalSpy>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "app/orbit/grid/people_grid_model.h"
#include "app/orbit/orbit_columns.h"
#include "app/orbit/orbit_menus.h"
#include "app/orbit/orbit_page_model.h"
#include "app/orbit/orbit_saves.h"
#include "app/orbit/tests/orbit_rows.h"
#include "app/orbit/tests/window_frees.h"
#include "app/tests/app_test_support.h"
#include "people/base/below_window.h"
#include "signals/cards/mac_contacts_cards.h"
#include "signals/cards/mac_people_copy.h"
#include "signals/grid/mac_orbit_grid.h"
#include "signals/linkedin-page/linkedin_list_build.h"
#include "signals/navigation/mac_tag_counts.h"
#include "signals/reading/read_only_database.h"
#include "signals/tests/reader_fixtures.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/test_wait.h"

namespace plimsy {
namespace orbit_model_test {

using testing::orbitRow;
using testing::placed;
using testing::waitUntil;

std::vector<MacPersonRow> sampleRows() {
    return {orbitRow("a", "Ann Lee", {placed(Layer::family, Ring::inner)}, {"Climbing", "book club"}),
            orbitRow("b", "Bo Chan", {}, {"climbing"}),
            orbitRow("c", "Cy Diaz", {placed(Layer::business, Ring::third)}, {"Café"}),
            orbitRow("d", "Di Eko", {MacLine(Layer::friend_)})};
}

MacOrbitLoad loadOf(std::vector<MacPersonRow> rows) {
    MacOrbitLoad load;
    load.people = std::move(rows);
    load.withSignals = true;
    return load;
}

// A loader whose first call waits until released; later calls answer at once. Each call stands
// for a read with its own copy of the database, so the most calls running at once is the most
// copies alive at once.
class GatedLoader {
public:
    MacOrbitLoad operator()() {
        std::unique_lock lock(mutex_);
        const int call = ++calls_;
        mostRunning_ = std::max(mostRunning_, ++running_);
        if (call == 1) {
            changed_.wait(lock, [&] { return released_; });
            --running_;
            return loadOf({orbitRow("first", "First Only")});
        }
        --running_;
        return loadOf(sampleRows());
    }
    int mostRunning() {
        std::lock_guard lock(mutex_);
        return mostRunning_;
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    int calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int calls_ = 0;
    int running_ = 0;
    int mostRunning_ = 0;
    bool released_ = false;
};

// Every load the model started has ended and what it posted back has run: each load holds a copy
// of the model's loader, so only the model's own copy and the test's are left.
bool everyLoadEnded(const std::shared_ptr<GatedLoader>& gate) {
    return waitUntil([&] { return gate.use_count() == 2; }) && testing::waitForQueued();
}

MacOrbitModel* readyModel(MacOrbitStores stores = {}) {
    auto* model = new MacOrbitModel([] { return loadOf(sampleRows()); }, std::move(stores));
    model->reload();
    EXPECT_TRUE(waitUntil([&] { return model->ready(); }));
    return model;
}

// A label sink whose reach to unplaced people can change under the page, as a phone's can.
class SwitchingLabelSink : public MacPreviewLabelSink {
public:
    SwitchingLabelSink() : MacPreviewLabelSink(MacPlacingAvailability::live, false, true) {}
    bool editsUnplaced() override { return unplaced; }
    bool unplaced = false;
};

// A model whose placing and label edits take, as with a paired phone.
MacOrbitModel* editableModel(std::shared_ptr<MacLabelSink> labels = std::make_shared<SwitchingLabelSink>()) {
    auto* model = new MacOrbitModel([labels] {
        MacOrbitLoad load = loadOf(sampleRows());
        load.sink = std::make_shared<MacPreviewSink>();
        load.labelSink = labels;
        return load;
    });
    model->reload();
    EXPECT_TRUE(waitUntil([&] { return model->ready(); }));
    return model;
}

TEST(OrbitModelTest, OneLoadReadsAtATimeAndTheNewestRequestReplacesTheWaitingOne) {
    auto gate = std::make_shared<GatedLoader>();
    MacOrbitModel model([gate] { return (*gate)(); });
    model.reload();
    ASSERT_TRUE(waitUntil([&] { return gate->calls() == 1; }));
    model.reload();  // waits for the first, which still reads
    EXPECT_TRUE(testing::waitForQueued());
    EXPECT_EQ(gate->calls(), 1) << "a second load started beside the first";
    model.reload();  // replaces the waiting second
    gate->release();
    ASSERT_TRUE(waitUntil([&] { return model.ready(); }));
    EXPECT_TRUE(everyLoadEnded(gate));
    EXPECT_EQ(model.people(), 4) << "the newest load applies, the superseded first is dropped";
    EXPECT_EQ(gate->calls(), 2) << "the replaced request never read";
    EXPECT_EQ(gate->mostRunning(), 1);
    EXPECT_EQ(model.loads(), 1);
}

// Without access to the local databases the people come from the address books; a read of them
// that fails shows why and keeps the people of the last read, and the next good read clears it.
TEST(OrbitModelTest, AFailedContactsReadShowsTheProblemAndKeepsTheLastPeople) {
    testing::ScratchDir dir;
    auto fails = std::make_shared<std::atomic<bool>>(true);
    MacOrbitLoaderInputs inputs;
    inputs.workRoot = dir / "work";
    inputs.accessProbe = [] { return FullDiskAccess::State::missing; };
    inputs.contactsAllowed = [] { return true; };
    inputs.cardReader = [fails] {
        if (*fails) throw MacContactsReadError("the address book went away");
        MacCard ann;
        ann.id = "0:cn0";
        ann.firstName = "Ann";
        ann.lastName = "Lee";
        ann.handles = {"4065550101"};
        ann.phones = {"(406) 555-0101"};
        ann.phoneLabels = {std::nullopt};
        return std::vector<MacCard>{ann};
    };
    MacOrbitModel model([inputs] { return MacOrbitModel::peopleLoad(inputs); });
    auto loadOnce = [&model] {
        const int before = model.loads();
        model.reload();
        ASSERT_TRUE(waitUntil([&] { return model.loads() > before; }));
    };

    // The first read fails: nobody yet, and the reason.
    loadOnce();
    EXPECT_EQ(model.people(), 0);
    EXPECT_TRUE(model.contactsProblemLine().contains("the address book went away"));
    EXPECT_FALSE(model.contactsProblemLine().contains("last read")) << "nothing was read before";

    fails->store(false);
    loadOnce();
    EXPECT_EQ(model.people(), 1);
    EXPECT_TRUE(model.contactsProblemLine().isEmpty());

    fails->store(true);
    loadOnce();
    EXPECT_EQ(model.people(), 1) << "the last cards stay";
    EXPECT_TRUE(model.contactsProblemLine().endsWith("The list keeps the people of the last read."))
        << model.contactsProblemLine().toStdString();
}

TEST(OrbitModelTest, EnsureLoadedAsksOnce) {
    auto gate = std::make_shared<GatedLoader>();
    MacOrbitModel model([gate] { return (*gate)(); });
    model.ensureLoaded();
    model.ensureLoaded();
    ASSERT_TRUE(waitUntil([&] { return gate->calls() == 1; }));
    gate->release();
    ASSERT_TRUE(waitUntil([&] { return model.ready(); }));
    model.ensureLoaded();
    EXPECT_TRUE(everyLoadEnded(gate));
    EXPECT_EQ(gate->calls(), 1);
}

// The user waits for the page's first read with nothing else to look at: it runs at the window's
// share, so a busy program elsewhere on the machine does not take its cores first. The loads that
// follow (a push, a retry) replace rows already shown and run below the window.
TEST(OrbitModelTest, TheFirstReadRunsAtTheWindowsShareAndLaterLoadsBelowIt) {
    ASSERT_EQ(gettid(), getpid()) << "the test runs on the process's first thread, as the window does";
    const auto niceHere = [] { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); };
    const int window = niceHere();
    auto nices = std::make_shared<std::vector<int>>();
    auto lock = std::make_shared<std::mutex>();
    MacOrbitModel model([nices, lock, niceHere] {
        std::lock_guard held(*lock);
        nices->push_back(niceHere());
        return loadOf(sampleRows());
    });
    const auto loadsSeen = [&] {
        std::lock_guard held(*lock);
        return nices->size();
    };
    model.ensureLoaded();
    ASSERT_TRUE(waitUntil([&] { return model.ready(); }));
    for (int later = 1; later <= 2; ++later) {
        model.reload();
        ASSERT_TRUE(waitUntil([&] { return loadsSeen() == static_cast<std::size_t>(later) + 1; }));
    }
    ASSERT_TRUE(waitUntil([&] { return !model.loading(); }));
    std::lock_guard held(*lock);
    ASSERT_EQ(nices->size(), 3U);
    EXPECT_EQ((*nices)[0], window) << "the first read";
    for (std::size_t load = 1; load < nices->size(); ++load)
        EXPECT_EQ((*nices)[load], std::min(19, window + below_window::niceAboveTheWindow)) << "a later load";
    EXPECT_EQ(niceHere(), window);
}

// A load after a push brings every row again: the index the placing state finds them by, the
// order the page shows them in and the options of their labels (the tags, cities and companies
// the menus and the city column read) are made with the load, off the window's thread, for the first
// load and for each one that replaces rows. A sort asked for while the load read is the case
// beside it: the window sorts the rows itself as they land.
TEST(OrbitModelTest, TheRowsIndexAndOrderAreMadeWithTheLoadOffTheWindowsThread) {
    const std::uint64_t madeBefore = MacPlacing::indexesMadeHere();
    std::unique_ptr<MacOrbitModel> model(editableModel());
    const std::int64_t optionsBefore = OrbitMenus::shared().builds();
    const auto push = [&](const std::function<void()>& meanwhile) {
        const int loads = model->loads();
        model->reload();
        const std::uint64_t passedBefore = MacOrbitGrid::rowsPassedHere();
        meanwhile();
        EXPECT_TRUE(waitUntil([&] { return model->loads() > loads && !model->loading(); }));
        // The grid's city column reads the options as it draws the rows.
        EXPECT_EQ(model->options(), MacOrbitGrid::options(model->rows()));
        return MacOrbitGrid::rowsPassedHere() - passedBefore;
    };
    EXPECT_EQ(push([] {}), 0U) << "the window sorted a load's rows";
    EXPECT_EQ(push([] {}), 0U) << "the window sorted a load's rows";
    std::vector<std::string> sorted;
    EXPECT_EQ(push([&] {
                  model->clickHeader("person");
                  sorted = model->shownIDs();
              }),
              8U)
        << "as the header is clicked, and as the rows land";
    EXPECT_EQ(model->shownIDs(), sorted) << "the load's rows in the order asked for as they landed";
    EXPECT_EQ(MacPlacing::indexesMadeHere(), madeBefore) << "the window made an index of the rows";
    EXPECT_EQ(OrbitMenus::shared().builds(), optionsBefore) << "the window made the options of the rows";
    for (const char* id : {"a", "b", "c", "d"}) {
        const std::optional<std::size_t> position = model->placing().positionOf(id);
        ASSERT_TRUE(position) << id;
        EXPECT_EQ(model->rows()[*position].id, id);
    }
    EXPECT_FALSE(model->placing().positionOf("nobody"));
}

// A push brings every row again, and what the window held of the rows it replaces (the rows,
// their index, the grid's keys, the texts' hashes, the labels' options, the grid's rows) is let go on the
// pool: a block of 64 KiB or more freed on the window's thread sets the allocator to sort all its small free
// blocks, milliseconds in the middle of a click. The model answering for the rows it took is the case beside
// it. The People grid's rows follow the model, as on the page.
TEST(OrbitModelTest, WhatAPushReplacesIsFreedOffTheWindowsThread) {
    constexpr int people = 4000;
    std::vector<MacPersonRow> rows;
    for (int i = 0; i < people; ++i) {
        const std::string number = std::to_string(i);
        rows.push_back(orbitRow("p" + number, "Person " + number, {placed(Layer::family, Ring::inner)},
                                {"tag " + std::to_string(i % 97)}));
    }
    // Each push moves one more person to the second ring, as the phone's pushes do.
    auto moved = std::make_shared<std::atomic<int>>(0);
    MacOrbitModel model([rows, moved]() mutable {
        const int person = moved->fetch_add(1);
        if (person > 0) rows[static_cast<std::size_t>(person)].lines = {placed(Layer::family, Ring::second)};
        return loadOf(rows);
    });
    model.reload();
    ASSERT_TRUE(waitUntil([&] { return model.ready(); }));
    PeopleGridModel grid;  // as the People page follows the model
    grid.setPage(&model);
    for (const char* push : {"the first push", "the next one"}) {
        SCOPED_TRACE(push);
        const int loads = model.loads();
        const testing::LargeFreesHere frees(64 * 1024);
        model.reload();
        ASSERT_TRUE(waitUntil([&] { return model.loads() > loads && !model.loading(); }));
        EXPECT_EQ(frees.sizes(), std::vector<std::size_t>{}) << "the sizes of the blocks the window freed";
    }
    EXPECT_EQ(model.shown().size(), static_cast<std::size_t>(people));
    EXPECT_EQ(grid.rowCount(), people);
    const std::optional<std::size_t> movedLast = model.placing().positionOf("p2");
    ASSERT_TRUE(movedLast);
    EXPECT_EQ(model.rows()[*movedLast].name, "Person 2");
    EXPECT_EQ(model.rows()[*movedLast].lines.front().ring, Ring::second);
}

TEST(OrbitModelTest, UnplacedOnlySplitsTheMapRows) {
    std::unique_ptr<MacOrbitModel> model(readyModel());
    EXPECT_EQ(model->shown().size(), 4u);
    EXPECT_EQ(model->mapShownToken(), model->shownToken());
    EXPECT_EQ(model->unplacedTotal(), 2);

    model->setUnplacedOnly(true);
    std::vector<std::string> shown = model->shownIDs();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(model->mapShown().size(), 4u);
    EXPECT_NE(model->mapShownToken(), model->shownToken());
    ASSERT_TRUE(model->peopleFilterLine());
    EXPECT_EQ(model->peopleFilterLine()->hiddenCount, 2) << model->peopleFilterLine()->text();
}

// The unplaced count is kept through edits, which count again only the rows they changed: after
// each it is the count of the rows as they are.
TEST(OrbitModelTest, TheUnplacedCountFollowsEveryEdit) {
    std::unique_ptr<MacOrbitModel> model(editableModel());
    const auto counted = [&] {
        return static_cast<std::int64_t>(std::ranges::count_if(model->rows(), &MacPersonRow::isUnplaced));
    };
    const struct {
        const char* what;
        std::function<void()> edit;
        std::int64_t unplaced;
    } steps[] = {
        {"a pending line placed", [&] { model->setRing("d", "friend", 2); }, 1},
        {"a row's only line taken off", [&] { model->removeLine("a", "family"); }, 2},
        {"a tick", [&] { model->toggleSelect("b"); }, 2},
        {"the removal undone", [&] { model->undo(); }, 1},
        {"the placing undone", [&] { model->undo(); }, 2},
        {"a load",
         [&] {
             model->reload();
             ASSERT_TRUE(waitUntil([&] { return model->loads() == 2; }));
         },
         2},
        {"a ring after the load", [&] { model->setRing("d", "friend", 0); }, 1},
    };
    ASSERT_EQ(model->unplacedTotal(), 2);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.edit();
        EXPECT_EQ(model->unplacedTotal(), step.unplaced);
        EXPECT_EQ(model->unplacedTotal(), counted());
    }
}

TEST(OrbitModelTest, MapRowsLeaveTheDetailsOutAndThePageRowsKeepThem) {
    std::vector<MacPersonRow> rows = sampleRows();
    rows[0].details.photo = Bytes{1, 2, 3};
    rows[0].details.phones = {"+1 555 0100"};
    MacOrbitModel model([rows] { return loadOf(rows); });
    model.reload();
    ASSERT_TRUE(waitUntil([&] { return model.ready(); }));

    const std::vector<MacPersonRow>& light = model.map()->mapRows();
    const auto ann = std::ranges::find(light, std::string("a"), &MacPersonRow::id);
    ASSERT_NE(ann, light.end());
    ASSERT_TRUE(ann->details.photo) << "the map still knows Ann has a photo";
    EXPECT_TRUE(ann->details.photo->empty());
    EXPECT_TRUE(ann->details.phones.empty());
    EXPECT_EQ(ann->name, "Ann Lee");
    EXPECT_EQ(ann->lines, rows[0].lines);

    const MacPersonRow* full = model.placing().row("a");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->details.photo, (Bytes{1, 2, 3})) << "the page's own row keeps its photo";
    EXPECT_EQ(full->details.phones, std::vector<std::string>{"+1 555 0100"});

    // The map is laid out over the page's own rows, as it would be over the light ones.
    const MacOrbitMapLayout& laidOut = model.map()->mapLayout(990, 756, MacOrbitMapMetrics::standard());
    EXPECT_EQ(laidOut, MacOrbitMapLayout::build(light, std::nullopt, std::nullopt, 990, 756));
    EXPECT_FALSE(laidOut.dots.empty());
    EXPECT_TRUE(
        std::ranges::any_of(laidOut.dots, [](const MacMapDot& dot) { return dot.row == "a" && dot.photo; }));
}

TEST(OrbitModelTest, FilterAndSortWritesSaveOnlyTheSavedPart) {
    testing::ScratchDir dir;
    const auto file = dir.path() / "orbit-grid.json";
    std::unique_ptr<MacOrbitModel> model(readyModel(MacOrbitStores::inStateDir(dir.path())));
    ASSERT_FALSE(std::filesystem::exists(file)) << "the standard state is not written back";

    const std::string before = model->shownToken();
    model->setFilter(model->filter());
    EXPECT_NE(model->shownToken(), before) << "an equal filter still refreshes the rows";
    model->setSearchText("ann");
    EXPECT_EQ(model->shownIDs(), std::vector<std::string>{"a"});
    // The saves are written on their own thread, in the order asked.
    OrbitSaves::waitForDone();
    EXPECT_FALSE(std::filesystem::exists(file)) << "search is never saved";

    MacGridFilter typed = model->filter();
    typed.types = {Layer::business};
    model->setFilter(typed);
    OrbitSaves::waitForDone();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(MacGridStateStore::inStateDir(dir.path()).load("main").types,
              std::vector<Layer>{Layer::business});

    model->clickHeader("person");
    EXPECT_EQ(model->sort(), MacGridSort::nameSort());
    model->clickHeader("person");
    EXPECT_EQ(model->sort(), (MacGridSort{MacGridSort::Key::name, true})) << "the same header reverses";
    OrbitSaves::waitForDone();
    EXPECT_EQ(MacGridStateStore::inStateDir(dir.path()).load("main").sort, model->sort());

    // A new model starts from what was saved, search left out.
    MacOrbitModel again([] { return MacOrbitLoad{}; }, MacOrbitStores::inStateDir(dir.path()));
    EXPECT_EQ(again.sort(), model->sort());
    EXPECT_EQ(again.filter().types, std::set<Layer>{Layer::business});
    EXPECT_TRUE(again.filter().search.empty());
}

// A model made over saved choices takes them as they are and writes nothing back.
TEST(OrbitModelTest, RestoringTheGridStateSavesNothing) {
    testing::ScratchDir dir;
    MacGridState saved = MacGridState::standard();
    saved.sort = MacGridSort{MacGridSort::Key::city, true};
    saved.types = {Layer::business};
    saved.rings = {Ring::inner};
    MacGridStateStore::inStateDir(dir.path()).save(saved, "main");
    const auto file = dir.path() / "orbit-grid.json";
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    std::filesystem::last_write_time(file, longAgo);

    MacOrbitModel model([] { return MacOrbitLoad{}; }, MacOrbitStores::inStateDir(dir.path()));
    EXPECT_EQ(model.sort(), saved.sort);
    EXPECT_EQ(model.filter().types, std::set<Layer>{Layer::business});
    EXPECT_EQ(model.filter().rings, std::set<Ring>{Ring::inner});
    EXPECT_EQ(std::filesystem::last_write_time(file), longAgo);
}

TEST(OrbitModelTest, DamagedStoresReadAsStandardAndAFailedWriteKeepsTheChoice) {
    testing::ScratchDir dir;
    testing::writeText(dir.path() / "orbit-grid.json", "{not json");
    testing::writeText(dir.path() / "orbit-view.json", "[1]");
    MacOrbitModel model([] { return MacOrbitLoad{}; }, MacOrbitStores::inStateDir(dir.path()));
    EXPECT_EQ(model.sort(), MacGridSort::standard());
    EXPECT_EQ(model.view(), MacOrbitView::map);

    // A store whose folder is a file cannot be written.
    testing::writeText(dir.path() / "blocked", "");
    MacOrbitModel blocked([] { return MacOrbitLoad{}; }, MacOrbitStores::inStateDir(dir.path() / "blocked"));
    blocked.setView(MacOrbitView::grid);
    blocked.chooseSort("city");
    EXPECT_EQ(blocked.view(), MacOrbitView::grid);
    EXPECT_EQ(blocked.sort().key, MacGridSort::Key::city);

    MacOrbitModel saved([] { return MacOrbitLoad{}; }, MacOrbitStores::inStateDir(dir.path()));
    saved.setView(MacOrbitView::grid);
    EXPECT_TRUE(testing::pollUntil(
        [&] { return MacOrbitViewStore::inStateDir(dir.path()).load("main") == MacOrbitView::grid; }));
}

// From now on, fsync fails on the calling thread alone; threads it made before keep theirs.
bool refuseFsyncOnThisThread() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fsync, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Every switch between People and Orbit changes the view, and every click of a header, a filter
// or a column menu the grid's state or columns, so the caller never waits on the disk for them:
// each save is made, flushed, off the caller's thread, in the order asked. The caller is a
// thread of the test's own, whose fsync then fails, after the saving thread is made.
TEST(OrbitModelTest, ChoicesAreSavedOffTheCallersThread) {
    struct Choice {
        const char* what;
        // Makes the first (0) or the second (1) choice.
        std::function<void(MacOrbitModel&, OrbitColumns&, int)> make;
        // Whether the files under the folder hold that choice.
        std::function<bool(const std::filesystem::path&, int)> kept;
    };
    constexpr MacGridColumn column = MacGridColumn::kind;
    const Choice choices[] = {
        {"the view",
         [](MacOrbitModel& model, OrbitColumns&, int step) {
             model.setView(step == 0 ? MacOrbitView::grid : MacOrbitView::map);
         },
         [](const std::filesystem::path& dir, int step) {
             return MacOrbitViewStore::inStateDir(dir).load("main") ==
                    (step == 0 ? MacOrbitView::grid : MacOrbitView::map);
         }},
        {"the sort",
         [](MacOrbitModel& model, OrbitColumns&, int step) {
             model.chooseSort(step == 0 ? "city" : "added");
         },
         [](const std::filesystem::path& dir, int step) {
             return MacGridStateStore::inStateDir(dir).load("main").sort.key ==
                    (step == 0 ? MacGridSort::Key::city : MacGridSort::Key::added);
         }},
        {"the filter",
         [](MacOrbitModel& model, OrbitColumns&, int step) { model.setUnplacedOnly(step == 0); },
         [](const std::filesystem::path& dir, int step) {
             return MacGridStateStore::inStateDir(dir).load("main").unplacedOnly == (step == 0);
         }},
        {"a column", [](MacOrbitModel&, OrbitColumns& columns, int) { columns.toggle(column); },
         [](const std::filesystem::path& dir, int step) {
             return MacGridColumnsStore::inStateDir(dir).load("main").shows(column) ==
                    (step == 0 ? !MacGridColumns::standard().shows(column)
                               : MacGridColumns::standard().shows(column));
         }},
    };
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.what);
        testing::ScratchDir dir;
        const auto kept = [&](int step) {
            return testing::pollUntil([&] { return choice.kept(dir.path(), step); });
        };
        std::thread caller([&] {
            MacOrbitModel model([] { return MacOrbitLoad{}; }, MacOrbitStores::inStateDir(dir.path()));
            OrbitColumns columns(MacGridColumnsStore::inStateDir(dir.path()));
            choice.make(model, columns, 0);
            ASSERT_TRUE(kept(0));
            ASSERT_TRUE(refuseFsyncOnThisThread());
            choice.make(model, columns, 1);
            EXPECT_TRUE(kept(1));
        });
        caller.join();
    }
}

TEST(OrbitModelTest, TagChoicesLeaveOutFoldedTwins) {
    std::unique_ptr<MacOrbitModel> model(readyModel());
    // Ann has "Climbing" and "book club"; Bo's "climbing" and Cy's "Café" are known.
    EXPECT_EQ(model->labels()->tagChoices("a"), (std::vector<std::string>{"Climbing", "book club", "Café"}));
    EXPECT_EQ(model->labels()->tagChoices("nobody").size(), 3u)
        << "an unknown id is offered every known tag once";
}

// The city editor's rail: every city for an empty or blank query, else the cities whose folded
// name holds the folded query, in the options' order (most people first).
TEST(OrbitModelTest, CityRailMatchesFoldedQueries) {
    const std::vector<MacGridOptions::Value> options{{"Pleasanton", 5}, {"San Diego", 3}, {"Z\u00fcrich", 2}};
    struct Case {
        const char* query;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"", {"Pleasanton", "San Diego", "Z\u00fcrich"}},
        {" \t ", {"Pleasanton", "San Diego", "Z\u00fcrich"}},
        {"san", {"Pleasanton", "San Diego"}},
        {"  SAN ", {"Pleasanton", "San Diego"}},
        {"zurich", {"Z\u00fcrich"}},
        {"san d", {"San Diego"}},
        {"Lyon", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const auto& city : OrbitLabelEditor::cityMatches(options, c.query)) names.push_back(city.name);
        EXPECT_EQ(names, c.names) << "query \"" << c.query << "\"";
    }
}

TEST(OrbitModelTest, EqualWritesNotifyNoOne) {
    std::unique_ptr<MacOrbitModel> model(readyModel());
    QSignalSpy person(model.get(), &MacOrbitModel::openPersonChanged);
    QSignalSpy editor(model->labels(), &OrbitLabelEditor::editorChanged);
    QSignalSpy search(model.get(), &MacOrbitModel::aloneSearchChanged);
    model->setOpenPersonText("a");
    model->setOpenPersonText("a");
    model->labels()->setEditor(MacOpenEditor{"a", SyncLabelEdit::Field::city, false});
    model->labels()->setEditor(MacOpenEditor{"a", SyncLabelEdit::Field::city, false});
    model->setAloneSearchText("x");
    model->setAloneSearchText("x");
    EXPECT_EQ(person.count(), 1);
    EXPECT_EQ(editor.count(), 1);
    EXPECT_EQ(search.count(), 1);
}

// The tag list follows the tags the filter holds; a search, which leaves them, leaves it alone
// (it would make the whole list again on every keystroke).
TEST(OrbitModelTest, TagRowsChangeWithTheFilterTagsAndNotWithASearch) {
    std::unique_ptr<MacOrbitModel> model(readyModel());
    QSignalSpy rows(model->toolbar(), &OrbitToolbarChoices::tagRowsChanged);
    model->setSearchText("ann");
    model->setSearchText("");
    EXPECT_EQ(rows.count(), 0);
    MacGridFilter filter = model->filter();
    filter.tags = {"Café"};
    model->setFilter(filter);
    EXPECT_EQ(rows.count(), 1);
    QStringList selected;
    for (const QVariant& row : model->toolbar()->tagRows())
        if (row.toMap().value("selected").toBool()) selected << row.toMap().value("tag").toString();
    EXPECT_EQ(selected, QStringList{QString::fromUtf8("Café")});
    model->clearFilter();
    EXPECT_EQ(rows.count(), 2);
}

TEST(OrbitModelTest, SelectAllShownTogglesAndAFreshLoadKeepsTheSelection) {
    std::unique_ptr<MacOrbitModel> model(readyModel());
    QSignalSpy placing(model.get(), &MacOrbitModel::placingChanged);
    model->toggleSelectAllShown();
    EXPECT_EQ(model->placing().selection().size(), 4u);
    EXPECT_EQ(placing.count(), 1);
    model->reload();
    ASSERT_TRUE(waitUntil([&] { return model->loads() == 2; }));
    EXPECT_EQ(model->placing().selection().size(), 4u) << "same placing answer: the state carries over";
    model->toggleSelectAllShown();
    EXPECT_TRUE(model->placing().selection().empty());
}

// A load's rows come with the grid's keys made on the loader's thread; a Type added here and not
// placed yet stays on the row the load brings, and the filter and the counts read it there.
TEST(OrbitModelTest, ATypeAddedHereOutlivesALoadInWhatTheFilterReads) {
    std::unique_ptr<MacOrbitModel> model(editableModel());
    model->setUnplacedOnly(true);
    const std::vector<std::string> before = model->shownIDs();
    ASSERT_EQ(std::ranges::count(before, "a"), 0);
    model->editPlacing([](MacPlacing& placing) {
        placing.tapAddType("a");
        placing.pickType(Layer::community);
    });
    ASSERT_EQ(std::ranges::count(model->shownIDs(), "a"), 1);
    const std::int64_t unplaced = model->unplacedTotal();
    model->reload();
    ASSERT_TRUE(waitUntil([&] { return model->loads() == 2; }));
    ASSERT_TRUE(model->placing().row("a")->line(Layer::community).has_value()) << "the added Type was lost";
    EXPECT_EQ(std::ranges::count(model->shownIDs(), "a"), 1);
    EXPECT_EQ(model->shownIDs().size(), before.size() + 1);
    EXPECT_EQ(model->unplacedTotal(), unplaced);
}

// A load that cannot make its private folder names the folder and keeps the rows, the selection
// and the undo steps of the last load.
TEST(OrbitModelTest, ALoadThatCannotReadKeepsTheLastRows) {
    testing::ScratchDir dir;
    testing::writeText(dir.path() / "work", "");
    MacOrbitLoaderInputs inputs;
    inputs.workRoot = dir.path() / "work";
    const MacOrbitLoad unwritable = MacOrbitModel::peopleLoad(inputs);
    EXPECT_FALSE(unwritable.failed);
    ASSERT_TRUE(unwritable.readFailure);
    EXPECT_NE(unwritable.readFailure->find(inputs.workRoot.string() + " isn't writable"), std::string::npos);

    auto fails = std::make_shared<bool>(false);
    auto sink = std::make_shared<MacPreviewSink>(sampleRows(), Date::since1970(1'700'000'000));
    MacOrbitModel model([fails, sink, inputs] {
        if (*fails) return MacOrbitModel::peopleLoad(inputs);
        MacOrbitLoad load = loadOf(sampleRows());
        load.sink = sink;
        return load;
    });
    model.reload();
    ASSERT_TRUE(waitUntil([&] { return model.ready(); }));
    model.toggleSelect("a");
    model.cyclePull("a", "family");
    ASSERT_TRUE(model.notice()->canUndo());
    *fails = true;
    model.reload();
    ASSERT_TRUE(waitUntil([&] { return model.loads() == 2 && !model.loading(); }));
    EXPECT_EQ(model.rows().size(), sampleRows().size());
    EXPECT_EQ(model.shownIDs().size(), sampleRows().size());
    EXPECT_EQ(model.placing().selection(), std::set<std::string>{"a"});
    EXPECT_EQ(model.readProblem().toStdString(), *unwritable.readFailure);
    EXPECT_TRUE(model.notice()->canUndo());
}

// A read of a copy that would not end (a file from outside can make one) does not hold up the
// model's end: its statement stops at the next step.
TEST(OrbitModelTest, TheModelsEndStopsAReadThatIsStillRunning) {
    testing::ScratchDir dir;
    { testing::FixtureDb(dir.path() / "chat.db").exec(testing::kMessagesSchema); }
    auto reading = std::make_shared<std::atomic<bool>>(false);
    auto rows = std::make_shared<std::atomic<std::int64_t>>(0);
    auto ended = std::make_shared<std::string>();
    constexpr std::int64_t kGiveUp = 5'000'000;
    auto model = std::make_unique<MacOrbitModel>([=, path = dir.path()] {
        try {
            ReadOnlyDatabase copy = ReadOnlyDatabase::snapshot(path / "chat.db", path / "work", std::nullopt,
                                                               ReadOnlyDatabase::Policy::metadata);
            copy.each("with recursive c(x) as (select 1 union all select x + 1 from c) select x from c",
                      [&](const ReadOnlyDatabase::Row&) {
                          reading->store(true);
                          if (++*rows == kGiveUp) throw std::runtime_error("gave up");
                      });
        } catch (const std::exception& error) {
            *ended = error.what();
        }
        return MacOrbitLoad{};
    });
    model->reload();
    ASSERT_TRUE(waitUntil([&] { return reading->load(); }));
    model.reset();
    EXPECT_EQ(*ended, "sqlite: read cancelled");
    EXPECT_LT(rows->load(), kGiveUp);
}

// Edits of lines and of labels reach every filter and sort as rows made afresh would, and the
// tag counts: the page keeps what it works out of the rows' texts while only lines change.
TEST(OrbitModelTest, EditsReachTheFilterSortAndTagCountsAsFreshRowsWould) {
    std::unique_ptr<MacOrbitModel> model(editableModel());
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"place an unplaced line", [&] { model->setRing("d", "friend", 0); }},
        {"move a ring", [&] { model->setRing("a", "family", 4); }},
        {"remove a line", [&] { model->removeLine("c", "business"); }},
        {"undo", [&] { model->undo(); }},
        {"tag", [&] { model->labels()->addTag("a", "Zebra"); }},
        {"city", [&] { model->labels()->setCity("c", "Oslo"); }},
        {"untag", [&] { model->labels()->toggleTag("a", "Climbing"); }},
    };
    const std::vector<std::pair<const char*, std::function<void()>>> views = {
        {"by ring", [&] { model->clickHeader("ring"); }},
        {"by Type", [&] { model->clickHeader("type"); }},
        {"by pull", [&] { model->clickHeader("pull"); }},
        {"by name, reversed",
         [&] {
             model->clickHeader("person");
             model->clickHeader("person");
         }},
        {"unplaced only", [&] { model->setUnplacedOnly(true); }},
        {"search zebra", [&] { model->setSearchText("zebra"); }},
        {"search oslo", [&] { model->setSearchText("oslo"); }},
    };
    const auto fresh = [&] {
        return MacOrbitGrid::shownIndexes(model->rows(), model->filter(), model->sort(),
                                          model->placing().now(), {}, model->linkedInMarks());
    };
    for (const auto& [edit, doEdit] : edits) {
        doEdit();
        EXPECT_EQ(model->tagCounts(), MacNav::tagCounts(model->rows())) << edit;
        for (const auto& [view, show] : views) {
            show();
            EXPECT_EQ(model->shown(), fresh()) << edit << ", " << view;
            model->clearFilter();
            model->setSort(MacGridSort::standard());
        }
    }
    EXPECT_TRUE(model->placing().row("a")->lines.front().ring == Ring::outer) << "the edits took";
}

// The copy of the rows the other models share is the page's rows but for the photos' bytes at
// every change: the load's own copy, a new one after an edit, and after a load that kept a Type
// picked meanwhile. The window's thread copies none of it whole: a load's is made on the
// loader's thread, and an edit's by its first reader, on the reader's thread.
TEST(OrbitModelTest, TheSharedRowsAreThePageRowsAfterEveryChange) {
    std::unique_ptr<MacOrbitModel> model(new MacOrbitModel([] {
        MacOrbitLoad load = loadOf({orbitRow("a", "Ann Lee", {placed(Layer::family, Ring::inner)}),
                                    orbitRow("b", "Bo Chan", {}),
                                    orbitRow("c", "Cy Diaz", {placed(Layer::business, Ring::third)})});
        load.people[0].details.photo = Bytes{1, 2, 3};
        load.sink = std::make_shared<MacPreviewSink>();
        load.labelSink = std::make_shared<SwitchingLabelSink>();
        return load;
    }));
    const auto reload = [&] {
        const int before = model->loads();
        model->reload();
        ASSERT_TRUE(waitUntil([&] { return model->loads() > before; }));
    };
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"the first load", reload},
        {"a ring", [&] { model->setRing("a", "family", 4); }},
        {"a tag", [&] { model->labels()->addTag("c", "Zebra"); }},
        {"a Type picked",
         [&] {
             model->picker()->tapPlace("b");
             model->picker()->pickType("friend");
         }},
        {"a load keeping the picked Type", reload},
        {"a load", reload},
        {"a ring and a tag, the copy taken between them and read after",
         [&] {
             model->setRing("a", "family", 1);
             EXPECT_FALSE(model->sharedPeople()->made());
             model->labels()->addTag("a", "Otter");
         }},
    };
    const auto faceless = [&] {
        std::vector<MacPersonRow> rows = model->rows();
        for (MacPersonRow& row : rows)
            if (row.details.photo) row.details.photo = Bytes{};
        return rows;
    };
    std::shared_ptr<const std::vector<MacPersonRow>> last;
    for (const auto& [change, make] : changes) {
        make();
        const auto people = model->sharedPeople();
        // A visit reads the rows where they stand, the edits in their places, and makes none.
        const bool madeBefore = people->made();
        std::vector<MacPersonRow> visited;
        people->visit([&](const MacPersonRow& row) { visited.push_back(row); });
        EXPECT_EQ(visited, faceless()) << change << ": visited";
        EXPECT_EQ(people->made(), madeBefore) << change << ": the visit made the rows";
        std::shared_ptr<const std::vector<MacPersonRow>> readElsewhere;
        std::thread([&] { readElsewhere = people->rows(); }).join();
        EXPECT_NE(people->madeOn(), std::this_thread::get_id())
            << change << ": copied on the window's thread";
        const auto shared = model->sharedRows();
        ASSERT_TRUE(shared) << change;
        EXPECT_EQ(shared, readElsewhere) << change;
        EXPECT_EQ(*shared, faceless()) << change;
        EXPECT_NE(shared, last) << change << ": the last copy was kept";
        EXPECT_EQ(model->sharedRows(), shared) << change << ": one copy between two changes";
        last = shared;
    }
    ASSERT_NE(model->placing().row("b"), nullptr);
    EXPECT_FALSE(model->placing().row("b")->lines.empty()) << "the picked Type was kept by the loads";
    EXPECT_EQ(model->placing().row("a")->details.photo, (Bytes{1, 2, 3}))
        << "the page's own row keeps its photo";
}

// The grid's rows follow a new order or set of rows without a reset, which would rebuild every
// row item of the list.
TEST(GridModelTest, ANewOrderOrSetOfRowsUpdatesWithoutAReset) {
    std::unique_ptr<MacOrbitModel> model(readyModel());
    PeopleGridModel grid;
    grid.setPage(model.get());
    QSignalSpy resets(&grid, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&grid, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&grid, &QAbstractItemModel::rowsInserted);
    const auto ids = [&] {
        std::vector<std::string> out;
        for (int row = 0; row < grid.rowCount(); ++row)
            out.push_back(grid.data(grid.index(row), PeopleGridModel::RowIdRole).toString().toStdString());
        return out;
    };
    ASSERT_EQ(ids(), model->shownIDs());

    model->setSearchText("ann");
    EXPECT_EQ(ids(), std::vector<std::string>{"a"});
    EXPECT_EQ(removed.count(), 1);
    model->setSearchText("");
    EXPECT_EQ(ids(), model->shownIDs());
    EXPECT_EQ(inserted.count(), 1);
    model->clickHeader("person");
    const std::vector<std::string> byName = ids();
    model->clickHeader("person");
    EXPECT_EQ(ids(), model->shownIDs());
    EXPECT_NE(ids(), byName) << "the reversed sort is a new order";
    EXPECT_EQ(grid.idAt(0).toStdString(), model->shownIDs().front());
    EXPECT_EQ(resets.count(), 0);
}

// The rows the grid model's dataChanged signals have named since the last call.
std::set<int> takeChangedRows(QSignalSpy& changed) {
    std::set<int> rows;
    for (const QList<QVariant>& args : changed)
        for (int row = args[0].toModelIndex().row(); row <= args[1].toModelIndex().row(); ++row)
            rows.insert(row);
    changed.clear();
    return rows;
}

// A new order updates the rows whose person changed, but not those the list read while it took
// the new order: their row items were built for the new order already.
TEST(GridModelTest, ANewOrderUpdatesTheChangedRowsTheListDidNotReadMeanwhile) {
    std::unique_ptr<MacOrbitModel> model(readyModel());
    PeopleGridModel grid;
    grid.setPage(model.get());
    model->clickHeader("person");
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    const auto changedRows = [&] { return takeChangedRows(changed); };
    std::set<int> read;
    QObject::connect(&grid, &PeopleGridModel::reordered, [&] {
        for (int row : read) grid.data(grid.index(row), PeopleGridModel::NameRole);
    });

    model->clickHeader("person");  // reversed: every row shows another person
    EXPECT_EQ(changedRows(), (std::set<int>{0, 1, 2, 3}));
    read = {0, 2};
    model->clickHeader("person");
    EXPECT_EQ(changedRows(), (std::set<int>{1, 3}));
    EXPECT_EQ(grid.data(grid.index(1), PeopleGridModel::RowIdRole).toString().toStdString(),
              model->shownIDs()[1]);
}

// A ring that re-sorts its row (the standard sort is by ring) moves that one row: the rows it
// passes keep their row items and are not bound again; only rows that show something new are.
TEST(GridModelTest, ARingThatReSortsItsRowMovesOnlyThatRow) {
    std::unique_ptr<MacOrbitModel> model(new MacOrbitModel([] {
        MacOrbitLoad load = loadOf({orbitRow("a", "Ann", {placed(Layer::family, Ring::inner)}),
                                    orbitRow("b", "Bo", {placed(Layer::family, Ring::second)}),
                                    orbitRow("c", "Cy", {placed(Layer::family, Ring::third)}),
                                    orbitRow("d", "Di", {placed(Layer::family, Ring::fourth)}),
                                    orbitRow("e", "Ed", {placed(Layer::family, Ring::outer)})});
        load.sink = std::make_shared<MacPreviewSink>();
        load.labelSink = std::make_shared<SwitchingLabelSink>();
        return load;
    }));
    model->reload();
    ASSERT_TRUE(waitUntil([&] { return model->ready(); }));
    PeopleGridModel grid;
    grid.setPage(model.get());
    ASSERT_EQ(model->shownIDs(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    QSignalSpy moved(&grid, &QAbstractItemModel::rowsMoved);
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    QSignalSpy reordered(&grid, &PeopleGridModel::reordered);
    QSignalSpy others[] = {QSignalSpy(&grid, &QAbstractItemModel::rowsInserted),
                           QSignalSpy(&grid, &QAbstractItemModel::rowsRemoved),
                           QSignalSpy(&grid, &QAbstractItemModel::modelReset)};
    const auto ids = [&] {
        std::vector<std::string> out;
        for (int row = 0; row < grid.rowCount(); ++row) out.push_back(grid.idAt(row).toStdString());
        return out;
    };
    struct Step {
        const char* what;
        const char* row;
        int ring;
        std::vector<std::string> order;
        // The rows that show something new: the edited one and the one the focus left.
        std::set<std::string> rebound;
    };
    const Step steps[] = {
        {"the top row down past the others", "a", 4, {"b", "c", "d", "a", "e"}, {"a"}},
        {"and back up to the top", "a", 0, {"a", "b", "c", "d", "e"}, {"a"}},
        {"another row up, the focus leaving the first", "d", 0, {"a", "d", "b", "c", "e"}, {"a", "d"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        moved.clear();
        changed.clear();
        reordered.clear();
        model->setRing(step.row, "family", step.ring);
        ASSERT_EQ(model->shownIDs(), step.order);
        EXPECT_EQ(ids(), step.order);
        EXPECT_EQ(moved.count(), 1);
        EXPECT_EQ(reordered.count(), 1) << "the list keeps its top row in view";
        std::set<int> expected;
        for (const std::string& id : step.rebound) expected.insert(grid.indexOf(QString::fromStdString(id)));
        EXPECT_EQ(takeChangedRows(changed), expected);
        EXPECT_EQ(grid.data(grid.index(grid.indexOf(step.row)), PeopleGridModel::LinesRole)
                              .value<QList<int>>()
                              .front() >>
                          4 &
                      0xf,
                  step.ring + 1);
    }
    for (QSignalSpy& spy : others) EXPECT_EQ(spy.count(), 0);
}

// Between loads a row is told by its id, not its place among the page's rows: a load whose people
// stand where others stood shows them.
TEST(GridModelTest, ALoadOfOtherPeopleInTheSamePlacesShowsThem) {
    auto second = std::make_shared<std::atomic<bool>>(false);
    MacOrbitModel model([second] {
        return loadOf(*second ? std::vector<MacPersonRow>{orbitRow("x", "Xi"), orbitRow("y", "Yu")}
                              : std::vector<MacPersonRow>{orbitRow("a", "Ann"), orbitRow("b", "Bo")});
    });
    model.reload();
    ASSERT_TRUE(waitUntil([&] { return model.ready(); }));
    PeopleGridModel grid;
    grid.setPage(&model);
    *second = true;
    model.reload();
    ASSERT_TRUE(waitUntil([&] { return model.loads() == 2; }));
    EXPECT_EQ(grid.idAt(0).toStdString(), "x");
    EXPECT_EQ(grid.idAt(1).toStdString(), "y");
    EXPECT_EQ(grid.data(grid.index(1), PeopleGridModel::RowIdRole).toString().toStdString(), "y");
}

// The grid keeps each person's hash through searches and sorts, so what it must see anew is an
// edit, a LinkedIn mark and the label sink's reach: each still updates the row that shows it.
TEST(GridModelTest, AfterASearchEditsMarksAndTheLabelReachStillUpdateTheirRow) {
    auto labels = std::make_shared<SwitchingLabelSink>();
    std::unique_ptr<MacOrbitModel> model(editableModel(labels));
    PeopleGridModel grid;
    grid.setPage(model.get());
    model->setSearchText("a");
    model->setSearchText("");
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    const auto changedRows = [&] { return takeChangedRows(changed); };
    const auto at = [&](const char* id) { return grid.indexOf(QString::fromLatin1(id)); };
    const auto role = [&](const char* id, PeopleGridModel::Role role) {
        return grid.data(grid.index(at(id)), role);
    };

    model->setRing("d", "friend", 1);
    EXPECT_TRUE(changedRows().contains(at("d")));
    EXPECT_EQ(role("d", PeopleGridModel::LinesRole).value<QList<int>>().front() >> 4 & 0xf, 2)
        << "the second ring";

    model->setSearchText("");
    model->labels()->addTag("d", "Zebra");
    EXPECT_TRUE(changedRows().contains(at("d")));
    EXPECT_EQ(role("d", PeopleGridModel::TagsRole).toString(), QStringLiteral("\u2068Zebra\u2069"));

    model->setSearchText("");
    model->setLinkedInMarks({{"b", LinkedInGridMark::confirmed("Example Co")}});
    EXPECT_EQ(changedRows(), std::set<int>{at("b")});
    EXPECT_EQ(role("b", PeopleGridModel::LinkedInRole).toString(), QStringLiteral("confirmed"));

    const QString before = role("b", PeopleGridModel::LabelsWhyRole).toString();
    labels->unplaced = true;
    model->setSearchText("");
    EXPECT_TRUE(changedRows().contains(at("b")));
    EXPECT_NE(role("b", PeopleGridModel::LabelsWhyRole).toString(), before);
}

// An edit hashes again only the rows it changed: the edited row, a tick given or taken, the rows
// the focus left and reached. Each of them is updated and shows its change; the others are not.
TEST(GridModelTest, AnEditHashesAgainOnlyTheRowsItChanged) {
    std::unique_ptr<MacOrbitModel> model(editableModel());
    PeopleGridModel grid;
    grid.setPage(model.get());
    model->clickHeader("person");  // by name: the edits below keep the order
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    const auto at = [&](const char* id) { return grid.indexOf(QString::fromLatin1(id)); };
    const auto focused = [&](const char* id) {
        return grid.data(grid.index(at(id)), PeopleGridModel::FocusedRole).toBool();
    };
    struct Step {
        const char* what;
        std::function<void()> edit;
        std::set<std::string> rows;
    };
    const Step steps[] = {
        {"a ring, which focuses the line", [&] { model->setRing("c", "business", 1); }, {"c"}},
        {"a tick", [&] { model->toggleSelect("a"); }, {"a"}},
        {"the tick taken off", [&] { model->toggleSelect("a"); }, {"a"}},
        {"the focus to another row", [&] { model->focusLine("a", "family"); }, {"a", "c"}},
        {"the focus to the line it is on", [&] { model->focusLine("a", "family"); }, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        changed.clear();
        const std::size_t hashedBefore = grid.rowsHashed();
        step.edit();
        std::set<int> expected;
        for (const std::string& id : step.rows) expected.insert(at(id.c_str()));
        EXPECT_EQ(grid.rowsHashed() - hashedBefore, step.rows.size());
        std::set<int> updated = takeChangedRows(changed);
        // A row hashed again that shows the same is left as it is.
        EXPECT_TRUE(std::ranges::includes(expected, updated));
    }
    EXPECT_TRUE(focused("a"));
    EXPECT_FALSE(focused("c")) << "the row the focus left still shows it";
    EXPECT_EQ(
        grid.data(grid.index(at("c")), PeopleGridModel::LinesRole).value<QList<int>>().front() >> 4 & 0xf, 2)
        << "the second ring";
}

// A push brings every row again: the load hashes the rows' texts off the window's thread, and the
// grid takes them, hashing none itself, while it still updates a row whose words the load
// changed. Marks that came while the load read were not the ones it hashed with: the grid hashes
// the rows itself then.
TEST(GridModelTest, ALoadsRowsComeWithTheirTextsHashedOffTheWindowsThread) {
    auto rows = std::make_shared<std::vector<MacPersonRow>>(sampleRows());
    auto lock = std::make_shared<std::mutex>();
    MacOrbitModel model([rows, lock] {
        std::lock_guard held(*lock);
        return loadOf(*rows);
    });
    model.reload();
    ASSERT_TRUE(waitUntil([&] { return model.ready(); }));
    PeopleGridModel grid;
    grid.setPage(&model);
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    const auto load = [&](const std::function<void()>& meanwhile) {
        const int loads = model.loads();
        model.reload();
        meanwhile();
        return waitUntil([&] { return model.loads() > loads && !model.loading(); });
    };
    struct Case {
        const char* what;
        std::function<void()> change;  // of the rows the next load reads
        std::function<void()> meanwhile;
        std::size_t hashedHere;  // the marks: each row as they come, and again as the load lands
        std::set<std::string> updated;
    };
    const auto tagOf = [&](const char* id, const char* tag) {
        return [&, id, tag] {
            std::lock_guard held(*lock);
            for (MacPersonRow& row : *rows)
                if (row.id == id) row.tags = {tag};
        };
    };
    const Case cases[] = {
        {"the same rows again", [] {}, [] {}, 0, {}},
        {"a row's tag changed", tagOf("b", "Bouldering"), [] {}, 0, {"b"}},
        {"marks came as the load read",
         [] {},
         [&] {
             model.setLinkedInMarks({{"c", LinkedInGridMark::confirmed("Example Co")}});
         },
         8,
         {"c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        changed.clear();
        const std::size_t before = grid.textsHashed();
        ASSERT_TRUE(load(c.meanwhile));
        EXPECT_EQ(grid.textsHashed() - before, c.hashedHere);
        std::set<int> expected;
        for (const std::string& id : c.updated) expected.insert(grid.indexOf(QString::fromStdString(id)));
        EXPECT_EQ(takeChangedRows(changed), expected);
    }
    EXPECT_TRUE(grid.data(grid.index(grid.indexOf("b")), PeopleGridModel::TagsRole)
                    .toString()
                    .contains(QStringLiteral("Bouldering")));
}

// The page builds a new grid on every visit: the grid takes back the rows the last one left with
// the page and hashes no person again while nothing changed, and all of them after a LinkedIn
// mark came while no grid showed (its rows still read the mark).
TEST(GridModelTest, AGridMadeAgainTakesBackThePageRowsAndHashesOnlyWhatChangedMeanwhile) {
    std::unique_ptr<MacOrbitModel> model(editableModel(std::make_shared<SwitchingLabelSink>()));
    const auto shownIds = [](const PeopleGridModel& grid) {
        std::vector<std::string> ids;
        for (int row = 0; row < grid.rowCount(); ++row)
            ids.push_back(grid.data(grid.index(row), PeopleGridModel::RowIdRole).toString().toStdString());
        return ids;
    };
    {
        PeopleGridModel first;
        first.setPage(model.get());
        EXPECT_EQ(first.rowsHashed(), model->shownIDs().size());
    }
    {
        PeopleGridModel again;
        again.setPage(model.get());
        EXPECT_EQ(again.rowsHashed(), 0U);
        EXPECT_EQ(shownIds(again), model->shownIDs());
    }
    model->setLinkedInMarks({{"b", LinkedInGridMark::confirmed("Example Co")}});
    PeopleGridModel marked;
    marked.setPage(model.get());
    EXPECT_EQ(marked.rowsHashed(), model->shownIDs().size());
    EXPECT_EQ(shownIds(marked), model->shownIDs());
    EXPECT_EQ(marked.data(marked.index(marked.indexOf("b")), PeopleGridModel::LinkedInRole).toString(),
              QStringLiteral("confirmed"));
    // It follows the page on from there: an edit updates the row that shows it.
    QSignalSpy changed(&marked, &QAbstractItemModel::dataChanged);
    model->setRing("d", "friend", 1);
    EXPECT_TRUE(takeChangedRows(changed).contains(marked.indexOf("d")));
}

}  // namespace orbit_model_test
}  // namespace plimsy

// The words of the LinkedIn and Reconnect page models' refused writes, act by act at the model:
// each act that stores, made with its write refused (a full disk, a read-only folder, a refused
// permission) in the state folder, says so where it was made (the page's toast, or the person
// card's LinkedIn line for an act made on a card) in the model's own words with the folder and
// the cause, claims nothing as done, and keeps what was saved before. Which acts the window has
// is found at the act door by act_door_walk_test.cpp, which fails each of them in the window.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <future>
#include <set>

#include "app/linkedin-page/linkedin_card_block.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/orbit/orbit_saves.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "app/tests/app_test_support.h"
#include "app/tests/linkedin_orbit_people.h"
#include "people/linkedin/linkedin_host_store.h"
#include "signals/linkedin-page/linkedin_import_words.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/shell/save_failure.h"
#include "tools/sample-source/linkedin_export.h"
#include "tools/testsupport/faults/settings_faults.h"
#include "tools/testsupport/faults/write_faults.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/window_thread_watch.h"

namespace plimsy {
namespace write_fault_walk_test {

namespace fs = std::filesystem;
using faults::WriteFault;
using faults::WriteFaults;
using testing::ScratchDir;
using testing::testsOwnIo;
using testing::waitUntil;

// The words a refused write of the state folder must carry, for each fault.
std::string folderWords(const fs::path& state, WriteFault fault) {
    // Two faults are matched by name and whatever is left becomes notAllowed, so a value added to
    // WriteFault would silently expect the permission words until it gets its own branch here.
    const SaveFailure::Cause cause = fault == WriteFault::diskFull   ? SaveFailure::Cause::diskFull
                                     : fault == WriteFault::readOnly ? SaveFailure::Cause::readOnly
                                                                     : SaveFailure::Cause::notAllowed;
    // The sentence comes from the application's own copy function, so rewording it does not break
    // these tests; what they pin is the folder and the cause put into it.
    return SaveFailureCopy::cantBeWritten(SaveFailure{state.string(), cause});
}

// ---- The LinkedIn page.

struct LinkedInWalk {
    // Members are destroyed in reverse order, which matters here: the card block holds a bare
    // pointer to the model, the model reaches the orbit through a callback, and all of them work
    // inside the scratch folder, so the folder is declared first and the card last.
    ScratchDir dir;
    std::shared_ptr<AppSettings> settings = testing::memorySettings();
    std::unique_ptr<MacOrbitModel> orbit;
    std::unique_ptr<LinkedInMacModel> model;
    std::unique_ptr<LinkedInCardBlock> card;
    // The faults are laid on this folder alone. The export, the work folder and the cache are its
    // siblings, so reading the archive and unpacking it are not what gets refused.
    fs::path state() const { return dir / "state"; }

    // Builds a model that has already imported a sample export with writes working, so the acts
    // have rows to work on and there is an earlier state to lose.
    LinkedInWalk() {
        const fs::path file = dir / "downloads" / "export.zip";
        const auto sample =
            writeLinkedInExport(file, SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny());
        // The people are made from the same sample as the export, so that connections can be
        // matched against them and the rows fall into the different in-phone states the acts look
        // for.
        orbit = testing::linkedInOrbitModel(sample);
        model = std::make_unique<LinkedInMacModel>(
            LinkedInMacModel::Environment{state(), dir / "work", settings, nullptr, {}, dir / "cache"});
        // The callback captures this, so a walk must stay at the address where it was built.
        model->orbitModel = [this] { return orbit.get(); };
        model->isPaired = [] { return true; };
        settle();
        model->importArchive(file);
        // An import is over when step() holds nothing. EXPECT is used because gtest's ASSERT
        // macros return from the function and do not compile in a constructor; the acts' test
        // checks for itself that rows arrived.
        EXPECT_TRUE(waitUntil([&] { return !model->step().has_value(); }));
        settle();
        card = std::make_unique<LinkedInCardBlock>(model.get());
    }
    // Work finished on the pool reports back through the event loop, and handling that report may
    // start more work, so waiting and processing events alternate. Four rounds cover a chain of
    // that length; an act with a longer chain would need more.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            model->waitForWork();
            QCoreApplication::processEvents();
        }
    }
    // Returns a copy of the first match in snapshot order, so the row stays usable after an act
    // has replaced the snapshot. With no match the result is empty.
    std::optional<LinkedInListRow> rowWhere(const std::function<bool(const LinkedInListRow&)>& wanted) const {
        for (const auto& row : model->snapshot().rows)
            if (wanted(row)) return row;
        return std::nullopt;
    }
    // What is stored, as the next start would read it: read off the window's thread, where the
    // store's lock may still be held by a refused write winding down on the model's pool.
    std::vector<LinkedInRecord> stored() {
        // The launch policy is named because the default one may defer the lambda and run it
        // inside get(), which would be on the window's thread after all.
        return std::async(std::launch::async, [this] { return model->macStore().records(); }).get();
    }
};

void selectOnly(LinkedInWalk& walk, const LinkedInListRow& row) {
    // One walk serves all the acts, so a row selected for tagSelection can still be selected when
    // archiveSelection picks the first row not in the phone again; clicking is skipped then.
    if (!walk.model->selection().contains(row.id())) walk.model->click(row, false);
}

// One entry of the table the LinkedIn test walks. An act that returns an id gets two further
// checks, on answeredHere() and on the strip; one that returns nullopt skips them and is judged by
// its message and the stored records.
struct LinkedInAct {
    const char* name;  // the model's function the act goes through
    bool onCard;       // made on a person card's LinkedIn block
    // Makes the act; the connection it answers, to check that it is not left as answered.
    std::function<std::optional<std::string>(LinkedInWalk&)> act;
};

// The acts use the rows they find without testing for an empty result, so the tiny sample must
// hold a row in every state asked for below. Refused writes leave those states as they were, which
// is why later acts still find theirs.
std::vector<LinkedInAct> linkedInActs() {
    const auto toConfirm = [](const LinkedInListRow& row) {
        return row.inPhoneState() == LinkedInInPhone::toConfirm;
    };
    // A narrower case of confirmed: the match must also have been made automatically, since that
    // is what undoAuto takes back.
    const auto confirmedAuto = [](const LinkedInListRow& row) {
        return row.inPhoneState() == LinkedInInPhone::confirmed && row.row().matchAuto;
    };
    const auto confirmed = [](const LinkedInListRow& row) {
        return row.inPhoneState() == LinkedInInPhone::confirmed;
    };
    const auto notInPhone = [](const LinkedInListRow& row) {
        return row.inPhoneState() == LinkedInInPhone::notInPhone;
    };
    using Url = std::optional<std::string>;
    // The acts capture by copy because the returned vector outlives the predicates, which are
    // locals of this function.
    return {
        {"answer", false,
         [=](LinkedInWalk& w) -> Url {
             const auto row = w.rowWhere(toConfirm);
             w.model->answer(SyncLinkedInAnswer::Kind::notInPhone, row->id());
             return row->id();
         }},
        {"unlink", false,
         [=](LinkedInWalk& w) -> Url {
             const auto row = w.rowWhere(confirmed);
             w.model->unlink(*row);
             return row->id();
         }},
        {"confirmMatch", false,
         [=](LinkedInWalk& w) -> Url {
             const auto row = w.rowWhere(toConfirm);
             w.model->confirmMatch(row->record);
             return row->id();
         }},
        {"update", false,
         [=](LinkedInWalk& w) -> Url {
             const auto row = w.rowWhere(toConfirm);
             // The change offers "New Co" in place of "Old Co", and the set passed to update names
             // "company" as the field to write; the two have to agree for the act to have
             // something to store.
             const std::vector<LinkedInMacUpdateField> fields{
                 {LinkedInMacUpdateField::Field::company, std::string("Old Co"), "New Co", "replace"}};
             w.model->update(*row, fields, {"company"});
             return row->id();
         }},
        {"undoAuto", false,
         [=](LinkedInWalk& w) -> Url {
             w.model->undoAuto(*w.rowWhere(confirmedAuto));
             return std::nullopt;
         }},
        {"setPlaces", false,
         [=](LinkedInWalk& w) -> Url {
             w.model->setPlaces(*w.rowWhere(notInPhone),
                                {LinkedInPlace{Layer::business, Ring::second, std::nullopt, std::nullopt}},
                                "Placed");
             return std::nullopt;
         }},
        {"applyAll", false,
         [=](LinkedInWalk& w) -> Url {
             const auto row = w.rowWhere(toConfirm);
             // Just the confirm list is filled, with one row, so the plan's single effect is a
             // match whose id can be checked afterwards.
             LinkedInApplyAll plan;
             plan.confirm = {*row};
             w.model->applyAll(plan);
             return row->id();
         }},
        {"confirmAll", false,
         [=](LinkedInWalk& w) -> Url {
             w.model->confirmAll();
             // confirmAll takes no row, so the first one still waiting in the snapshot stands for
             // those it tried to answer.
             return w.model->snapshot().toConfirm.front().id();
         }},
        {"reconnect", false,
         [=](LinkedInWalk& w) -> Url {
             w.model->reconnect(std::string("Denver"), {w.rowWhere(notInPhone)->id()});
             return std::nullopt;
         }},
        {"tagSelection", false,
         [=](LinkedInWalk& w) -> Url {
             selectOnly(w, *w.rowWhere(notInPhone));
             w.model->tagSelection("climbing");
             return std::nullopt;
         }},
        {"archiveSelection", false,
         [=](LinkedInWalk& w) -> Url {
             const auto row = w.rowWhere(notInPhone);
             selectOnly(w, *row);
             w.model->archiveSelection();
             return row->id();
         }},
        {"perform", false,
         [=](LinkedInWalk& w) -> Url {
             // Archives as archiveSelection does, but on a row handed over directly, so no
             // selection is needed first.
             const auto row = w.rowWhere(notInPhone);
             w.model->perform(LinkedInActionItem::archive, *row);
             return row->id();
         }},
        // The same answers made on a person card.
        {"samePerson", true,
         [=](LinkedInWalk& w) -> Url {
             // From here on the act enters through the card block, which takes the id as a
             // QString, and the refusal is expected in cardLine() with the page's toast left
             // empty.
             const auto row = w.rowWhere(toConfirm);
             w.card->samePerson(QString::fromStdString(row->id()));
             return row->id();
         }},
        {"notThem", true,
         [=](LinkedInWalk& w) -> Url {
             const auto row = w.rowWhere(toConfirm);
             w.card->notThem(QString::fromStdString(row->id()));
             return row->id();
         }},
        {"undoAuto", true,
         [=](LinkedInWalk& w) -> Url {
             w.card->undoAuto(QString::fromStdString(w.rowWhere(confirmedAuto)->id()));
             return std::nullopt;
         }},
    };
}

// The walk is new for each fault but shared by all acts under it. That works because a refused act
// must change nothing, so every act starts from the same records.
TEST(WriteFaultWalk, EveryLinkedInActSaysItsRefusalWhereItWasMade) {
    for (WriteFault fault : faults::allWriteFaults) {
        SCOPED_TRACE(faults::nameOf(fault));
        LinkedInWalk walk;
        // Stops here if the import brought no rows, before any act dereferences a row that was not
        // found.
        ASSERT_FALSE(walk.model->snapshot().rows.empty());
        const std::vector<LinkedInRecord> before = walk.stored();
        const std::string words = folderWords(walk.state(), fault);
        for (const LinkedInAct& act : linkedInActs()) {
            SCOPED_TRACE(std::string(act.name) + (act.onCard ? " on a card" : ""));
            // Every act expects the same sentence, so a message left by the act before would pass
            // for this one's. Both places are emptied first.
            walk.model->setToast(std::nullopt);
            walk.model->setCardLine(std::nullopt);
            std::optional<std::string> answered;
            {
                // The refusal has to last through settle(), because the write may run on the
                // model's pool after the act itself has returned.
                WriteFaults refused(walk.state(), fault);
                answered = act.act(walk);
                walk.settle();
                // Without this an act that never tried to store would pass the comparison of
                // stored records for the wrong reason.
                EXPECT_GT(refused.writesRefused(), 0u) << "the act wrote nothing";
            }
            const std::optional<std::string> said =
                act.onCard
                    ? (walk.model->cardLine() ? std::optional(walk.model->cardLine()->text) : std::nullopt)
                    : walk.model->toast();
            EXPECT_TRUE(said) << "nothing was said where the act was made";
            // The expectation above does not end the test, so value_or keeps a missing message
            // from being dereferenced and shows it as an empty string.
            EXPECT_EQ(said.value_or(""), std::string(LinkedInMacCopy::storeFailed) + " " + words);
            // gtest evaluates the streamed part when the expectation fails, which is exactly when
            // there is a toast to dereference.
            if (act.onCard) EXPECT_FALSE(walk.model->toast()) << *walk.model->toast();
            if (answered) {
                EXPECT_EQ(walk.model->answeredHere().count(*answered), 0u) << "left as answered";
                EXPECT_NE(walk.model->strip(), answered) << "the strip says the match was made";
            }
            EXPECT_EQ(walk.stored(), before);
        }
    }
}

// One walk goes through all the faults: the records taken before the first refused import must
// still be there after the last.
TEST(WriteFaultWalk, AnImportThatCannotBeSavedNamesTheFolderAndKeepsTheLastImport) {
    LinkedInWalk walk;
    const auto before = walk.stored();
    for (WriteFault fault : faults::allWriteFaults) {
        SCOPED_TRACE(faults::nameOf(fault));
        {
            WriteFaults refused(walk.state(), fault);
            walk.model->importArchive(walk.dir / "downloads" / "export.zip");
            ASSERT_TRUE(waitUntil([&] { return !walk.model->step().has_value(); }));
            walk.settle();
        }
        // Fatal, because the next line dereferences the problem.
        ASSERT_TRUE(walk.model->problem());
        EXPECT_EQ(walk.model->problem()->toStdString(),
                  std::string(LinkedInMacCopy::storeFailed) + " " + folderWords(walk.state(), fault));
        EXPECT_EQ(walk.stored(), before);
    }
}

// ---- The Reconnect page.

struct ReconnectWalk {
    // Declared before the store, whose initialiser already reads the folder's path.
    ScratchDir dir;
    QObject mac;
    std::shared_ptr<LinkedInMacStore> store = std::make_shared<LinkedInMacStore>(dir / "state");
    MacReconnectModel model;
    // Behind newID: the ids come out as id1, id2 and so on, the same in every run.
    int ids = 0;
    fs::path state() const { return dir / "state"; }
    const Calendar calendar = Calendar::inZone("America/New_York", "en_US");
    // A fixed moment, 10 March 2026 at 08:00 in New York. The sawNo act depends on it: a day
    // (86400 seconds) earlier is the morning of 9 March, the date it passes as "2026-03-09".
    const Date now = Date::since1970(1'773'144'000.0);

    ReconnectWalk() {
        // A topic with a LinkedIn-only member and a try, saved before the walk.
        testsOwnIo([&] {
            // The book is seeded straight through the store, not through the model, so the page
            // has no toast and nothing to undo when the walk begins.
            store->changeOutreachBook(
                [&](OutreachBook& book) {
                    book.topics["alumni"] = OutreachTopic{"alumni", "Alumni", 7, now, now};
                    // The member's key is its person and its topic joined by a bar, and must agree
                    // with the two fields inside the entry. The sawNo act names this same pair.
                    book.members["li:u/x|alumni"] = OutreachMember{"li:u/x", "alumni", now, true, false, now};
                    return OutreachUndo{};
                },
                now, calendar);
        });
        MacReconnectLinks links;
        // There is no host, so the store is what the acts have to write to.
        links.host = []() -> std::shared_ptr<MacReconnectHost> { return nullptr; };
        // The model gets the very store that stored() reads, so a change that slipped through
        // would show in the comparison.
        links.store = [this] { return store; };
        links.linkedInVisit = [] { return MacReconnectLinks::LinkedInVisit([](const auto&) {}); };
        links.linkedInCount = [] { return std::size_t{0}; };
        // The clock stands still, so books read at different points of a test differ by what was
        // written and not by the time.
        links.clock = [this] { return now; };
        links.calendar = [this] { return calendar; };
        links.newID = [this] { return "id" + std::to_string(++ids); };
        model.setMac(&mac, std::move(links));
    }
    void acted() {
        // The function returns void because ASSERT_TRUE needs that; a timeout leaves this
        // function, and the test goes on to its own checks.
        ASSERT_TRUE(waitUntil([&] { return !model.acting(); }));
    }
    // Read on the test's own thread, hence the marking as the test's I/O; the LinkedIn walk reads
    // on another thread instead.
    OutreachBook stored() {
        return testsOwnIo([&] { return store->outreachBook(now, calendar); });
    }
};

struct ReconnectAct {
    const char* name;
    std::function<void(ReconnectWalk&)> act;
};

std::vector<ReconnectAct> reconnectActs() {
    const ReconnectSubject linkedInOnly = ReconnectSubject::linkedIn("https://www.linkedin.com/in/x");
    return {
        {"carryOut",
         [=](ReconnectWalk& w) {
             MacReconnectPerson person;
             person.subject = linkedInOnly;
             // The id callback returns a constant, so the snooze is the same on every run.
             w.model.apply(MacReconnect::snooze(person, 7, false, w.now, w.calendar, [&] { return "s"; }));
         }},
        {"sawNo",
         [](ReconnectWalk& w) {
             w.model.sawNo(
                 MacPossibleTry{"li:u/x", "alumni", MacSawKind::text, "2026-03-09", w.now.adding(-86400)});
         }},
        {"changeBook",
         [](ReconnectWalk& w) { w.model.changeBook({"Founders"}, {"https://www.linkedin.com/in/x"}); }},
        {"applyPicker",
         [=](ReconnectWalk& w) {
             const MacReconnectModel::PickerTarget target{
                 {linkedInOnly}, {}, ReconnectPicker::Kind::business};
             // The target is both set as the open picker and handed over with the plan, so the two
             // describe the same person.
             w.model.setPicker(target);
             w.model.applyPicker(ReconnectPicker::Plan{{"Founders"}, std::nullopt, {}}, target);
         }},
    };
}

// The four refused acts share one walk and one expected sentence; after them the same walk makes a
// change that succeeds, so that its undo can be refused.
TEST(WriteFaultWalk, EveryReconnectActSaysItsRefusalOnThePage) {
    for (WriteFault fault : faults::allWriteFaults) {
        SCOPED_TRACE(faults::nameOf(fault));
        ReconnectWalk walk;
        const OutreachBook before = walk.stored();
        const std::string said =
            std::string(MacReconnectModel::changeNotSaved) + " " + folderWords(walk.state(), fault);
        for (const ReconnectAct& act : reconnectActs()) {
            SCOPED_TRACE(act.name);
            // The sentence is the same for all acts, so an old toast would hide an act that says
            // nothing.
            walk.model.setToast(std::nullopt);
            {
                WriteFaults refused(walk.state(), fault);
                act.act(walk);
                walk.acted();
                EXPECT_GT(refused.writesRefused(), 0u) << "the act wrote nothing";
            }
            ASSERT_TRUE(walk.model.toast());
            EXPECT_EQ(walk.model.toast()->text, said);
            // Nothing was written, so there must be nothing to take back.
            EXPECT_FALSE(walk.model.toast()->undo);
            EXPECT_EQ(walk.stored(), before);
        }
        // An undo refused: the act it would take back stays as written, and the page says why.
        MacReconnectPerson person;
        person.subject = ReconnectSubject::linkedIn("https://www.linkedin.com/in/x");
        // Made outside any fault, so this snooze is really stored and its toast carries an undo.
        walk.model.apply(MacReconnect::snooze(person, 7, false, walk.now, walk.calendar, [] { return "s"; }));
        walk.acted();
        ASSERT_TRUE(walk.model.toast() && walk.model.toast()->undo);
        const OutreachBook snoozed = walk.stored();
        // Shows that the snooze changed the book. Were the two equal, the last comparison could
        // not tell a refused undo from one that went through.
        ASSERT_NE(snoozed, before);
        {
            // The fault begins after the snooze is stored, so what it refuses is the undo's write.
            WriteFaults refused(walk.state(), fault);
            walk.model.undo();
            walk.acted();
        }
        ASSERT_TRUE(walk.model.toast());
        EXPECT_EQ(walk.model.toast()->text, said);
        EXPECT_EQ(walk.stored(), snoozed);
    }
}

// A view choice that cannot be remembered (the People grid's sort and its saved filter, the
// LinkedIn table's header sort) stays in force, and its page says it is not remembered, with the
// folder and the cause, as every refused write does; the next choice remembered takes the line away.
TEST(WriteFaultWalk, AViewChoiceThatCannotBeRememberedStaysInForceAndSaysSoOnItsPage) {
    for (WriteFault fault : faults::allWriteFaults) {
        SCOPED_TRACE(faults::nameOf(fault));
        LinkedInWalk walk;
        // This model keeps its view choices in the walk's state folder, so a single fault refuses
        // both pages. Its people are empty, as sort and filter need none.
        MacOrbitModel people([] { return MacOrbitLoad{}; }, MacOrbitStores::inStateDir(walk.state()));
        const std::string words = folderWords(walk.state(), fault);
        // Waits for the saves, then lets the event loop deliver their outcome before reading the
        // toast. Text and detail are joined by a space, "A" and "B" giving "A B", to compare with
        // the one-string toast of the LinkedIn page; no toast gives an empty string.
        const auto peopleSaid = [&]() -> std::string {
            OrbitSaves::waitForDone();
            QCoreApplication::processEvents();
            const auto& toast = people.placing().toast();
            return toast ? toast->text + " " + toast->detail.value_or("") : std::string();
        };
        const std::string notRemembered = std::string(SaveFailureCopy::viewNotRemembered) + " " + words;
        {
            WriteFaults refused(walk.state(), fault);
            people.chooseSort("name");
            EXPECT_EQ(peopleSaid(), notRemembered) << "the sort";
            // Checked while writes are still refused: the choice must hold in this run although it
            // was not stored.
            EXPECT_EQ(people.sortKeyName(), "name");
            people.setUnplacedOnly(true);
            EXPECT_EQ(peopleSaid(), notRemembered) << "the saved filter";
            EXPECT_TRUE(people.filterInUse());
            walk.model->clickHeader(LinkedInColumn::person);
            // The header's sort belongs to the LinkedIn model, so it is that model's work that has
            // to finish before its toast is read.
            walk.settle();
            EXPECT_EQ(walk.model->toast().value_or(""), notRemembered) << "the LinkedIn header";
            EXPECT_TRUE(walk.model->table().header);
            EXPECT_GT(refused.writesRefused(), 0u);
        }
        people.chooseSort("city");
        // An empty string means the toast is gone altogether, since one with empty text would
        // still give the joining space.
        EXPECT_EQ(peopleSaid(), "") << "remembered again";
        // Read through a new store on the same folder, so the answer comes from what was saved and
        // not from the model's memory.
        EXPECT_EQ(MacGridStateStore::inStateDir(walk.state()).load("main").sort.key, MacGridSort::Key::city);
    }
}

// Settings that cannot be stored keep none of the changes from the refused one on, as the next
// start reads them, whatever this run's layer above them says.
TEST(WriteFaultWalk, SettingsRefusedFromTheNthChangeAreGoneAtTheNextStart) {
    // Two backends on purpose: the failing one wraps this one, and reading this one directly later
    // shows what really got through.
    auto stored = std::make_shared<MemorySettingsBackend>();
    auto failing = std::make_shared<faults::FailingSettingsBackend>(stored);
    AppSettings settings(failing, {"plimsy"});
    // Changes count from one. Setting A is the first and is stored; setting B is the second and
    // removing A the third, and both are refused, which makes the two refusals expected below.
    failing->failFrom(2);
    settings.set("A", 1);
    settings.set("B", 2);
    settings.remove("A");
    EXPECT_EQ(failing->changesRefused(), 2u);
    AppSettings nextStart(stored, {"plimsy"});
    // A is still 1 because its removal was among the refused changes, and B never arrived.
    EXPECT_EQ(nextStart.number("A"), 1.0);
    EXPECT_FALSE(nextStart.contains("B"));
}

}  // namespace write_fault_walk_test
}  // namespace plimsy

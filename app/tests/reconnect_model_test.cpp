// The Reconnect page model over a fake host, an in-memory book store and a fake desktop: the
// refresh and its revision, the acts with their undo, and the failures that must not pass for
// done.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "app/reconnectviews/reconnect_page_view.h"
#include "app/tests/app_test_support.h"
#include "app/tests/door_count.h"
#include "app/tests/model_fixture.h"
#include "people/base/crypto.h"
#include "people/handoff/desktop_apps.h"
#include "people/linkedin/linkedin_host_store.h"
#include "people/outreach/reconnect_everywhere_words.h"
#include "signals/placing/mac_label_sink.h"
#include "signals/placing/mac_placement_sink.h"
#include "signals/reading/mac_sources.h"
#include "signals/synchost/mac_sync_host.h"
#include "signals/synchost/sync_secrets_store.h"
#include "tools/sample-source/sample_phone_side.h"
#include "tools/sample-source/sample_source.h"
#include "tools/testsupport/noting_desktop.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace reconnect_model_test {

using plimsy::testing::DoorCount;
using plimsy::testing::NotingDesktop;
using plimsy::testing::waitUntil;

const Calendar kZone = Calendar::inZone("America/New_York", "en_US");
const Date kNow = Date::since1970(1'773'144'000.0);  // 2026-03-10 12:00 in New York

// Every call of the fakes is noted with the thread it came on.
using plimsy::testing::CallLog;

class FakeHost : public MacReconnectHost {
public:
    std::shared_ptr<CallLog> calls = std::make_shared<CallLog>();
    std::mutex lock;
    std::optional<SyncReconnectFromPhone> phone;
    std::vector<SyncReconnectAct> waiting;
    bool takesActs = true;
    int undos = 0;

    State state() override {
        calls->add("state");
        std::lock_guard guard(lock);
        return {phone, waiting};
    }
    bool live() override {
        calls->add("live");
        return takesActs;
    }
    bool queue(const SyncReconnectAct& act) override {
        calls->add("queue");
        std::lock_guard guard(lock);
        if (!takesActs) return false;
        waiting.push_back(act);
        return true;
    }
    bool undo(const std::string& id) override {
        calls->add("undo");
        std::lock_guard guard(lock);
        ++undos;
        return std::erase_if(waiting, [&](const SyncReconnectAct& act) { return act.id == id; }) > 0;
    }
};

class FakeStore : public LinkedInHostStore {
public:
    std::shared_ptr<CallLog> calls = std::make_shared<CallLog>();
    std::mutex lock;
    OutreachBook book;
    bool failWrites = false;
    bool failReads = false;
    int reads = 0;
    int readsEnded = 0;
    // The read of that number waits until released, so a test can make a refresh come back late.
    std::optional<int> heldRead;
    std::condition_variable released;

    std::optional<SyncLinkedInDelta> syncDelta(const SyncLinkedInHello&) override { return std::nullopt; }
    OutreachBook outreachBook(Date, const Calendar&) override {
        calls->add("read");
        std::unique_lock guard(lock);
        const int me = ++reads;
        OutreachBook seen = book;  // what the read saw when it began
        released.wait(guard, [&] { return heldRead != me; });
        ++readsEnded;
        if (failReads) throw Error("database is locked");
        return seen;
    }
    void mergeOutreachBook(const OutreachBook&, Date, const Calendar&) override {}
    OutreachUndo changeOutreachBook(const std::function<OutreachUndo(OutreachBook&)>& change, Date,
                                    const Calendar&) override {
        calls->add("write");
        std::lock_guard guard(lock);
        OutreachBook edited = book;
        OutreachUndo undo = change(edited);
        if (failWrites) throw Error("disk I/O error");
        book = std::move(edited);
        return undo;
    }
    int readCount() {
        std::lock_guard guard(lock);
        return reads;
    }
};

OutreachBook alumniBook() {
    OutreachBook book;
    const Date added = kNow.adding(-20 * 86400);
    book.topics["alumni"] = OutreachTopic{"alumni", "Alumni", 7, added, added};
    for (const char* subject : {"li:u/x", "p:1"})
        book.members[std::string(subject) + "|alumni"] =
            OutreachMember{subject, "alumni", added, true, false, added};
    return book;
}

std::size_t liveTries(const OutreachBook& book) {
    std::size_t n = 0;
    for (const auto& [id, attempt] : book.tries)
        if (!attempt.deleted) ++n;
    return n;
}

struct ModelFixture {
    QObject mac;
    std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
    std::shared_ptr<NotingDesktop> desktop = std::make_shared<NotingDesktop>();
    bool withHost = true;
    std::vector<LinkedInRecord> linkedInRows;
    std::vector<std::string> reachedOut;
    MacReconnectModel model;
    int ids = 0;

    ModelFixture() {
        store->calls = host->calls;
        store->book = alumniBook();
        MacReconnectLinks links;
        links.host = [this]() -> std::shared_ptr<MacReconnectHost> { return withHost ? host : nullptr; };
        links.store = [this] { return store; };
        links.linkedInVisit = [this]() -> MacReconnectLinks::LinkedInVisit {
            return [records = linkedInRows](const std::function<void(const LinkedInRecord&)>& see) {
                for (const LinkedInRecord& record : records) see(record);
            };
        };
        links.linkedInCount = [this] { return linkedInRows.size(); };
        links.reachOut = [this](const LinkedInRecord& record) {
            reachedOut.push_back(record.row.profileURL);
        };
        links.clock = [] { return kNow; };
        links.calendar = [] { return kZone; };
        links.desktop = desktop;
        links.newID = [this] { return "id" + std::to_string(++ids); };
        model.setMac(&mac, std::move(links));
        QObject::connect(&model, &MacReconnectModel::pageChanged, &mac,
                         [this] { applied = model.revision(); });
    }

    // Refreshes and waits for the result to land.
    void load() {
        const int before = model.revision();
        model.refresh();
        ASSERT_GT(model.revision(), before);
        const std::int64_t wanted = model.revision();
        ASSERT_TRUE(waitUntil([&] { return model.inputs().has_value() && applied >= wanted; }));
    }
    // The revision of the last refresh that landed.
    std::int64_t applied = 0;

    // Waits until the acts started have shown their results.
    void acted() {
        ASSERT_TRUE(waitUntil([&] { return !model.acting(); }));
    }

    MacReconnectPlan triedPlan(bool withAct) {
        MacReconnectPlan plan;
        plan.subject = ReconnectSubject::person("1");
        if (withAct)
            plan.act = SyncReconnectAct("act-1", plan.subject, SyncReconnectAct::Kind::messageDone,
                                        std::nullopt, std::nullopt, kNow);
        plan.change = MacBookChange::markTried({"alumni"}, "2026-03-10", OutreachTry::Source::macSent);
        plan.toast = MacReconnectToast::plain("Sent");
        return plan;
    }
};

TEST(MacReconnectModelTest, BeforeAndAfterTheFirstRefresh) {
    ModelFixture f;
    EXPECT_FALSE(f.model.page());
    EXPECT_FALSE(f.model.selectedRow());
    EXPECT_TRUE(f.model.offers(std::string("alumni")).empty());
    EXPECT_TRUE(f.model.topicNames().empty());
    f.model.rebuild();  // no inputs: nothing
    EXPECT_FALSE(f.model.page());

    f.withHost = false;
    f.load();
    ASSERT_TRUE(f.model.page());
    EXPECT_FALSE(f.model.inputs()->phone);
    EXPECT_FALSE(f.model.live());
    EXPECT_EQ(f.model.page()->source, MacReconnectSource::topicsOnly);
    EXPECT_EQ(f.model.topicNames(), std::vector<std::string>{"Alumni"});
    EXPECT_EQ(f.model.directoryToken(), std::optional<std::string>("-|0|-1|2"));
    // The LinkedIn-only member is listed and selected.
    ASSERT_TRUE(f.model.selectedRow());
    EXPECT_EQ(f.model.selected()->key(), "li:u/x");
}

TEST(MacReconnectModelTest, OnlyTheLastRefreshStartedIsApplied) {
    ModelFixture f;
    f.store->heldRead = 1;
    f.model.refresh();  // reads the alumni book, and comes back last
    ASSERT_TRUE(waitUntil([&] { return f.store->readCount() == 1; }));
    {
        std::lock_guard guard(f.store->lock);
        f.store->book = OutreachBook{};
    }
    f.model.refresh();
    ASSERT_TRUE(waitUntil([&] { return f.applied == 2; }));
    EXPECT_TRUE(f.model.inputs()->book.topics.empty());
    {
        std::lock_guard guard(f.store->lock);
        f.store->heldRead.reset();
    }
    f.store->released.notify_all();
    // The late read has ended and whatever it sent back has run.
    EXPECT_TRUE(waitUntil([&] {
        std::lock_guard guard(f.store->lock);
        return f.store->readsEnded == 2;
    }));
    EXPECT_TRUE(plimsy::testing::waitForQueued());
    EXPECT_EQ(f.applied, 2);
    EXPECT_TRUE(f.model.inputs()->book.topics.empty());
}

TEST(MacReconnectModelTest, AFailedBookReadKeepsTheLastBook) {
    ModelFixture f;
    f.load();
    ASSERT_EQ(f.model.inputs()->book.topics.size(), 1u);
    f.store->failReads = true;
    f.load();
    EXPECT_EQ(f.model.inputs()->book.topics.size(), 1u);
    EXPECT_EQ(f.model.topicNames(), std::vector<std::string>{"Alumni"});
}

TEST(MacReconnectModelTest, ARefusedActShowsOnlyItsToast) {
    ModelFixture f;
    f.load();
    f.desktop->opens = true;
    MacReconnectPerson person = f.model.directory().person(ReconnectSubject::person("1"));
    person.phone = "+1 555 0100";
    f.model.text(person);
    ASSERT_EQ(f.model.asks().size(), 1u);
    f.host->takesActs = false;
    const OutreachBook before = f.store->book;
    f.model.apply(f.triedPlan(true));
    f.acted();
    ASSERT_TRUE(f.model.toast());
    EXPECT_EQ(f.model.toast()->text, ReconnectEverywhereWords::actsNeedIPhone);
    EXPECT_FALSE(f.model.toast()->undo);
    EXPECT_EQ(f.store->book, before);
    EXPECT_EQ(f.model.asks().size(), 1u);
}

TEST(MacReconnectModelTest, UndoTakesBackTheActAndTheBook) {
    ModelFixture f;
    f.load();
    f.model.apply(f.triedPlan(true));
    f.acted();
    ASSERT_TRUE(f.model.toast());
    ASSERT_TRUE(f.model.toast()->undo);
    EXPECT_EQ(f.model.toast()->undo->actID, std::optional<std::string>("act-1"));
    EXPECT_TRUE(f.model.toast()->undo->book);
    EXPECT_EQ(f.host->waiting.size(), 1u);
    EXPECT_EQ(liveTries(f.store->book), 1u);
    // The page shows the try at once, before the refresh.
    EXPECT_EQ(liveTries(f.model.inputs()->book), 1u);

    f.model.undo();
    f.acted();
    EXPECT_TRUE(f.host->waiting.empty());
    EXPECT_EQ(liveTries(f.store->book), 0u);
    // The undo is told in the act's place, with nothing left to undo.
    ASSERT_TRUE(f.model.toast());
    EXPECT_EQ(f.model.toast()->text, MacReconnectModel::undoneText);
    EXPECT_FALSE(f.model.toast()->undo);
    ASSERT_TRUE(
        waitUntil([&] { return f.applied == f.model.revision() && liveTries(f.model.inputs()->book) == 0; }));

    // A toast without undo stays.
    f.model.setToast(MacReconnectModel::Toast{"t", "plain", std::nullopt});
    f.model.undo();
    f.acted();
    EXPECT_TRUE(f.model.toast());
}

TEST(MacReconnectModelTest, UndoOfAnActThePhoneTookSaysSo) {
    ModelFixture f;
    f.load();
    f.model.apply(f.triedPlan(true));
    f.acted();
    {
        std::lock_guard guard(f.host->lock);
        f.host->waiting.clear();  // a sync carried it to the phone
    }
    f.model.undo();
    f.acted();
    EXPECT_EQ(liveTries(f.store->book), 0u);
    ASSERT_TRUE(f.model.toast());
    EXPECT_EQ(f.model.toast()->text, MacReconnectModel::iPhoneAlreadyTook);
    EXPECT_FALSE(f.model.toast()->undo);
}

TEST(MacReconnectModelTest, AFailedBookWriteTakesBackTheActAndKeepsTheQuestion) {
    ModelFixture f;
    f.load();
    MacReconnectPerson person = f.model.directory().person(ReconnectSubject::person("1"));
    person.phone = "+1 555 0100";
    f.model.text(person);
    f.store->failWrites = true;
    f.model.apply(f.triedPlan(true));
    f.acted();
    EXPECT_TRUE(f.host->waiting.empty());
    EXPECT_EQ(f.host->undos, 1);
    EXPECT_EQ(f.model.asks().count(person.subject), 1u);
    ASSERT_TRUE(f.model.toast());
    EXPECT_EQ(f.model.toast()->text, MacReconnectModel::changeNotSaved);
    EXPECT_FALSE(f.model.toast()->undo);
}

TEST(MacReconnectModelTest, PickerSawNoAndChangeBookReportFailedWrites) {
    ModelFixture f;
    f.load();
    f.store->failWrites = true;
    const MacReconnectModel::PickerTarget target{
        {ReconnectSubject::person("1")}, {}, ReconnectPicker::Kind::business};
    f.model.setPicker(target);

    struct Case {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"picker",
         [&] {
             f.model.applyPicker(ReconnectPicker::Plan{{"Alumni"}, std::nullopt, {}}, target);
         }},
        {"saw no",
         [&] {
             f.model.sawNo(
                 MacPossibleTry{"p:1", "alumni", MacSawKind::text, "2026-03-09", kNow.adding(-86400)});
         }},
        {"change book", [&] { f.model.changeBook({"Alumni"}, {"https://www.linkedin.com/in/x"}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.model.setToast(std::nullopt);
        c.act();
        f.acted();
        ASSERT_TRUE(f.model.toast());
        EXPECT_EQ(f.model.toast()->text, MacReconnectModel::changeNotSaved);
    }
    EXPECT_FALSE(f.model.picker());

    // Made over the LinkedIn page's rows, the refusal is said on that page too, where it was made.
    std::vector<std::string> saidOnLinkedIn;
    MacReconnectLinks links = f.model.links();
    links.sayOnLinkedIn = [&](const std::string& words) { saidOnLinkedIn.push_back(words); };
    f.model.setMac(&f.mac, links);
    f.model.applyPicker(ReconnectPicker::Plan{{"Alumni"}, std::nullopt, {}}, target);
    f.acted();
    EXPECT_TRUE(saidOnLinkedIn.empty()) << "made on the Reconnect page's card";
    MacReconnectModel::PickerTarget overLinkedIn = target;
    overLinkedIn.linkedInURLs = {"https://www.linkedin.com/in/x"};
    f.model.applyPicker(ReconnectPicker::Plan{{"Alumni"}, std::nullopt, {}}, overLinkedIn);
    f.acted();
    ASSERT_EQ(saidOnLinkedIn.size(), 1u);
    EXPECT_TRUE(saidOnLinkedIn[0].starts_with(MacReconnectModel::changeNotSaved)) << saidOnLinkedIn[0];

    // Written: the picker's toast can be undone; a refusal shows nothing.
    f.store->failWrites = false;
    f.model.setToast(std::nullopt);
    f.model.applyPicker(ReconnectPicker::Plan{{"Founders"}, std::nullopt, {}}, target);
    f.acted();
    ASSERT_TRUE(f.model.toast());
    EXPECT_TRUE(f.model.toast()->undo);
    f.model.setToast(std::nullopt);
    f.model.sawNo(MacPossibleTry{"p:1", "alumni", MacSawKind::text, "2026-03-09", kNow.adding(-86400)});
    f.acted();
    EXPECT_FALSE(f.model.toast());
    EXPECT_FALSE(f.store->book.sawNo.empty());
}

// The acts reach the host and the store on the model's worker, never on the window's thread,
// whose import or phone sync may hold the store for long: the phone's act first, then the book,
// and the toast once both are done.
TEST(MacReconnectModelTest, ActsReachTheHostAndTheStoreOffTheWindowsThreadInOrder) {
    ModelFixture f;
    f.load();
    const MacReconnectModel::PickerTarget target{
        {ReconnectSubject::person("1")}, {}, ReconnectPicker::Kind::business};
    const MacPossibleTry seen{"p:1", "alumni", MacSawKind::text, "2026-03-09", kNow.adding(-86400)};
    QObject::connect(&f.model, &MacReconnectModel::toastChanged, &f.mac,
                     [&] { f.host->calls->add("toast"); });
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> calls;  // the act's own writes and the toast, in order
    } cases[] = {
        {"plan", [&] { f.model.apply(f.triedPlan(true)); }, {"queue", "write", "toast"}},
        {"undo", [&] { f.model.undo(); }, {"undo", "write", "toast"}},
        {"saw no", [&] { f.model.sawNo(seen); }, {"write"}},
        {"change book",
         [&] { f.model.changeBook({"Alumni"}, {"https://www.linkedin.com/in/x"}); },
         {"write"}},
        {"picker",
         [&] {
             f.model.applyPicker(ReconnectPicker::Plan{{"Founders"}, std::nullopt, {}}, target);
         },
         {"write", "toast"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.host->calls->clear();
        c.act();
        f.acted();
        ASSERT_TRUE(waitUntil([&] { return f.applied == f.model.revision(); }));
        // The reads are left out: a refresh reads the book on a worker of its own whenever it is
        // asked, also while an act is under way, and one left over from the previous act can land
        // at any point among this act's calls.
        std::vector<std::string> calls;
        for (const std::string& call : f.host->calls->calls())
            if (call != "state" && call != "live" && call != "read") calls.push_back(call);
        calls.resize(std::min(calls.size(), c.calls.size()));
        EXPECT_EQ(calls, c.calls);
        for (const std::string& call : f.host->calls->windowThreadCalls())
            EXPECT_EQ(call, "toast") << "asked on the window's thread";
    }
}

std::size_t countOf(const CallLog& log, const std::string& what) {
    const std::vector<std::string> calls = log.calls();
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), what));
}

// One act per click: while an act waits on the store (held, as an import holds it), the
// question, the possible try, the row or the toast it acts on is busy, the view stops offering
// it, and a second answer, Yes, No, remove or undo does nothing; an act that fails lets go, and
// the same click works again.
TEST(MacReconnectModelTest, ASecondClickWhileTheActWaitsOnTheStoreDoesNothing) {
    const MacPossibleTry seen{"p:1", "alumni", MacSawKind::text, "2026-03-09", kNow.adding(-86400)};
    const ReconnectSubject ava = ReconnectSubject::person("1");
    const ReconnectSubject wren = ReconnectSubject::linkedIn("u/x");  // listed: a LinkedIn-only member
    auto wrenOnLinkedIn = [&](ModelFixture& f) {
        MacReconnectPerson person = f.model.directory().person(wren);
        person.profileURL = "https://www.linkedin.com/in/x";
        return person;
    };
    struct Case {
        const char* name;
        std::function<void(ModelFixture&)> setUp;
        std::function<void(ModelFixture&)> click;
        std::function<bool(ModelFixture&)> busy;
        std::size_t queued;  // acts for the phone the one click queues
        // Whether the page's view offers the click (none: not looked at here).
        std::function<bool(ReconnectPageView&)> offered = {};
    } cases[] = {
        {"answer yes",
         [&](ModelFixture& f) {
             MacReconnectPerson person = f.model.directory().person(ava);
             person.phone = "+1 555 0100";
             f.desktop->opens = true;
             f.model.text(person);
         },
         [&](ModelFixture& f) {
             MacReconnectPerson person = f.model.directory().person(ava);
             person.phone = "+1 555 0100";
             f.model.answer(person, true);
         },
         [&](ModelFixture& f) { return f.model.answering(ava); }, 1},
        {"answer yes on LinkedIn",
         [&](ModelFixture& f) {
             f.model.setSelected(wren);
             f.desktop->opens = true;
             f.model.reachOut(wrenOnLinkedIn(f));
         },
         [&](ModelFixture& f) { f.model.answer(wrenOnLinkedIn(f), true); },
         [&](ModelFixture& f) { return f.model.answering(wren); }, 0,
         [](ReconnectPageView& view) { return !view.ask().isEmpty(); }},
        {"saw yes", [](ModelFixture&) {}, [&](ModelFixture& f) { f.model.sawYes(seen); },
         [&](ModelFixture& f) { return f.model.settling(seen); }, 0},
        {"saw no", [](ModelFixture&) {}, [&](ModelFixture& f) { f.model.sawNo(seen); },
         [&](ModelFixture& f) { return f.model.settling(seen); }, 0},
        {"remove", [&](ModelFixture& f) { f.model.setSelected(wren); },
         [&](ModelFixture& f) { f.model.remove(wren, ReconnectPrompt::topic("alumni")); },
         [&](ModelFixture& f) { return f.model.removing(wren); }, 0,
         [](ReconnectPageView& view) { return view.canRemove(); }},
        {"undo",
         [&](ModelFixture& f) {
             f.model.apply(f.triedPlan(true));
             f.acted();
             f.host->calls->clear();
         },
         [](ModelFixture& f) { f.model.undo(); }, [](ModelFixture& f) { return f.model.undoing(); }, 0,
         [](ReconnectPageView& view) { return view.toastUndo(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelFixture f;
        f.load();
        ReconnectPageView view(&f.model);
        const std::string_view name = c.name;

        // A failed act lets go: the question, the possible try or the row comes back, and the
        // same click is taken again.
        c.setUp(f);
        if (c.offered) {
            EXPECT_TRUE(c.offered(view));
        }
        f.store->failWrites = true;
        f.host->calls->clear();
        c.click(f);
        f.acted();
        EXPECT_FALSE(c.busy(f));
        ASSERT_TRUE(f.model.toast());
        EXPECT_EQ(f.model.toast()->text, MacReconnectModel::changeNotSaved);
        if (name == "answer yes") {
            EXPECT_EQ(f.model.asks().count(ava), 1u);
        }
        if (name == "answer yes on LinkedIn") {
            EXPECT_EQ(f.model.asks().count(wren), 1u);
        }
        if (c.offered && name != "undo") {
            EXPECT_TRUE(c.offered(view)) << "not offered again";
        }
        c.click(f);
        f.acted();
        EXPECT_EQ(countOf(*f.host->calls, "write"), name == "undo" ? 1u : 2u);
        f.store->failWrites = false;
        ASSERT_TRUE(waitUntil([&] { return f.applied == f.model.revision(); }));

        // Held: one act however many clicks.
        c.setUp(f);
        if (c.offered) {
            EXPECT_TRUE(c.offered(view));
        }
        f.host->calls->clear();
        f.host->undos = 0;
        {
            std::unique_lock busyStore(f.store->lock);
            c.click(f);
            ASSERT_TRUE(waitUntil([&] { return f.host->calls->saw("write"); }));
            EXPECT_TRUE(c.busy(f));
            if (c.offered) {
                EXPECT_FALSE(c.offered(view)) << "the view still offers it";
            }
            c.click(f);
            c.click(f);
        }
        f.acted();
        EXPECT_FALSE(c.busy(f));
        EXPECT_EQ(countOf(*f.host->calls, "write"), 1u);
        EXPECT_EQ(countOf(*f.host->calls, "queue"), c.queued);
        EXPECT_LE(f.host->undos, 1);
    }
}

// Every act of the card and the strip holds in the model: two requests while its write waits are
// one act at the door and one write, from whichever control or page (the window's own test
// presses Done again after a page switch). A second Done carried out on the book as shown before
// the first landed would leave the topic done with a toast without undo. What the second request
// shows is nothing; another person's act is let in meanwhile, and the same request after the
// first's result has landed is an act again.
TEST(MacReconnectModelTest, EachActOfTheCardIsOneActForTwoRequestsWhileItsWriteWaits) {
    const ReconnectSubject wren = ReconnectSubject::linkedIn("u/x");
    const ReconnectSubject ava = ReconnectSubject::person("1");
    const auto tryOf = [](const ReconnectSubject& subject) { return "t-" + subject.key(); };
    using Request = std::function<void(ModelFixture&, const MacReconnectPerson&)>;
    struct Case {
        const char* act;  // its name at the door
        Request request;
        bool byTopic = false;  // the act's subject is the topic: there is no other person's to let in
    } cases[] = {
        {"reconnect.done",
         [](ModelFixture& f, const MacReconnectPerson& person) {
             f.model.apply(MacReconnect::done(person, "alumni", f.model.shownBook()));
         }},
        {"reconnect.markTried",
         [](ModelFixture& f, const MacReconnectPerson& person) {
             f.model.apply(MacReconnect::markTried(person, {"alumni"}, "2026-03-10"));
         }},
        {"reconnect.snooze",
         [](ModelFixture& f, const MacReconnectPerson& person) {
             f.model.apply(MacReconnect::snooze(person, 7, f.model.live(), kNow, kZone,
                                                [] { return newUuidString(); }));
         }},
        {"reconnect.addTry",
         [](ModelFixture& f, const MacReconnectPerson& person) {
             f.model.change(person.subject,
                            MacBookChange::markTried({"alumni"}, "2026-03-09", OutreachTry::Source::added),
                            "Added");
         }},
        {"reconnect.moveTry",
         [&](ModelFixture& f, const MacReconnectPerson& person) {
             f.model.change(person.subject, MacBookChange::moveTry(tryOf(person.subject), "2026-03-07"),
                            "Fixed");
         }},
        {"reconnect.deleteTry",
         [&](ModelFixture& f, const MacReconnectPerson& person) {
             f.model.change(person.subject, MacBookChange::deleteTry(tryOf(person.subject)), "Deleted");
         }},
        {"reconnect.removeTopic",
         [](ModelFixture& f, const MacReconnectPerson& person) {
             f.model.change(person.subject, MacBookChange::removeTopic("alumni"), "Removed");
         }},
        {"reconnect.gap",
         [](ModelFixture& f, const MacReconnectPerson&) {
             f.model.change(ReconnectSubject::linkedIn(""), MacBookChange::setGap("alumni", 14), "Due again");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.act);
        ModelFixture f;
        for (const ReconnectSubject& subject : {wren, ava}) {
            const std::string id = tryOf(subject);
            f.store->book.tries[id] =
                OutreachTry{id, subject.key(), "alumni", "2026-03-08", OutreachTry::Source::mark, kNow};
        }
        f.load();
        const MacReconnectPerson first = f.model.directory().person(wren);
        const MacReconnectPerson other = f.model.directory().person(ava);
        DoorCount door(QString::fromUtf8(c.act));
        f.host->calls->clear();
        {
            std::unique_lock busyStore(f.store->lock);
            c.request(f, first);
            ASSERT_TRUE(waitUntil([&] { return f.host->calls->saw("write"); }))
                << "the first waits on the store";
            c.request(f, first);
            c.request(f, first);
            EXPECT_EQ(door.entered, 1);
            EXPECT_EQ(door.refused, 2);
            if (!c.byTopic) {
                c.request(f, other);
                EXPECT_EQ(door.entered, 2) << "another person's act waits for nobody";
            }
        }
        f.acted();
        EXPECT_EQ(countOf(*f.host->calls, "write") + countOf(*f.host->calls, "queue"), c.byTopic ? 1u : 2u);
        ASSERT_TRUE(f.model.toast());
        EXPECT_TRUE(f.model.toast()->undo.has_value()) << "the act's toast offers its undo";

        // Landed: the same request is a new act.
        const int before = door.entered;
        c.request(f, first);
        EXPECT_EQ(door.entered, before + 1);
        f.acted();
    }
}

// A toast belongs to its act: an undo that finishes after a later act's toast is shown leaves
// that toast and its undo alone.
TEST(MacReconnectModelTest, AnUndoFinishingAfterALaterActLeavesThatActsToast) {
    ModelFixture f;
    f.load();
    f.model.apply(f.triedPlan(false));
    f.acted();
    ASSERT_TRUE(f.model.toast() && f.model.toast()->undo);
    {
        std::unique_lock busyStore(f.store->lock);
        f.model.change(ReconnectSubject::person("1"),
                       MacBookChange::markTried({"alumni"}, "2026-03-09", OutreachTry::Source::added),
                       "Later");
        ASSERT_TRUE(waitUntil([&] { return f.host->calls->saw("write"); }));
        f.model.undo();  // the first act's toast is still shown
    }
    f.acted();
    ASSERT_TRUE(f.model.toast());
    EXPECT_EQ(f.model.toast()->text, "Later");
    EXPECT_TRUE(f.model.toast()->undo);
    EXPECT_EQ(liveTries(f.store->book), 1u);  // the first try undone, the later one kept
    // The later act's undo still works.
    f.model.undo();
    f.acted();
    ASSERT_TRUE(f.model.toast());
    EXPECT_EQ(f.model.toast()->text, MacReconnectModel::undoneText);
    EXPECT_EQ(liveTries(f.store->book), 0u);
}

TEST(MacReconnectModelTest, HandOffsPutTheQuestionOnlyWhenSomethingOpened) {
    ModelFixture f;
    f.load();
    MacReconnectPerson person = f.model.directory().person(ReconnectSubject::person("1"));
    f.model.text(person);  // no number
    EXPECT_TRUE(f.model.asks().empty());
    person.phone = "+1 555 0100";
    // Nothing on the desktop takes the link: no question, and the toast says so.
    f.desktop->opens = false;
    const struct {
        MacHandoff via;
        std::string_view said;
    } notOpened[] = {{MacHandoff::message, "Nothing on this computer could open the message."},
                     {MacHandoff::call, "Nothing on this computer could open the call."},
                     {MacHandoff::faceTime, "Nothing on this computer could open FaceTime."}};
    for (const auto& c : notOpened) {
        f.model.setToast(std::nullopt);
        f.model.handOff(person, c.via, MacReconnectAsk::sent);
        EXPECT_TRUE(f.model.asks().empty());
        ASSERT_TRUE(f.model.toast()) << c.said;
        EXPECT_EQ(f.model.toast()->text, c.said);
        EXPECT_FALSE(f.model.toast()->undo);
    }
    f.model.setToast(std::nullopt);
    f.desktop->opens = true;
    f.model.text(person);
    EXPECT_EQ(f.desktop->opened, std::vector<std::string>{"sms:+15550100"});
    EXPECT_EQ(f.model.asks().at(person.subject), MacReconnectAsk::sent);

    // LinkedIn: the listed connection opens the reach-out sheet; another opens in the browser;
    // nothing opened, nothing asked.
    LinkedInRecord listed;
    listed.row.profileURL = "https://www.linkedin.com/in/listed";
    f.linkedInRows = {listed};
    MacReconnectPerson connection =
        f.model.directory().person(ReconnectSubject::linkedIn(listed.row.profileURL));
    connection.profileURL = listed.row.profileURL;
    f.model.reachOut(connection);
    EXPECT_EQ(f.reachedOut, std::vector<std::string>{listed.row.profileURL});
    EXPECT_EQ(f.model.asks().at(connection.subject), MacReconnectAsk::sentOnLinkedIn);

    MacReconnectPerson other =
        f.model.directory().person(ReconnectSubject::linkedIn("https://www.linkedin.com/in/other"));
    other.profileURL = "https://www.linkedin.com/in/other";
    f.desktop->opens = false;
    f.model.reachOut(other);
    EXPECT_EQ(f.model.asks().count(other.subject), 0u);
    f.desktop->opens = true;
    f.model.reachOut(other);
    EXPECT_EQ(f.model.asks().at(other.subject), MacReconnectAsk::sentOnLinkedIn);
}

TEST(MacReconnectModelTest, AnswersCanRemoveAndFilter) {
    ModelFixture f;
    f.load();
    MacReconnectPerson person = f.model.directory().person(ReconnectSubject::linkedIn("u/x"));
    f.model.setToast(std::nullopt);
    f.model.answer(person, true);  // no question: nothing
    EXPECT_FALSE(f.model.toast());

    // A topic row can always be removed; a reason row only while live or for a connection.
    ReconnectRow row;
    row.subject = ReconnectSubject::person("1");
    row.prompt = ReconnectPrompt::reason("new job");
    EXPECT_TRUE(f.model.canRemove(row));  // the host is live
    f.withHost = false;
    f.load();
    EXPECT_FALSE(f.model.canRemove(row));
    row.subject = ReconnectSubject::linkedIn("u/x");
    EXPECT_TRUE(f.model.canRemove(row));
    row.subject = ReconnectSubject::person("1");
    row.prompt = ReconnectPrompt::topic("alumni");
    EXPECT_TRUE(f.model.canRemove(row));

    // A filter equal to the current one does not rebuild; a topic chip no row matches empties
    // the list and the selection.
    const std::int64_t pages = f.applied;
    int rebuilt = 0;
    QObject::connect(&f.model, &MacReconnectModel::pageChanged, &f.mac, [&] { ++rebuilt; });
    f.model.setFilter(f.model.filter());
    EXPECT_EQ(rebuilt, 0);
    f.model.setFilter(ReconnectEverywhereFilter{ReconnectSide::all, ReconnectChip::ofTopic("none")});
    EXPECT_EQ(rebuilt, 1);
    EXPECT_FALSE(f.model.selected());
    EXPECT_EQ(f.applied, pages);
}

TEST(MacReconnectModelTest, PickerTargetsAndLookups) {
    ModelFixture f;
    const MacReconnectModel::PickerTarget two{
        {ReconnectSubject::person("1"), ReconnectSubject::linkedIn("u/x")},
        {"a"},
        ReconnectPicker::Kind::business};
    MacReconnectModel::PickerTarget same = two;
    same.linkedInURLs = {"b"};
    EXPECT_EQ(two.id(), "p:1,li:u/x|business");
    EXPECT_EQ(same.id(), two.id());
    EXPECT_NE(same, two);

    // Before any book: the empty book.
    EXPECT_TRUE(f.model.picker(two).topics().empty());
    EXPECT_TRUE(f.model.lacksBusiness({}));
    EXPECT_EQ(f.model.subjects({"u/y"}), std::vector<ReconnectSubject>{ReconnectSubject::linkedIn("u/y")});

    // LinkedIn targets: nobody gives none; a confirmed connection whose phone person is placed
    // only as Family gives none; one placed in Business gives the phone person.
    EXPECT_FALSE(f.model.pickerTarget({}));
    LinkedInRecord confirmed;
    confirmed.row.profileURL = "u/c";
    confirmed.row.match = LinkedInMatch::confirmed("c");
    confirmed.matchKeys = {"kc"};
    f.linkedInRows = {confirmed};
    MacPersonRow family;
    family.lines = {MacLine(Layer::family)};
    MacReconnectLinks links = f.model.links();
    links.phoneRow = [&](const LinkedInRecord&) { return std::optional<MacPersonRow>(family); };
    f.model.setMac(&f.mac, links);
    EXPECT_FALSE(f.model.pickerTarget({"u/c"}));
    family.lines = {MacLine(Layer::business)};
    const auto target = f.model.pickerTarget({"u/c", "u/z"});
    ASSERT_TRUE(target);
    EXPECT_EQ(target->subjects.size(), 2u);
    EXPECT_EQ(target->kind, ReconnectPicker::Kind::business);
}

// The page's answer travels as an act in the host's next delta; the phone's push that lists it
// as done takes it out of what waits.
TEST(MacReconnectModelTest, AnAnswerRidesTheNextDeltaAndTheDoneListClearsIt) {
    plimsy::testing::ScratchDir dir;
    generateSampleSource(dir / "src", SampleSourceOptions::tiny());
    auto secretsStore = std::make_shared<MemorySyncSecretsStore>();
    auto host = std::make_shared<MacSyncHost>(
        dir / "state", secretsStore, [&] { return MacSources::locate(dir / "src"); }, dir / "work",
        ThreadPinStore(dir / "state" / "thread-pins.json"), [] { return kNow; },
        [] { return FullDiskAccess::State::granted; });
    // The phone's side, played by the test.
    SyncHello hello(7, std::nullopt, std::nullopt, std::nullopt, std::nullopt, SyncWants::app(), kNow);
    hello.reconnect = true;
    SyncPush push("e", 1, SyncItems{}, {}, {});
    push.reconnect =
        SyncReconnectFromPhone(kNow, true,
                               {SyncReconnectRow(ReconnectSubject::person("p1"), ReconnectPrompt::cycle("c1"),
                                                 kNow.adding(-3600), ReconnectSide::personal, std::nullopt)},
                               {}, {}, {}, std::nullopt, {}, {});
    testing::testsOwnIo([&] {
        host->completePairing(kNow, 7);
        host->delta(hello, kNow);  // the phone says it takes reconnect acts
        host->applyPush(push, kNow);
    });

    ModelFixture f;
    f.host.reset();
    MacReconnectLinks links = f.model.links();
    links.host = [host] { return syncHostReconnect(host); };
    f.model.setMac(&f.mac, links);
    f.load();
    ASSERT_TRUE(f.model.live());
    ASSERT_EQ(f.model.page()->source, MacReconnectSource::live);

    MacReconnectPerson person = f.model.directory().person(ReconnectSubject::person("p1"));
    person.phone = "+1 555 0100";
    f.model.text(person);
    f.model.answer(person, true);
    f.acted();
    ASSERT_TRUE(f.model.toast());
    ASSERT_TRUE(f.model.toast()->undo && f.model.toast()->undo->actID);
    const std::string actID = *f.model.toast()->undo->actID;

    SyncDelta delta = testing::testsOwnIo([&] { return host->delta(hello, kNow); });
    ASSERT_TRUE(delta.reconnect);
    ASSERT_EQ(delta.reconnect->acts.size(), 1u);
    EXPECT_EQ(delta.reconnect->acts.front().id, actID);

    SyncPush taken("e", 2, SyncItems{}, {}, {});
    taken.reconnect = SyncReconnectFromPhone(kNow, true, {}, {}, {}, {}, std::nullopt, {}, {actID});
    testing::testsOwnIo([&] { host->applyPush(taken, kNow); });
    f.load();
    EXPECT_TRUE(f.model.inputs()->waiting.empty());
    // Too late to take back on the phone: the undo says so.
    f.model.undo();
    f.acted();
    ASSERT_TRUE(f.model.toast());
    EXPECT_EQ(f.model.toast()->text, MacReconnectModel::iPhoneAlreadyTook);
}

// The app model links the page to the LinkedIn snapshot, archived rows included: what the
// LinkedIn table shows under its search has no say in whom the Reconnect page knows.
TEST(MacReconnectModelTest, TheAppModelsLinksReadTheLinkedInSnapshotWhateverTheTableShows) {
    plimsy::testing::ModelFixture fixture;
    auto desktop = std::make_shared<NotingDesktop>();
    fixture.env.desktop = desktop;
    auto mac = fixture.start();
    LinkedInMacModel& linkedIn = *mac->linkedIn();
    MacReconnectModel& reconnect = *mac->reconnect();

    LinkedInRecord confirmed;
    confirmed.row.profileURL = "https://www.linkedin.com/in/confirmed";
    confirmed.row.name = "Ann Confirmed";
    confirmed.row.match = LinkedInMatch::confirmed("c");
    confirmed.matchKeys = {"kc"};
    LinkedInRecord archived;
    archived.row.profileURL = "https://www.linkedin.com/in/archived";
    archived.row.name = "Bo Archived";
    archived.row.archived = true;
    LinkedInSnapshot snapshot;
    snapshot.isOn = true;
    snapshot.rows = {LinkedInListRow(confirmed), LinkedInListRow(archived)};
    linkedIn.waitForWork();
    linkedIn.apply(snapshot);
    LinkedInListFilter search;
    search.search = "nobody by this name";
    linkedIn.setFilter(search);
    ASSERT_TRUE(waitUntil([&] {
        linkedIn.waitForWork();
        return linkedIn.list().rows.empty() && linkedIn.snapshot().rows.size() == 2;
    }));

    for (const LinkedInRecord& record : {confirmed, archived}) {
        SCOPED_TRACE(record.row.name);
        MacReconnectPerson person;
        person.subject = ReconnectSubject::linkedIn(record.row.profileURL);
        person.profileURL = record.row.profileURL;
        linkedIn.setReachOut(std::nullopt);
        reconnect.reachOut(person);
        ASSERT_TRUE(linkedIn.reachOut()) << "the reach-out sheet did not open";
        EXPECT_EQ(linkedIn.reachOut()->row.id(), record.row.profileURL);
    }
    EXPECT_TRUE(desktop->opened.empty()) << "a known connection went to the browser";
    // A confirmed connection whose phone person is unknown gets no business picker.
    EXPECT_TRUE(reconnect.lacksBusiness({confirmed.row.profileURL}));
}

// Over the app model the Reconnect page follows the orbit's shown people: a new shown token (a
// filter, a placing) rebuilds the page once its new directory is joined, also when no load ran.
TEST(MacReconnectModelTest, ThePageRebuildsOnTheOrbitsShownToken) {
    plimsy::testing::ModelFixture fixture;
    auto mac = fixture.start();
    MacOrbitModel* orbit = mac->orbitModel();
    ReconnectPageView view(mac.get());
    MacReconnectModel& reconnect = *mac->reconnect();
    ASSERT_TRUE(waitUntil([&] { return reconnect.page().has_value() && !orbit->loading(); }));
    plimsy::testing::settle(*mac);
    mac->go({MacPage::reconnect, std::nullopt});
    int pages = 0;
    QObject::connect(&reconnect, &MacReconnectModel::pageChanged, &view, [&] { ++pages; });
    orbit->refreshShown(false);
    EXPECT_TRUE(waitUntil([&] { return pages == 1; }));
    plimsy::testing::settle(*mac);
    EXPECT_EQ(pages, 1);
}

// The side the view's side picker has on, as the page draws it.
QString sideOn(ReconnectPageView& view) {
    ReconnectListModel* sides = view.sides();
    const QHash<int, QByteArray> roles = sides->roleNames();
    const int key = roles.key("key");
    const int on = roles.key("on");
    for (int row = 0; row < sides->rowCount(); ++row)
        if (sides->data(sides->index(row), on).toBool())
            return sides->data(sides->index(row), key).toString();
    return {};
}

// The page's lists (its side picker, chips and a row for each person listed) are made while the
// Reconnect page shows and once as it is shown again: a change made while another page shows (a
// push, a placing) costs the window no lists, and the page shows the change as soon as it is back.
TEST(MacReconnectModelTest, TheListsAreMadeWhileThePageShowsAndCurrentAsItIsShownAgain) {
    plimsy::testing::ModelFixture fixture;
    auto mac = fixture.start();
    ReconnectPageView view(mac.get());
    MacReconnectModel& reconnect = *mac->reconnect();
    ASSERT_TRUE(waitUntil([&] { return reconnect.page().has_value() && !mac->orbitModel()->loading(); }));
    plimsy::testing::settle(*mac);
    mac->go({MacPage::reconnect, std::nullopt});
    ASSERT_EQ(sideOn(view), QStringLiteral("all"));
    int listChanges = 0;
    QObject::connect(view.sides(), &QAbstractItemModel::dataChanged, &view, [&] { ++listChanges; });
    QObject::connect(view.sides(), &QAbstractItemModel::modelReset, &view, [&] { ++listChanges; });

    struct Step {
        MacPage shown;
        ReconnectSide side;
        const char* drawn;
    };
    for (const Step& step : {Step{MacPage::people, ReconnectSide::business, "business"},
                             Step{MacPage::home, ReconnectSide::personal, "personal"},
                             Step{MacPage::reconnect, ReconnectSide::business, "business"},
                             Step{MacPage::reconnect, ReconnectSide::all, "all"}}) {
        SCOPED_TRACE(std::string(rawValue(step.shown)) + " shown, to " + step.drawn);
        mac->go({step.shown, std::nullopt});
        const QString before = sideOn(view);
        listChanges = 0;
        reconnect.setFilter(reconnect.filter().switching(step.side));
        ASSERT_EQ(reconnect.filter().side, step.side);
        if (step.shown == MacPage::reconnect) {
            EXPECT_EQ(sideOn(view), QString::fromLatin1(step.drawn))
                << "the page shown did not follow at once";
            continue;
        }
        EXPECT_EQ(listChanges, 0) << "the lists were made for a page not shown";
        EXPECT_EQ(sideOn(view), before);
        mac->go({MacPage::reconnect, std::nullopt});
        EXPECT_EQ(sideOn(view), QString::fromLatin1(step.drawn)) << "the page came back without the change";
    }
}

// Three placed people over a sink that takes placings, so that a ring can be moved.
MacOrbitLoad threePlacedPeople() {
    MacOrbitLoad load;
    for (const char* name : {"Ann", "Bo", "Cy"}) {
        MacPersonRow row;
        row.firstName = name;
        row.keys = {std::string("k-") + name};
        row.id = row.keys.front();
        row.lines = {MacLine{Layer::family, Ring::outer, std::nullopt, std::nullopt}};
        load.people.push_back(std::move(row));
    }
    load.sink = std::make_shared<MacPreviewSink>();
    return load;
}

// A tick, a search keystroke and a filter change on People rebuild nothing of Reconnect (a whole
// directory on the large sample) and check none of the Composer's person rows; while the
// Reconnect page shows, each rebuilds it, on the window's thread. An edit of the rows rebuilds
// Reconnect once from any page and the Composer index follows it.
TEST(MacReconnectModelTest, PeopleChangesRebuildReconnectOnlyWhileItShowsOrWhenTheRowsChange) {
    plimsy::testing::ModelFixture fixture;
    fixture.env.orbitLoad = [](const MacOrbitLoaderInputs&) { return threePlacedPeople(); };
    auto mac = fixture.start();
    MacOrbitModel* orbit = mac->orbitModel();
    orbit->reload();
    MacReconnectModel& reconnect = *mac->reconnect();
    ASSERT_TRUE(waitUntil([&] { return reconnect.page() && orbit->ready() && !orbit->loading(); }));
    plimsy::testing::settle(*mac);
    ASSERT_TRUE(waitUntil([&] { return mac->composeIndex()->inputs().rows == orbit->rows(); }));

    struct Rebuilds {
        int pages = 0;
        int directories = 0;
        bool offThread = false;
    } seen;
    QObject::connect(&reconnect, &MacReconnectModel::pageChanged, &reconnect, [&] {
        ++seen.pages;
        seen.offThread |= QThread::currentThread() != reconnect.thread();
    });
    QObject::connect(&reconnect, &MacReconnectModel::directoryChanged, &reconnect,
                     [&] { ++seen.directories; });

    int keystrokes = 0;
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a tick", [&] { orbit->toggleSelect(QStringLiteral("k-Bo")); }},
        {"a search keystroke", [&] { orbit->setSearchText(QString(++keystrokes, QLatin1Char('n'))); }},
        {"a filter change", [&] { orbit->setUnplacedOnly(!orbit->filter().unplacedOnly); }},
    };
    const auto settleAll = [&] {
        QCoreApplication::processEvents();
        plimsy::testing::settle(*mac);
    };
    for (const MacPage page : {MacPage::people, MacPage::reconnect}) {
        mac->go({page, std::nullopt});
        settleAll();
        for (const auto& [what, change] : changes) {
            SCOPED_TRACE(what + " on " + std::string(rawValue(page)));
            seen = {};
            const std::int64_t checks = mac->composeRowChecks();
            const std::uint64_t people = orbit->peopleRevision();
            change();
            settleAll();
            EXPECT_EQ(orbit->peopleRevision(), people);
            EXPECT_EQ(mac->composeRowChecks(), checks) << "the Composer compared every person row";
            EXPECT_EQ(seen.pages, page == MacPage::reconnect ? 1 : 0);
            EXPECT_FALSE(seen.offThread);
        }
    }

    // A moved ring changes the rows: Reconnect rebuilds once, though People shows.
    mac->go({MacPage::people, std::nullopt});
    settleAll();
    seen = {};
    orbit->setRing(QStringLiteral("k-Ann"), QStringLiteral("family"), 0);
    settleAll();
    ASSERT_EQ(orbit->rows().front().lines.front().ring, Ring::inner);
    EXPECT_EQ(seen.pages, 1);
    EXPECT_EQ(seen.directories, 1);
    EXPECT_TRUE(waitUntil([&] { return mac->composeIndex()->inputs().rows == orbit->rows(); }));
}

// A ring moved on People is a real edit of the rows: the edit returns to the loop before the
// new directory is joined, which happens on the directory's worker; the directory, then the page
// built from it, land after it on the window's thread.
TEST(MacReconnectModelTest, AnEditOfThePeopleJoinsTheDirectoryOffTheWindowsThread) {
    plimsy::testing::ModelFixture fixture;
    fixture.env.orbitLoad = [](const MacOrbitLoaderInputs&) { return threePlacedPeople(); };
    auto mac = fixture.start();
    MacOrbitModel* orbit = mac->orbitModel();
    orbit->reload();
    MacReconnectModel& reconnect = *mac->reconnect();
    ASSERT_TRUE(waitUntil([&] { return reconnect.page() && orbit->ready() && !orbit->loading(); }));
    plimsy::testing::settle(*mac);

    for (const MacPage page : {MacPage::people, MacPage::reconnect}) {
        SCOPED_TRACE(std::string(rawValue(page)));
        mac->go({page, std::nullopt});
        plimsy::testing::settle(*mac);
        int directories = 0, pages = 0;
        const auto counting = QObject::connect(&reconnect, &MacReconnectModel::directoryChanged, &reconnect,
                                               [&] { ++directories; });
        const auto paging =
            QObject::connect(&reconnect, &MacReconnectModel::pageChanged, &reconnect, [&] { ++pages; });
        const std::optional<std::string> before = reconnect.directoryToken();
        orbit->setRing(QStringLiteral("k-Ann"), QStringLiteral("family"), page == MacPage::people ? 0 : 1);
        EXPECT_EQ(directories, 0) << "the directory was joined in the edit, on the window's thread";
        EXPECT_EQ(pages, 0);
        EXPECT_TRUE(waitUntil([&] { return directories == 1 && pages == 1; }));
        EXPECT_NE(reconnect.directoryToken(), before);
        EXPECT_FALSE(reconnect.joining());
        QObject::disconnect(counting);
        QObject::disconnect(paging);
    }
}

// While a directory is joined the window's thread runs on. A second change asked meanwhile wins:
// the join in flight is dropped and only the last lands; a change back to the directory shown
// drops the join and builds the page at once.
TEST(MacReconnectModelTest, AJoinInFlightIsDroppedByALaterOneAndTheLastAskedLands) {
    struct Gate {
        std::mutex lock;
        std::condition_variable opened;
        bool held = false;
        int waiting = 0;
        std::vector<std::string> visited;  // the token the orbit had when each visit began
        std::set<std::thread::id> threads;
    };
    auto gate = std::make_shared<Gate>();
    auto token = std::make_shared<std::string>("a");
    ModelFixture f;
    MacReconnectLinks links = f.model.links();
    links.orbitToken = [token] { return std::optional<std::string>(*token); };
    links.linkedInVisit = [gate, token]() -> MacReconnectLinks::LinkedInVisit {
        return [gate, seen = *token](const std::function<void(const LinkedInRecord&)>&) {
            std::unique_lock guard(gate->lock);
            gate->visited.push_back(seen);
            gate->threads.insert(std::this_thread::get_id());
            ++gate->waiting;
            gate->opened.notify_all();
            gate->opened.wait(guard, [&] { return !gate->held; });
            --gate->waiting;
        };
    };
    f.model.setMac(&f.mac, links);
    f.load();
    ASSERT_EQ(f.model.directoryToken()->substr(0, 2), "a|");
    int directories = 0, pages = 0;
    QObject::connect(&f.model, &MacReconnectModel::directoryChanged, &f.mac, [&] { ++directories; });
    QObject::connect(&f.model, &MacReconnectModel::pageChanged, &f.mac, [&] { ++pages; });
    const auto hold = [&](bool held) {
        std::lock_guard guard(gate->lock);
        gate->held = held;
        gate->opened.notify_all();
    };
    const auto joinHeld = [&] {
        std::unique_lock guard(gate->lock);
        return gate->opened.wait_for(guard, std::chrono::seconds(30), [&] { return gate->waiting > 0; });
    };

    // "b" is held on the worker; "c" is asked meanwhile; the loop still turns.
    hold(true);
    *token = "b";
    f.model.rebuild();
    ASSERT_TRUE(joinHeld());
    *token = "c";
    f.model.rebuild();
    EXPECT_TRUE(f.model.joining());
    bool turned = false;
    QMetaObject::invokeMethod(
        &f.mac, [&] { turned = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(waitUntil([&] { return turned; }));
    EXPECT_EQ(directories, 0);
    EXPECT_EQ(pages, 0) << "the page waits for the new directory";
    hold(false);
    ASSERT_TRUE(waitUntil([&] { return !f.model.joining(); }));
    f.model.waitForJoins();
    QCoreApplication::processEvents();
    EXPECT_EQ(directories, 1) << "the dropped join landed too";
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(f.model.directoryToken()->substr(0, 2), "c|");
    {
        std::lock_guard guard(gate->lock);
        EXPECT_EQ(gate->visited, (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_FALSE(gate->threads.contains(std::this_thread::get_id()));
    }

    // Back to the directory shown before the join lands: the page at once, and nothing lands.
    hold(true);
    *token = "d";
    f.model.rebuild();
    ASSERT_TRUE(joinHeld());
    *token = "c";
    f.model.rebuild();
    EXPECT_FALSE(f.model.joining());
    EXPECT_EQ(pages, 2);
    hold(false);
    f.model.waitForJoins();
    QCoreApplication::processEvents();
    EXPECT_EQ(directories, 1);
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(f.model.directoryToken()->substr(0, 2), "c|");
}

// Four people the phone knows, with their numbers and lines, as the loads from the first on
// read them: the second load finds Bo renamed with a new number, the third finds Di gone.
MacOrbitLoad fourPhonePeople(int load) {
    struct Person {
        const char* key;
        const char* name;
        const char* phone;
        std::optional<MacLine> line;
    };
    std::vector<Person> people = {
        {"k-Ann", "Ann", "406-555-0101", MacLine{Layer::family, Ring::outer, std::nullopt, std::nullopt}},
        {"k-Bo", "Bo", "406-555-0102", MacLine{Layer::friend_, Ring::inner, std::nullopt, std::nullopt}},
        {"k-Cy", "Cy", "", std::nullopt},
        {"k-Di", "Di", "406-555-0104", MacLine{Layer::family, Ring::third, std::nullopt, std::nullopt}},
    };
    if (load >= 2) {
        people[1].name = "Bob";
        people[1].phone = "406-555-0122";
    }
    if (load >= 3) people.pop_back();
    MacOrbitLoad read;
    for (const Person& person : people) {
        MacPersonRow row;
        row.id = person.key;
        row.keys = {person.key};
        row.firstName = row.name = person.name;
        if (*person.phone) row.details.phones = {person.phone};
        row.details.phoneHistory.resize(row.details.phones.size());
        if (person.line) row.lines = {*person.line};
        read.people.push_back(std::move(row));
    }
    read.sharedPeople = MacSharedRows::facelessCopy(read.people);
    read.sink = std::make_shared<MacPreviewSink>();
    read.labelSink = std::make_shared<MacPreviewLabelSink>(MacPlacingAvailability::live, true, true);
    return read;
}

// The directory keeps its row facts from one join to the next and reads again only the rows an
// edit changed: after each change of a run, made while the page shows (the app model then
// rebuilds it with every list the orbit shows), the directory is the one joined from scratch
// over the rows as they are, also for edits made while a join is held on the worker (the newer
// asks replace the older; no edit is lost) and for loads, whose rows are new throughout.
TEST(MacReconnectModelTest, TheDirectoryAfterEachChangeIsTheOneJoinedFromScratch) {
    struct Gate {
        std::mutex lock;
        std::condition_variable opened;
        bool held = false;
        int waiting = 0;
    };
    auto gate = std::make_shared<Gate>();
    auto loads = std::make_shared<std::atomic<int>>(0);
    MacOrbitModel orbit([loads] { return fourPhonePeople(++*loads); });
    ModelFixture f;
    {
        std::lock_guard guard(f.host->lock);
        f.host->phone = SyncReconnectFromPhone();
        f.host->phone->running = true;
        f.host->phone->keys = std::map<std::string, std::vector<std::string>>{
            {"1", {"k-Ann"}}, {"2", {"k-Bo"}}, {"3", {"k-Cy"}}, {"4", {"k-Di"}}};
    }
    MacReconnectLinks links = f.model.links();
    links.orbitToken = [&orbit] { return std::optional<std::string>(orbit.shownToken()); };
    links.orbitRows = [&orbit] { return orbit.sharedPeople(); };
    links.orbitRowsChange = [&orbit](std::optional<int> since) { return orbit.rowsChange(since); };
    links.linkedInVisit = [gate]() -> MacReconnectLinks::LinkedInVisit {
        return [gate](const std::function<void(const LinkedInRecord&)>&) {
            std::unique_lock guard(gate->lock);
            ++gate->waiting;
            gate->opened.notify_all();
            gate->opened.wait(guard, [&] { return !gate->held; });
            --gate->waiting;
        };
    };
    f.model.setMac(&f.mac, links);
    QObject::connect(&orbit, &MacOrbitModel::shownTokenChanged, &f.mac, [&] { f.model.rebuild(); });
    orbit.reload();
    ASSERT_TRUE(waitUntil([&] { return orbit.ready(); }));
    f.load();

    const auto hold = [&](bool held) {
        std::lock_guard guard(gate->lock);
        gate->held = held;
        gate->opened.notify_all();
    };
    const auto reloaded = [&] {
        const int before = orbit.loads();
        orbit.reload();
        ASSERT_TRUE(waitUntil([&] { return orbit.loads() > before; }));
    };
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a ring set", [&] { orbit.setRing(QStringLiteral("k-Ann"), QStringLiteral("family"), 0); }},
        {"a tick", [&] { orbit.toggleSelect(QStringLiteral("k-Cy")); }},
        {"a Type given from the dock",
         [&] {
             orbit.dock()->dockPick(QStringLiteral("friend"));
             orbit.dock()->dockPlace(1);
         }},
        {"a line removed", [&] { orbit.removeLine(QStringLiteral("k-Bo"), QStringLiteral("friend")); }},
        {"an undo", [&] { orbit.undo(); }},
        {"a tag added", [&] { orbit.labels()->addTag(QStringLiteral("k-Di"), QStringLiteral("climbing")); }},
        {"two edits while a join is held",
         [&] {
             hold(true);
             orbit.removeLine(QStringLiteral("k-Ann"), QStringLiteral("family"));
             {
                 std::unique_lock guard(gate->lock);
                 ASSERT_TRUE(gate->opened.wait_for(guard, std::chrono::seconds(30),
                                                   [&] { return gate->waiting > 0; }));
             }
             orbit.removeLine(QStringLiteral("k-Di"), QStringLiteral("family"));
             orbit.setRing(QStringLiteral("k-Bo"), QStringLiteral("friend"), 2);
             hold(false);
         }},
        {"a load with a person renamed and a new number", reloaded},
        {"a ring set after the load",
         [&] { orbit.setRing(QStringLiteral("k-Bo"), QStringLiteral("friend"), 1); }},
        {"a load with a person fewer", reloaded},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        ASSERT_TRUE(waitUntil([&] { return !f.model.joining(); }));
        f.model.waitForJoins();
        QCoreApplication::processEvents();
        ASSERT_FALSE(f.model.joining());
        EXPECT_EQ(f.model.directoryToken()->substr(0, orbit.shownToken().size()), orbit.shownToken());
        const MacReconnectDirectory fromScratch(orbit.rows(), f.model.linkedIn(), f.host->phone->keys);
        EXPECT_EQ(f.model.directory(), fromScratch);
    }
    EXPECT_EQ(f.model.directory().person(ReconnectSubject::person("2")).phone, "406-555-0122");
    EXPECT_EQ(f.model.directory().person(ReconnectSubject::person("4")).name,
              ReconnectEverywhereWords::someoneOnYourIPhone);
}

// Over the app model paired with the sample's phone, the people due today are named as soon as
// the people are read, though no page has asked for the orbit: Home's card and the Reconnect page
// name them before People or Orbit is ever shown.
TEST(MacReconnectModelTest, TheAppModelNamesTodaysPeopleWithoutPeopleOrOrbitShown) {
    plimsy::testing::ModelFixture fixture;
    testing::testsOwnIo([&] { plimsy::testing::pairWithSamplePhone(fixture); });
    auto mac = fixture.start();
    mac->finishReading();
    MacReconnectModel& reconnect = *mac->reconnect();
    ASSERT_TRUE(waitUntil([&] { return reconnect.page() && reconnect.todayCount() > 0; }));

    const std::string someone(ReconnectEverywhereWords::someoneOnYourIPhone);
    auto unnamed = [&] {
        std::vector<std::string> keys;
        for (const ReconnectRow& row : MacReconnect::todayRows(*reconnect.page(), 100))
            if (reconnect.directory().person(row.subject).name == someone) keys.push_back(row.subject.key());
        return keys;
    };
    EXPECT_TRUE(waitUntil([&] { return unnamed().empty(); }))
        << unnamed().size() << " of " << reconnect.todayCount() << " unnamed";
}

}  // namespace reconnect_model_test
}  // namespace plimsy

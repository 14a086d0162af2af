// The daily pages over a started app model on a generated sample, each in an offscreen window of
// its own: Home by state, the Guide's level rule and cards, the LinkedIn page's choice with its
// drop and links, Me before and after pairing with its sync line and Alt-click, and Plans. Each
// state is also written as a picture.
#include <QDragEnterEvent>
#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <fstream>
#include <future>

#include "app/PlimsyText/mac_font.h"
#include "app/dailyviews/guide_page_model.h"
#include "app/dailyviews/home_page_model.h"
#include "app/dailyviews/linkedin_tab_model.h"
#include "app/dailyviews/me_page_model.h"
#include "app/dailyviews/plans_page_model.h"
#include "app/dailyviews/tests/page_host.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/navigation/mac_debug_gate.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "app/settings/web_addresses.h"
#include "app/syncviews/sync_foot_model.h"
#include "app/tests/model_fixture.h"
#include "people/base/drawn_name.h"
#include "people/handles/handle_key.h"
#include "people/handoff/desktop_apps.h"
#include "people/handoff/url.h"
#include "people/navigation/nav_words.h"
#include "people/outreach/reconnect_everywhere_words.h"
#include "signals/linkedin-page/linkedin_import_words.h"
#include "signals/linkedin/linkedin_archive_error.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/navigation/mac_text_scale.h"
#include "signals/reading/work_folder_removal.h"
#include "signals/shell/mac_nav_words.h"
#include "signals/synchost/mac_sync_marks.h"
#include "signals/synchost/read_failure_words.h"
#include "signals/synchost/sync_secrets_store.h"
#include "tools/sample-source/linkedin_export.h"
#include "tools/testsupport/faults/write_faults.h"
#include "tools/testsupport/noting_desktop.h"

namespace plimsy::testing {
namespace daily_pages_test {

// Progress as the Guide computes it from facts: nothing done, the first step done, or all.
GuideProgress progressWith(const GuideFacts& facts) {
    return Guide::progress(facts, Guide::Words::pq);
}
GuideFacts placedFacts(int placed) {
    GuideFacts facts;
    facts.placed = placed;
    return facts;
}
GuideFacts everythingDone() {
    GuideFacts facts;
    facts.placed = 1000;
    facts.reconnectOn = true;
    facts.remindersActedOn = 1000;
    facts.mostPeopleInOneSend = 1000;
    facts.tagsOn = true;
    facts.tagged = 1000;
    facts.crewSends = 1000;
    facts.addedWithCardSent = 1000;
    facts.introsSent = 1000;
    facts.linkedInImported = true;
    facts.plansMade = 1000;
    return facts;
}

struct HomeWindow {
    MacHomePageModel page;
    DailyPageHost host;
    HomeWindow(MacModel* model, double scale = 1.0, std::optional<GuideFacts> facts = std::nullopt)
        : page(model), host((prepare(facts), &page), "HomePage", scale) {}
    int prepare(const std::optional<GuideFacts>& facts) {
        page.setClock([] { return fixtureNow; });
        page.setTimeZone("UTC");
        if (facts) page.setProgress([facts] { return progressWith(*facts); });
        return 0;
    }
};

// Home counts the LinkedIn connections quiet two years by the last talk with their matched
// phone person: a count made before the people read landed is made again once the last-talked
// dates arrive, though Home stayed shown.
TEST(DailyHome, TheQuietCountIsCountedAgainWhenTheLastTalkedDatesLand) {
    ModelFixture fixture;
    fixture.arguments += {"-PlimsyMacWhatMoved", "NO"};
    // The people read waits until the test lets it land: one person talked with a month ago.
    auto gate = std::make_shared<std::promise<void>>();
    std::shared_future<void> opened = gate->get_future().share();
    fixture.env.orbitLoad = [opened](const MacOrbitLoaderInputs&) {
        opened.wait();
        MacPersonRow::Made made;
        made.id = "k-ann";
        made.keys = {"k-ann"};
        made.name = "Ann Lee";
        made.firstName = "Ann";
        MacPersonRow row(std::move(made));
        row.lastAt = fixtureNow.adding(-30 * 86'400.0);
        MacOrbitLoad load;
        load.people = {row};
        return load;
    };
    auto model = fixture.start();
    // One connection with history, matched to Ann, last messaged on LinkedIn three years ago.
    LinkedInRecord record;
    record.row.profileURL = "https://www.linkedin.com/in/ann-lee";
    record.row.name = "Ann Lee";
    record.row.hasHistory = true;
    record.row.lastMessageAt = fixtureNow.adding(-3 * 365 * 86'400.0);
    record.row.match = LinkedInMatch::likely("k-ann");
    record.matchKeys = {"k-ann"};
    LinkedInSnapshot snapshot;
    snapshot.isOn = true;
    snapshot.rows = {LinkedInListRow(record)};
    snapshot.counts.connections = 1;
    snapshot.counts.withHistory = 1;
    model->linkedIn()->setSnapshot(snapshot);

    MacHomePageModel home(model.get());
    home.setActive(true);
    home.appear();
    const auto quiet = [&]() -> std::optional<std::int64_t> {
        if (!model->book() || !model->book()->linkedIn) return std::nullopt;
        return model->book()->linkedIn->quietTwoYears;
    };
    EXPECT_TRUE(waitUntil([&] { return quiet() == 1; })) << "counted before the people read";
    gate->set_value();
    EXPECT_TRUE(waitUntil([&] { return quiet() == 0; })) << "Ann was talked with a month ago";
    settle(*model);
}

// A LinkedIn database that does not open (here something else stands in its place) is said on
// Home, where the LinkedIn lines would be, and neither the LinkedIn page's header nor Home's
// Match & update says that there is no archive; once the database opens, Home says nothing of it
// and both are as before.
TEST(DailyHome, ALinkedInDatabaseThatDoesNotOpenIsSaidWhereItsLinesWouldBe) {
    ModelFixture fixture;
    fixture.arguments += {"-PlimsyMacWhatMoved", "NO"};
    std::filesystem::create_directories(fixture.state() / LinkedInMacStore::fileName);
    auto model = fixture.start();
    MacLinkedInTabModel tab(model.get());
    HomeWindow home(model.get());
    const std::string unopened = LinkedInMacCopy::storeUnopened(fixture.state().string());
    ASSERT_TRUE(waitUntil([&] { return home.page.bookProblem().toStdString() == unopened; }))
        << "Home says: \"" << home.page.bookProblem().toStdString() << "\"";
    EXPECT_EQ(tab.status().toStdString(), "") << "the header says there is no archive";
    EXPECT_EQ(home.page.matchUpdateLine().toStdString(), MacNavWords::matchUpdateUnopened)
        << "Match & update asks for an archive that may be kept";
    // The LinkedIn import guide and the Guide's LinkedIn step say it too.
    EXPECT_EQ(tab.problem().toStdString(), unopened);
    MacGuidePageModel guide(model.get());
    guide.selectLevel(static_cast<int>(GuideLevel::connector));
    const auto linkedInNote = [&] {
        for (const QVariant& card : guide.cards())
            if (card.toMap().value("id") == QStringLiteral("linkedIn"))
                return card.toMap().value("note").toString();
        return QStringLiteral("no LinkedIn step");
    };
    EXPECT_EQ(linkedInNote().toStdString(), MacNavWords::matchUpdateUnopened);
    EXPECT_TRUE(waitUntil([&] { return home.host.shows("mac.home.book.problem"); }));
    home.host.shoot("home-linkedin-unopened");

    std::filesystem::remove(fixture.state() / LinkedInMacStore::fileName);
    model->linkedIn()->reload();
    EXPECT_TRUE(waitUntil([&] { return home.page.bookProblem().isEmpty(); }))
        << home.page.bookProblem().toStdString();
    EXPECT_EQ(tab.status().toStdString(), NavWords::importStatusNoArchive);
    EXPECT_EQ(home.page.matchUpdateLine().toStdString(), MacNavWords::matchUpdateLine(true, false, 0));
    EXPECT_EQ(linkedInNote(), QString());
    settle(*model);
}

// A state folder that takes no writes, unpaired, with a LinkedIn export brought in before: the
// read has nowhere to copy the sources, so nothing of them is counted, yet Home keeps its book
// card with the LinkedIn lines, counted without the copies, and the line that names the folder;
// before, with the folder writable, the same card has every count and its foot.
TEST(DailyHome, AReadOnlyStateFolderKeepsTheBookCardWithWhatItCountsAndWhy) {
    ModelFixture fixture;
    fixture.arguments += {"-PlimsyMacWhatMoved", "NO"};
    const auto linkedInShown = [](HomeWindow& home) {
        return waitUntil([&] { return home.host.shows("mac.home.book.linkedIn"); });
    };
    {
        auto model = fixture.start();
        const std::filesystem::path file = fixture.source() / "linkedin.zip";
        testsOwnIo(
            [&] { writeLinkedInExport(file, SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny()); });
        model->linkedIn()->importArchive(file);
        ASSERT_TRUE(waitUntil([&] {
            return !model->linkedIn()->step().has_value() && !model->linkedIn()->snapshot().rows.empty();
        }));
        HomeWindow home(model.get());
        model->refreshBookCounts(true);
        ASSERT_TRUE(linkedInShown(home));
        EXPECT_TRUE(home.host.shows("mac.home.book.talkedTo"));
        EXPECT_FALSE(home.page.bookFoot().isEmpty());
        EXPECT_FALSE(home.host.shows("mac.home.book.problem"));
        settle(*model);
    }
    faults::WriteFaults refused(fixture.state(), faults::WriteFault::readOnly);
    auto model = fixture.start();
    HomeWindow home(model.get());
    ASSERT_TRUE(waitUntil([&] { return home.host.shows("mac.home.book.problem"); }))
        << "book \"" << home.page.book().toStdString() << "\", problem \""
        << home.page.bookProblem().toStdString() << "\"";
    EXPECT_TRUE(home.host.shows("mac.home.book"));
    EXPECT_EQ(home.page.bookProblem().toStdString(),
              MacReadFailureWords::notWritable(model->workRoot().string()));
    EXPECT_TRUE(linkedInShown(home));
    EXPECT_FALSE(home.host.shows("mac.home.book.talkedTo")) << "nothing of the sources was read";
    EXPECT_EQ(home.page.bookFoot(), "");
    home.host.shoot("home-read-only-state");
    settle(*model);
}

TEST(DailyHome, WithoutAccessTheBookAsksForItAndLinksToPermissions) {
    ModelFixture fixture;
    fixture.arguments += {"-PlimsyMacPretendNoAccess", "YES", "-PlimsyMacWhatMoved", "NO"};
    auto model = fixture.start();
    HomeWindow home(model.get());

    // No people before the people load exists: the weekday alone.
    EXPECT_EQ(home.host.text("mac.home.header").toStdString(),
              MacNavWords::homeHeader(fixtureNow, std::nullopt, "UTC"));
    EXPECT_TRUE(home.page.active());
    EXPECT_TRUE(home.host.shows("mac.home.book.needsAccess"));
    EXPECT_FALSE(home.host.shows("mac.home.book"));
    EXPECT_FALSE(home.host.shows("mac.home.whatMoved"));
    home.host.shoot("home-no-access");

    home.host.click("mac.home.book.setup");
    EXPECT_EQ(model->selection(), MacPage::setup);
    EXPECT_EQ(model->setupRow(), NavSetupRow::permissions);
}

// No folder for the read's copies: the book names the folder under the counts read before, at
// every text size.
TEST(DailyHome, AnUnwritableWorkFolderIsNamedInTheBook) {
    ModelFixture fixture;
    auto model = fixture.start();
    {
        HomeWindow first(model.get());  // the counts of a first read
        ASSERT_TRUE(waitUntil([&] { return first.page.book() == "counts"; }));
        // The people load the page asked for, and the removal of its copies, are over.
        ASSERT_TRUE(waitUntil(
            [&] { return model->orbit() && model->orbit()->ready() && !model->orbit()->loading(); }));
        settle(*model);
        WorkFolderRemoval::waitUntilIdle();
    }
    const std::filesystem::path root = model->workRoot();
    std::filesystem::remove_all(root);
    std::ofstream(root) << "";  // a file stands where the folder should be
    for (double scale : {1.0, MacTextScale::steps.back()}) {
        HomeWindow home(model.get(), scale);
        model->refreshBookCounts(true);  // past the counts of the last hour
        // The counts read before stay, with the folder said under them.
        ASSERT_TRUE(waitUntil([&] { return home.host.shows("mac.home.book.problem"); }))
            << home.page.book().toStdString();
        EXPECT_TRUE(home.host.shows("mac.home.book"));
        EXPECT_FALSE(home.host.shows("mac.home.book.needsAccess"));
        EXPECT_EQ(home.page.bookProblem().toStdString(),
                  "The folder " + root.string() +
                      " isn't writable, so Plimsy for Mac has nowhere to copy what it reads.");
        home.host.shoot(scale == 1.0 ? "home-work-folder" : "home-work-folder-largest");
    }
    settle(*model);
}

TEST(DailyHome, CountsShowUnderTheHeaderAndWhatMovedCloses) {
    ModelFixture fixture;
    fixture.arguments += {"-PlimsyMacWhatMoved", "YES"};
    auto model = fixture.start();
    HomeWindow home(model.get());

    // The page's appearance asked for the counts; they come from a reader thread.
    ASSERT_TRUE(waitUntil([&] { return home.page.book() == "counts"; }));
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(home.host.shows("mac.home.book"));
    EXPECT_TRUE(home.host.shows("mac.home.book.talkedTo"));
    EXPECT_FALSE(home.host.shows("mac.home.book.needsAccess"));
    // The book sits right under the header, what moved under the book.
    auto* book = home.host.find("mac.home.book");
    auto* moved = home.host.find("mac.home.whatMoved");
    ASSERT_TRUE(moved && moved->isVisible());
    EXPECT_LT(book->mapToScene({0, 0}).y(), moved->mapToScene({0, 0}).y());
    EXPECT_LT(home.host.find("mac.home.next")->mapToScene({0, 0}).y(),
              home.host.find("mac.home.reconnect")->mapToScene({0, 0}).y());
    EXPECT_LT(home.host.find("mac.home.reconnect")->mapToScene({0, 0}).y(),
              home.host.find("mac.home.rounds")->mapToScene({0, 0}).y());
    // Before the Reconnect model has a page the card is its header alone.
    EXPECT_TRUE(home.host.shows("mac.home.reconnect.seeAll"));
    home.host.shoot("home-counts");

    const qreal nextBefore = home.host.find("mac.home.next")->mapToScene({0, 0}).y();
    home.host.click("mac.home.whatMoved.close");
    EXPECT_FALSE(model->showsWhatMoved());
    EXPECT_FALSE(home.host.shows("mac.home.whatMoved"));
    EXPECT_TRUE(waitForFrames());
    EXPECT_LT(home.host.find("mac.home.next")->mapToScene({0, 0}).y(), nextBefore);  // the blocks moved up
    home.host.shoot("home-what-moved-closed");

    home.host.click("mac.home.reconnect.seeAll");
    EXPECT_EQ(model->selection(), MacPage::reconnect);
}

// The phone's snapshot with `today` people due today (ids "t0", "t1"...) and one due next month,
// each known on this computer by one key with a name ("Person t0" unless given); only "t0" has a
// number and a company.
class TodayHost : public MacReconnectHost {
public:
    TodayHost(int today, bool takesActs) : takesActs_(takesActs) {
        std::vector<SyncReconnectRow> rows;
        std::map<std::string, std::vector<std::string>> keys;
        for (int i = 0; i <= today; ++i) {
            const std::string id = "t" + std::to_string(i);
            const Date at =
                i < today ? fixtureNow.adding(-3600.0 * (i + 1)) : fixtureNow.adding(30 * 86400.0);
            rows.emplace_back(ReconnectSubject::person(id), ReconnectPrompt::cycle("cycle-month"), at,
                              ReconnectSide::personal, std::nullopt);
            keys[id] = {"key-" + id};
        }
        phone_ = SyncReconnectFromPhone(fixtureNow.adding(-120), true, std::move(rows),
                                        {{"cycle-month", "Monthly friends", 4}}, {}, {}, std::nullopt, {}, {},
                                        std::move(keys));
    }
    State state() override { return {phone_, {}}; }
    bool live() override { return takesActs_; }
    bool queue(const SyncReconnectAct&) override { return takesActs_; }
    bool undo(const std::string&) override { return true; }

    static std::vector<MacPersonRow> people(int count, const std::string& firstsName = "Person t0") {
        std::vector<MacPersonRow> rows;
        for (int i = 0; i <= count; ++i) {
            const std::string id = "t" + std::to_string(i);
            MacPersonRow row(MacPersonRow::Made{.id = "key-" + id,
                                                .keys = {"key-" + id},
                                                .name = i == 0 ? firstsName : "Person " + id,
                                                .firstName = i == 0 ? firstsName : "Person",
                                                .company = i == 0 ? "Acme" : ""});
            if (i == 0) row.details.phones = {"+15551230000"};
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    SyncReconnectFromPhone phone_;
    bool takesActs_;
};

// Points the app model's Reconnect model at a snapshot of `today` people due today and waits for
// its page.
void showToday(MacModel* model, int today, bool live = true,
               std::shared_ptr<DesktopApps> desktop = std::make_shared<NotingDesktop>(),
               const std::string& firstsName = "Person t0") {
    MacReconnectModel* rc = model->reconnect();
    MacReconnectLinks links = rc->links();
    links.desktop = std::move(desktop);
    links.host = [host = std::make_shared<TodayHost>(today, live)] { return host; };
    links.orbitRows = [today, firstsName] {
        return MacSharedRows::of(
            std::make_shared<const std::vector<MacPersonRow>>(TodayHost::people(today, firstsName)));
    };
    // A token of its own, so the directory is built again from these people.
    links.orbitToken = [today, firstsName] {
        return std::optional<std::string>("today-" + std::to_string(today) + "-" + firstsName);
    };
    links.clock = [] { return fixtureNow; };
    rc->setMac(model, links);
    rc->refresh();
    const int wanted = rc->revision();
    ASSERT_TRUE(waitUntil([&] {
        return rc->page() && rc->inputs() && rc->inputs()->phone && rc->revision() == wanted &&
               DrawnName::oneLine(rc->directory().person(ReconnectSubject::person("t0")).name) ==
                   DrawnName::oneLine(firstsName);
    }));
}

std::vector<std::string> todayNames(DailyPageHost& host) {
    std::vector<std::string> names;
    for (QQuickItem* row : host.allVisible("mac.home.reconnect.row"))
        names.push_back(DailyPageHost::findIn(row, "mac.home.reconnect.row.name")
                            ->property("text")
                            .toString()
                            .toStdString());
    return names;
}

TEST(DailyHome, ReconnectTodayListsTheFirstFiveOfTodayOrNobody) {
    ModelFixture fixture;
    fixture.arguments += {"-PlimsyMacWhatMoved", "NO"};
    auto model = fixture.start();
    HomeWindow home(model.get());
    const QString nobody =
        QString::fromUtf8(ReconnectEverywhereWords::nobodyToday.data(),
                          static_cast<qsizetype>(ReconnectEverywhereWords::nobodyToday.size()));

    struct Case {
        int today;
        std::size_t shown;
    };
    for (const Case& c : {Case{8, 5}, Case{3, 3}, Case{0, 0}}) {
        SCOPED_TRACE(c.today);
        showToday(model.get(), c.today);
        ASSERT_TRUE(waitUntil([&] { return todayNames(home.host).size() == c.shown; }))
            << todayNames(home.host).size();
        EXPECT_EQ(home.host.shows("mac.home.reconnect.nobody"), c.shown == 0);
        EXPECT_FALSE(home.host.shows("mac.home.reconnect.quiet"));  // the page is live
        // The first rows of Today, in the list's order.
        std::vector<std::string> expected;
        if (const auto* section = model->reconnect()->page()->all.section(ReconnectRowGroup::today))
            for (std::size_t i = 0; i < section->rows.size() && i < c.shown; ++i)
                expected.push_back("\u2068Person " + section->rows[i].subject.text() + "\u2069");
        EXPECT_EQ(todayNames(home.host), expected);
    }
    EXPECT_EQ(home.host.text("mac.home.reconnect.nobody"), nobody);

    // The first rows in list order: the one due longest ago leads, with its sub line and icons.
    auto desktop = std::make_shared<NotingDesktop>();
    showToday(model.get(), 3, true, desktop);
    ASSERT_TRUE(waitUntil([&] { return todayNames(home.host).size() == 3; }));
    // The new rows are laid out in the card before the clicks below aim at them.
    home.host.settle();
    home.host.shoot("home-reconnect-today");
    // The row of the named person.
    auto rowOf = [&](const std::string& name) -> QQuickItem* {
        for (QQuickItem* row : home.host.allVisible("mac.home.reconnect.row"))
            if (DailyPageHost::findIn(row, "mac.home.reconnect.row.name")
                    ->property("text")
                    .toString()
                    .toStdString() == "\u2068" + name + "\u2069")
                return row;
        return nullptr;
    };
    QQuickItem* withNumber = rowOf("Person t0");
    QQuickItem* without = rowOf("Person t1");
    ASSERT_TRUE(withNumber && without);
    auto* message = DailyPageHost::findIn(withNumber, "mac.home.reconnect.row.message");
    ASSERT_TRUE(message && message->isVisible());
    EXPECT_TRUE(message->isEnabled());
    EXPECT_TRUE(DailyPageHost::findIn(withNumber, "mac.home.reconnect.row.call")->isVisible());
    EXPECT_FALSE(DailyPageHost::findIn(without, "mac.home.reconnect.row.message")->isEnabled());  // no number
    EXPECT_FALSE(DailyPageHost::findIn(without, "mac.home.reconnect.row.linkedIn")->isVisible());

    // A click on a person selects them on the Reconnect page and shows it.
    home.host.clickItem(DailyPageHost::findIn(without, "mac.home.reconnect.row.open"));
    EXPECT_EQ(model->selection(), MacPage::reconnect);
    ASSERT_TRUE(model->reconnect()->selected());
    EXPECT_EQ(model->reconnect()->selected()->key(), ReconnectSubject::person("t1").key());

    // An icon selects its person and runs the hand-off, whose question waits on the Reconnect page.
    model->go(MacNav::Place{MacPage::home, std::nullopt});
    home.host.settle();
    ASSERT_TRUE(rowOf("Person t0"));
    home.host.clickItem(DailyPageHost::findIn(rowOf("Person t0"), "mac.home.reconnect.row.message"));
    ASSERT_EQ(desktop->opened.size(), 1u);
    EXPECT_EQ(desktop->opened[0].rfind("sms:", 0), 0u) << desktop->opened[0];
    EXPECT_EQ(model->selection(), MacPage::reconnect);
    EXPECT_EQ(model->reconnect()->selected()->key(), ReconnectSubject::person("t0").key());
    EXPECT_TRUE(model->reconnect()->asks().contains(ReconnectSubject::person("t0")));
}

// A name from the address book with a vCard's line breaks and a direction override keeps to its
// one line in the row, and the override stays inside the name in the row and in its buttons' names.
TEST(DailyHome, ReconnectTodayDrawsANameFromOutsideOnItsLineAndIsolated) {
    ModelFixture fixture;
    fixture.arguments += {"-PlimsyMacWhatMoved", "NO"};
    auto model = fixture.start();
    HomeWindow home(model.get());
    showToday(model.get(), 1, true, std::make_shared<NotingDesktop>(), "Eve\r\nTEL:1\a\r\n\u202Eevil");
    ASSERT_TRUE(waitUntil([&] { return todayNames(home.host).size() == 1; }));
    home.host.settle();
    QQuickItem* row = home.host.allVisible("mac.home.reconnect.row").front();
    QQuickItem* name = DailyPageHost::findIn(row, "mac.home.reconnect.row.name");
    const QString drawn = QStringLiteral("\u2068Eve TEL:1 evil\u2069");
    EXPECT_EQ(name->property("text").toString(), drawn);
    EXPECT_EQ(name->property("lineCount").toInt(), 1);
    const QVariantMap words = home.page.reconnectRows().front().toMap();
    EXPECT_EQ(words.value("messageName").toString(), "Message " + drawn);
    EXPECT_EQ(words.value("callName").toString(), "Call " + drawn);
}

TEST(DailyHome, ReconnectTodayShowsTheQuietLineUnderNobodyWhileTheIPhoneDoesNotTakeActs) {
    ModelFixture fixture;
    fixture.arguments += {"-PlimsyMacWhatMoved", "NO"};
    auto model = fixture.start();
    HomeWindow home(model.get());

    // Not live: the phone's rows are not offered here, the book's topics have nobody due.
    showToday(model.get(), 2, /*live=*/false);
    ASSERT_TRUE(waitUntil([&] { return home.host.shows("mac.home.reconnect.quiet"); }));
    EXPECT_EQ(home.host.text("mac.home.reconnect.quiet").toStdString(),
              std::string(ReconnectEverywhereWords::dailyFromIPhone));
    EXPECT_TRUE(todayNames(home.host).empty());
    ASSERT_TRUE(home.host.shows("mac.home.reconnect.nobody"));
    EXPECT_LT(home.host.find("mac.home.reconnect.nobody")->mapToScene({0, 0}).y(),
              home.host.find("mac.home.reconnect.quiet")->mapToScene({0, 0}).y());
    home.host.shoot("home-reconnect-quiet");
}

TEST(DailyHome, NextStepOffersTheButtonThePhoneLineOrAllDone) {
    ModelFixture fixture;
    fixture.arguments += {"-PlimsyMacWhatMoved", "NO"};
    auto model = fixture.start();

    struct Case {
        const char* shot;
        GuideFacts facts;
        bool button, onIPhone, allDone;
        std::optional<GuideLevel> guideLinkLevel;
    };
    const std::vector<Case> cases{
        {"home-next-button", placedFacts(0), true, false, false, GuideLevel::basic},
        {"home-next-on-iphone", placedFacts(300), false, true, false, GuideLevel::basic},
        {"home-all-done", everythingDone(), false, false, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        model->go({MacPage::home, std::nullopt});
        model->setGuideLevel(GuideLevel::power);  // the link replaces whatever was stored
        HomeWindow home(model.get(), 1.0, c.facts);
        EXPECT_EQ(home.host.shows("mac.home.next.button"), c.button);
        EXPECT_EQ(home.host.shows("mac.home.next.onIPhone"), c.onIPhone);
        EXPECT_EQ(home.host.shows("mac.home.allDone"), c.allDone);
        EXPECT_EQ(home.host.shows("mac.home.guideLink"), !c.allDone);
        home.host.shoot(c.shot);
        if (c.allDone) {
            // The link beside the all-done line.
            auto* line = home.host.find("mac.home.allDone");
            ASSERT_NE(line, nullptr);
            auto* row = line->parentItem()->parentItem();
            QQuickItem* link = nullptr;
            for (const QList<QQuickItem*> children = row->childItems(); auto* child : children)
                if (child->property("text").toString() == "Guide \u203a") link = child;
            home.host.clickItem(link);
        } else {
            home.host.click("mac.home.guideLink");
        }
        EXPECT_EQ(model->selection(), MacPage::guide);
        EXPECT_EQ(model->guideLevel(), c.guideLinkLevel);
    }

    // The place step's button shows the People page with the unplaced people only.
    model->go({MacPage::home, std::nullopt});
    HomeWindow home(model.get(), 1.0, placedFacts(0));
    home.host.click("mac.home.next.button");
    EXPECT_EQ(model->selection(), MacPage::people);
    ASSERT_NE(model->orbit(), nullptr);
    EXPECT_TRUE(model->orbit()->filter().unplacedOnly);
}

TEST(DailyHome, PlaceMoreOffersTheStepsToTheNextGoal) {
    ModelFixture fixture;
    auto model = fixture.start();
    GuideFacts facts = everythingDone();
    facts.placed = 60;
    HomeWindow home(model.get(), 1.0, facts);
    EXPECT_EQ(home.host.text("mac.home.placeMore"), "Place 40 more to reach 100");
    home.host.click("mac.home.placeMore");
    EXPECT_EQ(model->selection(), MacPage::people);
}

TEST(DailyHome, MatchUpdateTileOpensLinkedInWithoutARoundWhileOff) {
    ModelFixture fixture;
    auto model = fixture.start();
    HomeWindow home(model.get());
    // The page's people load ends by handing the people to LinkedIn, which then loads again: let
    // it end first, so it cannot land after the test's snapshot below.
    ASSERT_NE(model->orbit(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return model->orbit()->ready() && !model->orbit()->loading(); }));
    EXPECT_TRUE(waitForFrames());
    model->linkedIn()->setOn(false);
    ASSERT_FALSE(model->linkedIn()->isOn());
    EXPECT_EQ(home.host.text("mac.home.matchUpdate.line"), "Open LinkedIn");
    home.host.click("mac.home.matchUpdate");
    EXPECT_EQ(model->selection(), MacPage::linkedIn);
    EXPECT_FALSE(model->linkedIn()->roundShown());

    // With connections and an empty queue: all confirmed.
    model->linkedIn()->setOn(true);
    // Switching on loads in steps, each on the pool and then back on this thread: let every step
    // land before the test's snapshot, so no late load replaces it.
    for (int step = 0; step < 5; ++step) {
        model->linkedIn()->waitForWork();
        EXPECT_TRUE(waitForFrames());
    }
    LinkedInSnapshot snapshot;
    snapshot.isOn = true;
    snapshot.counts.connections = 12;
    model->linkedIn()->setSnapshot(snapshot);
    EXPECT_TRUE(waitForFrames());
    EXPECT_EQ(home.host.text("mac.home.matchUpdate.line"), "All confirmed");
}

TEST(DailyHome, LargerTextPictures) {
    ModelFixture fixture;
    fixture.arguments += {"-PlimsyMacWhatMoved", "YES"};
    auto model = fixture.start();
    HomeWindow home(model.get(), 1.5);
    ASSERT_TRUE(waitUntil([&] { return home.page.book() == "counts"; }));
    auto* header = home.host.find("mac.home.header");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->property("font").value<QFont>().pointSizeF(),
              MacFont().font("callout", 1.5).pointSizeF());
    EXPECT_GT(header->property("font").value<QFont>().pointSizeF(),
              MacFont().font("callout", 1.0).pointSizeF());
    home.host.shoot("home-text-1.5");

    MacGuidePageModel guide(model.get());
    DailyPageHost guideHost(&guide, "GuidePage", 1.5);
    guideHost.shoot("guide-text-1.5");
}

// MARK: Guide

TEST(DailyGuide, LevelShownIsStoredElseTheNextStepsElseBasic) {
    ModelFixture fixture;
    auto model = fixture.start();
    MacGuidePageModel page(model.get());
    GuideFacts facts;
    page.setProgress([&facts] { return progressWith(facts); });
    DailyPageHost host(&page, "GuidePage");

    // Nothing done, no level stored: Basic, the place card first and highlighted.
    EXPECT_EQ(page.levelNumber(), 1);
    EXPECT_TRUE(host.shows("mac.guide.card.place"));
    EXPECT_TRUE(host.find("mac.guide.card.place")->property("highlighted").toBool());
    EXPECT_EQ(
        DailyPageHost::findIn(host.find("mac.guide.card.place"), "mac.guide.card.number")->property("text"),
        "1");
    EXPECT_EQ(DailyPageHost::findIn(host.find("mac.guide.card.reconnect"), "mac.guide.card.number")
                  ->property("text"),
              "2");
    host.shoot("guide-basic");

    // The first step done: still Basic (the next step's level), the reconnect card is next.
    facts.placed = 300;
    Q_EMIT page.changed();
    EXPECT_TRUE(waitForFrames());
    EXPECT_EQ(page.levelNumber(), 1);
    EXPECT_TRUE(host.find("mac.guide.card.reconnect")->property("highlighted").toBool());
    EXPECT_TRUE(DailyPageHost::findIn(host.find("mac.guide.card.place"), "mac.guide.card.done")->isVisible());
    EXPECT_EQ(
        DailyPageHost::findIn(host.find("mac.guide.level.1"), "mac.guide.level.progress")->property("text"),
        "1 of 2 \u2713");
    // Reconnect lives on the phone: its line, no button.
    auto* reconnect = host.find("mac.guide.card.reconnect");
    EXPECT_TRUE(DailyPageHost::findIn(reconnect, "mac.guide.card.onIPhone")->isVisible());
    EXPECT_FALSE(DailyPageHost::findIn(reconnect, "mac.guide.card.button")->isVisible());

    // The Basic steps done: the Everyday level opens.
    facts.reconnectOn = true;
    facts.remindersActedOn = 1000;
    Q_EMIT page.changed();
    EXPECT_TRUE(waitForFrames());
    EXPECT_EQ(page.levelNumber(), 2);
    EXPECT_TRUE(host.shows("mac.guide.card.composer"));

    // A tab stores its level, which then wins over the next step's.
    host.click("mac.guide.level.3");
    EXPECT_EQ(model->guideLevel(), GuideLevel::power);
    EXPECT_TRUE(host.shows("mac.guide.card.crew"));
    EXPECT_FALSE(host.shows("mac.guide.card.composer"));
    host.shoot("guide-power");

    // Every step done and nothing stored: Basic, nobody highlighted.
    model->setGuideLevel(std::nullopt);
    facts = everythingDone();
    Q_EMIT page.changed();
    EXPECT_TRUE(waitForFrames());
    EXPECT_EQ(page.levelNumber(), 1);
    EXPECT_FALSE(host.find("mac.guide.card.place")->property("highlighted").toBool());
    EXPECT_FALSE(host.find("mac.guide.card.reconnect")->property("highlighted").toBool());
}

TEST(DailyGuide, CardButtonGoesWhereTheStepLives) {
    ModelFixture fixture;
    auto model = fixture.start();
    MacGuidePageModel page(model.get());
    DailyPageHost host(&page, "GuidePage");
    auto* place = host.find("mac.guide.card.place");
    ASSERT_NE(place, nullptr);
    auto* button = DailyPageHost::findIn(place, "mac.guide.card.button");
    ASSERT_TRUE(button && button->isVisible());
    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    QTest::mouseClick(&host.window(), Qt::LeftButton, {}, centre.toPoint());
    EXPECT_TRUE(waitForFrames());
    EXPECT_EQ(model->selection(), MacPage::people);
}

// MARK: LinkedIn

struct LinkedInWindow {
    MacLinkedInTabModel page;
    std::vector<QUrl> opened;
    DailyPageHost host;
    explicit LinkedInWindow(MacModel* model)
        : page(model),
          host((page.setOpenLink([this](const QUrl& url) { opened.push_back(url); }), &page),
               "LinkedInTabPage", 1.0,
               "table: Component { Item { objectName: \"test.table\" } }\n"
               "placeholder: Component { Item { objectName: \"test.placeholder\" } }") {}
};

// Drags a list of URLs onto an item and drops them; whether the drop was taken.
bool dropUrls(QQuickWindow& window, QQuickItem* target, const QList<QUrl>& urls, bool leaveInstead = false) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window, &move);
    if (leaveInstead) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(&window, &leave);
        return false;
    }
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
}

TEST(DailyLinkedIn, PageChoiceFollowsConnectionsAndTheImport) {
    ModelFixture fixture;
    // Without read access no first read makes the orbit model at start.
    fixture.arguments += {"-PlimsyMacPretendNoAccess", "YES"};
    auto model = fixture.start();
    LinkedInWindow linkedIn(model.get());
    auto& host = linkedIn.host;
    auto* standIn = model->linkedIn();

    // Nothing imported: the guide with its drop zone, no progress row.
    EXPECT_EQ(linkedIn.page.face(), "guide");
    EXPECT_TRUE(host.shows("mac.linkedin.guide"));
    EXPECT_TRUE(host.shows("mac.linkedin.drop"));
    EXPECT_FALSE(host.shows("mac.linkedin.reading"));
    host.shoot("linkedin-guide");

    // Connections while an import runs: still the guide, with the step in place of the zone.
    standIn->waitForWork();
    EXPECT_TRUE(waitForFrames());
    LinkedInSnapshot snapshot;
    snapshot.isOn = true;
    snapshot.counts.connections = 40;
    standIn->setStep(LinkedInImportStep::readingArchive);
    standIn->setSnapshot(snapshot);
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(host.shows("mac.linkedin.guide"));
    EXPECT_TRUE(host.shows("mac.linkedin.reading"));
    EXPECT_FALSE(host.shows("mac.linkedin.drop"));
    host.shoot("linkedin-reading");

    // The import ended: without an orbit model the placeholder has it made, then the table shows.
    ASSERT_EQ(model->orbit(), nullptr);
    standIn->setStep(std::nullopt);
    // The guide is hidden as the table takes its place (the loader deletes it later). Checked as
    // the table shows: the stand-in's connections are not in the store, and what the page shows
    // later follows the store.
    EXPECT_TRUE(waitUntil([&] { return host.find("test.table") != nullptr; }));
    EXPECT_FALSE(host.shows("mac.linkedin.guide"));
    ASSERT_NE(model->orbit(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return model->orbit()->ready(); }));
}

TEST(DailyLinkedIn, DropTakesTheFirstLocalFileAndRefusesWebLinks) {
    ModelFixture fixture;
    auto model = fixture.start();
    LinkedInWindow linkedIn(model.get());
    auto& host = linkedIn.host;
    auto* zone = host.find("mac.linkedin.drop");
    ASSERT_NE(zone, nullptr);
    const QColor ground = zone->property("color").value<QColor>();

    // A drag that leaves again: the zone lights up while it is over it, then goes back.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/tmp/a.zip")});
    const QPoint at = zone->mapToScene(QPointF(zone->width() / 2, zone->height() / 2)).toPoint();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&host.window(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&host.window(), &move);
    EXPECT_NE(zone->property("color").value<QColor>(), ground);
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(&host.window(), &leave);
    EXPECT_EQ(zone->property("color").value<QColor>(), ground);

    // A web link is refused and never imported.
    EXPECT_FALSE(dropUrls(host.window(), zone, {QUrl("https://www.linkedin.com/export.zip")}));
    EXPECT_FALSE(model->linkedIn()->step().has_value());
    EXPECT_FALSE(host.shows("mac.linkedin.problem"));

    // Three files: the first is imported, the others ignored. It is no export, so the import's
    // problem line shows under the zone once the import has failed.
    const auto dir = fixture.dir / "downloads";
    EXPECT_TRUE(dropUrls(host.window(), zone,
                         {QUrl("https://example.com/x"),
                          QUrl::fromLocalFile(QString::fromStdString((dir / "first.zip").string())),
                          QUrl::fromLocalFile(QString::fromStdString((dir / "second.zip").string())),
                          QUrl::fromLocalFile(QString::fromStdString((dir / "notes.txt").string()))}));
    EXPECT_EQ(model->linkedIn()->step(), LinkedInImportStep::opening);
    EXPECT_TRUE(waitUntil([&] { return !model->linkedIn()->step().has_value(); }));
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(host.shows("mac.linkedin.problem"));
    EXPECT_EQ(host.text("mac.linkedin.problem").toStdString(),
              LinkedInMacCopy::failure(LinkedInArchiveError::notAnArchive()));
    EXPECT_TRUE(host.shows("mac.linkedin.drop"));  // the problem shows under the zone
    host.shoot("linkedin-problem");
}

TEST(DailyLinkedIn, OpenLinkedInOpensTheExportPageAsOneLink) {
    ModelFixture fixture;
    auto model = fixture.start();
    LinkedInWindow linkedIn(model.get());
    linkedIn.host.click("mac.linkedin.openPage");
    ASSERT_EQ(linkedIn.opened.size(), 1u);
    EXPECT_EQ(linkedIn.opened[0].toString(), "https://www.linkedin.com/mypreferences/d/download-my-data");

    // A setting that names no web page opens nothing.
    model->settings().set(WebAddresses::linkedInExportKey, "file:///etc/passwd");
    linkedIn.host.click("mac.linkedin.openPage");
    EXPECT_EQ(linkedIn.opened.size(), 1u);
}

// MARK: Me

struct MeWindow {
    MacMePageModel page;
    std::vector<QUrl> opened;
    Date now = fixtureNow;
    DailyPageHost host;
    explicit MeWindow(MacModel* model) : page(model), host((prepare(), &page), "MePage") {}
    int prepare() {
        page.setClock([this] { return now; });
        page.setTimeZone("UTC");
        page.setOpenLink([this](const QUrl& url) { opened.push_back(url); });
        return 0;
    }
};

TEST(DailyMe, BeforePairingFourCardsWithTheBetaRequest) {
    ModelFixture fixture;
    auto model = fixture.start();
    MeWindow me(model.get());
    for (const char* card : {"mac.me.cards", "mac.me.sync", "mac.me.requestBeta", "mac.me.about"})
        EXPECT_TRUE(me.host.shows(card)) << card;
    EXPECT_EQ(me.host.text("mac.me.sync.line"), "Not paired with an iPhone");
    // The third card is the request.
    EXPECT_LT(me.host.find("mac.me.sync")->y(), me.host.find("mac.me.requestBeta")->y());
    EXPECT_LT(me.host.find("mac.me.requestBeta")->y(), me.host.find("mac.me.about")->y());
    me.host.shoot("me-unpaired");

    // The button inside the card of the same name.
    me.host.clickItem(DailyPageHost::findBelow(me.host.find("mac.me.requestBeta"), "mac.me.requestBeta"));
    ASSERT_FALSE(me.opened.empty());
    EXPECT_TRUE(me.opened.back().toString().startsWith("https://"));
    EXPECT_TRUE(me.opened.back().toString().endsWith("/beta"));

    me.host.click("mac.me.openSync");
    EXPECT_EQ(model->selection(), MacPage::setup);
    EXPECT_EQ(model->setupRow(), NavSetupRow::sync);
}

TEST(DailyMe, PairedAndSyncedTheSyncLineMovesOnWithTheClock) {
    ModelFixture fixture;
    const SyncSecrets secrets = SyncSecrets::fresh(std::nullopt, fixtureNow);
    testsOwnIo([&] { SyncKeychain(fixture.secretService).save(secrets); });
    // The phone took a delta 30 seconds ago.
    MacSyncMarks marks(HandleKey::fingerprint(secrets.handleSalt));
    HighWater position;
    position.saltFingerprint = marks.fingerprint;
    position.sentAt = fixtureNow.adding(-30);
    marks.acknowledge(marks.issue(position));
    std::filesystem::create_directories(fixture.state());
    std::ofstream(fixture.state() / MacSyncHost::marksFile) << marks.encode();
    auto model = fixture.start();
    settle(*model);
    ASSERT_TRUE(model->sync()->status().paired);

    MeWindow me(model.get());
    EXPECT_FALSE(me.host.shows("mac.me.requestBeta"));
    EXPECT_TRUE(me.host.shows("mac.me.about"));
    EXPECT_EQ(me.host.text("mac.me.sync.line"), "Your iPhone \u00b7 synced just now");
    me.host.shoot("me-synced");

    // The 30-second redraw moves the line on once the minute has passed.
    me.now = fixtureNow.adding(45);
    Q_EMIT me.page.changed();
    EXPECT_TRUE(waitForFrames());
    EXPECT_EQ(me.host.text("mac.me.sync.line"), "Your iPhone \u00b7 synced 1 min ago");
    EXPECT_EQ(MacMePageModel::redrawMs, 30'000);
    EXPECT_TRUE(me.page.active());
}

TEST(DailyMe, PairedNeverSyncedSaysSo) {
    ModelFixture fixture;
    testsOwnIo(
        [&] { SyncKeychain(fixture.secretService).save(SyncSecrets::fresh(std::nullopt, fixtureNow)); });
    auto model = fixture.start();
    settle(*model);
    MeWindow me(model.get());
    EXPECT_EQ(me.host.text("mac.me.sync.line"), "Your iPhone \u00b7 not synced yet");
}

// Paired with a code before anything was sent and before the phone answered on the Wi-Fi: the
// Mac holds the phone's pairing, so the line says so as the sidebar's sync card does.
TEST(DailyMe, PairedWithACodeBeforeTheFirstSendSaysPairedAsTheSidebarDoes) {
    ModelFixture fixture;
    auto model = fixture.start();
    model->adoptSyncPairing(SyncSecrets::fresh(std::nullopt, fixtureNow));
    settle(*model);
    ASSERT_TRUE(model->airDropPaired());
    ASSERT_FALSE(model->sync()->status().paired);
    ASSERT_FALSE(model->lastSent().has_value());

    MeWindow me(model.get());
    MacSyncFootModel foot(model.get());
    EXPECT_EQ(foot.foot().title, "Paired with your iPhone");
    EXPECT_EQ(me.host.text("mac.me.sync.line").toStdString(), "Paired with your iPhone");
}

TEST(DailyMe, AltClickOnTheBuildLineUnlocksDebugAndAPlainClickDoesNothing) {
    ModelFixture fixture;
    auto model = fixture.start();
    MeWindow me(model.get());
    ASSERT_FALSE(model->debugUnlocked());

    me.host.click("mac.me.buildLine");
    EXPECT_FALSE(model->debugUnlocked());
    EXPECT_EQ(model->selection(), MacPage::home);
    EXPECT_FALSE(MacDebugGate::isUnlocked(model->settings()));

    me.host.click("mac.me.buildLine", Qt::AltModifier);
    EXPECT_TRUE(model->debugUnlocked());
    EXPECT_TRUE(MacDebugGate::isUnlocked(model->settings()));
    EXPECT_EQ(model->selection(), MacPage::setup);
    EXPECT_EQ(model->setupRow(), NavSetupRow::debug);  // unlocked first, so not Features
}

// MARK: Plans

TEST(DailyPlans, SaysWherePlansLiveAtTheTopLeft) {
    MacPlansPageModel page;
    DailyPageHost host(&page, "PlansPage");
    auto* card = host.find("mac.plans.onIPhone");
    ASSERT_NE(card, nullptr);
    EXPECT_LT(card->mapToScene({0, 0}).y(), 200);
    EXPECT_EQ(page.line(), "Plans are made on your iPhone (More \u203a Plans).");
    EXPECT_EQ(page.title(), "Plans");
    host.shoot("plans");
}

}  // namespace daily_pages_test
}  // namespace plimsy::testing

// The Setup page over a started app model, in an offscreen window of its own: its rows locked and
// unlocked, a repeated click writing nothing, the sync row's page, the features and crews buttons,
// permissions in each access state, the tags of a load and a tag click, and the developer page
// before and after the people load. Each state is also written as a picture.
#include <QDateTime>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/compose/compose_handoff.h"
#include "app/dailyviews/tests/page_host.h"
#include "app/navigation/mac_debug_gate.h"
#include "app/orbit/orbit_page_model.h"
#include "app/setupviews/setup_page_model.h"
#include "app/syncviews/sync_page_model.h"
#include "app/tests/model_fixture.h"
#include "people/handoff/desktop_apps.h"
#include "signals/compose/compose_copy.h"

namespace plimsy::testing {
namespace setup_page_test {

// Members are built in the order declared and destroyed in reverse, so both models exist before
// the host that shows them and outlive it. The MacModel is borrowed: a test has to declare it
// before its SetupWindow.
struct SetupWindow {
    MacSetupPageModel page;
    MacSyncPageModel sync;
    DailyPageHost host;
    explicit SetupWindow(MacModel* model, double scale = 1.0)
        : page(model), sync(model), host(&page, "SetupPage", scale, {}, "PlimsySetupViews") {
        // The Sync page's model is not a constructor argument of the host but a property set on
        // the root item. A root that isn't found is passed over here, and the failure then shows
        // in the checks that follow.
        if (auto* root = host.find("mac.setup"))
            root->setProperty("syncPage", QVariant::fromValue<QObject*>(&sync));
        EXPECT_TRUE(waitForFrames());
    }
    // Read from the page model's rows, not from the drawn items, so it gives their order as well
    // as their number.
    QStringList rowIds() const {
        QStringList ids;
        for (const QVariant& row : page.rows()) ids << row.toMap().value("id").toString();
        return ids;
    }
};

// A load of three people with tags, given to the model in place of the people load.
MacOrbitLoad taggedLoad() {
    // The tags are picked for their edge cases: an empty one, which must not be listed, and "Work"
    // beside "work", which must stay two tags. Counted over the three people this gives friends 3,
    // Work 1 and work 1.
    MacOrbitLoad load;
    for (auto tags :
         std::vector<std::vector<std::string>>{{"friends", "Work", ""}, {"work", "friends"}, {"friends"}}) {
        MacPersonRow row;
        row.tags = tags;
        load.people.push_back(row);
    }
    return load;
}

// The steps build on one another in one window: the row left selected by one is where the next
// begins.
TEST(SetupPage, RowsLockedAndUnlockedAndARepeatedClickWritesNothing) {
    ModelFixture fixture;
    auto model = fixture.start();
    SetupWindow setup(model.get());
    EXPECT_EQ(setup.rowIds(), (QStringList{"features", "tags", "crews", "reconnectCycles", "sync",
                                           "permissions", "privacy", "linkedIn"}));
    // Nothing was clicked yet, so features is the row a started model begins on. The repeated
    // click below relies on that.
    EXPECT_EQ(model->setupRow(), NavSetupRow::features);
    EXPECT_TRUE(setup.host.shows("mac.setup.features"));
    EXPECT_FALSE(setup.host.find("mac.setup.row.debug"));
    setup.host.shoot("setup-features");

    // Made after the window, so anything written while the page was set up is not counted. The
    // count then goes 0 for the row already selected, 1 for privacy, and still 1 for privacy
    // again.
    QSignalSpy rowWrites(model.get(), &MacModel::setupRowChanged);
    setup.host.click("mac.setup.row.features");
    EXPECT_EQ(rowWrites.count(), 0);
    setup.host.click("mac.setup.row.privacy");
    EXPECT_EQ(rowWrites.count(), 1);
    EXPECT_EQ(model->setupRow(), NavSetupRow::privacy);
    EXPECT_TRUE(setup.host.shows("mac.setup.privacy"));
    EXPECT_TRUE(setup.host.shows("mac.me.privacy"));
    setup.host.shoot("setup-privacy");
    setup.host.click("mac.setup.row.privacy");
    EXPECT_EQ(rowWrites.count(), 1);

    setup.host.click("mac.setup.row.reconnectCycles");
    EXPECT_TRUE(setup.host.shows("mac.setup.reconnectCycles"));
    setup.host.shoot("setup-reconnect");
    setup.host.click("mac.setup.row.linkedIn");
    EXPECT_TRUE(setup.host.shows("mac.setup.linkedIn"));
    setup.host.shoot("setup-linkedin");

    // The sync row: the Sync page in the content column, no Setup content of its own.
    setup.host.click("mac.setup.row.sync");
    EXPECT_TRUE(setup.host.shows("mac.sync.page"));
    EXPECT_FALSE(setup.host.find("mac.setup.sync"));
    EXPECT_TRUE(setup.host.shows("mac.setup.row.features"));
    setup.host.shoot("setup-sync");

    // Unlocking adds Debug last at once; a locked debug row was never offered.
    setup.page.selectRow("debug");
    // The refused row leaves the selection where the last click put it, on sync.
    EXPECT_EQ(model->setupRow(), NavSetupRow::sync);
    model->unlockDebug();
    EXPECT_TRUE(waitForFrames());
    // The eight rows from the start plus debug.
    EXPECT_EQ(setup.rowIds().size(), 9);
    EXPECT_EQ(setup.rowIds().last(), "debug");
    EXPECT_EQ(setup.page.rows().last().toMap().value("hint").toString(), "(Alt-click)");
    EXPECT_TRUE(setup.host.shows("mac.setup.row.debug"));
}

// Either button is clicked in the window first, then its method is called straight on the page
// model. The second call asks for the page already selected, so the count of selection changes
// stays at 1.
TEST(SetupPage, FeaturesAndCrewsButtonsSelectTheirPageOnce) {
    ModelFixture fixture;
    auto model = fixture.start();
    SetupWindow setup(model.get(), 1.5);
    EXPECT_TRUE(setup.host.shows("mac.setup.features.iPhoneLine"));
    setup.host.shoot("setup-features-text-1.5");
    QSignalSpy selections(model.get(), &MacModel::selectionChanged);
    setup.host.click("mac.setup.features.openLinkedIn");
    EXPECT_EQ(model->selection(), MacPage::linkedIn);
    setup.page.openLinkedIn();
    EXPECT_EQ(selections.count(), 1);

    // The window hosts the Setup page directly, so its rows can still be clicked although the
    // model's selection has moved to LinkedIn.
    setup.host.click("mac.setup.row.crews");
    setup.host.shoot("setup-crews");
    // Drops the LinkedIn change counted above, so the 1 expected below belongs to the crews button
    // alone.
    selections.clear();
    setup.host.click("mac.setup.crews.open");
    EXPECT_EQ(model->selection(), MacPage::crews);
    setup.page.openCrews();
    EXPECT_EQ(selections.count(), 1);
}

// No databases under the read-source root: the rows say so, and where they were looked for, as the
// Sync page's sources line says them missing.
TEST(SetupPermissions, EveryAccessState) {
    using State = FullDiskAccess::State;
    // The folder lies under the fixture's home, and every case has a fixture of its own, so a
    // placeholder stands in the table until the case runs.
    const QString notRead = QStringLiteral("Not read \u00b7 looked in {folder}");
    // Contacts access matters to the cards only while Full Disk Access is missing: the contacts
    // card then shows in all three cases, with its allow button if never asked and its denied note
    // if denied. When access is granted or there is nothing to read, there is no card, even with
    // contacts not asked for.
    const struct {
        const char* name;
        State fda;
        MacContactsAccess contacts;
        QStringList states;  // linkedIn, iPhone, contacts, messages, calls
        QString title;
        bool button, contactsCard, allowContacts, denied;
    } cases[] = {
        {"granted",
         State::granted,
         MacContactsAccess::notAsked,
         {"On", "On", notRead, notRead, notRead},
         "Full Disk Access is on",
         false,
         false,
         false,
         false},
        {"missing, never asked",
         State::missing,
         MacContactsAccess::notAsked,
         {"On", "On", "Off", "Off \u00b7 needs Full Disk Access", "Off \u00b7 needs Full Disk Access"},
         "Allow Full Disk Access",
         true,
         true,
         true,
         false},
        {"missing, allowed",
         State::missing,
         MacContactsAccess::allowed,
         {"On", "On", "On", "Off \u00b7 needs Full Disk Access", "Off \u00b7 needs Full Disk Access"},
         "Allow Full Disk Access",
         true,
         true,
         false,
         false},
        {"missing, denied",
         State::missing,
         MacContactsAccess::denied,
         {"On", "On", "Off", "Off \u00b7 needs Full Disk Access", "Off \u00b7 needs Full Disk Access"},
         "Allow Full Disk Access",
         true,
         true,
         false,
         true},
        {"nothing to read",
         State::nothingToRead,
         MacContactsAccess::notAsked,
         {"On", "On", notRead, notRead, notRead},
         "Nothing to read on this Mac",
         false,
         false,
         false,
         false},
    };
    // Fixture, model and window are made anew for every case, so no access state or selection
    // carries over to the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The desktop's own access, not a read-source folder.
        ModelFixture fixture(false);
        // Assigned, not appended: this replaces the fixture's arguments, and the state folder is
        // named again so that the model still keeps its state inside the fixture.
        fixture.arguments = {"-PlimsyMacStateDir", QString::fromStdString(fixture.state().string())};
        // Both answers have to be in place before start(), which the model's access is checked
        // against right after.
        fixture.env.liveAccessCheck = [fda = c.fda] { return fda; };
        fixture.env.contactsAccess = [contacts = c.contacts] { return contacts; };
        auto model = fixture.start();
        // A failed ASSERT returns from the whole test, so the cases after this one would not run
        // either.
        ASSERT_EQ(model->fda(), c.fda);
        // The row is chosen before the window exists, so the page comes up on permissions without
        // a click.
        model->go({MacPage::setup, NavSetupRow::permissions});
        SetupWindow setup(model.get());
        ASSERT_TRUE(setup.host.shows("mac.setup.permissions"));
        QStringList states;
        // The ids follow the order of the states column in the table, since the two lists are
        // compared position by position.
        for (const char* id : {"linkedIn", "iPhone", "contacts", "messages", "calls"})
            states << setup.host.text(QStringLiteral("mac.setup.sources.") + id);
        const QString folder = QString::fromStdString((fixture.env.home / "Library").string());
        // replaceInStrings changes the list it is called on, so it works on a copy of the constant
        // case. With a home of /tmp/h the text becomes "Not read · looked in /tmp/h/Library".
        EXPECT_EQ(states, QStringList(c.states).replaceInStrings("{folder}", folder));
        if (c.fda == State::nothingToRead)
            EXPECT_EQ(setup.host.text("mac.setup.permissions.line"),
                      QStringLiteral("No Messages or call history in %1.").arg(folder));
        EXPECT_EQ(setup.host.text("mac.setup.permissions.title"), c.title);
        EXPECT_EQ(setup.host.shows("mac.setup.permissions.open"), c.button);
        EXPECT_EQ(setup.host.shows("mac.setup.permissions.contacts"), c.contactsCard);
        EXPECT_EQ(setup.host.shows("mac.setup.permissions.allowContacts"), c.allowContacts);
        EXPECT_EQ(setup.host.shows("mac.setup.permissions.contactsDenied"), c.denied);
        // The comma and space are replaced together first: "missing, never asked" ends as
        // "missing-never-asked". Replacing spaces first would leave the comma in the picture's
        // name.
        setup.host.shoot(QStringLiteral("setup-permissions-") +
                         QString(c.name).replace(", ", "-").replace(' ', '-'));
        // The three missing cases have the button, and one click must ask for the help exactly
        // once.
        if (c.button) {
            QSignalSpy help(model.get(), &MacModel::readAccessHelpRequested);
            setup.host.click("mac.setup.permissions.open");
            EXPECT_EQ(help.count(), 1);
        }
    }
}

// Goes from no orbit model at all, through its one load, to a tag click that leaves Setup for the
// People page.
TEST(SetupTags, NoTagsUntilTheLoadThenCountsAndAClickFiltersPeople) {
    ModelFixture fixture;
    fixture.env.orbitLoad = [](const MacOrbitLoaderInputs&) { return taggedLoad(); };
    auto model = fixture.start();
    ASSERT_EQ(model->orbit(), nullptr);
    model->go({MacPage::setup, NavSetupRow::tags});
    SetupWindow setup(model.get());
    // Showing the section made the orbit model and started its one load.
    ASSERT_TRUE(waitUntil([&] { return model->orbit() != nullptr; }));
    // Waited for separately, after the pointer: the orbit model exists before its load has been
    // applied.
    ASSERT_TRUE(waitUntil([&] { return model->orbit()->ready(); }));
    EXPECT_TRUE(waitForFrames());
    EXPECT_EQ(model->orbit()->loads(), 1);
    EXPECT_FALSE(setup.host.shows("mac.setup.tags.none"));
    QStringList shown;
    for (const QVariant& tag : setup.page.tags())
        shown << tag.toMap().value("tag").toString() + " " + tag.toMap().value("people").toString();
    // All three people carry friends. The two spellings of work are not merged, and the empty tag
    // has no entry.
    EXPECT_EQ(shown, (QStringList{"friends 3", "Work 1", "work 1"}));
    setup.host.shoot("setup-tags");

    // Shown again: no second load.
    setup.host.click("mac.setup.row.features");
    setup.host.click("mac.setup.row.tags");
    EXPECT_EQ(model->orbit()->loads(), 1);

    // The filter starts with another tag and one unrelated setting. The click must replace the tag
    // set, so work does not stay beside friends, and must leave unplacedOnly as it was.
    MacGridFilter filter = model->orbit()->filter();
    filter.unplacedOnly = true;
    filter.tags = {"work"};
    model->orbit()->setFilter(filter);
    setup.host.click("mac.setup.tag.friends");
    EXPECT_EQ(model->orbit()->filter().tags, (std::set<std::string>{"friends"}));
    EXPECT_TRUE(model->orbit()->filter().unplacedOnly);
    EXPECT_EQ(model->selection(), MacPage::people);
}

// The load brings no people, so the empty text is right both before and after it arrives, and the
// test need not wait for it.
TEST(SetupTags, NoOrbitNoTags) {
    ModelFixture fixture;
    fixture.env.orbitLoad = [](const MacOrbitLoaderInputs&) { return MacOrbitLoad{}; };
    auto model = fixture.start();
    SetupWindow setup(model.get());
    setup.host.click("mac.setup.row.tags");
    EXPECT_TRUE(setup.host.shows("mac.setup.tags.none"));
    setup.host.shoot("setup-tags-none");
}

// Covers the page before the load, after it, and across two exports of the metrics file.
TEST(SetupDebug, NotPairedBeforeAndAfterTheLoadAndMetricsTwice) {
    ModelFixture fixture;
    fixture.arguments += {"-PlimsyMacNoReveal", "YES"};
    fixture.env.orbitLoad = [](const MacOrbitLoaderInputs&) { return taggedLoad(); };
    auto model = fixture.start();
    model->unlockDebug();
    EXPECT_TRUE(waitForFrames());
    SetupWindow setup(model.get());
    // No row was clicked: unlocking alone has to bring up the developer page.
    ASSERT_TRUE(setup.host.shows("mac.me.debugPage"));
    EXPECT_TRUE(setup.host.shows("mac.me.buildLine.debug"));
    EXPECT_EQ(setup.host.text("mac.setup.debug.value.Pairing fingerprint"), "Not paired");
    EXPECT_TRUE(setup.host.shows("mac.setup.debug.value.Orbit's people"));
    EXPECT_FALSE(setup.host.find("mac.setup.debug.value.Last read"));
    setup.host.shoot("setup-debug");

    // Asks for orbitModel() here, as orbit() can be null until the orbit model has been made. The
    // reload works in the background, so its result is waited for.
    model->orbitModel()->reload();
    ASSERT_TRUE(waitUntil([&] { return model->orbit()->ready(); }));
    EXPECT_TRUE(waitForFrames());
    // The line that stood in for the people before the load gives way to the loaded figures.
    EXPECT_FALSE(setup.host.find("mac.setup.debug.value.Orbit's people"));
    EXPECT_TRUE(setup.host.find("mac.setup.debug.value.Placed people"));

    EXPECT_FALSE(setup.host.shows("mac.setup.debug.metricsFile"));
    setup.host.click("mac.setup.debug.exportMetrics");
    ASSERT_TRUE(waitUntil([&] { return !model->metricsFileName().isEmpty(); }));
    EXPECT_TRUE(waitForFrames());
    // Kept to tell the second export from the first, both in the wait and in the line shown.
    const QString first = setup.host.text("mac.setup.debug.metricsFile");
    EXPECT_FALSE(first.isEmpty());
    // The file is named by the second it was written in: the next one is written in a later second.
    const qint64 writtenBy = QDateTime::currentSecsSinceEpoch();
    // The comparison is strict. If the first file was written in second 100 and the clock now
    // reads 100, the second export waits for 101. Within the same second it would get the same
    // name, and the wait for a changed name would run out.
    EXPECT_TRUE(waitUntil([&] { return QDateTime::currentSecsSinceEpoch() > writtenBy; }));
    setup.host.click("mac.setup.debug.exportMetrics");
    ASSERT_TRUE(waitUntil([&] { return model->metricsFileName() != first; }));
    EXPECT_TRUE(waitForFrames());
    EXPECT_EQ(setup.host.text("mac.setup.debug.metricsFile"), model->metricsFileName());
    setup.host.shoot("setup-debug-loaded");
}

// A desktop whose text-message application takes every link.
class TextsDesktop : public DesktopApps {
public:
    // The argument is ignored, so there is a default application whatever is asked for.
    std::optional<std::string> defaultFor(std::string_view) override { return std::string("texts"); }
    std::set<std::string> allFor(std::string_view) override { return {"texts"}; }
    // Reports success without starting anything, so the test opens no real application.
    bool launch(const std::string&, const Url&) override { return true; }
    bool openDefault(const Url&) override { return true; }
};

// Time is a variable of the test and looks are called by hand, so the hand-off's waiting periods
// pass at once. The desktop, the clock and the hand-off are declared before the window and so
// outlive it.
TEST(SetupDebug, TheMessagesPanelLineCountsTheHandOffsNoAnswers) {
    ModelFixture fixture;
    auto model = fixture.start();
    model->unlockDebug();
    TextsDesktop desktop;
    // A fixed start, independent of the real clock. It moves only where the test adds to it.
    auto now = ComposeHandoffPorts::Clock::time_point{} + std::chrono::hours(1000);
    ComposeHandoffPorts ports;
    ports.desktop = &desktop;
    ports.copy = [](const QString&) {};
    // The app stays active throughout, so the hand-off never sees the user leave for the messages
    // application.
    ports.isActive = [] { return true; };
    // Captured by reference, so the hand-off sees the additions made to the time below.
    ports.now = [&now] { return now; };
    ports.lookIntervalMs = 60'000;  // looks come from the test
    ComposeHandoff handoff(ports, false);
    SetupWindow setup(model.get());
    setup.page.setComposeHandoff(&handoff);
    const QString id =
        QStringLiteral("mac.setup.debug.value.") + QString::fromUtf8(MacComposeCopy::debugCountsTitle);
    setup.host.settle();
    // With nothing handed off, the line must equal that of default counts. Comparing with line()
    // keeps the wording out of the test.
    EXPECT_EQ(setup.host.text(id).toStdString(), MacComposeCallbackCounts().line());

    // A message opened, never seen going, and given up on: one no answer, shown at once.
    bool opened = false;
    handoff.open(
        {"+15551234567"}, "Hi", [&opened](MacComposeDoor) { opened = true; }, [](MacComposeOutcome) {});
    // The opening is reported through the callback, so time must not be moved on before it has
    // arrived.
    ASSERT_TRUE(waitUntil([&] { return opened; }));
    // The clock is moved before each look, as a look can only judge by the time it finds. The
    // first comes once neverSeen has passed, the second three seconds later, and then the message
    // counts as unanswered.
    now += ComposeHandoff::neverSeen;
    handoff.look();
    now += std::chrono::seconds(3);
    handoff.look();
    ASSERT_EQ(handoff.counts().noAnswer, 1);
    setup.host.settle();
    // The fourth count is the no answers; the other three stay zero.
    EXPECT_EQ(setup.host.text(id).toStdString(), MacComposeCallbackCounts(0, 0, 0, 1).line());
}

}  // namespace setup_page_test
}  // namespace plimsy::testing

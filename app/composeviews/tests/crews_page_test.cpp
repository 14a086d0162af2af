// The Crews page offscreen: the phone's crews and this computer's group chats on the paired
// sample, rows opening, the star pinning a chat, and a crews read overtaken by a newer one.
#include <QQuickItem>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "app/compose/group_actions.h"
#include "app/composeviews/crews_page_model.h"
#include "app/composeviews/tests/compose_fixture.h"
#include "app/dailyviews/tests/page_host.h"

namespace plimsy::testing {
namespace {

TEST(CrewsPage, ShowsTheCrewsAndChatsOpensRowsAndTheStarPins) {
    PairedSample sample;
    HandoffCalls calls;
    ComposeWindow window(sample.model.get(), testParts(calls));
    CrewsPageModel page(sample.model.get(), window.actions());
    DailyPageHost host(&page, "CrewsPage", 1.0, {}, QStringLiteral("PlimsyComposeViews"));
    host.window().resize(900, 1400);
    host.root()->setSize(host.window().size());

    ASSERT_TRUE(waitUntil([&] { return !page.crewList().empty(); }, 20000));
    settle(*sample.model);
    turn(50);
    EXPECT_TRUE(host.shows("mac.crews.crew"));
    EXPECT_TRUE(host.shows("mac.crews.chat"));
    EXPECT_TRUE(host.shows("mac.crews.explainer"));
    EXPECT_FALSE(host.shows("mac.crews.find"));

    // Open the first crew and the first chat.
    const QVariantList crews = page.crews();
    const QVariantList chats = page.chats();
    ASSERT_FALSE(chats.isEmpty());
    page.toggleCrew(crews[0].toMap()["id"].toString());
    const QString chatID = chats[0].toMap()["id"].toString();
    page.toggleChat(chatID);
    turn(50);
    EXPECT_TRUE(host.shows("mac.group.members"));

    // The star pins the chat at once.
    auto* star = host.find("mac.crews.star");
    ASSERT_TRUE(star);
    host.clickItem(star);
    EXPECT_EQ(sample.model->threadList().pins.count(chatID.toLongLong()), 1u);
    EXPECT_TRUE(page.chats()[0].toMap()["pinned"].toBool());
    turn(50);
    host.shoot("crews-open-starred");

    // "Add" puts the crew into the window's draft without leaving the page.
    const QString key = crews[0].toMap()["key"].toString();
    if (window.actions()->canReach(key)) {
        window.actions()->toggle(key);
        EXPECT_TRUE(window.actions()->isAdded(key));
        EXPECT_NE(sample.model->selection(), MacPage::compose);
    }
}

TEST(CrewsPage, AReadOvertakenByANewerOneIsDropped) {
    ModelFixture fixture;
    auto model = fixture.start();
    HandoffCalls calls;
    ComposeWindow window(model.get(), testParts(calls));

    // The first read waits until the second has landed, then answers with the older list.
    std::mutex lock;
    std::condition_variable released;
    bool release = false;
    int reads = 0;
    auto reader = [&](const MacLocalNames&) {
        std::unique_lock guard(lock);
        const int read = ++reads;
        if (read == 1) {
            released.wait(guard, [&] { return release; });
            return std::vector<MacPlimsyCrew>{{"old", "Old crew", 3, {}, 3}};
        }
        return std::vector<MacPlimsyCrew>{{"new", "New crew", 2, {}, 2}};
    };
    CrewsPageModel page(model.get(), window.actions(), reader);
    page.reload();
    page.reload();
    ASSERT_TRUE(waitUntil([&] { return !page.crewList().empty(); }));
    EXPECT_EQ(page.crewList().front().id, "new");
    {
        std::lock_guard guard(lock);
        release = true;
    }
    released.notify_all();
    page.waitForReads();
    turn(30);
    EXPECT_EQ(page.crewList().front().id, "new") << "the older read finished last and was dropped";
}

}  // namespace
}  // namespace plimsy::testing

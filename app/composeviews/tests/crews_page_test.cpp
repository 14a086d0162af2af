// The Crews page's crews reads: one overtaken by a newer one is dropped. A star that cannot be
// saved for the phone.
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>

#include "app/compose/group_actions.h"
#include "app/composeviews/crews_page_model.h"
#include "app/composeviews/tests/compose_fixture.h"
#include "app/dailyviews/tests/page_host.h"
#include "people/handles/handle_key.h"
#include "signals/cards/mac_people_copy.h"
#include "signals/shell/save_failure.h"
#include "tools/testsupport/faults/write_faults.h"
#include "tools/testsupport/window_thread_watch.h"

namespace plimsy::testing {
namespace crews_page_test {

// A started app model and the window's compose parts, as the Crews page is made with.
struct CrewsWindow {
    ModelFixture fixture;
    std::unique_ptr<MacModel> model = fixture.start();
    HandoffCalls calls;
    ComposeWindow window{model.get(), testParts(calls)};

    // The group chats scanned and named, as the Composer leaves them.
    void scanChats() {
        model->scanGroupThreads();
        ASSERT_TRUE(waitUntil([&] { return model->threadsScanned() && !model->loadingNames(); }));
        settle(*model);
        ASSERT_FALSE(model->threadList().shown.empty());
    }
};

// A read of the crews that waits until let go; `answer` gives the crews of the nth read (from 1),
// and `waitsFor` says which reads wait.
class HeldRead {
public:
    using Answer = std::function<std::vector<MacPlimsyCrew>(int read)>;
    HeldRead(Answer answer, std::function<bool(int read)> waitsFor)
        : answer_(std::move(answer)), waitsFor_(std::move(waitsFor)) {}
    CrewsPageModel::CrewsReader reader() {
        return [this](const MacLocalNames&) {
            std::unique_lock guard(lock_);
            const int read = ++reads_;
            if (waitsFor_(read)) released_.wait(guard, [&] { return release_; });
            return answer_(read);
        };
    }
    int reads() {
        std::lock_guard guard(lock_);
        return reads_;
    }
    void letGo() {
        {
            std::lock_guard guard(lock_);
            release_ = true;
        }
        released_.notify_all();
    }

private:
    Answer answer_;
    std::function<bool(int)> waitsFor_;
    std::mutex lock_;
    std::condition_variable released_;
    bool release_ = false;
    int reads_ = 0;
};

// The page drawn 900 by 300, its chats shown.
struct ShownPage {
    DailyPageHost host;
    QQuickItem* list = nullptr;

    explicit ShownPage(CrewsPageModel* page)
        : host(page, "CrewsPage", 1.0, {}, QStringLiteral("PlimsyComposeViews")) {
        host.window().resize(900, 300);
        host.root()->setSize(host.window().size());
        list = host.find("mac.crews");
        EXPECT_NE(list, nullptr);
        EXPECT_TRUE(waitUntil([&] { return host.shows("mac.crews.chat"); }));
        EXPECT_TRUE(waitForFrames());
    }
};

TEST(CrewsPage, AReadOvertakenByANewerOneIsDropped) {
    CrewsWindow w;
    // The first read waits until the second has landed, then answers with the older list.
    HeldRead held(
        [](int read) {
            return read == 1 ? std::vector<MacPlimsyCrew>{{"old", "Old crew", 3, {}, 3}}
                             : std::vector<MacPlimsyCrew>{{"new", "New crew", 2, {}, 2}};
        },
        [](int read) { return read == 1; });
    CrewsPageModel page(w.model.get(), w.window.actions(), held.reader());
    page.reload();
    ASSERT_TRUE(waitUntil([&] { return held.reads() == 1; }));  // the first read has begun and waits
    page.reload();
    ASSERT_TRUE(waitUntil([&] { return !page.crewList().empty(); }));
    EXPECT_EQ(page.crewList().front().id, "new");
    held.letGo();
    page.waitForReads();
    EXPECT_TRUE(waitForFrames());
    EXPECT_EQ(page.crewList().front().id, "new") << "the older read finished last and was dropped";
}

// A star the sync host cannot save for the phone goes back in the list and in the pins file, and
// the line under the chats says the change did not save, until a star lands again; a pins file
// that cannot be written is said the same way.
TEST(CrewsPage, AStarThePhoneCannotHearGoesBackAndIsSaid) {
    namespace fs = std::filesystem;
    CrewsWindow w;
    ModelFixture& fixture = w.fixture;
    const std::unique_ptr<MacModel>& model = w.model;
    CrewsPageModel page(model.get(), w.window.actions(),
                        [](const MacLocalNames&) { return std::vector<MacPlimsyCrew>{}; });
    auto host = model->sync()->host();
    const SyncSecrets secrets = testsOwnIo([&] { return host->completePairing(fixture.now, 4); });
    w.scanChats();
    if (HasFatalFailure()) return;
    const MacGroupThread thread = model->threadList().shown.front();
    const QString chatID = QString::number(thread.chatRowID);
    const ThreadPins before = model->threadList().pins;
    ASSERT_FALSE(before.contains(thread.chatRowID));
    const std::string key = HandleKey::threadKey(secrets.handleSalt, thread.guid);
    auto starred = [&] {
        auto mirror = testsOwnIo([&] { return host->mirrorSnapshot(); });
        return mirror && mirror->stars.contains(key) && mirror->stars.at(key).starred;
    };
    const QString notSaved = QString::fromUtf8(MacPeopleCopy::couldNotSave);

    const fs::path mirror = fixture.state() / MacSyncHost::mirrorFile;
    ASSERT_TRUE(fs::exists(mirror));
    fs::remove(mirror);
    fs::create_directory(mirror);  // the atomic write cannot replace a folder
    page.toggleStar(chatID);
    EXPECT_TRUE(model->threadList().pins.contains(thread.chatRowID)) << "shown at once";
    settle(*model);
    EXPECT_EQ(model->threadList().pins, before);
    EXPECT_EQ(model->pinStore().load(), before);
    EXPECT_FALSE(starred());
    EXPECT_TRUE(model->starNotSaved());
    EXPECT_TRUE(page.chatsFoot().startsWith(notSaved)) << page.chatsFoot().toStdString();

    fs::remove(mirror);
    page.toggleStar(chatID);
    EXPECT_FALSE(page.chatsFoot().contains(notSaved)) << "a new try clears the line";
    settle(*model);
    EXPECT_TRUE(model->threadList().pins.contains(thread.chatRowID));
    EXPECT_EQ(model->pinStore().load(), model->threadList().pins);
    EXPECT_TRUE(starred());
    EXPECT_FALSE(page.chatsFoot().contains(notSaved));

    // A pins file that cannot be written keeps the star as it was, and says so the same way.
    const ThreadPins starredPins = model->threadList().pins;
    fs::remove(model->pinStore().url());
    fs::create_directories(model->pinStore().url());
    page.toggleStar(chatID);
    settle(*model);
    EXPECT_EQ(model->threadList().pins, starredPins);
    EXPECT_TRUE(starred());
    EXPECT_TRUE(page.chatsFoot().startsWith(notSaved));

    // A full disk: the line names the folder and the cause.
    fs::remove_all(model->pinStore().url());
    const fs::path folder = model->pinStore().url().parent_path();
    {
        faults::WriteFaults full(folder, faults::WriteFault::diskFull);
        page.toggleStar(chatID);
        settle(*model);
    }
    EXPECT_EQ(model->threadList().pins, starredPins);
    const std::string said = SaveFailureCopy::notSaved(
        MacPeopleCopy::couldNotSave, SaveFailure{folder.string(), SaveFailure::Cause::diskFull});
    EXPECT_TRUE(page.chatsFoot().startsWith(QString::fromStdString(said))) << page.chatsFoot().toStdString();
}

// A crew's name and its members' names from the phone come to the page on one line, without
// control characters, and isolated, so that an override in one reorders nothing after it.
TEST(CrewsPage, NamesFromThePhoneComeOnOneLineAndIsolated) {
    CrewsWindow w;
    CrewsPageModel page(w.model.get(), w.window.actions(), [](const MacLocalNames&) {
        return std::vector<MacPlimsyCrew>{
            {"c", "Hikers\r\n\u202Eevil", 3, {"Eve\r\nTEL:1\a", "Bo\x1B[31m Chan"}, 1}};
    });
    page.reload();
    ASSERT_TRUE(waitUntil([&] { return !page.crewList().empty(); }));
    const QVariantMap crew = page.crews().front().toMap();
    EXPECT_EQ(crew.value("name").toString(), QStringLiteral("\u2068Hikers evil\u2069"));
    EXPECT_EQ(crew.value("names").toStringList(), (QStringList{QStringLiteral("\u2068Eve TEL:1\u2069"),
                                                               QStringLiteral("\u2068Bo[31m Chan\u2069")}));
}

// The crews read from the phone can land after the chats are shown, as on a first visit, when
// the chats were scanned for the Composer. The list above the chats then grows; the page stays at
// its top rather than keeping the chats where they were and opening part way down.
TEST(CrewsPage, CrewsLandingAfterTheChatsKeepThePageAtItsTop) {
    CrewsWindow w;
    w.scanChats();
    if (HasFatalFailure()) return;
    // The read waits until the chats are on screen.
    HeldRead held(
        [](int) {
            std::vector<MacPlimsyCrew> crews;
            for (int at = 0; at < 8; ++at)
                crews.push_back({std::to_string(at), "Crew " + std::to_string(at), 3, {}, 3});
            return crews;
        },
        [](int) { return true; });
    CrewsPageModel page(w.model.get(), w.window.actions(), held.reader());
    struct LetGo {
        std::function<void()> then;
        ~LetGo() { then(); }
    } atEnd{[&] {
        held.letGo();
        page.waitForReads();
    }};
    ShownPage shown(&page);
    QQuickItem* list = shown.list;
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(page.crewList().empty()) << "the crews came before the chats";

    held.letGo();
    ASSERT_TRUE(waitUntil([&] { return page.crewList().size() == 8; }));
    EXPECT_TRUE(waitForFrames());
    ASSERT_TRUE(shown.host.shows("mac.crews.crew"));
    ASSERT_GT(list->property("contentHeight").toReal(), list->height());
    EXPECT_NEAR(list->property("contentY").toReal(), list->property("originY").toReal(), 0.5);
}

// The keys coming into the list (a switch to the page hands it them) make a view's height of rows
// below it for Tab and the arrows, from the frame after: the first frame with the keys draws the
// rows in view alone, as the page's first frame without them.
TEST(CrewsPage, TheRowsBelowForTheKeysComeAfterTheFirstFrameWithThem) {
    CrewsWindow w;
    w.scanChats();
    if (HasFatalFailure()) return;
    const std::unique_ptr<MacModel>& model = w.model;
    CrewsPageModel page(model.get(), w.window.actions(),
                        [](const MacLocalNames&) { return std::vector<MacPlimsyCrew>{}; });
    ShownPage shown(&page);
    DailyPageHost& host = shown.host;
    QQuickItem* list = shown.list;
    ASSERT_NE(list, nullptr);
    // The rows made, in the item tree (a list's rows are its content's children).
    const std::function<int(QQuickItem*)> rowsUnder = [&](QQuickItem* item) {
        int made = item->objectName() == QLatin1String("mac.crews.chat") && item->isVisible() ? 1 : 0;
        for (const QList<QQuickItem*> children = item->childItems(); QQuickItem * child : children)
            made += rowsUnder(child);
        return made;
    };
    const auto chatRows = [&] { return rowsUnder(list); };
    const int inView = chatRows();
    ASSERT_GT(inView, 0);
    ASSERT_GT(static_cast<int>(model->threadList().shown.size()), 2 * inView)
        << "rows below the view to make";

    int atFirstFrame = -1;
    const auto swapped = QObject::connect(&host.window(), &QQuickWindow::frameSwapped, &host.window(), [&] {
        if (atFirstFrame < 0) atFirstFrame = chatRows();
    });
    QQuickItem* stop = host.find("mac.crews.chat")->nextItemInFocusChain(true);
    ASSERT_NE(stop, nullptr);
    stop->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->property("keysInside").toBool());
    EXPECT_TRUE(waitUntil([&] { return atFirstFrame >= 0; }));
    QObject::disconnect(swapped);
    EXPECT_EQ(atFirstFrame, inView) << "the first frame with the keys made the rows below too";
    EXPECT_TRUE(waitUntil([&] { return chatRows() > inView; })) << "the rows below for Tab";
}

}  // namespace crews_page_test
}  // namespace plimsy::testing

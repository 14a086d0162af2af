// The group message hand-off: open the group's link, or put the addresses on the clipboard with
// a notice; the desktop is never asked on the window's thread.
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/handoff/group_message_action.h"
#include "people/handoff/desktop_apps.h"

namespace plimsy {
namespace group_message_action_test {

using Outcome = GroupMessageAction::Outcome;

// A desktop with the given default applications; it records what it was asked to open and
// whether any call came on the window's thread.
class FakeDesktop : public DesktopApps {
public:
    std::map<std::string, std::string> defaults;  // scheme: application id
    bool opens = true;
    std::vector<std::string> opened;
    int lookUps = 0;
    int onWindowThread = 0;

    std::optional<std::string> defaultFor(std::string_view scheme) override {
        noteThread();
        ++lookUps;
        auto found = defaults.find(std::string(scheme));
        if (found == defaults.end()) return std::nullopt;
        return found->second;
    }
    std::set<std::string> allFor(std::string_view scheme) override {
        noteThread();
        ++lookUps;
        auto found = defaults.find(std::string(scheme));
        if (found == defaults.end()) return {};
        return {found->second};
    }
    bool launch(const std::string& app, const Url& url) override {
        noteThread();
        opened.push_back(app + " " + url.absoluteString());
        return opens;
    }
    bool openDefault(const Url& url) override {
        noteThread();
        opened.push_back(url.absoluteString());
        return opens;
    }

private:
    void noteThread() {
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) ++onWindowThread;
    }
};

class GroupMessageActionTest : public ::testing::Test {
protected:
    void SetUp() override { clipboard().setText(QStringLiteral("before")); }

    void TearDown() override {
        EXPECT_EQ(desktop.onWindowThread, 0) << "the desktop was asked on the window's thread";
    }

    static QClipboard& clipboard() { return *QGuiApplication::clipboard(); }

    // Starts and waits for the outcome; the desktop's part runs on the action's worker.
    Outcome start(const QStringList& addresses) {
        QSignalSpy finished(&action, &GroupMessageAction::finished);
        action.start(addresses);
        if (!finished.wait(10000)) {
            ADD_FAILURE() << "no outcome";
            return Outcome::nothing;
        }
        return finished.takeFirst().at(0).value<Outcome>();
    }

    FakeDesktop desktop;
    GroupMessageAction action{desktop, clipboard()};
};

const QStringList group{QStringLiteral(" ann@example.com "), QStringLiteral("+1 (406) 555-0101"),
                        QStringLiteral("  "), QStringLiteral("ANN@example.com")};

TEST_F(GroupMessageActionTest, OpensTheGroupLinkWithTheMessagesApplication) {
    desktop.defaults["sms"] = "org.example.Messages.desktop";
    QSignalSpy noticeChanges(&action, &GroupMessageAction::noticeChanged);

    EXPECT_EQ(start(group), Outcome::opened);
    EXPECT_EQ(desktop.opened, std::vector<std::string>{"sms:ann@example.com,+14065550101"});
    EXPECT_EQ(clipboard().text(), QStringLiteral("before"));
    EXPECT_TRUE(action.notice().isEmpty());
    EXPECT_EQ(noticeChanges.count(), 0);

    // One address left after cleaning: the plain one-recipient link.
    desktop.opened.clear();
    EXPECT_EQ(start({QStringLiteral("(406) 555-0101 ext. 9"), QStringLiteral("")}), Outcome::opened);
    EXPECT_EQ(desktop.opened, std::vector<std::string>{"sms:4065550101"});
}

TEST_F(GroupMessageActionTest, WithoutAMessagesApplicationTheAddressesGoOnTheClipboard) {
    QSignalSpy noticeChanges(&action, &GroupMessageAction::noticeChanged);

    EXPECT_EQ(start(group), Outcome::copied);
    EXPECT_TRUE(desktop.opened.empty());
    // As the caller passed them, blank ones left out.
    EXPECT_EQ(clipboard().text(), QStringLiteral("ann@example.com, +1 (406) 555-0101, ANN@example.com"));
    EXPECT_EQ(action.notice(),
              QStringLiteral("The 3 addresses are on the clipboard: paste them into a new message."));
    EXPECT_EQ(noticeChanges.count(), 1);

    EXPECT_EQ(start({QStringLiteral("ann@example.com")}), Outcome::copied);
    EXPECT_EQ(clipboard().text(), QStringLiteral("ann@example.com"));
    EXPECT_EQ(action.notice(),
              QStringLiteral("The address is on the clipboard: paste it into a new message."));
    EXPECT_EQ(noticeChanges.count(), 2);

    // A later message that opens clears the notice.
    desktop.defaults["sms"] = "org.example.Messages.desktop";
    EXPECT_EQ(start(group), Outcome::opened);
    EXPECT_TRUE(action.notice().isEmpty());
    EXPECT_EQ(noticeChanges.count(), 3);
}

TEST_F(GroupMessageActionTest, ALinkThatFailsToOpenFallsBackToTheClipboard) {
    desktop.defaults["sms"] = "org.example.Messages.desktop";
    desktop.opens = false;

    EXPECT_EQ(start(group), Outcome::copied);
    EXPECT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(clipboard().text(), QStringLiteral("ann@example.com, +1 (406) 555-0101, ANN@example.com"));
    EXPECT_FALSE(action.notice().isEmpty());
}

TEST_F(GroupMessageActionTest, NoAddressesDoNothing) {
    EXPECT_EQ(start({}), Outcome::nothing);
    EXPECT_EQ(desktop.lookUps, 0);  // nothing asked of the desktop

    // Only blank texts: no link could be made and there is nothing to copy.
    EXPECT_EQ(start({QStringLiteral(" "), QStringLiteral("\t")}), Outcome::nothing);
    EXPECT_EQ(clipboard().text(), QStringLiteral("before"));
    EXPECT_TRUE(action.notice().isEmpty());
    EXPECT_TRUE(desktop.opened.empty());
}

}  // namespace group_message_action_test
}  // namespace plimsy

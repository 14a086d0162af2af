// The tray menu: its items for each sync state, and the menu the tray item builds from them; the
// pairing line and the phone-out-of-date rule shown beside it in the window.
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tray/sync_menu_model.h"
#include "app/tray/tray_item.h"
#include "signals/synchost/mac_sync_pairing_line.h"

namespace plimsy {
namespace sync_menu_test {

using Kind = MacSyncMenuItem::Kind;

// 2026-12-17 15:41 UTC; the last sync earlier the same day.
const Date now = Date::since1970(1'797'522'060.0);
// Two hours before now is 13:41 UTC, which the expected lines show as 1:41 PM.
const Date earlier = Date::since1970(1'797'522'060.0 - 2 * 3600.0);

// One line per item: "-" for a divider, "[title]" for a button, the text for a line.
std::vector<std::string> shape(const std::vector<MacSyncMenuItem>& items) {
    // Actions and shortcuts are left out of these lines, so tests that care about them read the
    // items directly.
    std::vector<std::string> lines;
    for (const auto& item : items) {
        if (item.kind == Kind::divider)
            lines.push_back("-");
        else if (item.kind == Kind::button)
            lines.push_back("[" + item.title + "]");
        else
            lines.push_back(item.title);
    }
    return lines;
}

// The baseline for most cases: paired, synced at 13:41 UTC, with placing and editing both live.
// Tests copy it and change only the fields that their case is about.
MacSyncStatus pairedStatus() {
    MacSyncStatus status;
    status.paired = true;
    status.lastSyncAt = earlier;
    status.macPlacing = MacPlacingAvailability::live;
    status.macEditing = MacPlacingAvailability::live;
    return status;
}

struct MenuCase {
    const char* name;
    MacSyncStatus status;
    bool accessPrompt;
    std::vector<std::string> expected;
};

// Runs the item builder over one status per row and compares the whole list, so a missing, extra
// or misplaced entry fails the row. Clock and zone are passed in, which keeps the expected times
// independent of the machine.
TEST(SyncMenuItems, FollowTheStatusTable) {
    MacSyncStatus unpaired;
    MacSyncStatus pending;
    pending.waitingForPhone = true;
    pending.waitingSince = now;
    MacSyncStatus neverSynced = pairedStatus();
    // Paired without a sync time is a state of its own: the first line then reads "Not synced yet"
    // instead of giving a time.
    neverSynced.lastSyncAt.reset();
    MacSyncStatus outOfDate = pairedStatus();
    outOfDate.macPlacing = MacPlacingAvailability::phoneNeedsUpdate;
    outOfDate.macEditing = MacPlacingAvailability::phoneNeedsUpdate;
    MacSyncStatus noAccess = pairedStatus();
    noAccess.lastSyncAt.reset();
    noAccess.cantRead = SyncReadProblem::fullDiskAccess;

    // Each expected list ends with these three entries. The lambda appends them, so a row spells
    // out only what comes before: the unpaired row's single line becomes a list of four.
    const std::vector<std::string> tail = {"-", "[Open Plimsy for Mac]", "[Quit Plimsy for Mac]"};
    auto with = [&](std::vector<std::string> head) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const std::vector<MenuCase> cases = {
        {"unpaired", unpaired, false, with({"Not paired with an iPhone"})},
        {"code pending", pending, false,
         with({"Not paired with an iPhone", "Waiting for your iPhone\u2026"})},
        {"paired", pairedStatus(), false, with({"Last synced 1:41 PM"})},
        {"paired, never synced", neverSynced, false, with({"Not synced yet"})},
        // An older phone build changes what the Mac may edit, not what the menu says.
        {"paired, phone out of date", outOfDate, false, with({"Last synced 1:41 PM"})},
        {"no access", noAccess, true,
         with({"Not synced yet", "-", "[Turn on Full Disk Access\u2026]",
               "Already on? Quit and reopen Plimsy for Mac."})},
    };
    for (const auto& c : cases) {
        // The case name goes into the failure message, since the rows share this one expectation.
        EXPECT_EQ(shape(macSyncMenuItems(c.status, c.accessPrompt, now, "UTC")), c.expected) << c.name;
    }
}

TEST(SyncMenuItems, OnlyButtonsCanBeChosenAndQuitHasItsShortcut) {
    // The prompt is switched on although the status has no read problem, which shows that the
    // builder takes accessPrompt as given and does not derive it from the status.
    auto items = macSyncMenuItems(pairedStatus(), true, now, "UTC");
    for (const auto& item : items) EXPECT_EQ(item.enabled(), item.kind == Kind::button) << item.title;
    EXPECT_EQ(items.back().action, MacSyncMenuAction::quit);
    EXPECT_EQ(items.back().shortcut, "Ctrl+Q");
    // Index 2 follows the status line at 0 and the divider at 1. A waiting line would move the
    // button to 3, but this status has none.
    EXPECT_EQ(items.at(2).action, MacSyncMenuAction::openFullDiskAccessSettings);
}

TEST(SyncMenuModel, ChangesOnlyWhenTheStateDoes) {
    MacSyncMenuModel model;
    QSignalSpy changed(&model, &MacSyncMenuModel::changed);
    model.setState(MacSyncStatus(), false);
    // A default status without the prompt is what a new model already holds, so setting it again
    // must stay silent.
    EXPECT_EQ(changed.count(), 0);
    model.setState(pairedStatus(), false);
    model.setState(pairedStatus(), false);
    model.setState(pairedStatus(), true);
    // Three calls give two signals: the first pairs, the second repeats the same values and is
    // dropped, and the third flips only the prompt, which counts as a change by itself.
    EXPECT_EQ(changed.count(), 2);
}

// Checks which line is chosen from the onboarding step and the pairing flags. Synced, syncing and
// locked give no line. For the other steps here a paired status wins, and without one the step
// decides between the waiting line and the hint.
TEST(SyncPairingLine, FollowsTheOnboardingAndPairing) {
    using First = MacSyncPairingLine::First;
    using Reason = MacSyncFallbackReason;
    const std::string paired = "Paired with your iPhone on this Wi-Fi \u00b7 last synced 1:41\u202fPM";
    const std::string waiting = "Waiting for your iPhone on this Wi-Fi\u2026 Open Plimsy on your iPhone.";
    struct Case {
        const char* name;
        MacSyncOnboarding onboarding;
        bool statusPaired;
        bool airDropPaired;
        First first;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"synced", MacSyncOnboarding::synced(12), true, false, First::none, ""},
        {"syncing", MacSyncOnboarding::syncing(), true, false, First::none, ""},
        {"locked", MacSyncOnboarding::notReached(Reason::locked), false, false, First::none, ""},
        {"not reached, paired", MacSyncOnboarding::notReached(Reason::fullDiskAccess), true, false,
         First::paired, paired},
        {"waiting, paired", MacSyncOnboarding::waiting(), true, false, First::paired, paired},
        {"not reached", MacSyncOnboarding::notReached(Reason::notOnThisWiFi), false, false, First::waiting,
         waiting},
        {"waiting", MacSyncOnboarding::waiting(), false, false, First::waiting, waiting},
        {"off, paired", MacSyncOnboarding::off(), true, false, First::paired, paired},
        {"off", MacSyncOnboarding::off(), false, false, First::hint,
         "The same code also keeps both up to date on your Wi-Fi."},
        {"off, AirDrop paired", MacSyncOnboarding::off(), false, true, First::hint,
         "To keep both up to date on your Wi-Fi, pair again with the code on your iPhone."},
    };
    for (const auto& c : cases) {
        // The unpaired rows keep the baseline's last sync time, so they also show that a leftover
        // time alone does not bring up the paired line.
        MacSyncStatus status = pairedStatus();
        status.paired = c.statusPaired;
        const auto line =
            MacSyncPairingLine::make(status, c.onboarding, c.airDropPaired, std::nullopt, "UTC", "en_US");
        EXPECT_EQ(line.first, c.first) << c.name;
        EXPECT_EQ(line.text, c.text) << c.name;
    }

    MacSyncStatus never = pairedStatus();
    never.lastSyncAt.reset();
    EXPECT_EQ(
        MacSyncPairingLine::make(never, MacSyncOnboarding::off(), false, std::nullopt, "UTC", "en_US").text,
        "Paired with your iPhone on this Wi-Fi \u00b7 not synced yet");
    // A locked code says nothing of its own; the problem still shows.
    const auto locked =
        MacSyncPairingLine::make(MacSyncStatus(), MacSyncOnboarding::notReached(Reason::locked), false,
                                 "Too many wrong codes.", "UTC", "en_US");
    EXPECT_EQ(locked.first, First::none);
    EXPECT_EQ(locked.problem, "Too many wrong codes.");
    EXPECT_FALSE(
        MacSyncPairingLine::make(MacSyncStatus(), MacSyncOnboarding::off(), false, "", "UTC").problem);
}

// The line shows only when both builds are known, neither is 1, and the phone's is strictly lower:
// 41 against 42 shows it, while 42 against 42 does not.
TEST(PhoneOutOfDate, OnlyARealPhoneBuildBelowThisOne) {
    const auto heard = [](std::optional<std::int64_t> build) { return SyncPeerHeard{6, build}; };
    EXPECT_TRUE(MacPhoneOutOfDate::shows(heard(41), 42));
    EXPECT_FALSE(MacPhoneOutOfDate::shows(heard(42), 42));
    EXPECT_FALSE(MacPhoneOutOfDate::shows(heard(43), 42));
    EXPECT_FALSE(MacPhoneOutOfDate::shows(heard(1), 42));  // a local build is never compared
    EXPECT_FALSE(MacPhoneOutOfDate::shows(heard(41), 1));
    EXPECT_FALSE(MacPhoneOutOfDate::shows(heard(std::nullopt), 42));
    EXPECT_FALSE(MacPhoneOutOfDate::shows(heard(41), std::nullopt));
    EXPECT_FALSE(MacPhoneOutOfDate::shows(std::nullopt, 42));  // no phone heard since start
}

// The menu as drawn, one line per action.
std::vector<std::string> menuShape(QMenu* menu) {
    std::vector<std::string> lines;
    for (QAction* action : menu->actions()) {
        // Separators are tested first because they are enabled by default and would otherwise
        // print as empty buttons. A disabled action stands for a text line, which gives the same
        // notation as shape.
        if (action->isSeparator())
            lines.push_back("-");
        else if (action->isEnabled())
            lines.push_back("[" + action->text().toStdString() + "]");
        else
            lines.push_back(action->text().toStdString());
    }
    return lines;
}

void saveShot(QMenu* menu, const QString& name) {
    const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
    // Without the variable nothing is written, so ordinary runs leave no images behind.
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    // The menu has not been shown, so it is sized to its contents before it is grabbed.
    menu->adjustSize();
    EXPECT_TRUE(menu->grab().save(dir + "/" + name + ".png"));
}

TEST(TrayItem, BuildsTheMenuFollowsTheModelAndSendsItsRequests) {
    MacSyncMenuModel model;
    // Both are set before the tray item is made, because its constructor already builds the menu
    // from the model.
    model.setClock([] { return now; });
    model.setTimeZone("UTC");
    MacTrayItem tray(&model);
    // Offscreen there is no tray: the item stays hidden and the window is the way in.
    EXPECT_FALSE(tray.show());
    EXPECT_FALSE(tray.visible());
    EXPECT_EQ(menuShape(tray.menu()),
              (std::vector<std::string>{"Not paired with an iPhone", "-", "[Open Plimsy for Mac]",
                                        "[Quit Plimsy for Mac]"}));
    saveShot(tray.menu(), "PlimsyMacMenuSnapshot-unpaired");

    MacSyncStatus noAccess = pairedStatus();
    noAccess.lastSyncAt.reset();
    noAccess.cantRead = SyncReadProblem::fullDiskAccess;
    model.setState(noAccess, true);
    // Status line, divider, access button, hint, divider, open and quit make seven. This is an
    // ASSERT because the indexes used below would be out of range in a shorter menu.
    ASSERT_EQ(tray.menu()->actions().size(), 7);
    saveShot(tray.menu(), "PlimsyMacMenuSnapshot-no-access");

    QSignalSpy fda(&tray, &MacTrayItem::openFullDiskAccessRequested);
    QSignalSpy open(&tray, &MacTrayItem::openWindowRequested);
    QSignalSpy quit(&tray, &MacTrayItem::quitRequested);
    // The actions are fetched after setState, which replaced the earlier ones. These pointers last
    // only until the next rebuild, so the shortcut is read before aboutToShow is emitted below.
    auto actions = tray.menu()->actions();
    actions.at(2)->trigger();
    actions.at(5)->trigger();
    actions.at(6)->trigger();
    EXPECT_EQ(fda.count(), 1);
    EXPECT_EQ(open.count(), 1);
    EXPECT_EQ(quit.count(), 1);
    EXPECT_EQ(actions.at(6)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));

    // Opening the menu asks the owner to re-probe access first, then redraws.
    QSignalSpy shown(&tray, &MacTrayItem::menuShown);
    // Emitting the signal by hand runs the opening path without a popup on screen.
    Q_EMIT tray.menu()->aboutToShow();
    EXPECT_EQ(shown.count(), 1);
    // Nothing here answers menuShown with a new state, so the count stays at seven. Were the old
    // actions not cleared first, it would be fourteen.
    EXPECT_EQ(tray.menu()->actions().size(), 7);
}

}  // namespace sync_menu_test
}  // namespace plimsy

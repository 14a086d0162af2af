// The walk of every act the window can make, with its write failing. The acts are found, not
// listed: on each page of a window paired with its phone (its LinkedIn page holding an export),
// every control a screen reader can press, on the page and in what it opens (sheets, popovers,
// menus), is pressed once, and every act the act door lets in is noted with the control that made
// it. Each noted act is then made again on a fresh window, once with the state folder refusing
// its writes in each way the fault environment has (a full disk, a read-only folder, a refused
// permission) and once with the keyring refusing. Where the refused write was the act's own, the
// window must say so where the act was made (on the page or in what it opened, not only on
// another page), name the cause and, for the folder, the folder; claim nothing as done (none of
// the words that came up when the act succeeded); and lose nothing already saved (the state
// folder's files as they were). An act added later is walked without anyone adding it here.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCryptographicHash>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>

#include "app/core/act_door.h"
#include "app/core/act_tally.h"
#include "app/orbit/orbit_page_model.h"
#include "app/sync/mac_sync.h"
#include "app/tests/paired_sample_window.h"
#include "app/tests/pressable_items.h"
#include "app/tests/sidebar_pages.h"
#include "signals/shell/save_failure.h"
#include "signals/synchost/mac_sync_status.h"
#include "tools/testsupport/faults/keyring_faults.h"
#include "tools/testsupport/faults/write_faults.h"
#include "tools/testsupport/quick_wait.h"

namespace plimsy::testing {
namespace act_door_walk_test {

namespace fs = std::filesystem;
using faults::WriteFault;
using sidebar_pages::pageShownBy;
using sidebar_pages::sidebarRows;

// ---- The window's controls and words --------------------------------------------------------

bool inside(QQuickItem* item, QQuickItem* around) {
    return around && (item == around || around->isAncestorOf(item));
}

// The items of the window that take a press, found in its item tree (what covers the page
// included), the sidebar and the menu bar left out (their presses change pages, or quit): each
// with the point a press at it lands on.
struct Control {
    QPointer<QQuickItem> item;
    QPointF at;
};

QList<Control> pressable(const WindowFixture& w) {
    QList<QQuickItem*> leftOut;
    for (const char* id : {"mac.sidebar", "mac.menuBar"})
        if (QQuickItem* item = w.find(id)) leftOut << item;
    QList<Control> found;
    for (const PressableItem& each : pressableItems(w.window()->contentItem(), leftOut))
        if (each.byPointer && each.item)
            if (const auto at = pressPoint(each.item)) found << Control{each.item, *at};
    return found;
}

QString wordsOf(QQuickItem* item) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
    return face ? face->text(QAccessible::Name) : QString();
}

// What a press area stands for: itself when it has an identifier or words, else the nearest item
// around it that has (a tab's mouse area stands for the tab).
QQuickItem* identityOf(QQuickItem* item) {
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (!at->objectName().isEmpty() || !wordsOf(at).isEmpty()) return at;
    return item;
}

// A control by its identifier, else by its words (the rows of a list repeat identifiers; the
// first of them is the one pressed).
QString keyOf(QQuickItem* item) {
    QQuickItem* named = identityOf(item);
    return named->objectName().isEmpty() ? "\"" + wordsOf(named) + "\"" : named->objectName();
}

// Every text drawn in the window, each with whether it lies where an act of the page is made:
// the page itself and whatever covers it (its sheets, and the overlay's popovers and menus), not
// the sidebar or the menu bar. Hidden pages draw nothing.
struct Drawn {
    QString text;
    bool here = false;
};

std::vector<Drawn> drawnTexts(const WindowFixture& w) {
    std::vector<Drawn> texts;
    QQuickItem* sidebar = w.find("mac.sidebar");
    QQuickItem* menuBar = w.find("mac.menuBar");
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        if (!item->isVisible() || item->opacity() <= 0) return;
        const QVariant text = item->property("text");
        if (item->inherits("QQuickText") && text.isValid() && !text.toString().trimmed().isEmpty())
            texts.push_back({text.toString(), !inside(item, sidebar) && !inside(item, menuBar)});
        for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(w.window()->contentItem());
    return texts;
}

std::set<QString> textsOf(const std::vector<Drawn>& drawn) {
    std::set<QString> texts;
    for (const Drawn& each : drawn) texts.insert(each.text);
    return texts;
}

// ---- What is saved ---------------------------------------------------------------------------

// Every file of the state folder with a digest of its bytes: what the next start reads. A
// database's shared-memory index is left out: every reader changes it, and no start reads it;
// so are the copies a read of the sources makes in its work folder (`work`), gone once it ends.
std::map<std::string, QByteArray> savedFiles(const fs::path& folder, const fs::path& work = {}) {
    std::map<std::string, QByteArray> files;
    std::error_code ignored;
    const std::string workFolder = work.empty() ? std::string() : (work / "").string();
    for (fs::recursive_directory_iterator at(folder, ignored), end; at != end; at.increment(ignored)) {
        if (!workFolder.empty() && (at->path() / "").string().starts_with(workFolder)) {
            at.disable_recursion_pending();
            continue;
        }
        if (!at->is_regular_file(ignored) || at->path().string().ends_with("-shm")) continue;
        // The note of a change held in memory is where a refused write is noted, not what it lost.
        if (at->path().filename() == MacSync::heldChangeFile) continue;
        std::ifstream in(at->path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[fs::relative(at->path(), folder).string()] =
            QCryptographicHash::hash(QByteArray::fromStdString(bytes.str()), QCryptographicHash::Sha256);
    }
    return files;
}

// ---- The walk --------------------------------------------------------------------------------

// One act the door let in, with where it was made and what the window said when it succeeded.
struct WalkedAct {
    QString page;
    QString control;
    QStringList acts;               // "act · subject" as the door let them in
    std::size_t writes = 0;         // writes of the state folder it made
    std::string changed;            // the files of the state folder it changed
    std::size_t keyringWrites = 0;  // writes and removals it asked of the keyring
    std::set<QString> success;      // texts that came up with it
};

std::unique_ptr<WindowFixture> walkWindow(std::shared_ptr<faults::KeyringThatRefuses> keyring) {
    return openPairedWithExport(SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny(), {},
                                std::move(keyring));
}

// The door's acts, and the tally's for an act that does not pass the door yet.
struct DoorWatch {
    QStringList entered;
    int started = 0;
    QMetaObject::Connection door, tally;
    explicit DoorWatch(QObject* context) {
        door = QObject::connect(
            &ActDoor::shared(), &ActDoor::entered, context,
            [this](const QString& act, const QString& subject) { entered << act + " \u00B7 " + subject; });
        tally = QObject::connect(&ActTally::shared(), &ActTally::started, context, [this] { ++started; });
    }
    ~DoorWatch() {
        QObject::disconnect(door);
        QObject::disconnect(tally);
    }
};

void settleActs(WindowFixture& w) {
    EXPECT_TRUE(waitUntil([] { return ActTally::shared().running() == 0; }));
    w.model->linkedIn()->waitForWork();
    settle(*w.model);
    if (MacOrbitModel* orbit = w.model->orbit())
        EXPECT_TRUE(waitUntil([&] { return orbit->placing().writesWaiting() == 0; }));
    EXPECT_TRUE(waitForFrames());
}

bool showPage(WindowFixture& w, const QString& row) {
    if (w.context()->property("selection").toString() != row) w.context()->selectItem(row);
    return waitUntil([&] { return w.shows(pageShownBy(row)); });
}

// Closes what a press opened over the page: Escape, as a user would, then any popup still open.
void closeWhatIsOpen(WindowFixture& w) {
    QTest::keyClick(w.window(), Qt::Key_Escape);
    for (QObject* popup : w.window()->findChildren<QObject*>())
        if (popup->inherits("QQuickPopup") && popup->property("opened").toBool())
            QMetaObject::invokeMethod(popup, "close");
    EXPECT_TRUE(waitForFrames());
}

// Presses every control of every page once, in the order the window holds them (what a press
// opens is pressed in its turn), each through `press`, which makes the press itself.
using Press =
    std::function<void(const QString& page, const QString& control, const std::function<void()>& click)>;

// The press clock of the page being walked.
HandClock* walkHand = nullptr;

bool isTab(QQuickItem* item) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(identityOf(item));
    return face && face->role() == QAccessible::PageTab;
}

// `wanted`: the pages to walk, each as far as its control of that name; none: every page whole.
// What a press brings up is pressed before what was there already (a section's controls before
// the next section's tab, a sheet's before the page's), and a tab after the controls of the
// section it stands beside: every section of a page is walked, not only the last.
void walkPages(WindowFixture& w, const Press& press, const std::map<QString, QString>* wanted = nullptr) {
    for (const QString& row : sidebarRows()) {
        if (wanted && !wanted->contains(row)) continue;
        // PLIMSY_WALK_PAGES="setup,me": only those pages, to look into one page's walk.
        if (const QString only = qEnvironmentVariable("PLIMSY_WALK_PAGES");
            !only.isEmpty() && !only.split(',').contains(row))
            continue;
        if (!showPage(w, row)) continue;  // a page this window does not show
        // Each press a press of its own, never the second of a double press.
        HandClock hand;
        walkHand = &hand;
        QStringList pressed;
        std::map<QString, int> cameUp;        // each control shown, with the press that brought it up
        std::map<QString, QString> openedBy;  // each control seen, with the control whose press showed it
        std::map<QString, int> reopened;      // the presses of an opener made again
        for (int presses = 0; presses < 150; ++presses) {
            if (wanted && !pressed.isEmpty() && pressed.back() == wanted->at(row)) break;
            const QList<Control> found = pressable(w);
            std::map<QString, int> shown;
            std::map<QString, Control> shownControl;
            for (const Control& candidate : found) {
                if (!candidate.item) continue;
                const QString key = keyOf(candidate.item);
                shown.emplace(key, cameUp.contains(key) ? cameUp.at(key) : presses);
                shownControl.emplace(key, candidate);
                if (!openedBy.contains(key)) openedBy[key] = pressed.isEmpty() ? QString() : pressed.back();
            }
            const auto rankOf = [&](const Control& candidate) {
                return std::tuple<int, bool>{shown.at(keyOf(candidate.item)), !isTab(candidate.item)};
            };
            // A press area around other controls yet to press (a sheet's scrim, a row) comes after them.
            const auto holdsAnother = [&](const Control& around, const std::tuple<int, bool>& rank) {
                return std::any_of(found.begin(), found.end(), [&](const Control& inner) {
                    return inner.item && inner.item != around.item && around.item->isAncestorOf(inner.item) &&
                           !pressed.contains(keyOf(inner.item)) && rankOf(inner) >= rank;
                });
            };
            std::optional<Control> control;
            bool again = false;
            // What the last press closed before it was walked (a sheet's Unpair after its Cancel, a
            // menu's other items): its opener, still shown, is pressed again, once.
            for (const auto& [key, opener] : openedBy)
                if (!pressed.contains(key) && cameUp.contains(key) && !shown.contains(key) &&
                    shownControl.contains(opener) && pressed.contains(opener) && reopened[opener] < 1) {
                    control = shownControl.at(opener);
                    ++reopened[opener];
                    again = true;
                    break;
                }
            std::tuple<int, bool> best{-1, false};  // newest first, then a control before a tab
            for (const Control& candidate : again ? QList<Control>{} : found) {
                if (!candidate.item || pressed.contains(keyOf(candidate.item))) continue;
                const std::tuple<int, bool> rank = rankOf(candidate);
                if (rank > best && !holdsAnother(candidate, rank)) {
                    best = rank;
                    control = candidate;
                }
            }
            // What the reopened opener shows again keeps its place among the newest.
            if (!again) cameUp = std::move(shown);
            if (!control) break;
            const QString key = keyOf(control->item);
            if (!again) pressed << key;
            if (qEnvironmentVariableIsSet("PLIMSY_WALK_TRACE"))
                std::cout << "press " << row.toStdString() << " \u203A " << key.toStdString() << "\n";
            press(row, key, [&] {
                hand.pass(HandClock::interval() + 1);
                if (control->item) QTest::mouseClick(w.window(), Qt::LeftButton, {}, control->at.toPoint());
                settleActs(w);
            });
            // Back on the page for the next control.
            if (w.context()->property("selection").toString() != row) showPage(w, row);
        }
        closeWhatIsOpen(w);
    }
}

// Every press that made an act: one the door let in, one the tally counted, or one that wrote
// to the state folder.
std::vector<WalkedAct> findActs() {
    auto keyring = std::make_shared<faults::KeyringThatRefuses>();
    auto window = walkWindow(keyring);
    WindowFixture& w = *window;
    std::vector<WalkedAct> found;
    DoorWatch watch(w.window());
    const fs::path state = w.model->stateDir();
    walkPages(w, [&](const QString& page, const QString& control, const std::function<void()>& click) {
        const std::set<QString> before = textsOf(drawnTexts(w));
        const int enteredBefore = static_cast<int>(watch.entered.size());
        const int startedBefore = watch.started;
        const auto saved = savedFiles(state, w.model->workRoot());
        const std::size_t keyringBefore = keyring->writes();
        std::size_t writes = 0;
        {
            // Counts the writes of the state folder, refusing none of them.
            faults::WriteFaults counted(state, WriteFault::diskFull, std::numeric_limits<std::size_t>::max());
            click();
            writes = counted.writesSeen();
        }
        // Writes that changed nothing a start reads (a reader's bookkeeping) make no act.
        const auto after = savedFiles(state, w.model->workRoot());
        if (after == saved) writes = 0;
        std::string changed;
        for (const auto& [file, digest] : after)
            if (!saved.contains(file) || saved.at(file) != digest)
                changed += (changed.empty() ? "" : ", ") + file;
        const QStringList entered = watch.entered.mid(enteredBefore);
        const bool act = !entered.isEmpty() || watch.started > startedBefore;
        // A press that only took the window to another page wrote where the window keeps its
        // place: no act of the user's to fail.
        const bool moved = w.context()->property("selection").toString() != page;
        // A database's log written with no act is a reader's checkpoint: nothing of the user's.
        const bool onlyLogs =
            !changed.empty() && std::all_of(after.begin(), after.end(), [&](const auto& file) {
                return (saved.contains(file.first) && saved.at(file.first) == file.second) ||
                       file.first.ends_with("-wal");
            });
        if (!act && onlyLogs) writes = 0;
        // A hand-off gives the act to another application and stores nothing: what the state
        // folder saw meanwhile is a reader's, not its own.
        const bool handsOff =
            !entered.isEmpty() && std::all_of(entered.begin(), entered.end(),
                                              [](const QString& act) { return act.startsWith("handoff."); });
        if (handsOff) changed.clear();
        const std::size_t keyringWrites = keyring->writes() - keyringBefore;
        if (!act && keyringWrites == 0 && (writes == 0 || moved)) return;
        WalkedAct walked{page, control, entered, writes, changed, keyringWrites, {}};
        for (const QString& text : textsOf(drawnTexts(w)))
            if (!before.contains(text)) walked.success.insert(text);
        found.push_back(std::move(walked));
    });
    return found;
}

// The words a refused write must carry, for each fault: the folder and the cause.
std::vector<std::string> refusalWords(const fs::path& state, WriteFault fault) {
    switch (fault) {
        case WriteFault::diskFull:
            return {state.string(), "its disk is full"};
        case WriteFault::readOnly:
            return {state.string(), "it is read-only"};
        case WriteFault::permissionDenied:
            return {state.string(), "permission to write there was refused"};
    }
    return {state.string()};
}

// The acts this walk found whose refused write of the state folder the window does not say
// yet, each named by page and control: a follow-up each. They are still walked: one that starts
// saying its refusal, or a new act that does not, fails the walk. The keyring's round has none.
const std::set<std::string> notSaidYet{
    // Opens the pair sheet and writes nothing of its own: the LinkedIn store's write that Unpair
    // set going (the phone's answers let go) is still landing as it is pressed, and is counted
    // as its; that write's refusal is Unpair's follow-up above.
    "setup \u203A mac.sync.pairNow",
};

struct Round {
    std::string name;
    std::optional<WriteFault> fault;  // none: the keyring refuses
};

TEST(ActDoorWalk, EveryActTheWindowMakesSaysItsRefusedWriteWhereItWasMade) {
    QAccessible::setActive(true);
    const std::vector<WalkedAct> acts = findActs();
    std::ostringstream found;
    for (const WalkedAct& act : acts)
        found << "  " << act.page.toStdString() << " \u203A " << act.control.toStdString() << ": "
              << (act.acts.isEmpty() ? std::string("(past the door)") : act.acts.join(", ").toStdString())
              << ", " << act.writes << " writes (" << act.changed << ")\n";
    std::cout << acts.size() << " presses made acts:\n" << found.str();
    ASSERT_FALSE(acts.empty()) << "the walk found no act";
    const auto actAt = [&](const QString& page, const QString& control) -> const WalkedAct* {
        for (const WalkedAct& act : acts)
            if (act.page == page && act.control == control) return &act;
        return nullptr;
    };

    std::vector<Round> rounds;
    for (WriteFault fault : faults::allWriteFaults) rounds.push_back({faults::nameOf(fault), fault});
    // The keyring's round, when an act of the walk writes to the keyring.
    if (std::any_of(acts.begin(), acts.end(), [](const WalkedAct& act) { return act.keyringWrites > 0; }))
        rounds.push_back({"keyring refusing", std::nullopt});
    else
        std::cout << "No act the walk reached writes to the keyring: its round is left out.\n";
    std::ostringstream table;
    QStringList failures;
    for (const Round& round : rounds) {
        auto keyring = std::make_shared<faults::KeyringThatRefuses>();
        auto window = walkWindow(keyring);
        WindowFixture& w = *window;
        const fs::path state = w.model->stateDir();
        std::set<std::pair<QString, QString>> reached;
        // Each page that has an act with a write to refuse this round, walked as far as the last.
        std::map<QString, QString> lastActs;
        for (const WalkedAct& act : acts)
            if (round.fault ? !act.changed.empty() : act.keyringWrites > 0) lastActs[act.page] = act.control;
        walkPages(
            w,
            [&](const QString& page, const QString& control, const std::function<void()>& click) {
                const WalkedAct* act = actAt(page, control);
                // An act that stored nothing when it succeeded has no write of its own to refuse.
                if (!act || (round.fault ? act->changed.empty() : act->keyringWrites == 0)) return click();
                reached.insert({page, control});
                const std::string actName = page.toStdString() + " \u203A " + control.toStdString();
                const std::string where = round.name + ": " + actName;
                QStringList found;
                const std::set<QString> before = textsOf(drawnTexts(w));
                const auto saved = savedFiles(state, w.model->workRoot());
                std::size_t refused = 0;
                std::vector<Drawn> drawn;
                {
                    std::optional<faults::WriteFaults> writes;
                    if (round.fault) writes.emplace(state, *round.fault);
                    keyring->refuse(!round.fault);
                    const std::size_t keyringBefore = keyring->refused();
                    click();
                    drawn = drawnTexts(w);
                    refused = writes ? writes->writesRefused() : keyring->refused() - keyringBefore;
                    // Only an act whose own write was refused is to have kept what was saved.
                    if (refused > 0 && savedFiles(state, w.model->workRoot()) != saved)
                        found << QString::fromStdString(where + ": what was saved changed");
                    keyring->refuse(false);
                }
                if (refused == 0) {
                    table << "| " << actName << " | " << round.name << " | (wrote nothing this round) | |\n";
                    return;
                }
                // Made again with its write let through, the act leaves the window as the first
                // walk found it, so the acts after it are reached as they were found.
                const auto redo = qScopeGuard([&] {
                    if (w.context()->property("selection").toString() != page) showPage(w, page);
                    for (const Control& again : pressable(w))
                        if (again.item && keyOf(again.item) == control) {
                            walkHand->pass(HandClock::interval() + 1);
                            QTest::mouseClick(w.window(), Qt::LeftButton, {}, again.at.toPoint());
                            settleActs(w);
                            break;
                        }
                });
                // What shows where the act was made once it was refused: what came up with it, and
                // what was already up and stays (the same words, told again).
                QStringList said;
                for (const Drawn& text : drawn)
                    if (text.here && !before.contains(text.text)) said << text.text;
                QStringList shown;
                for (const Drawn& text : drawn)
                    if (text.here) shown << text.text;
                const std::vector<std::string> words =
                    round.fault ? refusalWords(state, *round.fault) : std::vector<std::string>{};
                QStringList naming;  // the texts that say the refusal with its cause
                for (const QString& text : shown) {
                    bool all = true;
                    for (const std::string& word : words)
                        all = all && text.contains(QString::fromStdString(word));
                    if (round.fault ? all
                                    : (text.contains("keyring") ||
                                       text.contains(QString::fromStdString(keyring->words()))))
                        naming << text;
                }
                const bool named = !naming.isEmpty();
                // The table gives what names the refusal, else the first few texts that came up.
                const QStringList told = named ? naming : said.mid(0, 3);
                table << "| " << actName << " | " << round.name << " | "
                      << (told.isEmpty() ? std::string("(nothing)") : told.join(" / ").toStdString())
                      << (!named && said.size() > 3 ? " / \u2026" : "") << " | " << page.toStdString()
                      << " |\n";
                if (!named)
                    found << QString::fromStdString(where + ": the refusal is not said with its cause" +
                                                    (round.fault ? " and folder" : "") +
                                                    " where the act was made (" +
                                                    said.join(" / ").toStdString() + ")");
                // A view choice kept in force while it can't be remembered shows the choice: the page
                // says so, and what the choice shows claims nothing. The same for an edit held in
                // memory until it can be saved: the page says it isn't saved yet, and shows it.
                const bool keptInForce =
                    named && std::any_of(shown.begin(), shown.end(), [](const QString& text) {
                        return text.contains(QString::fromLatin1(SaveFailureCopy::viewNotRemembered)) ||
                               text.contains(QString::fromLatin1(MacSyncCopy::notSavedYet));
                    });
                for (const QString& text : keptInForce ? QStringList{} : said)
                    if (act->success.contains(text))
                        found << QString::fromStdString(where + ": claims success: \"" + text.toStdString() +
                                                        "\"");
                if (!round.fault || !notSaidYet.contains(actName)) {
                    for (const QString& failure : found)
                        std::cout << "walk failure: " << failure.toStdString() << "\n";
                    failures += found;
                } else if (found.isEmpty()) {
                    failures << QString::fromStdString(where +
                                                       ": now says its refusal; take it off notSaidYet");
                } else {
                    table << "| " << actName << " | " << round.name << " | (not said yet: a follow-up) | |\n";
                }
            },
            &lastActs);
        // An act with a write of its own to refuse this round that the round did not reach.
        for (const WalkedAct& act : acts)
            if ((round.fault ? !act.changed.empty() : act.keyringWrites > 0) &&
                !reached.contains({act.page, act.control}))
                table << "| " << act.page.toStdString() << " \u203A " << act.control.toStdString() << " | "
                      << round.name << " | (not reached this round) | |\n";
    }
    // What the user is told, act by act and failure by failure, and on which page.
    std::cout << "| act | failure | what the user is told | where |\n|---|---|---|---|\n" << table.str();
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
}

}  // namespace act_door_walk_test
}  // namespace plimsy::testing

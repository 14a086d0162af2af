// The walk of every act the window can make, with its write failing. The acts are found, not
// listed: on each page of a window paired with its phone (its LinkedIn page holding an export),
// every control a screen reader can press, on the page and in what it opens (sheets, popovers,
// menus), is pressed once, and every act the act door lets in is noted with the control that made
// it, the whole walk kept as steps. The steps are then made again on a window of their own, and
// each noted act with its write failing in each way the fault environment has (a full disk, a
// read-only folder, a refused permission) and with the keyring refusing, and, for an act that
// writes more than one store, with each store refusing alone, one after another while a refusal
// leaves the act as it was, else in a later pass. Where the refused write was the
// act's own, the window must say so where the act was made (on the page or in what it opened, not
// only on another page), name the cause and, for the folder, the folder; claim nothing as done (none of
// the words that came up when the act succeeded); and lose nothing already saved (the state
// folder's files as they were). An act added later is walked without anyone adding it here.
// In the first walk, each act is run to its shown outcome with what the workers and the courier
// are given to free held back, and then asked for again at once: the door must let it in, since an
// act ends where its outcome is shown, not when what carried its ticket is freed. The door's list
// of act names is then gone through: every act on it is walked, or named with why it is not.
#include <gtest/gtest.h>

#include <QtCore/private/qmetaobject_p.h>
#include <QtCore/private/qobject_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QAccessible>
#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSet>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>
#include <tuple>

#include "app/compose/compose_handoff.h"
#include "app/compose/compose_model.h"
#include "app/compose/compose_window.h"
#include "app/core/act_door.h"
#include "app/core/act_names.h"
#include "app/core/act_tally.h"
#include "app/core/window_courier.h"
#include "app/orbit/orbit_columns.h"
#include "app/orbit/orbit_page_model.h"
#include "app/orbit/orbit_saves.h"
#include "app/sync/mac_sync.h"
#include "app/tests/paired_sample_window.h"
#include "app/tests/pressable_items.h"
#include "app/tests/sidebar_pages.h"
#include "people/handoff/desktop_apps.h"
#include "people/sync/sync_code.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/shell/save_failure.h"
#include "signals/synchost/mac_sync_status.h"
#include "tools/testsupport/faults/keyring_faults.h"
#include "tools/testsupport/faults/write_faults.h"
#include "tools/testsupport/quick_wait.h"
#include "tools/testsupport/test_support.h"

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
    bool escape = false;  // no item: the Escape key, which closes what is open over the page
    bool enter = false;   // a field, typed in and then given Return, as its own press
    bool away = false;    // in a pane scrolled away from it: scrolled to before it is pressed
};

// The key of the walk's step that presses Escape.
const QString escapeKey = QStringLiteral("(Escape)");

// A line that does something with Return (a new crew's name, a reason) takes it as a press of its
// own: the step that gives the field Return has the field's key with this after it. A line that
// acts as it is typed (a search) does nothing more with Return, and has no such step.
const QString enterSuffix = QStringLiteral(" (Return)");

bool takesReturn(QQuickItem* item) {
    if (!item->inherits("QQuickTextInput") || item->property("readOnly").toBool() || !item->isEnabled())
        return false;
    const int accepted = item->metaObject()->indexOfSignal("accepted()");
    if (accepted < 0) return false;
    const int signal = QMetaObjectPrivate::signalIndex(item->metaObject()->method(accepted));
    return QObjectPrivate::get(item)->isSignalConnected(static_cast<uint>(signal));
}

// Whether the item is a row of a list: a delegate the list makes as the row comes into view.
// The list's header and footer lie among its rows, and are none.
bool isListRow(const QQuickItem* item) {
    const QQuickItem* content = item->parentItem();
    const QQuickItem* list = content ? content->parentItem() : nullptr;
    if (!list || !list->inherits("QQuickItemView") ||
        list->property("contentItem").value<QQuickItem*>() != content)
        return false;
    for (const char* around : {"headerItem", "footerItem"})
        if (list->property(around).value<QQuickItem*>() == item) return false;
    return true;
}

bool inListRow(const QQuickItem* item) {
    for (const QQuickItem* at = item; at; at = at->parentItem())
        if (isListRow(at)) return true;
    return false;
}

// Whether the item lies in a pane scrolled away from it (a card's crews below its fold): shown and
// enabled, its middle outside the pane, in a pane a press reaches (not one under a sheet). The
// rows of a list are left out: a list holds rows past its ends that its own rows lead to.
bool scrolledAway(QQuickItem* item) {
    if (!item->isVisible() || !item->isEnabled() || item->width() <= 0 || item->height() <= 0 ||
        inListRow(item))
        return false;
    const QPointF middle = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    for (QQuickItem* at = item->parentItem(); at; at = at->parentItem())
        if (at->inherits("QQuickFlickable") && !at->inherits("QQuickItemView") &&
            !at->mapRectToScene(QRectF(0, 0, at->width(), at->height())).contains(middle))
            return pressPoint(at).has_value();
    return false;
}

// The items that take a press by the pointer, the sidebar and the menu bar left out.
QList<QQuickItem*> pressableByPointer(const WindowFixture& w) {
    QList<QQuickItem*> leftOut;
    for (const char* id : {"mac.sidebar", "mac.menuBar"})
        if (QQuickItem* item = w.find(id)) leftOut << item;
    QList<QQuickItem*> found;
    for (const PressableItem& each : pressableItems(w.window()->contentItem(), leftOut))
        if (each.byPointer && each.item) found << each.item;
    return found;
}

QList<Control> pressable(const WindowFixture& w) {
    QList<Control> found;
    for (QQuickItem* item : pressableByPointer(w)) {
        if (const auto at = pressPoint(item))
            found << Control{item, *at};
        else if (scrolledAway(item))
            found << Control{item, {}, false, false, true};
    }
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
// the sidebar or the menu bar. Hidden pages draw nothing. A text in a row of a list carries its
// row, by the first text the row draws (a person's name).
struct Drawn {
    QString text;
    bool here = false;
    QPointer<QQuickItem> item;
    QString row;
};

std::vector<Drawn> drawnTexts(const WindowFixture& w) {
    std::vector<Drawn> texts;
    std::vector<QQuickItem*> rowOf;  // each text's row of a list, if it lies in one
    QQuickItem* sidebar = w.find("mac.sidebar");
    QQuickItem* menuBar = w.find("mac.menuBar");
    // A row a list keeps for reuse is culled: shown, but not drawn.
    std::function<void(QQuickItem*, QQuickItem*)> visit = [&](QQuickItem* item, QQuickItem* row) {
        if (!item->isVisible() || item->opacity() <= 0 || QQuickItemPrivate::get(item)->culled) return;
        if (isListRow(item)) row = item;
        const QVariant text = item->property("text");
        if (item->inherits("QQuickText") && text.isValid() && !text.toString().trimmed().isEmpty()) {
            texts.push_back({text.toString(), !inside(item, sidebar) && !inside(item, menuBar), item, {}});
            rowOf.push_back(row);
        }
        for (const QList<QQuickItem*> children = item->childItems(); auto* child : children)
            visit(child, row);
    };
    visit(w.window()->contentItem(), nullptr);
    std::map<QQuickItem*, QString> firstText;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (rowOf[i]) texts[i].row = firstText.try_emplace(rowOf[i], texts[i].text).first->second;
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
        // Nor is the temporary file of a write under way, which becomes the file once written.
        if (at->path().filename().string().find(".tmp-") != std::string::npos) continue;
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

// Whether a write is under way in `folder`: its temporary file is there until it becomes the file.
// A write that passed the fault gate before the gate was set lands after it, as a change of what
// was saved that no refused act made.
bool writeUnderWay(const fs::path& folder) {
    std::error_code ignored;
    for (fs::recursive_directory_iterator at(folder, ignored), end; at != end; at.increment(ignored))
        if (at->path().filename().string().find(".tmp-") != std::string::npos) return true;
    return false;
}

// What one SQLite database holds, as a start reads it (the pages its log holds included), in a
// digest: the database and its log are copied and the copy opened, so that nothing the
// application has open is touched. A checkpoint, which moves the log's pages into the database
// and empties the log, changes their bytes and not this. Empty when `file` is no database.
QByteArray databaseContent(const fs::path& file) {
    char header[16] = {};
    std::ifstream(file, std::ios::binary).read(header, sizeof header);
    if (std::string_view(header, sizeof header) != std::string_view("SQLite format 3\0", 16)) return {};
    const ScratchDir copy;
    const fs::path database = copy / "copy.sqlite";
    std::error_code ignored;
    fs::copy_file(file, database, ignored);
    fs::copy_file(file.string() + "-wal", database.string() + "-wal", ignored);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {};
    }
    std::vector<std::string> tables;
    sqlite3_exec(
        db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
        [](void* into, int, char** values, char**) {
            static_cast<std::vector<std::string>*>(into)->push_back(values[0] ? values[0] : "");
            return 0;
        },
        &tables, nullptr);
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const std::string& table : tables) {
        std::vector<std::string> rows;  // in no order of their own
        const std::string select = "SELECT * FROM \"" + table + "\"";
        sqlite3_exec(
            db, select.c_str(),
            [](void* into, int columns, char** values, char**) {
                std::string row;
                for (int column = 0; column < columns; ++column)
                    row += values[column] ? "=" + std::string(values[column]) + '\x1f' : std::string("\x1e");
                static_cast<std::vector<std::string>*>(into)->push_back(std::move(row));
                return 0;
            },
            &rows, nullptr);
        std::sort(rows.begin(), rows.end());
        digest.addData(QByteArray::fromStdString(table + '\n'));
        for (const std::string& row : rows) digest.addData(QByteArray::fromStdString(row + '\n'));
    }
    sqlite3_close(db);
    return digest.result();
}

// What each database of the state folder holds (databaseContent), by its file, for the files
// `saved` holds (savedFiles). A database is opened only when its bytes or its log's are new to
// `known`, which keeps each content by those bytes.
std::map<std::string, QByteArray> databaseContents(const fs::path& folder,
                                                   const std::map<std::string, QByteArray>& saved,
                                                   std::map<QByteArray, QByteArray>& known) {
    std::map<std::string, QByteArray> contents;
    for (const auto& [file, digest] : saved) {
        if (file.ends_with("-wal")) continue;
        const auto log = saved.find(file + "-wal");
        const QByteArray bytes = digest + (log == saved.end() ? QByteArray() : log->second);
        if (!known.contains(bytes)) known[bytes] = databaseContent(folder / file);
        if (!known.at(bytes).isEmpty()) contents[file] = known.at(bytes);
    }
    return contents;
}

// Whether `file` is a database of the state folder, or its log, whose contents stayed as they were.
bool databaseAsItWas(const std::string& file, const std::map<std::string, QByteArray>& before,
                     const std::map<std::string, QByteArray>& after) {
    const std::string database = file.ends_with("-wal") ? file.substr(0, file.size() - 4) : file;
    return before.contains(database) && after.contains(database) && before.at(database) == after.at(database);
}

// The window's sync host, when it is paired.
std::shared_ptr<MacSyncHost> hostOf(const WindowFixture& w) {
    MacSync* sync = w.model->sync();
    return sync ? sync->host() : nullptr;
}

// Whether the mirror's own writer has an edit to write or is writing one: sealing comes before
// the write's temporary file, so writeUnderWay does not see it yet.
bool mirrorWriteUnderWay(const WindowFixture& w) {
    const std::shared_ptr<MacSyncHost> host = hostOf(w);
    return host && host->mirrorWriteUnderWay();
}

// Whether an earlier refusal left an edit held in memory, for the mirror's writer to try again.
bool editHeld(const WindowFixture& w) {
    const std::shared_ptr<MacSyncHost> host = hostOf(w);
    return host && host->holdsUnsavedEdit();
}

// Has the mirror written now when an earlier refusal left an edit held in memory. Its writer
// tries it again on a clock of its own, after a pause that grows with each try refused: left to
// it, the next try may come while a later act's write is refused, and be taken for that act's.
void landHeldEdit(const WindowFixture& w) {
    if (!editHeld(w)) return;
    // The flush takes the host's lock, which the window's thread never waits for.
    std::future<bool> landed =
        std::async(std::launch::async, [host = hostOf(w)] { return host->flushMirror(); });
    EXPECT_TRUE(
        waitUntil([&] { return landed.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_TRUE(landed.get()) << "an edit held in memory was not written once its folder could be";
}

// ---- The walk --------------------------------------------------------------------------------

// One press of the first walk, as it is made again: the page, the control's key, and whether it
// changed nothing the window shows (no control, no check mark, no text came or went) and made no
// act, so that a walk after it can leave it out.
struct Step {
    QString page;
    QString control;
    bool changedNothing = false;
};

// One act the door let in, with where it was made and what the window said when it succeeded.
struct WalkedAct {
    QString page;
    QString control;
    std::size_t step = 0;           // its press among the first walk's steps
    QStringList acts;               // "act · subject" as the door let them in
    std::size_t writes = 0;         // writes of the state folder it made
    std::string changed;            // the files of the state folder it changed
    std::size_t keyringWrites = 0;  // writes and removals it asked of the keyring
    std::set<QString> success;      // texts that came up with it, never shown on its page before
};

// A desktop as a user's is: an application for every kind of link, which takes each link handed
// to it (nothing is started). Without one a hand-off opens nothing and never comes to the door.
class DesktopThatTakesEveryLink : public DesktopApps {
public:
    std::optional<std::string> defaultFor(std::string_view scheme) override {
        return "org.example." + std::string(scheme);
    }
    std::set<std::string> allFor(std::string_view scheme) override { return {*defaultFor(scheme)}; }
    bool launch(const std::string&, const Url&) override { return true; }
    bool openDefault(const Url&) override { return true; }
};

// The Composer as a user meets it, on a quicker clock: every message it hands over opens in the
// messages application, which never tells how it ended, so each comes back asking whether it went
// (what a user sees ten seconds after the application came back) once the walk's settling waits
// for it, and a sent message's countdown to the next runs out within the settling too.
ComposeWindow::Parts walkComposer() {
    static DesktopThatTakesEveryLink desktop;
    using Clock = ComposeHandoffPorts::Clock;
    ComposeHandoffPorts ports = ComposeHandoffPorts::standard(desktop);
    ports.isActive = [] { return true; };  // the messages application is never seen
    ports.now = [start = Clock::now()] { return start + (Clock::now() - start) * 40; };
    ports.lookIntervalMs = 20;
    auto handoff = std::make_shared<ComposeHandoff>(std::move(ports), false);
    ComposeWindow::Parts parts = ComposeWindow::standard();
    parts.handoff = [handoff](const MacComposeHandoff& record, std::function<void(MacComposeDoor)> door,
                              std::function<void(MacComposeOutcome)> finished) {
        const ComposeModel::Handoff through = ComposeModel::through(*handoff);
        through(record, std::move(door), std::move(finished));
    };
    parts.timing.tickMs = 20;
    return parts;
}

// The window the walk presses, its Reconnect page holding the phone's outreach book (topics, their
// people and their tries) as a first sync leaves it.
std::unique_ptr<WindowFixture> walkWindow(std::shared_ptr<faults::KeyringThatRefuses> keyring) {
    auto window = openPairedWithExport(
        SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny(), {}, std::move(keyring),
        [](ModelFixture& fixture, const SamplePhoneSide& phone) {
            fixture.env.desktop = std::make_shared<DesktopThatTakesEveryLink>();
            fixture.composer = walkComposer();
            LinkedInMacStore(fixture.state())
                .mergeOutreachBook(phone.push.reconnect->book, fixture.now, Calendar::inZone("UTC"));
        });
    // The grid's columns are one choice for the whole application, so a window of the walk would
    // start from what the window before it left (the Kind column a pass hid): each starts from
    // the standard choice, as the first walk's did.
    OrbitColumns& columns = OrbitColumns::shared();
    const MacGridColumns standard = MacGridColumns::standard();
    for (MacGridColumn column : MacGridColumnRules::allCases)
        if (columns.columns().shows(column) != standard.shows(column)) columns.toggle(column);
    OrbitSaves::waitForDone();
    return window;
}

// The door's acts, and the tally's for an act that does not pass the door yet.
struct DoorWatch {
    QStringList entered;
    std::vector<ActDoor::Key> keys;  // the same acts, by their keys
    int started = 0;
    QMetaObject::Connection door, tally;
    explicit DoorWatch(QObject* context) {
        door = QObject::connect(&ActDoor::shared(), &ActDoor::entered, context,
                                [this](const QString& act, const QString& subject) {
                                    entered << act + " \u00B7 " + subject;
                                    keys.push_back({act.toStdString(), subject.toStdString()});
                                });
        tally = QObject::connect(&ActTally::shared(), &ActTally::started, context, [this] { ++started; });
    }
    ~DoorWatch() {
        QObject::disconnect(door);
        QObject::disconnect(tally);
    }
};

// Each act the door let in since the watch's `from`th, asked for again at once, now that the
// press's outcome has shown (the walk's settling waited for it): each must be let in, and is
// ended at once. Those refused, still held by the act before.
QStringList pressedAgainAtOnce(const DoorWatch& watch, std::size_t from) {
    const std::vector<ActDoor::Key> made(watch.keys.begin() + static_cast<std::ptrdiff_t>(from),
                                         watch.keys.end());
    QStringList refused;
    std::set<ActDoor::Key> asked;
    for (const ActDoor::Key& key : made) {
        if (!asked.insert(key).second) continue;
        if (const std::optional<ActDoor::Ticket> again = ActDoor::shared().enter(key))
            again->end();
        else
            refused << QString::fromStdString(key.act + " \u00B7 " + key.subject);
    }
    return refused;
}

void settleActs(WindowFixture& w) {
    EXPECT_TRUE(waitUntil([] { return ActTally::shared().running() == 0; }));
    // The Orbit page's view choices and its place (which page shows) are saved on a thread of
    // their own: what an act set going there lands with the act, not under the next act's refusal.
    OrbitSaves::waitForDone();
    w.model->linkedIn()->waitForWork();
    settle(*w.model);
    // An act that has the people read again (an unpairing) has the LinkedIn matches worked out
    // again from them once they are read: that lands with the act, not with the next press.
    MacOrbitModel* orbit = w.model->orbit();
    const auto reloadWaits = [&] {
        auto* reload = w.model->findChild<QTimer*>(QStringLiteral("orbitReload"), Qt::FindDirectChildrenOnly);
        return reload && reload->isActive();
    };
    if (orbit && reloadWaits()) {
        EXPECT_TRUE(waitUntil([&] { return !reloadWaits() && !orbit->loading(); }));
        for (int i = 0; i < 2; ++i) {
            w.model->linkedIn()->waitForWork();
            settle(*w.model);
        }
    }
    if (orbit) EXPECT_TRUE(waitUntil([&] { return orbit->placing().writesWaiting() == 0; }));
    // A message handed over comes back asking, and a countdown to the next message runs out.
    const ComposeModel* composer = w.context()->composeWindow()->composer();
    EXPECT_TRUE(waitUntil([&] {
        return !composer->handing() && !composer->session().isWaitingForMessages() &&
               !composer->tickerRunning();
    }));
    // The mirror's writes, and what they tell, land on the sync's worker; an edit's write is
    // sealed and written on the mirror's own writer.
    if (MacSync* sync = w.model->sync()) sync->waitForWorker();
    EXPECT_TRUE(waitUntil([&] { return !mirrorWriteUnderWay(w); }));
    // A refused background write is told once the status is read after it: the writer's report
    // reaches the window's thread, which has the worker read the status and shows what it says.
    if (MacSync* sync = w.model->sync())
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(waitForQueued());
            sync->waitForWorker();
        }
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

// Back on `page` after a press that took the window to another: what the press opened there (a
// round of questions, a sheet) is closed first, as a user who goes back would leave it.
void backTo(WindowFixture& w, const QString& page) {
    if (w.context()->property("selection").toString() == page) return;
    closeWhatIsOpen(w);
    showPage(w, page);
}

// Whether the control closes what it stands in (a sheet's Cancel, a drawer's Close, a popover's
// Done), takes away what it stands for (a type's Remove, whose rings go with it) or does at once
// what the controls beside it do one at a time (a round's Update all, which answers every
// question the round would ask): pressed after the others shown with it, which it would take away.
bool closes(QQuickItem* item) {
    QQuickItem* named = identityOf(item);
    const QString name = named->objectName();
    for (const char* end : {".close", ".cancel", ".done", "All"})
        if (name.endsWith(QLatin1String(end))) return true;
    if (name.contains(QLatin1String(".remove"))) return true;
    const QString words = wordsOf(named);
    return words == QLatin1String("Cancel") || words == QLatin1String("Close") ||
           words == QLatin1String("Done") || words.startsWith(QLatin1String("Remove "));
}

bool isTab(QQuickItem* item) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(identityOf(item));
    return face && face->role() == QAccessible::PageTab;
}

// The controls shown, each with its key, worked out once for every look at the window.
struct Shown {
    Control control;
    QString key;
    bool tab = false;
    bool inRow = false;   // in a row of a list
    bool closes = false;  // closes what it stands in
};

QList<Shown> shownControls(const WindowFixture& w) {
    QList<Shown> shown;
    for (const Control& control : pressable(w))
        if (control.item) {
            const QString key = keyOf(control.item);
            const bool inRow = inListRow(control.item);
            shown << Shown{control, key, isTab(control.item), inRow, closes(control.item)};
            // Return in a line ends it, as a sheet's Done does: after what is shown with it.
            if (takesReturn(control.item))
                shown << Shown{Control{control.item, control.at, false, true, control.away},
                               key + enterSuffix, false, inRow, true};
        }
    return shown;
}

// What the window shows, in a digest: its controls with their check marks, and its texts.
QByteArray lookOf(const WindowFixture& w, const QList<Shown>& shown) {
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const Shown& each : shown) {
        digest.addData(each.key.toUtf8());
        digest.addData(each.control.item && each.control.item->property("checked").toBool() ? "+" : "-");
    }
    for (const Drawn& text : drawnTexts(w)) digest.addData(text.text.toUtf8() + '\n');
    return digest.result();
}

// The press clock of the page being walked.
HandClock* walkHand = nullptr;

// A control that takes a single click only once no double click can follow (a picker's topic
// row) acts when its timer runs out: waited for, so that what the press does lands before the
// walk looks again.
void waitForSingleClick(const QPointer<QQuickItem>& pressed) {
    const auto waiting = [&] {
        if (!pressed) return false;
        const QList<QObject*> below = pressed->findChildren<QObject*>();
        return std::any_of(below.begin(), below.end(), [](QObject* object) {
            return object->inherits("QQmlTimer") && object->property("running").toBool() &&
                   !object->property("repeat").toBool() &&
                   object->property("interval").toInt() <=
                       2 * QGuiApplication::styleHints()->mouseDoubleClickInterval();
        });
    };
    QElapsedTimer waited;
    waited.start();
    while (waiting() && waited.elapsed() < 5000) QTest::qWait(10);
}

// What a user types into an empty field: words, or into the pairing's code field the code the
// iPhone shows for a pairing over Wi-Fi.
QString wordsTypedInto(QQuickItem* field) {
    if (field->objectName() != QLatin1String("mac.pair.code.input")) return QStringLiteral("Walk");
    return QString::fromStdString(SyncCode::generate());
}

// Presses at the control, as its own press and not the second of a double press, and lets
// what it set going land.
void pressAt(WindowFixture& w, const Control& control) {
    walkHand->pass(HandClock::interval() + 1);
    if (control.escape) QTest::keyClick(w.window(), Qt::Key_Escape);
    const QPointer<QQuickItem> pressed = control.item;
    QPointF at = control.at;
    if (pressed && control.away) {
        // Scrolled to, as a hand scrolls the pane before it presses.
        bringIntoView(pressed);
        EXPECT_TRUE(waitForFrames());
        const auto point = pressed ? pressPoint(pressed) : std::nullopt;
        if (!point) return;
        at = *point;
    }
    if (pressed) {
        if (qEnvironmentVariableIsSet("PLIMSY_WALK_TRACE"))
            std::cout << "  at " << at.x() << "," << at.y() << " "
                      << wordsOf(identityOf(pressed)).toStdString() << std::endl;
        QTest::mouseClick(w.window(), Qt::LeftButton, {}, at.toPoint());
        waitForSingleClick(pressed);
    }
    settleActs(w);
    // An empty field the press put the keys in is typed in, as a user would before its button
    // can be pressed (a reason's Add, a tag's name).
    if (QQuickItem* field = w.window()->activeFocusItem();
        control.item && field && (field->inherits("QQuickTextInput") || field->inherits("QQuickTextEdit")) &&
        field->property("text").toString().isEmpty() && !field->property("readOnly").toBool()) {
        const QString words = wordsTypedInto(field);
        if (qEnvironmentVariableIsSet("PLIMSY_WALK_TRACE"))
            std::cout << "  typed " << words.toStdString() << " into " << keyOf(field).toStdString() << "\n";
        for (const QChar letter : words) QTest::keyClick(w.window(), letter.toLatin1());
        settleActs(w);
    }
    // Return in the field it clicked, a key of its own and not the second half of a double press.
    if (control.enter && pressed && pressed->hasActiveFocus()) {
        walkHand->pass(HandClock::interval() + 1);
        QTest::keyClick(w.window(), Qt::Key_Return);
        settleActs(w);
    }
    // A chooser of files the press opened is answered as a user would: with the export the
    // window holds, the one file of the kind it asks for, downloaded again under a name of its
    // own (the same file again would change nothing, and leave the import nothing to refuse).
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* chooser = qobject_cast<QFileDialog*>(top); chooser && chooser->isVisible()) {
            const fs::path again = w.fixture.source() / "linkedin-downloaded-again.zip";
            std::error_code ignored;
            fs::copy_file(w.fixture.source() / "linkedin.zip", again, fs::copy_options::skip_existing,
                          ignored);
            // Typed into its name field, as a hand does: the dialog's own choice of a file leaves
            // the field as it is while the field has the keys, as it has once the dialog opens.
            auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            const QString file = QString::fromStdString(again.string());
            if (name) name->setText(file);
            if (qEnvironmentVariableIsSet("PLIMSY_WALK_TRACE"))
                std::cout << "  chose " << file.toStdString() << " in a chooser of files\n";
            const QPointer<QFileDialog> open(chooser);  // it goes once it closes
            QMetaObject::invokeMethod(chooser, "accept");
            settleActs(w);
            EXPECT_TRUE(!open || !open->isVisible()) << "the chooser of files took no file";
        }
}

// The first control shown with that key, as shownControls would give it; only the items with
// the key are hit-tested for their press point. A control made again that lies in a pane scrolled
// away from it (a card made longer by a refusal's line above it) is scrolled to, as a hand does.
std::optional<Control> controlOf(const WindowFixture& w, const QString& key) {
    if (key == escapeKey) return Control{{}, {}, true};
    if (key.endsWith(enterSuffix)) {
        std::optional<Control> field = controlOf(w, key.chopped(enterSuffix.size()));
        if (!field || !field->item || !takesReturn(field->item)) return std::nullopt;
        field->enter = true;
        return field;
    }
    QList<QQuickItem*> withKey;
    for (QQuickItem* item : pressableByPointer(w))
        if (keyOf(item) == key) withKey << item;
    // What lies inside is pressed before what holds it, as a hand presses a row's name (which
    // opens the person) and not the row's edge around it: an item around another with its key is
    // passed over while the inner one takes a press.
    const auto holdsAnother = [&](QQuickItem* around) {
        return std::any_of(withKey.begin(), withKey.end(), [&](QQuickItem* inner) {
            return inner != around && around->isAncestorOf(inner) && pressPoint(inner);
        });
    };
    QPointer<QQuickItem> outOfView;
    for (QQuickItem* item : withKey)
        if (!holdsAnother(item)) {
            if (const auto at = pressPoint(item)) return Control{item, *at};
            if (!outOfView && item->isVisible() && item->isEnabled()) outOfView = item;
        }
    if (outOfView && bringIntoView(outOfView) && waitForFrames() && outOfView)
        if (const auto at = pressPoint(outOfView)) return Control{outOfView, *at};
    return std::nullopt;
}

// The first walk: presses every control of every page once, in the order the window holds them
// (what a press opens is pressed in its turn), each through `press` with its step's place in
// `steps`, which the walk fills.
using Press = std::function<void(std::size_t step, const std::function<void()>& click)>;

// What a press brings up is pressed before what was there already (a section's controls before
// the next section's tab, a sheet's before the page's), and a tab after the controls of the
// section it stands beside: every section of a page is walked, not only the last.
// A page with more controls than this is not walked to its end: `capped` names it.
constexpr int pressesAPage = 400;

void walkPages(WindowFixture& w, const Press& press, std::vector<Step>& steps, QStringList& capped) {
    for (const QString& row : sidebarRows()) {
        // PLIMSY_WALK_PAGES="setup,me": only those pages, to look into one page's walk.
        if (const QString only = qEnvironmentVariable("PLIMSY_WALK_PAGES");
            !only.isEmpty() && !only.split(',').contains(row))
            continue;
        if (!showPage(w, row)) continue;  // a page this window does not show
        settleActs(w);                    // what the page shows once its work has landed
        // Each press a press of its own, never the second of a double press.
        HandClock hand;
        walkHand = &hand;
        QSet<QString> pressed;
        std::map<QString, int> cameUp;        // each control shown, with the press that brought it up
        std::map<QString, QString> openedBy;  // each control seen, with the control whose press showed it
        std::map<QString, int> reopened;      // the presses of an opener made again
        QString last;                         // the control pressed last
        QByteArray lookBefore;                // what the window showed before the last press
        bool escapedInVain = false;           // the last press was Escape: whether it changed nothing
        for (int presses = 0;; ++presses) {
            const QList<Shown> found = shownControls(w);
            const QByteArray look = lookOf(w, found);
            if (!last.isEmpty()) steps.back().changedNothing = look == lookBefore;
            if (escapedInVain && look != lookBefore) escapedInVain = false;
            if (presses == pressesAPage) {
                capped.push_back(row);
                break;
            }
            std::map<QString, int> shown;
            std::map<QString, const Shown*> shownControl;
            QSet<QString> neverSeen;  // shown now and at no look before on this page
            for (const Shown& candidate : found) {
                if (!openedBy.contains(candidate.key)) neverSeen.insert(candidate.key);
                shown.emplace(candidate.key,
                              cameUp.contains(candidate.key) ? cameUp.at(candidate.key) : presses);
                shownControl.emplace(candidate.key, &candidate);
                if (!openedBy.contains(candidate.key)) openedBy[candidate.key] = last;
            }
            // Newest first; then a control before one that closes what they stand in; then what
            // a row of a list holds, before a choice that narrows the list (a filter, a search)
            // leaves no row to press; then a control before a tab.
            const auto rankOf = [&](const Shown& candidate) {
                return std::tuple<int, bool, bool, bool>{shown.at(candidate.key), !candidate.closes,
                                                         candidate.inRow, !candidate.tab};
            };
            // A press area around other controls yet to press (a sheet's scrim, a row) comes after them.
            const auto holdsAnother = [&](const Shown& around,
                                          const std::tuple<int, bool, bool, bool>& rank) {
                return std::any_of(found.begin(), found.end(), [&](const Shown& inner) {
                    return inner.control.item != around.control.item &&
                           around.control.item->isAncestorOf(inner.control.item) &&
                           !pressed.contains(inner.key) && rankOf(inner) >= rank;
                });
            };
            const Shown* control = nullptr;
            std::tuple<int, bool, bool, bool> best{-1, false, false, false};
            for (const Shown& candidate : found) {
                if (pressed.contains(candidate.key)) continue;
                const auto rank = rankOf(candidate);
                if (rank > best && !holdsAnother(candidate, rank)) {
                    best = rank;
                    control = &candidate;
                }
            }
            // What the last press closed before it was walked (a sheet's Unpair after its Cancel, a
            // menu's other items): its opener, still shown, is pressed again, once; after what the
            // last press brought up that was never shown before (a ring's choices, which hide the
            // types that opened them).
            bool again = false;
            if (!control || !neverSeen.contains(control->key))
                for (const auto& [key, opener] : openedBy)
                    if (!pressed.contains(key) && cameUp.contains(key) && !shown.contains(key) &&
                        shownControl.contains(opener) && pressed.contains(opener) && reopened[opener] < 1) {
                        control = shownControl.at(opener);
                        ++reopened[opener];
                        again = true;
                        break;
                    }
            // What the reopened opener shows again keeps its place among the newest.
            if (!again) cameUp = std::move(shown);
            // Nothing left to press but under what is open over the page (a sheet walked to its
            // end covers the page's controls): it is closed with Escape, as a user would, and the
            // walk goes on with what it uncovers; once Escape changes nothing the page is done.
            const bool escape = !control && !escapedInVain;
            if (!control && !escape) break;
            const QString key = escape ? escapeKey : control->key;
            // Pressed as every later pass finds it, by its key alone: the key's first control,
            // which is not always the one ranked here (the first crew's arrow, not the newest
            // crew's; a row's name, not the row around it). One scrolled away that the key does
            // not find is pressed as ranked, scrolled to first.
            std::optional<Control> named = escape ? std::nullopt : controlOf(w, key);
            if (!escape && !named && !control->control.away)
                ADD_FAILURE() << row.toStdString() << " \u203A " << key.toStdString()
                              << ": shown, but not found by its key, as a later pass looks for it";
            const Control at = escape ? Control{{}, {}, true} : named ? *named : control->control;
            escapedInVain = escape;
            if (!again && !escape) pressed.insert(key);
            last = key;
            lookBefore = look;
            if (qEnvironmentVariableIsSet("PLIMSY_WALK_TRACE"))
                std::cout << "press " << row.toStdString() << " \u203A " << key.toStdString() << "\n";
            steps.push_back({row, key, false});
            press(steps.size() - 1, [&] { pressAt(w, at); });
            // Back on the page for the next control.
            backTo(w, row);
        }
        closeWhatIsOpen(w);
    }
}

// Whether the text is the line of a toolbar it stands in, the words a reader hears for the toolbar.
bool linesItsToolbar(const Drawn& text) {
    for (QQuickItem* at = text.item ? text.item->parentItem() : nullptr; at; at = at->parentItem()) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(at);
        if (face && face->role() == QAccessible::ToolBar && face->text(QAccessible::Name) == text.text)
            return true;
    }
    return false;
}

// Every press that made an act: one the door let in, one the tally counted, or one that wrote
// to the state folder.
std::vector<WalkedAct> findActs(std::vector<Step>& steps, QStringList& capped) {
    auto keyring = std::make_shared<faults::KeyringThatRefuses>();
    auto window = walkWindow(keyring);
    WindowFixture& w = *window;
    std::vector<WalkedAct> found;
    DoorWatch watch(w.window());
    const fs::path state = w.model->stateDir();
    std::map<QString, std::set<QString>> seen;        // each page's texts shown before each press so far
    std::map<QByteArray, QByteArray> databasesKnown;  // each database's content by its bytes
    walkPages(
        w,
        [&](std::size_t step, const std::function<void()>& click) {
            const QString& page = steps[step].page;
            const std::set<QString> before = textsOf(drawnTexts(w));
            seen[page].insert(before.begin(), before.end());
            const int enteredBefore = static_cast<int>(watch.entered.size());
            const int startedBefore = watch.started;
            const auto saved = savedFiles(state, w.model->workRoot());
            const auto databasesBefore = databaseContents(state, saved, databasesKnown);
            const std::size_t keyringBefore = keyring->writes();
            std::size_t writes = 0;
            QStringList entered;
            {
                // Counts the writes of the state folder, refusing none of them.
                faults::WriteFaults counted(state, WriteFault::diskFull,
                                            std::numeric_limits<std::size_t>::max());
                // What the workers and the courier are given to free is kept meanwhile, as a
                // lowered worker or a courier put off the processor keeps it: each act must have
                // ended where its outcome showed, whatever still carries its ticket.
                const window_courier::HoldSpent spentKept;
                click();
                writes = counted.writesSeen();
                entered = watch.entered.mid(enteredBefore);
                for (const QString& held : pressedAgainAtOnce(watch, static_cast<std::size_t>(enteredBefore)))
                    ADD_FAILURE() << page.toStdString() << " \u203A " << steps[step].control.toStdString()
                                  << ": " << held.toStdString()
                                  << " was still held once its outcome showed: the same act asked for "
                                     "again was refused";
            }
            // Writes that changed nothing a start reads (a reader's bookkeeping, a database's log
            // moved into it) make no act.
            const auto after = savedFiles(state, w.model->workRoot());
            const auto databasesAfter = databaseContents(state, after, databasesKnown);
            std::string changed;
            bool checkpointed = false;
            for (const auto& [file, digest] : after)
                if (!saved.contains(file) || saved.at(file) != digest) {
                    if (databaseAsItWas(file, databasesBefore, databasesAfter))
                        checkpointed = true;
                    else
                        changed += (changed.empty() ? "" : ", ") + file;
                }
            const bool anyGone = std::any_of(saved.begin(), saved.end(),
                                             [&](const auto& file) { return !after.contains(file.first); });
            if (after == saved || (checkpointed && changed.empty() && !anyGone)) writes = 0;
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
            const bool handsOff = !entered.isEmpty() &&
                                  std::all_of(entered.begin(), entered.end(),
                                              [](const QString& act) { return act.startsWith("handoff."); });
            if (handsOff) changed.clear();
            const std::size_t keyringWrites = keyring->writes() - keyringBefore;
            if (!act && keyringWrites == 0 && (writes == 0 || moved)) return;
            WalkedAct walked{page, steps[step].control, step, entered, writes, changed, keyringWrites, {}};
            // What the page showed at some press before, without this act (a prompt, a toast's
            // Undo), claims nothing of it; nor does a toolbar's own line (the dock's "Place 4 ·
            // pick a Type"), which says what the toolbar asks for next.
            for (const Drawn& text : drawnTexts(w))
                if (!seen[page].contains(text.text) && !linesItsToolbar(text))
                    walked.success.insert(text.text);
            found.push_back(std::move(walked));
        },
        steps, capped);
    // A press that made an act is made again by every later walk, whatever it showed.
    for (const WalkedAct& act : found) steps[act.step].changedNothing = false;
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
const std::set<std::string> notSaidYet{};

// The acts the door knows that no press of the walk makes yet, each with why: a follow-up each.
// One the walk starts making, or a new act it does not make, fails the walk.
const std::map<std::string_view, std::string_view> notWalkedYet{
    {"compose.done",
     "the queue's summary holds Done beside Keep draft, which the walk presses first and which ends "
     "the queue; a new queue would send every message again, and each control is pressed once"},
    {"handoff.folder",
     "shown with an AirDrop pairing, which the walk's window does not make (see sync.pair), and in "
     "the read-access help, which a window that can read its sources does not open"},
    {"handoff.mail",
     "the drawer's Email, shown for a person with an e-mail address: the walk opens the drawer of "
     "whoever its pages left at the top (the Orbit tray holds only those People left unplaced), "
     "who may have none; PersonCardView.HandoffButtonsOpenThroughTheOpener presses it"},
    {"linkedin.addToContacts",
     "an item of a row's actions menu after its second: what a press closed is opened again once, "
     "and more openings than one lose acts walked now"},
    {"linkedin.applyAll", "the round's answers one at a time come first, and leave none to Update all"},
    {"linkedin.confirmAll",
     "the selection bar's Confirm is shut for the row the walk ticks, which has no match to confirm, "
     "and the round's Confirm all goes once its answers one at a time have used up its matches"},
    {"linkedin.reason",
     "made with a round's answer once the card's \"Also add to Reconnect\" box is ticked, which "
     "stands after the card's answers: the walk answers first, and the cards run out"},
    {"linkedin.tag",
     "the selection bar's Archive, uncovered when a filter's menu closes, counts as newly shown and "
     "is pressed before Tag, and it archives the last row the filters left"},
    {"linkedin.undoAuto",
     "a round's Undo stands after the card's answers, which the walk presses first and which move "
     "on to the next card"},
    {"placing.mapPull", "a drag on the map; the walk presses, it never drags"},
    {"placing.move", "a drag on the map; the walk presses, it never drags"},
    {"placing.setPull", "made by keys on a focused ring; the walk presses"},
    {"placing.write", "a placing write no control names; made under another act"},
    {"reconnect.addToTopics", "made as linkedin.reason is, with an outreach topic picked for the box"},
    {"reconnect.addTopics", "no control makes it: the window adds people to topics as reconnect.addToTopics"},
    {"reconnect.note",
     "no control makes it: the name the door gives a plan with neither a change nor an act"},
    {"send.airDrop", "shown with an AirDrop pairing, which the walk's window does not make (see sync.pair)"},
    {"send.readThenSend",
     "shown with an AirDrop pairing, which the walk's window does not make (see sync.pair)"},
    {"setup.exportMetrics",
     "on Setup's Debug row, which an Alt-click on the Me page's build line unlocks (the walk holds no "
     "key as it presses); a developer aid whose failed write by design shows nothing"},
    {"sync.pair",
     "the walk types a Wi-Fi sync's code into the pairing's field: a head-start code would pair the "
     "window by AirDrop before the Me page's acts for a window not paired are walked"},
};

// One way the act's write fails: the state folder refusing it (full, read-only, refused
// permission) or, with no fault, the keyring refusing.
struct Failure {
    std::string name;
    std::optional<WriteFault> fault;  // none: the keyring refuses
    // One store of the state folder that refuses alone (a file, or a database with its log),
    // while the act's other writes go through; empty: the whole folder refuses.
    std::string alone;
    // Whether the act has a write of its own to refuse this way.
    bool writesIn(const WalkedAct& act) const { return fault ? !act.changed.empty() : act.keyringWrites > 0; }
    // Whether `file` of the state folder is one this way refuses.
    bool refuses(const std::string& file) const {
        return alone.empty() || file == alone || file == alone + "-wal";
    }
};

// The stores an act changed (`WalkedAct::changed`), a database and its log counted once.
std::set<std::string> storesOf(const std::string& changed) {
    std::set<std::string> stores;
    std::istringstream files(changed);
    for (std::string file; std::getline(files, file, ',');) {
        file.erase(0, file.find_first_not_of(' '));
        if (file.ends_with("-wal")) file.resize(file.size() - 4);
        if (!file.empty()) stores.insert(file);
    }
    return stores;
}

// What a refused act left: whether any of its writes was refused, and whether the window keeps
// the change in force all the same (a view choice, an edit held until it can be saved).
struct Refusal {
    bool refused = false;
    bool keptInForce = false;
    bool said = false;  // said where the act was made, with its cause
};

// One pass of the failure walk: the first walk's steps made again on a window of its own, every
// page in its turn up to the last act left to fail, and each such act made with its write failing
// in every way left for it, one after another: a refused act leaves the window as it was, so the
// next way fails the same act. One the window keeps in force (or whose control the refusal took
// away) leaves its other ways to the next pass. Made again with its write let through, a refused
// act then leaves the window as the first walk found it, so the acts after it are reached as
// they were found. A press of the first walk that changed nothing is left out, unless the next
// act's control is not shown without it. Where the window still does not show the control a step
// presses, a fresh window is taken along the first walk's steps up to it, and the pass goes on
// from there.
// The control, waited for a few seconds when it is not shown yet.
std::optional<Control> lateControlOf(const WindowFixture& w, const QString& key) {
    QElapsedTimer waited;
    waited.start();
    std::optional<Control> control = controlOf(w, key);
    while (!control && waited.elapsed() < 5000) {
        QTest::qWait(50);
        control = controlOf(w, key);
    }
    return control;
}

class FailurePass {
public:
    using Left = std::map<std::size_t, std::vector<Failure>>;  // each act's step, with its ways left

    // `mayDeferUnshown`: an act whose control a pass does not show, after the pass left the first
    // walk's path, may wait for the next pass (the last pass takes a fresh window instead).
    FailurePass(const std::vector<Step>& steps, const std::vector<WalkedAct>& acts, Left left,
                bool mayDeferUnshown)
        : steps_(steps), left_(std::move(left)), mayDeferUnshown_(mayDeferUnshown) {
        for (const WalkedAct& act : acts) actAt_[act.step] = &act;
    }

    void walk() {
        if (left_.empty()) return;
        // Every page is made again in its turn up to the last act left to fail, also a page with
        // none left: what the acts of a page did (people placed, a match answered) is what the
        // pages after it show.
        const std::size_t end = left_.rbegin()->first;
        window_ = walkWindow(keyring_);
        for (std::size_t at = 0; at <= end; ++at) {
            const Step& step = steps_[at];
            if (step.page != page_ && !turnTo(step.page)) continue;
            const bool toFail = left_.contains(at);
            if (!toFail && step.changedNothing) continue;
            // PLIMSY_WALK_FRESH=<key>: the act with that key is reached on a fresh window, once,
            // to look into the path a last pass takes to it.
            const bool forceFresh =
                toFail && !forcedFresh_ && step.control == qEnvironmentVariable("PLIMSY_WALK_FRESH");
            if (forceFresh) forcedFresh_ = true;
            std::optional<Control> control = forceFresh ? std::nullopt : controlOf(*window_, step.control);
            // On the first walk's path, what a press before it set going may bring the control
            // up a moment later (a picker's row taken once no double click can follow, a page
            // made in slices): on a busy machine later than in the first walk.
            if (!control && toFail && !forceFresh && (!diverged_ || !mayDeferUnshown_))
                control = lateControlOf(*window_, step.control);
            if (qEnvironmentVariableIsSet("PLIMSY_WALK_TRACE"))
                std::cout << (toFail ? "fail " : "replay ") << at << " " << step.page.toStdString()
                          << " \u203A " << step.control.toStdString() << (control ? "" : " (not shown)")
                          << std::endl;
            if (!control && toFail && !forceFresh) {
                // The presses left out since the last one made (what seemed to change nothing:
                // the pointer brought over a row, a row chosen) are made after all.
                for (std::size_t skipped = lastMade_ + 1; skipped < at; ++skipped)
                    if (steps_[skipped].page == step.page)
                        if (const auto again = controlOf(*window_, steps_[skipped].control))
                            pressAt(*window_, *again);
                control = controlOf(*window_, step.control);
            }
            if (!control && toFail && !forceFresh && diverged_ && mayDeferUnshown_) {
                // An act before it in this pass was kept in force or left ways to the next pass, so
                // the window is not the first walk's here: the act waits for a pass that makes the
                // acts before it as the first walk did (cheaper than a fresh window taken along).
                deferred[at] = left_.at(at);
                if (qEnvironmentVariableIsSet("PLIMSY_WALK_TRACE"))
                    std::cout << "left to the next pass: " << step.page.toStdString() << " \u203A "
                              << step.control.toStdString() << std::endl;
                continue;
            }
            if (!control && toFail) {
                // The path differs from the first walk's: a fresh window is taken along it, the
                // pages before included (what a page shows comes from them: people placed, a
                // match answered).
                QElapsedTimer took;
                took.start();
                freshWindowTo(at);
                control = lateControlOf(*window_, step.control);
                std::cout << "a fresh window to reach " << step.page.toStdString() << " \u203A "
                          << step.control.toStdString() << ": " << took.elapsed() / 1000 << " s"
                          << (control ? "" : ", and it is not shown there either") << std::endl;
                // With the trace, what the window holds with the step's key, and why it is not
                // shown: hidden, disabled, or somewhere a press does not reach.
                if (!control && qEnvironmentVariableIsSet("PLIMSY_WALK_TRACE")) {
                    std::function<void(QQuickItem*)> look = [&](QQuickItem* item) {
                        if (keyOf(item) == step.control)
                            std::cout << "  with its key: " << item->metaObject()->className() << " visible "
                                      << item->isVisible() << " enabled " << item->isEnabled() << " at "
                                      << item->mapToScene(QPointF()).x() << ","
                                      << item->mapToScene(QPointF()).y() << " "
                                      << wordsOf(identityOf(item)).toStdString() << std::endl;
                        for (QQuickItem* child : item->childItems()) look(child);
                    };
                    look(window_->window()->contentItem());
                }
            }
            if (!control) continue;  // not reached: told, and failed, once every pass is done
            if (toFail)
                failEachWay(*actAt_.at(at), *control, left_.at(at));
            else
                pressAt(*window_, *control);
            lastMade_ = at;
            backTo(*window_, step.page);
        }
        closeWhatIsOpen(*window_);
        window_.reset();
        hand_.reset();
    }

    std::ostringstream table;
    QStringList failures;
    std::set<std::pair<std::size_t, std::string>> reached;  // each act's step, with a way it failed
    Left deferred;                                          // the ways left to the next pass
    int freshWindows = 0;

private:
    // Leaves the page walked so far as the first walk left it (what it opened closed) and shows
    // `page`, each press on it a press of its own.
    bool turnTo(const QString& page) {
        if (!page_.isEmpty()) closeWhatIsOpen(*window_);
        page_ = page;
        hand_.reset();
        hand_.emplace();
        walkHand = &*hand_;
        if (!showPage(*window_, page)) return false;
        settleActs(*window_);
        return true;
    }

    // A fresh window made along the first walk's steps up to `at`, as a pass makes them: each
    // press that changed something, its control waited for while a press before it brings it up.
    void freshWindowTo(std::size_t at) {
        window_.reset();
        window_ = walkWindow(keyring_);
        ++freshWindows;
        page_.clear();
        for (std::size_t before = 0; before <= at; ++before) {
            const Step& step = steps_[before];
            if (step.page != page_ && !turnTo(step.page)) continue;
            if (before == at) break;
            if (step.changedNothing) continue;
            // What a press before it set going may bring it up a moment later (a kind asked once
            // a placing lands), as it had come up by the time the first walk looked.
            const auto control = lateControlOf(*window_, step.control);
            if (qEnvironmentVariableIsSet("PLIMSY_WALK_TRACE"))
                std::cout << "fresh " << before << " " << step.control.toStdString()
                          << (control ? "" : " (not shown)") << std::endl;
            if (control) pressAt(*window_, *control);
            lastMade_ = before;
            backTo(*window_, step.page);
        }
    }

    void failEachWay(const WalkedAct& act, Control control, const std::vector<Failure>& ways) {
        Refusal last;
        int keptInForce = 0;  // the refusals the window kept in force
        for (std::size_t way = 0; way < ways.size(); ++way) {
            if (way > 0) {
                const std::optional<Control> again = controlOf(*window_, act.control);
                if (!again) {
                    deferred[act.step].assign(ways.begin() + static_cast<std::ptrdiff_t>(way), ways.end());
                    break;
                }
                control = *again;
            }
            // Pressed again after a refusal kept in force, the control makes the change back (a tag
            // taken off again, the other sort), the same act with the same write; one whose press
            // then writes nothing (a ring stop already chosen) leaves its other ways to the next pass.
            const bool mayDefer = keptInForce > 0;
            last = refused(act, control, ways[way], mayDefer);
            if (mayDefer && !last.refused) {
                deferred[act.step].assign(ways.begin() + static_cast<std::ptrdiff_t>(way), ways.end());
                break;
            }
            reached.insert({act.step, ways[way].name});
            if (last.keptInForce) ++keptInForce;
            // A refusal not said may have left the act half made: its other ways start afresh.
            if (last.refused && !last.said && way + 1 < ways.size()) {
                deferred[act.step].assign(ways.begin() + static_cast<std::ptrdiff_t>(way) + 1, ways.end());
                break;
            }
        }
        if (keptInForce > 0 || deferred.contains(act.step)) diverged_ = true;
        // Back to what the first walk left: the act made with its write let through, or made back
        // once more when the window kept an even number of changes in force.
        const bool redo = (last.refused && !last.keptInForce) || (keptInForce > 0 && keptInForce % 2 == 0);
        if (!redo) return;
        backTo(*window_, act.page);
        if (const auto again = controlOf(*window_, act.control)) pressAt(*window_, *again);
    }

    // Whether `text` names the refusal: the folder and the cause, or the keyring's words.
    bool namesRefusal(const QString& text, const fs::path& state, const Failure& way) const {
        if (!way.fault)
            return text.contains("keyring") || text.contains(QString::fromStdString(keyring_->words()));
        const std::vector<std::string> words = refusalWords(state, *way.fault);
        return std::all_of(words.begin(), words.end(), [&](const std::string& word) {
            return text.contains(QString::fromStdString(word));
        });
    }

    // Whether a text where the act was made names the refusal.
    bool saysRefusal(const std::vector<Drawn>& drawn, const fs::path& state, const Failure& way) const {
        return std::any_of(drawn.begin(), drawn.end(), [&](const Drawn& text) {
            return text.here && namesRefusal(text.text, state, way);
        });
    }

    // The act made with its write refused; what the window says of it checked.
    // `quiet`: a press that writes nothing is not told in the table (its way is tried again later).
    Refusal refused(const WalkedAct& act, Control control, const Failure& way, bool quiet) {
        WindowFixture& w = *window_;
        const fs::path state = w.model->stateDir();
        const std::string actName = act.page.toStdString() + " \u203A " + act.control.toStdString();
        const std::string where = way.name + ": " + actName;
        QStringList found;
        // What the presses before it set going (a view's place kept, the mirror written behind)
        // lands first: what is saved is the state folder once it holds still.
        auto saved = savedFiles(state, w.model->workRoot());
        for (int looks = 0; looks < 5; ++looks) {
            settleActs(w);
            landHeldEdit(w);
            EXPECT_TRUE(waitUntil([&] { return !writeUnderWay(state); }));
            auto now = savedFiles(state, w.model->workRoot());
            if (now == saved) break;
            saved = std::move(now);
        }
        // Where the control is once that has landed: a line shown or gone above it may have moved
        // it, and a press at where it was would land on whatever took its place.
        if (const std::optional<Control> settled = controlOf(w, act.control)) control = *settled;
        const std::vector<Drawn> drawnBefore = drawnTexts(w);
        const std::set<QString> before = textsOf(drawnBefore);
        std::set<QString> rowsBefore;  // the rows of lists drawn before, by their first text
        for (const Drawn& text : drawnBefore)
            if (!text.row.isEmpty()) rowsBefore.insert(text.row);
        std::size_t refusedWrites = 0;
        std::vector<Drawn> drawn;
        // What the press entered at the door, and which files' writes were refused: what a
        // refusal that is not told was of.
        DoorWatch watch(w.window());
        std::string refusedFiles;
        {
            std::optional<faults::WriteFaults> writes;
            if (way.fault) writes.emplace(way.alone.empty() ? state : state / way.alone, *way.fault);
            keyring_->refuse(!way.fault);
            // A write that passed the gate before it was set may still land, while the window's
            // texts were read or the gate was being set: what was saved is taken once it has, with
            // every later write refused.
            EXPECT_TRUE(waitUntil([&] { return !writeUnderWay(state) && !mirrorWriteUnderWay(w); }));
            saved = savedFiles(state, w.model->workRoot());
            const std::size_t refusedBefore = writes ? writes->writesRefused() : 0;
            const std::size_t keyringBefore = keyring_->refused();
            const std::size_t filesBefore = writes ? writes->filesRefused().size() : 0;
            EXPECT_FALSE(editHeld(w))
                << where << ": an earlier act's edit is still held as this act's write is refused";
            pressAt(w, control);
            refusedWrites =
                writes ? writes->writesRefused() - refusedBefore : keyring_->refused() - keyringBefore;
            if (writes) {
                const std::vector<fs::path> files = writes->filesRefused();
                for (std::size_t at = filesBefore; at < files.size(); ++at)
                    refusedFiles += (refusedFiles.empty() ? "" : ", ") + files[at].filename().string();
            }
            if (qEnvironmentVariableIsSet("PLIMSY_WALK_TRACE"))
                std::cout << "  " << way.name << ": " << refusedWrites << " refused (" << refusedFiles
                          << "), entered " << watch.entered.join(", ").toStdString() << std::endl;
            // A refusal is told as its report reaches the window's thread, which on a busy machine
            // can come after the act's work settled: a refused write waits for its words (a
            // refusal that is never told waits out the deadline and fails below).
            if (refusedWrites > 0) waitUntil([&] { return saysRefusal(drawnTexts(w), state, way); });
            drawn = drawnTexts(w);
            // Only an act whose own write was refused is to have kept what was saved.
            if (refusedWrites > 0) {
                const auto after = savedFiles(state, w.model->workRoot());
                std::string changed;
                for (const auto& [file, digest] : after)
                    if (way.refuses(file) && (!saved.contains(file) || saved.at(file) != digest))
                        changed += " " + file;
                for (const auto& [file, digest] : saved)
                    if (way.refuses(file) && !after.contains(file)) changed += " " + file + " (gone)";
                if (!changed.empty())
                    found << QString::fromStdString(where + ": what was saved changed:" + changed);
            }
            keyring_->refuse(false);
        }
        if (refusedWrites == 0) {
            if (!quiet) table << "| " << actName << " | " << way.name << " | (wrote nothing this time) | |\n";
            return {};
        }
        // What shows where the act was made once it was refused: what came up with it, and
        // what was already up and stays (the same words, told again).
        QStringList said;
        for (const Drawn& text : drawn)
            if (text.here && !before.contains(text.text)) said << text.text;
        QStringList shown;
        for (const Drawn& text : drawn)
            if (text.here) shown << text.text;
        QStringList naming;  // the texts that say the refusal with its cause
        for (const QString& text : shown)
            if (namesRefusal(text, state, way)) naming << text;
        const bool named = !naming.isEmpty();
        // The table gives what names the refusal, else the first few texts that came up.
        const QStringList told = named ? naming : said.mid(0, 3);
        table << "| " << actName << " | " << way.name << " | "
              << (told.isEmpty() ? std::string("(nothing)") : told.join(" / ").toStdString())
              << (!named && said.size() > 3 ? " / \u2026" : "") << " | " << act.page.toStdString() << " |\n";
        if (!named)
            found << QString::fromStdString(
                where + ": the refusal is not said with its cause" + (way.fault ? " and folder" : "") +
                " where the act was made (" + said.join(" / ").toStdString() + "); refused: " +
                (refusedFiles.empty() ? std::string("the keyring") : refusedFiles) + "; entered: " +
                (watch.entered.isEmpty() ? std::string("nothing") : watch.entered.join(", ").toStdString()));
        // A view choice kept in force while it can't be remembered shows the choice: the page
        // says so, and what the choice shows claims nothing. The same for an edit held in
        // memory until it can be saved: the page says it isn't saved yet, and shows it.
        const bool keptInForce =
            named && std::any_of(shown.begin(), shown.end(), [](const QString& text) {
                return text.contains(QString::fromLatin1(SaveFailureCopy::viewNotRemembered)) ||
                       text.contains(QString::fromLatin1(MacSyncCopy::notSavedYet));
            });
        // A control's own label (a dock's Tag button shown for the rows still ticked) claims nothing.
        QSet<QQuickItem*> controls;
        for (const Shown& each : shownControls(w)) controls.insert(each.control.item);
        const auto isLabel = [&](QQuickItem* item) {
            for (QQuickItem* at = item; at; at = at->parentItem())
                if (controls.contains(at)) return true;
            return false;
        };
        // An act that went through but for the store that refused (an unpairing whose LinkedIn
        // matches could not be brought up to date) shows what did go through: the page says which.
        const bool wentThroughInPart =
            named && std::any_of(shown.begin(), shown.end(), [](const QString& text) {
                return text.startsWith(MacSync::pairAgainMatchesNotSaved) ||
                       text.startsWith(MacSync::unpairMatchesNotSaved);
            });
        // A row of a list that came into view with the act (the list moved up as the row acted on
        // lost a line and got it back) shows what that row holds, not what the act did: only a row
        // drawn before that now shows what the act would have made claims it.
        const auto cameIntoView = [&](const Drawn& text) {
            return !text.row.isEmpty() && !rowsBefore.contains(text.row);
        };
        for (const Drawn& text : keptInForce || wentThroughInPart ? std::vector<Drawn>{} : drawn)
            if (text.here && !isLabel(text.item) && !cameIntoView(text) && !before.contains(text.text) &&
                act.success.contains(text.text))
                found << QString::fromStdString(where + ": claims success: \"" + text.text.toStdString() +
                                                "\"");
        if (!way.fault || !notSaidYet.contains(actName)) {
            for (const QString& failure : found)
                std::cout << "walk failure: " << failure.toStdString() << "\n";
            failures += found;
        } else if (found.isEmpty()) {
            failures << QString::fromStdString(where + ": now says its refusal; take it off notSaidYet");
        } else {
            table << "| " << actName << " | " << way.name << " | (not said yet: a follow-up) | |\n";
        }
        return {true, keptInForce, named};
    }

    const std::vector<Step>& steps_;
    const Left left_;
    const bool mayDeferUnshown_;
    static inline bool forcedFresh_ = false;  // whether PLIMSY_WALK_FRESH's act took its fresh window
    bool diverged_ = false;  // an act of this pass was kept in force, or left ways to the next
    std::map<std::size_t, const WalkedAct*> actAt_;
    std::shared_ptr<faults::KeyringThatRefuses> keyring_ = std::make_shared<faults::KeyringThatRefuses>();
    std::unique_ptr<WindowFixture> window_;
    QString page_;                   // the page being walked
    std::size_t lastMade_ = 0;       // the step pressed last
    std::optional<HandClock> hand_;  // its press clock
};

TEST(ActDoorWalk, EveryActTheWindowMakesSaysItsRefusedWriteWhereItWasMade) {
    QAccessible::setActive(true);
    // Every act ends where its outcome is shown, on the window's thread, whether its write lands
    // or is refused: none by a closure freed elsewhere.
    QStringList strayed;
    const QObject strays;
    QObject::connect(
        &ActDoor::shared(), &ActDoor::strayed, &strays,
        [&strayed](const QString& act, const QString& subject) { strayed << act + " \u00B7 " + subject; });
    const auto noStrays = qScopeGuard([&strayed] {
        EXPECT_TRUE(strayed.isEmpty())
            << "acts ended off the window's thread, not where their outcome showed:\n"
            << strayed.join("\n").toStdString();
    });
    QElapsedTimer took;
    took.start();
    std::vector<Step> steps;
    QStringList capped;
    const std::vector<WalkedAct> acts = findActs(steps, capped);
    std::ostringstream found;
    for (const WalkedAct& act : acts)
        found << "  " << act.page.toStdString() << " \u203A " << act.control.toStdString() << ": "
              << (act.acts.isEmpty() ? std::string("(past the door)") : act.acts.join(", ").toStdString())
              << ", " << act.writes << " writes (" << act.changed << ")\n";
    const auto unchanged =
        std::count_if(steps.begin(), steps.end(), [](const Step& step) { return step.changedNothing; });
    std::cout << acts.size() << " presses made acts, of " << steps.size() << " (" << unchanged
              << " changed nothing and are left out after), in " << took.elapsed() / 1000 << " s:\n"
              << found.str() << std::flush;
    ASSERT_FALSE(acts.empty()) << "the walk found no act";
    EXPECT_TRUE(capped.isEmpty()) << "pages with more controls than the walk presses: "
                                  << capped.join(", ").toStdString();
    // Every act the door knows is made by a press of the walk, but those it cannot make yet.
    if (qEnvironmentVariableIsEmpty("PLIMSY_WALK_PAGES")) {
        std::set<std::string> made;
        for (const WalkedAct& act : acts)
            for (const QString& each : act.acts) made.insert(each.section(" \u00B7 ", 0, 0).toStdString());
        for (const std::string_view name : act_names::all()) {
            const bool walked = made.contains(std::string(name));
            const bool listed = notWalkedYet.contains(name);
            if (walked && listed)  // told, not failed: which press reaches it varies by run
                std::cout << "Walked now: " << name << ", which notWalkedYet can let go\n";
            else if (!walked && !listed)
                ADD_FAILURE() << "no press of the walk made the act " << name;
            else if (!walked)
                std::cout << "Not walked yet: " << name << " (" << notWalkedYet.at(name) << ")\n";
        }
    }

    std::vector<Failure> ways;
    for (WriteFault fault : faults::allWriteFaults) ways.push_back({faults::nameOf(fault), fault, {}});
    // The keyring's way, when an act of the walk writes to the keyring.
    if (std::any_of(acts.begin(), acts.end(), [](const WalkedAct& act) { return act.keyringWrites > 0; }))
        ways.push_back({"keyring refusing", std::nullopt, {}});
    else
        std::cout << "No act the walk reached writes to the keyring: its round is left out.\n";
    FailurePass::Left left;
    std::size_t mostWays = ways.size();
    for (const WalkedAct& act : acts) {
        for (const Failure& way : ways)
            if (way.writesIn(act)) left[act.step].push_back(way);
        // An act that writes more than one store, with each of them refusing alone after the
        // others took their writes: what went through is kept, and the refusal said.
        const std::set<std::string> stores = storesOf(act.changed);
        if (stores.size() > 1)
            for (const std::string& store : stores)
                left[act.step].push_back(
                    {std::string(faults::nameOf(WriteFault::readOnly)) + ", " + store + " alone",
                     WriteFault::readOnly, store});
        if (left.contains(act.step)) mostWays = std::max(mostWays, left.at(act.step).size());
    }
    const FailurePass::Left all = left;
    std::ostringstream table;
    QStringList failures;
    std::set<std::pair<std::size_t, std::string>> reached;
    // Each act's ways take a pass each at most, and an act that waits for the acts before it to
    // be done waits as many again, and as many once more on a slow machine, where more of the acts
    // before it keep a refusal in force: the last pass takes a fresh window to what is left.
    const int passes = 3 * static_cast<int>(mostWays);
    for (int pass = 1; !left.empty() && pass <= passes; ++pass) {
        QElapsedTimer passTook;
        passTook.start();
        FailurePass walked(steps, acts, std::move(left), pass < passes);
        walked.walk();
        table << walked.table.str();
        failures += walked.failures;
        reached.insert(walked.reached.begin(), walked.reached.end());
        left = std::move(walked.deferred);
        std::cout << "pass " << pass << ": " << passTook.elapsed() / 1000 << " s, " << walked.freshWindows
                  << " fresh windows on the way, " << left.size() << " acts left to the next" << std::endl;
    }
    // An act with a write of its own to refuse that no pass reached fails the walk: the door
    // let it in, so the walk has to make it again with each failure.
    for (const auto& [step, wayList] : all)
        for (const Failure& way : wayList)
            if (!reached.contains({step, way.name})) {
                const std::string actName =
                    steps[step].page.toStdString() + " \u203A " + steps[step].control.toStdString();
                table << "| " << actName << " | " << way.name << " | (not reached) | |\n";
                failures << QString::fromStdString(way.name + ": " + actName + ": not reached");
            }
    // What the user is told, act by act and failure by failure, and on which page.
    std::cout << "| act | failure | what the user is told | where |\n|---|---|---|---|\n" << table.str();
    std::cout << "The walk took " << took.elapsed() / 1000 << " s." << std::endl;
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
}

}  // namespace act_door_walk_test
}  // namespace plimsy::testing

#include "app/orbit/orbit_page_model.h"
#include "app/orbit/orbit_row_texts.h"
#include "app/orbit/orbit_saves.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <memory>
#include <unordered_set>
#include <utility>

#include "app/core/main_thread_relay.h"
#include "app/core/worker_pool.h"
#include "app/orbit/orbit_menus.h"
#include "people/base/give_back_once_quiet.h"
#include "people/sync/records/sync_phone_records.h"
#include "signals/cache/mac_read_cache.h"
#include "signals/cards/mac_people_copy.h"
#include "signals/cards/mac_people_load.h"
#include "signals/grid/mac_added.h"
#include "signals/grid/mac_orbit_grid.h"
#include "signals/linkedin-page/linkedin_list_build.h"
#include "signals/navigation/mac_panes.h"
#include "signals/reading/copy_turn.h"
#include "signals/reading/private_folder.h"
#include "signals/reading/read_only_database.h"
#include "signals/shell/save_failure.h"
#include "signals/synchost/mac_sync_host.h"
#include "signals/synchost/mac_sync_status.h"
#include "signals/synchost/read_failure_words.h"

namespace plimsy {

namespace {

constexpr std::string_view mainWindow = "main";
// How long after a load lands its leftovers are given back: the other pages' copies of the
// rows are replaced within a second or so of it.
constexpr int giveBackAfterLoadMs = 2000;

template <typename Value>
bool store(Value& field, const Value& value) {
    if (field == value) return false;
    field = value;
    return true;
}

std::optional<MacGridSort::Header> headerFromName(const QString& name) {
    static const std::pair<const char*, MacGridSort::Header> names[] = {
        {"person", MacGridSort::Header::person}, {"type", MacGridSort::Header::type},
        {"ring", MacGridSort::Header::ring},     {"pull", MacGridSort::Header::pull},
        {"city", MacGridSort::Header::city},     {"last", MacGridSort::Header::last},
        {"added", MacGridSort::Header::added}};
    for (const auto& [text, header] : names) {
        if (name == QLatin1String(text)) return header;
    }
    return std::nullopt;
}

}  // namespace

MacOrbitStores MacOrbitStores::inStateDir(const std::filesystem::path& folder) {
    return {MacOrbitViewStore::inStateDir(folder), MacGridStateStore::inStateDir(folder)};
}

MacOrbitModel::MacOrbitModel(Loader loader, MacOrbitStores stores, QObject* parent)
    : QObject(parent),
      loader_(std::move(loader)),
      stores_(std::move(stores)),
      placing_({}, nullptr, nullptr),
      shownToken_(newToken()),
      mapShownToken_(newToken()),
      labels_(new OrbitLabelEditor(
          {.placing = &placing_,
           .act = [this](const ActDoor::Key& key,
                         const OrbitLabelEditor::Edit& edit) { return actOnPlacing(key, edit); },
           .options = [this]() -> const MacGridOptions& { return options(); }},
          this)),
      picker_(new OrbitTypePicker(
          {.placing = &placing_,
           .edit = [this](const OrbitTypePicker::Edit& edit) { editPlacing(edit); },
           .act = [this](const ActDoor::Key& key,
                         const OrbitTypePicker::Edit& edit) { return actOnPlacing(key, edit); }},
          this)),
      dock_(new OrbitDock({.placing = &placing_,
                           .edit = [this](const OrbitDock::Edit& edit) { editPlacing(edit); },
                           .act = [this](const ActDoor::Key& key,
                                         const OrbitDock::Edit& edit) { return actOnPlacing(key, edit); }},
                          this)),
      toolbar_(
          new OrbitToolbarChoices({.filter = &filter_,
                                   .sort = &sort_,
                                   .tagCounts = &tagCounts_,
                                   .readWithSignals = [this] { return readWithSignals_; },
                                   .setFilter = [this](const MacGridFilter& filter) { setFilter(filter); }},
                                  this)),
      map_(new OrbitMapRows(
          {.people = &placing_.people(),
           .shown = &mapShown_,
           .shownToken = &mapShownToken_,
           .filter = &filter_,
           .lightCopy = [this](std::size_t index) { return placing_.copyWithoutDetails(index); },
           .clearSelection =
               [this] {
                   if (placing_.selection().empty()) return;
                   placing_.clearSelection();
                   refreshShown();
                   ++placingRevision_;
                   Q_EMIT placingChanged();
               }},
          this)),
      counts_(new OrbitCountLines({.placing = &placing_,
                                   .shown = &shown_,
                                   .mapShown = &mapShown_,
                                   .unplacedTotal = &unplacedTotal_,
                                   .addedTotal = &addedTotal_,
                                   .filter = &filter_},
                                  this)),
      notice_(new OrbitNotice({.placing = &placing_,
                               .edit = [this](const OrbitNotice::Edit& edit) { editPlacing(edit); },
                               .undo = [this] { undo(); }},
                              this)) {
    linkedInMarks_ = std::make_shared<const MacLinkedInMarks>();
    // One load reads at a time: each one copies the Messages database, and two copies of a
    // large one side by side cost hundreds of megabytes. A newer request replaces the one waiting.
    pool_.setMaxThreadCount(1);
    firstReads_.setMaxThreadCount(1);
    // The placing state's writes, one at a time in the order made (OrbitEditRunner).
    edits_.setMaxThreadCount(1);
    editRunner_ = std::make_shared<OrbitEditRunner>(
        this, &edits_, [this](const MacEditRunner::Done& done, std::exception_ptr failure) {
            editPlacing([&](MacPlacing&) { done(failure); });
        });
    connect(this, &MacOrbitModel::placingChanged, picker_, &OrbitTypePicker::changed);
    connect(this, &MacOrbitModel::placingChanged, dock_, &OrbitDock::changed);
    connect(this, &MacOrbitModel::shownTokenChanged, counts_, &OrbitCountLines::shownChanged);
    connect(this, &MacOrbitModel::placingChanged, counts_, &OrbitCountLines::placingChanged);
    connect(this, &MacOrbitModel::placingChanged, notice_, &OrbitNotice::changed);
    connect(this, &MacOrbitModel::sortChanged, toolbar_, &OrbitToolbarChoices::sortChanged);
    connect(this, &MacOrbitModel::readWithSignalsChanged, toolbar_, &OrbitToolbarChoices::sortMenuChanged);
    connect(this, &MacOrbitModel::tagCountsChanged, toolbar_, &OrbitToolbarChoices::tagRowsChanged);
    if (stores_.view) view_ = stores_.view->load(mainWindow);
    // Restored as it was saved: nothing is written back.
    const MacGridState state = stores_.grid ? stores_.grid->load(mainWindow) : MacGridState::standard();
    sort_ = state.sort;
    filter_ = state.filter();
    refreshShown(false);
}

MacOrbitModel::~MacOrbitModel() {
    relay_->detach();
    newest_->store(-1);
    pool_.clear();
    firstReads_.clear();
    pool_.waitForDone();
    firstReads_.waitForDone();
    edits_.waitForDone();  // the edits made are written: none is lost at a quit
    OrbitSaves::waitForDone();
}

std::string MacOrbitModel::newToken() const {
    // Unique within the process, which is all a token is compared in: a count, where a random
    // one cost each refresh a read of the system's randomness.
    static std::atomic<std::uint64_t> made{0};
    return "shown-" + std::to_string(++made);
}

MacOrbitLoad MacOrbitModel::peopleLoad(const MacOrbitLoaderInputs& inputs) {
    MacOrbitLoad load;
    load.sink = inputs.sink;
    load.labelSink = inputs.labelSink;
    const FullDiskAccess::State access =
        inputs.accessProbe ? inputs.accessProbe() : FullDiskAccess::State::missing;
    load.withSignals = access != FullDiskAccess::State::missing;
    std::optional<std::string> salt;
    std::optional<SyncMirror> mirror;
    if (inputs.host) {
        try {
            // Through the host, the keyring's one reader: a locked keyring gives the secrets it last read.
            if (auto secrets = inputs.host->currentSecrets()) salt = secrets->handleSalt;
        } catch (const std::exception&) {
            // Without the secrets the load keys handles under a salt of its own.
        }
        if (salt) {
            try {
                mirror = inputs.host->mirrorSnapshot();
            } catch (const std::exception&) {
                // An unreadable mirror loads as none.
            }
        }
    }
    load.withMirror = mirror.has_value();
    load.withPush = mirror && mirror->lastPushAt.has_value();
    load.crewChoices =
        MacCrewChoice::list(mirror ? mirror->macCrewsView() : std::map<std::string, SyncCrew>{});

    // One read of the sources at a time: the load waits here while another read's copies are on
    // disk. A newer load, or the quit, ends the wait; that load's result is never shown.
    std::optional<CopyTurn> turn;
    try {
        turn.emplace();
    } catch (const std::exception&) {
        load.failed = true;
        return load;
    }
    std::filesystem::path folder;
    try {
        folder = WorkRoot(inputs.workRoot).makeFolder("orbit-");
    } catch (const std::exception& error) {
        // No private folder for the copies: nothing on this computer can be read, but the
        // phone's placements still show, and the page names the folder that isn't writable.
        MacPeopleLoad::Arguments mirrorOnly;
        mirrorOnly.cards.emplace();
        mirrorOnly.salt = std::move(salt);
        mirrorOnly.mirror = std::move(mirror);
        mirrorOnly.now = inputs.clock ? inputs.clock() : Date::now();
        mirrorOnly.readsSignals = false;
        MacPeople::Joined joined = MacPeopleLoad::live(mirrorOnly);
        load.people = std::move(joined.rows);
        load.stats = std::move(joined.stats);
        load.withSignals = false;
        load.readFailure = MacReadFailureWords::of(error, inputs.workRoot);
        load.failed = !load.readFailure;
        load.workFolderUnwritable = true;
        return load;
    }
    MacPeopleLoad::Arguments arguments;
    arguments.sources = inputs.sources ? inputs.sources() : MacSources{};
    load.readFrom = arguments.sources;
    arguments.workDir = folder;
    arguments.salt = std::move(salt);
    arguments.mirror = std::move(mirror);
    arguments.now = inputs.clock ? inputs.clock() : Date::now();
    arguments.readsSignals = load.withSignals;
    if (access == FullDiskAccess::State::missing) {
        // The address-book files cannot be read: the desktop's address books stand in when
        // contacts are allowed, else nobody.
        arguments.cards.emplace();
        if (inputs.cardReader && inputs.contactsAllowed && inputs.contactsAllowed()) {
            try {
                arguments.cards = inputs.cardReader();
            } catch (const std::exception& error) {
                // A broken read hands on no cards rather than some; the model keeps the last
                // people and says why.
                load.contactsProblem = error.what();
                std::error_code ignored;
                std::filesystem::remove_all(folder, ignored);
                return load;
            }
        }
    }
    arguments.progress = inputs.firstRead;
    if (inputs.readCache)
        arguments.signalRead = [cache = inputs.readCache](const MacSources& sources,
                                                          const std::filesystem::path& workDir,
                                                          const HandleNormalizeFunction& normalize,
                                                          const MacReader::Options& options) {
            return cache->read(sources, workDir, normalize, options);
        };
    MacPeople::Joined joined = MacPeopleLoad::live(arguments);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    load.people = std::move(joined.rows);
    load.stats = std::move(joined.stats);
    load.readFailure = std::move(joined.readFailure);
    load.readBusy = joined.readBusy;
    load.failedDatabase = std::move(joined.failedDatabase);
    return load;
}

// ---- Load ------------------------------------------------------------------------------------

void MacOrbitModel::reload() {
    const int generation = ++*newest_;
    asked_ = true;
    loading_ = true;
    retryAsked_ = false;  // this load reads the sources as they are now
    QPointer<MacOrbitModel> self(this);
    pool_.clear();  // a load still waiting for the running one is superseded: it never starts
    firstReads_.clear();
    WorkerPool& pool = phase_ == Phase::ready ? pool_ : firstReads_;
    pool.start([self, relay = relay_, loader = loader_, generation, newest = newest_, marks = linkedInMarks_,
                filter = filter_, sort = sort_, now = placing_.now()] {
        if (newest->load() != generation) return;  // superseded before it began
        // A newer load, or the model's end, stops the copies' statements where they are.
        ReadOnlyDatabase::CancelScope cancel([newest, generation] { return newest->load() != generation; });
        MacOrbitLoad load = loader ? loader() : MacOrbitLoad{};
        giveBackFreedMemoryOnceQuiet();  // the read's own tables are gone; keep only the rows
        if (newest->load() != generation) return;
        // The other models' one copy of the rows, made here rather than by each of them on the
        // window's thread.
        if (!load.sharedPeople) load.sharedPeople = MacSharedRows::facelessCopy(load.people);
        if (newest->load() != generation) return;
        // The grid's keys too: folding thousands of rows' texts would hold up the window.
        if (!load.gridKeys) {
            load.gridKeys = MacGridKeys::of(load.people);
            load.tagCounts = MacNav::tagCounts(load.people);
        }
        // And the index the placing state finds its rows by, and the grid's hashes of the rows' texts.
        if (!load.placingIndex) load.placingIndex = MacPlacing::indexOf(load.people);
        // And the options of their labels, which the grid's city column reads as it draws.
        if (!load.options) load.options = MacOrbitGrid::options(load.people);
        if (!load.shown && load.gridKeys) {
            // The order the page will show them in, as it is asked now.
            load.shown =
                MacOrbitGrid::shownIndexes(load.people, *load.gridKeys, filter, sort, now, {}, *marks);
            load.shownFilter = filter;
            load.shownSort = sort;
        }
        if (load.textsHashes.empty()) {
            load.textsHashes.reserve(load.people.size());
            for (const MacPersonRow& row : load.people)
                load.textsHashes.push_back(orbitRowTextsHash(row, *marks));
            load.textsMarks = marks;
        }
        if (newest->load() != generation) return;
        // Through the relay, as the load's reports went: it lands after them.
        auto landed = std::make_shared<MacOrbitLoad>(std::move(load));
        relay->post([self, generation, landed] {
            if (self) self->apply(generation, std::move(*landed));
        });
    });
}

void MacOrbitModel::ensureLoaded() {
    if (phase_ == Phase::loading && !asked_) reload();
}

void MacOrbitModel::retryUnwritableFolder() {
    if (workFolderUnwritable_ && !loading_) reload();
}

void MacOrbitModel::retryFailedRead() {
    if (loading_) {
        retryAsked_ = true;
        return;
    }
    if (readFellShort()) reload();
}

bool MacOrbitModel::readFellShort() const {
    return workFolderUnwritable_ || readProblem_ || contactsProblem_ || stats_.booksUnread;
}

std::optional<std::pair<std::string, bool>> MacOrbitModel::failedDatabase() const {
    if (!failedDatabase_) return std::nullopt;
    return std::pair(*failedDatabase_, busyRetry_.busy());
}

void MacOrbitModel::setReadWithSignals(bool value) {
    if (store(readWithSignals_, value)) Q_EMIT readWithSignalsChanged();
}

void MacOrbitModel::apply(int generation, MacOrbitLoad load) {
    if (generation != newest_->load()) return;  // a newer load replaced this one
    const bool retry = std::exchange(retryAsked_, false);
    applyLoad(std::move(load));
    if (retry && !loading_) retryFailedRead();
}

void MacOrbitModel::applyLoad(MacOrbitLoad load) {
    busyRetry_.note(load.readBusy);
    if (load.failed && phase_ == Phase::ready) {
        // The rows, selection and undo steps of the last load stay; the toast says why.
        loading_ = false;
        notice_->tellIn(placing_,
                        MacPlacingToast{MacPlacingToast::Kind::failed, MacPeopleCopy::couldNotRead,
                                        MacPeopleCopy::keptLastRead, placing_.canUndo()},
                        OrbitNotice::End::load);
        ++loads_;
        ++placingRevision_;
        Q_EMIT placingChanged();
        return;
    }
    readProblem_ = load.readFailure;
    workFolderUnwritable_ = load.workFolderUnwritable;
    failedDatabase_ = load.failedDatabase;
    readFrom_ = load.readFrom;
    // Until a load has read the sources, nothing was read that could be kept.
    if (readProblem_ && !readBefore_) readProblem_ = MacReadFailureWords::withoutKeptRead(*readProblem_);
    if (load.readFailure && phase_ == Phase::ready) {
        // The people read before stay rather than fewer of them, or none of their messages.
        loading_ = false;
        ++loads_;
        Q_EMIT loaded();
        if (onLoaded) onLoaded();
        return;
    }
    contactsProblem_ = load.contactsProblem;
    std::shared_ptr<const MacSharedRows> shared =
        load.sharedPeople ? MacSharedRows::of(std::move(load.sharedPeople)) : nullptr;
    if (contactsProblem_ && phase_ == Phase::ready) {
        // The address books failed: the last cards' people stay, with what was known of them.
        load.people = placing_.people();
        load.gridKeys.reset();
        load.placingIndex.reset();
        load.options.reset();
        load.textsHashes.clear();
        load.shown.reset();
        shared = sharedPeople();
        load.stats = stats_;
        load.withSignals = readWithSignals_;
    }
    auto sink = load.sink ? load.sink : std::make_shared<MacReadOnlySink>();
    // Against what the rows shown were read with, not the sink they hold: a live sink says
    // whether the phone is paired now, and a pairing's new mirror is there before any push.
    const bool canPlace = sink->canPlace();
    if (phase_ != Phase::ready || rowsCouldPlace_ != canPlace || rowsWithPush_ != load.withPush) ++rowSets_;
    rowsCouldPlace_ = canPlace;
    rowsWithPush_ = load.withPush;
    bool keptLines = false;
    // The load's index, where it is of the rows taken.
    std::optional<MacPlacing::Index> index;
    if (load.placingIndex && load.placingIndex->size() <= load.people.size())
        index = std::move(load.placingIndex);
    if (phase_ == Phase::ready && placing_.sink()->canPlace() == sink->canPlace()) {
        // The rows this load replaces are freed on the pool: thousands of them take milliseconds
        // the window would otherwise wait for. A line kept from them is an edit of its row.
        MacPlacing::Replaced replaced = placing_.replacePeople(std::move(load.people), std::move(index));
        keptLines = replaced.keptLines;
        WorkerPool::freeOnThePool(std::move(replaced));
    } else {
        placing_ = MacPlacing(std::move(load.people), sink, nullptr, std::move(index));
    }
    // The options are of the rows' labels, which a line kept from the rows replaced leaves as
    // they are; those they replace are freed on the pool.
    if (load.options)
        WorkerPool::freeOnThePool(
            OrbitMenus::shared().take(placing_.labelsToken(), std::move(*load.options)));
    // The texts' hashes are of the rows given: a line kept from the rows replaced is no text.
    // The last ones were made on the pool, and are freed there.
    LoadTexts texts;
    if (load.textsHashes.size() == placing_.people().size() && load.textsMarks)
        texts = LoadTexts{std::move(load.textsHashes), load.textsMarks, placing_.labelsToken()};
    WorkerPool::freeOnThePool(std::exchange(loadTexts_, std::move(texts)));
    loadKeys_.reset();
    if (load.gridKeys && load.gridKeys->size() == placing_.people().size())
        loadKeys_ = LoadKeys{std::move(*load.gridKeys),
                             std::move(load.tagCounts),
                             keptLines,
                             keptLines ? std::nullopt : std::move(load.shown),
                             std::move(load.shownFilter),
                             load.shownSort,
                             load.textsMarks};
    placing_.setLabelSink(load.labelSink
                              ? load.labelSink
                              : std::make_shared<MacReadOnlyLabelSink>(MacPlacingAvailability::notPaired));
    // Sinks that may wait are written on the edits worker; in-memory ones at once.
    if (placing_.sink()->mayWait() || placing_.labelSink()->mayWait())
        placing_.setRunner(editRunner_);
    else if (placing_.runner() == editRunner_)
        placing_.setRunner(std::make_shared<MacEditRunner>());
    placing_.setCrewChoices(std::move(load.crewChoices));
    stats_ = std::move(load.stats);
    // A read that failed before is told no more once a load replaces the rows.
    notice_->liftIn(placing_, OrbitNotice::End::load);
    if (load.failed)
        notice_->tellIn(
            placing_,
            MacPlacingToast{MacPlacingToast::Kind::failed, MacPeopleCopy::couldNotRead, std::nullopt, false},
            OrbitNotice::End::load);
    catchUp.read(load.withMirror);
    setReadWithSignals(load.withSignals);
    phase_ = Phase::ready;
    if (!load.readFailure && !load.failed && !load.contactsProblem) readBefore_ = true;
    loading_ = false;
    ++loads_;
    // The other models' copy is the load's, with the lines kept from the rows it replaced put
    // in; without one it is made when first asked for. The last copy goes as the other models
    // let go of it; if this was its last holder, it is freed on the pool rather than here. It is
    // in place before the shown rows are announced: a model that reads the rows when they are
    // (Reconnect's directory, while its page shows) reads this load's.
    if (shared && !placing_.editedRows().empty()) shared = placing_.sharedWithEdits(shared);
    placing_.takeEditedRows();
    WorkerPool::freeOnThePool(std::exchange(sharedRows_, std::move(shared)));
    refreshShown();
    ++placingRevision_;
    ++peopleRevision_;
    Q_EMIT placingChanged();
    Q_EMIT peopleChanged();
    Q_EMIT loaded();
    if (onLoaded) onLoaded();
    // The rows this load replaced, and the other pages' copies of them, are freed as the window
    // takes the load in, after the read's own memory went back: once that has settled, theirs goes
    // back too, rather than staying with the idle window until the next load.
    QTimer::singleShot(giveBackAfterLoadMs, this,
                       [] { WorkerPool::shared().start(&giveBackFreedMemoryOnceQuiet); });
}

QString MacOrbitModel::contactsProblemLine() const {
    // Address books that could not be read are said on the page whose people they hold.
    if (!contactsProblem_)
        return stats_.booksUnread ? QString::fromStdString(*stats_.booksUnread) : QString();
    const QString line = QStringLiteral("Your contacts could not be read (%1).")
                             .arg(QString::fromStdString(*contactsProblem_));
    // Until a load has read them, there are no people of a last read to keep.
    return readBefore_ ? line + QStringLiteral(" The list keeps the people of the last read.") : line;
}

// ---- Rows and placing ----------------------------------------------------------------------

namespace {

// What a row shows of the placing state beyond its own record: its tick, and the focus, the Type
// picker or the kind question when it is on it.
struct RowMarks {
    std::set<std::string> selection;
    std::optional<MacLineFocus> focus;
    std::optional<MacTypePicker> picker;
    std::optional<MacPlacing::KindAsk> kindAsk;

    static RowMarks of(const MacPlacing& placing) {
        return {placing.selection(), placing.focus(), placing.picker(), placing.kindAsk()};
    }
};

// The positions of the rows whose marks differ between two states of the same rows: a tick
// given or taken, and the rows the focus, the picker or the question left or reached, or
// changed on.
std::set<std::size_t> rowsMarkedAnew(const MacPlacing& placing, const RowMarks& before) {
    std::set<std::size_t> rows;
    const auto add = [&](const std::string& id) {
        if (const std::optional<std::size_t> position = placing.positionOf(id)) rows.insert(*position);
    };
    std::vector<std::string> ticked;
    std::ranges::set_symmetric_difference(before.selection, placing.selection(), std::back_inserter(ticked));
    for (const std::string& id : ticked) add(id);
    const auto moved = [&](const auto& was, const auto& is) {
        if (was == is) return;
        if (was) add(was->row);
        if (is) add(is->row);
    };
    moved(before.focus, placing.focus());
    moved(before.picker, placing.picker());
    moved(before.kindAsk, placing.kindAsk());
    return rows;
}

}  // namespace

void MacOrbitModel::editPlacing(const std::function<void(MacPlacing&)>& edit) {
    const std::uint64_t rowEdits = placing_.rowEdits();
    const std::string labelsToken = placing_.labelsToken();
    const RowMarks marks = RowMarks::of(placing_);
    // The rows this edit changes are told apart from those edited before and not yet shared.
    std::set<std::size_t> editedBefore = placing_.takeEditedRows();
    edit(placing_);
    const bool rowsEdited = placing_.rowEdits() != rowEdits;
    RowsChange change;
    change.any = true;
    change.lined = placing_.editedRows();
    placing_.keepEditedRows(std::move(editedBefore));
    if (placing_.labelsToken() == labelsToken) {
        change.rows = rowsMarkedAnew(placing_, marks);
        change.rows->insert(change.lined.begin(), change.lined.end());
    }
    refreshShownAfter(change);
    ++placingRevision_;
    if (rowsEdited) ++peopleRevision_;
    Q_EMIT placingChanged();
    if (rowsEdited) Q_EMIT peopleChanged();
}

bool MacOrbitModel::actOnPlacing(const ActDoor::Key& key, const std::function<void(MacPlacing&)>& edit) {
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter(key);
    if (!ticket) return false;
    actOnPlacing(std::move(*ticket), edit);
    return true;
}

void MacOrbitModel::actOnPlacing(ActDoor::Ticket ticket, const std::function<void(MacPlacing&)>& edit) {
    // The edit's writes take the ticket; an edit that writes nothing (refused as not yet
    // possible, or shown at once) lets it go here.
    const OrbitEditRunner::Holding holding(*editRunner_, std::move(ticket));
    editPlacing(edit);
}

std::shared_ptr<const MacSharedRows> MacOrbitModel::sharedPeople() {
    if (!sharedRows_) {
        sharedRows_ = placing_.sharedCopy();
    } else if (!placing_.editedRows().empty()) {
        // The copy replaced may hold the whole made vector and be its last holder: it goes on
        // the pool, as a load's rows do.
        WorkerPool::freeOnThePool(std::exchange(sharedRows_, placing_.sharedWithEdits(sharedRows_)));
    }
    placing_.takeEditedRows();
    return sharedRows_;
}

std::shared_ptr<const std::vector<MacPersonRow>> MacOrbitModel::sharedRows() {
    return sharedPeople()->rows();
}

std::vector<std::string> MacOrbitModel::shownIDs() const {
    std::vector<std::string> ids;
    ids.reserve(shown_.size());
    for (std::size_t index : shown_) ids.push_back(placing_.people()[index].id);
    return ids;
}

std::optional<std::set<std::size_t>> MacOrbitModel::rowsChangedSince(int revision) const {
    if (revision == rowsRevision_) return std::set<std::size_t>{};
    if (rowsChanges_.empty() || rowsChanges_.front().first > revision + 1) return std::nullopt;
    std::set<std::size_t> rows;
    for (const auto& [at, changed] : rowsChanges_) {
        if (at <= revision) continue;
        if (!changed) return std::nullopt;
        rows.insert(changed->begin(), changed->end());
    }
    return rows;
}

MacRowsChange MacOrbitModel::rowsChange(std::optional<int> since) const {
    if (!since) return MacRowsChange::any(rowsRevision_);
    return {rowsRevision_, since, rowsChangedSince(*since)};
}

void MacOrbitModel::refreshShown(bool rowsMayHaveChanged) {
    refreshShownAfter(RowsChange{rowsMayHaveChanged, std::nullopt, {}});
}

void MacOrbitModel::refreshShownAfter(const RowsChange& change) {
    const bool rowsMayHaveChanged = change.any;
    const std::vector<MacPersonRow>& people = placing_.people();
    const Date now = placing_.now();
    // A row's texts change only under a new labels token; under the same one an edit changed at
    // most lines, which the keys read again without folding every row's texts, and the tags
    // are counted as they were.
    const bool textsMayHaveChanged =
        gridKeys_.size() != people.size() || keysLabelsToken_ != placing_.labelsToken();
    // The keys and tags of a load's rows come made with them.
    std::optional<LoadKeys> loadKeys = std::exchange(loadKeys_, std::nullopt);
    if (loadKeys && loadKeys->keys.size() != people.size()) loadKeys.reset();
    if (textsMayHaveChanged) {
        // The keys replaced are of every row, and go on the pool as the rows do.
        if (loadKeys) {
            WorkerPool::freeOnThePool(std::exchange(gridKeys_, std::move(loadKeys->keys)));
            if (loadKeys->keptLines) gridKeys_.relined(people);
        } else {
            WorkerPool::freeOnThePool(std::exchange(gridKeys_, MacGridKeys::of(people)));
        }
        keysLabelsToken_ = placing_.labelsToken();
    } else if (rowsMayHaveChanged) {
        if (change.rows)
            gridKeys_.relined(people, change.lined);
        else
            gridKeys_.relined(people);
    }
    if (rowsMayHaveChanged) {
        ++rowsRevision_;
        constexpr std::size_t changesKept = 8;
        rowsChanges_.emplace_back(rowsRevision_, textsMayHaveChanged ? std::nullopt : change.rows);
        if (rowsChanges_.size() > changesKept) rowsChanges_.pop_front();
    }
    // A load's rows come in order, where it was found under the filter, sort and marks shown.
    std::vector<std::size_t> shown =
        loadKeys && loadKeys->shown && loadKeys->filter == filter_ && loadKeys->sort == sort_ &&
                loadKeys->marks == linkedInMarks_
            ? std::move(*loadKeys->shown)
            : MacOrbitGrid::shownIndexes(people, gridKeys_, filter_, sort_, now, {}, *linkedInMarks_);
    const bool focusMoved = keepFocusShown(shown);
    const bool shownMoved = store(shown_, shown);
    shownToken_ = newToken();

    std::int64_t unplaced = unplacedTotal_;
    if (unplacedRows_.size() != people.size() ||
        (rowsMayHaveChanged && (!change.rows || textsMayHaveChanged))) {
        unplacedRows_.assign(people.size(), false);
        unplaced = 0;
        for (std::size_t position = 0; position < people.size(); ++position)
            if (people[position].isUnplaced()) {
                unplacedRows_[position] = true;
                ++unplaced;
            }
    } else if (rowsMayHaveChanged) {
        for (std::size_t position : change.lined) {
            if (position >= people.size()) continue;
            const bool now = people[position].isUnplaced();
            if (now != unplacedRows_[position]) unplaced += now ? 1 : -1;
            unplacedRows_[position] = now;
        }
    }
    const bool unplacedMoved = store(unplacedTotal_, unplaced);
    const bool tagsMoved = textsMayHaveChanged && store(tagCounts_, loadKeys ? std::move(loadKeys->tags)
                                                                             : MacNav::tagCounts(people));
    const std::int64_t added = filter_.addedWithin ? MacAdded::count(people, *filter_.addedWithin, now) : 0;
    const bool addedMoved = store(addedTotal_, added);

    bool mapMoved = false;
    std::int64_t placedHidden = 0;
    if (filter_.unplacedOnly) {
        MacGridFilter mapFilter = filter_;
        mapFilter.unplacedOnly = false;
        mapMoved = store(mapShown_, MacOrbitGrid::shownIndexes(people, gridKeys_, mapFilter, sort_, now, {},
                                                               *linkedInMarks_));
        mapShownToken_ = newToken();
        // What the condition hides: the rows that need no placing.
        placedHidden = std::ranges::count_if(
            mapShown_, [&](std::size_t index) { return !people[index].needsPlacing(); });
    } else {
        mapMoved = store(mapShown_, shown_);
        mapShownToken_ = shownToken_;
    }
    const auto total = static_cast<std::int64_t>(people.size());
    const bool peopleLineMoved =
        store(peopleFilterLine_,
              MacFilterLine::people(filter_, total, static_cast<std::int64_t>(shown_.size()), placedHidden));
    const bool mapLineMoved = store(
        mapFilterLine_, MacFilterLine::map(filter_, total, static_cast<std::int64_t>(mapShown_.size())));

    if (shownMoved) Q_EMIT shownChanged();
    Q_EMIT shownTokenChanged();
    if (unplacedMoved) Q_EMIT unplacedTotalChanged();
    if (tagsMoved) Q_EMIT tagCountsChanged();
    if (addedMoved) Q_EMIT addedTotalChanged();
    (void)mapMoved;
    if (peopleLineMoved) Q_EMIT peopleFilterLineChanged();
    if (mapLineMoved) Q_EMIT mapFilterLineChanged();
    if (focusMoved) Q_EMIT placingChanged();
}

bool MacOrbitModel::keepFocusShown(const std::vector<std::size_t>& shown) {
    // The focused person leaving the rows shown (a ring key under a ring filter, a search) hands
    // the keys to the person who came after them in the order they left, else before them: the
    // rows the keys go along are the rows shown, and a focus on no row shown is a focus nowhere.
    const std::optional<MacLineFocus>& focus = placing_.focus();
    if (!focus) return false;
    const std::vector<MacPersonRow>& people = placing_.people();
    const auto isFocused = [&](std::size_t index) {
        return index < people.size() && people[index].id == focus->row;
    };
    if (std::ranges::any_of(shown, isFocused)) return false;
    const auto was = std::ranges::find_if(shown_, isFocused);
    if (was == shown_.end()) return false;
    const std::unordered_set<std::size_t> stays(shown.begin(), shown.end());
    std::optional<std::size_t> next;
    for (auto at = std::next(was); at != shown_.end() && !next; ++at)
        if (stays.contains(*at)) next = *at;
    for (auto at = was; at != shown_.begin() && !next;)
        if (stays.contains(*--at)) next = *at;
    if (!next) return false;
    const std::string& id = people[*next].id;
    placing_.focusLine(id, placing_.lineLayers(id).front());
    return true;
}

void MacOrbitModel::toggleSelectAllShown() {
    const std::vector<std::string> ids = shownIDs();
    editPlacing([&](MacPlacing& placing) { placing.toggleSelectAll(ids); });
}

// ---- Filter, sort, view ----------------------------------------------------------------------

void MacOrbitModel::setFilter(const MacGridFilter& filter) {
    const MacGridFilter old = filter_;
    const bool changed = store(filter_, filter);
    refreshShown(false);
    if (changed) Q_EMIT filterChanged();
    toolbar_->filterWritten(old);
    if (MacGridState::of(sort_, filter) != MacGridState::of(sort_, old)) saveGridState();
}

void MacOrbitModel::setSort(const MacGridSort& sort) {
    const bool changed = store(sort_, sort);
    refreshShown(false);
    if (changed) {
        Q_EMIT sortChanged();
        saveGridState();
    }
}

void MacOrbitModel::saveGridState() {
    if (!stores_.grid) return;
    rememberViewChoice(
        [store = *stores_.grid, state = MacGridState::of(sort_, filter_)] { store.save(state, mainWindow); });
}

void MacOrbitModel::rememberViewChoice(std::function<void()> save) {
    // The model waits for every save as it goes, so the answer finds it.
    OrbitSaves::run([this, save = std::move(save)] {
        bool remembered = true;
        std::optional<SaveFailure> failure;
        try {
            save();
        } catch (const std::exception&) {
            remembered = false;
            failure = saveFailureOf(std::current_exception());
        }
        QMetaObject::invokeMethod(
            this, [this, remembered, failure] { noteViewChoiceRemembered(remembered, failure); },
            Qt::QueuedConnection);
    });
}

void MacOrbitModel::noteViewChoiceRemembered(bool remembered, const std::optional<SaveFailure>& failure) {
    if (remembered) return notice_->lift(OrbitNotice::End::remembered);
    // The file keeps what it had; the choice stays in force here.
    notice_->tell(
        MacPlacingToast{MacPlacingToast::Kind::failed, SaveFailureCopy::viewNotRemembered,
                        failure ? std::optional(SaveFailureCopy::cantBeWritten(*failure)) : std::nullopt,
                        false},
        OrbitNotice::End::remembered);
}

void MacOrbitModel::setView(MacOrbitView view) {
    if (!store(view_, view)) return;
    if (stores_.view) {
        // Which page shows is where the window keeps its place, not a choice made in the page:
        // a refused write of it is kept in memory without a word, as the window's place is.
        OrbitSaves::run([store = *stores_.view, view] {
            try {
                store.save(view, mainWindow);
            } catch (const std::exception&) {
            }
        });
    }
    Q_EMIT viewChanged();
}

void MacOrbitModel::clickHeader(const QString& header) {
    if (auto found = headerFromName(header)) setSort(sort_.clicked(*found));
}

void MacOrbitModel::chooseSort(const QString& key) {
    if (auto found = MacGridSort::keyFromRaw(key.toStdString())) setSort(MacGridSort{*found, false});
}

void MacOrbitModel::clearFilter() {
    setFilter(MacGridFilter::cleared());
}

// ---- Open things -------------------------------------------------------------------------------

void MacOrbitModel::setOpenPerson(const std::optional<std::string>& id) {
    if (store(openPerson_, id)) Q_EMIT openPersonChanged();
}

void MacOrbitModel::setCardPicksType(const std::optional<std::string>& id) {
    if (store(cardPicksType_, id)) Q_EMIT cardPicksTypeChanged();
}

const MacLinkedInMarks& MacOrbitModel::linkedInMarks() const {
    return *linkedInMarks_;
}

const std::vector<std::size_t>* MacOrbitModel::loadTextsHashes() const {
    if (loadTexts_.marks != linkedInMarks_ || loadTexts_.labelsToken != placing_.labelsToken() ||
        loadTexts_.hashes.size() != placing_.people().size())
        return nullptr;
    return &loadTexts_.hashes;
}

void MacOrbitModel::setLinkedInMarks(const MacLinkedInMarks& marks) {
    if (*linkedInMarks_ == marks) return;
    linkedInMarks_ = std::make_shared<const MacLinkedInMarks>(marks);
    Q_EMIT linkedInMarksChanged();
    if (filter_.linkedIn) refreshShown(false);
}

void MacOrbitModel::setLinkedInOn(bool on) {
    if (store(linkedInOn_, on)) Q_EMIT linkedInOnChanged();
}

// ---- Option lists ----------------------------------------------------------------------------

const MacGridOptions& MacOrbitModel::options() {
    return OrbitMenus::shared().options(placing_.people(), placing_.labelsToken());
}

// ---- Texts ---------------------------------------------------------------------------------------

QString MacOrbitModel::peopleFilterLineText() const {
    return peopleFilterLine_ ? QString::fromStdString(peopleFilterLine_->text()) : QString();
}

QString MacOrbitModel::mapFilterLineText() const {
    return mapFilterLine_ ? QString::fromStdString(mapFilterLine_->text()) : QString();
}

bool MacOrbitModel::filterInUse() const {
    return !filter_.isEmpty();
}

void MacOrbitModel::setSearchText(const QString& text) {
    MacGridFilter next = filter_;
    next.search = text.toStdString();
    setFilter(next);
}

void MacOrbitModel::setUnplacedOnly(bool on) {
    MacGridFilter next = filter_;
    next.unplacedOnly = on;
    setFilter(next);
}

QString MacOrbitModel::sortKeyName() const {
    return QString::fromUtf8(MacGridSort::rawValue(sort_.key));
}

QString MacOrbitModel::viewName() const {
    return QString::fromUtf8(MacOrbitViews::rawValue(view_));
}

void MacOrbitModel::setViewName(const QString& name) {
    setView(name == QLatin1String("grid") ? MacOrbitView::grid : MacOrbitView::map);
}

void MacOrbitModel::setOpenPersonText(const QString& id) {
    setOpenPerson(id.isEmpty() ? std::nullopt : std::optional<std::string>(id.toStdString()));
}

void MacOrbitModel::setCardPicksTypeText(const QString& id) {
    setCardPicksType(id.isEmpty() ? std::nullopt : std::optional<std::string>(id.toStdString()));
}

void MacOrbitModel::setAloneSearchText(const QString& text) {
    setAloneSearch(text.toStdString());
}

void MacOrbitModel::setAloneSearch(std::string search) {
    if (!store(aloneSearch_, std::move(search))) return;
    Q_EMIT aloneSearchChanged();
    Q_EMIT aloneChanged();
}

void MacOrbitModel::setAloneSort(MacAloneSort sort) {
    if (!store(aloneSort_, sort)) return;
    Q_EMIT aloneChanged();
}

const MacAloneList& MacOrbitModel::aloneList() {
    return aloneCache_.list(placing_.people(), shownToken_, aloneSearch_, aloneSort_);
}

}  // namespace plimsy

// ---- The map ---------------------------------------------------------------------------------

namespace plimsy {

QString MacOrbitModel::placingOffTitle() const {
    if (canPlace()) return QString();
    auto& sink = *placing_.sink();
    return QString::fromStdString(sink.waitsForKeyring() ? MacSyncCopy::keyringWaitLine(sink.keyringSaid())
                                                         : std::string(MacPeopleCopy::notYetTitle));
}

QString MacOrbitModel::placingOffBody() const {
    if (canPlace()) return QString();
    auto& sink = *placing_.sink();
    return QString::fromUtf8(sink.waitsForKeyring() ? MacPeopleCopy::keyringBody(sink.keyringSaid().answer)
                                                    : MacPeopleCopy::notYetBody);
}

}  // namespace plimsy

// The one model behind the Orbit and People pages: it loads the joined person rows off the
// window's thread, keeps the placing state over them, filters and sorts them for the grid and
// the map, and remembers the page's per-window choices. Its other concerns are pieces it holds,
// each handed only what it needs, each in a file of its own beside this one and reached by the
// views as a property of the model:
//   OrbitLabelEditor     `labels`   the label editor open, what the editors offer, the label acts
//   OrbitTypePicker      `picker`   the Type picker and the business kind it asks for
//   OrbitDock            `dock`     the placing dock of the ticked people
//   OrbitToolbarChoices  `toolbar`  the sort menu, the tag rows and the filter pills
//   OrbitMapRows         `map`      the map's open cell, its rows, layout and side list
//   OrbitCountLines      `counts`   the header's count lines and the Place button's words
//   OrbitNotice          `notice`   the toast, and what is said there from outside the edits
// The placing acts' door keys are OrbitActKeys'. Everything here runs on the window's thread;
// only the loader runs elsewhere.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/act_door.h"
#include "app/core/main_thread_relay.h"
#include "app/core/worker_pool.h"
#include "app/orbit/orbit_business_line.h"
#include "app/orbit/orbit_busy_retry.h"
#include "app/orbit/orbit_columns.h"
#include "app/orbit/orbit_count_lines.h"
#include "app/orbit/orbit_dock.h"
#include "app/orbit/orbit_edit_runner.h"
#include "app/orbit/orbit_label_editor.h"
#include "app/orbit/orbit_map_rows.h"
#include "app/orbit/orbit_notice.h"
#include "app/orbit/orbit_toolbar_choices.h"
#include "app/orbit/orbit_type_picker.h"
#include "people/cards/mac_card.h"
#include "people/sync/records/sync_mac_changes.h"
#include "signals/cards/mac_people_stats.h"
#include "signals/cards/mac_person_row.h"
#include "signals/cards/mac_shared_rows.h"
#include "signals/compose/compose_target.h"
#include "signals/firstrun/mac_alone_list.h"
#include "signals/firstrun/mac_first.h"
#include "signals/grid/mac_filter_line.h"
#include "signals/grid/mac_grid_filter.h"
#include "signals/grid/mac_grid_keys.h"
#include "signals/grid/mac_grid_options.h"
#include "signals/grid/mac_grid_sort.h"
#include "signals/grid/mac_grid_state.h"
#include "signals/headstart/full_disk_access.h"
#include "signals/navigation/mac_tag_counts.h"
#include "signals/orbit-map/mac_orbit_view.h"
#include "signals/placing/mac_placing.h"
#include "signals/reading/mac_sources.h"
#include "signals/shell/save_failure.h"
#include "signals/synchost/mac_crew_choice.h"

namespace plimsy {

class MacReadCache;
class MacSyncHost;

// What one load found.
struct MacOrbitLoad {
    bool withSignals = false;  // the local databases' message and call signals were read
    bool withMirror = false;   // the phone's placements were there
    bool withPush = false;     // the phone's own push had come: its mirror held one
    std::vector<MacPersonRow> people;
    // MacOrbitModel::sharedRows() of `people`, made off the window's thread; none: made when
    // first asked for.
    std::shared_ptr<const std::vector<MacPersonRow>> sharedPeople;
    // The grid's keys and the tag counts of `people`, made off the window's thread; no keys:
    // both are made as the rows are shown.
    std::optional<MacGridKeys> gridKeys;
    std::vector<MacTagCount> tagCounts;
    // orbitRowTextsHash of each of `people` with `textsMarks`, made off the window's thread;
    // empty: hashed as the grid shows them.
    std::vector<std::size_t> textsHashes;
    std::shared_ptr<const MacLinkedInMarks> textsMarks;
    // The rows the page shows of `people`, in order (MacOrbitGrid::shownIndexes over `gridKeys`),
    // made off the window's thread under `shownFilter`, `shownSort` and `textsMarks` at the time
    // the load was asked for; none: found as the rows are shown.
    std::optional<std::vector<std::size_t>> shown;
    MacGridFilter shownFilter;
    MacGridSort shownSort = MacGridSort::standard();
    // MacPlacing::indexOf(people), made off the window's thread; none: made as the rows are taken.
    std::optional<MacPlacing::Index> placingIndex;
    // MacOrbitGrid::options(people) (the tags, cities and companies the menus and the city column
    // read), made off the window's thread; none: made when first asked for.
    std::optional<MacGridOptions> options;
    std::vector<MacCrewChoice> crewChoices;
    MacPeopleStats stats;
    // Where edits go; none: read-only.
    std::shared_ptr<MacPlacementSink> sink;
    std::shared_ptr<MacLabelSink> labelSink;
    // Nothing could be read (no private folder for the copies): the page keeps what it shows.
    bool failed = false;
    // Why the desktop's address books could not be read; the load then holds no people of its
    // own and the model keeps the people of its last load.
    std::optional<std::string> contactsProblem;
    // The words of a read that failed for a cause the user can mend; the people shown before stay.
    std::optional<std::string> readFailure;
    // No private folder for the copies could be made: nothing on this computer was read, for a
    // cause that is not the read access.
    bool workFolderUnwritable = false;
    // The read failed because a database was busy: tried again by itself.
    bool readBusy = false;
    // The file name of the database the read found busy or damaged.
    std::optional<std::string> failedDatabase;
    // The source databases the read found; none: it read none of this computer's.
    std::optional<MacSources> readFrom;
};

// What a load reads from. Every member may be used from the loader's thread.
struct MacOrbitLoaderInputs {
    std::shared_ptr<MacSyncHost> host;  // none without a sync controller
    std::function<MacSources()> sources;
    std::filesystem::path workRoot;
    std::function<FullDiskAccess::State()> accessProbe;
    // Whether the desktop's address books may be read, and their cards; used only while the
    // local databases cannot be read. Empty: not allowed.
    std::function<bool()> contactsAllowed;
    std::function<std::vector<MacCard>()> cardReader;
    // The first read's progress reports; may be called from any thread. Empty: none.
    std::function<void(const MacFirstReadEvent&)> firstRead;
    // The time of a load; empty: the clock.
    std::function<Date()> clock;
    // Handed back unchanged in every load; none: read-only.
    std::shared_ptr<MacPlacementSink> sink;
    std::shared_ptr<MacLabelSink> labelSink;
    // The loads' own read of Messages and the call history, kept between loads: a database that
    // has not changed since the load before is not copied or read again (a load after each sync,
    // which brings only the phone's placements, reads nothing). None: each load reads in full.
    std::shared_ptr<MacReadCache> readCache;
};

// The page's per-window stores; a store left out keeps its choice in memory only.
struct MacOrbitStores {
    std::optional<MacOrbitViewStore> view;
    std::optional<MacGridStateStore> grid;

    // Both stores in one folder.
    static MacOrbitStores inStateDir(const std::filesystem::path& folder);
};

class MacOrbitModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY loaded)
    Q_PROPERTY(int loads READ loads NOTIFY loaded)
    // Goes up with each load that brings a new set of rows rather than the same people read again:
    // the first, and one where placing came on or went (a pairing, an unpair) or the phone's
    // placements came or went (the first push). A grid opens such a set at its first row.
    Q_PROPERTY(int rowSets READ rowSets NOTIFY loaded)
    Q_PROPERTY(bool readWithSignals READ readWithSignals NOTIFY readWithSignalsChanged)
    // The problem line of the last load's failed address-book read; empty after a good one.
    Q_PROPERTY(QString contactsProblem READ contactsProblemLine NOTIFY loaded)
    // Why the last load could not read the local databases, when the user can mend it; else empty.
    Q_PROPERTY(QString readProblem READ readProblem NOTIFY loaded)
    Q_PROPERTY(bool workFolderUnwritable READ workFolderUnwritable NOTIFY loaded)
    Q_PROPERTY(int total READ total NOTIFY loaded)
    Q_PROPERTY(QString shownToken READ shownTokenText NOTIFY shownTokenChanged)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY shownChanged)
    Q_PROPERTY(int unplacedTotal READ unplacedTotalCount NOTIFY unplacedTotalChanged)
    Q_PROPERTY(int addedTotal READ addedTotalCount NOTIFY addedTotalChanged)
    Q_PROPERTY(QString peopleFilterLine READ peopleFilterLineText NOTIFY peopleFilterLineChanged)
    Q_PROPERTY(QString mapFilterLine READ mapFilterLineText NOTIFY mapFilterLineChanged)
    Q_PROPERTY(bool filterInUse READ filterInUse NOTIFY filterChanged)
    Q_PROPERTY(QString search READ searchText WRITE setSearchText NOTIFY filterChanged)
    Q_PROPERTY(bool unplacedOnly READ unplacedOnly WRITE setUnplacedOnly NOTIFY filterChanged)
    Q_PROPERTY(QString sortKey READ sortKeyName NOTIFY sortChanged)
    Q_PROPERTY(bool sortReversed READ sortReversed NOTIFY sortChanged)
    Q_PROPERTY(QString view READ viewName WRITE setViewName NOTIFY viewChanged)
    Q_PROPERTY(QString openPerson READ openPersonText WRITE setOpenPersonText NOTIFY openPersonChanged)
    /// The row whose person card shows its Type chips; empty when no card does. The card sets it.
    Q_PROPERTY(
        QString cardPicksType READ cardPicksTypeText WRITE setCardPicksTypeText NOTIFY cardPicksTypeChanged)
    Q_PROPERTY(QString aloneSearch READ aloneSearchText WRITE setAloneSearchText NOTIFY aloneSearchChanged)
    // What the page shows of the placing state; each follows placingChanged.
    Q_PROPERTY(bool canPlace READ canPlace NOTIFY placingChanged)
    // Why placing is off, while it is: "Placing from this Mac isn't on yet" and its detail, or
    // that the keyring keeps the pairing locked.
    Q_PROPERTY(QString placingOffTitle READ placingOffTitle NOTIFY placingChanged)
    Q_PROPERTY(QString placingOffBody READ placingOffBody NOTIFY placingChanged)
    // Counts the changes of the placing state: bindings that call the invokables below, or those of
    // the pieces that read the placing state, read it.
    Q_PROPERTY(int placingRevision READ placingRevision NOTIFY placingChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY placingChanged)
    Q_PROPERTY(bool allShownSelected READ allShownSelected NOTIFY placingChanged)
    Q_PROPERTY(QString focusedRow READ focusedRow NOTIFY placingChanged)
    // Every business kind: {kind, word}.
    Q_PROPERTY(QVariantList businessKinds READ businessKinds CONSTANT)
    // The application's grid column choice.
    Q_PROPERTY(plimsy::OrbitColumns* columns READ columnsChoice CONSTANT)
    // The label editors: the one open, what they offer and the label acts.
    Q_PROPERTY(plimsy::OrbitLabelEditor* labels READ labels CONSTANT)
    // The Type picker and the business kind it asks for.
    Q_PROPERTY(plimsy::OrbitTypePicker* picker READ picker CONSTANT)
    // The placing dock of the ticked people.
    Q_PROPERTY(plimsy::OrbitDock* dock READ dock CONSTANT)
    // The toolbar's sort menu, the tags column and the filter pills.
    Q_PROPERTY(plimsy::OrbitToolbarChoices* toolbar READ toolbar CONSTANT)
    // The map's open cell and its view of the rows.
    Q_PROPERTY(plimsy::OrbitMapRows* map READ map CONSTANT)
    // The header's count lines and the Place button's words.
    Q_PROPERTY(plimsy::OrbitCountLines* counts READ counts CONSTANT)
    // The toast: what the last outcome says, and what is said from outside the edits.
    Q_PROPERTY(plimsy::OrbitNotice* notice READ notice CONSTANT)
    // Whether the LinkedIn feature is on: the toolbar offers its filter.
    Q_PROPERTY(bool linkedInOn READ linkedInOn NOTIFY linkedInOnChanged)

public:
    enum class Phase { loading, ready };
    // Runs on a thread of the model's own.
    using Loader = std::function<MacOrbitLoad()>;

    // Reads the view, sort and saved filter of the window "main" from the stores.
    explicit MacOrbitModel(Loader loader, MacOrbitStores stores = {}, QObject* parent = nullptr);
    // Loads not yet begun never begin; a running one is waited for and dropped.
    ~MacOrbitModel() override;

    // The people load on the loader's thread: the Wi-Fi pairing's handle salt, the host's mirror
    // and crew choices, the cards (the address-book files', or the desktop's address books when
    // the files cannot be read and contacts are allowed), and their signals when the files can
    // be read, joined in a fresh "orbit-" folder of the work root that goes afterwards.
    static MacOrbitLoad peopleLoad(const MacOrbitLoaderInputs& inputs);

    // ---- Load ----------------------------------------------------------------------------
    // Starts a new load at once; only the newest load started is applied.
    Q_INVOKABLE void reload();
    // Reloads when nothing was loaded or asked for yet.
    Q_INVOKABLE void ensureLoaded();
    // Loads again when the last load found the work folder unwritable and no load is running:
    // asked at each sync, so the page mends once the folder does.
    void retryUnwritableFolder();
    // Loads again when the last load could not read everything for a cause the user can mend
    // (an unwritable work folder, a busy, damaged, unreadable or missing database, address books
    // that did not open): asked whenever the window comes back. Asked while a load runs (which
    // may have read a database before it was mended), it is asked again as that load ends.
    void retryFailedRead();
    // Whether the last load could not read everything, as retryFailedRead asks.
    bool readFellShort() const;
    // A read that found a database busy is also tried again by itself (OrbitBusyRetry), after a
    // pause that starts at `first` and doubles up to `longest` while the database stays busy.
    void setBusyPauses(std::chrono::milliseconds first, std::chrono::milliseconds longest) {
        busyRetry_.setPauses(first, longest);
    }
    // The pause before the next try of a busy read; none when no try is waiting.
    std::optional<std::chrono::milliseconds> busyRetryPause() const { return busyRetry_.pause(); }
    Phase phase() const { return phase_; }
    bool ready() const { return phase_ == Phase::ready; }
    bool readWithSignals() const { return readWithSignals_; }
    const std::optional<std::string>& contactsProblem() const { return contactsProblem_; }
    QString contactsProblemLine() const;
    QString readProblem() const { return QString::fromStdString(readProblem_.value_or(std::string())); }
    bool workFolderUnwritable() const { return workFolderUnwritable_; }
    // The database the last load found busy (true) or damaged (false), by file name; none.
    std::optional<std::pair<std::string, bool>> failedDatabase() const;
    // The source databases the last load found there.
    const std::optional<MacSources>& readFrom() const { return readFrom_; }
    void setReadWithSignals(bool value);
    // A load was asked for and none was applied since.
    bool loading() const { return loading_; }
    int loads() const { return loads_; }
    int rowSets() const { return rowSets_; }
    const MacPeopleStats& stats() const { return stats_; }
    MacMirrorCatchUp catchUp;
    // Run after each applied load, after the shown rows were refreshed.
    std::function<void()> onLoaded;

    // ---- Rows and placing --------------------------------------------------------------------
    const MacPlacing& placing() const { return placing_; }
    const std::vector<MacPersonRow>& rows() const { return placing_.people(); }
    // One immutable copy of rows() as they are now, for the models that read the people off
    // this thread or keep them, and never draw a face: a photo's bytes are left out (a row with
    // a photo keeps it, empty). Every caller between two changes of the rows gets the same
    // copy. A load's copy is made on the loader's thread; after an edit this thread copies
    // only the edited rows, and the copy's first reader makes the whole of it, on its thread.
    std::shared_ptr<const MacSharedRows> sharedPeople();
    // The same copy's rows, made here if no reader made them yet.
    std::shared_ptr<const std::vector<MacPersonRow>> sharedRows();
    std::int64_t people() const { return static_cast<std::int64_t>(placing_.people().size()); }
    int total() const { return static_cast<int>(placing_.people().size()); }
    const std::vector<MacCrewChoice>& crewChoices() const { return placing_.crewChoices(); }
    // Applies one edit to the placing state as one change, then refreshes the shown rows. For
    // what writes nothing (a tick, a focus move, a toast, a picker opened or closed).
    void editPlacing(const std::function<void(MacPlacing&)>& edit);
    // A view choice of these pages written (the grid's sort and saved filter, a pane's width):
    // refused, the toast says the choice is not remembered, with the folder and the cause when
    // known; remembered, that toast goes.
    void noteViewChoiceRemembered(bool remembered, const std::optional<SaveFailure>& failure);
    // An act on the placing state: it enters the act door with `key` first and, refused (the
    // same act on the same person is still outstanding), does nothing and says false. Let in,
    // the edit is applied as above and its writes hold the ticket until their outcome is shown.
    bool actOnPlacing(const ActDoor::Key& key, const std::function<void(MacPlacing&)>& edit);
    // The same with a ticket entered already, for an act that spans another page's model.
    void actOnPlacing(ActDoor::Ticket ticket, const std::function<void(MacPlacing&)>& edit);
    // The act of a placing key on the focused line: a ring digit is the line's ring act, a pull
    // letter its pull act, as a click on it; none for a key that only moves the focus.
    std::optional<ActDoor::Key> keyAct(const MacPlacingKey& key) const;
    // Applies the key as an act when it is one (refused: nothing), else as a plain edit.
    bool handlePlacingKey(const MacPlacingKey& key, const std::vector<std::string>& order);

    // ---- Shown rows ----------------------------------------------------------------------
    // Positions in rows() of the grid's rows and the map's rows, in order; valid until the
    // next change of the placing state.
    const std::vector<std::size_t>& shown() const { return shown_; }
    const std::vector<std::size_t>& mapShown() const { return mapShown_; }
    std::vector<std::string> shownIDs() const;
    const std::string& shownToken() const { return shownToken_; }
    const std::string& mapShownToken() const { return mapShownToken_; }
    std::int64_t unplacedTotal() const { return unplacedTotal_; }
    std::int64_t addedTotal() const { return addedTotal_; }
    const std::vector<MacTagCount>& tagCounts() const { return tagCounts_; }
    const std::optional<MacFilterLine>& peopleFilterLine() const { return peopleFilterLine_; }
    const std::optional<MacFilterLine>& mapFilterLine() const { return mapFilterLine_; }
    // Filters and sorts the rows again; `rowsMayHaveChanged` false when only the filter, sort
    // or LinkedIn marks changed, so that the rows' grid keys are kept.
    void refreshShown(bool rowsMayHaveChanged = true);
    // Goes up before the shown rows are announced after any change that may have changed the
    // rows or the placing state (an edit, a load), and only then: what a reader worked out from
    // them stays good while it is the same.
    int rowsRevision() const { return rowsRevision_; }
    // The positions in rows() of the rows whose lines, tick, focus, Type picker or kind question
    // the revisions after `revision` changed, up to rowsRevision(): a reader of the rows at
    // `revision` works out only these again. None when any row may have changed since (a load,
    // new texts) or `revision` is older than the few revisions kept.
    std::optional<std::set<std::size_t>> rowsChangedSince(int revision) const;
    // The same as a change from the rows at `since` (none: unknown) to rowsRevision(), for a
    // reader of sharedPeople().
    MacRowsChange rowsChange(std::optional<int> since) const;
    // Goes up when the people rows were loaded or edited, and only then: never for a tick, a
    // search or a filter. peopleChanged() follows.
    std::uint64_t peopleRevision() const { return peopleRevision_; }
    // Ticks every shown row, or unticks them all when all are ticked.
    Q_INVOKABLE void toggleSelectAllShown();

    // ---- Filter, sort, view ------------------------------------------------------------------
    const MacGridFilter& filter() const { return filter_; }
    // Refreshes the rows after every write; saves the grid state when its saved part changed.
    void setFilter(const MacGridFilter& filter);
    const MacGridSort& sort() const { return sort_; }
    void setSort(const MacGridSort& sort);
    MacOrbitView view() const { return view_; }
    void setView(MacOrbitView view);
    // The header's click: its key, or the same key reversed.
    Q_INVOKABLE void clickHeader(const QString& header);
    Q_INVOKABLE void chooseSort(const QString& key);
    Q_INVOKABLE void clearFilter();

    // ---- Open things ---------------------------------------------------------------------
    const std::optional<std::string>& openPerson() const { return openPerson_; }
    void setOpenPerson(const std::optional<std::string>& id);
    const std::optional<std::string>& cardPicksType() const { return cardPicksType_; }
    void setCardPicksType(const std::optional<std::string>& id);
    const MacLinkedInMarks& linkedInMarks() const;
    // orbitRowTextsHash of each row, as the load that brought them made it, while the rows' texts
    // and the LinkedIn marks are those it hashed; else none.
    const std::vector<std::size_t>* loadTextsHashes() const;
    void setLinkedInMarks(const MacLinkedInMarks& marks);
    bool linkedInOn() const { return linkedInOn_; }
    void setLinkedInOn(bool on);

    // ---- The map ------------------------------------------------------------------------------
    // Hands people ticked on these pages to the Composer; empty: there is no Composer.
    std::function<void(const std::vector<MacComposePerson>&)> composeFromOrbit;

    // ---- The A-to-Z list before pairing ---------------------------------------------------
    // Its search text and sort live here so they outlast switching between People, Orbit and the
    // first-run sheets; each setter announces only a change (aloneChanged). The list is rebuilt
    // only when the rows, the search or the sort changed.
    const std::string& aloneSearch() const { return aloneSearch_; }
    void setAloneSearch(std::string search);
    MacAloneSort aloneSort() const { return aloneSort_; }
    void setAloneSort(MacAloneSort sort);
    const MacAloneList& aloneList();

    // ---- Option lists ----------------------------------------------------------------------
    // Tags, cities and companies with their people, built again only when the labels change.
    const MacGridOptions& options();
    const std::vector<MacGridOptions::Value>& cityOptions() { return options().cities; }
    const MacCityBook& cityBook() { return options().cityBook; }

    // ---- Placing actions of the views: one change of the placing state each, then a refresh
    Q_INVOKABLE void toggleSelect(const QString& id);
    // The grid's LinkedIn mark: opens the profile matched to the person's keys, through the
    // hook the app model installs (nothing without it or without the person).
    Q_INVOKABLE void openLinkedInProfile(const QString& id);
    std::function<void(const std::vector<std::string>& keys)> openLinkedIn;
    // The person's Business line: {exists, ring (index, -1 unplaced), kind (raw value, "" none)}.
    Q_INVOKABLE plimsy::OrbitBusinessLine businessLine(const QString& id) const;
    // The help of a line's ×: "Removed " + Type word + " from " + name.
    Q_INVOKABLE QString removeHelp(const QString& id, const QString& layer) const;
    Q_INVOKABLE void setRing(const QString& id, const QString& layer, int ring);
    Q_INVOKABLE void cyclePull(const QString& id, const QString& layer);
    Q_INVOKABLE void removeLine(const QString& id, const QString& layer);
    Q_INVOKABLE void focusLine(const QString& id, const QString& layer);
    Q_INVOKABLE void undo();
    // A key press of the grid (Tab, Return and Escape as their characters): whether the
    // placing state acted on it. Unknown keys change nothing and are not handled.
    Q_INVOKABLE bool handleKey(const QString& characters, bool command);
    // The keys came into the grid by Tab from the stop before it: a focus left at the end of the
    // rows starts again at the first.
    Q_INVOKABLE void keysEnteredGrid();
    // The People page's Place button: with nobody ticked, shows the unplaced people only.
    Q_INVOKABLE void placeButton();
    // Whether the placing state has a row of the id.
    Q_INVOKABLE bool hasRow(const QString& id) const { return placing_.row(id.toStdString()) != nullptr; }
    Q_INVOKABLE void clearSelection();

    bool canPlace() const { return placing_.canPlace(); }
    QString placingOffTitle() const;
    QString placingOffBody() const;
    int placingRevision() const { return placingRevision_; }
    int selectedCount() const { return static_cast<int>(placing_.selection().size()); }
    bool allShownSelected() const;
    QString focusedRow() const;
    // A Type's colour and word, by raw value.
    Q_INVOKABLE QColor typeColor(const QString& layer) const;
    Q_INVOKABLE QString typeWord(const QString& layer) const;
    QVariantList businessKinds() const;
    OrbitColumns* columnsChoice() const { return &OrbitColumns::shared(); }
    OrbitLabelEditor* labels() const { return labels_; }
    OrbitTypePicker* picker() const { return picker_; }
    OrbitDock* dock() const { return dock_; }
    OrbitToolbarChoices* toolbar() const { return toolbar_; }
    OrbitMapRows* map() const { return map_; }
    OrbitCountLines* counts() const { return counts_; }
    // The door for what is said from outside the edits, and the toast's words.
    OrbitNotice* notice() const { return notice_; }

    // ---- Texts for the views --------------------------------------------------------------
    QString shownTokenText() const { return QString::fromStdString(shownToken_); }
    int shownCount() const { return static_cast<int>(shown_.size()); }
    int unplacedTotalCount() const { return static_cast<int>(unplacedTotal_); }
    int addedTotalCount() const { return static_cast<int>(addedTotal_); }
    QString peopleFilterLineText() const;
    QString mapFilterLineText() const;
    bool filterInUse() const;
    QString searchText() const { return QString::fromStdString(filter_.search); }
    void setSearchText(const QString& text);
    bool unplacedOnly() const { return filter_.unplacedOnly; }
    void setUnplacedOnly(bool on);
    QString sortKeyName() const;
    bool sortReversed() const { return sort_.reversed; }
    QString viewName() const;
    void setViewName(const QString& name);
    QString openPersonText() const { return QString::fromStdString(openPerson_.value_or("")); }
    void setOpenPersonText(const QString& id);
    QString cardPicksTypeText() const { return QString::fromStdString(cardPicksType_.value_or("")); }
    void setCardPicksTypeText(const QString& id);
    QString aloneSearchText() const { return QString::fromStdString(aloneSearch_); }
    void setAloneSearchText(const QString& text);

Q_SIGNALS:
    // After each applied load.
    void loaded();
    void readWithSignalsChanged();
    // Every change of the placing state: rows, selection, focus, picker, toast, undo.
    void placingChanged();
    // After a load or an edit changed the people rows (peopleRevision()).
    void peopleChanged();
    void shownChanged();
    void shownTokenChanged();
    void unplacedTotalChanged();
    void addedTotalChanged();
    void tagCountsChanged();
    void peopleFilterLineChanged();
    void mapFilterLineChanged();
    void filterChanged();
    void sortChanged();
    void viewChanged();
    void openPersonChanged();
    void cardPicksTypeChanged();
    void linkedInMarksChanged();
    void linkedInOnChanged();
    void aloneSearchChanged();
    void aloneChanged();

private:
    // What a change of the placing state changed of the rows: nothing, every row, or the rows
    // at `rows`, of which the rows at `lined` in their lines.
    struct RowsChange {
        bool any = false;
        std::optional<std::set<std::size_t>> rows;
        std::set<std::size_t> lined;
    };
    void refreshShownAfter(const RowsChange& change);
    // Moves the focus off a person the new rows shown leave out; whether it moved.
    bool keepFocusShown(const std::vector<std::size_t>& shown);
    void apply(int generation, MacOrbitLoad load);
    void applyLoad(MacOrbitLoad load);
    void saveGridState();
    // Writes a view choice behind the others (OrbitSaves); a refused write is said in the page's
    // toast with the folder and the cause, and the choice stays in force.
    void rememberViewChoice(std::function<void()> save);
    std::string newToken() const;

    Loader loader_;
    MacOrbitStores stores_;
    // The loads after the first rows are shown, below the window; until then the page has nothing
    // to show and the user waits for its first read, which runs at the window's share so that
    // another busy program on the machine does not take its cores first.
    WorkerPool pool_;
    WorkerPool firstReads_{WorkerPool::Share::window};
    WorkerPool edits_;
    std::shared_ptr<OrbitEditRunner> editRunner_;
    // The view and grid choices are written by OrbitSaves, one at a time in the order asked:
    // every switch between People and Orbit changes the view, every click of a header or a
    // filter the grid state, and neither must wait on the disk.
    // The newest load asked for; a load whose number is older neither begins nor applies.
    std::shared_ptr<std::atomic<int>> newest_ = std::make_shared<std::atomic<int>>(0);
    // A load lands through it, behind what the load reported on its way (the first read's
    // counts and group chats, which go the same way).
    std::shared_ptr<MainThreadRelay> relay_ = std::make_shared<MainThreadRelay>(this);
    Phase phase_ = Phase::loading;
    bool readWithSignals_ = true;
    std::optional<std::string> contactsProblem_;
    std::optional<std::string> readProblem_;
    bool readBefore_ = false;  // a load has read the sources
    bool workFolderUnwritable_ = false;
    std::optional<std::string> failedDatabase_;
    std::optional<MacSources> readFrom_;
    OrbitBusyRetry busyRetry_{[this] {
        if (busyRetry_.busy() && !loading_) reload();
    }};
    bool loading_ = false;
    bool retryAsked_ = false;  // retryFailedRead was asked while a load ran
    bool asked_ = false;
    int loads_ = 0;
    int rowSets_ = 0;
    // As the rows shown were read: whether they could be placed, and whether the phone's push
    // had come.
    bool rowsCouldPlace_ = false;
    bool rowsWithPush_ = false;
    MacPeopleStats stats_;
    MacPlacing placing_;
    MacGridKeys gridKeys_;         // of placing_.people(), made again whenever their texts may have changed
    std::string keysLabelsToken_;  // placing_.labelsToken() when gridKeys_ and tagCounts_ were made
    // What a load made of the rows it brought, taken up by the refresh of the rows it shows: the
    // keys (their lines read again when rows kept lines of the rows they replaced) and the tags.
    struct LoadKeys {
        MacGridKeys keys;
        std::vector<MacTagCount> tags;
        bool keptLines = false;
        // The rows shown in order, made with the keys, while the filter, sort and marks they were
        // made under are the page's (a line kept from the rows replaced may move its row).
        std::optional<std::vector<std::size_t>> shown;
        MacGridFilter filter;
        MacGridSort sort = MacGridSort::standard();
        std::shared_ptr<const MacLinkedInMarks> marks;
    };
    std::optional<LoadKeys> loadKeys_;
    int rowsRevision_ = 0;
    // The rows each of the last few revisions changed, oldest first; none for a revision that
    // may have changed any row.
    std::deque<std::pair<int, std::optional<std::set<std::size_t>>>> rowsChanges_;
    std::uint64_t peopleRevision_ = 0;
    // sharedPeople() as of the rows' last change that it was asked after; the rows edited since
    // are placing_.editedRows().
    std::shared_ptr<const MacSharedRows> sharedRows_;
    MacGridFilter filter_;
    MacGridSort sort_ = MacGridSort::standard();
    MacOrbitView view_ = MacOrbitView::map;
    std::vector<std::size_t> shown_;
    std::vector<std::size_t> mapShown_;
    std::string shownToken_;
    std::string mapShownToken_;
    std::int64_t unplacedTotal_ = 0;
    // Whether each of placing_.people() is unplaced, by position: an edit counts again only the
    // rows whose lines it changed.
    std::vector<bool> unplacedRows_;
    std::int64_t addedTotal_ = 0;
    std::vector<MacTagCount> tagCounts_;
    std::optional<MacFilterLine> peopleFilterLine_;
    std::optional<MacFilterLine> mapFilterLine_;
    std::optional<std::string> openPerson_;
    OrbitLabelEditor* labels_;      // a child
    OrbitTypePicker* picker_;       // a child
    OrbitDock* dock_;               // a child
    OrbitToolbarChoices* toolbar_;  // a child
    OrbitMapRows* map_;             // a child
    OrbitCountLines* counts_;       // a child
    OrbitNotice* notice_;           // a child
    std::optional<std::string> cardPicksType_;
    // Shared with the loads, which hash the rows' texts with them; never changed in place.
    std::shared_ptr<const MacLinkedInMarks> linkedInMarks_;
    // What the last load hashed of its rows' texts, with the marks and for the labels token of
    // the rows it made.
    struct LoadTexts {
        std::vector<std::size_t> hashes;
        std::shared_ptr<const MacLinkedInMarks> marks;
        std::string labelsToken;
    };
    LoadTexts loadTexts_;
    bool linkedInOn_ = false;
    std::string aloneSearch_;
    MacAloneSort aloneSort_ = MacAloneSort::aToZ();
    MacAloneListCache aloneCache_;
    int placingRevision_ = 0;
};

}  // namespace plimsy

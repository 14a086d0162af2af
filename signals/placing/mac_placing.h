// The editing state behind every placing and label gesture of the Orbit and People pages: the
// rows, the line edits, the commit through a placement sink with rollback, the label edits
// through a label sink, the selection and dock, keyboard focus, toasts and undo. A plain value
// owned by the page model on the GUI thread; no operation throws to its caller.
//
// An edit shows at once (its rows, its toast, its undo step) and its write goes to the runner,
// which may run it on another thread; the writes land in the order they were made. A write a sink
// refuses rolls its edit back and says why in the toast, and so does every edit made after it
// before the refusal was seen here: those were made on rows the sinks never held, so they are
// dropped unwritten and rolled back with it, newest first.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "people/base/date.h"
#include "people/model/placement.h"
#include "signals/cards/mac_person_row.h"
#include "signals/cards/mac_shared_rows.h"
#include "signals/placing/mac_edit_copy.h"
#include "signals/placing/mac_edit_runner.h"
#include "signals/placing/mac_label_sink.h"
#include "signals/placing/mac_placement_sink.h"
#include "signals/placing/mac_placing_key.h"
#include "signals/synchost/mac_crew_choice.h"

namespace plimsy {

struct MacLineFocus {
    std::string row;
    std::optional<Layer> layer;  // absent: the person is focused without a line
    bool operator==(const MacLineFocus&) const = default;
};

struct MacTypePicker {
    enum class Mode { place, add };
    std::string row;
    Mode mode = Mode::place;
    std::vector<Layer> options;  // in Type order
    std::string title;
    bool operator==(const MacTypePicker&) const = default;
};

struct MacPlacingToast {
    enum class Kind { done, notYet, failed };
    Kind kind = Kind::done;
    std::string text;
    std::optional<std::string> detail;
    bool canUndo = false;
    bool operator==(const MacPlacingToast&) const = default;
};

// The toast with the count of its sayings: each toast given is a new saying, the same words given
// again too, so that the one who shows it tells it again.
class MacSaidToast {
public:
    MacSaidToast& operator=(MacPlacingToast toast) {
        value_ = std::move(toast);
        ++sayings_;
        return *this;
    }
    void reset() { value_.reset(); }
    explicit operator bool() const { return value_.has_value(); }
    MacPlacingToast* operator->() { return &*value_; }
    const std::optional<MacPlacingToast>& value() const { return value_; }
    std::uint64_t sayings() const { return sayings_; }
    // Back to a toast and its saying as they stood before, which is no new saying.
    void restore(std::optional<MacPlacingToast> value, std::uint64_t sayings) {
        value_ = std::move(value);
        sayings_ = sayings;
    }

private:
    std::optional<MacPlacingToast> value_;
    std::uint64_t sayings_ = 0;
};

// Whether one person can take labels: placed, or unplaced where the sink takes labels of
// unplaced people in the iPhone's contacts.
enum class MacTagReach { takes, notPlaced, notOnIPhone };

// How many of the reached ticked people carry a tag.
enum class MacBulkTick { all, some, none };
std::string_view rawValue(MacBulkTick tick);

class MacPlacing {
public:
    using Clock = std::function<Date()>;
    using Change = std::pair<std::string, std::vector<MacLine>>;  // row id, new lines

    struct UndoStep {
        std::string label;
        std::map<std::string, std::vector<MacLine>> before;
        std::map<std::string, MacRowLabels> labels;  // empty for placing steps
        // The write that made the step, so that its rollback takes out this step only.
        std::uint64_t write = 0;
        bool operator==(const UndoStep& other) const {
            return label == other.label && before == other.before && labels == other.labels;
        }
    };
    struct KindAsk {
        std::string row;
        std::optional<BusinessKind> kind;  // chosen for a business line without a ring yet
        bool operator==(const KindAsk&) const = default;
    };

    // `index`: as replacePeople's.
    MacPlacing(std::vector<MacPersonRow> rows, std::shared_ptr<MacPlacementSink> sink, Clock now,
               std::optional<std::map<std::string, std::size_t>> index = std::nullopt);

    // --- The state, as its owner and the views read it ---
    const std::vector<MacPersonRow>& people() const { return people_; }
    const std::shared_ptr<MacPlacementSink>& sink() const { return sink_; }
    // The time the edits are written at.
    Date now() const { return now_(); }
    const std::shared_ptr<MacLabelSink>& labelSink() const { return labelSink_; }
    const std::shared_ptr<MacEditRunner>& runner() const { return runner_; }
    const std::vector<MacCrewChoice>& crewChoices() const { return crewChoices_; }
    const std::optional<MacLineFocus>& focus() const { return focus_; }
    const std::optional<MacTypePicker>& picker() const { return picker_; }
    const std::optional<MacPlacingToast>& toast() const { return toast_.value(); }
    // How many toasts have been said: each one given counts, the same words given again too.
    std::uint64_t sayings() const { return toast_.sayings(); }
    const std::vector<UndoStep>& undoStack() const { return undoStack_; }
    const std::set<std::string>& selection() const { return selection_; }
    const std::optional<Layer>& dockType() const { return dockType_; }
    const std::string& labelsToken() const { return labelsToken_; }
    const std::optional<KindAsk>& kindAsk() const { return kindAsk_; }
    std::uint64_t rowEdits() const { return rowEdits_; }
    const std::set<std::size_t>& editedRows() const { return editedRows_; }

    // A copy of the row at a position without its details (the photo's bytes, the groups), which
    // are set aside while it is copied rather than copied only to be thrown away; a photo stays
    // said to be there, with no bytes.
    MacPersonRow copyWithoutDetails(std::size_t position);
    // Where a row id stands in `people()`, or nothing.
    std::optional<std::size_t> positionOf(const std::string& id) const;
    // The rows copied for the other models, without their photos' bytes; and the copy `before`
    // with the rows edited since the owner last took them copied in.
    std::shared_ptr<const MacSharedRows> sharedCopy();
    std::shared_ptr<const MacSharedRows> sharedWithEdits(const std::shared_ptr<const MacSharedRows>& before);

    // --- What the owner sets as each load comes ---
    void setLabelSink(std::shared_ptr<MacLabelSink> sink) { labelSink_ = std::move(sink); }
    void setRunner(std::shared_ptr<MacEditRunner> runner) { runner_ = std::move(runner); }
    void setCrewChoices(std::vector<MacCrewChoice> choices) { crewChoices_ = std::move(choices); }
    // The rows edited since the owner last took them, taken; and rows it took put back.
    std::set<std::size_t> takeEditedRows() { return std::exchange(editedRows_, {}); }
    void keepEditedRows(std::set<std::size_t> rows) { editedRows_.merge(rows); }
    // The page's one notice: what an act outside the edits here says (a read that failed, a change
    // not saved yet, a hand-off that could not open, a choice not remembered) takes the toast's
    // place, as the edits' own outcomes do. Said through the page's notice, which knows its end.
    void say(MacPlacingToast toast) { toast_ = std::move(toast); }

    // --- Rows and placing ---
    const MacPersonRow* row(const std::string& id) const;
    bool canPlace() const { return sink_->canPlace(); }
    // Keeps picked, unringed lines of rows still present; empties undo (the toast keeps its
    // words and loses its Undo). Gives back the rows it replaced, for the caller to free where it
    // suits, and whether a row was touched to keep such a line, so that the rows may differ from
    // the ones given.
    //
    // `index` is `indexOf(rows)` made beforehand (off the window's thread, with the load), or
    // none to make it here; the index it replaced comes back with the rows, to free likewise.
    using Index = std::map<std::string, std::size_t>;
    struct Replaced {
        std::vector<MacPersonRow> rows;
        Index index;
        bool keptLines = false;
    };
    Replaced replacePeople(std::vector<MacPersonRow> rows, std::optional<Index> index = std::nullopt);
    // Where each row id stands among `rows`, the first row of an id winning: the index the
    // placing state finds its rows by. Any thread.
    static Index indexOf(const std::vector<MacPersonRow>& rows);
    // How many indexes of rows the calling thread has made.
    static std::uint64_t indexesMadeHere();
    void setRing(const std::string& id, Layer layer, Ring ring);
    void setPull(const std::string& id, Layer layer, Pull pull);
    void cyclePull(const std::string& id, Layer layer);
    bool moveLine(const std::string& id, Layer from, Layer to, Ring ring);
    void tapPlace(const std::string& id);
    void tapAddType(const std::string& id);
    void pickType(Layer layer);
    void closePicker() { picker_.reset(); }
    void remove(const std::string& id, Layer layer);
    void setKind(const std::string& id, std::optional<BusinessKind> kind);
    void skipKind();
    void closeKindAsk() { kindAsk_.reset(); }
    void focusLine(const std::string& id, std::optional<Layer> layer);
    void dismissToast() { toast_.reset(); }
    bool canUndo() const { return !undoStack_.empty(); }
    void undo();
    // How many edits have been shown whose writes have not landed or been refused yet.
    std::size_t writesWaiting() const { return waiting_.size(); }

    // --- Selection and dock ---
    void toggleSelect(const std::string& id);
    void select(const std::vector<std::string>& ids);
    bool allSelected(const std::vector<std::string>& ids) const;
    void toggleSelectAll(const std::vector<std::string>& ids);
    void clearSelection();
    void dockPick(Layer layer);
    void dockRepick() { dockType_.reset(); }
    std::string dockLine() const;
    void dockPlace(Ring ring);

    // --- Keys ---
    bool handle(const MacPlacingKey& key, const std::vector<std::string>& order);
    bool moveFocus(const std::vector<std::string>& order, bool nextPerson);
    // The keys come back to the list from before it: where the focus stands at the end of the order
    // (its last line of its last person, from which Tab goes no further), it starts again at the
    // first person. Whether it moved.
    bool reenterFocus(const std::vector<std::string>& order);
    // Whether the focus is on the last line of the last person of the order.
    bool focusAtEnd(const std::vector<std::string>& order) const;
    std::vector<std::optional<Layer>> lineLayers(const std::string& id) const;

    // --- Labels ---
    MacPlacingAvailability editing() const { return labelSink_->editing(); }
    // Why the labels cannot be edited (MacEditCopy::readOnly, in the keyring's own words); nothing
    // while they can.
    std::optional<std::string> readOnlyNote() const { return readOnlyNote(editing()); }
    std::optional<std::string> readOnlyNote(MacPlacingAvailability availability) const {
        return MacEditCopy::readOnly(availability, labelSink_->keyringSaid());
    }
    bool hasTag(const std::string& id, const std::string& tag) const;
    bool canEdit(const std::string& id) const;
    std::optional<std::string> unplacedWhy(const std::string& id) const;
    /// The same for a row in hand: one of MacEditCopy's lines, empty when its labels can be edited.
    std::string_view unplacedWhy(const MacPersonRow& row) const;
    /// The same with the label sink's `editsUnplaced()` asked once beforehand, for many rows.
    static std::string_view unplacedWhy(const MacPersonRow& row, bool editsUnplaced);
    void toggleTag(const std::string& id, const std::string& tag);
    void addTag(const std::string& id, const std::string& text);
    void setCity(const std::string& id, const std::optional<std::string>& text);
    void toggleCrew(const std::string& id, const std::string& crewID);
    void newCrew(const std::string& id, const std::string& name);

    // --- Bulk labels of the ticked people ---
    // The complete new labels of one person.
    struct BulkEntry {
        std::string id;
        std::vector<std::string> tags;
        std::optional<std::string> city;
        std::vector<std::string> crewIDs;
    };
    static constexpr bool bulkReachesUnplaced = true;
    MacTagReach tagReach(const MacPersonRow& row) const;
    // The ticked people who can take labels, by ascending id.
    std::vector<MacPersonRow> checkedReached() const;
    std::int64_t checkedSkipped() const;
    std::optional<std::string> checkedSkippedLine() const;
    MacBulkTick bulkTick(const std::string& tag) const;
    void bulkToggleTag(const std::string& tag);
    void bulkAddTag(const std::string& typed);
    // No text clears the city.
    void bulkSetCity(const std::optional<std::string>& typed);
    // How many people took the reason.
    std::int64_t bulkReason(const std::optional<std::string>& reason);
    // Writes every reached entry as one step with one toast and one undo step; on a failure
    // the people written before are written back and nothing changes here.
    bool applyBulk(const std::vector<BulkEntry>& entries, const std::string& label);

    // --- Context line ---
    bool canEditContext(const std::string& id) const;
    std::optional<std::string> contextWhy(const std::string& id) const;
    bool setContext(const std::string& id, const std::optional<std::string>& text);

    // --- What became of a write ---
    // The serial of the newest write given to the runner, 0 before any: read before and after an
    // act, it tells which write carries the act's change.
    std::uint64_t newestWriteGiven() const { return newestGiven_; }
    // Still waiting for its outcome, landed, or not landed: refused (with the writes after it),
    // or no longer known here (the outcomes of the last few dozen writes are kept).
    enum class WriteOutcome { waiting, landed, notLanded };
    WriteOutcome outcomeOf(std::uint64_t serial) const;

private:
    std::vector<MacPersonRow> people_;
    Index index_;  // the first row of an id wins
    std::shared_ptr<MacPlacementSink> sink_;
    Clock now_;
    std::shared_ptr<MacLabelSink> labelSink_;
    // Runs the sinks' writes; at once unless the owner gives one that runs them elsewhere.
    std::shared_ptr<MacEditRunner> runner_ = std::make_shared<MacEditRunner>();
    std::vector<MacCrewChoice> crewChoices_;
    std::optional<MacLineFocus> focus_;
    std::optional<MacTypePicker> picker_;
    MacSaidToast toast_;
    std::vector<UndoStep> undoStack_;  // newest last
    std::set<std::string> selection_;
    std::optional<Layer> dockType_;
    // Made anew whenever a row's texts may have changed (new rows, labels, a context line);
    // under one token only the rows' lines change.
    std::string labelsToken_;
    std::optional<KindAsk> kindAsk_;
    // Goes up whenever a row may have been edited or the rows were replaced, and only then: a
    // tick, a focus move or a toast leaves it as it is.
    std::uint64_t rowEdits_ = 0;
    // The positions in `people` of the rows edited since the owner last emptied it; new rows
    // empty it, and a line kept from the rows they replaced puts its row in.
    std::set<std::size_t> editedRows_;

    // An edit shown whose write has not landed yet.
    struct WaitingWrite {
        std::uint64_t serial = 0;
        std::function<void()> rollBack;                 // undoes what the edit showed
        std::function<void(std::exception_ptr)> tell;   // says why the write was refused
        std::function<void()> landed;                   // what shows only once the write landed
        std::optional<MacPlacingToast> toastWhenGiven;  // what the page said as the write was given
    };
    // The refusals counted on the writes' side and those seen here: a write given while fewer
    // were seen than counted was made on rows a refused write left behind.
    struct Refusals {
        std::atomic<std::uint64_t> counted{0};
        std::atomic<std::uint64_t> seen{0};
    };
    // Hands the write to the runner; false when it was refused before this returned.
    bool submit(MacEditRunner::Write write, WaitingWrite waiting);
    void writeDone(std::uint64_t serial, const std::exception_ptr& failure);
    void takeOutUndoStep(std::uint64_t write);
    void rollBackLines(const std::map<std::string, std::vector<MacLine>>& lines);
    void tellPlacingFailure(const std::exception_ptr& failure);

    static std::uint64_t nextWriteSerial();

    std::deque<WaitingWrite> waiting_;  // oldest first
    std::uint64_t newestGiven_ = 0;
    // The outcomes of the writes that left waiting_, newest last: the serial and whether it landed.
    std::deque<std::pair<std::uint64_t, bool>> outcomes_;
    void noteOutcome(std::uint64_t serial, bool landed);
    std::uint64_t rollBacks_ = 0;
    std::shared_ptr<Refusals> refusals_ = std::make_shared<Refusals>();

    void rebuildIndex();
    MacPersonRow* mutableRow(const std::string& id);
    // Shows the changes and writes them; false when they were not taken (placing not live, or
    // refused before this returned).
    bool commit(const std::vector<Change>& changes, const std::string& label);
    bool commitLabels(const std::string& id, std::vector<std::string> tags, std::optional<std::string> city,
                      std::vector<std::string> crewIDs, const std::string& text);
    // Writes the fields that differ to the sink; throws the sink's refusal.
    static void writeLabels(MacLabelSink& sink, const std::vector<std::string>& keys, const MacRowLabels& old,
                            const MacRowLabels& updated, Date at);
    void applyLabels(const std::string& id, std::vector<std::string> tags, std::optional<std::string> city,
                     std::vector<std::string> crewIDs);
    bool labelGate(const MacPersonRow& row);
    // Whether the label sink takes edits now; when not, the not-yet toast says why.
    bool labelsLive();
    void labelFailure(const std::exception_ptr& error);
    void undoLabels(const std::map<std::string, MacRowLabels>& labels);
    void showNotYet();
    void showFailed(const std::string& text);
    // The failed toast of a write that threw `failure`, with the folder and the cause when the
    // disk or the folder refused it.
    void showSaveFailed(const std::exception_ptr& failure);
    void showDone(const std::string& label);
    // Compares old and new per Type and calls the sink; adds each Type fully written to `written`.
    static void writeRow(MacPlacementSink& sink, const std::vector<std::string>& keys,
                         const std::vector<MacLine>& old, const std::vector<MacLine>& updated, Date at,
                         std::vector<Layer>* written);
    struct RowWrite {
        std::vector<std::string> keys;
        std::vector<MacLine> old;
        std::vector<MacLine> updated;
    };
    // Writes the rows in order; when one is refused, writes back what was written and throws.
    static void writeRows(MacPlacementSink& sink, const std::vector<RowWrite>& rows, Date at);
};

// Lines sorted stably into Type order.
std::vector<MacLine> macSortedLines(std::vector<MacLine> lines);

}  // namespace plimsy

/*
 * Holds the rows the window shows and applies placing edits to them before they are saved. An edit
 * works out new lines from a copy, and commit shows them, pushes an undo step and passes the write
 * to submit, which queues it on the runner. The outcome comes back to writeDone under the write's
 * serial: a landed write leaves the queue, a refused one is rolled back together with those given
 * after it. Row changes go through mutableRow, which keeps the record of edited positions that
 * sharedWithEdits passes on.
 */
#include "signals/placing/mac_placing.h"

#include <algorithm>

#include "people/base/crypto.h"
#include "people/base/drawn_name.h"
#include "signals/cards/mac_people_copy.h"
#include "signals/placing/written_back_on_failure.h"
#include "signals/shell/save_failure.h"
#include "signals/synchost/mac_sync_status.h"

namespace plimsy {

namespace {

// The first line of the Type that has a ring.
std::optional<MacLine> placedLineOf(const std::vector<MacLine>& lines, Layer layer) {
    for (const auto& line : lines)
        if (line.layer == layer && line.ring) return line;
    return std::nullopt;
}

// Finds the line whether or not it has a ring, unlike placedLineOf. The pointer leads into the
// vector and is dead once the vector is replaced or grows.
const MacLine* lineOf(const std::vector<MacLine>& lines, Layer layer) {
    for (const auto& line : lines)
        if (line.layer == layer) return &line;
    return nullptr;
}

MacLine* lineOf(std::vector<MacLine>& lines, Layer layer) {
    for (auto& line : lines)
        if (line.layer == layer) return &line;
    return nullptr;
}

}  // namespace

std::uint64_t MacPlacing::nextWriteSerial() {
    // Counts up before returning, so the first serial is 1. It is atomic so that states on
    // different threads still get different numbers.
    static std::atomic<std::uint64_t> serials{0};  // one count for every placing state: a late
                                                   // outcome never matches a write of new rows
    return ++serials;
}

std::vector<MacLine> macSortedLines(std::vector<MacLine> lines) {
    // Orders by the number behind the enum. The sort is stable because the lookups take the first
    // line of a Type, so two lines of one Type must not change places.
    std::stable_sort(lines.begin(), lines.end(), [](const MacLine& a, const MacLine& b) {
        return static_cast<int>(a.layer) < static_cast<int>(b.layer);
    });
    return lines;
}

// Fills in what the caller left out: a null sink becomes the read-only one, an empty clock becomes
// the current time. Labels start out read-only as not paired.
MacPlacing::MacPlacing(std::vector<MacPersonRow> rows, std::shared_ptr<MacPlacementSink> placementSink,
                       Clock clock, std::optional<Index> index)
    : people_(std::move(rows)),
      sink_(placementSink ? std::move(placementSink) : std::make_shared<MacReadOnlySink>()),
      now_(clock ? std::move(clock) : Clock([] { return Date::now(); })),
      labelSink_(std::make_shared<MacReadOnlyLabelSink>(MacPlacingAvailability::notPaired)),
      labelsToken_(newUuidString()) {
    // A given index is taken as it is, so it must match the positions of these very rows.
    // Otherwise one is built, unless there are no rows.
    if (index)
        index_ = std::move(*index);
    else if (!people_.empty())
        rebuildIndex();
}

// Copies a row without the cost of copying its details: they are moved out, the rest is copied,
// and they are moved back. A row with a photo gets an empty one in the copy, so the copy still
// tells that there is a photo. The position must be within people_.
MacPersonRow MacPlacing::copyWithoutDetails(std::size_t position) {
    MacPersonRow& full = people_[position];
    MacPersonDetails details = std::exchange(full.details, MacPersonDetails{});
    MacPersonRow light = full;
    full.details = std::move(details);
    if (full.details.photo) light.details.photo = Bytes{};
    return light;
}

std::optional<std::size_t> MacPlacing::positionOf(const std::string& id) const {
    const auto found = index_.find(id);
    if (found == index_.end()) return std::nullopt;
    return found->second;
}

std::shared_ptr<const MacSharedRows> MacPlacing::sharedCopy() {
    return MacSharedRows::of(MacSharedRows::facelessCopy(people_));
}

// Passes on the positions that mutableRow noted, so a change made to people_ by another way would
// be missing from that set.
std::shared_ptr<const MacSharedRows> MacPlacing::sharedWithEdits(
    const std::shared_ptr<const MacSharedRows>& before) {
    return MacSharedRows::edited(before, people_, editedRows_);
}

namespace {

// One count for each thread, so work on another thread does not disturb the number read on this
// one.
thread_local std::uint64_t indexesMade = 0;

}  // namespace

MacPlacing::Index MacPlacing::indexOf(const std::vector<MacPersonRow>& rows) {
    ++indexesMade;
    Index index;
    // With a repeated id, emplace keeps the first position, so lookups lead to the earlier row.
    for (std::size_t position = 0; position < rows.size(); ++position)
        index.emplace(rows[position].id, position);
    return index;
}

std::uint64_t MacPlacing::indexesMadeHere() {
    return indexesMade;
}

void MacPlacing::rebuildIndex() {
    index_ = indexOf(people_);
}

// Gives null for an unknown id. The pointer leads into people_ and must not be kept across
// replacePeople.
const MacPersonRow* MacPlacing::row(const std::string& id) const {
    auto found = index_.find(id);
    return found == index_.end() ? nullptr : &people_[found->second];
}

// Counts as an edit even when the caller then changes nothing, so code that only looks should use
// row().
MacPersonRow* MacPlacing::mutableRow(const std::string& id) {
    auto found = index_.find(id);
    if (found == index_.end()) return nullptr;
    ++rowEdits_;  // every edit of a row reaches it through here
    editedRows_.insert(found->second);
    return &people_[found->second];
}

// Closes the picker too, since its choice could not be saved. A locked keyring gets its own words,
// because placing comes back at the unlock; neither toast offers Undo.
void MacPlacing::showNotYet() {
    picker_.reset();
    if (sink_->waitsForKeyring()) {
        const MacKeyringSaid said = sink_->keyringSaid();
        toast_ = MacPlacingToast{MacPlacingToast::Kind::notYet, MacSyncCopy::keyringWaitLine(said),
                                 std::string(MacPeopleCopy::keyringBody(said.answer)), false};
        return;
    }
    toast_ = MacPlacingToast{MacPlacingToast::Kind::notYet, MacPeopleCopy::notYetTitle,
                             std::string(MacPeopleCopy::notYetBody), false};
}

void MacPlacing::showFailed(const std::string& text) {
    toast_ = MacPlacingToast{MacPlacingToast::Kind::failed, text, std::nullopt, !undoStack_.empty()};
}

// Offers Undo without looking at the stack, so the caller must have pushed the step first.
void MacPlacing::showDone(const std::string& label) {
    toast_ = MacPlacingToast{MacPlacingToast::Kind::done, label, std::nullopt, true};
}

// Swaps in freshly read rows while keeping the Types a person was given here but not yet placed
// in. Those lines were never sent to the sink, so the new rows cannot be expected to bring them.
MacPlacing::Replaced MacPlacing::replacePeople(std::vector<MacPersonRow> rows, std::optional<Index> index) {
    std::map<std::string, std::vector<MacLine>> unplaced;
    for (const auto& current : people_)
        for (const auto& line : current.lines)
            if (!line.ring) unplaced[current.id].push_back(line);
    // After the swap, rows holds the old people. They go back to the caller with the old index, so
    // the caller decides when they are destroyed.
    people_.swap(rows);
    ++rowEdits_;
    editedRows_.clear();
    labelsToken_ = newUuidString();
    Index replacedIndex = std::exchange(index_, {});
    if (index)
        index_ = std::move(*index);
    else
        rebuildIndex();
    bool kept = false;
    // Needs the new index, since row() looks the ids up in it. Ids that are gone lose their
    // unplaced lines.
    for (auto& [id, lines] : unplaced) {
        const MacPersonRow* found = row(id);
        if (!found) continue;
        // Only a line the new row lacks is an edit of it: a row that brings it already is as read.
        std::vector<MacLine> missing;
        // Say the old row had an unplaced business line. If the new row has a business line,
        // placed or not, the old one is dropped; if it has none, the old one is added and the
        // lines are sorted again.
        for (const auto& line : lines)
            if (!lineOf(found->lines, line.layer)) missing.push_back(line);
        // Leaves before mutableRow, so that an unchanged row is not noted as edited.
        if (missing.empty()) continue;
        MacPersonRow* target = mutableRow(id);
        kept = true;
        for (auto& line : missing) target->lines.push_back(std::move(line));
        target->lines = macSortedLines(std::move(target->lines));
    }
    // The steps hold lines of the old rows, and taking one back would overwrite what was just
    // read.
    undoStack_.clear();
    // The toast still tells what was done, but there is nothing left for its Undo to take back.
    if (toast_) toast_->canUndo = false;
    // Selection, focus, picker and kind question refer to rows by id, so those whose row is gone
    // are dropped.
    std::erase_if(selection_, [&](const std::string& id) { return !index_.contains(id); });
    if (focus_ && !index_.contains(focus_->row)) focus_.reset();
    if (picker_ && !index_.contains(picker_->row)) picker_.reset();
    if (kindAsk_ && !index_.contains(kindAsk_->row)) kindAsk_.reset();
    return Replaced{std::move(rows), std::move(replacedIndex), kept};
}

// Needs a line for the Type to exist already, as pickType adds one. Choosing the ring the line has
// does nothing, which avoids an empty undo step.
void MacPlacing::setRing(const std::string& id, Layer layer, Ring ring) {
    const MacPersonRow* current = row(id);
    if (!current) return;
    const MacLine* line = lineOf(current->lines, layer);
    if (!line || (line->ring && *line->ring == ring)) return;
    bool firstPlace = !line->ring;
    // Providers get no pull. For the other Types a line without one starts at hold.
    std::optional<Pull> pull =
        layer == Layer::providers ? std::nullopt : std::optional(line->pull.value_or(Pull::hold));
    std::optional<BusinessKind> kind;
    // The kind may have been answered before the person had a ring, and then it waits in kindAsk_.
    // It is used at the first placing only; later ring changes keep the line's own kind.
    if (layer == Layer::business) {
        kind = line->kind;
        if (firstPlace && kindAsk_ && kindAsk_->row == id && kindAsk_->kind) kind = kindAsk_->kind;
    }
    // Works on a copy: commit still has to read the old lines from the row, for the undo step and
    // for the write.
    std::vector<MacLine> lines = current->lines;
    *lineOf(lines, layer) = MacLine(layer, ring, pull, kind);
    std::string label = MacPeopleCopy::placed(DrawnName::of(current->name), layer, ring, firstPlace, pull);
    focus_ = MacLineFocus{id, layer};
    commit({{id, std::move(lines)}}, label);
}

void MacPlacing::setPull(const std::string& id, Layer layer, Pull pull) {
    const MacPersonRow* current = row(id);
    if (!current || layer == Layer::providers) return;
    const MacLine* line = lineOf(current->lines, layer);
    if (!line || !line->ring || (line->pull && *line->pull == pull)) return;
    std::vector<MacLine> lines = current->lines;
    lineOf(lines, layer)->pull = pull;
    std::string label = MacPeopleCopy::pulled(DrawnName::of(current->name), layer, pull);
    focus_ = MacLineFocus{id, layer};
    commit({{id, std::move(lines)}}, label);
}

void MacPlacing::cyclePull(const std::string& id, Layer layer) {
    const MacPersonRow* current = row(id);
    if (!current || layer == Layer::providers) return;
    const MacLine* line = lineOf(current->lines, layer);
    if (!line || !line->ring) return;
    // A line without a pull starts the cycle at leanIn.
    setPull(id, layer, line->pull ? nextInCycle(*line->pull) : Pull::leanIn);
}

// Makes a placed line leave one Type and take a ring in another, as one change with one undo step.
// Returns false when nothing moved or when the write was refused at once.
bool MacPlacing::moveLine(const std::string& id, Layer from, Layer to, Ring ring) {
    const MacPersonRow* current = row(id);
    if (from == to || !current) return false;
    auto moved = placedLineOf(current->lines, from);
    if (!moved) return false;
    if (!canPlace()) {
        showNotYet();
        return false;
    }
    auto target = placedLineOf(current->lines, to);
    // A placement already in the target Type keeps its own pull and takes just the new ring. For
    // example, a leanIn line dropped on a Type placed at hold ends at hold; dropped on a Type
    // without a placement, it stays leanIn.
    std::optional<Pull> pull;
    if (to != Layer::providers)
        pull = target ? target->pull : std::optional(moved->pull.value_or(Pull::hold));
    // The kind belongs to business, so it comes from the business placement already there, if
    // there is one, and not from the line that moves.
    std::optional<BusinessKind> kind = (to == Layer::business && target) ? target->kind : std::nullopt;
    std::vector<MacLine> lines;
    // Drops both Types, also an unplaced line of the target, so that the one added below is its
    // only line.
    for (const auto& line : current->lines)
        if (line.layer != from && line.layer != to) lines.push_back(line);
    lines.emplace_back(to, ring, pull, kind);
    lines = macSortedLines(std::move(lines));
    std::string label = MacPeopleCopy::moved(DrawnName::of(current->name), from, to, ring);
    focus_ = MacLineFocus{id, to};
    return commit({{id, std::move(lines)}}, label);
}

void MacPlacing::tapPlace(const std::string& id) {
    const MacPersonRow* current = row(id);
    if (!current) return;
    if (!canPlace()) return showNotYet();
    focus_ = MacLineFocus{id, std::nullopt};
    picker_ = MacTypePicker{id, MacTypePicker::Mode::place, current->missingLayers(),
                            MacPeopleCopy::pickerPlace(DrawnName::of(current->firstName))};
}

void MacPlacing::tapAddType(const std::string& id) {
    const MacPersonRow* current = row(id);
    if (!current) return;
    auto missing = current->missingLayers();
    // Checked before canPlace, so a person who already has every Type gets no toast about placing
    // being off.
    if (missing.empty()) return;
    if (!canPlace()) return showNotYet();
    picker_ = MacTypePicker{id, MacTypePicker::Mode::add, std::move(missing), MacPeopleCopy::pickerAdd};
}

// Adds the line without a ring, which is a change on screen only: nothing is written and no undo
// step is made until setRing gives it one.
void MacPlacing::pickType(Layer layer) {
    if (!picker_) return;
    MacPersonRow* target = mutableRow(picker_->row);
    if (!target ||
        std::find(picker_->options.begin(), picker_->options.end(), layer) == picker_->options.end())
        return;
    // Copied first, because the reset below destroys the picker that owns the string.
    std::string id = picker_->row;
    picker_.reset();
    if (!lineOf(target->lines, layer)) {
        target->lines.emplace_back(layer);
        target->lines = macSortedLines(std::move(target->lines));
    }
    focus_ = MacLineFocus{id, layer};
    // Opens the kind question with no answer yet; setKind stores one here and setRing picks it up.
    if (layer == Layer::business) kindAsk_ = KindAsk{id, std::nullopt};
}

void MacPlacing::remove(const std::string& id, Layer layer) {
    MacPersonRow* current = mutableRow(id);
    if (!current) return;
    const MacLine* line = lineOf(current->lines, layer);
    if (!line) return;
    std::vector<MacLine> lines;
    // Compares addresses, so exactly the line found is left out, even if another one has the same
    // Type.
    for (const auto& each : current->lines)
        if (&each != line) lines.push_back(each);
    // The sink has not heard of an unplaced line, so it goes without a write, a toast or an undo
    // step. Focus moves to the first line left, or to the row as a whole when none is.
    if (!line->ring) {
        current->lines = std::move(lines);
        if (focus_ && focus_->row == id)
            focus_ = MacLineFocus{
                id, current->lines.empty() ? std::nullopt : std::optional(current->lines.front().layer)};
        return;
    }
    commit({{id, std::move(lines)}}, MacPeopleCopy::removed(layer, DrawnName::of(current->name)));
}

void MacPlacing::setKind(const std::string& id, std::optional<BusinessKind> kind) {
    const MacPersonRow* current = row(id);
    if (!current) return;
    const MacLine* line = lineOf(current->lines, Layer::business);
    if (!line) return;
    // Without a ring there is no placement to change, so the answer waits in kindAsk_ for the
    // first placing.
    if (!line->ring) {
        if (kindAsk_ && kindAsk_->row == id) kindAsk_->kind = kind;
        return;
    }
    if (!canPlace()) return showNotYet();
    if (line->kind == kind) return;
    std::vector<MacLine> lines = current->lines;
    lineOf(lines, Layer::business)->kind = kind;
    commit({{id, std::move(lines)}}, MacPeopleCopy::kindSet(DrawnName::of(current->name), kind));
}

// Skipping means no kind: the open question goes away, and a kind already on the placed line is
// cleared through setKind, which makes it a change that can be undone.
void MacPlacing::skipKind() {
    if (!kindAsk_) return;
    std::string id = kindAsk_->row;
    kindAsk_.reset();
    const MacPersonRow* current = row(id);
    if (!current) return;
    auto line = placedLineOf(current->lines, Layer::business);
    if (line && line->kind) setKind(id, std::nullopt);
}

void MacPlacing::focusLine(const std::string& id, std::optional<Layer> layer) {
    if (index_.contains(id)) focus_ = MacLineFocus{id, layer};
}

// Shows the change first and saves it after. Returns false when placing is off or when the runner
// wrote at once and was refused; with a runner that answers later, true does not yet mean saved.
bool MacPlacing::commit(const std::vector<Change>& changes, const std::string& label) {
    if (!canPlace()) {
        showNotYet();
        return false;
    }
    // Both are filled before the rows change: before serves Undo and the rollback, and rows
    // carries the old and new lines by value, so the write does not read people_.
    std::map<std::string, std::vector<MacLine>> before;
    std::vector<RowWrite> rows;
    for (const auto& [id, lines] : changes)
        if (const MacPersonRow* current = row(id)) {
            if (before.emplace(id, current->lines).second)
                rows.push_back({current->keys, current->lines, lines});
        }
    const std::uint64_t serial = nextWriteSerial();
    for (const auto& [id, lines] : changes)
        if (MacPersonRow* current = mutableRow(id)) current->lines = macSortedLines(lines);
    // Pushed before submit, because a runner that writes at once may roll the edit back during
    // that call and must find the step to take out.
    undoStack_.push_back(UndoStep{label, before, {}, serial});
    showDone(label);
    WaitingWrite waiting;
    waiting.serial = serial;
    waiting.rollBack = [this, before, serial] {
        rollBackLines(before);
        takeOutUndoStep(serial);
    };
    waiting.tell = [this](const std::exception_ptr& failure) { tellPlacingFailure(failure); };
    // The time is read now, so the edit carries the moment it was made and not the moment it is
    // written. The captured sink stays alive until the write is done.
    return submit([sink = sink_, rows = std::move(rows), at = now_()] { writeRows(*sink, rows, at); },
                  std::move(waiting));
}

// Sends the sink the difference between two sets of lines, Type by Type. Called with old and
// updated swapped, it undoes what it wrote. Unplaced lines count as absent on both sides.
void MacPlacing::writeRow(MacPlacementSink& sink, const std::vector<std::string>& keys,
                          const std::vector<MacLine>& old, const std::vector<MacLine>& updated, Date at,
                          std::vector<Layer>* written) {
    for (Layer layer : allLayers) {
        auto before = placedLineOf(old, layer);
        auto after = placedLineOf(updated, layer);
        if (!before && !after) continue;
        if (!before) {
            // The placement has to exist before its kind is set, because setKind acts on an
            // existing one.
            sink.place(keys, layer, *after->ring, after->pull, at);
            if (after->kind) sink.setKind(keys, after->kind, at);
        } else if (!after) {
            sink.remove(keys, layer, at);
        } else {
            // Placing carries the pull along, so setPull is needed only when the ring stays. A
            // change of both ring and pull is therefore one call, and two equal lines make none.
            if (before->ring != after->ring)
                sink.place(keys, layer, *after->ring, after->pull, at);
            else if (before->pull != after->pull)
                sink.setPull(keys, layer, after->pull, at);
            if (layer == Layer::business && before->kind != after->kind) sink.setKind(keys, after->kind, at);
        }
        if (written) written->push_back(layer);
    }
}

// Writes the rows in turn and, on a failure, puts back what was written. The second function is
// the same difference the other way round, for rows finished before the failure.
void MacPlacing::writeRows(MacPlacementSink& sink, const std::vector<RowWrite>& rows, Date at) {
    writeEachOrWriteBack(
        rows,
        [&sink, at](const RowWrite& row) {
            std::vector<Layer> writtenLayers;
            try {
                writeRow(sink, row.keys, row.old, row.updated, at, &writtenLayers);
            } catch (...) {
                // The failing row's Types written so far go back first.
                std::vector<MacLine> partNew, partOld;
                // Limits the way back to the Types noted as written. If the third of three changed
                // Types throws, the first two are put back and the third is not touched again.
                for (Layer layer : writtenLayers) {
                    if (auto line = placedLineOf(row.updated, layer)) partNew.push_back(*line);
                    if (auto line = placedLineOf(row.old, layer)) partOld.push_back(*line);
                }
                try {
                    writeRow(sink, row.keys, partNew, partOld, at, nullptr);
                } catch (const std::exception&) {
                    // Writing back is best effort; the failure is told either way.
                }
                // Throws the first failure on, not one met while writing back, so the toast tells
                // what went wrong in the edit itself.
                throw;
            }
        },
        [&sink, at](const RowWrite& row) { writeRow(sink, row.keys, row.updated, row.old, at, nullptr); });
}

// Rethrows to find out the type. A read-only refusal gets the toast for placing being off, another
// placement error a plain failure, and the rest go on to showSaveFailed.
void MacPlacing::tellPlacingFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const MacPlacementError& refused) {
        if (refused.kind() == MacPlacementError::Kind::readOnly)
            showNotYet();
        else
            showFailed(MacPeopleCopy::couldNotSave);
    } catch (...) {
        showSaveFailed(failure);
    }
}

void MacPlacing::showSaveFailed(const std::exception_ptr& failure) {
    // A write the disk or the folder refused names the folder and why, as the toast of an edit
    // held in memory does; Undo stays as the failed toast keeps it.
    std::optional<std::string> detail;
    // A failure that saveFailureOf does not recognize leaves the detail empty, and the toast shows
    // its title alone.
    if (const std::optional<SaveFailure> refused = saveFailureOf(failure))
        detail = SaveFailureCopy::cantBeWritten(*refused);
    toast_ = MacPlacingToast{MacPlacingToast::Kind::failed, MacPeopleCopy::couldNotSave, std::move(detail),
                             !undoStack_.empty()};
}

void MacPlacing::rollBackLines(const std::map<std::string, std::vector<MacLine>>& lines) {
    for (const auto& [id, before] : lines)
        if (MacPersonRow* current = mutableRow(id)) current->lines = before;
}

// Looks for the serial and does not just pop the top, because newer steps may lie above this one.
void MacPlacing::takeOutUndoStep(std::uint64_t write) {
    std::erase_if(undoStack_, [write](const UndoStep& step) { return step.write == write; });
}

// Queues the edit with its rollback and then gives the write to the runner. The entry must be in
// waiting_ before run, since a runner that writes at once calls writeDone inside it. The caller
// must have set the toast already, because it is remembered here.
bool MacPlacing::submit(MacEditRunner::Write write, WaitingWrite waiting) {
    const std::uint64_t serial = waiting.serial;
    newestGiven_ = serial;
    waiting.toastWhenGiven = toast_.value();
    waiting_.push_back(std::move(waiting));
    const std::shared_ptr<Refusals> refusals = refusals_;
    // The number of refusals this state knew of when the edit was made. Say seen is 0: write A
    // fails and counted becomes 1, so B, given before that was known, finds 1 > 0 and is dropped.
    // Once writeDone has set seen to 1, a new write C finds 1 > 1 false and goes through.
    const std::uint64_t seen = refusals->seen.load();
    const std::uint64_t rollBacks = rollBacks_;
    runner_->run(
        [refusals, seen, write = std::move(write)] {
            // Made on rows a refused write left behind: dropped unwritten, and rolled back with it.
            if (refusals->counted.load() > seen) throw MacPlacementError(MacPlacementError::Kind::notPlaced);
            try {
                write();
            } catch (...) {
                // Raised before the exception leaves, so the next write on the runner sees it even
                // if this state has not yet been told. Writes dropped above do not raise it.
                refusals->counted.fetch_add(1);
                throw;
            }
        },
        [this, serial](std::exception_ptr failure) { writeDone(serial, failure); });
    // A runner that writes elsewhere hands the outcome back later; one that wrote at once has
    // rolled this edit back already when it was refused.
    return rollBacks_ == rollBacks;
}

// Looks among the waiting writes first. A serial that was not given, or whose outcome is no longer
// kept, is answered as notLanded.
MacPlacing::WriteOutcome MacPlacing::outcomeOf(std::uint64_t serial) const {
    if (std::any_of(waiting_.begin(), waiting_.end(),
                    [serial](const WaitingWrite& each) { return each.serial == serial; }))
        return WriteOutcome::waiting;
    for (const auto& [each, landed] : outcomes_)
        if (each == serial) return landed ? WriteOutcome::landed : WriteOutcome::notLanded;
    return WriteOutcome::notLanded;
}

void MacPlacing::noteOutcome(std::uint64_t serial, bool landed) {
    constexpr std::size_t kKept = 64;
    outcomes_.emplace_back(serial, landed);
    // Keeps the newest 64 outcomes: the 65th pushes out the oldest.
    if (outcomes_.size() > kKept) outcomes_.pop_front();
}

// Settles one write. A dropped write also ends up here, but its entry has gone with the refusal
// before it, so the search finds nothing and its error is not told.
void MacPlacing::writeDone(std::uint64_t serial, const std::exception_ptr& failure) {
    auto found = std::find_if(waiting_.begin(), waiting_.end(),
                              [serial](const WaitingWrite& each) { return each.serial == serial; });
    if (found == waiting_.end()) return;  // rolled back with an earlier refusal, or rows replaced since
    if (!failure) {
        // Moved out before the erase destroys the entry. The callback runs after the queue and the
        // outcome are up to date, so it may itself look at either.
        std::function<void()> landed = std::move(found->landed);
        const std::optional<MacPlacingToast> given = std::move(found->toastWhenGiven);
        waiting_.erase(found);
        noteOutcome(serial, true);
        // A failure told while the write waited (the mirror's write refused: the change is kept,
        // not on disk yet) is still so once it lands: what the landing shows does not say it away.
        const std::optional<MacPlacingToast> told = toast_.value();
        const std::uint64_t toldAt = toast_.sayings();
        if (landed) landed();
        // Brings back a failure that landed() may have covered, but only one told since this write
        // was given; the toast that stood at that time is left to go.
        if (told && told->kind == MacPlacingToast::Kind::failed && told != given)
            toast_.restore(told, toldAt);
        return;
    }
    // Every write given after this one was dropped unwritten: all of them roll back, newest first.
    refusals_->seen.store(refusals_->counted.load());
    std::deque<WaitingWrite> refused(std::make_move_iterator(found), std::make_move_iterator(waiting_.end()));
    waiting_.erase(found, waiting_.end());
    for (const WaitingWrite& each : refused) noteOutcome(each.serial, false);
    // Newest first, because each entry restores the lines it found. If A took a row from L0 to L1
    // and B from L1 to L2, undoing B and then A ends at L0; the other order would end at L1.
    for (auto each = refused.rbegin(); each != refused.rend(); ++each)
        if (each->rollBack) each->rollBack();
    // Tells submit, which may still be on the stack, that its edit was taken back.
    ++rollBacks_;
    // The oldest one tells, as its failure is the real one; the others were not written. It comes
    // after the rollbacks so that the toast offers Undo by what is left on the stack.
    if (refused.front().tell) refused.front().tell(failure);
}

void MacPlacing::undo() {
    if (undoStack_.empty()) return;
    // A step with label changes is taken back by its own path and does not pass the canPlace check
    // below.
    if (!undoStack_.back().labels.empty()) return undoLabels(undoStack_.back().labels);
    if (!canPlace()) {
        showNotYet();
        return;
    }
    // A copy, since the step leaves the stack below and the rollback may have to put it back.
    UndoStep step = undoStack_.back();
    std::map<std::string, std::vector<MacLine>> shown;
    std::vector<RowWrite> rows;
    // Keeps the lines now on screen for the rollback, and gives the write the way from those to
    // the saved ones.
    for (const auto& [id, lines] : step.before)  // a map: ascending ids
        if (const MacPersonRow* current = row(id)) {
            shown.emplace(id, current->lines);
            rows.push_back({current->keys, current->lines, lines});
        }
    const std::uint64_t serial = nextWriteSerial();
    for (const auto& [id, lines] : step.before)
        if (MacPersonRow* current = mutableRow(id)) current->lines = lines;
    // Popped before the toast is made, so that Undo is offered only if another step is left.
    undoStack_.pop_back();
    toast_ = MacPlacingToast{MacPlacingToast::Kind::done, MacPeopleCopy::undone, std::nullopt,
                             !undoStack_.empty()};
    WaitingWrite waiting;
    waiting.serial = serial;
    // A refused undo shows the edit again and returns its step with the old serial. If the edit
    // itself was refused while its undo waited, the undo rolls back first and pushes the step, and
    // then the edit's rollback finds it by that serial and takes it out.
    waiting.rollBack = [this, shown, step] {
        rollBackLines(shown);
        undoStack_.push_back(step);
    };
    waiting.tell = [this](const std::exception_ptr& failure) { tellPlacingFailure(failure); };
    submit([sink = sink_, rows = std::move(rows), at = now_()] { writeRows(*sink, rows, at); },
           std::move(waiting));
}

}  // namespace plimsy

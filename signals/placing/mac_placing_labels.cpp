// The label and context-line operations of the placing state.
#include <algorithm>

#include "people/base/crypto.h"
#include "people/base/unicode.h"
#include "people/model/context_line.h"
#include "people/sync/records/sync_mac_changes.h"
#include "people/sync/records/sync_phone_records.h"
#include "signals/cards/mac_people_copy.h"
#include "signals/placing/mac_edit_copy.h"
#include "signals/placing/mac_placing.h"
#include "signals/placing/written_back_on_failure.h"

namespace plimsy {

namespace {

// Follows the same rule as bulkCollapsed, so typed text gives the same tag or city for one person
// as for many.
std::string collapsedLabelText(std::string_view text) {
    std::string result;
    for (const auto& piece : unicode::splitOnWhitespace(text)) {
        if (piece.empty()) continue;
        if (!result.empty()) result += ' ';
        result += piece;
    }
    return result;
}

// Has to agree with bulkRowIsPlaced, or the single and the bulk edits would accept different
// people.
bool rowIsPlaced(const MacPersonRow& row) {
    return std::any_of(row.lines.begin(), row.lines.end(),
                       [](const MacLine& line) { return line.ring.has_value(); });
}

// SyncMacEditing::same compares lists, so a city is handed over as a list of one, or an empty list
// when there is none.
std::vector<std::string> cityList(const std::optional<std::string>& city) {
    return city ? std::vector<std::string>{*city} : std::vector<std::string>{};
}

}  // namespace

bool MacPlacing::hasTag(const std::string& id, const std::string& tag) const {
    const MacPersonRow* current = row(id);
    if (!current) return false;
    auto key = SyncPersonLabels::foldKey(tag);
    return std::any_of(current->tags.begin(), current->tags.end(),
                       [&](const std::string& each) { return SyncPersonLabels::foldKey(each) == key; });
}

// Null has two meanings: the person's placement is no obstacle, or the id has no row. A caller
// that must tell them apart has to check row(id) itself.
std::optional<std::string> MacPlacing::unplacedWhy(const std::string& id) const {
    const MacPersonRow* current = row(id);
    if (!current) return std::nullopt;
    const std::string_view why = unplacedWhy(*current);
    if (why.empty()) return std::nullopt;
    return std::string(why);
}

std::string_view MacPlacing::unplacedWhy(const MacPersonRow& current) const {
    if (rowIsPlaced(current)) return {};
    return unplacedWhy(current, labelSink_->editsUnplaced());
}

// An empty view means no objection. The results match tagReach: empty for takes, notOnIPhone for
// notOnIPhone and placeFirst for notPlaced.
std::string_view MacPlacing::unplacedWhy(const MacPersonRow& current, bool editsUnplaced) {
    if (rowIsPlaced(current)) return {};
    if (editsUnplaced) {
        if (current.onIPhone) return {};
        return MacEditCopy::notOnIPhone;
    }
    return MacEditCopy::placeFirst;
}

// Answers without showing anything, so it can be asked at any time. labelGate makes a similar
// check but puts up a toast when the answer is no.
bool MacPlacing::canEdit(const std::string& id) const {
    const MacPersonRow* current = row(id);
    if (!current || !labelSink_->canEdit()) return false;
    if (rowIsPlaced(*current)) return true;
    return labelSink_->editsUnplaced() && current->onIPhone;
}

// Not a plain query: when editing is off it replaces the current toast with the reason, so it
// belongs at the start of an actual edit.
bool MacPlacing::labelsLive() {
    const std::optional<std::string> why = readOnlyNote();
    if (why) toast_ = MacPlacingToast{MacPlacingToast::Kind::notYet, *why, std::nullopt, false};
    return !why;
}

// The read-only reason comes first, so a person who is also unplaced is not told to be placed
// while no edit could be saved anyway.
bool MacPlacing::labelGate(const MacPersonRow& target) {
    if (!labelsLive()) return false;
    if (auto why = unplacedWhy(target.id)) {
        showFailed(*why);
        return false;
    }
    return true;
}

// Rethrows the stored exception because that is the way to get its type back. The text starts as
// the general words, and the kinds without wording of their own leave it so.
void MacPlacing::labelFailure(const std::exception_ptr& error) {
    std::string text = MacPeopleCopy::couldNotSave;
    try {
        std::rethrow_exception(error);
    } catch (const MacEditError& refused) {
        switch (refused.kind()) {
            case MacEditError::Kind::unavailable:
                // Without a note for this availability, the general words stand.
                if (auto note = readOnlyNote(refused.availability())) text = *note;
                break;
            case MacEditError::Kind::notPlaced:
                text = MacEditCopy::placeFirst;
                break;
            case MacEditError::Kind::notOnPhone:
                text = MacEditCopy::notOnIPhone;
                break;
            case MacEditError::Kind::phoneNeedsUpdate:
                text = MacEditCopy::reasonNeedsNewerIPhone;
                break;
            case MacEditError::Kind::smartCrew:
                text = MacEditCopy::smartCrew;
                break;
            case MacEditError::Kind::lastInCrew:
                text = MacEditCopy::lastInCrew;
                break;
            case MacEditError::Kind::noKeys:
            case MacEditError::Kind::unknownCrew:
            case MacEditError::Kind::blank:
                break;
        }
    } catch (...) {
        // Any other failure is told with the general words, and the folder when one refused it.
        return showSaveFailed(error);
    }
    showFailed(text);
}

// Sends only the fields that differ, so a tag edit does not write the city or the crews. Swapping
// old and updated turns the same call into its own reversal, which the bulk edit and undoLabels
// use for writing back.
void MacPlacing::writeLabels(MacLabelSink& sink, const std::vector<std::string>& keys,
                             const MacRowLabels& old, const MacRowLabels& updated, Date at) {
    if (!SyncMacEditing::same(SyncLabelEdit::Field::tags, old.tags, updated.tags))
        sink.setTags(keys, updated.tags, at);
    if (!SyncMacEditing::same(SyncLabelEdit::Field::city, cityList(old.city), cityList(updated.city)))
        sink.setCity(keys, updated.city, at);
    if (!SyncMacEditing::same(SyncLabelEdit::Field::crews, old.crews, updated.crews))
        sink.setCrews(keys, updated.crews, at);
}

// Changes only what is shown and writes nothing to the sink. The edit, its rollBack and the undo
// all go through here, which keeps the crew counts in step with the rows.
void MacPlacing::applyLabels(const std::string& id, std::vector<std::string> tags,
                             std::optional<std::string> city, std::vector<std::string> crewIDs) {
    MacPersonRow* current = mutableRow(id);
    if (!current) return;
    auto has = [](const std::vector<std::string>& ids, const std::string& crew) {
        return std::find(ids.begin(), ids.end(), crew) != ids.end();
    };
    // Must run before the row is replaced, as it compares the row's old crews with the new ones. A
    // crew of 3 goes to 2 when this person leaves, and a crew they stay in is not touched.
    for (auto& choice : crewChoices_) {
        bool was = has(current->crewIDs, choice.id);
        bool is = has(crewIDs, choice.id);
        if (was != is) choice.people += is ? 1 : -1;
    }
    // Names are looked up in crewChoices_, and the order of crewIDs is kept. An id without a
    // matching choice does not reach the row.
    std::vector<std::pair<std::string, std::string>> crews;
    for (const auto& crewID : crewIDs)
        for (const auto& choice : crewChoices_)
            if (choice.id == crewID) {
                crews.emplace_back(choice.id, choice.name);
                break;
            }
    *current = current->relabelled(std::move(tags), city, std::move(crews));
    labelsToken_ = newUuidString();
    // A new crew that has lost its last person vanishes from the choices, while any other crew
    // stays even at 0. This runs after the counting above, so a crew that newCrew has just added
    // with 0 people already stands at 1.
    std::erase_if(crewChoices_, [](const MacCrewChoice& choice) {
        return SyncNewCrew::isNew(choice.id) && choice.people < 1;
    });
}

// The path of each single-person label edit except newCrew: pass the gate, show the change, add
// the undo step, then submit the write. True means that submit took the write. A refusal at the
// gate leaves the rows and the undo stack as they were.
bool MacPlacing::commitLabels(const std::string& id, std::vector<std::string> tags,
                              std::optional<std::string> city, std::vector<std::string> crewIDs,
                              const std::string& text) {
    const MacPersonRow* current = row(id);
    if (!current || !labelGate(*current)) return false;
    MacRowLabels old(*current);
    MacRowLabels updated(tags, city, crewIDs);
    // Copied out before applyLabels replaces the row, and so that the job holds no pointer into
    // the rows.
    std::vector<std::string> keys = current->keys;
    const std::uint64_t serial = nextWriteSerial();
    applyLabels(id, std::move(tags), std::move(city), std::move(crewIDs));
    undoStack_.push_back(UndoStep{text, {}, {{id, old}}, serial});
    showDone(text);
    WaitingWrite waiting;
    waiting.serial = serial;
    // Puts back this person's earlier labels and removes the undo step of this write, which would
    // otherwise offer to undo an edit that was not saved.
    waiting.rollBack = [this, id, old, serial] {
        applyLabels(id, old.tags, old.city, old.crews);
        takeOutUndoStep(serial);
    };
    waiting.tell = [this](const std::exception_ptr& failure) { labelFailure(failure); };
    return submit([sink = labelSink_, keys = std::move(keys), old, updated = std::move(updated),
                   at = now_()] { writeLabels(*sink, keys, old, updated, at); },
                  std::move(waiting));
}

// Removing goes by folded key and takes out each spelling that folds alike, while adding appends
// the tag exactly as given.
void MacPlacing::toggleTag(const std::string& id, const std::string& tag) {
    const MacPersonRow* current = row(id);
    if (!current) return;
    std::vector<std::string> tags;
    std::string text;
    if (hasTag(id, tag)) {
        auto key = SyncPersonLabels::foldKey(tag);
        for (const auto& each : current->tags)
            if (SyncPersonLabels::foldKey(each) != key) tags.push_back(each);
        text = MacEditCopy::untagged(current->name, tag);
    } else {
        tags = current->tags;
        tags.push_back(tag);
        text = MacEditCopy::tagged(current->name, tag);
    }
    commitLabels(id, std::move(tags), current->phoneCity, current->crewIDs, text);
}

// Stops when the person already carries the tag, because toggleTag would then remove it.
void MacPlacing::addTag(const std::string& id, const std::string& typed) {
    std::string tag = collapsedLabelText(typed);
    if (tag.empty() || !row(id) || hasTag(id, tag)) return;
    toggleTag(id, tag);
}

// A missing or blank value clears the city. A city that folds to the present one, or clearing when
// there is none, ends without a toast, a write or an undo step.
void MacPlacing::setCity(const std::string& id, const std::optional<std::string>& typed) {
    const MacPersonRow* current = row(id);
    if (!current) return;
    std::string collapsed = typed ? collapsedLabelText(*typed) : std::string();
    if (!collapsed.empty()) {
        if (current->phoneCity && MacPersonRow::fold(*current->phoneCity) == MacPersonRow::fold(collapsed))
            return;
        commitLabels(id, current->tags, collapsed, current->crewIDs,
                     MacEditCopy::city(current->name, collapsed));
        return;
    }
    if (!current->phoneCity) return;
    commitLabels(id, current->tags, std::nullopt, current->crewIDs, MacEditCopy::cityCleared(current->name));
}

// Only a crew listed in crewChoices_ can be toggled, and a smart one is refused with a message
// whether or not the person is in it.
void MacPlacing::toggleCrew(const std::string& id, const std::string& crewID) {
    const MacPersonRow* current = row(id);
    if (!current) return;
    auto choice = std::find_if(crewChoices_.begin(), crewChoices_.end(),
                               [&](const MacCrewChoice& each) { return each.id == crewID; });
    if (choice == crewChoices_.end()) return;
    if (choice->smart) return showFailed(MacEditCopy::smartCrew);
    std::string crewName = choice->name;
    std::vector<std::string> crewIDs;
    std::string text;
    if (std::find(current->crewIDs.begin(), current->crewIDs.end(), crewID) != current->crewIDs.end()) {
        // With people at 1, this person is the last one in, and may leave only if the crew is a
        // new one. applyLabels then drops that emptied crew from the choices.
        if (choice->people <= 1 && !SyncNewCrew::isNew(crewID)) return showFailed(MacEditCopy::lastInCrew);
        for (const auto& each : current->crewIDs)
            if (each != crewID) crewIDs.push_back(each);
        text = MacEditCopy::removedFrom(current->name, crewName);
    } else {
        crewIDs = current->crewIDs;
        crewIDs.push_back(crewID);
        text = MacEditCopy::addedTo(current->name, crewName);
    }
    commitLabels(id, current->tags, current->phoneCity, std::move(crewIDs), text);
}

// Nothing is shown before the write lands, because the crew has no id until then, so a failure
// needs no rollBack. The gate is called here since this edit does not pass through commitLabels.
void MacPlacing::newCrew(const std::string& id, const std::string& typed) {
    std::string name = collapsedLabelText(typed);
    const MacPersonRow* current = row(id);
    if (name.empty() || !current || !labelGate(*current)) return;
    // The crew's id is the sink's: the person joins it once the write has landed.
    auto crewID = std::make_shared<std::string>();
    WaitingWrite waiting;
    waiting.serial = nextWriteSerial();
    waiting.tell = [this](const std::exception_ptr& failure) { labelFailure(failure); };
    waiting.landed = [this, id, name, crewID] {
        // Looked up again on landing: the person may be gone, or may have been given other labels
        // while the write was on its way. The labels held now are what the new crew is added to
        // and what undo returns to.
        const MacPersonRow* joined = row(id);
        if (!joined) return;
        MacRowLabels old(*joined);
        // Added before applyLabels, which finds the crew's name in this list. It starts with 0
        // people because applyLabels counts the person in; starting at 1 would show 2.
        crewChoices_.push_back(MacCrewChoice{*crewID, name, 0, false});
        std::vector<std::string> crewIDs = joined->crewIDs;
        crewIDs.push_back(*crewID);
        std::string text = MacEditCopy::addedTo(joined->name, name);
        applyLabels(id, joined->tags, joined->phoneCity, std::move(crewIDs));
        // No serial is given, as the write has already landed and has no rollBack that would need
        // to find this step.
        undoStack_.push_back(UndoStep{text, {}, {{id, old}}});
        showDone(text);
    };
    submit([sink = labelSink_, keys = current->keys, name, at = now_(),
            crewID] { *crewID = sink->newCrew(keys, name, at); },
           std::move(waiting));
}

// The step being undone must be on top of undoStack_, which must not be empty because back() is
// called on it. labels may refer into that very step, so it is read for the last time before
// pop_back.
void MacPlacing::undoLabels(const std::map<std::string, MacRowLabels>& labels) {
    struct Written {
        std::vector<std::string> keys;
        MacRowLabels shown;
        MacRowLabels before;
    };
    std::vector<Written> rows;
    std::map<std::string, MacRowLabels> shown;
    for (const auto& [id, before] : labels)  // a map: ascending ids
        if (const MacPersonRow* current = row(id)) {
            // Takes the labels shown now rather than those the edit once set, so a failed undo
            // brings back exactly what was on view. People who no longer have a row are passed
            // over.
            rows.push_back({current->keys, MacRowLabels(*current), before});
            shown.emplace(id, MacRowLabels(*current));
        }
    UndoStep step = undoStack_.back();
    const std::uint64_t serial = nextWriteSerial();
    for (const auto& [id, before] : labels) applyLabels(id, before.tags, before.city, before.crews);
    undoStack_.pop_back();
    toast_ = MacPlacingToast{MacPlacingToast::Kind::done, MacPeopleCopy::undone, std::nullopt,
                             !undoStack_.empty()};
    WaitingWrite waiting;
    waiting.serial = serial;
    // A failed undo shows the labels again and puts the step back on the stack, so it can be tried
    // once more.
    waiting.rollBack = [this, shown, step] {
        for (const auto& [id, labels] : shown) applyLabels(id, labels.tags, labels.city, labels.crews);
        undoStack_.push_back(step);
    };
    waiting.tell = [this](const std::exception_ptr& failure) { labelFailure(failure); };
    submit(
        [sink = labelSink_, rows = std::move(rows), at = now_()] {
            // One step for everybody: if a person is refused, those already written get their
            // shown labels back.
            writeEachOrWriteBack(
                rows, [&](const Written& row) { writeLabels(*sink, row.keys, row.shown, row.before, at); },
                [&](const Written& row) { writeLabels(*sink, row.keys, row.before, row.shown, at); });
        },
        std::move(waiting));
}

bool MacPlacing::canEditContext(const std::string& id) const {
    return labelSink_->canEditContext() && canEdit(id);
}

// Null when the context can be edited. Otherwise a phone that takes no context is named first,
// then the person's placement, and last the read-only note.
std::optional<std::string> MacPlacing::contextWhy(const std::string& id) const {
    if (canEditContext(id)) return std::nullopt;
    if (labelSink_->canEdit() && !labelSink_->takesContext())
        return std::string(ContextWords::phoneNeedsUpdate);
    if (auto why = unplacedWhy(id)) return why;
    return readOnlyNote();
}

// Shows the text at once and submits the write after that. False means there was nothing to
// change, the edit was refused, or submit did not take it.
bool MacPlacing::setContext(const std::string& id, const std::optional<std::string>& text) {
    const MacPersonRow* current = row(id);
    if (!current) return false;
    auto cleaned = ContextLine::clean(text);
    // Compared after cleaning, so text that cleans to the present context causes no write and no
    // toast.
    if (cleaned == current->context) return false;
    if (!canEditContext(id)) {
        // The fallback is for the case where editing is refused but none of the checks in
        // contextWhy gives a reason.
        showFailed(contextWhy(id).value_or(MacPeopleCopy::couldNotSave));
        return false;
    }
    MacPersonRow* target = mutableRow(id);
    // Copied before setContext overwrites it, since rollBack needs the earlier text.
    const std::optional<std::string> before = target->context;
    target->setContext(cleaned);
    labelsToken_ = newUuidString();
    toast_ = MacPlacingToast{MacPlacingToast::Kind::done, MacContextCopy::saved(target->firstName),
                             std::nullopt, false};
    WaitingWrite waiting;
    waiting.serial = nextWriteSerial();
    waiting.rollBack = [this, id, before] {
        // The row is looked up again by id, because the person may be gone by the time the write
        // fails.
        if (MacPersonRow* shown = mutableRow(id)) {
            shown->setContext(before);
            labelsToken_ = newUuidString();
        }
    };
    waiting.tell = [this](const std::exception_ptr& failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const MacEditError& refused) {
            // Handled here because labelFailure words this kind for reasons, not for the context
            // line. Other failures go on to labelFailure with the same exception.
            if (refused.kind() == MacEditError::Kind::phoneNeedsUpdate)
                return showFailed(std::string(ContextWords::phoneNeedsUpdate));
            labelFailure(failure);
        } catch (...) {
            labelFailure(failure);
        }
    };
    return submit([sink = labelSink_, keys = target->keys, cleaned,
                   at = now_()] { sink->setContext(keys, cleaned, at); },
                  std::move(waiting));
}

}  // namespace plimsy

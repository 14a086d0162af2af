// The bulk label operations of the placing state: which ticked people a label edit reaches,
// the line that names the skipped ones, tagging, a city or a reason for every reached person
// at once, with one toast and one undo step.
#include <algorithm>

#include "people/base/unicode.h"

#include "people/model/member_tag.h"
#include "people/sync/records/sync_phone_records.h"
#include "signals/cards/mac_person_row.h"
#include "signals/grid/mac_grid_copy.h"
#include "signals/linkedin-page/linkedin_import_words.h"
#include "signals/placing/mac_edit_copy.h"
#include "signals/placing/mac_placing.h"
#include "signals/placing/written_back_on_failure.h"

namespace plimsy {

namespace placing_bulk_detail {

// A person counts as placed once a single line carries a ring. A row without lines, or with lines
// whose ring is still unset, is unplaced.
bool bulkRowIsPlaced(const MacPersonRow& row) {
    return std::ranges::any_of(row.lines, [](const MacLine& line) { return line.ring.has_value(); });
}

// Trims the ends and squeezes inner whitespace to one space, so "  New   York " becomes "New
// York". Text of nothing but whitespace comes out empty, which bulkAddTag ignores and bulkSetCity
// takes as a request to clear.
std::string bulkCollapsed(std::string_view text) {
    std::string result;
    for (const auto& piece : unicode::splitOnWhitespace(text)) {
        if (piece.empty()) continue;
        if (!result.empty()) result += ' ';
        result += piece;
    }
    return result;
}

// The key must already be folded with SyncPersonLabels::foldKey. Only the row's own tags are
// folded here, so passing a tag as typed could miss one the person carries.
bool carriesTag(const MacPersonRow& row, const std::string& key) {
    return std::ranges::any_of(row.tags,
                               [&](const std::string& tag) { return SyncPersonLabels::foldKey(tag) == key; });
}

}  // namespace placing_bulk_detail

using namespace placing_bulk_detail;

std::string_view rawValue(MacBulkTick tick) {
    switch (tick) {
        case MacBulkTick::all:
            return "all";
        case MacBulkTick::some:
            return "some";
        case MacBulkTick::none:
            return "none";
    }
    // Only a value outside the three named ones gets here. Without a default case, compilers can
    // still warn when a new tick value is left out of the switch.
    return "none";
}

// A ring settles it first: a placed person takes labels whatever onIPhone says. Without a ring the
// sink decides whether being on the iPhone is enough. The same tests in the same order are made by
// unplacedWhy, so a change here has to be made there too.
MacTagReach MacPlacing::tagReach(const MacPersonRow& target) const {
    if (bulkRowIsPlaced(target)) return MacTagReach::takes;
    if (labelSink_->editsUnplaced()) return target.onIPhone ? MacTagReach::takes : MacTagReach::notOnIPhone;
    return MacTagReach::notPlaced;
}

// Worked out afresh on each call from the selection and the current rows. The result holds copies
// of the rows, so it is not disturbed when applyLabels later replaces them. Ticked ids that no
// longer have a row are left out.
std::vector<MacPersonRow> MacPlacing::checkedReached() const {
    std::vector<MacPersonRow> reached;
    for (const std::string& id : selection_) {  // a set: ascending ids
        const MacPersonRow* current = row(id);
        if (current && tagReach(*current) == MacTagReach::takes) reached.push_back(*current);
    }
    return reached;
}

// An id without a row counts neither here nor in checkedReached, so the two counts can add up to
// less than the size of the selection.
std::int64_t MacPlacing::checkedSkipped() const {
    std::int64_t skipped = 0;
    for (const std::string& id : selection_) {
        const MacPersonRow* current = row(id);
        if (current && tagReach(*current) != MacTagReach::takes) ++skipped;
    }
    return skipped;
}

// Null when nobody is skipped. With 5 ticked, 3 reached and 2 not on the iPhone, the line is
// skippedNotOnIPhone(2); had none of the 5 been reached, it would be noneOnIPhone, without a
// number.
std::optional<std::string> MacPlacing::checkedSkippedLine() const {
    std::int64_t skipped = checkedSkipped();
    if (skipped == 0) return std::nullopt;
    bool notOnIPhoneWording = false;
    bool anyReached = false;
    for (const std::string& id : selection_) {
        const MacPersonRow* current = row(id);
        if (!current) continue;
        MacTagReach reach = tagReach(*current);
        // The sink gives one answer about unplaced people for the whole selection, so the skipped
        // ones share a reason and one flag is enough to choose the wording.
        if (reach == MacTagReach::notOnIPhone) notOnIPhoneWording = true;
        if (reach == MacTagReach::takes) anyReached = true;
    }
    if (!anyReached) {
        return std::string(notOnIPhoneWording ? MacGridCopy::noneOnIPhone : MacGridCopy::nonePlaced);
    }
    return notOnIPhoneWording ? MacGridCopy::skippedNotOnIPhone(skipped) : MacGridCopy::skipped(skipped);
}

// Only reached people are measured. With 3 reached, 3 carriers give all, 1 or 2 give some and 0
// gives none. The tick can therefore show all while a skipped person lacks the tag.
MacBulkTick MacPlacing::bulkTick(const std::string& tag) const {
    std::vector<MacPersonRow> reached = checkedReached();
    if (reached.empty()) return MacBulkTick::none;
    std::string key = SyncPersonLabels::foldKey(tag);
    auto carrying =
        std::ranges::count_if(reached, [&](const MacPersonRow& each) { return carriesTag(each, key); });
    if (carrying == 0) return MacBulkTick::none;
    return carrying == static_cast<std::int64_t>(reached.size()) ? MacBulkTick::all : MacBulkTick::some;
}

// The tick decides the direction: all takes the tag off everyone reached, while some and none add
// it to those who lack it. With 2 of 3 carrying it, the first call tags one person and the next
// untags all 3.
void MacPlacing::bulkToggleTag(const std::string& tag) {
    std::string key = SyncPersonLabels::foldKey(tag);
    std::vector<BulkEntry> entries;
    std::string label;
    if (bulkTick(tag) == MacBulkTick::all) {
        for (const MacPersonRow& each : checkedReached()) {
            std::vector<std::string> tags;
            for (const auto& carried : each.tags) {
                // Compared by folded key, so each spelling of the tag that folds alike goes at
                // once. The other tags keep their order.
                if (SyncPersonLabels::foldKey(carried) != key) tags.push_back(carried);
            }
            // applyLabels sets tags, city and crews together, so an entry must repeat the two that
            // stay as they are or they would be lost.
            entries.push_back({each.id, std::move(tags), each.phoneCity, each.crewIDs});
        }
        label = MacGridCopy::untaggedMany(static_cast<std::int64_t>(entries.size()), tag);
    } else {
        for (const MacPersonRow& each : checkedReached()) {
            // People who already carry the tag get no entry. They are not counted in the label,
            // and undoing the step leaves their tag alone.
            if (carriesTag(each, key)) continue;
            std::vector<std::string> tags = each.tags;
            tags.push_back(tag);
            entries.push_back({each.id, std::move(tags), each.phoneCity, each.crewIDs});
        }
        label = MacGridCopy::taggedMany(static_cast<std::int64_t>(entries.size()), tag);
    }
    // Called even when there are no entries, because applyBulk sets the toast for an edit that
    // reaches nobody.
    applyBulk(entries, label);
}

// Adding must not turn into removing: once everyone reached carries the tag, bulkToggleTag would
// take it off, so that case stops here.
void MacPlacing::bulkAddTag(const std::string& typed) {
    std::string tag = bulkCollapsed(typed);
    if (tag.empty() || bulkTick(tag) == MacBulkTick::all) return;
    bulkToggleTag(tag);
}

// A missing value and a blank one both clear the city.
void MacPlacing::bulkSetCity(const std::optional<std::string>& typed) {
    std::string collapsed = typed ? bulkCollapsed(*typed) : std::string();
    std::optional<std::string> city;
    if (!collapsed.empty()) city = collapsed;
    std::vector<BulkEntry> entries;
    for (const MacPersonRow& each : checkedReached()) {
        // Setting skips people whose city already folds to the same text, and clearing skips
        // people without one, so the count in the label is of real changes.
        bool changes =
            city ? (!each.phoneCity || MacPersonRow::fold(*each.phoneCity) != MacPersonRow::fold(*city))
                 : each.phoneCity.has_value();
        if (changes) entries.push_back({each.id, each.tags, city, each.crewIDs});
    }
    auto count = static_cast<std::int64_t>(entries.size());
    applyBulk(entries, city ? MacGridCopy::cityMany(count, *city) : MacGridCopy::cityClearedMany(count));
}

// The rows are not changed here, so there is nothing to roll back on failure and the toast waits
// for the write to land. A reason that MemberTag::clean turns into null is sent as null, just like
// no reason at all.
std::int64_t MacPlacing::bulkReason(const std::optional<std::string>& reason) {
    std::optional<std::string> cleaned = reason ? MemberTag::clean(*reason) : std::nullopt;
    MacPlacingAvailability availability = labelSink_->editing();
    if (availability == MacPlacingAvailability::live && labelSink_->takesReasons()) {
        std::vector<std::vector<std::string>> keys;
        for (const MacPersonRow& each : checkedReached()) keys.push_back(each.keys);
        // The count shown is of the people who took it, once the writes have landed.
        auto took = std::make_shared<std::int64_t>(0);
        // Taken before the keys are moved into the job, since the moved-from vector no longer
        // tells how many were asked.
        const auto asked = static_cast<std::int64_t>(keys.size());
        WaitingWrite waiting;
        // Kept in a local because waiting is moved into submit, and the serial is needed
        // afterwards to look for the write in waiting_.
        const std::uint64_t serial = waiting.serial = nextWriteSerial();
        waiting.tell = [this](const std::exception_ptr& failure) { labelFailure(failure); };
        waiting.landed = [this, took, cleaned] {
            toast_ = MacPlacingToast{MacPlacingToast::Kind::done, MacEditCopy::reasonsSet(*took, cleaned),
                                     std::nullopt, false};
        };
        const bool taken = submit(
            [sink = labelSink_, keys = std::move(keys), cleaned, took, at = now_()] {
                // With 4 people and one refusal, took ends at 3 and the job finishes normally.
                // With 4 refusals the first error is thrown on from the job.
                std::exception_ptr firstError;
                for (const auto& each : keys) {
                    try {
                        sink->setReason(each, cleaned, at);
                        ++*took;
                    } catch (...) {
                        // One person's refusal skips that person only.
                        if (!firstError) firstError = std::current_exception();
                    }
                }
                // Nobody took it: say why rather than report a done edit of no one.
                if (!keys.empty() && *took == 0 && firstError) std::rethrow_exception(firstError);
            },
            std::move(waiting));
        if (!taken) return 0;
        // Still on its way: the people asked; landed already: those who took it.
        const bool waits = std::any_of(waiting_.begin(), waiting_.end(),
                                       [serial](const WaitingWrite& each) { return each.serial == serial; });
        return waits ? asked : *took;
    }
    // Not live: why not; live: the phone takes no reasons yet.
    const std::string text =
        readOnlyNote(availability).value_or(std::string(MacEditCopy::reasonNeedsNewerIPhone));
    toast_ = MacPlacingToast{MacPlacingToast::Kind::notYet, text, std::nullopt, false};
    return 0;
}

bool MacPlacing::applyBulk(const std::vector<BulkEntry>& entries, const std::string& label) {
    if (!labelsLive()) return false;
    // These pointers lead into entries and are used only during this call. The job gets its own
    // copies through rows.
    std::vector<const BulkEntry*> kept;
    for (const BulkEntry& entry : entries) {
        const MacPersonRow* current = row(entry.id);
        if (current && tagReach(*current) == MacTagReach::takes) kept.push_back(&entry);
    }
    if (kept.empty()) {
        // Nobody kept has two causes. If no ticked person can be reached, a toast says why; if
        // people are reached but nothing would change, such as clearing a city nobody has, the
        // call ends quietly.
        if (checkedReached().empty()) {
            toast_ = MacPlacingToast{MacPlacingToast::Kind::failed,
                                     checkedSkippedLine().value_or(std::string(MacGridCopy::nonePlaced)),
                                     std::nullopt, !undoStack_.empty()};
        }
        return false;
    }
    struct Written {
        std::vector<std::string> keys;
        MacRowLabels before;
        MacRowLabels after;
    };
    std::vector<Written> rows;
    std::map<std::string, MacRowLabels> old;
    // The old labels are all captured before the first applyLabels call overwrites them. rows
    // feeds the job, while old feeds both the undo step and rollBack.
    for (const BulkEntry* entry : kept) {
        const MacPersonRow* current = row(entry->id);
        MacRowLabels before(*current);
        rows.push_back({current->keys, before, MacRowLabels(entry->tags, entry->city, entry->crewIDs)});
        old.emplace(entry->id, std::move(before));
    }
    // The undo step and the waiting write share this serial, so rollBack can name the step that
    // belongs to the failed write.
    const std::uint64_t serial = nextWriteSerial();
    for (const BulkEntry* entry : kept) applyLabels(entry->id, entry->tags, entry->city, entry->crewIDs);
    undoStack_.push_back(UndoStep{label, {}, old, serial});
    showDone(label);
    WaitingWrite waiting;
    waiting.serial = serial;
    waiting.rollBack = [this, old, serial] {
        for (const auto& [id, labels] : old) applyLabels(id, labels.tags, labels.city, labels.crews);
        takeOutUndoStep(serial);
    };
    waiting.tell = [this](const std::exception_ptr& failure) { labelFailure(failure); };
    // One step: on a refusal the people written before are written back.
    return submit(
        [sink = labelSink_, rows = std::move(rows), at = now_()] {
            // Writing back is the same call with before and after swapped, so it touches the same
            // fields as the write it reverses.
            writeEachOrWriteBack(
                rows, [&](const Written& row) { writeLabels(*sink, row.keys, row.before, row.after, at); },
                [&](const Written& row) { writeLabels(*sink, row.keys, row.after, row.before, at); });
        },
        std::move(waiting));
}

}  // namespace plimsy

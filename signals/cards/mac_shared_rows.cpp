/*
 * Shares one list of person rows among threads, in one of two states: a finished list, or a base
 * list plus the rows edited since. An edit creates a new object on the earlier one's base, which
 * saves copying the whole list; the first call for the full list merges the two and drops the base
 * and edits. Visitors read either state without merging. Where both locks are taken, `making_`
 * comes before `mutex_`.
 */
#include "signals/cards/mac_shared_rows.h"

#include <optional>
#include <utility>

namespace plimsy {

namespace {

// The photo is lifted out while the row is copied, so its bytes are not duplicated, and then put
// back. The copy gets empty bytes in its place, which still says that a photo exists. The row
// changes for a moment, so no other thread may read it meanwhile.
MacPersonRow facelessRow(MacPersonRow& row) {
    std::optional<Bytes> photo = std::exchange(row.details.photo, std::nullopt);
    MacPersonRow copy = row;
    row.details.photo = std::move(photo);
    if (row.details.photo) copy.details.photo = Bytes{};
    return copy;
}

}  // namespace

// A null list becomes an empty one, so `rows_` is set from the start and no merge is needed.
MacSharedRows::MacSharedRows(std::shared_ptr<const Rows> made)
    : rows_(made ? std::move(made) : std::make_shared<const Rows>()) {}

// Leaves `rows_` null, which marks the unmerged state. The base must not be null and each edit
// must lie within it, because merging checks neither.
MacSharedRows::MacSharedRows(std::shared_ptr<const Rows> base, std::map<std::size_t, MacPersonRow> edits)
    : base_(std::move(base)), edits_(std::move(edits)) {}

std::shared_ptr<const MacSharedRows> MacSharedRows::of(std::shared_ptr<const Rows> rows) {
    return std::make_shared<const MacSharedRows>(std::move(rows));
}

std::shared_ptr<const MacSharedRows::Rows> MacSharedRows::facelessCopy(Rows& rows) {
    Rows copy;
    copy.reserve(rows.size());
    for (MacPersonRow& row : rows) copy.push_back(facelessRow(row));
    return std::make_shared<const Rows>(std::move(copy));
}

std::shared_ptr<const MacSharedRows> MacSharedRows::edited(const std::shared_ptr<const MacSharedRows>& before,
                                                           Rows& now,
                                                           const std::set<std::size_t>& positions) {
    std::shared_ptr<const Rows> base;
    std::map<std::size_t, MacPersonRow> edits;
    if (before) {
        // Held just long enough to take a consistent pair. A finished list already contains its
        // edits, so the new edits then start empty.
        std::lock_guard lock(before->mutex_);
        base = before->rows_ ? before->rows_ : before->base_;
        if (!before->rows_) edits = before->edits_;
    }
    // Rows that no longer stand where they stood: nothing to build on.
    if (!base || base->size() != now.size()) return of(facelessCopy(now));
    // Earlier edits are carried along and replaced where named again: edits at 2, then positions 2
    // and 5, leave a new 2 and a 5. Every changed position must be named, as the others go on
    // showing the earlier row.
    for (std::size_t position : positions)
        if (position < now.size()) edits.insert_or_assign(position, facelessRow(now[position]));
    return std::make_shared<const MacSharedRows>(std::move(base), std::move(edits));
}

std::shared_ptr<const MacSharedRows::Rows> MacSharedRows::rows() const {
    // Readers make the rows one at a time, and the state is locked only to be read or set: an
    // edit building on these rows never waits while they are made.
    std::lock_guard making(making_);
    std::shared_ptr<const Rows> base;
    std::map<std::size_t, MacPersonRow> edits;
    {
        std::lock_guard lock(mutex_);
        // A reader that waited for another's merge finds the result here and returns the same
        // list.
        if (rows_) return rows_;
        base = base_;
        edits = edits_;
    }
    // The costly copy runs without `mutex_`; `making_` is still held, so no second merge can
    // begin.
    Rows made = *base;
    for (auto& [position, row] : edits) made[position] = std::move(row);
    auto shared = std::make_shared<const Rows>(std::move(made));
    std::lock_guard lock(mutex_);
    // The list is set and the base and edits dropped under one lock, so others see one state or
    // the other, never a mix.
    rows_ = shared;
    madeOn_ = std::this_thread::get_id();
    base_.reset();
    edits_.clear();
    return rows_;
}

// Takes a snapshot under the lock and calls `see` after releasing it, so the callback may use this
// object again. The shared pointers keep the rows alive even if a merge drops the base meanwhile.
void MacSharedRows::visit(const std::function<void(const MacPersonRow&)>& see) const {
    std::shared_ptr<const Rows> rows;
    std::shared_ptr<const Rows> base;
    std::map<std::size_t, MacPersonRow> edits;
    {
        std::lock_guard lock(mutex_);
        rows = rows_;
        if (!rows) {
            base = base_;
            edits = edits_;
        }
    }
    if (rows) {
        for (const MacPersonRow& row : *rows) see(row);
        return;
    }
    if (!base) return;
    for (std::size_t position = 0; position < base->size(); ++position) {
        const auto edited = edits.find(position);
        see(edited != edits.end() ? edited->second : (*base)[position]);
    }
}

void MacSharedRows::visitAt(const std::set<std::size_t>& positions,
                            const std::function<void(std::size_t, const MacPersonRow&)>& see) const {
    std::shared_ptr<const Rows> rows;
    std::shared_ptr<const Rows> base;
    std::map<std::size_t, MacPersonRow> edits;
    {
        std::lock_guard lock(mutex_);
        rows = rows_;
        if (!rows) {
            base = base_;
            // Copies only the edits asked for, so a small request stays cheap however many edits
            // there are.
            for (std::size_t position : positions)
                if (auto edited = edits_.find(position); edited != edits_.end()) edits.insert(*edited);
        }
    }
    const Rows* read = rows ? rows.get() : base.get();
    if (!read) return;
    for (std::size_t position : positions) {
        // Positions past the end are passed over; the rest are seen in ascending order.
        if (position >= read->size()) continue;
        const auto edited = edits.find(position);
        see(position, edited != edits.end() ? edited->second : (*read)[position]);
    }
}

std::size_t MacSharedRows::size() const {
    std::lock_guard lock(mutex_);
    if (rows_) return rows_->size();
    // Edits replace rows and never add any, so the base alone gives the count.
    return base_ ? base_->size() : 0;
}

bool MacSharedRows::made() const {
    std::lock_guard lock(mutex_);
    return rows_ != nullptr;
}

std::thread::id MacSharedRows::madeOn() const {
    // Set only by a merge; an object handed a finished list keeps the initial value.
    std::lock_guard lock(mutex_);
    return madeOn_;
}

}  // namespace plimsy

// The person rows as they were at one change, for the models that read them off the window's
// thread or keep them, and never draw a face: a photo's bytes are left out (a row with a photo
// keeps it, empty). The vector is made once, by its first reader, on that reader's thread: a
// load's rows come made on the loader's thread, and an edit's are the rows made before it with
// the edited rows put in, so the thread that edits copies only the rows it edited. Safe to read
// from any thread; never changed once made.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "signals/cards/mac_person_row.h"

namespace plimsy {

// Which rows of one revision may differ from the rows of an earlier one, by position.
struct MacRowsChange {
    // The rows' revision (the orbit's rows revision).
    int revision = 0;
    // The positions whose rows may differ from those at revision `since`; none: any row may
    // have changed (a load, new labels, a revision no longer remembered).
    std::optional<int> since;
    std::optional<std::set<std::size_t>> positions;

    // Every row may have changed.
    static MacRowsChange any(int revision) { return {revision, std::nullopt, std::nullopt}; }
};

class MacSharedRows {
public:
    using Rows = std::vector<MacPersonRow>;

    // Rows already made (without their photos' bytes).
    static std::shared_ptr<const MacSharedRows> of(std::shared_ptr<const Rows> rows);
    // A copy of `rows` without their photos' bytes, made here. The photos are set aside while
    // each row is copied and put back after, so their bytes are never copied.
    static std::shared_ptr<const Rows> facelessCopy(Rows& rows);
    // `before`'s rows with the rows at `positions` taken from `now` (copied here, without their
    // photos' bytes); `now` holds as many rows as `before`, in the same places.
    static std::shared_ptr<const MacSharedRows> edited(const std::shared_ptr<const MacSharedRows>& before,
                                                       Rows& now, const std::set<std::size_t>& positions);

    // The rows; the first call makes them.
    std::shared_ptr<const Rows> rows() const;
    // Hands each row to `see` in order without making the rows: from the rows made, else from the
    // rows before with the edited ones in their places. For a reader that takes a little of each
    // row, the copy of every row is what it would wait for.
    void visit(const std::function<void(const MacPersonRow&)>& see) const;
    // Hands the rows at `positions` to `see` with their positions, in order, without making the
    // rows; a position past the end is skipped.
    void visitAt(const std::set<std::size_t>& positions,
                 const std::function<void(std::size_t, const MacPersonRow&)>& see) const;
    std::size_t size() const;
    // Whether they were made, and on which thread: none for rows handed over made (for tests:
    // the window's thread makes none).
    bool made() const;
    std::thread::id madeOn() const;

    explicit MacSharedRows(std::shared_ptr<const Rows> made);
    MacSharedRows(std::shared_ptr<const Rows> base, std::map<std::size_t, MacPersonRow> edits);
    MacSharedRows(const MacSharedRows&) = delete;
    MacSharedRows& operator=(const MacSharedRows&) = delete;

private:
    mutable std::mutex making_;  // held by the reader making the rows
    mutable std::mutex mutex_;   // over the fields below, held only to read or set them
    mutable std::shared_ptr<const Rows> rows_;
    mutable std::thread::id madeOn_;
    // Until made: the rows before, and the rows edited since by their position.
    mutable std::shared_ptr<const Rows> base_;
    mutable std::map<std::size_t, MacPersonRow> edits_;
};

}  // namespace plimsy

// The People and Orbit pages' notice: what an act outside the placing edits says in the toast (a
// read that failed, a change not saved yet, a choice not remembered, a hand-off nothing opened),
// and what ends it. Each such notice names its end: the load that replaces the rows, the write
// that lands, the choice remembered after all. Any notice also ends with the next one said in its
// place, with ×, and with the pairing forgotten. A piece of the page's model, on the window's
// thread; it keeps no words of its own, only which saying of the placing state is its own.
#pragma once

#include <cstdint>

#include "signals/placing/mac_placing.h"

namespace plimsy {

class OrbitNotice {
public:
    enum class End {
        // Only by the next toast, × or unpairing.
        replaced,
        // A load that replaces the rows.
        load,
        // The mirror written again: the change held in memory is on disk.
        written,
        // A view choice remembered after all.
        remembered,
    };

    // Says `toast` in the placing state, to be ended by `end`.
    void tell(MacPlacing& placing, MacPlacingToast toast, End end) {
        placing.say(std::move(toast));
        saying_ = placing.sayings();
        end_ = end;
    }
    // Whether the toast standing is the one told for `end`, not since replaced.
    bool stands(const MacPlacing& placing, End end) const {
        return placing.toast() && saying_ != 0 && placing.sayings() == saying_ && end_ == end;
    }
    // What `end` ends goes; anything else said since stays.
    bool lift(MacPlacing& placing, End end) {
        if (!stands(placing, end)) return false;
        placing.dismissToast();
        saying_ = 0;
        return true;
    }
    // The saying the toast is at, each toast said counting, the same words said again too; 0 while
    // none shows.
    static int serial(const MacPlacing& placing) {
        return placing.toast() ? static_cast<int>(placing.sayings()) : 0;
    }

private:
    std::uint64_t saying_ = 0;
    End end_ = End::replaced;
};

}  // namespace plimsy

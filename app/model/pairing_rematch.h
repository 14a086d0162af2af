// A pairing change that went through (Pair again, an unpairing) has the people read again and the
// LinkedIn matches made again from them, without the pairing. Whether those matches were saved is
// the change's to say, where it was made. This follows one change from the reload of the people
// it asked for to the LinkedIn refresh that wrote its matches. Used on the window's thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "app/sync/mac_sync.h"

namespace plimsy {

class PairingRematch {
public:
    using Change = MacSync::PairingChange;

    // The change went through and asked for the people to be read again.
    void changed(Change change) { awaited_ = Awaited{change, Stage::reloadAsked, 0}; }

    // The people's reload began: a load landing from now on read them after the change (an
    // older one is dropped unshown).
    void reloadStarted() {
        if (awaited_ && awaited_->stage == Stage::reloadAsked) awaited_->stage = Stage::loadRunning;
    }

    // The people were loaded and `refresh` (none while LinkedIn is off) matches the connections
    // with them.
    void loaded(std::optional<std::int64_t> refresh) {
        if (!awaited_ || awaited_->stage != Stage::loadRunning) return;
        if (!refresh) {
            awaited_.reset();  // no matches to make
            return;
        }
        awaited_->stage = Stage::matching;
        awaited_->refresh = *refresh;
    }

    // The refresh numbered `refresh` wrote its matches, or could not: the change they were made
    // for, if any. A refresh asked after the awaited one answers for it (it supersedes it).
    std::optional<Change> written(std::int64_t refresh) {
        if (!awaited_ || awaited_->stage != Stage::matching || refresh < awaited_->refresh)
            return std::nullopt;
        const Change change = awaited_->change;
        awaited_.reset();
        return change;
    }

private:
    enum class Stage { reloadAsked, loadRunning, matching };
    struct Awaited {
        Change change;
        Stage stage;
        std::int64_t refresh;  // while matching
    };
    std::optional<Awaited> awaited_;
};

}  // namespace plimsy

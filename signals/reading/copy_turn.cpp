#include "signals/reading/copy_turn.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

#include "signals/reading/mac_signals_error.h"
#include "signals/reading/read_only_database.h"
#include "signals/reading/work_folder_removal.h"

namespace plimsy {

namespace {

// The process's one turn. Never destroyed, so that a removal still running while the process
// ends gives the turn back to something that static destruction did not take away.
struct TurnState {
    std::mutex mutex;
    std::condition_variable free;
    bool taken = false;
    std::int64_t waiting = 0;
    std::int64_t waitingFirst = 0;    // of `waiting`, those first in line
    std::multiset<int> waitingNices;  // of `waiting`, their threads' nice values
};

TurnState& turnState() {
    static TurnState* state = new TurnState;
    return *state;
}

// Turns the calling thread holds: the outer one and any taken within it.
thread_local int turnsHeldHere = 0;
// FirstInLine scopes alive on the calling thread.
thread_local int firstInLineHere = 0;

// How often a waiting read looks at its cancel: a cancel has no signal of its own to wake it.
constexpr std::chrono::milliseconds kTurnCancelLook{50};

void giveBackTurn() noexcept {
    TurnState& state = turnState();
    {
        std::lock_guard guard(state.mutex);
        state.taken = false;
    }
    // Every waiter looks: the one first in line may be any of them.
    state.free.notify_all();
}

}  // namespace

CopyTurn::CopyTurn() {
    if (turnsHeldHere > 0) {
        ++turnsHeldHere;
        return;
    }
    TurnState& state = turnState();
    const bool first = firstInLineHere > 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    std::unique_lock guard(state.mutex);
    ++state.waiting;
    if (first) ++state.waitingFirst;
    const auto niceInLine = state.waitingNices.insert(nice);
    auto leaveLine = [&] {
        --state.waiting;
        if (first) --state.waitingFirst;
        state.waitingNices.erase(niceInLine);
    };
    while (state.taken || (!first && state.waitingFirst > 0)) {
        if (ReadOnlyDatabase::readsShouldStop()) {
            leaveLine();
            // A read first in line that gives up lets the others on.
            if (first) state.free.notify_all();
            throw MacSignalsError::sqlite("read cancelled");
        }
        state.free.wait_for(guard, kTurnCancelLook);
    }
    leaveLine();
    state.taken = true;
    outer_ = true;
    ++turnsHeldHere;
}

CopyTurn::~CopyTurn() {
    if (handedOn_) return;
    --turnsHeldHere;
    if (outer_) giveBackTurn();
}

void CopyTurn::removeLater(const std::filesystem::path& folder) noexcept {
    if (handedOn_) return;
    if (!outer_) {
        // The read this one runs within holds the turn until its own folder is gone.
        WorkFolderRemoval::removeLater(folder);
        return;
    }
    handedOn_ = true;
    --turnsHeldHere;
    WorkFolderRemoval::removeLater(folder, [] { giveBackTurn(); });
}

CopyTurn::FirstInLine::FirstInLine() {
    ++firstInLineHere;
}

CopyTurn::FirstInLine::~FirstInLine() {
    --firstInLineHere;
}

std::vector<int> CopyTurn::waitingNices() {
    TurnState& state = turnState();
    std::lock_guard guard(state.mutex);
    return {state.waitingNices.begin(), state.waitingNices.end()};
}

std::int64_t CopyTurn::waiting() {
    TurnState& state = turnState();
    std::lock_guard guard(state.mutex);
    return state.waiting;
}

}  // namespace plimsy

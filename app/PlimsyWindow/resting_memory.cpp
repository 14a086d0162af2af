#include "app/PlimsyWindow/resting_memory.h"

#include <malloc.h>

#include "app/core/worker_pool.h"
#include "app/model/mac_model.h"

namespace plimsy {

namespace {

// Long enough for a page's first visit (and what it makes in slices after) to have settled.
constexpr int restMs = 5000;

}  // namespace

RestingMemory::RestingMemory(MacModel* model, QObject* owner) : QObject(owner) {
    rest_.setSingleShot(true);
    rest_.setInterval(restMs);
    connect(&rest_, &QTimer::timeout, this, [] {
        // Every arena's free pages, not only the top of the main heap; taken on a worker, so the
        // window waits only if it allocates from an arena while that arena is being trimmed.
        WorkerPool::shared().start([] { malloc_trim(0); });
    });
    if (model) connect(model, &MacModel::selectionChanged, &rest_, qOverload<>(&QTimer::start));
    rest_.start();
}

}  // namespace plimsy

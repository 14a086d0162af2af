#include "app/core/latest_write.h"

#include <utility>

namespace plimsy {

LatestWrite::LatestWrite(Writer writer) : shared_(std::make_shared<Shared>()) {
    shared_->writer = std::move(writer);
}

LatestWrite::~LatestWrite() {
    worker_.waitForDone();
}

void LatestWrite::ask(Contents contents) {
    bool queued = false;
    {
        std::lock_guard guard(shared_->lock);
        queued = shared_->waiting.has_value();
        shared_->waiting = std::move(contents);
    }
    // The write already queued takes these contents when it runs.
    if (queued) return;
    worker_.post([shared = shared_] {
        Contents contents;
        {
            std::lock_guard guard(shared->lock);
            contents = std::move(*shared->waiting);
            shared->waiting.reset();
        }
        try {
            shared->writer(contents());
        } catch (...) {
            // Dropped: the next change writes the file again.
        }
    });
}

void LatestWrite::waitForDone() {
    worker_.waitForDone();
}

}  // namespace plimsy

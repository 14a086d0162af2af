#include "app/orbit/orbit_edit_runner.h"

#include <QMetaObject>

#include "app/core/act_tally.h"

namespace plimsy {

OrbitEditRunner::OrbitEditRunner(QObject* model, QThreadPool* worker,
                                 std::function<void(const Done&, std::exception_ptr)> shown)
    : model_(model), worker_(worker), shown_(std::move(shown)) {}

void OrbitEditRunner::run(Write write, Done done) {
    // The model waits for the worker as it goes, so the model outlives every write it made.
    worker_->start([model = model_, shown = shown_, write = std::move(write), done = std::move(done),
                    ticket = ActTally::shared().begin()] {
        std::exception_ptr failure;
        try {
            write();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued to the model: dropped with it if it is gone before the window's thread gets there.
        QMetaObject::invokeMethod(
            model, [shown, done, failure, ticket] { shown(done, failure); }, Qt::QueuedConnection);
    });
}

}  // namespace plimsy

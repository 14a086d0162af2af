#include "app/orbit/orbit_edit_runner.h"

#include <QMetaObject>
#include <QtGlobal>

#include <string>

namespace plimsy {

OrbitEditRunner::OrbitEditRunner(QObject* model, WorkerPool* worker,
                                 std::function<void(const Done&, std::exception_ptr)> shown)
    : model_(model), worker_(worker), shown_(std::move(shown)) {}

void OrbitEditRunner::run(Write write, Done done) {
    Q_ASSERT_X(ticket_, "OrbitEditRunner::run", "a placing write outside the act door");
    std::optional<ActDoor::Ticket> ticket = ticket_;
    if (!ticket) {
        // Still counted, under a key of its own, so that no write passes unseen.
        static int unkeyed = 0;
        ticket = ActDoor::shared().enter("placing.write", std::to_string(++unkeyed));
    }
    // The model waits for the worker as it goes, so the model outlives every write it made.
    worker_->start([model = model_, shown = shown_, write = std::move(write), done = std::move(done),
                    ticket = std::move(ticket)]() mutable {
        std::exception_ptr failure;
        try {
            write();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued to the model: dropped with it if it is gone before the window's thread gets there.
        QMetaObject::invokeMethod(
            model,
            [shown, done, failure, ticket = std::move(ticket)]() mutable {
                shown(done, failure);
                ticket->end();  // the outcome is shown: the act ends here
            },
            Qt::QueuedConnection);
    });
}

}  // namespace plimsy

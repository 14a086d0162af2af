#include "app/core/act_door.h"

#include <QMetaObject>
#include <QThread>

namespace plimsy {

ActDoor& ActDoor::shared() {
    static ActDoor* door = new ActDoor;  // lives as long as the process
    return *door;
}

std::optional<ActDoor::Ticket> ActDoor::enter(const Key& key) {
    if (outstanding_.contains(key)) {
        Q_EMIT refused(QString::fromStdString(key.act), QString::fromStdString(key.subject));
        return std::nullopt;
    }
    const int generation = ++generation_;
    outstanding_.emplace(key, generation);
    Q_EMIT entered(QString::fromStdString(key.act), QString::fromStdString(key.subject));
    // The tally's ticket rides inside the door's, so the press gate sees the act run as long.
    return Ticket(nullptr, [key, generation, tally = ActTally::shared().begin()](const void*) {
        ActDoor& door = shared();
        if (QThread::currentThread() == door.thread())
            door.leave(key, generation);
        else
            QMetaObject::invokeMethod(
                &door, [key, generation] { shared().leave(key, generation); }, Qt::QueuedConnection);
    });
}

void ActDoor::leave(const Key& key, int generation) {
    const auto held = outstanding_.find(key);
    if (held == outstanding_.end() || held->second != generation) return;
    outstanding_.erase(held);
    Q_EMIT left(QString::fromStdString(key.act), QString::fromStdString(key.subject));
}

}  // namespace plimsy

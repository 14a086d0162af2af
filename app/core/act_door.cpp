#include "app/core/act_door.h"

#include <QMetaObject>
#include <QThread>

#include "app/core/act_names.h"

namespace plimsy {

// What the copies of a ticket share: the act's key, and the tally's count of it, until it ends.
struct ActDoor::Ticket::Held {
    Held(Key held, int made, ActTally::Ticket counted)
        : key(std::move(held)), generation(made), tally(std::move(counted)) {}
    ~Held() {
        if (!ended.exchange(true)) finish(QThread::currentThread() != shared().thread());
    }
    void finish(bool stray) {
        shared().leave(key, generation, stray);
        // On the window's thread the press gate hears of the end at once.
        tally.reset();
    }
    const Key key;
    const int generation;
    ActTally::Ticket tally;
    std::atomic<bool> ended = false;
};

void ActDoor::Ticket::end() const {
    if (held_ && !held_->ended.exchange(true)) held_->finish(QThread::currentThread() != shared().thread());
}

bool ActDoor::Ticket::holds() const {
    return held_ && !held_->ended.load();
}

ActDoor& ActDoor::shared() {
    static ActDoor* door = new ActDoor;  // lives as long as the process
    return *door;
}

std::optional<ActDoor::Ticket> ActDoor::enter(const Key& key) {
    // In every build: an act by a name off the list never runs, so none runs that a sweep of the
    // list cannot find (the act-name test finds such a name in the sources first).
    if (!act_names::known(key.act)) return std::nullopt;
    int generation = 0;
    {
        const std::lock_guard guard(lock_);
        if (!outstanding_.contains(key)) {
            generation = ++generation_;
            outstanding_.emplace(key, generation);
        }
    }
    if (generation == 0) {
        Q_EMIT refused(QString::fromStdString(key.act), QString::fromStdString(key.subject));
        return std::nullopt;
    }
    Q_EMIT entered(QString::fromStdString(key.act), QString::fromStdString(key.subject));
    // The tally's ticket rides inside the door's, so the press gate sees the act run as long.
    return Ticket(std::make_shared<Ticket::Held>(key, generation, ActTally::shared().begin()));
}

bool ActDoor::outstanding(const Key& key) const {
    const std::lock_guard guard(lock_);
    return outstanding_.contains(key);
}

int ActDoor::outstandingCount() const {
    const std::lock_guard guard(lock_);
    return static_cast<int>(outstanding_.size());
}

void ActDoor::leave(const Key& key, int generation, bool stray) {
    // The key is free as soon as the act ends: a request made right after is let in. Its end is
    // told on the window's thread.
    {
        const std::lock_guard guard(lock_);
        const auto held = outstanding_.find(key);
        if (held == outstanding_.end() || held->second != generation) return;
        outstanding_.erase(held);
    }
    if (stray) strays_.fetch_add(1);
    const auto tell = [this, key, stray] {
        if (stray) Q_EMIT strayed(QString::fromStdString(key.act), QString::fromStdString(key.subject));
        Q_EMIT left(QString::fromStdString(key.act), QString::fromStdString(key.subject));
    };
    if (QThread::currentThread() == thread())
        tell();
    else
        QMetaObject::invokeMethod(this, tell, Qt::QueuedConnection);
}

}  // namespace plimsy

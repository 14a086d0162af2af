// Hands work from any thread to the thread of one QObject (the window's thread for the models),
// for as long as that object lives. Workers and callbacks keep the relay, never the object:
// once the owner detaches, later posts are dropped, and posts already queued die with it.
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>

namespace plimsy {

class MainThreadRelay {
public:
    explicit MainThreadRelay(QObject* target) : target_(target) {}

    // Queues `work` to run on the target's thread; nothing when the target is gone. Any thread.
    void post(std::function<void()> work) const;
    // Called by the owner's destructor, before anything it owns is torn down.
    void detach();

private:
    mutable std::mutex lock_;
    QObject* target_;  // guarded by lock_
};

}  // namespace plimsy

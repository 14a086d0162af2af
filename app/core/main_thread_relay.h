// Hands work from any thread to the thread of one QObject (the window's thread for the models),
// for as long as that object lives. Workers and callbacks keep the relay, never the object:
// once the owner detaches, later posts are dropped, and posts already queued die with it.
// A post from another thread goes through the window's courier (window_courier.h), so the
// worker that posts never takes a lock the window's thread waits on.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

#include "app/core/window_courier.h"

namespace plimsy {

class MainThreadRelay {
public:
    // Made on the target's thread; made on the window's, it starts the courier.
    explicit MainThreadRelay(QObject* target);

    // Queues `work` to run on the target's thread; nothing when the target is gone. Any thread.
    void post(std::function<void()> work) const;
    // Called by the owner's destructor, before anything it owns is torn down.
    void detach();

private:
    std::shared_ptr<window_courier::Address> address_;
};

}  // namespace plimsy

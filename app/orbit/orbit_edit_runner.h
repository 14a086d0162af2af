// The People and Orbit pages' runner of the placing state's writes: each edit's write runs on the
// page's edits worker, one at a time in the order made, so the window's thread never waits on the
// sync host's lock, which the phone's pull holds while it seals and writes the sync files. The
// outcome goes back to the window's thread, where the placing state keeps the edit or rolls it
// back and says why, and the page refreshes.
//
// Every write holds the ticket its act entered the act door with (app/core/act_door.h) until
// its outcome is shown: a second request for the same act on the same person does nothing
// meanwhile, and the press gate shows the control busy. The page model hands the ticket in for
// the edit that makes the write (`Holding`); a write given without one is an act that went
// around the door. A page switch leaves the writes running; their outcome shows on the page when
// it comes back, as the page's model outlives its view. A quit asked while writes wait goes once
// they have landed (MacModel::requestQuit), so that one the disk refuses is asked about as any
// other; and the model's end waits for the worker, so none is dropped.
#pragma once

#include <QObject>

#include <functional>
#include <optional>

#include "app/core/act_door.h"
#include "app/core/worker_pool.h"
#include "signals/placing/mac_edit_runner.h"

namespace plimsy {

class OrbitEditRunner final : public MacEditRunner {
public:
    // `shown` runs on the window's thread with the outcome's handling, while the model lives.
    OrbitEditRunner(QObject* model, WorkerPool* worker,
                    std::function<void(const Done&, std::exception_ptr)> shown);

    void run(Write write, Done done) override;

    // While it lives, the writes given are held by the ticket; they keep it until shown.
    class Holding {
    public:
        Holding(OrbitEditRunner& runner, ActDoor::Ticket ticket) : runner_(runner) {
            runner_.ticket_ = std::move(ticket);
        }
        ~Holding() { runner_.ticket_.reset(); }
        Holding(const Holding&) = delete;
        Holding& operator=(const Holding&) = delete;

    private:
        OrbitEditRunner& runner_;
    };

private:
    std::optional<ActDoor::Ticket> ticket_;
    QObject* model_;
    WorkerPool* worker_;
    std::function<void(const Done&, std::exception_ptr)> shown_;
};

}  // namespace plimsy

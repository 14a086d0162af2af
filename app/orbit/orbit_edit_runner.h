// The People and Orbit pages' runner of the placing state's writes: each edit's write runs on the
// page's edits worker, one at a time in the order made, so the window's thread never waits on the
// sync host's lock, which the phone's pull holds while it seals and writes the sync files. The
// outcome goes back to the window's thread, where the placing state keeps the edit or rolls it
// back and says why, and the page refreshes.
//
// Every edit holds an act ticket until its outcome is shown: the press gate shows its control busy
// and drops a second press on it meanwhile. A page switch leaves the writes running; their outcome
// shows on the page when it comes back, as the page's model outlives its view. A quit asked while
// writes wait goes once they have landed (MacModel::requestQuit), so that one the disk refuses is
// asked about as any other; and the model's end waits for the worker, so none is dropped.
#pragma once

#include <QObject>
#include <QThreadPool>

#include <functional>

#include "signals/placing/mac_edit_runner.h"

namespace plimsy {

class OrbitEditRunner final : public MacEditRunner {
public:
    // `shown` runs on the window's thread with the outcome's handling, while the model lives.
    OrbitEditRunner(QObject* model, QThreadPool* worker,
                    std::function<void(const Done&, std::exception_ptr)> shown);

    void run(Write write, Done done) override;

private:
    QObject* model_;
    QThreadPool* worker_;
    std::function<void(const Done&, std::exception_ptr)> shown_;
};

}  // namespace plimsy

#include "app/orbit/orbit_saves.h"

#include <QCoreApplication>

#include "app/core/worker_pool.h"

namespace plimsy::OrbitSaves {

namespace {

WorkerPool& pool() {
    // Made once and never destroyed: a page model destroyed as the program ends still waits on
    // it. The saving thread, once made, stays: a thread made later would take on the limits of
    // whichever thread asked for it. The application waits for the saves queued as it quits.
    static WorkerPool* const saves = [] {
        auto* made = new WorkerPool;
        made->setMaxThreadCount(1);
        made->setExpiryTimeout(-1);
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [made] { made->waitForDone(); });
        return made;
    }();
    return *saves;
}

}  // namespace

void run(std::function<void()> save) {
    pool().start(std::move(save));
}

void waitForDone() {
    pool().waitForDone();
}

}  // namespace plimsy::OrbitSaves

#include "app/orbit/orbit_saves.h"

#include <QThreadPool>

namespace plimsy::OrbitSaves {

namespace {

struct SavePool {
    QThreadPool pool;
    SavePool() {
        pool.setMaxThreadCount(1);
        // The saving thread, once made, stays: a thread made later would take on the limits of
        // whichever thread asked for it.
        pool.setExpiryTimeout(-1);
    }
    // Writes what is still queued before the application exits.
    ~SavePool() { pool.waitForDone(); }
};

QThreadPool& pool() {
    static SavePool saves;
    return saves.pool;
}

}  // namespace

void run(std::function<void()> save) { pool().start(std::move(save)); }

void waitForDone() { pool().waitForDone(); }

}  // namespace plimsy::OrbitSaves

/*
 * Numbers each act, keeps it in a set while it runs, and signals its start and end.
 */
#include "app/core/act_tally.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace plimsy {

ActTally& ActTally::shared() {
    static ActTally* tally = new ActTally;  // lives as long as the process
    return *tally;
}

ActTally::Ticket ActTally::begin() {
    const int act = ++next_;
    running_.insert(act);
    Q_EMIT started(act);
    // The pointer is null, yet the deleter runs as the last copy goes; a live ticket still tests
    // false.
    return Ticket(nullptr, [act](const void*) {
        ActTally& tally = shared();
        if (QThread::currentThread() == tally.thread())
            tally.end(act);
        else
            QMetaObject::invokeMethod(
                &tally, [act] { shared().end(act); }, Qt::QueuedConnection);
    });
}

void ActTally::end(int act) {
    if (running_.erase(act) > 0) Q_EMIT ended(act);
}

}  // namespace plimsy

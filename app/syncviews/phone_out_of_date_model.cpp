/*
 * Compares what the server heard last with this build's number, through two replaceable functions,
 * and keeps the answer in shows_. Setting active runs the timer that repeats the comparison, and
 * showsChanged goes out only when the answer differs.
 */
#include "app/syncviews/phone_out_of_date_model.h"
#include "app/syncviews/redraw_while_shown.h"

#include <QTimer>

#include "local-sync/sync_server.h"
#include "signals/synchost/mac_sync_pairing_line.h"

namespace plimsy {

MacPhoneOutOfDateModel::MacPhoneOutOfDateModel(QObject* parent)
    : QObject(parent),
      heard_([] { return SyncServer::heard().last(); }),
      mine_([] { return SyncBuild::current(); }),
      redraw_(new QTimer(this)) {
    redraw_->setInterval(MacPhoneOutOfDate::redrawMs);
    connect(redraw_, &QTimer::timeout, this, &MacPhoneOutOfDateModel::look);
}

void MacPhoneOutOfDateModel::setSources(Heard heard, Mine mine) {
    heard_ = std::move(heard);
    mine_ = std::move(mine);
    look();
}

bool MacPhoneOutOfDateModel::active() const {
    return redraw_->isActive();
}

void MacPhoneOutOfDateModel::setActive(bool value) {
    if (!redrawWhileShown(*redraw_, value)) return;
    // The timer first fires a full interval after it starts, so without this look the line could
    // show a stale answer until then.
    if (value) look();
    Q_EMIT activeChanged();
}

void MacPhoneOutOfDateModel::look() {
    const bool shows = MacPhoneOutOfDate::shows(heard_(), mine_());
    if (shows == shows_) return;
    shows_ = shows;
    Q_EMIT showsChanged();
}

}  // namespace plimsy

#include "app/handoff/handoff_opener.h"

#include <string>

#include "app/core/act_door.h"
#include "app/core/act_names.h"
#include "people/handoff/desktop_apps.h"
#include "people/handoff/mac_handoff.h"

namespace plimsy {

HandoffOpener::HandoffOpener(std::shared_ptr<DesktopApps> desktop, QObject* parent)
    : QObject(parent), desktop_(std::move(desktop)) {}

HandoffOpener::~HandoffOpener() {
    relay_->detach();
    worker_.waitForDone();
}

bool HandoffOpener::open(const QString& link) {
    if (link.isEmpty() || !desktop_) return false;
    const std::optional<Url> url = Url::parse(link.toStdString());
    // The comparison is exact: "TEL:" is not a hand-off scheme.
    if (!url || !url->scheme() || !Handoff::schemes().count(*url->scheme())) return false;
    // An act at the door, held until the desktop has been asked: the same link asked for again
    // meanwhile (a second press on the card's Message) is taken and does nothing; once handed
    // over, the same link is a new message.
    std::optional<ActDoor::Ticket> ticket =
        ActDoor::shared().enter(std::string(act_names::handoffOf(*url->scheme())), link.toStdString());
    if (!ticket) return true;
    worker_.run<bool>(
        relay_, [desktop = desktop_, parsed = *url] { return Handoff::open(parsed, *desktop); },
        [this, link, ticket = std::move(*ticket)](bool opened) mutable {
            ticket.end();
            Q_EMIT finished(link, opened);
        });
    return true;
}

}  // namespace plimsy

#include "app/handoff/handoff_opener.h"

#include <string>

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
    worker_.run<bool>(
        relay_, [desktop = desktop_, parsed = *url] { return Handoff::open(parsed, *desktop); },
        [this, link](bool opened) { Q_EMIT finished(link, opened); });
    return true;
}

}  // namespace plimsy

/*
 * Asks the desktop to open a page and turns a refusal into a notice, which stays until a later
 * page opens or it is dismissed.
 */
#include "app/handoff/web_page_opener.h"

#include <optional>
#include <string>
#include <string_view>

#include "people/handoff/desktop_apps.h"
#include "signals/orbit-map/mac_orbit_map_copy.h"

namespace plimsy {

WebPageOpener::WebPageOpener(std::shared_ptr<DesktopApps> desktop, QObject* parent)
    : QObject(parent), desktop_(std::move(desktop)) {}

bool WebPageOpener::open(const QUrl& page) {
    const std::optional<Url> url = Url::parse(page.toString().toStdString());
    // A page that doesn't parse, or a null desktop, counts as refused without the desktop being
    // asked.
    const bool opened = url && desktop_ && desktop_->openDefault(*url);
    if (opened) {
        dismissNotice();
        return true;
    }
    const std::string_view words = MacOrbitMapCopy::handoffNotOpened(page.scheme().toStdString());
    notice_ = QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
    ++noticeSerial_;
    Q_EMIT noticeChanged();
    return false;
}

void WebPageOpener::dismissNotice() {
    // With no notice up, a successful open emits nothing.
    if (notice_.isEmpty()) return;
    notice_.clear();
    Q_EMIT noticeChanged();
}

}  // namespace plimsy

/*
 * Turns the sources' keys into one shown notice. follow stamps a changed key with the current page
 * and the next number, setPage moves the page, and both end in update, which picks the winner and
 * emits only on a difference.
 */
#include "app/PlimsyWindow/window_notices.h"

#include <algorithm>
#include <utility>

namespace plimsy {

void WindowNotices::take(const QString& name, Saying saying) {
    sources_.push_back({name, std::move(saying), {}, {}, 0});
    follow(name);
}

void WindowNotices::follow(const QString& name) {
    auto source =
        std::find_if(sources_.begin(), sources_.end(), [&](const Source& each) { return each.name == name; });
    if (source == sources_.end()) return;
    const QString now = source->saying ? source->saying() : QString();
    // An unchanged key ends here, so repeated calls don't renumber a standing notice.
    if (now == source->told) return;
    source->told = now;
    if (now.isEmpty()) {
        source->at = 0;
        source->page.clear();
    } else {
        source->page = page_;
        source->at = ++sayings_;
    }
    update();
}

void WindowNotices::setPage(const QString& page) {
    if (page == page_) return;
    page_ = page;
    update();
}

QString WindowNotices::pageOf(const QString& name) const {
    for (const Source& source : sources_)
        if (source.name == name) return source.page;
    return {};
}

void WindowNotices::update() {
    const Source* last = nullptr;
    for (const Source& source : sources_)
        if (source.at > 0 && source.page == page_ && (!last || source.at > last->at)) last = &source;
    const QString shown = last ? last->name : QString();
    const int at = last ? last->at : 0;
    // Each saying is shown as it is said, on its page: one shown again later was told then.
    const bool fresh = at > shownBefore_;
    // Say 1 on one page, then 2 on another, and the mark is 2; back on the first page 1 shows with
    // fresh false, as 1 > 2 fails.
    shownBefore_ = std::max(shownBefore_, at);
    if (shown == shown_ && at == shownAt_ && fresh == fresh_) return;
    shown_ = shown;
    shownAt_ = at;
    fresh_ = fresh;
    Q_EMIT shownChanged();
}

}  // namespace plimsy

// The People and Orbit pages' notice: the toast's words and acts, and the sayings with an end.
#include "app/orbit/orbit_notice.h"

#include <string>
#include <utility>

#include "signals/orbit-map/mac_orbit_map_copy.h"

namespace plimsy {

OrbitNotice::OrbitNotice(Needs needs, QObject* parent) : QObject(parent), needs_(std::move(needs)) {}

QString OrbitNotice::text() const {
    return shown() ? QString::fromStdString(needs_.placing->toast()->text) : QString();
}

QString OrbitNotice::detail() const {
    return shown() && needs_.placing->toast()->detail
               ? QString::fromStdString(*needs_.placing->toast()->detail)
               : QString();
}

void OrbitNotice::undo() {
    needs_.undo();
}

void OrbitNotice::dismiss() {
    needs_.edit([](MacPlacing& placing) { placing.dismissToast(); });
}

void OrbitNotice::reportNotOpened(const QString& link) {
    // The part before the first colon: "tel:123" gives "tel", and a link without a colon gives the
    // whole text.
    const std::string scheme = link.section(QLatin1Char(':'), 0, 0).toStdString();
    tell(MacPlacingToast{MacPlacingToast::Kind::failed,
                         std::string(MacOrbitMapCopy::handoffNotOpened(scheme)), std::nullopt, false},
         End::replaced);
}

void OrbitNotice::tell(MacPlacingToast toast, End end) {
    needs_.edit([&](MacPlacing& placing) { tellIn(placing, std::move(toast), end); });
}

void OrbitNotice::lift(End end) {
    // Asked before the edit, so a lift that has nothing to end makes no change of the placing
    // state.
    if (stands(end)) needs_.edit([&](MacPlacing& placing) { liftIn(placing, end); });
}

void OrbitNotice::tellIn(MacPlacing& placing, MacPlacingToast toast, End end) {
    placing.say(std::move(toast));
    // Read after say(), so that the number kept belongs to this toast and not to the one before.
    saying_ = placing.sayings();
    end_ = end;
}

void OrbitNotice::liftIn(MacPlacing& placing, End end) {
    if (!stands(end)) return;
    placing.dismissToast();
    saying_ = 0;
}

void OrbitNotice::endAll() {
    // Ends the toast on show whoever said it, without looking at saying_ or end_.
    if (shown()) dismiss();
}

bool OrbitNotice::stands(End end) const {
    // If saying_ is 5 and sayings() has moved on to 6, another toast has taken the place and a
    // lift leaves it alone; a saying_ of 0 means there is none to lift.
    return shown() && saying_ != 0 && needs_.placing->sayings() == saying_ && end_ == end;
}

}  // namespace plimsy

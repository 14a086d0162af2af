/*
 * Reads the dock's words straight from the placing state on each call and turns its gestures into
 * edits of that state. Choosing or leaving a Type goes through `edit`, while placing goes through
 * `act` under dockKey(). No method here emits changed(), so the dock's owner has to after an edit,
 * or bound text goes stale.
 */
#include "app/orbit/orbit_dock.h"

#include <cstdint>

#include "signals/compose/compose_copy.h"
#include "signals/placing/mac_placing.h"

namespace plimsy {

OrbitDock::OrbitDock(Needs needs, QObject* parent) : QObject(parent), needs_(std::move(needs)) {}

QString OrbitDock::dockTypeName() const {
    const auto& type = needs_.placing->dockType();
    return type ? QString::fromUtf8(rawValue(*type)) : QString();
}

QString OrbitDock::dockLineText() const {
    return QString::fromStdString(needs_.placing->dockLine());
}

QString OrbitDock::dockComposeText() const {
    return QString::fromStdString(
        MacComposeCopy::dockCompose(static_cast<std::int64_t>(needs_.placing->selection().size())));
}

QString OrbitDock::dockComposeTooltipText() const {
    return QString::fromStdString(
        MacComposeCopy::dockComposeTooltip(static_cast<std::int64_t>(needs_.placing->selection().size())));
}

void OrbitDock::dockPick(const QString& layer) {
    const auto picked = layerFromRaw(layer.toStdString());
    if (!picked) return;
    needs_.edit([&](MacPlacing& placing) { placing.dockPick(*picked); });
}

void OrbitDock::dockRepick() {
    needs_.edit([](MacPlacing& placing) { placing.dockRepick(); });
}

void OrbitDock::dockPlace(int ring) {
    // Checked while still signed: cast to size_t first, -1 would become a huge index.
    if (ring < 0 || ring >= static_cast<int>(allRings.size())) return;
    needs_.act(dockKey(),
               [&](MacPlacing& placing) { placing.dockPlace(allRings[static_cast<std::size_t>(ring)]); });
}

ActDoor::Key OrbitDock::dockKey() const {
    const MacPlacing& placing = *needs_.placing;
    std::string ids;
    // Ids a and b under Type t give the key text "t|a,b"; the ring is left out, so another ring
    // for the same people is the same act.
    for (const std::string& each : placing.selection()) ids += (ids.empty() ? "" : ",") + each;
    const std::string type = placing.dockType() ? std::string(rawValue(*placing.dockType())) : std::string();
    return {"placing.dock", type + "|" + ids};
}

}  // namespace plimsy

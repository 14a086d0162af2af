// The orbit page model's placing and label actions as the views call them, and the words the
// page shows of the placing state.
#include "app/orbit/orbit_page_model.h"

#include <QVariantMap>

#include <algorithm>
#include <variant>

#include "app/core/qt_name.h"
#include "app/orbit/orbit_act_keys.h"
#include "people/base/drawn_name.h"
#include "signals/cards/mac_people_copy.h"
#include "signals/orbit-map/mac_orbit_map_copy.h"
#include "signals/placing/mac_edit_copy.h"

namespace plimsy {

namespace {

std::string id(const QString& text) {
    return text.toStdString();
}

// A name that is no layer comes back as none. The acts that change a line, and removeHelp, stop
// there; focusLine passes the none on.
std::optional<Layer> layerOf(const QString& raw) {
    return layerFromRaw(raw.toStdString());
}

}  // namespace

// Selecting goes straight through editPlacing, which refreshes the shown rows and emits
// placingChanged; it takes no ActDoor ticket, so quick repeated ticks are not held back.
void MacOrbitModel::toggleSelect(const QString& row) {
    editPlacing([&](MacPlacing& placing) { placing.toggleSelect(id(row)); });
}

void MacOrbitModel::openLinkedInProfile(const QString& row) {
    if (!openLinkedIn) return;
    const MacPersonRow* person = placing_.row(id(row));
    if (!person) return;
    openLinkedIn(person->keys);
}

// A row not found and a row without a business line both answer exists false, ring -1 and no kind.
// A line whose ring is not set also gives -1, so exists is what tells the two apart.
OrbitBusinessLine MacOrbitModel::businessLine(const QString& row) const {
    const MacPersonRow* person = placing_.row(id(row));
    const auto line = person ? person->line(Layer::business) : std::nullopt;
    OrbitBusinessLine answer;
    answer.exists = line.has_value();
    answer.ring = line && line->ring ? static_cast<int>(*line->ring) : -1;
    answer.kind = line && line->kind ? QString::fromUtf8(rawValue(*line->kind)) : QString();
    return answer;
}

QString MacOrbitModel::removeHelp(const QString& row, const QString& layer) const {
    const MacPersonRow* person = placing_.row(id(row));
    const auto picked = layerOf(layer);
    if (!person || !picked) return {};
    return QtText::of(MacPeopleCopy::removed(*picked, DrawnName::of(person->name)));
}

void MacOrbitModel::setRing(const QString& row, const QString& layer, int ring) {
    const auto picked = layerOf(layer);
    // The ring is a position in allRings, counted from 0. The range is checked before the indexing
    // below, so the -1 that businessLine gives for no ring changes nothing here.
    if (!picked || ring < 0 || ring >= static_cast<int>(allRings.size())) return;
    actOnPlacing(OrbitActKeys::ring(id(row), *picked, allRings[static_cast<std::size_t>(ring)]),
                 [&](MacPlacing& placing) {
                     placing.setRing(id(row), *picked, allRings[static_cast<std::size_t>(ring)]);
                 });
}

void MacOrbitModel::cyclePull(const QString& row, const QString& layer) {
    const auto picked = layerOf(layer);
    if (!picked) return;
    // The key holds no pull, as the next one depends on where the line stands: a second press on
    // the same line while the first is outstanding is dropped, not queued.
    actOnPlacing(OrbitActKeys::line("placing.pull", id(row), *picked),
                 [&](MacPlacing& placing) { placing.cyclePull(id(row), *picked); });
}

void MacOrbitModel::removeLine(const QString& row, const QString& layer) {
    const auto picked = layerOf(layer);
    if (!picked) return;
    actOnPlacing(OrbitActKeys::line("placing.removeType", id(row), *picked),
                 [&](MacPlacing& placing) { placing.remove(id(row), *picked); });
}

void MacOrbitModel::focusLine(const QString& row, const QString& layer) {
    editPlacing([&](MacPlacing& placing) { placing.focusLine(id(row), layerOf(layer)); });
}

// The toast's Undo arrives here too, through the function the constructor hands OrbitNotice, so
// every way to undo shares one key.
void MacOrbitModel::undo() {
    // One undo at a time: a second, while the first is written, would take back the step before
    // it. The window holds such a press (Ctrl+Z again, Undo pressed again) and makes it once the
    // first has ended.
    actOnPlacing(OrbitActKeys::undo(), [](MacPlacing& placing) { placing.undo(); });
}

bool MacOrbitModel::handleKey(const QString& characters, bool command) {
    const auto key = MacPlacingKey::from(characters.toStdString(), command);
    if (!key) return false;
    const std::vector<std::string> order = shownIDs();
    return handlePlacingKey(*key, order);
}

void MacOrbitModel::keysEnteredGrid() {
    const std::vector<std::string> order = shownIDs();
    // Asked before the edit, so that entering the grid with nothing to move costs no refresh and
    // no placingChanged.
    if (!placing_.focusAtEnd(order)) return;
    editPlacing([&](MacPlacing& placing) { placing.reenterFocus(order); });
}

void MacOrbitModel::placeButton() {
    if (!placing_.selection().empty() || filter_.unplacedOnly) return;
    setUnplacedOnly(true);
}

void MacOrbitModel::clearSelection() {
    editPlacing([](MacPlacing& placing) { placing.clearSelection(); });
}

// Names the act a key would make on the focused line, or none for keys that set neither ring nor
// pull.
std::optional<ActDoor::Key> MacOrbitModel::keyAct(const MacPlacingKey& key) const {
    const auto* ring = std::get_if<MacPlacingKey::SetRing>(&key.value);
    const auto* pull = std::get_if<MacPlacingKey::SetPull>(&key.value);
    if (!ring && !pull) return std::nullopt;
    const std::string row = placing_.focus() ? placing_.focus()->row : std::string();
    const std::optional<Layer> layer = placing_.focus() ? placing_.focus()->layer : std::nullopt;
    // The same key setRing makes, so a ring set by keyboard and by the view counts as one act
    // while it is outstanding.
    if (ring && layer) return OrbitActKeys::ring(row, *layer, ring->ring);
    ActDoor::Key act{ring ? "placing.ring" : "placing.setPull", row};
    // The subject grows as row|layer|value; a focus on no layer leaves row|value.
    if (layer) act.subject += "|" + std::string(rawValue(*layer));
    act.subject += "|" + std::string(ring ? rawValue(ring->ring) : rawValue(pull->pull));
    return act;
}

bool MacOrbitModel::handlePlacingKey(const MacPlacingKey& key, const std::vector<std::string>& order) {
    bool acted = false;
    const auto handle = [&](MacPlacing& placing) { acted = placing.handle(key, order); };
    // The key is made from the focus as it stands before the edit, which may move it. Both
    // branches run handle before they return, so acted is set by the end.
    if (const std::optional<ActDoor::Key> act = keyAct(key)) {
        if (!actOnPlacing(*act, handle)) return true;  // the same act is still outstanding: taken, as nothing
    } else {
        editPlacing(handle);
    }
    return acted;
}

// An empty list answers false, where all_of alone would say true.
bool MacOrbitModel::allShownSelected() const {
    // As MacPlacing::allSelected over shownIDs(), without a copy of every shown id per ask.
    if (shown_.empty() || placing_.selection().empty()) return false;
    // shown_ holds positions in people(), not ids; editPlacing rebuilds it after each edit, which
    // keeps them matching the rows.
    return std::ranges::all_of(shown_, [&](std::size_t index) {
        return placing_.selection().contains(placing_.people()[index].id);
    });
}

QString MacOrbitModel::focusedRow() const {
    return placing_.focus() ? QString::fromStdString(placing_.focus()->row) : QString();
}

}  // namespace plimsy

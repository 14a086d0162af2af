// The orbit page model's placing and label actions as the views call them, and the words the
// page shows of the placing state.
#include "app/orbit/orbit_page_model.h"

#include <QVariantMap>

#include <algorithm>
#include <map>
#include <variant>

#include "app/core/qt_name.h"
#include "people/base/drawn_name.h"
#include "signals/cards/mac_people_copy.h"
#include "signals/compose/compose_copy.h"
#include "signals/grid/mac_added.h"
#include "signals/grid/mac_orbit_grid.h"
#include "signals/orbit-map/mac_orbit_map_copy.h"
#include "signals/placing/mac_edit_copy.h"
#include "signals/shell/mac_nav_words.h"

namespace plimsy {

namespace {

std::string id(const QString& text) {
    return text.toStdString();
}

std::optional<Layer> layerOf(const QString& raw) {
    return layerFromRaw(raw.toStdString());
}

std::optional<SyncLabelEdit::Field> fieldOf(const QString& raw) {
    if (raw == QLatin1String("tags")) return SyncLabelEdit::Field::tags;
    if (raw == QLatin1String("city")) return SyncLabelEdit::Field::city;
    if (raw == QLatin1String("crews")) return SyncLabelEdit::Field::crews;
    return std::nullopt;
}

QString fieldName(SyncLabelEdit::Field field) {
    switch (field) {
        case SyncLabelEdit::Field::tags:
            return QStringLiteral("tags");
        case SyncLabelEdit::Field::city:
            return QStringLiteral("city");
        case SyncLabelEdit::Field::crews:
            return QStringLiteral("crews");
    }
    return {};
}

}  // namespace

void MacOrbitModel::toggleSelect(const QString& row) {
    editPlacing([&](MacPlacing& placing) { placing.toggleSelect(id(row)); });
}

void MacOrbitModel::openLinkedInProfile(const QString& row) {
    if (!openLinkedIn) return;
    const MacPersonRow* person = placing_.row(id(row));
    if (!person) return;
    openLinkedIn(person->keys);
}

void MacOrbitModel::tapPlace(const QString& row) {
    editPlacing([&](MacPlacing& placing) { placing.tapPlace(id(row)); });
}

void MacOrbitModel::tapAddType(const QString& row) {
    editPlacing([&](MacPlacing& placing) { placing.tapAddType(id(row)); });
}

void MacOrbitModel::closePicker() {
    editPlacing([](MacPlacing& placing) { placing.closePicker(); });
}

void MacOrbitModel::pickType(const QString& layer) {
    const auto picked = layerOf(layer);
    if (!picked) return;
    const std::string row = placing_.picker() ? placing_.picker()->row : std::string();
    actOnPlacing(lineKey("placing.addType", row, *picked),
                 [&](MacPlacing& placing) { placing.pickType(*picked); });
}

void MacOrbitModel::closeKindAsk() {
    editPlacing([](MacPlacing& placing) { placing.closeKindAsk(); });
}

void MacOrbitModel::setKind(const QString& row, const QString& kind) {
    const std::optional<BusinessKind> chosen = businessKindFromRaw(kind.toStdString());
    if (!kind.isEmpty() && !chosen) return;
    actOnPlacing({"placing.kind", id(row)}, [&](MacPlacing& placing) { placing.setKind(id(row), chosen); });
}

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

void MacOrbitModel::skipKind() {
    if (!placing_.kindAsk()) return;
    actOnPlacing({"placing.kind", placing_.kindAsk()->row}, [](MacPlacing& placing) { placing.skipKind(); });
}

void MacOrbitModel::setRing(const QString& row, const QString& layer, int ring) {
    const auto picked = layerOf(layer);
    if (!picked || ring < 0 || ring >= static_cast<int>(allRings.size())) return;
    actOnPlacing(ringKey(id(row), *picked, allRings[static_cast<std::size_t>(ring)]),
                 [&](MacPlacing& placing) {
                     placing.setRing(id(row), *picked, allRings[static_cast<std::size_t>(ring)]);
                 });
}

void MacOrbitModel::cyclePull(const QString& row, const QString& layer) {
    const auto picked = layerOf(layer);
    if (!picked) return;
    actOnPlacing(lineKey("placing.pull", id(row), *picked),
                 [&](MacPlacing& placing) { placing.cyclePull(id(row), *picked); });
}

void MacOrbitModel::removeLine(const QString& row, const QString& layer) {
    const auto picked = layerOf(layer);
    if (!picked) return;
    actOnPlacing(lineKey("placing.removeType", id(row), *picked),
                 [&](MacPlacing& placing) { placing.remove(id(row), *picked); });
}

void MacOrbitModel::focusLine(const QString& row, const QString& layer) {
    editPlacing([&](MacPlacing& placing) { placing.focusLine(id(row), layerOf(layer)); });
}

void MacOrbitModel::undo() {
    // One undo at a time: a second, while the first is written, would take back the step before.
    actOnPlacing(undoKey(), [](MacPlacing& placing) { placing.undo(); });
}

void MacOrbitModel::dismissToast() {
    editPlacing([](MacPlacing& placing) { placing.dismissToast(); });
}

void MacOrbitModel::reportNotOpened(const QString& link) {
    const std::string scheme = link.section(QLatin1Char(':'), 0, 0).toStdString();
    editPlacing([&](MacPlacing& placing) {
        placing.say(MacPlacingToast{MacPlacingToast::Kind::failed,
                                    std::string(MacOrbitMapCopy::handoffNotOpened(scheme)), std::nullopt,
                                    false});
    });
}

bool MacOrbitModel::handleKey(const QString& characters, bool command) {
    const auto key = MacPlacingKey::from(characters.toStdString(), command);
    if (!key) return false;
    const std::vector<std::string> order = shownIDs();
    return handlePlacingKey(*key, order);
}

void MacOrbitModel::keysEnteredGrid() {
    const std::vector<std::string> order = shownIDs();
    if (!placing_.focusAtEnd(order)) return;
    editPlacing([&](MacPlacing& placing) { placing.reenterFocus(order); });
}

void MacOrbitModel::placeButton() {
    if (!placing_.selection().empty() || filter_.unplacedOnly) return;
    setUnplacedOnly(true);
}

void MacOrbitModel::dockPick(const QString& layer) {
    const auto picked = layerOf(layer);
    if (!picked) return;
    editPlacing([&](MacPlacing& placing) { placing.dockPick(*picked); });
}

void MacOrbitModel::dockRepick() {
    editPlacing([](MacPlacing& placing) { placing.dockRepick(); });
}

void MacOrbitModel::dockPlace(int ring) {
    if (ring < 0 || ring >= static_cast<int>(allRings.size())) return;
    actOnPlacing(dockKey(),
                 [&](MacPlacing& placing) { placing.dockPlace(allRings[static_cast<std::size_t>(ring)]); });
}

void MacOrbitModel::clearSelection() {
    editPlacing([](MacPlacing& placing) { placing.clearSelection(); });
}

QString MacOrbitModel::dockTypeName() const {
    return placing_.dockType() ? QString::fromUtf8(rawValue(*placing_.dockType())) : QString();
}

QString MacOrbitModel::dockComposeText() const {
    return QString::fromStdString(
        MacComposeCopy::dockCompose(static_cast<std::int64_t>(placing_.selection().size())));
}

QString MacOrbitModel::dockComposeTooltipText() const {
    return QString::fromStdString(
        MacComposeCopy::dockComposeTooltip(static_cast<std::int64_t>(placing_.selection().size())));
}

void MacOrbitModel::openEditor(const QString& row, const QString& field, bool inCard) {
    if (const auto found = fieldOf(field)) setEditor(MacOpenEditor{id(row), *found, inCard});
}

void MacOrbitModel::closeEditor() {
    setEditor(std::nullopt);
}

QVariantList MacOrbitModel::tagChoicesFor(const QString& row) {
    QVariantList choices;
    for (const std::string& tag : tagChoices(id(row)))
        choices.push_back(QVariantMap{{"tag", QString::fromStdString(tag)},
                                      {"title", QString::fromStdString(DrawnName::of(tag))}});
    return choices;
}

bool MacOrbitModel::hasTag(const QString& row, const QString& tag) const {
    return placing_.hasTag(id(row), tag.toStdString());
}

void MacOrbitModel::toggleTag(const QString& row, const QString& tag) {
    actOnPlacing({"labels.tag", id(row) + "|" + tag.toStdString()},
                 [&](MacPlacing& placing) { placing.toggleTag(id(row), tag.toStdString()); });
}

void MacOrbitModel::addTag(const QString& row, const QString& text) {
    actOnPlacing({"labels.tag", id(row) + "|" + text.trimmed().toStdString()},
                 [&](MacPlacing& placing) { placing.addTag(id(row), text.toStdString()); });
}

void MacOrbitModel::setCity(const QString& row, const QString& text) {
    const std::optional<std::string> city =
        text.trimmed().isEmpty() ? std::nullopt : std::optional<std::string>(text.toStdString());
    actOnPlacing({"labels.city", id(row)}, [&](MacPlacing& placing) { placing.setCity(id(row), city); });
}

void MacOrbitModel::toggleCrew(const QString& row, const QString& crewID) {
    actOnPlacing({"labels.crew", id(row) + "|" + crewID.toStdString()},
                 [&](MacPlacing& placing) { placing.toggleCrew(id(row), crewID.toStdString()); });
}

void MacOrbitModel::newCrew(const QString& row, const QString& name) {
    actOnPlacing({"labels.newCrew", id(row) + "|" + name.trimmed().toStdString()},
                 [&](MacPlacing& placing) { placing.newCrew(id(row), name.toStdString()); });
}

ActDoor::Key MacOrbitModel::undoKey() {
    return {"placing.undo", "people"};
}

std::optional<ActDoor::Key> MacOrbitModel::keyAct(const MacPlacingKey& key) const {
    const auto* ring = std::get_if<MacPlacingKey::SetRing>(&key.value);
    const auto* pull = std::get_if<MacPlacingKey::SetPull>(&key.value);
    if (!ring && !pull) return std::nullopt;
    const std::string row = placing_.focus() ? placing_.focus()->row : std::string();
    const std::optional<Layer> layer = placing_.focus() ? placing_.focus()->layer : std::nullopt;
    if (ring && layer) return ringKey(row, *layer, ring->ring);
    ActDoor::Key act{ring ? "placing.ring" : "placing.setPull", row};
    if (layer) act.subject += "|" + std::string(rawValue(*layer));
    act.subject += "|" + std::string(ring ? rawValue(ring->ring) : rawValue(pull->pull));
    return act;
}

bool MacOrbitModel::handlePlacingKey(const MacPlacingKey& key, const std::vector<std::string>& order) {
    bool acted = false;
    const auto handle = [&](MacPlacing& placing) { acted = placing.handle(key, order); };
    if (const std::optional<ActDoor::Key> act = keyAct(key)) {
        if (!actOnPlacing(*act, handle)) return true;  // the same act is still outstanding: taken, as nothing
    } else {
        editPlacing(handle);
    }
    return acted;
}

ActDoor::Key MacOrbitModel::dockKey() const {
    std::string ids;
    for (const std::string& each : placing_.selection()) ids += (ids.empty() ? "" : ",") + each;
    const std::string type =
        placing_.dockType() ? std::string(rawValue(*placing_.dockType())) : std::string();
    return {"placing.dock", type + "|" + ids};
}

bool MacOrbitModel::canEditLabels(const QString& row) const {
    return placing_.canEdit(id(row));
}

QString MacOrbitModel::labelsWhy(const QString& row) const {
    const auto why = placing_.unplacedWhy(id(row));
    return why ? QString::fromStdString(*why) : QString();
}

QVariantList MacOrbitModel::crewChoicesFor(const QString& row) const {
    QVariantList crews;
    const MacPersonRow* person = placing_.row(id(row));
    for (const MacCrewChoice& crew : placing_.crewChoices()) {
        QVariantMap entry;
        entry["id"] = QString::fromStdString(crew.id);
        entry["name"] = QString::fromStdString(DrawnName::of(crew.name));
        entry["member"] = person && std::find(person->crewIDs.begin(), person->crewIDs.end(), crew.id) !=
                                        person->crewIDs.end();
        entry["smart"] = crew.smart;
        crews.push_back(entry);
    }
    return crews;
}

QString MacOrbitModel::editorNote() const {
    const auto note = MacEditCopy::readOnly(placing_.editing());
    return note ? QString::fromStdString(*note) : QString();
}

QString MacOrbitModel::editWord(const QString& key) const {
    static const std::map<QString, const char*> words{
        {"other", MacEditCopy::other},
        {"otherPrompt", MacEditCopy::otherPrompt},
        {"contactsFooter", MacEditCopy::contactsFooter},
        {"cityPrompt", MacEditCopy::cityPrompt},
        {"newCity", MacEditCopy::newCity},
        {"clearCity", MacEditCopy::clearCity},
        {"newCrew", MacEditCopy::newCrew},
        {"newCrewPrompt", MacEditCopy::newCrewPrompt},
        {"smartCrew", MacEditCopy::smartCrew},
        {"noCrewsYet", MacEditCopy::noCrewsYet},
    };
    const auto found = words.find(key);
    return found == words.end() ? QString() : QString::fromUtf8(found->second);
}

QString MacOrbitModel::editorTitle(const QString& row, const QString& field) const {
    const MacPersonRow* person = placing_.row(id(row));
    // The first name as the editor's head draws it: in one line, isolated.
    const std::string name = person ? DrawnName::of(person->firstName) : std::string();
    if (field == QLatin1String("tags")) return QString::fromStdString(MacEditCopy::tagsTitle(name));
    if (field == QLatin1String("city")) return QString::fromStdString(MacEditCopy::cityTitle(name));
    return QString::fromStdString(MacEditCopy::crewsTitle(name));
}

std::vector<MacGridOptions::Value> MacOrbitModel::cityMatches(
    const std::vector<MacGridOptions::Value>& options, std::string_view query) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!query.empty() && blank(query.front())) query.remove_prefix(1);
    while (!query.empty() && blank(query.back())) query.remove_suffix(1);
    const std::string folded = MacPersonRow::fold(query);
    if (folded.empty()) return options;
    std::vector<MacGridOptions::Value> matches;
    for (const MacGridOptions::Value& option : options)
        if (MacPersonRow::fold(option.name).find(folded) != std::string::npos) matches.push_back(option);
    return matches;
}

QVariantList MacOrbitModel::cityRail(const QString& query) {
    QVariantList rail;
    for (const MacGridOptions::Value& city : cityMatches(cityOptions(), query.toStdString())) {
        rail.push_back(QVariantMap{
            {"name", QString::fromStdString(city.name)},
            {"people", static_cast<qint64>(city.people)},
            {"label", QString::fromStdString(MacEditCopy::railCity(DrawnName::of(city.name), city.people))}});
    }
    return rail;
}

void MacOrbitModel::pickCity(const QString& row, const QString& city) {
    setCity(row, QString::fromStdString(cityBook().toWrite(city.toStdString())));
    closeEditor();
}

void MacOrbitModel::enterCity(const QString& row, const QString& query) {
    const auto matches = cityMatches(cityOptions(), query.toStdString());
    pickCity(row, matches.empty() ? query : QString::fromStdString(matches.front().name));
}

bool MacOrbitModel::hasPhoneCity(const QString& row) const {
    const MacPersonRow* person = placing_.row(id(row));
    return person && person->phoneCity.has_value();
}

bool MacOrbitModel::allShownSelected() const {
    // As MacPlacing::allSelected over shownIDs(), without a copy of every shown id per ask.
    if (shown_.empty() || placing_.selection().empty()) return false;
    return std::ranges::all_of(shown_, [&](std::size_t index) {
        return placing_.selection().contains(placing_.people()[index].id);
    });
}

QString MacOrbitModel::toastText() const {
    return placing_.toast() ? QString::fromStdString(placing_.toast()->text) : QString();
}

QString MacOrbitModel::toastDetail() const {
    return placing_.toast() && placing_.toast()->detail ? QString::fromStdString(*placing_.toast()->detail)
                                                        : QString();
}

QString MacOrbitModel::focusedRow() const {
    return placing_.focus() ? QString::fromStdString(placing_.focus()->row) : QString();
}

QString MacOrbitModel::pickerRow() const {
    return placing_.picker() ? QString::fromStdString(placing_.picker()->row) : QString();
}

QString MacOrbitModel::pickerMode() const {
    if (!placing_.picker()) return {};
    return placing_.picker()->mode == MacTypePicker::Mode::place ? QStringLiteral("place")
                                                                 : QStringLiteral("add");
}

QString MacOrbitModel::pickerTitle() const {
    return placing_.picker() ? QString::fromStdString(placing_.picker()->title) : QString();
}

QStringList MacOrbitModel::pickerTypes() const {
    QStringList types;
    if (placing_.picker()) {
        for (Layer layer : placing_.picker()->options) types.push_back(QString::fromUtf8(rawValue(layer)));
    }
    return types;
}

QString MacOrbitModel::kindAskRow() const {
    return placing_.kindAsk() && !placing_.picker() ? QString::fromStdString(placing_.kindAsk()->row)
                                                    : QString();
}

QString MacOrbitModel::kindAskKind() const {
    return placing_.kindAsk() && placing_.kindAsk()->kind
               ? QString::fromUtf8(rawValue(*placing_.kindAsk()->kind))
               : QString();
}

QString MacOrbitModel::peopleSubtitle() const {
    if (filter_.addedWithin) {
        return QString::fromStdString(MacAddedCopy::peopleCount(people(), addedTotal_, *filter_.addedWithin));
    }
    return QString::fromStdString(MacNavWords::peopleCount(total(), static_cast<int>(unplacedTotal_)));
}

QString MacOrbitModel::peopleCountLine() const {
    return QString::fromStdString(
        MacOrbitGrid::countLine(people(), static_cast<std::int64_t>(shown_.size())));
}

QString MacOrbitModel::mapCountLine() const {
    return QString::fromStdString(
        MacOrbitGrid::countLine(people(), static_cast<std::int64_t>(mapShown_.size())));
}

QString MacOrbitModel::placeLabel() const {
    return QString::fromStdString(
        MacNavWords::placePeople(static_cast<int>(unplacedTotal_), selectedCount()));
}

QString MacOrbitModel::editorRow() const {
    return editor_ ? QString::fromStdString(editor_->row) : QString();
}

QString MacOrbitModel::editorField() const {
    return editor_ ? fieldName(editor_->field) : QString();
}

}  // namespace plimsy

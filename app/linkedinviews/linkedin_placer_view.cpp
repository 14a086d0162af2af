/*
 * Edits the Types and rings of one row on a local list, places_, and writes each real change to
 * the page model at once. layer_ names the Type whose editor is open, if any; ring(), kind() and
 * remove() build a new list, pass it to commit() with a toast, then emit changed so the views read
 * everything again.
 */
#include "app/linkedinviews/linkedin_placer_view.h"
#include "app/core/qt_text.h"

#include "people/linkedin/linkedin_places.h"
#include "signals/linkedin-page/linkedin_mac_cards.h"
#include "signals/linkedin-page/linkedin_reach_words.h"

namespace plimsy {

// places_ starts as the cleaned list of the row; later edits change places_ and leave row_ as it
// was.
LinkedInPlacerView::LinkedInPlacerView(LinkedInMacModel* model, LinkedInListRow row, QObject* parent)
    : QObject(parent),
      model_(model),
      row_(std::move(row)),
      places_(LinkedInPlaces::clean(row_.row().places)) {}

QString LinkedInPlacerView::title() const {
    return QtText::of(LinkedInMacCopy::placerTitle(row_.firstName()));
}

// The pointer leads into places_ and is good only until commit() replaces that list.
const LinkedInPlace* LinkedInPlacerView::placeOf(Layer layer) const {
    for (const auto& place : places_)
        if (place.layer == layer) return &place;
    return nullptr;
}

QVariantList LinkedInPlacerView::places() const {
    QVariantList out;
    for (const auto& place : places_)
        out.push_back(QVariantMap{{"layer", QtText::of(rawValue(place.layer))},
                                  {"line", QtText::of(place.typeLine())},
                                  {"remove", QtText::of(LinkedInMacCopy::placerRemove(place.typeLine()))}});
    return out;
}

QVariantList LinkedInPlacerView::missing() const {
    QVariantList out;
    for (Layer layer : LinkedInPlaceEdit::missing(places_))
        out.push_back(
            QVariantMap{{"layer", QtText::of(rawValue(layer))}, {"title", QtText::of(name(layer))}});
    return out;
}

QString LinkedInPlacerView::editorTitle() const {
    return layer_ ? QtText::of(name(*layer_)) : QString();
}

QVariantList LinkedInPlacerView::rings() const {
    QVariantList out;
    if (!layer_) return out;
    const LinkedInPlace* place = placeOf(*layer_);
    for (Ring option : allRings)
        out.push_back(QVariantMap{{"ring", QtText::of(rawValue(option))},
                                  {"title", QtText::of(name(option))},
                                  {"selected", place && place->ring == option}});
    return out;
}

// An empty layer_ equals no Type, so the kinds appear only while business is open and already has
// a ring.
bool LinkedInPlacerView::showsKinds() const {
    return layer_ == Layer::business && placeOf(Layer::business);
}

QVariantList LinkedInPlacerView::kinds() const {
    QVariantList out;
    if (!showsKinds()) return out;
    const LinkedInPlace* place = placeOf(Layer::business);
    // A missing or unknown kind word leaves picked empty, and then no option is marked.
    const auto picked = place->kindWord ? businessKindFromRaw(*place->kindWord) : std::nullopt;
    for (const auto& line : BusinessKindAsk::grid())
        for (BusinessKind option : line)
            out.push_back(QVariantMap{{"kind", QtText::of(rawValue(option))},
                                      {"title", QtText::of(name(option))},
                                      {"picked", picked == option}});
    return out;
}

void LinkedInPlacerView::openType(const QString& layer) {
    auto picked = layerFromRaw(layer.toStdString());
    // Opening the Type that is already open does nothing; it does not close the editor.
    if (!picked || layer_ == picked) return;
    layer_ = picked;
    Q_EMIT changed();
}

// A list with the same digest as the current one is neither written nor announced with a toast. If
// the model is gone, places_ still takes the change but nothing is written.
void LinkedInPlacerView::commit(std::vector<LinkedInPlace> next, const std::string& toast) {
    if (LinkedInPlaces::digest(next) == LinkedInPlaces::digest(places_)) return;
    places_ = std::move(next);
    if (model_) model_->setPlaces(row_, places_, toast);
}

void LinkedInPlacerView::ring(const QString& ringRaw) {
    auto chosen = ringFromRaw(ringRaw.toStdString());
    if (!layer_ || !chosen) return;
    const Layer type = *layer_;
    auto next = LinkedInPlaceEdit::setting(type, *chosen, places_);
    // The bare Type name stands in if the new list holds no place for it. The line is read here
    // because commit() moves the list away.
    std::string line(name(type));
    for (const auto& place : next)
        if (place.layer == type) line = place.typeLine();
    commit(std::move(next), LinkedInMacCopy::placedToast(row_.firstName(), line));
    // Business stays open after a ring is chosen so that its kinds can follow; any other Type
    // closes its editor, even when the ring was the same and nothing was written.
    if (type != Layer::business) layer_.reset();
    Q_EMIT changed();
}

void LinkedInPlacerView::kind(const QString& kindRaw) {
    // An empty word hands no kind to settingKind, which is how kindSkip() uses it.
    auto chosen = kindRaw.isEmpty() ? std::nullopt : businessKindFromRaw(kindRaw.toStdString());
    auto next = LinkedInPlaceEdit::settingKind(chosen, places_);
    std::string line(name(Layer::business));
    for (const auto& place : next)
        if (place.layer == Layer::business) line = place.typeLine();
    commit(std::move(next), LinkedInMacCopy::placedToast(row_.firstName(), line));
    Q_EMIT changed();
}

// Only closes the editor: a picked kind was already committed by kind().
void LinkedInPlacerView::kindSave() {
    layer_.reset();
    Q_EMIT changed();
}

void LinkedInPlacerView::kindSkip() {
    kind(QString());
    kindSave();
}

void LinkedInPlacerView::remove(const QString& layerRaw) {
    auto type = layerFromRaw(layerRaw.toStdString());
    if (!type) return;
    // Removing the open Type closes its editor; removing another leaves the open one alone.
    if (layer_ == type) layer_.reset();
    commit(LinkedInPlaceEdit::removing(*type, places_),
           LinkedInMacCopy::unplacedToast(row_.firstName(), *type));
    Q_EMIT changed();
}

}  // namespace plimsy

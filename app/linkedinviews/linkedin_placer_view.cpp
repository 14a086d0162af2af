#include "app/linkedinviews/linkedin_placer_view.h"

#include "people/linkedin/linkedin_places.h"
#pragma push_macro("signals")
#undef signals
#include "signals/linkedin-page/linkedin_mac_cards.h"
#include "signals/linkedin-page/linkedin_reach_words.h"
#pragma pop_macro("signals")

namespace plimsy {

namespace {
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

LinkedInPlacerView::LinkedInPlacerView(LinkedInMacModel* model, LinkedInListRow row, QObject* parent)
    : QObject(parent), model_(model), row_(std::move(row)), places_(LinkedInPlaces::clean(row_.row().places)) {}

QString LinkedInPlacerView::title() const { return qs(LinkedInMacCopy::placerTitle(row_.firstName())); }

const LinkedInPlace* LinkedInPlacerView::placeOf(Layer layer) const {
    for (const auto& place : places_)
        if (place.layer == layer) return &place;
    return nullptr;
}

QVariantList LinkedInPlacerView::places() const {
    QVariantList out;
    for (const auto& place : places_)
        out.push_back(QVariantMap{{"layer", qs(rawValue(place.layer))},
                                  {"line", qs(place.typeLine())},
                                  {"remove", qs(LinkedInMacCopy::placerRemove(place.typeLine()))}});
    return out;
}

QVariantList LinkedInPlacerView::missing() const {
    QVariantList out;
    for (Layer layer : LinkedInPlaceEdit::missing(places_))
        out.push_back(QVariantMap{{"layer", qs(rawValue(layer))}, {"title", qs(name(layer))}});
    return out;
}

QString LinkedInPlacerView::editorLayer() const { return layer_ ? qs(rawValue(*layer_)) : QString(); }
QString LinkedInPlacerView::editorTitle() const { return layer_ ? qs(name(*layer_)) : QString(); }

QVariantList LinkedInPlacerView::rings() const {
    QVariantList out;
    if (!layer_) return out;
    const LinkedInPlace* place = placeOf(*layer_);
    for (Ring ring : allRings)
        out.push_back(QVariantMap{{"ring", qs(rawValue(ring))}, {"title", qs(name(ring))},
                                  {"selected", place && place->ring == ring}});
    return out;
}

bool LinkedInPlacerView::showsKinds() const { return layer_ == Layer::business && placeOf(Layer::business); }

QVariantList LinkedInPlacerView::kinds() const {
    QVariantList out;
    if (!showsKinds()) return out;
    const LinkedInPlace* place = placeOf(Layer::business);
    const auto picked = place->kindWord ? businessKindFromRaw(*place->kindWord) : std::nullopt;
    for (const auto& line : BusinessKindAsk::grid())
        for (BusinessKind kind : line)
            out.push_back(QVariantMap{{"kind", qs(rawValue(kind))}, {"title", qs(name(kind))}, {"picked", picked == kind}});
    return out;
}

void LinkedInPlacerView::openType(const QString& layer) {
    auto picked = layerFromRaw(layer.toStdString());
    if (!picked || layer_ == picked) return;
    layer_ = picked;
    Q_EMIT changed();
}

void LinkedInPlacerView::commit(std::vector<LinkedInPlace> places, const std::string& toast) {
    if (LinkedInPlaces::digest(places) == LinkedInPlaces::digest(places_)) return;
    places_ = std::move(places);
    if (model_) model_->setPlaces(row_, places_, toast);
}

void LinkedInPlacerView::ring(const QString& ringRaw) {
    auto ring = ringFromRaw(ringRaw.toStdString());
    if (!layer_ || !ring) return;
    const Layer layer = *layer_;
    auto next = LinkedInPlaceEdit::setting(layer, *ring, places_);
    std::string line(name(layer));
    for (const auto& place : next)
        if (place.layer == layer) line = place.typeLine();
    commit(std::move(next), LinkedInMacCopy::placedToast(row_.firstName(), line));
    if (layer != Layer::business) layer_.reset();
    Q_EMIT changed();
}

void LinkedInPlacerView::kind(const QString& kindRaw) {
    auto kind = kindRaw.isEmpty() ? std::nullopt : businessKindFromRaw(kindRaw.toStdString());
    auto next = LinkedInPlaceEdit::settingKind(kind, places_);
    std::string line(name(Layer::business));
    for (const auto& place : next)
        if (place.layer == Layer::business) line = place.typeLine();
    commit(std::move(next), LinkedInMacCopy::placedToast(row_.firstName(), line));
    Q_EMIT changed();
}

void LinkedInPlacerView::kindSave() {
    layer_.reset();
    Q_EMIT changed();
}

void LinkedInPlacerView::kindSkip() {
    kind(QString());
    kindSave();
}

void LinkedInPlacerView::remove(const QString& layerRaw) {
    auto layer = layerFromRaw(layerRaw.toStdString());
    if (!layer) return;
    if (layer_ == layer) layer_.reset();
    commit(LinkedInPlaceEdit::removing(*layer, places_), LinkedInMacCopy::unplacedToast(row_.firstName(), *layer));
    Q_EMIT changed();
}

}  // namespace plimsy

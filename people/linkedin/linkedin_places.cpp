/*
 * Normalises the places held on a LinkedIn row and turns them into placements for a person's card.
 * LinkedInPlaces::clean is the shared rule: digest, moving and kindFill pass their input through
 * it, so they accept raw decoded lists. The kind is held as a raw word and turned into a
 * BusinessKind only on request.
 */
#include "people/linkedin/linkedin_places.h"

#include <map>
#include <set>

#include "people/linkedin/linkedin_row.h"
#include "people/sync/record_form.h"

namespace plimsy {

LinkedInPlace::LinkedInPlace(Layer layer, Ring ring, std::optional<Pull> pull,
                             std::optional<BusinessKind> businessKind)
    : layer(layer), ring(ring), pull(layer == Layer::providers ? std::nullopt : pull) {
    // Runs in the body because setBusinessKind reads layer, which must be set by then.
    setBusinessKind(businessKind);
}

// No result can mean either no word or a word that names no known kind; kindWord tells the two
// apart.
std::optional<BusinessKind> LinkedInPlace::businessKind() const {
    if (!kindWord) return std::nullopt;
    return businessKindFromRaw(*kindWord);
}

void LinkedInPlace::setBusinessKind(std::optional<BusinessKind> kind) {
    if (layer == Layer::business && kind) {
        kindWord = std::string(rawValue(*kind));
    } else {
        kindWord.reset();
    }
}

std::string LinkedInPlace::typeLine() const {
    constexpr std::string_view dot = " \u00B7 ";
    std::string line(name(layer));
    line += dot;
    line += name(ring);
    // Only the word is consulted, not the Type: a decoded place shows what it carries.
    if (std::optional<BusinessKind> kind = businessKind()) {
        line += dot;
        line += name(*kind);
    }
    return line;
}

Placement LinkedInPlace::placement(const std::string& personID) const {
    std::optional<Pull> placedPull;
    // A missing pull becomes hold on every layer but providers, where it is left out even if a
    // decoded place carries one.
    if (layer != Layer::providers) placedPull = pull.value_or(Pull::hold);
    std::optional<BusinessKind> kind;
    if (layer == Layer::business) kind = businessKind();
    return Placement(personID, layer, ring, placedPull, kind);
}

namespace LinkedInPlaces {

std::vector<LinkedInPlace> clean(const std::vector<LinkedInPlace>& places) {
    std::map<Layer, LinkedInPlace> byLayer;  // Layer's declaration order is the Type order
    for (const LinkedInPlace& place : places) {
        LinkedInPlace normal = place;
        if (normal.layer == Layer::providers) normal.pull.reset();
        if (normal.layer != Layer::business || (normal.kindWord && normal.kindWord->empty()))
            normal.kindWord.reset();
        // A later place replaces the earlier one whole, with no merging of parts. If the first
        // business place has a pull and a kind and the second has neither, the result has neither.
        byLayer[normal.layer] = normal;
    }
    std::vector<LinkedInPlace> out;
    for (Layer layer : allLayers) {
        auto found = byLayer.find(layer);
        if (found != byLayer.end()) out.push_back(found->second);
    }
    return out;
}

std::string digest(const std::vector<LinkedInPlace>& places) {
    std::string out;
    // Cleaning first makes the text independent of the order of the layers: lists with the same
    // places in another order give the same digest.
    for (const LinkedInPlace& place : clean(places)) {
        if (!out.empty()) out += ';';
        out += rawValue(place.layer);
        out += ',';
        out += rawValue(place.ring);
        out += ',';
        out += place.pull ? std::string(rawValue(*place.pull)) : "-";
        out += ',';
        // Uses the stored word rather than the parsed kind, so an unknown word still shows up as a
        // difference.
        out += place.kindWord ? *place.kindWord : "-";
    }
    return out;
}

}  // namespace LinkedInPlaces

namespace LinkedInPlaceMove {

std::vector<Placement> moving(const std::vector<LinkedInPlace>& places, const std::string& personID,
                              const std::vector<Placement>& card) {
    std::set<Layer> held;
    // Only the layer decides: a placement on the card blocks a place of the same layer even when
    // ring or pull differ.
    for (const Placement& placement : card) held.insert(placement.layer());
    std::vector<Placement> out;
    for (const LinkedInPlace& place : LinkedInPlaces::clean(places))
        if (!held.contains(place.layer)) out.push_back(place.placement(personID));
    return out;
}

std::optional<BusinessKind> kindFill(const std::vector<LinkedInPlace>& places,
                                     const std::vector<Placement>& card) {
    for (const Placement& placement : card) {
        if (placement.layer() != Layer::business) continue;
        // The first business placement settles the answer. If it has a kind, nothing is filled,
        // and later business placements are not looked at.
        if (placement.businessKind()) return std::nullopt;
        for (const LinkedInPlace& place : LinkedInPlaces::clean(places))
            if (place.layer == Layer::business) return place.businessKind();
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> person(const LinkedInRow& row) {
    if (row.places.empty() || row.match.kind != LinkedInMatch::Kind::confirmed) return std::nullopt;
    return row.match.personID;
}

}  // namespace LinkedInPlaceMove

namespace {

using namespace recordform;

const Form<LinkedInPlace> placeForm{
    {"y", &LinkedInPlace::layer, enumeration<allLayers>},
    {"r", &LinkedInPlace::ring, enumeration<allRings>},
    {"p", &LinkedInPlace::pull, enumeration<allPulls>},
    {"k", &LinkedInPlace::kindWord, text},
};

}  // namespace

PLIMSY_RECORD_JSON(LinkedInPlace, placeForm)

}  // namespace plimsy

// Places of a LinkedIn connection that is not a phone contact: one Type, ring, pull and
// business kind word per place, the rule that cleans a place list, its comparable digest, and
// the move of a confirmed row's places onto the matched person's card.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/model/placement.h"

namespace plimsy {

struct LinkedInRow;

struct LinkedInPlace {
    Layer layer = Layer::family;
    Ring ring = Ring::inner;
    std::optional<Pull> pull;
    // The raw word of a business kind, kept as a word so that one this build does not know
    // survives coding and cleaning.
    std::optional<std::string> kindWord;

    LinkedInPlace() = default;
    // Drops the pull of a providers place and keeps a kind only on a business place.
    LinkedInPlace(Layer layer, Ring ring, std::optional<Pull> pull, std::optional<BusinessKind> businessKind);

    // The kind the word names exactly; nothing for no word or an unknown one.
    std::optional<BusinessKind> businessKind() const;
    // Stores the kind's word on a business place; clears the word otherwise.
    void setBusinessKind(std::optional<BusinessKind> kind);

    // "Friend · Third", "Business · Inner · Investor / Board"; the pull is never shown.
    std::string typeLine() const;
    // The place as an ordinary placement of the person: hold when no pull (none on
    // providers), the kind only on business.
    Placement placement(const std::string& personID) const;

    bool operator==(const LinkedInPlace&) const = default;
};

namespace LinkedInPlaces {

// One place per Type, the last of a Type winning whole, normalised (no pull on providers, a
// kind word only on business and never empty), in the fixed Type order.
std::vector<LinkedInPlace> clean(const std::vector<LinkedInPlace>& places);
// The cleaned places as "layer,ring,pull,kind" joined by ";", "-" for a missing part; the
// empty text for no places. Stored by the phone, so its form is fixed.
std::string digest(const std::vector<LinkedInPlace>& places);

}  // namespace LinkedInPlaces

namespace LinkedInPlaceMove {

// The placements to add to the card: the cleaned places of Types the card does not hold yet.
std::vector<Placement> moving(const std::vector<LinkedInPlace>& places, const std::string& personID,
                              const std::vector<Placement>& card);
// The kind to write on the card's first business placement when it has none yet.
std::optional<BusinessKind> kindFill(const std::vector<LinkedInPlace>& places,
                                     const std::vector<Placement>& card);
// The person a row's places belong to: the confirmed person of a row with places.
std::optional<std::string> person(const LinkedInRow& row);

}  // namespace LinkedInPlaceMove

// {"y": layer, "r": ring, "p": pull, "k": kind word}; "p" and "k" left out when absent.
// Decoding takes the values as they stand, without cleaning.
void to_json(nlohmann::json& json, const LinkedInPlace& place);
void from_json(const nlohmann::json& json, LinkedInPlace& place);

}  // namespace plimsy

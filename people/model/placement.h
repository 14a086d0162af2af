// Where a person stands in the user's orbit: the Type (Layer), closeness (Ring), what the
// user wants to do (Pull), the business kind, and one person's place in one Type.
// Raw values are what is stored and sent; display names are fixed English words.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/errors.h"

namespace plimsy {

// The Type of a relationship. `friend` is a C++ keyword, hence `friend_` (raw value "friend").
enum class Layer { family, friend_, social, community, business, providers };

inline constexpr std::array<Layer, 6> allLayers{Layer::family,    Layer::friend_,  Layer::social,
                                                Layer::community, Layer::business, Layer::providers};

std::string_view rawValue(Layer layer);
std::optional<Layer> layerFromRaw(std::string_view raw);
std::string_view name(Layer layer);
// Only providers carry no pull.
bool pullApplies(Layer layer);

enum class Ring { inner, second, third, fourth, outer };

inline constexpr std::array<Ring, 5> allRings{Ring::inner, Ring::second, Ring::third, Ring::fourth,
                                              Ring::outer};

std::string_view rawValue(Ring ring);
std::optional<Ring> ringFromRaw(std::string_view raw);
std::string_view name(Ring ring);
// The short text filters show ("2nd", "3rd").
std::string_view filterName(Ring ring);
int budget(Ring ring);

enum class Pull { hold, leanIn, letDrift };

// Declaration order (allCases) and the order the picker shows.
inline constexpr std::array<Pull, 3> allPulls{Pull::hold, Pull::leanIn, Pull::letDrift};
inline constexpr std::array<Pull, 3> pullPickerOrder{Pull::leanIn, Pull::hold, Pull::letDrift};

std::string_view rawValue(Pull pull);
std::optional<Pull> pullFromRaw(std::string_view raw);
std::string_view name(Pull pull);
// leanIn -> hold -> letDrift -> leanIn.
Pull nextInCycle(Pull pull);

enum class BusinessKind { boss, subordinate, peer, prospect, investor, partner, vendor, other };

inline constexpr std::array<BusinessKind, 8> allBusinessKinds{
    BusinessKind::boss,     BusinessKind::subordinate, BusinessKind::peer,   BusinessKind::prospect,
    BusinessKind::investor, BusinessKind::partner,     BusinessKind::vendor, BusinessKind::other};

std::string_view rawValue(BusinessKind kind);
std::optional<BusinessKind> businessKindFromRaw(std::string_view raw);
// Absent text gives absent; otherwise the same as businessKindFromRaw.
std::optional<BusinessKind> businessKindFromWord(const std::optional<std::string>& word);
std::string_view name(BusinessKind kind);

// The fixed layout of the business-kind question.
namespace BusinessKindAsk {

enum class Action { skip, save };

inline constexpr std::array<Action, 2> allActions{Action::skip, Action::save};

std::string_view rawValue(Action action);
std::optional<Action> actionFromRaw(std::string_view raw);
std::string_view words(Action action);
bool isPrimary(Action action);

// The picker's rows, top to bottom: boss, subordinate, peer; prospect, investor;
// partner, vendor, other.
const std::vector<std::vector<BusinessKind>>& grid();
inline constexpr std::array<Action, 2> foot{Action::skip, Action::save};
inline constexpr bool topDone = false;

}  // namespace BusinessKindAsk

// Raised by a people store that cannot record business kinds.
class BusinessKindUnsupported : public Error {
public:
    BusinessKindUnsupported() : Error("business kind unsupported") {}
    bool operator==(const BusinessKindUnsupported&) const { return true; }
};

// One person's place in one Type. A providers placement is created without a pull, and a
// placement outside business never holds a business kind.
class Placement {
public:
    Placement() = default;
    Placement(std::string personID, Layer layer, Ring ring, std::optional<Pull> pull = std::nullopt,
              std::optional<BusinessKind> businessKind = std::nullopt);

    const std::string& personID() const { return personID_; }
    Layer layer() const { return layer_; }
    Ring ring() const { return ring_; }
    const std::optional<Pull>& pull() const { return pull_; }
    const std::optional<BusinessKind>& businessKind() const { return businessKind_; }

    void setRing(Ring ring) { ring_ = ring; }
    // Stored as given, also on a providers placement.
    void setPull(std::optional<Pull> pull) { pull_ = pull; }
    // Stores nothing unless the placement is in business.
    void setBusinessKind(std::optional<BusinessKind> kind);

    // "Family · Second", "Business · Inner · Investor / Board"; the pull is never shown.
    std::string typeLine() const;

    bool operator==(const Placement&) const = default;

    // The stored values as they stand, without the creation rules (what decoding does).
    static Placement raw(std::string personID, Layer layer, Ring ring, std::optional<Pull> pull,
                         std::optional<BusinessKind> businessKind);

private:
    std::string personID_;
    Layer layer_ = Layer::family;
    Ring ring_ = Ring::inner;
    std::optional<Pull> pull_;
    std::optional<BusinessKind> businessKind_;
};

// JSON: closed enums as their raw strings; an unknown raw value fails to decode.
void to_json(nlohmann::json& json, Layer value);
void from_json(const nlohmann::json& json, Layer& value);
void to_json(nlohmann::json& json, Ring value);
void from_json(const nlohmann::json& json, Ring& value);
void to_json(nlohmann::json& json, Pull value);
void from_json(const nlohmann::json& json, Pull& value);
void to_json(nlohmann::json& json, BusinessKind value);
void from_json(const nlohmann::json& json, BusinessKind& value);
// {"personID", "layer", "ring", "pull"?, "businessKind"?}; decoding applies no creation rule.
void to_json(nlohmann::json& json, const Placement& placement);
void from_json(const nlohmann::json& json, Placement& placement);

}  // namespace plimsy

template <>
struct std::hash<plimsy::Placement> {
    std::size_t operator()(const plimsy::Placement& placement) const noexcept;
};

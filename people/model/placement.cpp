/*
 * Converts the placement enums to and from their stored text and display names, and builds,
 * prints, hashes and serialises a person's placement. Each text-to-enum lookup searches a list of
 * cases by raw value, so the raw-value switches are the single source for both directions. The
 * public constructor drops a pull or business kind that the layer does not take, whereas decoding
 * goes through the raw factory and keeps whatever was stored.
 */
#include "people/model/placement.h"
#include "people/model/dot_separator.h"

#include "people/base/json_coding.h"

namespace plimsy {

namespace {

// The call to rawValue is resolved by the type of E, which also reaches the overload for Action in
// its nested namespace. The match is exact and case-sensitive: "friend" is found, "Friend" is not.
// An enumerator left out of the list passed in could be written but not read back.
template <class E, std::size_t N>
std::optional<E> fromRaw(std::string_view raw, const std::array<E, N>& cases) {
    for (E value : cases)
        if (rawValue(value) == raw) return value;
    return std::nullopt;
}

// Assigns only after the lookup succeeds, so the caller's value is unchanged when this throws. The
// word passed as what serves only the error text.
template <class E, std::size_t N>
void decodeEnum(const nlohmann::json& json, E& value, const std::array<E, N>& cases, const char* what) {
    if (!json.is_string()) throw json::JsonError(std::string("json: ") + what + " is not text");
    auto found = fromRaw(json.get_ref<const std::string&>(), cases);
    if (!found) throw json::JsonError(std::string("json: unknown ") + what + " " + json.get<std::string>());
    value = *found;
}

}  // namespace

std::string_view rawValue(Layer layer) {
    // There is no default case, which lets a compiler warn when a new enumerator is not handled.
    // The return after the switch covers a value outside the enumerators, since running off the
    // end of the function would be undefined behaviour.
    switch (layer) {
        case Layer::family:
            return "family";
        case Layer::friend_:
            return "friend";
        case Layer::social:
            return "social";
        case Layer::community:
            return "community";
        case Layer::business:
            return "business";
        case Layer::providers:
            return "providers";
    }
    return "family";
}

std::optional<Layer> layerFromRaw(std::string_view raw) {
    return fromRaw(raw, allLayers);
}

std::string_view name(Layer layer) {
    switch (layer) {
        case Layer::family:
            return "Family";
        case Layer::friend_:
            return "Friend";
        case Layer::social:
            return "Social";
        case Layer::community:
            return "Community";
        case Layer::business:
            return "Business";
        case Layer::providers:
            return "Providers";
    }
    return "Family";
}

// The constructor of Placement relies on this to decide whether a given pull is kept.
bool pullApplies(Layer layer) {
    return layer != Layer::providers;
}

std::string_view rawValue(Ring ring) {
    switch (ring) {
        case Ring::inner:
            return "inner";
        case Ring::second:
            return "second";
        case Ring::third:
            return "third";
        case Ring::fourth:
            return "fourth";
        case Ring::outer:
            return "outer";
    }
    return "inner";
}

std::optional<Ring> ringFromRaw(std::string_view raw) {
    return fromRaw(raw, allRings);
}

std::string_view name(Ring ring) {
    switch (ring) {
        case Ring::inner:
            return "Inner";
        case Ring::second:
            return "Second";
        case Ring::third:
            return "Third";
        case Ring::fourth:
            return "Fourth";
        case Ring::outer:
            return "Outer";
    }
    return "Inner";
}

// Differs from the display name only for the three middle rings.
std::string_view filterName(Ring ring) {
    switch (ring) {
        case Ring::inner:
            return "Inner";
        case Ring::second:
            return "2nd";
        case Ring::third:
            return "3rd";
        case Ring::fourth:
            return "4th";
        case Ring::outer:
            return "Outer";
    }
    return "Inner";
}

int budget(Ring ring) {
    switch (ring) {
        case Ring::inner:
            return 5;
        case Ring::second:
            return 15;
        case Ring::third:
            return 50;
        case Ring::fourth:
            return 150;
        case Ring::outer:
            return 500;
    }
    return 5;
}

std::string_view rawValue(Pull pull) {
    switch (pull) {
        case Pull::hold:
            return "hold";
        case Pull::leanIn:
            return "leanIn";
        case Pull::letDrift:
            return "letDrift";
    }
    return "hold";
}

std::optional<Pull> pullFromRaw(std::string_view raw) {
    return fromRaw(raw, allPulls);
}

std::string_view name(Pull pull) {
    switch (pull) {
        case Pull::hold:
            return "Hold";
        case Pull::leanIn:
            return "Lean Into";
        case Pull::letDrift:
            return "Let Drift";
    }
    return "Hold";
}

// Steps through pullPickerOrder and wraps at its end, not through the declaration order in
// allPulls. Three steps lead back to the start, so every pull can be reached from any other.
Pull nextInCycle(Pull pull) {
    switch (pull) {
        case Pull::hold:
            return Pull::letDrift;
        case Pull::leanIn:
            return Pull::hold;
        case Pull::letDrift:
            return Pull::leanIn;
    }
    return Pull::hold;
}

std::string_view rawValue(BusinessKind kind) {
    switch (kind) {
        case BusinessKind::boss:
            return "boss";
        case BusinessKind::subordinate:
            return "subordinate";
        case BusinessKind::peer:
            return "peer";
        case BusinessKind::prospect:
            return "prospect";
        case BusinessKind::investor:
            return "investor";
        case BusinessKind::partner:
            return "partner";
        case BusinessKind::vendor:
            return "vendor";
        case BusinessKind::other:
            return "other";
    }
    return "other";
}

std::optional<BusinessKind> businessKindFromRaw(std::string_view raw) {
    return fromRaw(raw, allBusinessKinds);
}

// An absent word and an unknown word both come back as nothing, so a caller cannot tell them apart
// from the result.
std::optional<BusinessKind> businessKindFromWord(const std::optional<std::string>& word) {
    if (!word) return std::nullopt;
    return businessKindFromRaw(*word);
}

// These texts are not raw values in another case: prospect shows as "Prospect / Customer" but is
// stored as "prospect", so a display name must not be fed to businessKindFromRaw.
std::string_view name(BusinessKind kind) {
    switch (kind) {
        case BusinessKind::boss:
            return "Boss";
        case BusinessKind::subordinate:
            return "Subordinate";
        case BusinessKind::peer:
            return "Peer";
        case BusinessKind::prospect:
            return "Prospect / Customer";
        case BusinessKind::investor:
            return "Investor / Board";
        case BusinessKind::partner:
            return "Partner";
        case BusinessKind::vendor:
            return "Vendor";
        case BusinessKind::other:
            return "Other";
    }
    return "Other";
}

namespace BusinessKindAsk {

std::string_view rawValue(Action action) {
    return action == Action::save ? "save" : "skip";
}

std::optional<Action> actionFromRaw(std::string_view raw) {
    return fromRaw(raw, allActions);
}

std::string_view words(Action action) {
    return action == Action::save ? "Save" : "Skip";
}

bool isPrimary(Action action) {
    return action == Action::save;
}

// The rows are built once, on the first call, and live until the program ends, so the returned
// reference stays valid. Each business kind appears exactly once; a new kind needs a place here as
// well as in allBusinessKinds.
const std::vector<std::vector<BusinessKind>>& grid() {
    static const std::vector<std::vector<BusinessKind>> rows{
        {BusinessKind::boss, BusinessKind::subordinate, BusinessKind::peer},
        {BusinessKind::prospect, BusinessKind::investor},
        {BusinessKind::partner, BusinessKind::vendor, BusinessKind::other}};
    return rows;
}

}  // namespace BusinessKindAsk

// The tests read the layer parameter, not the member, so they do not depend on the order in which
// members are initialised. For example, providers with hold ends up without a pull, and family
// with boss ends up without a kind.
Placement::Placement(std::string personID, Layer layer, Ring ring, std::optional<Pull> pull,
                     std::optional<BusinessKind> businessKind)
    : personID_(std::move(personID)),
      layer_(layer),
      ring_(ring),
      pull_(pullApplies(layer) ? pull : std::nullopt),
      businessKind_(layer == Layer::business ? businessKind : std::nullopt) {}

// Starts from a default placement and sets the private fields directly, which bypasses the
// filtering in the public constructor. A providers entry stored with a pull therefore keeps it.
Placement Placement::raw(std::string personID, Layer layer, Ring ring, std::optional<Pull> pull,
                         std::optional<BusinessKind> businessKind) {
    Placement placement;
    placement.personID_ = std::move(personID);
    placement.layer_ = layer;
    placement.ring_ = ring;
    placement.pull_ = pull;
    placement.businessKind_ = businessKind;
    return placement;
}

// Outside business this also clears a kind that came in through raw, whatever the argument is.
void Placement::setBusinessKind(std::optional<BusinessKind> kind) {
    businessKind_ = layer_ == Layer::business ? kind : std::nullopt;
}

// The third part depends on whether a kind is present, not on the layer, so a line has two or
// three parts.
std::string Placement::typeLine() const {
    std::string line(name(layer_));
    line += kDot;
    line += name(ring_);
    if (businessKind_) {
        line += kDot;
        line += name(*businessKind_);
    }
    return line;
}

// Without these overloads the JSON library would write enums as integers. Storing the text means
// that reordering the enumerators does not change the meaning of saved data.
void to_json(nlohmann::json& json, Layer value) {
    json = std::string(rawValue(value));
}
void from_json(const nlohmann::json& json, Layer& value) {
    decodeEnum(json, value, allLayers, "layer");
}
void to_json(nlohmann::json& json, Ring value) {
    json = std::string(rawValue(value));
}
void from_json(const nlohmann::json& json, Ring& value) {
    decodeEnum(json, value, allRings, "ring");
}
void to_json(nlohmann::json& json, Pull value) {
    json = std::string(rawValue(value));
}
void from_json(const nlohmann::json& json, Pull& value) {
    decodeEnum(json, value, allPulls, "pull");
}
void to_json(nlohmann::json& json, BusinessKind value) {
    json = std::string(rawValue(value));
}
void from_json(const nlohmann::json& json, BusinessKind& value) {
    decodeEnum(json, value, allBusinessKinds, "business kind");
}

// A placement keeps its own coder: its fields are private and only Placement::raw may set them.
void to_json(nlohmann::json& json, const Placement& placement) {
    json = nlohmann::json::object();
    json["personID"] = placement.personID();
    json["layer"] = placement.layer();
    json["ring"] = placement.ring();
    json::putOptional(json, "pull", placement.pull());
    json::putOptional(json, "businessKind", placement.businessKind());
}

// All fields are read before the assignment, so an error while decoding one of them leaves the
// target as it was. The enum fields pass through the from_json overloads above, which reject
// unknown text.
void from_json(const nlohmann::json& json, Placement& placement) {
    placement = Placement::raw(json::getRequired<std::string>(json, "personID"),
                               json::getRequired<Layer>(json, "layer"), json::getRequired<Ring>(json, "ring"),
                               json::getOptional<Pull>(json, "pull"),
                               json::getOptional<BusinessKind>(json, "businessKind"));
}

}  // namespace plimsy

// Covers the same five fields that equality compares, so equal placements hash alike. A field
// added to the class may be left out here without breaking that rule, but one that equality
// ignores must not be mixed in.
std::size_t std::hash<plimsy::Placement>::operator()(const plimsy::Placement& placement) const noexcept {
    std::size_t seed = std::hash<std::string>{}(placement.personID());
    auto mix = [&seed](std::size_t value) {
        // The running seed feeds into each step, so the order of the mix calls affects the result.
        seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    mix(static_cast<std::size_t>(placement.layer()));
    mix(static_cast<std::size_t>(placement.ring()));
    // Present values are shifted up by one to keep zero for an absent pull: nothing gives 0, hold
    // 1, leanIn 2 and letDrift 3. Without the shift, no pull and hold would hash the same. The
    // business kind below follows the same scheme.
    mix(placement.pull() ? 1 + static_cast<std::size_t>(*placement.pull()) : 0);
    mix(placement.businessKind() ? 1 + static_cast<std::size_t>(*placement.businessKind()) : 0);
    return seed;
}

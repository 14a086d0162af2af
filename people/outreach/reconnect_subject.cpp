/*
 * Converts Reconnect subjects, sides and prompts to and from their stored texts, and sorts Types
 * into the personal and business sides. A subject travels as one prefixed key: key writes it,
 * fromKey reads it back, and the JSON functions are built on that pair. The side functions rest on
 * two fixed sets of layers, so a Type changes sides by changing those sets.
 */
#include "people/outreach/reconnect_subject.h"

#include "people/base/json.h"
#include "people/base/unicode.h"
#include "people/sync/record_form.h"

namespace plimsy {

std::optional<ReconnectSubject> ReconnectSubject::fromKey(std::string_view key) {
    if (key.starts_with(personPrefix)) {
        std::string_view rest = key.substr(personPrefix.size());
        if (rest.empty()) return std::nullopt;
        return person(std::string(rest));
    }
    if (key.starts_with(linkedInPrefix)) {
        std::string_view rest = key.substr(linkedInPrefix.size());
        if (rest.empty()) return std::nullopt;
        return linkedIn(std::string(rest));
    }
    return std::nullopt;
}

// The reverse of fromKey, except for an empty text: a default-built subject gives "p:", which
// fromKey turns down. Such a subject can therefore be written to JSON but not read back.
std::string ReconnectSubject::key() const {
    return std::string(kind_ == Kind::person ? personPrefix : linkedInPrefix) + text_;
}

std::optional<std::string> ReconnectSubject::personID() const {
    return kind_ == Kind::person ? std::optional<std::string>(text_) : std::nullopt;
}

std::optional<std::string> ReconnectSubject::profileURL() const {
    return kind_ == Kind::linkedIn ? std::optional<std::string>(text_) : std::nullopt;
}

bool ReconnectSubject::operator<(const ReconnectSubject& other) const {
    // The keys' prefixes decide between kinds ("li:" before "p:"); within a kind they are the
    // same and compose with nothing, so the texts alone decide.
    if (kind_ != other.kind_) return kind_ == Kind::linkedIn;
    return unicode::compareNfc(text_, other.text_) < 0;
}

std::string_view rawValue(ReconnectSide side) {
    switch (side) {
        case ReconnectSide::all:
            return "all";
        case ReconnectSide::personal:
            return "personal";
        case ReconnectSide::business:
            return "business";
    }
    // Reached only by a value outside the enumerators. With no default case in the switch,
    // compilers can warn when a new side is not handled.
    return "all";
}

std::optional<ReconnectSide> reconnectSideFromRawValue(std::string_view raw) {
    // Searches through rawValue, so each spelling is written down once. A new side must also join
    // allReconnectSides, or its text will not be recognised here.
    for (ReconnectSide side : allReconnectSides)
        if (rawValue(side) == raw) return side;
    return std::nullopt;
}

namespace ReconnectSides {

const std::set<Layer>& personalLayers() {
    // Built on first use and kept until the program ends, so callers may hold the reference, and
    // other static objects may call this during start-up.
    static const std::set<Layer> layers{Layer::family, Layer::friend_, Layer::social};
    return layers;
}

const std::set<Layer>& businessLayers() {
    static const std::set<Layer> layers{Layer::business};
    return layers;
}

std::optional<ReconnectSide> side(Layer layer) {
    if (personalLayers().contains(layer)) return ReconnectSide::personal;
    if (businessLayers().contains(layer)) return ReconnectSide::business;
    return std::nullopt;
}

// Several placements on one side give it once: family, social and business become personal and
// business. The result is empty if no placement has a side.
std::set<ReconnectSide> sides(const std::vector<Placement>& placements) {
    std::set<ReconnectSide> out;
    for (const Placement& placement : placements)
        if (auto found = side(placement.layer())) out.insert(*found);
    return out;
}

}  // namespace ReconnectSides

std::string_view rawValue(ReconnectPrompt::Kind kind) {
    switch (kind) {
        case ReconnectPrompt::Kind::cycle:
            return "c";
        case ReconnectPrompt::Kind::reason:
            return "r";
        case ReconnectPrompt::Kind::topic:
            return "t";
    }
    return "c";
}

namespace {
using namespace recordform;

const Coding<ReconnectSide> sideCoding = enumeration<allReconnectSides>;

// "k" and "v" are the names in the JSON, so renaming one changes the stored format.
const Form<ReconnectPrompt> promptForm{
    {"k", &ReconnectPrompt::kind, enumeration<allReconnectPromptKinds>},
    {"v", &ReconnectPrompt::value, text},
};
}  // namespace

void to_json(Json& json, const ReconnectSubject& subject) {
    recordform::text.write(json, subject.key());
}

void from_json(const Json& json, ReconnectSubject& subject) {
    // The key is parsed in full before anything is assigned, so a bad text throws and leaves the
    // target subject as it was.
    auto parsed = ReconnectSubject::fromKey(recordform::text.read(json));
    if (!parsed) throw json::JsonError("not a Reconnect subject");
    subject = *parsed;
}

void to_json(Json& json, ReconnectSide side) {
    sideCoding.write(json, side);
}

void from_json(const Json& json, ReconnectSide& side) {
    side = sideCoding.read(json);
}

PLIMSY_RECORD_JSON(ReconnectPrompt, promptForm)

}  // namespace plimsy

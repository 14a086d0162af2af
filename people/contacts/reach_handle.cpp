/*
 * Gives a ReachHandle its kind's text, its JSON form and a hash that agrees with its equality, so
 * equal handles meet in the same bucket of an unordered container.
 */
#include "people/contacts/reach_handle.h"

#include <array>

#include "people/sync/record_form.h"

namespace plimsy {

std::string_view rawValue(ReachHandle::Kind kind) {
    return kind == ReachHandle::Kind::phone ? "phone" : "email";
}

namespace {

using namespace recordform;

constexpr std::array<ReachHandle::Kind, 2> allReachHandleKinds{ReachHandle::Kind::phone,
                                                               ReachHandle::Kind::email};

const Form<ReachHandle> reachHandleForm{
    {"kind", &ReachHandle::kind, enumeration<allReachHandleKinds>},
    {"label", &ReachHandle::label, text},
    {"value", &ReachHandle::value, text},
};

}  // namespace

PLIMSY_RECORD_JSON(ReachHandle, reachHandleForm)

}  // namespace plimsy

std::size_t std::hash<plimsy::ReachHandle>::operator()(const plimsy::ReachHandle& value) const noexcept {
    std::size_t seed = std::hash<std::string>{}(value.value);
    // An absent label counts as a fixed number, because equality tells it apart from an empty
    // label.
    std::size_t label = value.label ? std::hash<std::string>{}(*value.label) : 0x2545f491;
    seed ^= label + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    // Doubling frees the lowest bit for the kind: handles alike in value and label still differ,
    // even for phone and odd for email.
    return seed * 2 + (value.kind == plimsy::ReachHandle::Kind::email);
}

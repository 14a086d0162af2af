// A coding for the declared JSON forms beyond the common ones: a set as an array, as the
// reconnect and repository records write their sets. Include from .cpp files only.
#pragma once

#include <set>

#include "people/sync/record_form.h"

namespace plimsy::setcoding {

namespace detail {

using recordform::Json;
template <const auto& Element>
using ElementOf = recordform::detail::ElementOf<Element>;

template <const auto& Element>
void writeSet(Json& out, const std::set<ElementOf<Element>>& values) {
    recordform::detail::makeArray(out);
    for (const auto& value : values) Element.write(recordform::detail::appended(out), value);
}

template <const auto& Element>
std::set<ElementOf<Element>> readSet(const Json& value) {
    std::set<ElementOf<Element>> out;
    recordform::detail::forEachElement(value,
                                       [&out](const Json& element) { out.insert(Element.read(element)); });
    return out;
}

}  // namespace detail

// A set as an array of its members each coded by `Element`, in the set's order; repeats read
// as one member.
template <const auto& Element>
inline constexpr recordform::Coding<std::set<detail::ElementOf<Element>>> setOf{&detail::writeSet<Element>,
                                                                                &detail::readSet<Element>};

}  // namespace plimsy::setcoding

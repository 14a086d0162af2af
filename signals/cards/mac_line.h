// One relationship Type of a person as the Mac's pages show it: placed when it has a ring,
// pending while the Type is chosen and the ring is not.
#pragma once

#include <optional>

#include "people/model/placement.h"

namespace plimsy {

struct MacLine {
    Layer layer = Layer::friend_;
    std::optional<Ring> ring;
    std::optional<Pull> pull;          // never for providers
    std::optional<BusinessKind> kind;  // only for business

    bool isPending() const { return !ring.has_value(); }

    bool operator==(const MacLine&) const = default;
};

}  // namespace plimsy

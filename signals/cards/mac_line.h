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

    // Every way of making a line goes through here (a line is no aggregate), so a providers
    // line never carries a pull and only a business line carries a kind.
    MacLine(Layer layer, std::optional<Ring> ring = std::nullopt, std::optional<Pull> pull = std::nullopt,
            std::optional<BusinessKind> kind = std::nullopt)
        : layer(layer),
          ring(ring),
          pull(layer == Layer::providers ? std::nullopt : pull),
          kind(layer == Layer::business ? kind : std::nullopt) {}

    bool isPending() const { return !ring.has_value(); }

    bool operator==(const MacLine&) const = default;
};

}  // namespace plimsy

// One relationship Type of a person as the Mac's pages show it: placed when it has a ring,
// pending while the Type is chosen and the ring is not.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "people/model/placement.h"

namespace plimsy {

struct MacLine {
    Layer layer = Layer::friend_;
    std::optional<Ring> ring;
    std::optional<Pull> pull;          // never for providers
    std::optional<BusinessKind> kind;  // only for business

    // A pending friend line.
    MacLine() = default;
    // Every way of making a line goes through a constructor (a line is no aggregate), so a
    // providers line never carries a pull and only a business line carries a kind.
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

template <>
struct std::hash<plimsy::MacLine> {
    std::size_t operator()(const plimsy::MacLine& line) const noexcept {
        // Each optional part as its case number plus one, 0 when absent.
        auto part = [](const auto& value) -> std::size_t {
            return value ? static_cast<std::size_t>(*value) + 1 : 0;
        };
        return static_cast<std::size_t>(line.layer) * 1000 + part(line.ring) * 100 + part(line.pull) * 10 +
               part(line.kind);
    }
};

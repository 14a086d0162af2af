// The orbit map's layout, kept until one of its inputs changes. The rows are known by their
// token (a UUID text the owner renews whenever its rows change), never compared; the rest of
// the inputs are compared exactly. Lives in a page model on the GUI thread; no lock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "signals/orbit-map/mac_orbit_map_layout.h"

namespace plimsy {

class MacOrbitMapLayoutCache {
public:
    struct Key {
        std::string rows;  // the rows token
        std::optional<Layer> type;
        std::optional<Ring> ring;
        double width = 0;
        double height = 0;
        MacOrbitMapMetrics metrics;
        bool operator==(const Key&) const = default;
    };

    // The cached layout while every input is the same as for the last build; otherwise a new
    // one (`MacOrbitMapLayout::build`). The first call always builds.
    const MacOrbitMapLayout& layout(const std::vector<MacPersonRow>& rows, const std::string& rowsToken,
                                    std::optional<Layer> type, std::optional<Ring> ring, double width,
                                    double height,
                                    const MacOrbitMapMetrics& metrics = MacOrbitMapMetrics::standard());

    std::int64_t builds() const { return builds_; }
    const std::optional<Key>& key() const { return key_; }
    const std::optional<MacOrbitMapLayout>& cached() const { return cached_; }

private:
    std::optional<Key> key_;
    std::optional<MacOrbitMapLayout> cached_;
    std::int64_t builds_ = 0;
};

}  // namespace plimsy

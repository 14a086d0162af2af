// The orbit map's layouts for the last few inputs. The rows are known by their token (a UUID text
// the owner renews whenever its rows change), never compared; the rest of the inputs are
// compared exactly. A map being made passes through a few sizes while its page settles, the
// same ones on every visit: keeping a few layouts lets a later visit reuse them all. Lives in a
// page model on the GUI thread; no lock.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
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

    // How many layouts are kept; the one used longest ago goes first.
    static constexpr std::size_t kept = 8;

    // The kept layout for the same inputs; otherwise a new one (`MacOrbitMapLayout::build`). The
    // first call always builds. The reference holds until the next call.
    const MacOrbitMapLayout& layout(const std::vector<MacPersonRow>& rows, const std::string& rowsToken,
                                    std::optional<Layer> type, std::optional<Ring> ring, double width,
                                    double height,
                                    const MacOrbitMapMetrics& metrics = MacOrbitMapMetrics::standard());
    // The same over rows the caller holds elsewhere (`MacOrbitMapLayout::buildOver`): no row is
    // copied, so the rows may be the owner's own.
    const MacOrbitMapLayout& layoutOver(const std::vector<const MacPersonRow*>& rows,
                                        const std::string& rowsToken, std::optional<Layer> type,
                                        std::optional<Ring> ring, double width, double height,
                                        const MacOrbitMapMetrics& metrics = MacOrbitMapMetrics::standard());

    std::int64_t builds() const { return builds_; }
    // The inputs and the layout of the last call; none before the first.
    const Key* key() const { return entries_.empty() ? nullptr : &entries_.front().key; }
    const MacOrbitMapLayout* cached() const { return entries_.empty() ? nullptr : &entries_.front().layout; }

private:
    const MacOrbitMapLayout& find(Key key, const std::function<MacOrbitMapLayout()>& build);

    struct Entry {
        Key key;
        MacOrbitMapLayout layout;
    };
    std::list<Entry> entries_;  // the last used first
    std::int64_t builds_ = 0;
};

}  // namespace plimsy

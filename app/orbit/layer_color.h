// The colour each relationship Type is drawn in across the Orbit and People pages.
#pragma once

#include <QColor>

#include "design-tokens/palette.h"
#include "people/model/placement.h"

namespace plimsy {

// Picks the palette's hex for a layer and turns it into an opaque QColor. The family hex set
// before the switch also serves a value that no case lists.
inline QColor layerColor(Layer layer) {
    namespace Hex = DesignTokens::Hex;
    HexColor hex = Hex::family;
    switch (layer) {
        case Layer::family:
            hex = Hex::family;
            break;
        case Layer::friend_:
            hex = Hex::friend_;
            break;
        case Layer::social:
            hex = Hex::social;
            break;
        case Layer::community:
            hex = Hex::community;
            break;
        case Layer::business:
            hex = Hex::business;
            break;
        case Layer::providers:
            hex = Hex::providers;
            break;
    }
    // Keeps the low 24 bits: 0xFF8040 gives red 255, green 128, blue 64.
    return QColor::fromRgb(static_cast<QRgb>(hex & 0xFFFFFF));
}

}  // namespace plimsy

// The ready-built colour tokens: each is made once, on first use, from its constant and shared
// for the rest of the process, so QML and C++ painting hand out the same values.
#pragma once

#include <QColor>

#include "design-tokens/palette.h"

namespace plimsy {

// An opaque sRGB colour from the three low bytes of a constant (the top byte is ignored).
QColor colorOf(HexColor value);

namespace PlimsyStyle::Color {
enum class Token {
    bg,
    surface,
    surface2,
    raise,
    line,
    line2,
    text,
    muted,
    dim,
    primary,
    onPrimary,
    ink,
    gold,
    good,
    warn,
    sheet,
    tilePill,
    toast,
    toastLine,
    grabber,
    toggleOff,
    onTilePill
};
const QColor& token(Token which);
}  // namespace PlimsyStyle::Color

namespace DesignTokens {
enum class Token {
    page,
    card,
    blush,
    line,
    lineStrong,
    desk,
    frame,
    sidebar,
    ink,
    ink2,
    dim,
    rose,
    onRose,
    gold,
    goldDeep,
    onGold,
    good,
    lean,
    drift,
    gradientA,
    gradientB
};
const QColor& token(Token which);
}  // namespace DesignTokens

}  // namespace plimsy

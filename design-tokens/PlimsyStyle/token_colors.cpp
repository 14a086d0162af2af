/*
 * Converts palette constants to QColor and serves two separate token sets, each from a static
 * table filled on the first call. A token's enum value is the index into its table, so enumerators
 * and table entries must keep the same order.
 */
#include "design-tokens/PlimsyStyle/token_colors.h"

#include <array>

namespace plimsy {

QColor colorOf(HexColor value) {
    const Rgb rgb = rgbOf(value);
    // The three-argument fromRgb leaves alpha at 255.
    return QColor::fromRgb(rgb.red, rgb.green, rgb.blue);
}

namespace PlimsyStyle::Color {
const QColor& token(Token which) {
    // Built once under the language's thread-safe static initialisation.
    static const std::array<QColor, 22> colors = [] {
        namespace H = PlimsyStyle::Hex;
        const QColor onPrimary = colorOf(H::onPrimary);
        return std::array<QColor, 22>{
            colorOf(H::bg),
            colorOf(H::surface),
            colorOf(H::surface2),
            colorOf(H::raise),
            colorOf(H::line),
            colorOf(H::line2),
            colorOf(H::text),
            colorOf(H::muted),
            colorOf(H::dim),
            colorOf(H::primary),
            onPrimary,
            onPrimary,  // ink is a copy of onPrimary, not a constant of its own
            colorOf(H::gold),
            colorOf(H::good),
            colorOf(H::warn),
            colorOf(H::sheet),
            colorOf(H::tilePill),
            colorOf(H::toast),
            colorOf(H::toastLine),
            colorOf(H::grabber),
            colorOf(H::toggleOff),
            QColor(Qt::white),
        };
    }();
    // There is no range check. Token::ink has value 11 and so picks the second onPrimary entry.
    return colors[static_cast<std::size_t>(which)];
}
}  // namespace PlimsyStyle::Color

namespace DesignTokens {
const QColor& token(Token which) {
    // The rows hold four entries each, so ink, with value 8, is the first of the third row. An
    // entry too many does not compile, but one too few compiles and leaves an invalid QColor at
    // the end.
    static const std::array<QColor, 21> colors{
        colorOf(Hex::page),       colorOf(Hex::card), colorOf(Hex::blush),    colorOf(Hex::line),
        colorOf(Hex::lineStrong), colorOf(Hex::desk), colorOf(Hex::frame),    colorOf(Hex::sidebar),
        colorOf(Hex::ink),        colorOf(Hex::ink2), colorOf(Hex::dim),      colorOf(Hex::rose),
        colorOf(Hex::onRose),     colorOf(Hex::gold), colorOf(Hex::goldDeep), colorOf(Hex::onGold),
        colorOf(Hex::good),       colorOf(Hex::lean), colorOf(Hex::drift),    colorOf(Hex::gradientA),
        colorOf(Hex::gradientB),
    };
    return colors[static_cast<std::size_t>(which)];
}
}  // namespace DesignTokens

}  // namespace plimsy

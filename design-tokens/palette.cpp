/*
 * Formats colour constants and derives their luminance and contrast from the linearised channels.
 */
#include "design-tokens/palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace plimsy {

std::string hexString(plimsy::HexColor value) {
    // Holds the hash sign, six digits and the terminating zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(value & 0xFFFFFF));
    return text;
}

namespace {
double linearChannel(std::uint8_t byte) {
    // Scales the byte to 0 … 1 before the curve is undone.
    const double c = byte / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
}  // namespace

double relativeLuminance(plimsy::HexColor value) {
    const Rgb rgb = rgbOf(value);
    return 0.2126 * linearChannel(rgb.red) + 0.7152 * linearChannel(rgb.green) +
           0.0722 * linearChannel(rgb.blue);
}

double contrast(plimsy::HexColor a, plimsy::HexColor b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The 0.05 keeps the divisor above zero for black; white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace plimsy

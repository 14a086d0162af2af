/*
 * Scales initials with their circle and stops them at a floor: a 10-point circle gives 6, not 3.6.
 */
#include "design-tokens/fixed_text.h"

#include <cmath>

namespace plimsy::PlimsyStyle {

double initialsSize(double diameter, double ratio, double minimum) {
    const double share = diameter * ratio;
    // NaN compares false with everything, so the next line would return it.
    if (std::isnan(share)) return minimum;
    return share < minimum ? minimum : share;
}

double mapInitialsSize(double diameter) {
    return initialsSize(diameter, MapText::initialsShare, MapText::initialsFloor);
}

}  // namespace plimsy::PlimsyStyle

/*
 * Clamps, wraps and words card positions, and turns swipe travel into a step of one card.
 */
#include "design-tokens/paging.h"

#include <cmath>

namespace plimsy::PlimsyStyle::Paging {

int current(int index, int count) {
    if (count <= 0 || index < 0) return 0;
    return index > count - 1 ? count - 1 : index;
}

int step(int index, int by, int count) {
    if (count <= 0) return 0;
    // Widened so a step near the integer limits cannot overflow.
    const long long sum = static_cast<long long>(current(index, count)) + by;
    // Adding count repairs a negative remainder: index 0, by −1, count 5 gives −1, then 4.
    return static_cast<int>(((sum % count) + count) % count);
}

int delta(double dx, double dy) {
    // The negated comparisons also send NaN to 0; exactly 60 points counts, an exact diagonal does
    // not.
    if (!(std::fabs(dx) >= threshold) || !(std::fabs(dx) > std::fabs(dy))) return 0;
    return dx < 0 ? 1 : -1;
}

std::string countLine(int index, int count) {
    return std::to_string(static_cast<long long>(index) + 1) + " of " + std::to_string(count);
}

}  // namespace plimsy::PlimsyStyle::Paging

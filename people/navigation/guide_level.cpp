/*
 * Converts guide levels from numbers and into letters and names, with the enum's values 1 to 4 as
 * the base.
 */
#include "people/navigation/guide_level.h"

namespace plimsy {

std::optional<GuideLevel> guideLevelFromRawValue(int rawValue) {
    if (rawValue < 1 || rawValue > 4) return std::nullopt;
    return static_cast<GuideLevel>(rawValue);
}

std::string letter(GuideLevel level) {
    // The numbers start at 1, so connector, 4, gives 'A' + 3 = 'D'.
    return std::string(1, static_cast<char>('A' + number(level) - 1));
}

std::string name(GuideLevel level) {
    switch (level) {
        case GuideLevel::basic:
            return "Basic";
        case GuideLevel::everyday:
            return "Everyday";
        case GuideLevel::power:
            return "Power";
        case GuideLevel::connector:
            return "Connector";
    }
    return {};
}

}  // namespace plimsy

// The four levels of the in-app Guide, shared with the phone.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace plimsy {

enum class GuideLevel { basic = 1, everyday = 2, power = 3, connector = 4 };

inline constexpr std::array<GuideLevel, 4> allGuideLevels = {GuideLevel::basic, GuideLevel::everyday,
                                                             GuideLevel::power, GuideLevel::connector};

// The level's number; levels compare by it (an enum class already orders by raw value).
inline int number(GuideLevel level) {
    return static_cast<int>(level);
}
// Exactly 1 to 4.
std::optional<GuideLevel> guideLevelFromRawValue(int rawValue);
// "A" to "D": shown before the name in tab titles.
std::string letter(GuideLevel level);
// "Basic", "Everyday", "Power", "Connector".
std::string name(GuideLevel level);

}  // namespace plimsy

// The two notices that tell whatever keeps the people store's database that the store is
// being suspended or is resuming, posted on the default notification center.
#pragma once

#include <string_view>

namespace plimsy::OrbitLifecycle {

inline constexpr std::string_view suspend = "app.plimsy.orbit.suspend";
inline constexpr std::string_view resume = "app.plimsy.orbit.resume";

// Each posts its notice once.
void suspendStore();
void resumeStore();

}  // namespace plimsy::OrbitLifecycle

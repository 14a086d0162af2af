// Whether this launch shows the note on what moved in this version: recorded once per
// installation as an era ("fresh" or "updated"), and shown at most once per device.
#pragma once

#include <string>

namespace plimsy {

class AppSettings;

namespace WhatMoved {

inline constexpr const char* eraKey = "plimsy.nav.whatMoved.era";
inline constexpr const char* shownKeyPrefix = "plimsy.nav.whatMoved.shown.";

// Stores "updated" or "fresh" unless an era is already stored.
void recordEra(bool wasInUseBefore, AppSettings& settings);
// True once per device ("mac", "iPhone") in the "updated" era, then never again.
bool takeForThisLaunch(const std::string& device, AppSettings& settings);

}  // namespace WhatMoved

}  // namespace plimsy

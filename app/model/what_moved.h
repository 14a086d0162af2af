// Whether this launch shows the note on what moved in this version: recorded once per
// installation as an era ("fresh" or "updated"), and shown at most once per device.
#pragma once

#include <string>

#include "people/navigation/nav_vocabulary.h"

namespace plimsy {

class AppSettings;

namespace WhatMoved {

inline constexpr const char* eraKey = "plimsy.nav.whatMoved.era";
inline constexpr const char* shownKeyPrefix = "plimsy.nav.whatMoved.shown.";

enum class Era { updated, fresh };

// Stores "updated" or "fresh" unless an era is already stored; a stored era never changes.
void recordEra(bool wasInUseBefore, AppSettings& settings);
// "updated" only when that is the stored text; anything else, or nothing, is fresh.
Era era(const AppSettings& settings);
// True once per device in the "updated" era, then never again until `reset`.
bool takeForThisLaunch(NavDevice device, AppSettings& settings);
bool takeForThisLaunch(const std::string& device, AppSettings& settings);
// Forgets that the device has taken the notice.
void reset(NavDevice device, AppSettings& settings);

}  // namespace WhatMoved

}  // namespace plimsy

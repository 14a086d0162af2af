// The phone's opening place as stored in the settings, with older names rewritten in place.
#pragma once

#include "people/navigation/nav_vocabulary.h"

namespace plimsy {

class AppSettings;

NavOpenTo storedOpenTo(const AppSettings& settings);
// Rewrites an outdated stored value ("orbit", "message", anything unknown); a missing value
// stays missing.
void migrateOpenTo(AppSettings& settings);

}  // namespace plimsy

/*
 * Resolves the stored text on each read; migrateOpenTo writes only when migratedOpenTo returns a
 * replacement, and otherwise leaves the setting untouched.
 */
#include "app/navigation/open_to_setting.h"

#include "app/settings/app_settings.h"

namespace plimsy {

NavOpenTo storedOpenTo(const AppSettings& settings) {
    return resolveOpenTo(settings.string(navOpenToKey));
}

void migrateOpenTo(AppSettings& settings) {
    if (auto rewritten = migratedOpenTo(settings.string(navOpenToKey)))
        settings.set(navOpenToKey, QString::fromStdString(*rewritten));
}

}  // namespace plimsy

#include "app/model/what_moved.h"

#include "app/settings/app_settings.h"

namespace plimsy::WhatMoved {

void recordEra(bool wasInUseBefore, AppSettings& settings) {
    if (settings.contains(eraKey)) return;
    settings.set(eraKey, wasInUseBefore ? QStringLiteral("updated") : QStringLiteral("fresh"));
}

bool takeForThisLaunch(const std::string& device, AppSettings& settings) {
    if (settings.string(eraKey) != "updated") return false;
    const QString shown = QString::fromLatin1(shownKeyPrefix) + QString::fromStdString(device);
    if (settings.boolean(shown)) return false;
    settings.set(shown, true);
    return true;
}

}  // namespace plimsy::WhatMoved

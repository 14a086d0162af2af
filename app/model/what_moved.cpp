/*
 * Decides whether to show the note from two kinds of settings entry, one era per installation and
 * one flag per device. recordEra has to come before takeForThisLaunch, because a missing era
 * counts as fresh and the answer is then false.
 */
#include "app/model/what_moved.h"

#include "app/settings/app_settings.h"

namespace plimsy::WhatMoved {
namespace {

QString shownKey(const std::string& device) {
    return QString::fromLatin1(shownKeyPrefix) + QString::fromStdString(device);
}

}  // namespace

void recordEra(bool wasInUseBefore, AppSettings& settings) {
    if (settings.contains(eraKey)) return;
    settings.set(eraKey, wasInUseBefore ? QStringLiteral("updated") : QStringLiteral("fresh"));
}

Era era(const AppSettings& settings) {
    return settings.string(eraKey) == "updated" ? Era::updated : Era::fresh;
}

bool takeForThisLaunch(const std::string& device, AppSettings& settings) {
    if (era(settings) == Era::fresh) return false;
    const QString shown = shownKey(device);
    if (settings.boolean(shown)) return false;
    // Asking uses up the notice: the flag is set before the caller has shown anything.
    settings.set(shown, true);
    return true;
}

bool takeForThisLaunch(NavDevice device, AppSettings& settings) {
    return takeForThisLaunch(rawValue(device), settings);
}

void reset(NavDevice device, AppSettings& settings) {
    // The era stays, so a fresh installation still gets false afterwards.
    settings.remove(shownKey(rawValue(device)));
}

}  // namespace plimsy::WhatMoved

// What moved and the opening place, on a settings store of their own.
#include <gtest/gtest.h>

#include "app/model/what_moved.h"
#include "app/navigation/open_to_setting.h"
#include "app/settings/app_settings.h"

using namespace plimsy;

namespace navigation_settings_test {

// A fresh in-memory store for each case, so no era, shown mark or opening place carries over.
// Tests go through `settings` for the code under test and through `stored` for the raw values
// beneath it.
struct Store {
    std::shared_ptr<MemorySettingsBackend> stored = std::make_shared<MemorySettingsBackend>();
    // Built from `stored`, so it must stay declared after it: members initialize in declaration
    // order.
    AppSettings settings{stored, {"plimsy"}};
};

TEST(WhatMovedSettings, UpdatedShowsOncePerDeviceUntilReset) {
    Store s;
    WhatMoved::recordEra(true, s.settings);
    WhatMoved::recordEra(false, s.settings);  // never changes a stored era
    EXPECT_EQ(WhatMoved::era(s.settings), WhatMoved::Era::updated);

    // Asking also spends the showing: the first call returns true and leaves a mark, so the same
    // call then returns false.
    EXPECT_TRUE(WhatMoved::takeForThisLaunch(NavDevice::mac, s.settings));
    EXPECT_FALSE(WhatMoved::takeForThisLaunch(NavDevice::mac, s.settings));
    EXPECT_TRUE(WhatMoved::takeForThisLaunch(NavDevice::iPhone, s.settings));
    EXPECT_EQ(s.stored->value("plimsy.nav.whatMoved.shown.iPhone"), QVariant(true));

    // Clears the mac's mark alone; the iPhone's, set above, still holds its showing back.
    WhatMoved::reset(NavDevice::mac, s.settings);
    EXPECT_TRUE(WhatMoved::takeForThisLaunch(NavDevice::mac, s.settings));
    EXPECT_FALSE(WhatMoved::takeForThisLaunch(NavDevice::iPhone, s.settings));
}

TEST(WhatMovedSettings, FreshOrUnknownEraNeverShows) {
    for (const char* stored : {"fresh", "Updated", ""}) {
        Store s;
        s.stored->setValue(WhatMoved::eraKey, QString::fromLatin1(stored));
        // A value is already stored, so this can't turn it into an updated era; "Updated" with its
        // capital still reads as fresh.
        WhatMoved::recordEra(true, s.settings);
        EXPECT_EQ(WhatMoved::era(s.settings), WhatMoved::Era::fresh) << stored;
        // With any shown mark cleared, the refusal below can only come from the era.
        WhatMoved::reset(NavDevice::mac, s.settings);
        EXPECT_FALSE(WhatMoved::takeForThisLaunch(NavDevice::mac, s.settings)) << stored;
    }
    Store none;
    EXPECT_EQ(WhatMoved::era(none.settings), WhatMoved::Era::fresh);
    EXPECT_FALSE(WhatMoved::takeForThisLaunch(NavDevice::mac, none.settings));
    // A refused showing leaves no mark behind.
    EXPECT_FALSE(none.stored->value("plimsy.nav.whatMoved.shown.mac"));
}

TEST(OpenToSetting, MigratesOutdatedValuesAndLeavesAMissingOneMissing) {
    Store missing;
    migrateOpenTo(missing.settings);
    EXPECT_FALSE(missing.stored->value(navOpenToKey));
    EXPECT_EQ(storedOpenTo(missing.settings), NavOpenTo::home);

    // Matching is case-sensitive: "orbit" becomes "people", but "ORBIT" is unknown and falls to
    // "home".
    const std::pair<const char*, const char*> cases[] = {{"orbit", "people"},
                                                         {"message", "composer"},
                                                         {"ORBIT", "home"},
                                                         {"", "home"},
                                                         {"composer", "composer"}};
    for (auto [before, after] : cases) {
        Store s;
        s.stored->setValue(navOpenToKey, QString::fromLatin1(before));
        migrateOpenTo(s.settings);
        // Read from the backend, since the migration must rewrite the stored value itself, not
        // just translate it on reading.
        EXPECT_EQ(s.stored->value(navOpenToKey), QVariant(QString::fromLatin1(after))) << before;
        EXPECT_EQ(rawValue(storedOpenTo(s.settings)), after) << before;
    }
}

}  // namespace navigation_settings_test

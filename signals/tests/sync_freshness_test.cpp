// The sync freshness watch and the Setup rows shown on this computer.
#include <gtest/gtest.h>

#include <vector>

#include "signals/navigation/mac_nav.h"
#include "signals/synchost/mac_sync_freshness.h"

using namespace plimsy;

// Only paired, syncRevision, macEditing and macPlacing make a status land. A new lastSyncAt alone
// does not, and neither does a status with the same four values as the last one. Each step changes
// a single field, so a failing line names the value at fault.
TEST(MacSyncFreshnessWatch, LandsOnlyWhenOneOfFourValuesMoves) {
    MacSyncFreshnessWatch watch;
    MacSyncStatus status;
    status.paired = true;
    EXPECT_FALSE(watch.landed(status));  // the first status only records
    EXPECT_FALSE(watch.landed(status));
    status.lastSyncAt = Date::since1970(5);
    EXPECT_FALSE(watch.landed(status));
    status.syncRevision = 1;
    EXPECT_TRUE(watch.landed(status));
    status.macEditing = MacPlacingAvailability::live;
    EXPECT_TRUE(watch.landed(status));
    status.macPlacing = MacPlacingAvailability::live;
    EXPECT_TRUE(watch.landed(status));
    status.paired = false;
    EXPECT_TRUE(watch.landed(status));
    EXPECT_FALSE(watch.landed(status));
}

// The two addresses are compared because setupRows() hands out one shared list, not a fresh copy
// per call. Passing false drops just the last row: nine rows become eight and linkedIn ends the
// list.
TEST(MacNavSetupRows, DebugOnlyWhenUnlocked) {
    using R = NavSetupRow;
    const std::vector<R> all = {R::features,        R::tags,     R::crews,
                                R::reconnectCycles, R::sync,     R::permissions,
                                R::privacy,         R::linkedIn, R::debug};
    EXPECT_EQ(MacNav::setupRows(), all);
    EXPECT_EQ(&MacNav::setupRows(), &MacNav::setupRows());
    EXPECT_EQ(MacNav::setupRows(true), all);
    const auto locked = MacNav::setupRows(false);
    EXPECT_EQ(locked.size(), 8u);
    EXPECT_EQ(locked.back(), R::linkedIn);
    EXPECT_EQ(MacNav::defaultSetupRow, R::features);
}

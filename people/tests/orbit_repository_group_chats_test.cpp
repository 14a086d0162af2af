// The group-chat defaults of a store that keeps no group chats.
#include <gtest/gtest.h>

#include "people/headstart/group_thread.h"
#include "people/headstart/refresh_report.h"
#include "people/headstart/thread_join_reasons.h"
#include "people/repository/imports.h"
#include "people/repository/orbit_repository.h"

namespace plimsy {
namespace orbit_repository_group_chats_test {

// Overrides the four access calls and nothing else, so the calls in the test land in
// OrbitRepository's own defaults. That it can be constructed shows these four are all a concrete
// store must supply.
class AccessOnlyRepository : public OrbitRepository {
public:
    ContactsAccess contactsAccess() noexcept override { return ContactsAccess::denied; }
    CalendarAccess calendarAccess() noexcept override { return CalendarAccess::denied; }
    ContactsAccess requestContactsAccess() noexcept override { return ContactsAccess::denied; }
    CalendarAccess requestCalendarAccess() noexcept override { return CalendarAccess::denied; }
};

TEST(OrbitRepositoryDefaultsTest, GroupChatsAreEmptyForAStoreWithoutThem) {
    AccessOnlyRepository repository;
    EXPECT_TRUE(repository.groupThreads().empty());
    EXPECT_TRUE(repository.refreshReports().empty());
    // Unlike the two lists above, the missing answer here is nullopt and not an empty value, so a
    // caller has to test it before reading.
    EXPECT_EQ(repository.threadJoinReasons(), std::nullopt);
}

}  // namespace orbit_repository_group_chats_test
}  // namespace plimsy

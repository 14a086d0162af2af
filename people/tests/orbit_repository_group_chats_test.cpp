// The group-chat defaults, in a file of their own: their records come from the head-start code,
// whose crew member record clashes with the store's own in one file.
#include <gtest/gtest.h>

#include "people/repository/imports.h"
#include "people/repository/orbit_repository.h"
#include "signals/headstart/group_threads.h"
#include "signals/headstart/refresh_reports.h"

namespace plimsy {
namespace {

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
    EXPECT_EQ(repository.threadJoinReasons(), std::nullopt);
}

}  // namespace
}  // namespace plimsy

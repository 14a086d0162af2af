// The group-chat defaults of a store that keeps no group chats.
#include "people/repository/orbit_repository.h"

#include "people/headstart/group_thread.h"
#include "people/headstart/refresh_report.h"
#include "people/headstart/thread_join_reasons.h"

namespace plimsy {

std::vector<GroupThread> OrbitRepository::groupThreads() {
    return {};
}

std::vector<RefreshReport> OrbitRepository::refreshReports() {
    return {};
}

std::optional<ThreadJoinReasons> OrbitRepository::threadJoinReasons() {
    return std::nullopt;
}

}  // namespace plimsy

// The group-chat defaults live apart: their types come from the Mac-side head-start code, whose
// crew member record would clash with the store's own in one file.
#include "people/repository/orbit_repository.h"

#include "signals/headstart/group_threads.h"
#include "signals/headstart/refresh_reports.h"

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

// The file layer the database copies are opened through: the system's own, except that each
// temporary file SQLite makes while it reads (the spill of a large sort, a temporary table or
// index) stops at a size limit, and a write past it fails as SQLITE_FULL. A crafted file can
// then make no statement fill the disk.
#pragma once

#include <cstdint>

namespace plimsy::BoundedTempVfs {

// The largest temporary file of one statement's work: a sort of the readers' columns over the
// largest real databases spills a small part of it.
inline constexpr std::int64_t defaultTempLimit = std::int64_t{1} << 30;

// The registered name to pass to sqlite3_open_v2; registers the layer on first use.
const char* name();

// For tests: the limit of temporary files opened from now on, in the whole process.
void setTempLimit(std::int64_t bytes);

}  // namespace plimsy::BoundedTempVfs

// The "reconnect-plan" case of the benchmark program: the reconnect engine's day plan and queue
// for a large address book.
#pragma once

#include <cstdint>

namespace plimsy::bench {

// Builds 10,000 placed people with varied contact histories and states, 5 cycles (daily,
// weekly and monthly) and a week of picks, then times the day plan and the queue over
// `rounds` rounds; prints the times. 0 on success.
int reconnectPlan(int rounds, std::uint64_t seed);

}  // namespace plimsy::bench

// The rank check that can ride along with a head start: every address-book card ranked by how
// much and how recently the user was in touch, the best 150 handed on as salted keys only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "signals/reading/bench_rank.h"
#include "signals/reading/mac_read.h"

namespace plimsy::BenchRank {

struct Scored {
    std::string pid;  // "<book tag>:<record pk>"
    double score = 0;
    std::vector<std::string> handles;
    bool operator==(const Scored&) const = default;
};

// Every record of every book, best first; equal scores put the greater pid first.
std::vector<Scored> rank(const MacRead& read);
// The first 150 ranked entries as sorted lists of salted keys; entries without handles are
// skipped but use a place.
std::vector<std::vector<std::string>> top150(const MacRead& read,
                                             const std::function<std::string(const std::string&)>& salt);

}  // namespace plimsy::BenchRank

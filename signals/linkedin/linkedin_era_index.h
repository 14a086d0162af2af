// The member's own employment history against one connection: the employer the member was at
// when the connection was made (the shared era), whether the connection's company is one of the
// member's employers, and whether that employer is the current one. Indexed once, so that each
// connection costs a look-up, not a pass over every position.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "people/linkedin/linkedin_row.h"
#include "signals/linkedin/linkedin_archive_reader.h"

namespace plimsy {

class LinkedInEraIndex {
public:
    explicit LinkedInEraIndex(std::vector<LinkedInPosition> positions);

    // The latest-started position covering the moment (start on or before it, finish after
    // it; the first listed of equal starts), with its years as "2015–2019", "2015–now" or
    // "2015"; nothing without one.
    std::optional<LinkedInSharedEra> era(std::optional<Date> connectedOn) const;
    // The first position whose company has the same company tokens.
    std::optional<std::string> sharedEmployer(std::string_view company) const;
    // A position of that company that has not ended and has started.
    bool sharedEmployerOverlaps(std::string_view company) const;

private:
    struct Employer {
        std::size_t first = 0;  // the first position of the company
        bool current = false;   // one of its positions has started and not ended
    };

    std::vector<LinkedInPosition> positions_;
    // By the company's set of tokens (companyKey).
    std::unordered_map<std::string, Employer> employers_;
    // The moments at which the covering position may change, in order, and the position that
    // covers the moments from each up to the next (nothing where none does).
    std::vector<Date> changes_;
    std::vector<std::optional<std::size_t>> covering_;
};

}  // namespace plimsy

// The member's own employment history against one connection: the employer the member was at
// when the connection was made (the shared era), whether the connection's company is one of the
// member's employers, and whether that employer is the current one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/linkedin/linkedin_row.h"
#include "signals/linkedin/linkedin_archive_reader.h"

namespace plimsy {

class LinkedInEraIndex {
public:
    explicit LinkedInEraIndex(std::vector<LinkedInPosition> positions) : positions_(std::move(positions)) {}

    // The latest-started position covering the moment (start on or before it, finish after
    // it), with its years as "2015–2019", "2015–now" or "2015"; nothing without one.
    std::optional<LinkedInSharedEra> era(std::optional<Date> connectedOn) const;
    // The first position whose company has the same company tokens.
    std::optional<std::string> sharedEmployer(std::string_view company) const;
    // A position of that company that has not ended and has started.
    bool sharedEmployerOverlaps(std::string_view company) const;

private:
    std::vector<LinkedInPosition> positions_;
};

}  // namespace plimsy

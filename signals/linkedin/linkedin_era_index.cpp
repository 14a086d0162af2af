#include "signals/linkedin/linkedin_era_index.h"

#include "signals/linkedin/linkedin_names.h"

namespace plimsy {

std::optional<LinkedInSharedEra> LinkedInEraIndex::era(std::optional<Date> connectedOn) const {
    if (!connectedOn) return std::nullopt;
    const LinkedInPosition* chosen = nullptr;
    for (const LinkedInPosition& position : positions_) {
        if (!position.startedOn || *position.startedOn > *connectedOn) continue;
        if (position.finishedOn && !(*position.finishedOn > *connectedOn)) continue;
        if (!chosen || *position.startedOn > *chosen->startedOn) chosen = &position;
    }
    if (!chosen) return std::nullopt;
    LinkedInSharedEra era{chosen->company, std::nullopt};
    if (chosen->startYear) {
        const std::string start = std::to_string(*chosen->startYear);
        if (!chosen->endYear) {
            era.era = start + "\u2013now";
        } else if (*chosen->endYear == *chosen->startYear) {
            era.era = start;
        } else {
            era.era = start + "\u2013" + std::to_string(*chosen->endYear);
        }
    }
    return era;
}

std::optional<std::string> LinkedInEraIndex::sharedEmployer(std::string_view company) const {
    if (company.empty()) return std::nullopt;
    for (const LinkedInPosition& position : positions_)
        if (LinkedInNames::sameEmployer(position.company, company)) return position.company;
    return std::nullopt;
}

bool LinkedInEraIndex::sharedEmployerOverlaps(std::string_view company) const {
    if (company.empty()) return false;
    for (const LinkedInPosition& position : positions_) {
        if (!LinkedInNames::sameEmployer(position.company, company)) continue;
        if (position.finishedOn || position.endYear) continue;
        if (position.startedOn || position.startYear) return true;
    }
    return false;
}

}  // namespace plimsy

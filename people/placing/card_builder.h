// Builds the card of one person of the placing queue from their address-book record and what
// the people store knows of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "people/model/contact_record.h"
#include "people/model/placement.h"
#include "people/orbit/suggestion.h"
#include "people/repository/queue_card.h"

namespace plimsy::CardBuilder {

// Names, organization and title trimmed (blank ones absent); the domain of the first valid
// e-mail with its kind; the first related name as "label: name" (the system's label markers
// removed) or the name alone; the thin flags; the evidence in message words. Suggestions,
// rank, placedOn and the date are carried over unchanged.
QueueCard card(const std::string& id, const ContactRecord& record, std::int64_t rank,
               const std::vector<std::string>& evidence, const std::vector<Suggestion>& suggestions,
               const std::vector<Layer>& placedOn, const std::optional<Date>& inContactsSince);

// The smaller of the configured head size and the number of people that can be ranked.
std::int64_t effectiveHead(std::int64_t configured, std::int64_t rankable);

}  // namespace plimsy::CardBuilder

// What the benchmarks hand the sample phone side for a set of cards: the people of the cards, as
// the cards name them.
#pragma once

#include <vector>

#include "people/base/date.h"
#include "people/cards/mac_card.h"
#include "tools/sample-source/sample_source.h"

namespace plimsy::bench {

SampleSourceSummary summaryOfCards(const std::vector<MacCard>& cards, Date now);

}  // namespace plimsy::bench

// One person's signals from the phone and from the Mac, joined into the totals the ranking and
// the pickers read.
#pragma once

#include <optional>

#include "people/model/signal_totals.h"

namespace plimsy::SignalMerge {

// Starts from the phone totals (all zero without them). With Mac totals, the counts add, group
// chats take the larger, the last contact the later, and the Mac-only facts come from the Mac;
// the calendar and product counts stay the phone's.
SignalTotals mergeSignalTotals(const std::optional<SignalTotals>& phone,
                               const std::optional<SignalTotals>& mac);

}  // namespace plimsy::SignalMerge

/*
 * Flattens a person's row and the details nested in it into the plain values a card lays out. They
 * are copies, so a later change to the row does not reach a card already built.
 */
#include "signals/cards/mac_person_card.h"

#include <algorithm>

#include "people/model/context_line.h"
#include "signals/cards/person_handoff.h"

namespace plimsy {

// The larger message count wins: a details total of 3 beside 5 in 90 days gives 5. A photo counts
// as present even when its bytes are empty.
MacPersonCard::MacPersonCard(const MacPersonRow& row)
    : tags(row.tags),
      crews(row.crews),
      name(row.name),
      company(row.company),
      city(row.phoneCity ? *row.phoneCity : row.cardCity),
      lastDay(row.lastDay),
      msgs90d(row.msgs90d),
      msgsTotal(std::max(row.details.msgsTotal, row.msgs90d)),
      phones(row.details.phones),
      emails(row.details.emails),
      groups(row.details.groups),
      hasPhoto(row.details.photo.has_value()),
      context(row.context),
      firstName(row.firstName) {}

std::string MacPersonCard::subtitle() const {
    // With both texts empty this returns the empty city.
    if (company.empty()) return city;
    if (city.empty()) return company;
    return company + " \u00B7 " + city;
}

std::string MacPersonCard::contextTitle() const {
    return ContextWords::label(firstName);
}

std::vector<std::pair<MacHandoff, std::optional<Url>>> MacPersonCard::handoffs(const MacPersonRow& row) {
    std::vector<std::pair<MacHandoff, std::optional<Url>>> pairs;
    for (MacHandoff kind : allMacHandoffs) pairs.emplace_back(kind, Handoff::url(kind, row.details));
    return pairs;
}

}  // namespace plimsy

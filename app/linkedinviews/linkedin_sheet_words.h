// Small texts the review sheets build from a connection: the signal pills, a phone person's
// button label and the title of a row action.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "people/linkedin/linkedin_row.h"
#include "signals/linkedin-page/linkedin_row_actions.h"

namespace plimsy::LinkedInSheetWords {

// One signal pill: its text as drawn, and the words a screen reader says for it (the message
// count's arrow and the envelope are signs, not words).
struct SheetPill {
    std::string drawn;
    std::string spoken;
};

// The pills of a connection in order: message count, endorsements each way, the shared
// employer and the e-mail mark; only those it has.
std::vector<SheetPill> pills(const LinkedInRow& row);
// The name, and " · " with the company when there is one.
std::string personLabel(std::string_view name, std::string_view company);
std::string actionTitle(LinkedInActionItem item);

}  // namespace plimsy::LinkedInSheetWords

/*
 * Pure text building: each function reads only its arguments and the fixed copy texts, keeps no
 * state and may be called in any order.
 */
#include "app/linkedinviews/linkedin_sheet_words.h"

#include "signals/linkedin-page/linkedin_reach_words.h"
#include "signals/linkedin-page/linkedin_row_words.h"
#include "signals/linkedin-page/linkedin_table_words.h"

namespace plimsy::LinkedInSheetWords {

// Each signal is tested on its own, so the result holds from none to five pills, and the order of
// the tests is the order on screen.
std::vector<SheetPill> pills(const LinkedInRow& row) {
    namespace Copy = LinkedInMacCopy;
    std::vector<SheetPill> out;
    if (row.messageCount > 0)
        out.push_back({Copy::pillMessages(row.messageCount), Copy::pillMessagesSpoken(row.messageCount)});
    if (row.endorsedYou)
        out.push_back({std::string(Copy::pillEndorsedYou), std::string(Copy::pillEndorsedYou)});
    if (row.youEndorsed)
        out.push_back({std::string(Copy::pillYouEndorsed), std::string(Copy::pillYouEndorsed)});
    // An absent employer and an empty one both mean no pill. The presence test has to come first,
    // as reading an empty optional is undefined.
    if (row.sharedEmployer && !row.sharedEmployer->empty())
        out.push_back({*row.sharedEmployer, *row.sharedEmployer});
    // The address is only tested, not shown: the pill draws a fixed mark and borrows the legend's
    // wording for speech.
    if (row.email && !row.email->empty())
        out.push_back({std::string(Copy::pillEmail), std::string(Copy::legendEmail)});
    return out;
}

std::string personLabel(std::string_view name, std::string_view company) {
    std::string label(name);
    // "Ada" with "Acme" gives "Ada · Acme"; with an empty company it stays "Ada", with no dangling
    // dot.
    if (!company.empty()) label += " \u00b7 " + std::string(company);
    return label;
}

std::string actionTitle(LinkedInActionItem item) {
    // There is no default branch, so a compiler that checks enum switches can point out an action
    // added without a title.
    switch (item) {
        case LinkedInActionItem::place:
            return std::string(LinkedInMacCopy::place);
        case LinkedInActionItem::addType:
            return std::string(LinkedInMacCopy::addType);
        case LinkedInActionItem::reconnect:
            return std::string(LinkedInMacCopy::addReconnect);
        case LinkedInActionItem::reachOut:
            return std::string(LinkedInMacCopy::reachOut);
        case LinkedInActionItem::call:
            return std::string(LinkedInMacCopy::call);
        case LinkedInActionItem::message:
            return std::string(LinkedInMacCopy::message);
        case LinkedInActionItem::addToContacts:
            return std::string(LinkedInMacCopy::addToContacts);
        case LinkedInActionItem::linkToContact:
            return std::string(LinkedInMacCopy::linkToAContact);
        case LinkedInActionItem::unlink:
            return std::string(LinkedInMacCopy::unlink);
        case LinkedInActionItem::archive:
            return std::string(LinkedInMacCopy::archive);
        case LinkedInActionItem::openOnLinkedIn:
            return std::string(LinkedInMacCopy::openOnLinkedIn);
        case LinkedInActionItem::undoAuto:
            return std::string(LinkedInMacCopy::undoAuto);
    }
    // Reached only by a value outside the cases above, which gets an empty title.
    return {};
}

}  // namespace plimsy::LinkedInSheetWords

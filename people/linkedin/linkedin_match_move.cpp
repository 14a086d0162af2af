/*
 * Works out what changes when a row's confirmed match hands its tags and reason to a person, and
 * later whether that handover still stands. plan merges the two reasons, lists the tags the card
 * lacks and, for an automatic match, fills a receipt. settle reads the receipt back from
 * row.matchMove and compares it with the present row, card and person. Labels are compared by
 * MemberTag::key throughout, so two spellings with one key count as the same label.
 */
#include "people/linkedin/linkedin_match_move.h"

#include <algorithm>

#include "people/linkedin/linkedin_row.h"
#include "people/linkedin/linkedin_tags.h"
#include "people/model/member_tag.h"
#include "people/sync/record_form.h"

namespace plimsy {

namespace {

std::optional<std::string> cleanedReason(const std::optional<std::string>& reason) {
    if (!reason) return std::nullopt;
    return MemberTag::clean(*reason);
}

bool sameLabel(const std::string& a, const std::string& b) {
    return MemberTag::key(a) == MemberTag::key(b);
}

bool holdsLabel(const std::vector<std::string>& labels, const std::string& label) {
    return std::any_of(labels.begin(), labels.end(),
                       [&label](const std::string& each) { return sameLabel(each, label); });
}

// Takes the first list by value, so the caller's list stays as it was. Cleaning runs after the
// join, over both lists as one.
std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return LinkedInTags::clean(first);
}

}  // namespace

namespace LinkedInMatchMove {

std::optional<LinkedInMatchMovePlan> plan(const LinkedInRow& row, const std::vector<std::string>& cardTags,
                                          const std::optional<PersonReconnectReason>& personReason) {
    if (!row.match.isConfirmed()) return std::nullopt;
    const std::string& person = row.match.personID;
    const std::vector<std::string> rowTags = LinkedInTags::clean(row.tags);
    const std::optional<std::string> personText =
        personReason ? MemberTag::clean(personReason->reason) : std::optional<std::string>();
    // A person's reason alone is enough for a move. A row's reason alone is not, since it already
    // sits on the row.
    if (!personText && rowTags.empty()) return std::nullopt;
    const std::optional<std::string> rowText = cleanedReason(row.reconnectReason);

    LinkedInMatchMovePlan out;
    out.person = person;
    for (const std::string& tag : rowTags)
        if (!holdsLabel(cardTags, tag)) out.addToCard.push_back(tag);

    if (!personText) {
        out.rowReason = rowText;
    } else if (!rowText) {
        out.rowReason = personText;
    } else if (sameLabel(*personText, *rowText)) {
        out.rowReason = rowText;
    } else {
        // A row reason without a time counts as the earliest.
        const bool personLater = !row.reasonAt || personReason->setAt > *row.reasonAt;
        // The comparison is strict, so a tie goes to the row: with both times at 100 the row's
        // text stays and the person's becomes the tag, while a person time of 101 turns that
        // round.
        out.rowReason = personLater ? personText : rowText;
        out.reasonKeptAsTag = personLater ? rowText : personText;
        // The losing text may be on the card already or just queued from the row's tags, so both
        // lists are searched. reasonKeptAsTag stays set even when no tag is added.
        if (!holdsLabel(cardTags, *out.reasonKeptAsTag) && !holdsLabel(out.addToCard, *out.reasonKeptAsTag))
            out.addToCard.push_back(*out.reasonKeptAsTag);
    }
    out.clearPersonReason = personText.has_value();

    if (row.matchAuto) {
        // An earlier receipt is carried on only when it names the same person; otherwise the new
        // one starts afresh.
        const LinkedInMatchMoveReceipt* prior =
            row.matchMove && row.matchMove->person == person ? &*row.matchMove : nullptr;
        LinkedInMatchMoveReceipt receipt;
        receipt.person = person;
        receipt.rowTags = prior ? joined(prior->rowTags, rowTags) : rowTags;
        receipt.cardTags = prior ? joined(prior->cardTags, out.addToCard) : out.addToCard;
        // A repeated move keeps the reason recorded first, even if that was none, because the row
        // now holds the earlier move's result. After A became B and then C, the receipt holds A as
        // the reason before and C as the one left.
        receipt.rowReason = prior ? prior->rowReason : rowText;
        receipt.rowReasonAfter = out.rowReason;
        receipt.personReason = prior && prior->personReason ? prior->personReason : personText;
        out.receipt = std::move(receipt);
    }
    return out;
}

std::optional<LinkedInMatchSettle> settle(const LinkedInRow& row, const std::vector<std::string>& cardTags,
                                          const std::optional<std::string>& personReason) {
    if (!row.matchMove) return std::nullopt;
    const LinkedInMatchMoveReceipt& receipt = *row.matchMove;
    if (row.match.isConfirmed() && row.match.personID == receipt.person)
        return LinkedInMatchSettle{
            row.matchAuto ? LinkedInMatchSettle::Kind::keep : LinkedInMatchSettle::Kind::settle,
            std::nullopt};

    LinkedInMatchPutBack back;
    back.person = receipt.person;
    // Tags that have since left the card are skipped.
    for (const std::string& tag : receipt.cardTags)
        if (holdsLabel(cardTags, tag)) back.untagCard.push_back(tag);
    back.rowTags = joined(LinkedInTags::clean(row.tags), receipt.rowTags);
    back.rowReason = receipt.rowReason;
    const std::optional<std::string> current = cleanedReason(row.reconnectReason);
    const std::optional<std::string>& left = receipt.rowReasonAfter;
    // The row's reason is given back only if it still matches what the move left, with both absent
    // counting as a match. If the move left B and the row now says D, D stays.
    back.setsRowReason = (!current && !left) || (current && left && sameLabel(*current, *left));
    // A reason the person has gained since the move is kept over the one in the receipt.
    if (!cleanedReason(personReason)) back.personReason = receipt.personReason;
    return LinkedInMatchSettle{LinkedInMatchSettle::Kind::putBack, std::move(back)};
}

}  // namespace LinkedInMatchMove

namespace {

using namespace recordform;

const Form<LinkedInMatchMoveReceipt> receiptForm{
    {"p", &LinkedInMatchMoveReceipt::person, text},
    {"rt", &LinkedInMatchMoveReceipt::rowTags, list<text>},
    {"ct", &LinkedInMatchMoveReceipt::cardTags, list<text>},
    {"rr", &LinkedInMatchMoveReceipt::rowReason, text},
    {"ra", &LinkedInMatchMoveReceipt::rowReasonAfter, text},
    {"pr", &LinkedInMatchMoveReceipt::personReason, text},
};

}  // namespace

PLIMSY_RECORD_JSON(LinkedInMatchMoveReceipt, receiptForm)

}  // namespace plimsy

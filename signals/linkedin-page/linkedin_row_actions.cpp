/*
 * Decides what a table row offers in its two menus and whether its profile mark is grey, and turns
 * menu items into strings and back. The row decisions all start from one test, whether the row
 * stands for someone in the phone, and then split likely matches from confirmed ones. The way back
 * from a string searches the header's arrays through rawValue, so a new item needs both a case in
 * the switch and a place in its array.
 */
#include "signals/linkedin-page/linkedin_row_actions.h"

namespace plimsy {

std::string_view rawValue(LinkedInActionItem item) {
    switch (item) {
        case LinkedInActionItem::place:
            return "place";
        case LinkedInActionItem::addType:
            return "addType";
        case LinkedInActionItem::reconnect:
            return "reconnect";
        case LinkedInActionItem::reachOut:
            return "reachOut";
        case LinkedInActionItem::call:
            return "call";
        case LinkedInActionItem::message:
            return "message";
        case LinkedInActionItem::addToContacts:
            return "addToContacts";
        case LinkedInActionItem::linkToContact:
            return "linkToContact";
        case LinkedInActionItem::unlink:
            return "unlink";
        case LinkedInActionItem::archive:
            return "archive";
        case LinkedInActionItem::openOnLinkedIn:
            return "openOnLinkedIn";
        case LinkedInActionItem::undoAuto:
            return "undoAuto";
    }
    // Only a value outside the enumerators gets here; the empty text matches no listed item on the
    // way back.
    return "";
}

std::string_view rawValue(LinkedInMoreItem item) {
    switch (item) {
        case LinkedInMoreItem::reachOut:
            return "reachOut";
        case LinkedInMoreItem::addToContacts:
            return "addToContacts";
        case LinkedInMoreItem::archive:
            return "archive";
        case LinkedInMoreItem::openOnLinkedIn:
            return "openOnLinkedIn";
        case LinkedInMoreItem::undoAuto:
            return "undoAuto";
    }
    return "";
}

std::optional<LinkedInActionItem> linkedInActionItemFromRaw(std::string_view raw) {
    // The match is exact, so "Archive" finds nothing. An item left out of the array would never be
    // found, even with a string of its own.
    for (auto item : allLinkedInActionItems)
        if (rawValue(item) == raw) return item;
    return std::nullopt;
}

// Knows only the shorter menu: "call" gives nothing here, though linkedInActionItemFromRaw accepts
// it.
std::optional<LinkedInMoreItem> linkedInMoreItemFromRaw(std::string_view raw) {
    for (auto item : allLinkedInMoreItems)
        if (rawValue(item) == raw) return item;
    return std::nullopt;
}

namespace {

bool linkedInRowInPhone(const LinkedInListRow& row) {
    const auto kind = row.row().match.kind;
    // A row marked phoneHoldsNoOne counts as not in the phone even when its match is confirmed, so
    // it is offered adding or linking a contact instead of a call.
    return (kind == LinkedInMatch::Kind::likely || kind == LinkedInMatch::Kind::confirmed) &&
           !row.record.phoneHoldsNoOne;
}

}  // namespace

std::vector<LinkedInActionItem> LinkedInRowActions::items(const LinkedInListRow& row, bool phonePlaced) {
    using A = LinkedInActionItem;
    if (!linkedInRowInPhone(row))
        return {A::place,         A::reconnect, A::reachOut,      A::addToContacts,
                A::linkToContact, A::archive,   A::openOnLinkedIn};
    // Rows outside the phone have already left, so everything past this return is a confirmed
    // match. A likely one gets the Type item whatever phonePlaced says, and no call, message or
    // unlink.
    if (row.row().match.kind == LinkedInMatch::Kind::likely)
        return {A::addType, A::reconnect, A::reachOut, A::linkToContact, A::archive, A::openOnLinkedIn};
    const bool automatic = row.row().matchAuto;
    std::vector<A> out{phonePlaced ? A::addType : A::place, A::reconnect, A::reachOut, A::call, A::message};
    // A confirmed match has exactly one way back: unlink in the middle if it was made by hand, or
    // undoAuto at the end if matchAuto is set.
    if (!automatic) out.push_back(A::unlink);
    out.push_back(A::archive);
    out.push_back(A::openOnLinkedIn);
    if (automatic) out.push_back(A::undoAuto);
    return out;
}

std::vector<LinkedInMoreItem> LinkedInRowActions::moreItems(const LinkedInListRow& row) {
    using M = LinkedInMoreItem;
    const bool inPhone = linkedInRowInPhone(row);
    std::vector<M> out{M::reachOut};
    if (!inPhone) out.push_back(M::addToContacts);
    out.push_back(M::archive);
    out.push_back(M::openOnLinkedIn);
    // The kind is tested again because inPhone also holds for likely matches, which get no undo.
    if (inPhone && row.row().match.kind == LinkedInMatch::Kind::confirmed && row.row().matchAuto)
        out.push_back(M::undoAuto);
    return out;
}

bool LinkedInProfileMark::isGrey(const LinkedInListRow& row) {
    return row.row().match.kind == LinkedInMatch::Kind::likely && linkedInRowInPhone(row);
}

}  // namespace plimsy

// What a LinkedIn table row offers, in menu order, and the colour rule of its profile mark.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "signals/linkedin-page/linkedin_list.h"

namespace plimsy {

enum class LinkedInActionItem {
    place,
    addType,
    reconnect,
    reachOut,
    call,
    message,
    addToContacts,
    linkToContact,
    unlink,
    archive,
    openOnLinkedIn,
    undoAuto
};
enum class LinkedInMoreItem { reachOut, addToContacts, archive, openOnLinkedIn, undoAuto };

inline constexpr std::array<LinkedInActionItem, 12> allLinkedInActionItems{
    LinkedInActionItem::place,         LinkedInActionItem::addType,        LinkedInActionItem::reconnect,
    LinkedInActionItem::reachOut,      LinkedInActionItem::call,           LinkedInActionItem::message,
    LinkedInActionItem::addToContacts, LinkedInActionItem::linkToContact,  LinkedInActionItem::unlink,
    LinkedInActionItem::archive,       LinkedInActionItem::openOnLinkedIn, LinkedInActionItem::undoAuto};
inline constexpr std::array<LinkedInMoreItem, 5> allLinkedInMoreItems{
    LinkedInMoreItem::reachOut, LinkedInMoreItem::addToContacts, LinkedInMoreItem::archive,
    LinkedInMoreItem::openOnLinkedIn, LinkedInMoreItem::undoAuto};

std::string_view rawValue(LinkedInActionItem item);
std::string_view rawValue(LinkedInMoreItem item);
std::optional<LinkedInActionItem> linkedInActionItemFromRaw(std::string_view raw);
std::optional<LinkedInMoreItem> linkedInMoreItemFromRaw(std::string_view raw);

namespace LinkedInRowActions {
// The row's actions; `phonePlaced`: the matched phone person already has a placement.
std::vector<LinkedInActionItem> items(const LinkedInListRow& row, bool phonePlaced);
std::vector<LinkedInMoreItem> moreItems(const LinkedInListRow& row);
}  // namespace LinkedInRowActions

namespace LinkedInProfileMark {
// Grey exactly for a likely match in the phone; blue otherwise.
bool isGrey(const LinkedInListRow& row);
}  // namespace LinkedInProfileMark

}  // namespace plimsy

// The words of one LinkedIn row and what hangs off it: actions, answer buttons, the update strip,
// the person card's LinkedIn block, the link sheet, the selection bar and their toasts. Counts
// follow the given locale (empty: the user's current one).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "people/linkedin/linkedin_row.h"

namespace plimsy::LinkedInMacCopy {

// These are views onto string literals, so they own nothing, cost no allocation and stay valid for
// the whole run. Being inline, each is one object shared by every source file that includes the
// header. A view has to be wrapped in std::string before + can join it to another string, while +=
// takes it directly.
inline constexpr std::string_view actions = "Actions";
inline constexpr std::string_view actionsHelp =
    "Place or + Type \u00b7 + Reconnect \u00b7 Reach out \u00b7 Call \u00b7 Message \u00b7 Add to Contacts "
    "\u00b7 Link "
    "\u00b7 Archive \u00b7 Open on LinkedIn";
// The four leading signs repeat rowYes, rowNo, rowUnsure and rowLink in that order, but are
// spelled out here on their own. A change to one of those signs has to be made here by hand too.
inline constexpr std::string_view actionsHint =
    "\u2713 \u2715 ? \u2315 answer a likely match \u00b7 Actions by each name \u00b7 tick rows for Reconnect "
    "about\u2026 \u00b7 click in for their profile";
// The hint as a screen reader says it: the answer buttons by their names, not their drawn signs.
inline constexpr std::string_view actionsHintSpoken =
    "Same person, Not them, Not sure or Link answer a likely match \u00b7 Actions by each name \u00b7 tick "
    "rows for Reconnect about\u2026 \u00b7 click in for their profile";
// An empty place or reason cell as a screen reader says it, rather than the drawn dash.
inline constexpr std::string_view placeNone = "Place: none";
inline constexpr std::string_view reasonNone = "Reason: none";
// The spoken forms for the cells of three more columns. known() and lastLine() return the bare
// dash for such a row, which says neither the column nor that it is empty.
inline constexpr std::string_view knownNone = "Known through: none";
inline constexpr std::string_view lastNone = "Last message: none";
inline constexpr std::string_view phoneNone = "In your phone: none";
// Names four of the actions in actionsHelp. The labels are copied, not built from reachOut,
// addToContacts, archive and openOnLinkedIn, so rewording one of those leaves this text behind.
inline constexpr std::string_view moreHelp =
    "More: Reach out \u00b7 Add to Contacts \u00b7 Archive \u00b7 Open on LinkedIn";
inline constexpr std::string_view more = "\u22ef";
inline constexpr std::string_view samePersonAsk = "Same person?";
inline constexpr std::string_view addType = "+ Type";
inline constexpr std::string_view place = "Place";
inline constexpr std::string_view reachOut = "Reach out";
inline constexpr std::string_view requestNumber = "Request number";
inline constexpr std::string_view addReconnect = "+ Reconnect";
inline constexpr std::string_view call = "Call";
inline constexpr std::string_view message = "Message";
inline constexpr std::string_view addToContacts = "Add to Contacts";
inline constexpr std::string_view linkToAContact = "Link to a contact\u2026";
inline constexpr std::string_view unlink = "Unlink";
inline constexpr std::string_view archive = "Archive";
inline constexpr std::string_view openOnLinkedIn = "Open on LinkedIn";
inline constexpr std::string_view openProfileHelp = "Open their LinkedIn profile";
inline constexpr std::string_view undoAuto = "Undo automatic match";
// This only tells the user the conditions for an automatic match and enforces nothing. If the
// matching conditions change, the sentence has to change with them.
inline constexpr std::string_view autoHelp =
    "Matched automatically: the name is exact and only once on each side, and the company or email agrees";
inline constexpr std::string_view typePickerRing = "Then how close";
inline constexpr std::string_view addTypeNotFound =
    "This Mac can't find their card yet. Place them from Orbit once it has read your people.";
inline constexpr std::string_view addTypeOnPhone = "Place them from your iPhone once they have a number.";
inline constexpr std::string_view addToContactsOnPhone =
    "Add them from your iPhone: Plimsy's + Person. This Mac never writes to Contacts.";
// Worded as an opened card, not an added one: nothing is in Contacts until the user chooses
// Import.
inline constexpr std::string_view contactsOpened =
    "Contacts opened with their card. Choose Import to add it.";
inline constexpr std::string_view contactsFailed =
    "Contacts didn't open. Try again, or add them from your iPhone.";
inline constexpr std::string_view pairFirst = "Pair your iPhone first: a match is to someone in your phone.";

// The signs drawn on the answer buttons. Their names follow in the same order, from helpYes to
// helpLink, and a sign and its name have to stay paired.
inline constexpr std::string_view rowYes = "\u2713";
inline constexpr std::string_view rowNo = "\u2715";
inline constexpr std::string_view rowUnsure = "?";
inline constexpr std::string_view rowLink = "\u2315";
inline constexpr std::string_view helpYes = "Same person";
inline constexpr std::string_view helpNo = "Not them";
inline constexpr std::string_view helpUnsure = "Not sure";
inline constexpr std::string_view helpLink = "Link to a phone contact\u2026";
inline constexpr std::string_view stripTitle = "Same person \u2713 \u00b7 update the phone contact?";
inline constexpr std::string_view updatePhoneContact = "Update phone contact";
inline constexpr std::string_view skipUpdate = "Skip update";
// Sent, applied and undone are three separate states. Sent claims only that the update left this
// Mac, so it must not stand in for applied.
inline constexpr std::string_view updateSent = "Update sent to your iPhone";
inline constexpr std::string_view updateApplied = "Updated on your iPhone";
inline constexpr std::string_view updateUndone = "Update undone on your iPhone";
inline constexpr std::string_view cardSection = "LinkedIn";
// Same text as helpYes, and notSurePlain matches helpUnsure, but they are separate constants:
// editing one does not change the other.
inline constexpr std::string_view samePersonPlain = "Same person";
inline constexpr std::string_view notSurePlain = "Not sure";
inline constexpr std::string_view linkLead =
    "Pick the card in your phone. They're matched from then on, here and on your iPhone.";
inline constexpr std::string_view noCardFound = "No card in your phone by that name.";
inline constexpr std::string_view clearEsc = "Clear \u00b7 Esc";
inline constexpr std::string_view tag = "# Tag";
inline constexpr std::string_view confirmTickedNone =
    "Nothing ticked to confirm or update: tick likely matches or people with changes.";

std::string linkTitle(std::string_view name);
// Both parameters are views, so swapped names still compile. The LinkedIn name goes first, the
// phone card's name second.
std::string linkedToast(std::string_view linkedInName, std::string_view cardName);
std::string unlinkedToast(std::string_view name);
std::string archivedToast(std::string_view name);
// Takes a count where archivedToast takes a name. The locale comes last with a default, so a
// caller that has no locale to give can pass the count alone.
std::string archivedMany(std::int64_t count, const std::string& locale = {});
std::string typePickerTitle(std::string_view name);
// "Likely: " and the name, company and title, the empty ones left out, joined by " · ".
std::string cardLikely(const LinkedInRow& row);
std::string selected(std::int64_t count, const std::string& locale = {});
std::string confirmTickedN(std::int64_t count, const std::string& locale = {});

}  // namespace plimsy::LinkedInMacCopy

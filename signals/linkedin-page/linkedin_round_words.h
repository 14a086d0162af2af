// The words of the match-and-update round, its change pills, the confirm-all, apply-all and
// confirm-ticked sheets and the toasts after them. Counts follow the given locale (empty: the
// user's current one).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "signals/linkedin-page/linkedin_round_plans.h"

namespace plimsy::LinkedInMacCopy {

// The constants are views of string literals, so they stay valid for the whole run and allocate
// nothing. The functions further down return std::string because they put counts, names or values
// into the text.
inline constexpr std::string_view roundTitle = "LinkedIn matches";
inline constexpr std::string_view matchUpdateTitle = "Match & update";
inline constexpr std::string_view onLinkedIn = "On LinkedIn";
inline constexpr std::string_view inYourPhone = "In your phone";
inline constexpr std::string_view inYourPhonePlaced = "In your phone \u00b7 placed";
// The letter after the dot is a promise: LinkedInRoundKeys::roundKey must map it to the same
// answer. The same holds for N and ? in the next two labels.
inline constexpr std::string_view samePerson = "Same person \u00b7 Y";
inline constexpr std::string_view notThem = "Not them \u00b7 N";
inline constexpr std::string_view notSure = "Not sure \u00b7 ?";
// The update round's labels carry no key; the key texts are constants of their own further down.
inline constexpr std::string_view sameUpdate = "Same person \u00b7 update";
inline constexpr std::string_view sameSkip = "Same person \u00b7 skip update";
// The same answer as notThem but without the N.
inline constexpr std::string_view notThemPlain = "Not them";
inline constexpr std::string_view skip = "Skip";
inline constexpr std::string_view linkToContact = "Link to a phone contact\u2026";
inline constexpr std::string_view maybeOneOfThese = "Maybe one of these?";
// As an answer, this is one of the three after which LinkedInRoundReconnect::applies allows no
// reconnect reason.
inline constexpr std::string_view keepLinkedInOnly = "Not in my phone \u00b7 keep as LinkedIn only";
inline constexpr std::string_view searchContacts = "Search your contacts";
inline constexpr std::string_view notFoundHere = "Not on this Mac. They'll show once your iPhone next syncs.";
inline constexpr std::string_view wouldGet = "The phone contact would get";
inline constexpr std::string_view updateOnly = "update only";
// Stands in for an empty old value in wasValue. The angle brackets are part of the shown text.
inline constexpr std::string_view blank = "<blank>";
// The same character as keyRight, with its own name because it isn't a key hint; changing one
// leaves the other alone.
inline constexpr std::string_view arrow = "\u2192";
inline constexpr std::string_view addedMark = "+";
inline constexpr std::string_view added = "added";
inline constexpr std::string_view alsoReconnect = "Also add to Reconnect";
// When both are given, the typed reason wins over the picked one, as long as cleaning leaves
// something of it.
inline constexpr std::string_view pickAReason = "Pick or type a reason";
inline constexpr std::string_view roundFoot =
    "Same person keeps the place and turns in blue. The iPhone gets the answers by sync; its round shows "
    "only what's "
    "left.";
inline constexpr std::string_view roundDone = "That's everyone to confirm.";
// Keep this in step with the spoken form below: the two differ only in how they name the Up key,
// which LinkedInRoundKeys::updateRoundKey maps to the answer with the update.
inline constexpr std::string_view updateRoundFoot =
    "\u2191 takes the ticked changes. Keys work as soon as the round opens. Then come the people already "
    "confirmed "
    "who still have changes (update only).";
// The same, as a screen reader says it: the key by its name, not its drawn arrow.
inline constexpr std::string_view updateRoundFootSpoken =
    "The Up arrow takes the ticked changes. Keys work as soon as the round opens. Then come the people "
    "already confirmed who still have changes (update only).";
inline constexpr std::string_view updateRoundDone = "That's everyone to match and update.";
inline constexpr std::string_view done = "Done";

inline constexpr std::string_view keyY = "Y";
inline constexpr std::string_view keyN = "N";
// What "?" means depends on the round: skip in the update round, not sure in the plain one. Both
// also accept "/", which no label mentions.
inline constexpr std::string_view keyQ = "?";
// Only the update round knows R; the plain round ignores it.
inline constexpr std::string_view keyR = "R";
// The arrow texts are for display only. A key press brings the characters of LinkedInRoundArrows
// instead (U+F700 for Up, not U+2191), so comparing a press with these would never match.
inline constexpr std::string_view keyUp = "\u2191";
// Confirms without the update; plain Right gives the same answer.
inline constexpr std::string_view keyShiftUp = "\u21e7\u2191";
// Down, Left and Right change meaning between the rounds. In the update round they are not them,
// skip and same person without the update; in the plain round they are not sure, not them and same
// person.
inline constexpr std::string_view keyDown = "\u2193";
inline constexpr std::string_view keyLeft = "\u2190";
inline constexpr std::string_view keyRight = "\u2192";
// The key of Link to contact in the round: Ctrl+F on this desktop.
inline constexpr std::string_view keyCtrlF = "Ctrl+F";

inline constexpr std::string_view confirmAll = "Confirm all";
// True only for confirming alone. A plan that also sends field changes needs applyAllBody, which
// says what the phone contacts get.
inline constexpr std::string_view confirmAllBody =
    "Nothing on the phone contacts changes; you can unlink anyone from their card.";
inline constexpr std::string_view applyAll = "Apply all";
inline constexpr std::string_view reviewAgain = "Review individually again";
inline constexpr std::string_view reviewIndividually = "Review individually";

// The default locale is given only in these declarations; C++ doesn't allow the definitions to
// repeat it.
std::string of(std::int64_t position, std::int64_t total, const std::string& locale = {});
std::string roundCount(std::int64_t position, std::int64_t total, const std::string& locale = {});
std::string confirmAllN(std::int64_t count, const std::string& locale = {});
std::string updateAllN(std::int64_t count, const std::string& locale = {});
std::string fieldName(LinkedInMacUpdateField::Field field);
std::string wasValue(std::string_view value);
// Needs a value that isn't empty: unlike wasValue, it puts in no placeholder.
std::string keptInNotes(std::string_view value);
std::string movedToContext(std::string_view value);
std::string updateSentToast(std::string_view name);
std::string updateSentToastAuto(std::string_view name);
std::string confirmAllTitle(std::int64_t count, const std::string& locale = {});
std::string applyAllTitle(std::int64_t count, const std::string& locale = {});
std::string applyAllBody(const LinkedInApplyAll& plan, const std::string& locale = {});
std::string appliedAllToast(std::int64_t count, const std::string& locale = {});
std::string confirmTickedTitle(std::int64_t count, const std::string& locale = {});
std::string confirmTickedGo(std::int64_t count, const std::string& locale = {});
std::string confirmTickedBody(const LinkedInConfirmTicked& ticked, const std::string& locale = {});
std::string confirmedTickedToast(const LinkedInConfirmTicked& ticked, const std::string& locale = {});

}  // namespace plimsy::LinkedInMacCopy

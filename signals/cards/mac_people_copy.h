// The words of the People and Orbit pages: headers, filter buttons, empty and loading states,
// placing lines and the Type picker, the person card and the business-kind picker, and how
// long ago someone was last in touch. Counts in sentences use the locale's grouping (an empty
// locale: the user's); counts inside compact labels are plain digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "people/base/date.h"
#include "people/model/placement.h"
#include "signals/synchost/mac_sync_status.h"

namespace plimsy::MacPeopleCopy {

inline constexpr const char* title = "Orbit";
inline constexpr const char* grid = "Grid";
inline constexpr const char* searchPrompt = "Search people";
inline constexpr const char* typeAny = "Type \u00b7 any";
inline constexpr const char* ringAny = "Ring \u00b7 any";
inline constexpr const char* unplacedOnly = "Unplaced only";
inline constexpr const char* colPerson = "Person";
inline constexpr const char* colType = "Type";
inline constexpr const char* colPull = "Pull";
inline constexpr const char* colCity = "City";
inline constexpr const char* colLast = "Last \u25be";
inline constexpr const char* colLastUp = "Last \u25b4";
inline constexpr const char* colKind = "Kind";
inline constexpr const char* none = "\u2014";
inline constexpr const char* noName = "No name";
inline constexpr const char* emptyTitle = "No one here yet";
inline constexpr const char* emptyBody =
    "Orbit shows the people in this Mac's Contacts and where you've placed them on your iPhone.";
inline constexpr const char* noMatches = "No one matches these filters.";
inline constexpr const char* loading = "Reading your Contacts\u2026";

inline constexpr const char* place = "Place";
inline constexpr const char* unplacedHint = "unplaced \u00b7 pick a Type, then how close";
inline constexpr const char* pickARing = "pick a ring";
inline constexpr const char* noPull = "no pull";
inline constexpr const char* noPullYet = "\u2014";
inline constexpr const char* addType = "+ Type";
inline constexpr const char* removeLine = "\u00d7";
inline constexpr const char* pickerAdd = "Add a Type";
inline constexpr const char* pickerFoot = "Then pick how close \u2014 the ring stops appear on the row.";
inline constexpr const char* ringOrTap = "Ring (or tap to place)";
inline constexpr const char* undo = "Undo";
inline constexpr const char* undone = "Undone";
inline constexpr const char* couldNotSave = "That change didn't save. Try again.";
inline constexpr const char* couldNotRead = "Your people couldn't be read just now.";
inline constexpr const char* keptLastRead = "The list shows them as they were last read.";
inline constexpr const char* dockClear = "Clear";
inline constexpr const char* notYetTitle = "Placing from this Mac isn't on yet";
inline constexpr const char* notYetBody =
    "Pair with your iPhone to place people here. Until then, place them on your iPhone; they show here after "
    "the next sync.";
// Beside MacSyncCopy::keyringLocked, while the keyring keeps a pairing's secrets locked.
inline constexpr const char* keyringLockedBody =
    "Your pairing is kept. Placing from this Mac turns on again once the keyring is unlocked and your iPhone "
    "syncs.";
// Beside the keyring's words while it does not answer or refuses the pairing's secrets.
inline constexpr const char* keyringNoAnswerBody =
    "Your pairing is kept. Placing from this Mac turns on again once the keyring answers and your iPhone "
    "syncs.";
// The one of those two for what the keyring answered.
const char* keyringBody(MacKeyringAnswer answer);

inline constexpr const char* close = "Close";
inline constexpr const char* drawerType = "Type";
inline constexpr const char* drawerTags = "Tags";
inline constexpr const char* drawerCrews = "Crews";
inline constexpr const char* drawerWhy = "Why they rank";
inline constexpr const char* onlyOnIPhone = "Only on your iPhone \u2014 no card on this Mac.";
inline constexpr const char* kindTitle = "Business relationship type";
inline constexpr const char* kindNotSet = "Not set";
inline constexpr const char* kindDone = "Done";
inline constexpr const char* kindSkip = "Skip";

std::string filterType(Layer layer);
std::string filterRing(Ring ring);
// The Pull's word, or "—".
std::string pull(std::optional<Pull> pull);
std::string pickerPlace(std::string_view firstName);
std::string dockPick(std::int64_t count);
std::string dockHowClose(std::int64_t count);
std::string dockPlace(std::int64_t count);
// Name, Type and Ring; the Pull only on a first place.
std::string placed(std::string_view name, Layer layer, Ring ring, bool firstPlace, std::optional<Pull> pull);
std::string pulled(std::string_view name, Layer layer, Pull pull);
std::string moved(std::string_view name, Layer from, Layer to, Ring ring);
std::string removed(Layer layer, std::string_view name);
std::string placedMany(std::int64_t count, Layer layer, Ring ring);
std::string kindSet(std::string_view name, std::optional<BusinessKind> kind);
std::string cardKindLine(std::optional<BusinessKind> kind);
std::string why(std::int64_t msgs90d);
// "<total> people · <shown> shown", in the locale's number format; no singular.
std::string count(std::int64_t total, std::int64_t shown, const std::string& locale = {});

// The calendar day of a "yyyy-MM-dd" text as midnight UTC; nothing unless it reads exactly so.
std::optional<Date> parseDay(std::string_view day);

// How long ago the last contact was, by calendar days in the zone (empty: the machine's):
// "Today", "Yesterday", a weekday, "<n> wk", a month, or a month and year. The instant wins
// over the day text; nothing when neither gives a day.
std::optional<std::string> lastWhen(const std::optional<std::string>& day, std::optional<Date> at, Date now,
                                    const std::string& zoneId = {});
// lastWhen and " · " and the messages in plain digits; "—" without a day.
std::string last(const std::optional<std::string>& day, std::optional<Date> at, std::int64_t msgs90d,
                 Date now, const std::string& zoneId = {});

}  // namespace plimsy::MacPeopleCopy

// The orders of the people picker, shared with the phone: closest first, most texted, the
// suggestions with their reasons and the crews; its query match and the key of a shared link.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/handoff/url.h"
#include "people/orbit/kind_rules.h"
#include "people/repository/crew.h"
#include "people/repository/picker.h"

namespace plimsy::PickerOrdering {

inline constexpr std::string_view reasonLink = "Got this link last time";
inline constexpr std::string_view reasonCalendar = "On your calendar then";
inline constexpr std::string_view reasonMonth = "Texted most this month";
// The flags that keep a person out of the picker.
inline const PersonFlags hiddenFlags{PersonFlags::remembered, PersonFlags::doNotContact,
                                     PersonFlags::markedAsMe};
// The salt of linkKey(); the phone keys links under the same text.
inline constexpr std::string_view defaultLinkSalt = "qzvn-tamber";

// Person id to rank, lower first; a person missing from it ranks after every ranked one.
using RankMap = std::map<std::string, std::int64_t>;

// Case and diacritics folded under "en_US_POSIX", then spaces and tabs trimmed (line ends stay).
std::string fold(std::string_view text);

// True when `a` goes first: the closer best Ring (placed before unplaced), the later last
// contact (known before unknown), the lower rank (only with a rank map), the name in the order
// file browsers use.
bool closest(const PickerRow& a, const PickerRow& b, const RankMap& rank);

// The rows with at least one message in 90 days, most first, equal counts closest first.
std::vector<PickerRow> frequent(const std::vector<PickerRow>& rows, const RankMap& rank);

// The people who got the link last time, then those on the calendar, then the ten most
// texted this month (count, rank, id), each once with the reason of the first list naming them.
std::vector<PickerRow> suggested(const std::vector<PickerRow>& rows, const std::vector<std::string>& link,
                                 const std::vector<std::string>& calendar,
                                 const std::map<std::string, std::int64_t>& month, const RankMap& rank);

// True when crew `a` goes first: the later last send (sent before never sent), then the newer
// crew, then the smaller id.
bool crewOrder(const Crew& a, const Crew& b);

// Every folded word of the query begins some word of the folded fields (words split at every
// character that is neither a letter nor a number); an empty query matches everything.
bool matches(std::string_view query, const std::vector<std::string>& fields);

// 24 lower-case hex characters naming a link however it is cased or slashed at its end: the
// fingerprint of the lower-cased link followed by 16 characters of its keyed hash under
// `salt`. Nothing without a link.
std::optional<std::string> linkKey(const std::optional<Url>& url, std::string_view salt = defaultLinkSalt);

}  // namespace plimsy::PickerOrdering

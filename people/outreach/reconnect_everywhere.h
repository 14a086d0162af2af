// The unified Reconnect list: cycle candidates from the engine's queue and topic candidates
// from the outreach book, merged with the caller's reason candidates into one row per subject
// and side, cut into sections under the filter, with the side counts, the reason and topic
// chips and the selected topic's strip; and what a row shows, removes and marks.
//
// Pure functions: now and the calendar come in as arguments, nothing lasts between calls.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/outreach/outreach_book.h"
#include "people/outreach/reconnect_everywhere_records.h"
#include "people/reconnect/reconnect_cycle.h"
#include "people/reconnect/reconnect_queue.h"
#include "people/reconnect/reconnect_records.h"

namespace plimsy::ReconnectEverywhere {

using Include = std::function<bool(const ReconnectSubject&)>;
using ReasonOf = std::function<std::optional<std::string>(const ReconnectSubject&)>;
using HeldUntil = std::function<std::optional<Date>(const ReconnectSubject&)>;

// One candidate per queue entry, in queue order, with the side of the placement the card shows.
std::vector<ReconnectCandidate> cycleCandidates(const ReconnectQueue& queue,
                                                const std::map<std::string, ReconnectPerson>& people,
                                                const std::vector<ReconnectCycle>& cycles);
// One candidate per open membership whose subject parses and is included: due at the start of
// its due day (or when it was added, if never tried), or at the hold's end when that is later.
std::vector<ReconnectCandidate> topicCandidates(const OutreachBook& book, Date now, const Calendar& calendar,
                                                const Include& include, const HeldUntil& heldUntil);

// The subject's reason, unless it has become one of the subject's topics (on or off).
std::optional<std::string> visibleReason(const ReconnectSubject& subject, const ReasonOf& reasonOf,
                                         const OutreachBook& book);
// Out first, then the earlier date, then cycle before reason before topic, then the prompt's
// text; equal prompts rank equal.
bool candidateOrder(const ReconnectCandidate& a, const ReconnectCandidate& b);
// Today (out, due by now, or due later today), the next seven days, later; non-empty groups
// in that order, each in row order (out first, date, order, subject key).
std::vector<ReconnectEverywhereList::Section> sections(const std::vector<ReconnectRow>& rows, Date now,
                                                       const Calendar& calendar);

ReconnectEverywhereList list(const std::vector<ReconnectCandidate>& candidates,
                             const ReconnectEverywhereFilter& filter, const OutreachBook& book,
                             const ReasonOf& reasonOf, const Include& include, Date now,
                             const Calendar& calendar);

ReconnectPrompt shownPrompt(const ReconnectRow& row, const std::optional<ReconnectChip>& chip);
RemoveTarget removeTarget(const ReconnectRow& row, const std::optional<ReconnectChip>& chip, Date now);
SendTopics sendTopics(const ReconnectSubject& subject, const OutreachBook& book,
                      const std::optional<ReconnectChip>& chip);

}  // namespace plimsy::ReconnectEverywhere

// The reconnect queue: whom the active cycles will surface from now to a horizon some three
// months ahead, each with the moment they come up, the people out today first; and the time
// groups today, the next seven days and later.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/reconnect/reconnect_due.h"
#include "people/reconnect/reconnect_records.h"
#include "people/reconnect/reconnect_settings.h"

namespace plimsy {

struct ReconnectQueued {
    std::string personID;
    Date at;                             // when they come up; for a card out, when it was shown
    std::optional<std::string> cycleID;  // for a card out, the pick's (maybe absent)
    bool isOut = false;                  // a card out today without an answer

    const std::string& id() const { return personID; }
    bool operator==(const ReconnectQueued&) const = default;
};

struct ReconnectQueue {
    std::vector<ReconnectQueued> people;
    std::int64_t waitingBeyond = 0;  // due people in no entry

    // The first entry not out yet.
    std::optional<ReconnectQueued> next() const;
    bool operator==(const ReconnectQueue&) const = default;
};

enum class ReconnectQueueGroup { today, nextSevenDays, later };

inline constexpr std::array<ReconnectQueueGroup, 3> allReconnectQueueGroups{
    ReconnectQueueGroup::today, ReconnectQueueGroup::nextSevenDays, ReconnectQueueGroup::later};
std::string_view rawValue(ReconnectQueueGroup group);
std::optional<ReconnectQueueGroup> reconnectQueueGroupFromRaw(std::string_view raw);

namespace ReconnectEngine {

inline constexpr std::int64_t queueHorizonDays = 92;
inline constexpr std::int64_t queueLimit = 300;
inline constexpr std::int64_t nextDays = 7;

// One due person of one cycle as the queue considers them.
struct QueueLine {
    std::string personID;
    std::optional<Date> dueAt;         // not surfaced before it
    std::optional<Date> snoozedUntil;  // nor before this

    bool operator==(const QueueLine&) const = default;
};

ReconnectQueue queue(const std::vector<ReconnectPerson>& people, const States& states,
                     const ReconnectSettings& settings, const std::vector<ReconnectPick>& picks, Date now,
                     const Calendar& calendar, const std::vector<std::string>& byHand,
                     std::int64_t horizonDays = queueHorizonDays, std::int64_t limit = queueLimit);
// Per active cycle id, its due people in the order the cycle surfaces them, by hand first.
std::unordered_map<std::string, std::vector<QueueLine>> queueLines(const std::vector<ReconnectPerson>& people,
                                                                   const States& states,
                                                                   const std::vector<ReconnectCycle>& cycles,
                                                                   Date now,
                                                                   const std::vector<std::string>& byHand);
// People whose latest answered card was a call nobody answered, and who have had no contact
// since; oldest hold first.
std::vector<std::string> heldAfterNoAnswer(const std::vector<ReconnectPick>& picks,
                                           const std::vector<ReconnectPerson>& people, const States& states);
std::vector<std::string> firstInLine(const std::vector<std::string>& byHand,
                                     const std::vector<std::string>& heldAfterNoAnswer);
ReconnectQueueGroup queueGroup(Date date, Date now, const Calendar& calendar);
// The non-empty groups in the order today, next seven days, later; input order kept.
std::vector<std::pair<ReconnectQueueGroup, std::vector<ReconnectQueued>>> queueGroups(
    const std::vector<ReconnectQueued>& queued, Date now, const Calendar& calendar);

}  // namespace ReconnectEngine

}  // namespace plimsy

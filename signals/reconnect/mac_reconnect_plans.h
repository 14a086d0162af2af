// What each act on the Reconnect page does: at most one act for the phone (only for a phone
// person, only while the phone takes acts), at most one edit of the Mac's outreach book, and a
// toast. Pure: time, calendar and the maker of fresh ids come in as arguments; an act that does
// not apply gives no plan.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/outreach/reconnect_everywhere.h"
#include "people/sync/sync_reconnect.h"
#include "signals/reconnect/mac_reconnect_directory.h"
#include "signals/reconnect/mac_saw_tries.h"

namespace plimsy {

// The question after a hand-off to another application.
enum class MacReconnectAsk { sent, answer, sentOnLinkedIn };
std::string_view rawValue(MacReconnectAsk ask);
std::optional<MacReconnectAsk> macReconnectAskFromRawValue(std::string_view raw);
std::string_view question(MacReconnectAsk ask);
std::string_view otherButton(MacReconnectAsk ask);
void to_json(nlohmann::json& json, MacReconnectAsk ask);
void from_json(const nlohmann::json& json, MacReconnectAsk& ask);

// One edit of the outreach book; the fields its kind names are set.
struct MacBookChange {
    enum class Kind { markTried, setDone, removeTopic, hold, moveTry, deleteTry, setGap, sawYes, sawNo, add };

    Kind kind = Kind::markTried;
    std::vector<std::string> topics;  // markTried; add: topic names
    std::string topic;                // setDone, removeTopic, setGap
    std::string day;                  // markTried, moveTry
    OutreachTry::Source source = OutreachTry::Source::mark;
    Date until;                                   // hold
    std::string id;                               // moveTry, deleteTry
    std::int64_t days = 0;                        // setGap
    std::optional<MacPossibleTry> possible;       // sawYes, sawNo
    OutreachStart start = OutreachStart::notYet;  // add

    static MacBookChange markTried(std::vector<std::string> topics, std::string day,
                                   OutreachTry::Source source);
    static MacBookChange setDone(std::string topic);
    static MacBookChange removeTopic(std::string topic);
    static MacBookChange hold(Date until);
    static MacBookChange moveTry(std::string id, std::string day);
    static MacBookChange deleteTry(std::string id);
    static MacBookChange setGap(std::string topic, std::int64_t days);
    static MacBookChange sawYes(MacPossibleTry possible);
    static MacBookChange sawNo(MacPossibleTry possible);
    static MacBookChange add(std::vector<std::string> names, OutreachStart start);

    bool operator==(const MacBookChange&) const = default;
};

struct MacReconnectToast {
    enum class Kind { text, tried };
    Kind kind = Kind::text;
    std::string text;                 // text; tried: the fallback
    std::string first;                // tried
    std::vector<std::string> topics;  // tried: topic keys

    static MacReconnectToast plain(std::string text) { return {Kind::text, std::move(text), {}, {}}; }
    static MacReconnectToast tried(std::string first, std::vector<std::string> topics, std::string fallback) {
        return {Kind::tried, std::move(fallback), std::move(first), std::move(topics)};
    }
    bool operator==(const MacReconnectToast&) const = default;
};

struct MacReconnectPlan {
    ReconnectSubject subject;
    std::optional<SyncReconnectAct> act;
    std::optional<MacBookChange> change;
    MacReconnectToast toast;
    bool operator==(const MacReconnectPlan&) const = default;
};

namespace MacReconnect {

enum class When { today, yesterday, picked };
inline constexpr std::array<When, 3> allWhens{When::today, When::yesterday, When::picked};
std::string_view rawValue(When when);
std::string_view title(When when);

using NewID = std::function<std::string()>;

std::vector<std::string> sendTopics(const ReconnectSubject& subject, const std::optional<ReconnectRow>& row,
                                    const std::optional<ReconnectChip>& chip, const OutreachBook& book);
std::optional<MacReconnectPlan> answer(MacReconnectAsk ask, bool yes, const MacReconnectPerson& person,
                                       const std::optional<ReconnectRow>& row,
                                       const std::optional<ReconnectChip>& chip, const OutreachBook& book,
                                       bool live, Date now, const Calendar& calendar, const NewID& newID);
std::optional<MacReconnectPlan> snooze(const MacReconnectPerson& person, std::int64_t days, bool live,
                                       Date now, const Calendar& calendar, const NewID& newID);
std::optional<MacReconnectPlan> remove(const MacReconnectPerson& person, const ReconnectPrompt& prompt,
                                       const std::string& words, bool live, Date now, const NewID& newID);
std::string day(When when, Date picked, Date now, const Calendar& calendar);
std::optional<std::string> markTriedPrePick(const ReconnectSubject& subject,
                                            const std::optional<ReconnectChip>& chip,
                                            const OutreachBook& book);
MacReconnectPlan markTried(const MacReconnectPerson& person, const std::vector<std::string>& topics,
                           const std::string& day);
MacReconnectPlan done(const MacReconnectPerson& person, const std::string& topic, const OutreachBook& book);
std::string toastText(const MacReconnectToast& toast, const ReconnectSubject& subject,
                      const OutreachBook& book, Date now, const Calendar& calendar);
// The key the book keeps the subject's membership of the topic under: an old key of the rekey
// table when only that one was ever on it.
std::string storedSubject(const std::string& key, const std::optional<std::string>& topic,
                          const OutreachBook& stored, const std::map<std::string, std::string>& rekey);
OutreachUndo apply(const MacBookChange& change, const std::string& subject, OutreachBook& book,
                   const std::map<std::string, std::string>& rekey, Date now, const Calendar& calendar,
                   const NewID& newID);

}  // namespace MacReconnect

}  // namespace plimsy

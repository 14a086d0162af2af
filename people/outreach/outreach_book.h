// The outreach book: the topics, which subjects are on which topic, every logged try, the
// subjects whose offered try was answered no, and the holds. Both devices edit their own copy
// and merge the other's entry by entry; nothing is ever removed by an edit (taking off,
// deleting and releasing are flags stamped with the edit's time), so every change merges.
//
// A plain value: whoever holds it serialises access. Time enters only through arguments.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/outreach/outreach_records.h"

namespace plimsy {

struct OutreachBook {
    std::map<std::string, OutreachTopic> topics;    // by topic key
    std::map<std::string, OutreachMember> members;  // by subject key, "|", topic key
    std::map<std::string, OutreachTry> tries;       // by try id
    std::map<std::string, Date> sawNo;              // by subject key: the latest no
    std::map<std::string, OutreachHold> holds;      // by subject key

    bool isEmpty() const {
        return topics.empty() && members.empty() && tries.empty() && sawNo.empty() && holds.empty();
    }

    // --- Reading ---

    // The name cleaned, folded for case, diacritics and width (no locale), its words joined by
    // single spaces; nothing when the name holds no words.
    static std::optional<std::string> key(std::string_view name);
    const OutreachTopic* topic(std::string_view topicKey) const;
    // By name, case-insensitively in the user's language.
    std::vector<OutreachTopic> topicList() const;
    // The subject's memberships that are on, by their topics' names (a topic the book lacks
    // stands for its key).
    std::vector<OutreachMember> memberships(std::string_view subject) const;
    // The topic's memberships that are on, by subject key.
    std::vector<OutreachMember> membershipsOnTopic(std::string_view topicKey) const;
    // Whether the subject is or was on the topic.
    bool everOn(std::string_view subject, std::string_view topicKey) const;
    // The pair's tries that are not deleted, by day, then stamp, then id.
    std::vector<OutreachTry> triesOf(std::string_view subject, std::string_view topicKey) const;
    // Nothing unless the subject is on the topic.
    std::optional<OutreachStatus> status(std::string_view subject, std::string_view topicKey,
                                         std::string_view today, const Calendar& calendar) const;
    // When the subject is due on the topic: the start of the due day, or when it was added if
    // never tried; nothing when it is not on the topic, is done, or the due day does not read.
    std::optional<Date> dueAt(std::string_view subject, std::string_view topicKey, std::string_view today,
                              const Calendar& calendar) const;
    // The topic's counts by group, leaving out the excluded subjects.
    OutreachStrip strip(std::string_view topicKey, std::string_view today, const Calendar& calendar,
                        const std::set<std::string>& excluding = {}) const;
    // The end of the subject's hold while it lies strictly after now.
    std::optional<Date> heldUntil(std::string_view subject, Date now) const;
    // Topics and sawNo whole; the members, tries and holds whose subject passes.
    OutreachBook only(const std::function<bool(const std::string&)>& passes) const;

    // --- Editing (each stamps what it changes with `now`, and returns what it replaced) ---

    using NewID = std::function<std::string()>;

    // The key of the named topic, made (gap 7, stamped now) and recorded in `undo` when new;
    // nothing when the name holds no words.
    std::optional<std::string> ensureTopic(std::string_view name, Date now, OutreachUndo& undo);
    // Puts the subjects on the named topics: absent or off memberships come on with the start
    // tries logged; done ones reopen, keeping when they were added, with no tries.
    OutreachUndo add(const std::vector<std::string>& subjects, const std::vector<std::string>& topicNames,
                     OutreachStart start, const std::string& day, Date now, const NewID& newID);
    // One try on each distinct topic (in key order) the subject is on, done or not.
    OutreachUndo markTried(const std::string& subject, const std::vector<std::string>& topicKeys,
                           const std::string& day, OutreachTry::Source source, Date now, const NewID& newID);
    OutreachUndo moveTry(const std::string& tryID, const std::string& day, Date now);
    OutreachUndo deleteTry(const std::string& tryID, Date now);
    // Only a membership that is on can be marked done or not done.
    OutreachUndo setDone(const std::string& subject, const std::string& topicKey, bool done, Date now);
    OutreachUndo remove(const std::string& subject, const std::string& topicKey, Date now);
    // The gap clamped to the choices (any other value is 7).
    OutreachUndo setGap(const std::string& topicKey, std::int64_t days, Date now);
    // The later of the stored no and now.
    void sayNo(const std::string& subject, Date now);
    // Always writes; an absent end releases the hold.
    OutreachUndo hold(const std::string& subject, std::optional<Date> until, Date now);
    // Writes the recorded entries back stamped `now`, so the undo wins the merge; what the
    // edit created is switched off or deleted (a created topic stays).
    void undo(const OutreachUndo& record, Date now);

    // --- Merging ---

    // Entry by entry, the later stamp winning; ties by fixed rules, whole entries only.
    OutreachBook merged(const OutreachBook& other) const;
    // Subject keys rewritten through the table (old to new); what then shares a key merges by
    // the same rules. sawNo keeps its keys.
    OutreachBook rekeyed(const std::map<std::string, std::string>& table) const;

    bool operator==(const OutreachBook&) const = default;
};

// Which of two entries under one key a merge keeps: true when `other` beats `own`.
namespace OutreachMerge {
bool otherWins(const OutreachTopic& own, const OutreachTopic& other);
bool otherWins(const OutreachMember& own, const OutreachMember& other);
bool otherWins(const OutreachTry& own, const OutreachTry& other);
bool otherWins(const OutreachHold& own, const OutreachHold& other);
}  // namespace OutreachMerge

// {"tp": topics, "mb": members, "tr": tries, "no": sawNo, "hd": holds}: all five written, a
// missing or null one reads as empty.
void to_json(nlohmann::json& json, const OutreachBook& book);
void from_json(const nlohmann::json& json, OutreachBook& book);

}  // namespace plimsy

/*
 * Answers questions about who is being approached on which topic, from maps of topics, members,
 * tries and holds. status is the centre: it combines a membership, its logged tries and the
 * topic's gap into one standing, and dueAt and strip build on it. Removal is a mark on the entry
 * (on is false, deleted is true), so each query has to filter for itself. The current day or
 * moment is passed in by the caller; no clock is read here.
 */
#include "people/outreach/outreach_book.h"

#include <algorithm>
#include <tuple>

#include "people/base/unicode.h"
#include "people/model/member_tag.h"
#include "people/sync/record_form.h"

namespace plimsy {

namespace {

// Names as the user's language orders them, case not counting.
bool nameBefore(const std::string& a, const std::string& b) {
    // Different spellings can compare as equal here, such as names that differ only in case. The
    // callers use a stable sort so that such names keep the order they were collected in.
    return unicode::localizedCaseInsensitiveCompare(a, b) < 0;
}

}  // namespace

// The key is taken from the cleaned name, so spellings that clean to the same text share one key.
// A name that cleaning rejects has no key.
std::optional<std::string> OutreachBook::key(std::string_view name) {
    auto cleaned = MemberTag::clean(name);
    if (!cleaned) return std::nullopt;
    return MemberTag::key(*cleaned);
}

// The pointer leads into the topics map, so it must not be kept after that topic is erased or the
// book is gone.
const OutreachTopic* OutreachBook::topic(std::string_view topicKey) const {
    auto it = topics.find(std::string(topicKey));
    return it == topics.end() ? nullptr : &it->second;
}

std::vector<OutreachTopic> OutreachBook::topicList() const {
    std::vector<OutreachTopic> out;
    out.reserve(topics.size());
    for (const auto& [key, topic] : topics) out.push_back(topic);
    std::stable_sort(out.begin(), out.end(), [](const OutreachTopic& a, const OutreachTopic& b) {
        return nameBefore(a.name, b.name);
    });
    return out;
}

std::vector<OutreachMember> OutreachBook::memberships(std::string_view subject) const {
    std::vector<std::pair<std::string, OutreachMember>> named;
    for (const auto& [id, member] : members) {
        if (!member.on || member.subject != subject) continue;
        // A membership whose topic is not in the book is still listed, sorted by its topic key in
        // place of the name.
        const OutreachTopic* found = topic(member.topic);
        named.emplace_back(found ? found->name : member.topic, member);
    }
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return nameBefore(a.first, b.first); });
    std::vector<OutreachMember> out;
    out.reserve(named.size());
    for (auto& [name, member] : named) out.push_back(std::move(member));
    return out;
}

std::vector<OutreachMember> OutreachBook::membershipsOnTopic(std::string_view topicKey) const {
    std::vector<OutreachMember> out;
    for (const auto& [id, member] : members)
        if (member.on && member.topic == topicKey) out.push_back(member);
    // Sorted by the subject text itself, not by a displayed name, so the order does not depend on
    // the user's language.
    std::stable_sort(out.begin(), out.end(),
                     [](const OutreachMember& a, const OutreachMember& b) { return a.subject < b.subject; });
    return out;
}

// Does not look at on, unlike the other membership queries: someone taken off the topic still
// counts as long as the entry exists.
bool OutreachBook::everOn(std::string_view subject, std::string_view topicKey) const {
    return members.contains(OutreachMember::id(subject, topicKey));
}

std::vector<OutreachTry> OutreachBook::triesOf(std::string_view subject, std::string_view topicKey) const {
    std::vector<OutreachTry> out;
    for (const auto& [id, attempt] : tries)
        if (!attempt.deleted && attempt.subject == subject && attempt.topic == topicKey)
            out.push_back(attempt);
    // Oldest first; status relies on this when it takes the last element as the latest try. The
    // moment and then the id settle tries on the same day, so the order does not hang on how the
    // map is walked.
    std::sort(out.begin(), out.end(), [](const OutreachTry& a, const OutreachTry& b) {
        return std::tie(a.day, a.at, a.id) < std::tie(b.day, b.at, b.id);
    });
    return out;
}

// Gives nothing when the person was never on the topic or has been taken off it. With a gap of 7
// and a last try on the 10th, the due day is the 17th: the 16th is still waiting, the 17th itself
// is dueAgain.
std::optional<OutreachStatus> OutreachBook::status(std::string_view subject, std::string_view topicKey,
                                                   std::string_view today, const Calendar& calendar) const {
    auto found = members.find(OutreachMember::id(subject, topicKey));
    if (found == members.end() || !found->second.on) return std::nullopt;
    const OutreachMember& member = found->second;

    OutreachStatus out;
    out.subject = std::string(subject);
    out.topic = std::string(topicKey);
    std::vector<OutreachTry> logged = triesOf(subject, topicKey);
    out.tries = static_cast<std::int64_t>(logged.size());
    if (!logged.empty()) out.lastTry = logged.back().day;
    const OutreachTopic* stored = topic(topicKey);
    // A topic missing from the book falls back to the standard gap, so its members still get a due
    // day.
    std::int64_t gap = stored ? stored->gapDays : OutreachGap::standard;
    if (out.lastTry) out.dueOn = OutreachDay::adding(gap, *out.lastTry, calendar);
    out.done = member.done;
    out.addedAt = member.addedAt;

    // Done is tested first, so a finished entry never shows as due, although dueOn is still filled
    // in from its last try.
    if (member.done) {
        out.group = OutreachGroup::done;
    } else if (!out.dueOn) {
        // No due day here means that no try is logged; deleting the only try brings a person back
        // to this group.
        out.group = OutreachGroup::notTriedYet;
    } else if (today < *out.dueOn) {
        out.group = OutreachGroup::waiting;
    } else {
        out.group = OutreachGroup::dueAgain;
    }
    return out;
}

// today affects only the group, which is not read here, so the answer is the same whatever day is
// passed. Someone never tried counts as due from the moment they were added.
std::optional<Date> OutreachBook::dueAt(std::string_view subject, std::string_view topicKey,
                                        std::string_view today, const Calendar& calendar) const {
    auto standing = status(subject, topicKey, today, calendar);
    if (!standing || standing->done) return std::nullopt;
    if (standing->dueOn) return OutreachDay::date(*standing->dueOn, calendar);
    return standing->addedAt;
}

// Each counted person falls into exactly one group, so the four group counts add up to people.
// Each status call walks all the tries again, so the cost grows with members times tries.
OutreachStrip OutreachBook::strip(std::string_view topicKey, std::string_view today, const Calendar& calendar,
                                  const std::set<std::string>& excluding) const {
    OutreachStrip out{std::string(topicKey)};
    for (const OutreachMember& member : membershipsOnTopic(topicKey)) {
        if (excluding.contains(member.subject)) continue;
        auto standing = status(member.subject, topicKey, today, calendar);
        // status finds the entry by the id built from subject and topic, while the list above
        // matches on the entry's fields. An entry filed under a different id can therefore yield
        // no status and is left out of the count.
        if (!standing) continue;
        ++out.people;
        switch (standing->group) {
            case OutreachGroup::dueAgain:
                ++out.dueAgain;
                break;
            case OutreachGroup::notTriedYet:
                ++out.notTriedYet;
                break;
            case OutreachGroup::waiting:
                ++out.waiting;
                break;
            case OutreachGroup::done:
                ++out.done;
                break;
        }
    }
    return out;
}

std::optional<Date> OutreachBook::heldUntil(std::string_view subject, Date now) const {
    auto it = holds.find(std::string(subject));
    // The comparison is strict: a hold that ends exactly at now is already over. A hold without an
    // end gives nothing as well.
    if (it == holds.end() || !it->second.until || !(*it->second.until > now)) return std::nullopt;
    return it->second.until;
}

// Topics and sawNo are copied whole, without asking passes. Members who are off and tries marked
// deleted are carried over too, so everOn answers the same on the copy for any subject that
// passes. passes is called once per entry, so it may see one subject many times and should answer
// consistently.
OutreachBook OutreachBook::only(const std::function<bool(const std::string&)>& passes) const {
    OutreachBook out;
    out.topics = topics;
    out.sawNo = sawNo;
    for (const auto& [id, member] : members)
        if (passes(member.subject)) out.members.emplace(id, member);
    for (const auto& [id, attempt] : tries)
        if (passes(attempt.subject)) out.tries.emplace(id, attempt);
    for (const auto& [subject, hold] : holds)
        if (passes(subject)) out.holds.emplace(subject, hold);
    return out;
}

// --- JSON -----------------------------------------------------------------------------------

namespace {
using namespace recordform;

// Every map may be absent from the JSON and then reads as its default, so a record holding only
// some of the keys still decodes.
const Form<OutreachBook> bookForm{
    {"tp", &OutreachBook::topics, textMap<coded<OutreachTopic>>, WhenMissing::readsAsDefault},
    {"mb", &OutreachBook::members, textMap<coded<OutreachMember>>, WhenMissing::readsAsDefault},
    {"tr", &OutreachBook::tries, textMap<coded<OutreachTry>>, WhenMissing::readsAsDefault},
    {"no", &OutreachBook::sawNo, textMap<wireDate>, WhenMissing::readsAsDefault},
    {"hd", &OutreachBook::holds, textMap<coded<OutreachHold>>, WhenMissing::readsAsDefault},
};
}  // namespace

PLIMSY_RECORD_JSON(OutreachBook, bookForm)

}  // namespace plimsy

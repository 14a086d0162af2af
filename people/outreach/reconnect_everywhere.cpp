/*
 * Builds the Reconnect list as a pipeline. Candidates are made from the queue and the book, folded
 * by `list` into rows per subject and side, and cut into timed sections, or into standing groups
 * when a topic chip applies. Two orders carry the result: `candidateOrder` settles which prompt
 * leads a row, and `rowBefore` places rows within a section. The choices made later for one row
 * read what `list` stored in it, its prompts and topic statuses, while the choice of topics to
 * mark on a send goes back to the book.
 */
#include "people/outreach/reconnect_everywhere.h"

#include <algorithm>
#include <tuple>

#include "people/base/unicode.h"
#include "people/outreach/outreach_migration.h"
#include "people/reconnect/reconnect_contact.h"
#include "people/reconnect/reconnect_due.h"

namespace plimsy::ReconnectEverywhere {

namespace {

// Used only when the calendar cannot add days: 691,200 seconds, counted as 24-hour days, so a
// clock change in between shifts the boundary off midnight.
constexpr double kEightDays = 8 * 86'400.0;

// The ranks must stay distinct: `candidateOrder` decides by rank alone once two kinds differ, so a
// shared rank would make prompts of different kinds tie whatever their values.
int kindRank(ReconnectPrompt::Kind kind) {
    switch (kind) {
        case ReconnectPrompt::Kind::cycle:
            return 0;
        case ReconnectPrompt::Kind::reason:
            return 1;
        case ReconnectPrompt::Kind::topic:
            return 2;
    }
    return 0;
}

// `std::sort` does not keep equal elements in place, so the subject key at the end settles what
// date and order leave tied. `order` is the subject's first position among the candidates, which
// makes the caller's input order count before the key.
bool rowBefore(const ReconnectRow& a, const ReconnectRow& b) {
    if (a.isOut != b.isOut) return a.isOut;
    if (a.at != b.at) return a.at < b.at;
    if (a.order != b.order) return a.order < b.order;
    return a.subject.key() < b.subject.key();
}

void sortRows(std::vector<ReconnectRow>& rows) {
    std::sort(rows.begin(), rows.end(), rowBefore);
}

// The book's memberships that are on, gathered by their own subject in one pass over the book
// (a member's subject, not its key in the book, decides: a book from the phone may file a member
// under another key). Each subject's list is in the order `OutreachBook::memberships` gives.
class MembershipsBySubject {
public:
    // Keeps a reference to the book and pointers to its members, so the book must outlive this
    // object and stay unchanged while it is in use.
    explicit MembershipsBySubject(const OutreachBook& book) : book_(book) {
        // The binding must be by reference: the stored address is that of the member inside the
        // book's map, and a copy would be gone after each turn of the loop.
        for (const auto& [id, member] : book.members)
            if (member.on) bySubject_[member.subject].push_back(&member);
    }

    // Names are looked up once per membership before sorting, not in each comparison. A subject
    // with no membership that is on gets an empty list.
    std::vector<const OutreachMember*> of(const std::string& subjectKey) const {
        auto found = bySubject_.find(subjectKey);
        if (found == bySubject_.end()) return {};
        std::vector<std::pair<std::string, const OutreachMember*>> named;
        named.reserve(found->second.size());
        for (const OutreachMember* member : found->second) {
            const OutreachTopic* topic = book_.topic(member->topic);
            // A membership whose topic is absent from the book sorts by its topic key instead of
            // being dropped.
            named.emplace_back(topic ? topic->name : member->topic, member);
        }
        std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
            return unicode::localizedCaseInsensitiveCompare(a.first, b.first) < 0;
        });
        std::vector<const OutreachMember*> out;
        out.reserve(named.size());
        for (const auto& [name, member] : named) out.push_back(member);
        return out;
    }

private:
    const OutreachBook& book_;
    std::map<std::string, std::vector<const OutreachMember*>> bySubject_;
};

// A membership for which the book gives no status is left out, so the result can be shorter than
// the subject's list of memberships.
std::vector<OutreachStatus> topicStatuses(const std::string& subjectKey, const OutreachBook& book,
                                          const MembershipsBySubject& memberships, const std::string& today,
                                          const Calendar& calendar) {
    std::vector<OutreachStatus> out;
    for (const OutreachMember* member : memberships.of(subjectKey))
        if (auto standing = book.status(subjectKey, member->topic, today, calendar)) out.push_back(*standing);
    return out;
}

// A group without a section gets no entry, so a missing key means zero. The count is assigned, not
// added, which relies on each group having at most one section.
std::map<ReconnectRowGroup, std::int64_t> counted(
    const std::vector<ReconnectEverywhereList::Section>& sections) {
    std::map<ReconnectRowGroup, std::int64_t> out;
    for (const auto& section : sections) out[section.group] = static_cast<std::int64_t>(section.rows.size());
    return out;
}

}  // namespace

std::vector<ReconnectCandidate> cycleCandidates(const ReconnectQueue& queue,
                                                const std::map<std::string, ReconnectPerson>& people,
                                                const std::vector<ReconnectCycle>& cycles) {
    std::vector<ReconnectCandidate> out;
    out.reserve(queue.people.size());
    for (const ReconnectQueued& entry : queue.people) {
        // Stays null when the entry names no cycle or one that is not in `cycles`; the placement
        // is then chosen without a cycle.
        const ReconnectCycle* cycle = nullptr;
        if (entry.cycleID) {
            auto found = std::find_if(cycles.begin(), cycles.end(),
                                      [&](const ReconnectCycle& each) { return each.id == *entry.cycleID; });
            if (found != cycles.end()) cycle = &*found;
        }
        // Left empty for an unknown person or one with neither side. Such a candidate still
        // appears under `all` in `list`, but under neither single side.
        std::optional<ReconnectSide> side;
        if (auto person = people.find(entry.personID); person != people.end()) {
            if (auto shown = ReconnectEngine::shownPlacement(person->second, cycle)) {
                side = ReconnectSides::side(shown->layer());
            } else {
                // With no placement to show, personal wins over business: a person placed on both
                // sides becomes a personal candidate only.
                std::set<ReconnectSide> all = ReconnectSides::sides(person->second.placements);
                if (all.contains(ReconnectSide::personal)) {
                    side = ReconnectSide::personal;
                } else if (all.contains(ReconnectSide::business)) {
                    side = ReconnectSide::business;
                }
            }
        }
        out.push_back({ReconnectSubject::person(entry.personID),
                       ReconnectPrompt::cycle(entry.cycleID.value_or("")), entry.at, side, entry.isOut});
    }
    return out;
}

std::vector<ReconnectCandidate> topicCandidates(const OutreachBook& book, Date now, const Calendar& calendar,
                                                const Include& include, const HeldUntil& heldUntil) {
    std::vector<const OutreachMember*> open;
    for (const auto& [id, member] : book.members)
        if (member.on) open.push_back(&member);
    // Sorting by subject, then topic, makes the result independent of the keys the book files
    // members under. It matters beyond this function, since `list` turns candidate positions into
    // the rows' tie-break.
    std::sort(open.begin(), open.end(), [](const OutreachMember* a, const OutreachMember* b) {
        return std::tie(a->subject, a->topic) < std::tie(b->subject, b->topic);
    });
    std::string today = ReconnectEngine::dayKey(now, calendar);
    std::vector<ReconnectCandidate> out;
    for (const OutreachMember* member : open) {
        if (member->done) continue;
        auto subject = ReconnectSubject::fromKey(member->subject);
        if (!subject || !include(*subject)) continue;
        auto standing = book.status(member->subject, member->topic, today, calendar);
        if (!standing || standing->done) continue;
        Date at = standing->addedAt;
        // A due day that cannot be read drops the candidate rather than falling back to the date
        // it was added.
        if (standing->dueOn) {
            auto due = OutreachDay::date(*standing->dueOn, calendar);
            if (!due) continue;
            at = *due;
        }
        // A hold can only postpone. Due on the 10th and held until the 12th at 15:00 gives the
        // 12th at 15:00; a hold ending on the 8th leaves the start of the 10th.
        if (auto held = heldUntil(*subject); held && *held > at) at = *held;
        out.push_back({*subject, ReconnectPrompt::topic(member->topic), at, ReconnectSide::business, false});
    }
    return out;
}

std::optional<std::string> visibleReason(const ReconnectSubject& subject, const ReasonOf& reasonOf,
                                         const OutreachBook& book) {
    auto reason = reasonOf(subject);
    if (!reason) return std::nullopt;
    // The reason goes through the migration's naming first, so that it is compared as a topic key
    // and not as raw text. A name that yields no key matches no topic, and the reason stays
    // visible.
    auto topicKey = OutreachBook::key(OutreachMigration::topicName(*reason));
    if (topicKey && book.everOn(subject.key(), *topicKey)) return std::nullopt;
    return reason;
}

// The first candidate in this order supplies the row's date and lead prompt, so a change here
// changes what rows show as well as how they sort.
bool candidateOrder(const ReconnectCandidate& a, const ReconnectCandidate& b) {
    if (a.isOut != b.isOut) return a.isOut;
    if (a.at != b.at) return a.at < b.at;
    // Reason before topic where the rule leaves them equal, so that sorting has a strict order.
    if (a.prompt.kind != b.prompt.kind) return kindRank(a.prompt.kind) < kindRank(b.prompt.kind);
    return a.prompt.value < b.prompt.value;
}

std::vector<ReconnectEverywhereList::Section> sections(const std::vector<ReconnectRow>& rows, Date now,
                                                       const Calendar& calendar) {
    Date startOfToday = calendar.startOfDay(now);
    // The start of the eighth day after today is the first moment of `later`. If today is the 1st,
    // the boundary is the start of the 9th: a row at 23:00 on the 8th falls in the next seven
    // days, one at 00:00 on the 9th does not.
    Date eighthDay = calendar.addingDays(startOfToday, 8).value_or(startOfToday.adding(kEightDays));
    std::map<ReconnectRowGroup, std::vector<ReconnectRow>> grouped;
    for (const ReconnectRow& row : rows) {
        ReconnectRowGroup group = ReconnectRowGroup::later;
        // Must be tested before the boundary, because overdue rows also lie before the eighth day.
        // The same-day test adds rows due later today.
        if (row.isOut || row.at <= now || calendar.isSameDay(row.at, now)) {
            group = ReconnectRowGroup::today;
        } else if (row.at < eighthDay) {
            group = ReconnectRowGroup::nextSevenDays;
        }
        grouped[group].push_back(row);
    }
    std::vector<ReconnectEverywhereList::Section> out;
    // Only groups in `reconnectSectionGroups` are emitted, so a group assigned above but absent
    // from that array would lose its rows silently.
    for (ReconnectRowGroup group : reconnectSectionGroups) {
        auto found = grouped.find(group);
        if (found == grouped.end()) continue;
        sortRows(found->second);
        out.push_back({group, std::move(found->second)});
    }
    return out;
}

// Works in three steps: fold candidates into rows for each side, take counts and chips from the
// chosen side and the book, then let the chip decide the sections. Side counts, totals and chips
// are all computed without regard to the chip, so choosing one narrows `sections` and `shown` but
// leaves the other choices on view.
ReconnectEverywhereList list(const std::vector<ReconnectCandidate>& candidates,
                             const ReconnectEverywhereFilter& filter, const OutreachBook& book,
                             const ReasonOf& reasonOf, const Include& include, Date now,
                             const Calendar& calendar) {
    std::string today = ReconnectEngine::dayKey(now, calendar);
    ReconnectEverywhereList out;
    out.filter = filter;
    const MembershipsBySubject memberships(book);

    // Each subject's candidates in input order, subjects in order of first appearance.
    std::vector<std::string> subjectOrder;
    // Holds pointers into `candidates`, which must not change during the call.
    std::map<std::string, std::vector<const ReconnectCandidate*>> bySubject;
    std::map<std::string, std::int64_t> firstPosition;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        std::string key = candidates[i].subject.key();
        // Inserts only on first sight of a subject, so candidates for A, B, A give A position 0
        // and B position 1.
        auto [it, inserted] = bySubject.try_emplace(key);
        if (inserted) {
            subjectOrder.push_back(key);
            firstPosition[key] = static_cast<std::int64_t>(i);
        }
        it->second.push_back(&candidates[i]);
    }

    std::map<ReconnectSide, std::vector<ReconnectRow>> rowsBySide;
    // A second copy of each row, found by side and subject key, for the topic chip to reuse below.
    std::map<ReconnectSide, std::map<std::string, ReconnectRow>> recorded;
    for (const std::string& key : subjectOrder) {
        const std::vector<const ReconnectCandidate*>& own = bySubject[key];
        const ReconnectSubject& subject = own.front()->subject;
        std::optional<std::string> reason = visibleReason(subject, reasonOf, book);
        std::vector<OutreachStatus> topics = topicStatuses(key, book, memberships, today, calendar);
        // Gathered from all the subject's candidates before any side is picked, so its row under
        // one side still tells of the other.
        std::set<ReconnectSide> sides;
        for (const ReconnectCandidate* candidate : own)
            if (candidate->side) sides.insert(*candidate->side);

        for (ReconnectSide side : allReconnectSides) {
            std::vector<const ReconnectCandidate*> chosen;
            // A candidate without a side equals no side value, so it passes only through the test
            // for `all`.
            for (const ReconnectCandidate* candidate : own)
                if (side == ReconnectSide::all || candidate->side == side) chosen.push_back(candidate);
            if (chosen.empty()) continue;
            std::stable_sort(chosen.begin(), chosen.end(),
                             [](const ReconnectCandidate* a, const ReconnectCandidate* b) {
                                 return candidateOrder(*a, *b);
                             });
            ReconnectRow row;
            row.subject = subject;
            for (const ReconnectCandidate* candidate : chosen) {
                // Runs after the sort, so of two candidates with the same prompt the better-placed
                // one stays: if neither is out, dates of the 3rd and the 5th keep the 3rd.
                bool seen = std::any_of(
                    row.prompts.begin(), row.prompts.end(),
                    [&](const ReconnectRowPrompt& kept) { return kept.prompt == candidate->prompt; });
                if (!seen) row.prompts.push_back({candidate->prompt, candidate->at, candidate->isOut});
            }
            // The lead prompt's date, not necessarily the earliest: a cycle that is out and dated
            // the 20th leads a topic due on the 5th, and the row gets the 20th.
            row.at = row.prompts.front().at;
            row.prompt = row.prompts.front().prompt;
            row.isOut = std::any_of(row.prompts.begin(), row.prompts.end(),
                                    [](const ReconnectRowPrompt& each) { return each.isOut; });
            row.reason = reason;
            row.topics = topics;
            row.sides = sides;
            row.order = firstPosition[key];
            // The copy must come before the move in the next statement, which empties `row`.
            rowsBySide[side].push_back(row);
            recorded[side].emplace(key, std::move(row));
        }
    }

    // Indexing creates an empty entry where a side has no rows, so every side gets a count, zero
    // included. The sides need not add up to `all`: a subject with one personal and one business
    // candidate counts once in each of the three.
    for (ReconnectSide side : allReconnectSides)
        out.sides[side] = static_cast<std::int64_t>(rowsBySide[side].size());
    const std::vector<ReconnectRow>& sideRows = rowsBySide[filter.side];
    std::vector<ReconnectEverywhereList::Section> timed = sections(sideRows, now, calendar);
    out.total = counted(timed);

    // Reason chips: by count, then as the user's language orders the reasons.
    std::map<std::string, std::int64_t> reasonCounts;
    for (const ReconnectRow& row : sideRows)
        if (row.reason) ++reasonCounts[*row.reason];
    std::vector<std::pair<std::string, std::int64_t>> reasonList(reasonCounts.begin(), reasonCounts.end());
    std::stable_sort(reasonList.begin(), reasonList.end(), [&calendar](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return unicode::localizedStandardCompare(a.first, b.first, calendar.locale) < 0;
    });
    for (auto& [reason, count] : reasonList) out.reasons.push_back({reason, count});

    auto included = [&include](const OutreachMember& member) -> std::optional<ReconnectSubject> {
        auto subject = ReconnectSubject::fromKey(member.subject);
        if (!subject || !include(*subject)) return std::nullopt;
        return subject;
    };

    // On the personal side there are no topic chips, and a topic chip still set in the filter is
    // passed over, which leaves the plain timed sections.
    bool topicSide = filter.side != ReconnectSide::personal;
    if (topicSide) {
        for (const OutreachTopic& topic : book.topicList()) {
            // Counts memberships in the book, not rows, so a subject without any candidate is
            // included.
            std::int64_t people = 0;
            for (const OutreachMember& member : book.membershipsOnTopic(topic.key))
                if (included(member)) ++people;
            if (people > 0) out.topics.push_back({topic.key, topic.name, people});
        }
        std::stable_sort(out.topics.begin(), out.topics.end(),
                         [](const ReconnectTopicChip& a, const ReconnectTopicChip& b) {
                             if (a.people != b.people) return a.people > b.people;
                             return unicode::localizedCaseInsensitiveCompare(a.name, b.name) < 0;
                         });
    }

    const std::optional<ReconnectChip>& chip = filter.chip;
    if (chip && chip->kind == ReconnectChip::Kind::topic && topicSide) {
        const std::string& topicKey = chip->text;
        OutreachStrip strip{topicKey};
        std::map<ReconnectRowGroup, std::vector<ReconnectRow>> grouped;
        // Starts from the book's memberships, so people with no candidate at all also get a row
        // under their topic.
        for (const OutreachMember& member : book.membershipsOnTopic(topicKey)) {
            auto subject = included(member);
            if (!subject) continue;
            auto standing = book.status(member.subject, topicKey, today, calendar);
            if (!standing) continue;
            // Counted once the status is known and before the group is chosen. Each membership
            // then raises exactly one of the four group counts, so `people` equals their sum.
            ++strip.people;
            // No row group is taken to mean done: the strip counts the membership, but no row is
            // made.
            auto group = reconnectRowGroup(standing->group);
            if (!group) {
                ++strip.done;
                continue;
            }
            switch (*group) {
                case ReconnectRowGroup::dueAgain:
                    ++strip.dueAgain;
                    break;
                case ReconnectRowGroup::notTriedYet:
                    ++strip.notTriedYet;
                    break;
                default:
                    ++strip.waiting;
                    break;
            }
            ReconnectRow row;
            // Prefers the row of the chosen side, then the one under `all`, for instance when the
            // subject has only a personal candidate while business is selected. Failing both, a
            // row is built from the book, and its list of prompts stays empty.
            if (auto mine = recorded[filter.side].find(member.subject); mine != recorded[filter.side].end()) {
                row = mine->second;
            } else if (auto any = recorded[ReconnectSide::all].find(member.subject);
                       any != recorded[ReconnectSide::all].end()) {
                row = any->second;
            } else {
                row.subject = *subject;
                row.reason = visibleReason(*subject, reasonOf, book);
                row.topics = topicStatuses(member.subject, book, memberships, today, calendar);
                row.sides = {ReconnectSide::business};
            }
            // Replaces the date and lead prompt taken from the reused row, so that rows sort by
            // this topic's due date. Its `prompts` and `isOut` are kept, so a subject that is out
            // for another prompt still comes first in its group.
            row.at = book.dueAt(member.subject, topicKey, today, calendar).value_or(standing->addedAt);
            row.prompt = ReconnectPrompt::topic(topicKey);
            grouped[*group].push_back(std::move(row));
        }
        for (ReconnectRowGroup group : reconnectTopicGroups) {
            auto found = grouped.find(group);
            if (found == grouped.end()) continue;
            sortRows(found->second);
            out.sections.push_back({group, std::move(found->second)});
        }
        // Set even when no section results, so a topic whose members are all done still shows its
        // counts.
        out.strip = std::move(strip);
    } else if (chip && chip->kind == ReconnectChip::Kind::reason) {
        std::vector<ReconnectRow> matching;
        // A row without a reason never equals the chip's text, so it is left out.
        for (const ReconnectRow& row : sideRows)
            if (row.reason == chip->text) matching.push_back(row);
        out.sections = sections(matching, now, calendar);
    } else {
        // Moves `timed` away, which is fine only because `out.total` was counted from it earlier.
        out.sections = std::move(timed);
    }
    out.shown = counted(out.sections);
    return out;
}

// Picks the prompt to show under a chip. The chip's topic wins if the row's statuses have it open,
// even when `row.prompts` lacks it; a topic that is done or not the subject's falls back to the
// lead prompt, as does a reason that is not the row's.
ReconnectPrompt shownPrompt(const ReconnectRow& row, const std::optional<ReconnectChip>& chip) {
    if (!chip) return row.prompt;
    if (chip->kind == ReconnectChip::Kind::topic) {
        bool open = std::any_of(row.topics.begin(), row.topics.end(), [&](const OutreachStatus& standing) {
            return standing.topic == chip->text && !standing.done;
        });
        if (open) return ReconnectPrompt::topic(chip->text);
        return row.prompt;
    }
    if (row.reason == chip->text) return ReconnectPrompt::reason(chip->text);
    return row.prompt;
}

// Chooses what a removal acts on: the chip's own prompt if the row shows it, otherwise whatever is
// due. With a cycle due yesterday and a topic due tomorrow it returns the cycle; with both due it
// asks.
RemoveTarget removeTarget(const ReconnectRow& row, const std::optional<ReconnectChip>& chip, Date now) {
    if (chip) {
        ReconnectPrompt shown = shownPrompt(row, chip);
        ReconnectPrompt::Kind wanted = chip->kind == ReconnectChip::Kind::topic
                                           ? ReconnectPrompt::Kind::topic
                                           : ReconnectPrompt::Kind::reason;
        // `shownPrompt` may have fallen back to the lead prompt, so kind and value are both
        // checked before the chip is taken as the target.
        if (shown.kind == wanted && shown.value == chip->text) return RemoveTarget::one(shown);
    }
    std::vector<ReconnectPrompt> due;
    // Due here means by this very moment, unlike the today section, which takes in the whole day.
    // A row due at 18:00 and viewed at 10:00 has nothing due, and the lead prompt is used.
    for (const ReconnectRowPrompt& each : row.prompts)
        if (each.isOut || each.at <= now) due.push_back(each.prompt);
    if (due.size() >= 2) return RemoveTarget::ask(std::move(due));
    if (due.size() == 1) return RemoveTarget::one(due.front());
    return RemoveTarget::one(row.prompt);
}

// Chooses the topics a send should mark, from the subject's open memberships alone; due dates and
// holds play no part. With A and B open, a chip on B gives B, while a chip on C is ignored and the
// answer is to ask about A and B.
SendTopics sendTopics(const ReconnectSubject& subject, const OutreachBook& book,
                      const std::optional<ReconnectChip>& chip) {
    std::vector<std::string> open;
    for (const OutreachMember& member : book.memberships(subject.key()))
        if (!member.done) open.push_back(member.topic);
    if (open.empty()) return SendTopics::none();
    if (chip && chip->kind == ReconnectChip::Kind::topic &&
        std::find(open.begin(), open.end(), chip->text) != open.end())
        return SendTopics::topics({chip->text});
    // A single open topic is taken without asking, even when the chip names a different one.
    if (open.size() == 1) return SendTopics::topics(std::move(open));
    return SendTopics::ask(std::move(open));
}

}  // namespace plimsy::ReconnectEverywhere

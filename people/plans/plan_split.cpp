/*
 * Splits a plan's people into sends. Groups are proposed greedily from crews and then chats, the
 * user's moves are laid over them to give each person one send key, and the send rows are built
 * from those keys. Repeated ids are dropped at their first place throughout, so nobody is counted
 * or sent to twice. The fit and the default mode are separate, smaller questions about the same
 * groups.
 */
#include "people/plans/plan_split.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "people/base/unicode.h"

namespace plimsy {

namespace plansplit_detail {

std::vector<std::string> distinctInOrder(const std::vector<std::string>& ids) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (const std::string& id : ids)
        if (seen.insert(id).second) out.push_back(id);
    return out;
}

// A source still open in the current pass. The pointer leads into the caller's crews or chats,
// which stay unchanged during the call; members and key are worked out once because each round
// reads them again.
struct Candidate {
    const PlanGroupSource* source;
    std::vector<std::string> members;  // distinct, in member order
    std::string key;
};

// Whether `a` beats `b` on equal scores: the smaller name, then the smaller group key.
bool winsTie(const Candidate& a, const Candidate& b) {
    int byName = unicode::compareNfc(a.source->name, b.source->name);
    if (byName != 0) return byName < 0;
    return unicode::compareNfc(a.key, b.key) < 0;
}

}  // namespace plansplit_detail

PlanGroupSource::PlanGroupSource(Kind kind, std::string sourceID, std::string name,
                                 std::vector<std::string> members, std::optional<std::int64_t> total)
    : kind(kind), sourceID(std::move(sourceID)), name(std::move(name)), members(std::move(members)) {
    // The parameter named members has already been moved from, so the count has to read
    // this->members. Members {a, a, b} give 2; a total passed in is taken as it is, even when it
    // differs from the list.
    this->total =
        total ? *total : static_cast<std::int64_t>(plansplit_detail::distinctInOrder(this->members).size());
}

std::string PlanGroupSource::id() const {
    // The prefix keeps a crew and a chat with the same sourceID apart.
    return std::string(kind == Kind::crew ? "crew:" : "chat:") + sourceID;
}

namespace PlanSplit {

std::vector<PlanGroup> groups(const std::vector<std::string>& people,
                              const std::vector<PlanGroupSource>& crews,
                              const std::vector<PlanGroupSource>& chats) {
    using plansplit_detail::Candidate;
    std::unordered_map<std::string, std::size_t> position;
    // emplace leaves an existing entry alone, so a repeated person keeps the first position.
    for (std::size_t i = 0; i < people.size(); ++i) position.emplace(people[i], i);
    std::unordered_set<std::string> unplaced;
    for (const auto& [id, at] : position) unplaced.insert(id);

    std::vector<PlanGroup> out;
    // unplaced is shared by both passes, so chats compete only for people no crew has taken.
    for (const std::vector<PlanGroupSource>* pass : {&crews, &chats}) {
        std::vector<Candidate> candidates;
        for (const PlanGroupSource& source : *pass)
            candidates.push_back({&source, plansplit_detail::distinctInOrder(source.members), source.id()});
        // Scores are counted afresh each round because a pick lowers the others. With people a, b,
        // c, d and crews {a, b, c} and {c, d}, the first wins with 3; the second is left with d
        // alone, falls below minPeople and is never picked.
        while (!candidates.empty()) {
            std::optional<std::size_t> chosen;
            std::int64_t best = 0;
            for (std::size_t i = 0; i < candidates.size(); ++i) {
                std::int64_t score = 0;
                for (const std::string& member : candidates[i].members)
                    score += unplaced.count(member) ? 1 : 0;
                if (score < minPeople) continue;
                if (!chosen || score > best ||
                    (score == best && plansplit_detail::winsTie(candidates[i], candidates[*chosen]))) {
                    chosen = i;
                    best = score;
                }
            }
            // Scores can only fall, so once nobody reaches minPeople the pass is over.
            if (!chosen) break;
            // Moved out before the erase, which shifts later candidates down. The erase keeps
            // their order, and with it the rule that the earlier one wins a full tie.
            Candidate picked = std::move(candidates[*chosen]);
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(*chosen));
            std::vector<std::string> taken;
            for (const std::string& member : picked.members)
                if (unplaced.count(member)) taken.push_back(member);
            // taken is in member order and is put into plan order here. at cannot throw, since
            // everyone in unplaced came from position.
            std::sort(taken.begin(), taken.end(), [&position](const std::string& a, const std::string& b) {
                return position.at(a) < position.at(b);
            });
            for (const std::string& member : taken) unplaced.erase(member);
            out.push_back({*picked.source, std::move(taken)});
        }
    }
    return out;
}

std::map<std::string, std::string> assignment(const std::vector<std::string>& people,
                                              const std::vector<PlanGroup>& groups, const Moves& moves) {
    std::set<std::string> validKeys;
    for (const PlanGroup& group : groups) validKeys.insert(group.id());
    std::map<std::string, std::string> out;
    // Group people are entered without checking them against people, so the result can hold ids
    // that people lacks. Moves are looked up only for those in people.
    for (const PlanGroup& group : groups)
        for (const std::string& person : group.people) out[person] = group.id();
    for (const std::string& person : people) {
        auto move = moves.find(person);
        // A move to a group no longer proposed is ignored: the person stays with their group, or
        // gets ownKey if they have none.
        if (move != moves.end() && (move->second == ownKey || validKeys.count(move->second))) {
            out[person] = move->second;
        } else if (!out.count(person)) {
            out[person] = ownKey;
        }
    }
    return out;
}

std::vector<PlanSendRow> sends(PlanSendMode mode, const std::vector<std::string>& people,
                               const std::vector<PlanGroup>& groups, const Moves& moves) {
    std::vector<std::string> once = plansplit_detail::distinctInOrder(people);
    std::vector<PlanSendRow> out;
    auto ownRow = [](const std::string& person) {
        return PlanSendRow{std::string(ownKey) + ":" + person, PlanSendRow::Own{}, {person}};
    };
    switch (mode) {
        case PlanSendMode::oneGroup:
            // minPeople does not apply here: one person still gives a "together" row, and no
            // people give no row.
            if (!once.empty()) out.push_back({"together", PlanSendRow::Together{}, once});
            return out;
        case PlanSendMode::individual:
            for (const std::string& person : once) out.push_back(ownRow(person));
            return out;
        case PlanSendMode::several:
            break;
    }
    std::map<std::string, std::string> assigned = assignment(once, groups, moves);
    std::map<std::string, std::vector<std::string>> buckets;
    // Filled from the given people only, so someone found just in a group gets no row. Buckets
    // keep people order.
    for (const std::string& person : once) buckets[assigned[person]].push_back(person);
    std::set<std::string> single(buckets[ownKey].begin(), buckets[ownKey].end());
    for (const PlanGroup& group : groups) {
        const std::vector<std::string>& bucket = buckets[group.id()];
        // If a group holds a and b and the user moves b to ownKey, its bucket is {a}; a joins b
        // among the single sends and the group gives no row.
        if (static_cast<std::int64_t>(bucket.size()) < minPeople) {
            single.insert(bucket.begin(), bucket.end());
        } else {
            out.push_back({group.id(), group.source, bucket});
        }
    }
    // Walks once and not single, because the set is sorted by id and would lose the people order.
    for (const std::string& person : once)
        if (single.count(person)) out.push_back(ownRow(person));
    return out;
}

PlanGroupFit fit(const PlanGroupSource& source, const std::vector<std::string>& people) {
    std::vector<std::string> given = plansplit_detail::distinctInOrder(people);
    auto n = static_cast<std::int64_t>(given.size());
    std::unordered_set<std::string> members(source.members.begin(), source.members.end());
    // Membership is checked before size, so a stranger gives changed even when the count equals
    // the total. Three members given out of a total of 5 give part(3, 5).
    for (const std::string& person : given)
        if (!members.count(person)) return PlanGroupFit::changed(n);
    if (n == source.total) return PlanGroupFit::whole(n);
    return PlanGroupFit::part(n, source.total);
}

PlanSendMode defaultMode(const std::vector<PlanGroup>& groups) {
    return groups.empty() ? PlanSendMode::individual : PlanSendMode::several;
}

}  // namespace PlanSplit

}  // namespace plimsy

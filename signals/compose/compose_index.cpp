/*
 * Sorts and counts a group's members, and builds in one pass the target list, the lookups by id
 * and the map of what can be reached, all resting on tables made from the rows and local names.
 * Later calls look things up there or build a fresh answer from them; what still changes is a
 * build counter and a cache of member lists, each under its own mutex. If the inputs hold any
 * thread, chats come from the threads alone, and the chats found in the rows serve only when there
 * are none.
 */
#include "signals/compose/compose_index.h"

#include <algorithm>
#include <set>

#include "people/base/number_format.h"
#include "people/base/unicode.h"
#include "signals/compose/compose_tables.h"
#include "signals/shell/mac_copy.h"
#include "signals/shell/mac_shell_copy.h"

namespace plimsy {

MacGroupMembers::MacGroupMembers(MacComposeSource source_, const std::vector<MacComposePerson>& given,
                                 std::int64_t total)
    : source(std::move(source_)) {
    std::set<std::string> taken;
    for (const auto& person : given) {
        // All three must hold: a handle id that carries a real name is kept, and so is a person of
        // another id whose name equals the address.
        const bool bareHandle =
            person.id.rfind("handle:", 0) == 0 && person.address && person.name == *person.address;
        // The bare test comes first, so a skipped entry does not claim its id and a later one with
        // the same id and a proper name can still be listed.
        if (bareHandle || !taken.insert(person.id).second) continue;
        people.push_back(person);
    }
    std::stable_sort(people.begin(), people.end(), [](const auto& a, const auto& b) {
        int order = unicode::localizedStandardCompare(a.name, b.name);
        if (order != 0) return order < 0;
        // Comparing ids makes the order of people with equal names independent of the order they
        // were given in.
        return unicode::compareNfc(a.id, b.id) < 0;
    });
    // The total is first raised to the number given, so everyone left out above counts as unnamed:
    // 7 given, 4 kept and a total of 5 make 3, while a total of 10 makes 6. The outer max keeps
    // the count from going below zero.
    unnamed = std::max<std::int64_t>(0, std::max(total, static_cast<std::int64_t>(given.size())) -
                                            static_cast<std::int64_t>(people.size()));
}

std::optional<std::string> MacGroupMembers::unnamedLine(const std::string& locale) const {
    if (unnamed <= 0) return std::nullopt;
    if (source.kind == MacComposeSource::Kind::chat) return MacCopy::notInYourContacts(unnamed, locale);
    return "+" + formatWholeNumber(unnamed, locale) + " not named on this Mac";
}

// The tables are built from inputs_, not from the parameter that was moved away, so inputs_ must
// stay declared before tables_.
MacComposeIndex::MacComposeIndex(MacComposeInputs inputs, std::int64_t revision)
    : inputs_(std::move(inputs)),
      revision_(revision),
      tables_(std::make_unique<composetables::Tables>(inputs_.rows, inputs_.localNames)) {
    const auto& tables = *tables_;
    // try_emplace keeps the first crew or thread of a repeated id, and that one answers every
    // later lookup by id.
    for (const auto& crew : inputs_.crews) crewByID_.try_emplace(crew.id, crew);
    for (const auto& thread : inputs_.threads) threads_.try_emplace(thread.chatRowID, thread);

    for (const auto& crew : composetables::sortedCrews(inputs_.crews))
        targets_.push_back(composetables::crewTarget(crew, tables));
    for (auto& tag : composetables::tagTargets(tables)) targets_.push_back(std::move(tag));
    if (!inputs_.threads.empty()) {
        for (const auto& thread : inputs_.threads)
            targets_.push_back(composetables::threadTarget(thread, tables));
    } else {
        // at() throws for an absent id, so rowChatOrder may name only chats that rowChats holds.
        for (auto id : tables.rowChatOrder)
            targets_.push_back(composetables::rowChatTarget(tables.rowChats.at(id), tables));
    }
    for (auto& person : composetables::personTargets(tables)) targets_.push_back(std::move(person));

    // Members are positions in tables.people; one person with an address is enough to reach the
    // group, and an empty list reaches no one.
    auto anyReachable = [&](const std::vector<std::size_t>& positions) {
        return std::any_of(positions.begin(), positions.end(),
                           [&](std::size_t i) { return tables.people[i].address.has_value(); });
    };
    for (const auto& [id, crew] : crewByID_) {
        auto found = tables.crewMembers.find(id);
        // A crew without member rows is still entered, as false, so knows() accepts it while
        // canReach() refuses it.
        reach_.emplace(MacComposeSource::crew(id),
                       found != tables.crewMembers.end() && anyReachable(found->second));
    }
    if (!inputs_.threads.empty()) {
        for (const auto& [id, thread] : threads_) {
            // A thread lists handles rather than positions, so one that is not empty is enough,
            // whether or not the tables know it. A thread without members is entered as false.
            const bool reachable =
                std::any_of(thread.members.begin(), thread.members.end(),
                            [&](const std::string& h) { return tables.byHandle.count(h) > 0 || !h.empty(); });
            reach_.emplace(MacComposeSource::chat(id), reachable);
        }
    } else {
        for (const auto& [id, chat] : tables.rowChats)
            reach_.emplace(MacComposeSource::chat(id), anyReachable(chat.members));
    }
    // Tags take their answer from the finished target, so this loop must run after targets_ is
    // filled. People are passed over because only groups are keys of this map.
    for (const auto& target : targets_) {
        if (target.kind.isPerson || target.kind.source.kind != MacComposeSource::Kind::tag) continue;
        reach_.try_emplace(target.kind.source, target.canAdd());
    }
}

MacComposeIndex::~MacComposeIndex() = default;

std::shared_ptr<const MacComposeIndex> MacComposeIndex::empty() {
    // The static is initialised once even if several threads call at the same moment, and all of
    // them share that one object.
    static const auto shared = std::make_shared<const MacComposeIndex>(MacComposeInputs{}, 0);
    return shared;
}

const MacLocalNames& MacComposeIndex::names() const {
    return tables_->names;
}

bool MacComposeIndex::isEmpty() const {
    return inputs_.rows.empty() && inputs_.crews.empty() && inputs_.threads.empty();
}

bool MacComposeIndex::canReach(const MacComposeSource& source) const {
    // An unknown source gives the same false as a known one that cannot be reached; knows() tells
    // the two apart.
    auto found = reach_.find(source);
    return found != reach_.end() && found->second;
}

std::optional<MacComposeTarget> MacComposeIndex::target(const MacComposeSource& source) const {
    {
        // The block releases the lock before the target is built. Counting comes before the
        // lookup, so calls that find nothing are counted too.
        std::lock_guard lock(buildsMutex_);
        ++builds_;
    }
    switch (source.kind) {
        case MacComposeSource::Kind::crew: {
            auto found = crewByID_.find(source.text);
            if (found == crewByID_.end()) return std::nullopt;
            return composetables::crewTarget(found->second, *tables_);
        }
        case MacComposeSource::Kind::tag:
            for (const auto& target : targets_)
                if (!target.kind.isPerson && target.kind.source == source) return target;
            return std::nullopt;
        case MacComposeSource::Kind::chat:
            if (!inputs_.threads.empty()) {
                auto found = threads_.find(source.chatID);
                if (found == threads_.end()) return std::nullopt;
                return composetables::threadTarget(found->second, *tables_);
            } else {
                auto found = tables_->rowChats.find(source.chatID);
                if (found == tables_->rowChats.end()) return std::nullopt;
                return composetables::rowChatTarget(found->second, *tables_);
            }
    }
    return std::nullopt;
}

std::optional<MacGroupMembers> MacComposeIndex::members(const MacComposeSource& source) const {
    {
        // The lock is dropped while a list is built, so slow work does not hold up other readers.
        // Two threads may then build the same source at once; the later store replaces the earlier
        // and the map still holds one entry.
        std::lock_guard lock(membersMutex_);
        if (auto found = memberLists_.find(source); found != memberLists_.end()) return found->second;
    }
    std::optional<MacGroupMembers> built;
    const auto& tables = *tables_;
    auto peopleAt = [&](const std::vector<std::size_t>& positions) {
        std::vector<MacComposePerson> out;
        for (auto i : positions) out.push_back(tables.people[i]);
        return out;
    };
    switch (source.kind) {
        case MacComposeSource::Kind::crew: {
            auto crew = crewByID_.find(source.text);
            if (crew == crewByID_.end()) return std::nullopt;
            auto rows = tables.crewMembers.find(source.text);
            // A crew with no member rows gets an empty list, and its whole head count becomes the
            // unnamed number.
            built = MacGroupMembers(
                source,
                rows == tables.crewMembers.end() ? std::vector<MacComposePerson>{} : peopleAt(rows->second),
                crew->second.people);
            break;
        }
        case MacComposeSource::Kind::tag:
            // Returning here, as for unknown ids, bypasses the store below, so the cache holds
            // only lists that were really built.
            return std::nullopt;
        case MacComposeSource::Kind::chat:
            if (!inputs_.threads.empty()) {
                auto thread = threads_.find(source.chatID);
                if (thread == threads_.end()) return std::nullopt;
                auto people = composetables::threadPeople(thread->second, tables);
                // The total is the number of people passed in, so only entries the constructor
                // drops become unnamed: 5 people of whom 2 are bare numbers give 3 names and 2
                // unnamed.
                const auto total = static_cast<std::int64_t>(people.size());
                built = MacGroupMembers(source, people, total);
            } else {
                auto chat = tables.rowChats.find(source.chatID);
                if (chat == tables.rowChats.end()) return std::nullopt;
                // Here the chat's own member count is the total, so members it counts beyond the
                // people in the rows appear as unnamed.
                built = MacGroupMembers(source, peopleAt(chat->second.members), chat->second.group.members);
            }
            break;
    }
    std::lock_guard lock(membersMutex_);
    memberLists_[source] = *built;
    return built;
}

std::string MacComposeIndex::cardTitle(const MacPersonGroup& group) const {
    auto thread = threads_.find(group.id);
    return MacGroupChatNaming::cardTitle(group, thread == threads_.end() ? nullptr : &thread->second,
                                         tables_->names, {});
}

std::int64_t MacComposeIndex::targetBuilds() const {
    std::lock_guard lock(buildsMutex_);
    return builds_;
}

std::int64_t MacComposeIndex::memberBuilds() const {
    std::lock_guard lock(membersMutex_);
    // This is the size of the cache, so it counts distinct sources and not calls to members().
    return static_cast<std::int64_t>(memberLists_.size());
}

}  // namespace plimsy

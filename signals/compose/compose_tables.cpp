/*
 * Builds targets from one list of rows that is addressed by position. The Tables constructor makes
 * one person per row and then indexes them by handle, crew and chat; the target functions only
 * read those indexes and copy people out of them. Tables keeps pointers to the rows and local
 * names it was given, so both must outlive it. The rows must also keep their order, since position
 * i has to mean the same row in rows, people, crewMembers and rowChats.
 */
#include "signals/compose/compose_tables.h"

#include <algorithm>
#include <set>

#include "people/base/unicode.h"
#include "people/handles/handle_key.h"
#include "signals/compose/compose_copy.h"
#include "signals/shell/mac_copy.h"
#include "signals/shell/mac_shell_copy.h"

namespace plimsy::composetables {

namespace {

// White space trimmed from both ends, line ends kept.
std::string trimmedOfSpaces(std::string_view text) {
    const std::u32string scalars = unicode::toScalars(text);
    auto isSpace = [](char32_t c) { return unicode::isWhiteSpace(c) && !unicode::isNewline(c); };
    // The two ends close in until each meets a scalar that is not a space. A line end stops them:
    // " a\n " becomes "a\n". Text of nothing but spaces leaves begin equal to end and gives an
    // empty string.
    std::size_t begin = 0, end = scalars.size();
    while (begin < end && isSpace(scalars[begin])) ++begin;
    while (end > begin && isSpace(scalars[end - 1])) --end;
    return unicode::fromScalars(std::u32string_view(scalars).substr(begin, end - begin));
}

std::vector<MacComposePerson> peopleAt(const std::vector<std::size_t>& positions, const Tables& tables) {
    std::vector<MacComposePerson> out;
    out.reserve(positions.size());
    // Positions are not range checked here, so they must come from the same Tables.
    for (auto position : positions) out.push_back(tables.people[position]);
    return out;
}

std::string_view ringWord(Ring ring) {
    return filterName(ring);
}

}  // namespace

Tables::Tables(const std::vector<MacPersonRow>& rows_, const MacLocalNames& localNames_)
    : rows(&rows_), localNames(&localNames_) {
    // The persons must exist before the loop below, which reads people[i] and copies it into the
    // handle index.
    people.reserve(rows_.size());
    for (const auto& row : rows_) people.emplace_back(row);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto& row = rows_[i];
        // The set drops a crew id repeated within a row, so a row counts once for a crew. Rows are
        // visited in order, which leaves each position list ascending.
        std::set<std::string> crewIDs(row.crewIDs.begin(), row.crewIDs.end());
        for (const auto& id : crewIDs) crewMembers[id].push_back(i);
        for (const auto& group : row.details.groups) {
            // The first row listing a chat supplies its group entry; later rows add only their
            // position, even when their own entry has another title or time.
            auto [found, added] = rowChats.try_emplace(group.id, RowChat{group, {}});
            found->second.members.push_back(i);
        }
        // A row without an address claims no handle, which leaves the handle free for a later row
        // that can be texted. The check stands after the crew and chat steps so that such a row
        // still counts as a member there.
        if (!people[i].address) continue;
        auto claim = [&](const std::string& written) {
            // When two rows share a handle the earlier row keeps it, as try_emplace leaves an
            // existing entry alone. Text that does not normalize is passed over.
            if (auto handle = HandleKey::contactNormalize(written)) byHandle.try_emplace(*handle, people[i]);
        };
        for (const auto& phone : row.details.phones) claim(phone);
        for (const auto& email : row.details.emails) claim(email);
    }
    names = MacGroupChatNaming::names(localNames_, rows_);
    for (const auto& [id, chat] : rowChats) rowChatOrder.push_back(id);
    // Chats without a time go last and equal times fall back to the id. With chat 1 undated, chats
    // 2 and 3 at time 5 and chat 4 at time 9, the order is 4, 2, 3, 1. Both null checks are needed
    // before the times are dereferenced.
    std::stable_sort(rowChatOrder.begin(), rowChatOrder.end(), [&](std::int64_t a, std::int64_t b) {
        const auto& timeA = rowChats.at(a).group.lastAt;
        const auto& timeB = rowChats.at(b).group.lastAt;
        if (timeA != timeB) {
            if (!timeA) return false;
            if (!timeB) return true;
            return *timeA > *timeB;
        }
        return a < b;
    });
}

std::int64_t notOnThisMac(const std::vector<MacComposePerson>& people, std::int64_t memberCount) {
    const auto reachable =
        std::count_if(people.begin(), people.end(), [](const auto& p) { return p.address.has_value(); });
    // With a member count of 5 and three people, two of them with an address, this is 5 - 2 = 3.
    // With a member count of 0 it is 3 - 2 = 1. It cannot go below zero, since the reachable are
    // among the people.
    return std::max(memberCount, static_cast<std::int64_t>(people.size())) -
           static_cast<std::int64_t>(reachable);
}

std::vector<MacCrewChoice> sortedCrews(const std::vector<MacCrewChoice>& crews) {
    std::vector<MacCrewChoice> sorted = crews;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return unicode::localizedStandardCompare(a.name, b.name) < 0;
    });
    return sorted;
}

MacComposeTarget crewTarget(const MacCrewChoice& crew, const Tables& tables) {
    std::vector<MacComposePerson> members;
    if (auto found = tables.crewMembers.find(crew.id); found != tables.crewMembers.end())
        members = peopleAt(found->second, tables);
    // Both counts are taken before members is moved into the target. A crew that no row lists
    // keeps its own count and has no people.
    const auto total = std::max(crew.people, static_cast<std::int64_t>(members.size()));
    const auto missing = notOnThisMac(members, crew.people);
    return {MacComposeTarget::Kind::group(MacComposeSource::crew(crew.id)),
            MacComposeSection::crews,
            crew.name,
            MacComposeCopy::groupLine(total, missing),
            std::move(members),
            total};
}

std::vector<MacComposeTarget> tagTargets(const Tables& tables) {
    struct Entry {
        std::string name;
        std::vector<MacComposePerson> people;
    };
    std::vector<Entry> entries;
    std::map<std::string, std::size_t> byKey;
    const auto& rows = *tables.rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (const auto& tag : rows[i].tags) {
            // Tags are grouped by the folded, trimmed key, so "Work" and " work " share an entry.
            // The spelling met first names the entry and becomes the text of its source.
            std::string key = unicode::fold(trimmedOfSpaces(tag), {true, true, false});
            if (key.empty()) continue;
            // The value offered is the index the new entry will get, so it must be read before the
            // push on the next line.
            auto [found, added] = byKey.try_emplace(key, entries.size());
            if (added) entries.push_back({tag, {}});
            entries[found->second].people.push_back(tables.people[i]);
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.people.size() != b.people.size()) return a.people.size() > b.people.size();
        return unicode::localizedStandardCompare(a.name, b.name) < 0;
    });
    std::vector<MacComposeTarget> out;
    for (auto& entry : entries) {
        const auto total = static_cast<std::int64_t>(entry.people.size());
        // The total is the number of people itself, so what is missing here is exactly those
        // without an address.
        const auto missing = notOnThisMac(entry.people, total);
        out.emplace_back(MacComposeTarget::Kind::group(MacComposeSource::tag(entry.name)),
                         MacComposeSection::tags, MacComposeCopy::everyoneIn(entry.name),
                         MacComposeCopy::tagLine(total, missing), std::move(entry.people), total);
    }
    return out;
}

std::vector<MacComposePerson> threadPeople(const MacGroupThread& thread, const Tables& tables) {
    std::vector<MacComposePerson> people;
    people.reserve(thread.members.size());
    for (const auto& handle : thread.members) {
        // The index holds normalized handles, so a member is found only when its handle is written
        // in that form.
        if (auto found = tables.byHandle.find(handle); found != tables.byHandle.end()) {
            people.push_back(found->second);
            continue;
        }
        auto named = tables.localNames->byHandle.find(handle);
        // The fallback uses the handle as the address, and as the name too when the local names
        // lack it. Every member thus yields one person, which keeps the list as long as
        // thread.members.
        people.emplace_back("handle:" + handle,
                            named != tables.localNames->byHandle.end() ? named->second : handle, handle);
    }
    return people;
}

MacComposeTarget threadTarget(const MacGroupThread& thread, const Tables& tables) {
    std::optional<Date> lastAt;
    if (thread.lastAt) lastAt = thread.lastAt->date();
    const auto members = static_cast<std::int64_t>(thread.members.size());
    return {MacComposeTarget::Kind::group(MacComposeSource::chat(thread.chatRowID)),
            MacComposeSection::chats,
            MacGroupChatNaming::title(thread, tables.names),
            MacShellCopy::groupChatLine(members, lastAt, Date::now(), {}),
            threadPeople(thread, tables),
            members};
}

MacComposeTarget rowChatTarget(const RowChat& chat, const Tables& tables) {
    auto people = peopleAt(chat.members, tables);
    const auto total = std::max(chat.group.members, static_cast<std::int64_t>(people.size()));
    // The missing count and the first names below must be taken before people is moved into the
    // target.
    const auto missing = notOnThisMac(people, chat.group.members);
    std::string line = MacShellCopy::groupChatLine(total, chat.group.lastAt, Date::now(), {});
    if (missing >= 1) line += " \u00b7 " + MacComposeCopy::notOnThisMac(missing);
    std::optional<std::string> name;
    // A title equal to the placeholder for this member count is treated as no name, so the title
    // call gets only the member names and the count.
    if (chat.group.title != MacCopy::unnamedThread(chat.group.members)) name = chat.group.title;
    std::vector<std::string> memberNames;
    for (const auto& person : people) memberNames.push_back(MacGroupChatNaming::first(person.name));
    auto title = MacGroupChatNaming::title(name, memberNames, chat.group.members);
    return {MacComposeTarget::Kind::group(MacComposeSource::chat(chat.group.id)),
            MacComposeSection::chats,
            std::move(title),
            std::move(line),
            std::move(people),
            total};
}

std::vector<MacComposeTarget> personTargets(const Tables& tables) {
    const auto& rows = *tables.rows;
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Positions are sorted rather than rows, so each one still finds its person in tables.people.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (rows[a].msgs90d != rows[b].msgs90d) return rows[a].msgs90d > rows[b].msgs90d;
        return unicode::compareNfc(rows[a].sortName, rows[b].sortName) < 0;
    });
    std::vector<MacComposeTarget> out;
    out.reserve(order.size());
    for (auto i : order) {
        const auto& person = tables.people[i];
        std::string line;
        if (!person.address) {
            line = MacComposeCopy::noNumberHere;
        } else {
            // The company stands unless some line has a ring; the first such line replaces it, and
            // lines without a ring before it are skipped.
            line = rows[i].company;
            for (const auto& placed : rows[i].lines) {
                if (!placed.ring) continue;
                line = std::string(name(placed.layer)) + " \u00b7 " + std::string(ringWord(*placed.ring));
                break;
            }
        }
        out.emplace_back(MacComposeTarget::Kind::person(), MacComposeSection::people, person.name,
                         std::move(line), std::vector{person}, 1);
    }
    return out;
}

}  // namespace plimsy::composetables

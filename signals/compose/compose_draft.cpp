/*
 * Keeps the draft as one flat list of rows plus one text, and works every answer out from the rows
 * at the time of the call, so there is no cached count to refresh after a change. Reading goes
 * mostly through ordered(), which sets the order used for numbering, opening and counting people.
 * Each change edits the rows in place and must leave them with no empty row and no total below its
 * people. Adding needs a person with an address, or a target that canAdd() accepts; taking away
 * does not.
 */
#include "signals/compose/compose_draft.h"

#include <algorithm>

#include "people/base/unicode.h"

namespace plimsy {

namespace {

using RowCase = MacComposeRow::Kind::Case;

// Compares with the person's own ==, whereas hasPersonID looks at the id alone.
bool containsPerson(const MacComposeRow& row, const MacComposePerson& person) {
    return std::find(row.people.begin(), row.people.end(), person) != row.people.end();
}

bool hasPersonID(const MacComposeRow& row, const std::string& id) {
    return std::any_of(row.people.begin(), row.people.end(), [&](const auto& p) { return p.id == id; });
}

std::int64_t countOf(const std::vector<MacComposePerson>& people) {
    return static_cast<std::int64_t>(people.size());
}

void dropEmptyRows(std::vector<MacComposeRow>& rows) {
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const auto& row) { return row.people.empty(); }),
               rows.end());
}

}  // namespace

MacMemberTray::State MacMemberTray::state(const MacComposePerson& person) const {
    return {own.count(person.id) > 0, together.count(person.id) > 0, inGroup.count(person.id) > 0};
}

// Two passes keep the draft order within each app. With rows A (WhatsApp), B and C (Messages) the
// result is B, C, A, so number() gives A the place 3 although it comes first in the draft.
std::vector<MacComposeRow> MacComposeDraft::ordered() const {
    std::vector<MacComposeRow> out;
    for (const auto& row : rows)
        if (row.app == MacComposeApp::messages) out.push_back(row);
    for (const auto& row : rows)
        if (row.app == MacComposeApp::whatsApp) out.push_back(row);
    return out;
}

std::vector<MacComposeRow> MacComposeDraft::toOpen() const {
    std::vector<MacComposeRow> out;
    // Moving is fine here because ordered() returned copies; the draft's own rows stay whole.
    for (auto& row : ordered())
        if (row.opensInMessages()) out.push_back(std::move(row));
    return out;
}

std::int64_t MacComposeDraft::sendCount() const {
    return static_cast<std::int64_t>(toOpen().size());
}

bool MacComposeDraft::hasWords() const {
    return !unicode::trimWhitespace(text).empty();
}

bool MacComposeDraft::canSend() const {
    return sendCount() > 0 && hasWords();
}

// Looks only at the rows: one row that opens in Messages is enough, even while the text is still
// empty.
bool MacComposeDraft::opensAtOnce() const {
    return rows.size() == 1 && rows.front().opensInMessages();
}

std::vector<MacComposePerson> MacComposeDraft::uniquePeople() const {
    std::vector<MacComposePerson> out;
    std::set<std::string> seen;
    for (const auto& row : ordered())
        for (const auto& person : row.people)
            if (seen.insert(person.id).second) out.push_back(person);
    return out;
}

std::vector<MacComposePerson> MacComposeDraft::separately() const {
    std::vector<MacComposePerson> out;
    std::set<std::string> seen;
    for (const auto& row : ordered()) {
        if (row.app != MacComposeApp::messages) continue;
        // The address is tested before the id is noted, so a person without an address in one row
        // is still taken from a later row that has one.
        for (const auto& person : row.people)
            if (person.address && seen.insert(person.id).second) out.push_back(person);
    }
    return out;
}

// People with an id count once over all rows. The rest of a row's total has no ids to compare, so
// it is added in full for each row. A group with total 11 and 9 known people gives 9 + 2; a
// together row of two, one of them in that group, adds 1, making 12.
std::int64_t MacComposeDraft::peopleCount() const {
    std::int64_t count = 0;
    std::set<std::string> seen;
    for (const auto& row : ordered()) {
        for (const auto& person : row.people)
            if (seen.insert(person.id).second) ++count;
        count += row.total - countOf(row.people);
    }
    return count;
}

std::int64_t MacComposeDraft::sidebarCount() const {
    return rows.empty() ? 0 : peopleCount();
}

std::optional<std::int64_t> MacComposeDraft::number(std::int64_t rowID) const {
    const auto list = ordered();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].id == rowID) return static_cast<std::int64_t>(i + 1);
    return std::nullopt;
}

// The pointer leads into rows, so it must not be kept across a change that adds or removes a row.
const MacComposeRow* MacComposeDraft::row(std::int64_t rowID) const {
    for (const auto& row : rows)
        if (row.id == rowID) return &row;
    return nullptr;
}

MacComposeRow* MacComposeDraft::firstRow(std::int64_t rowID) {
    for (auto& row : rows)
        if (row.id == rowID) return &row;
    return nullptr;
}

// A person target is judged by its first person and counts as added through a together or single
// row only; being in a group does not count. A group target is matched by its source, not by its
// people.
bool MacComposeDraft::isAdded(const MacComposeTarget& target) const {
    if (target.kind.isPerson) {
        if (target.people.empty()) return false;
        return std::any_of(rows.begin(), rows.end(), [&](const auto& row) {
            return (row.kind.kind == RowCase::together || row.kind.kind == RowCase::single) &&
                   containsPerson(row, target.people.front());
        });
    }
    return std::any_of(rows.begin(), rows.end(), [&](const auto& row) {
        return row.kind.kind == RowCase::group && row.kind.source == target.kind.source;
    });
}

bool MacComposeDraft::hasOwn(const MacComposePerson& person) const {
    return std::any_of(rows.begin(), rows.end(), [&](const auto& row) {
        return row.kind.kind == RowCase::single && !row.people.empty() && row.people.front().id == person.id;
    });
}

bool MacComposeDraft::inTogether(const MacComposePerson& person) const {
    return std::any_of(rows.begin(), rows.end(), [&](const auto& row) {
        return row.kind.kind == RowCase::together && containsPerson(row, person);
    });
}

MacMemberTray MacComposeDraft::memberTray() const {
    MacMemberTray tray;
    for (const auto& row : rows) {
        // Binds a reference to one of the tray's three sets, so the inserts below land in the tray
        // itself. A person in several rows can end up in more than one set.
        auto& into = row.kind.kind == RowCase::single     ? tray.own
                     : row.kind.kind == RowCase::together ? tray.together
                                                          : tray.inGroup;
        for (const auto& person : row.people) into.insert(person.id);
    }
    return tray;
}

// Adds to the one together row, or makes it when there is none. Callers must pass at least one
// person, already checked for an address; an empty list would create a row without people.
void MacComposeDraft::joinTogether(const std::vector<MacComposePerson>& people) {
    for (auto& row : rows) {
        if (row.kind.kind != RowCase::together) continue;
        for (const auto& person : people)
            if (!containsPerson(row, person)) row.people.push_back(person);
        row.total = countOf(row.people);
        return;
    }
    rows.emplace_back(takeID(), MacComposeRow::Kind::together(), "", people, countOf(people));
}

// False means either that something was removed or that nothing could be added. The removal is
// tried before the address or canAdd() check, so a target that can no longer be added can still be
// taken out.
bool MacComposeDraft::toggle(const MacComposeTarget& target) {
    if (target.kind.isPerson) {
        if (target.people.empty()) return false;
        const auto& person = target.people.front();
        if (isAdded(target)) {
            removePerson(person.id);
            return false;
        }
        if (!person.address) return false;
        joinTogether({person});
        return true;
    }
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if (it->kind.kind == RowCase::group && it->kind.source == target.kind.source) {
            rows.erase(it);
            return false;
        }
    }
    if (!target.canAdd()) return false;
    // A total given below the number of listed people is raised to that number, which keeps the
    // rule that a total covers its people.
    rows.emplace_back(takeID(), MacComposeRow::Kind::group(target.kind.source), target.title, target.people,
                      std::max(target.total, countOf(target.people)));
    return true;
}

// Group rows are passed over; removeFromGroups handles those. Emptied rows are dropped after the
// loop, since erasing inside it would invalidate the iteration.
void MacComposeDraft::removePerson(const std::string& personID) {
    for (auto& row : rows) {
        if (row.kind.kind == RowCase::group) continue;
        std::erase_if(row.people, [&](const auto& p) { return p.id == personID; });
        row.total = countOf(row.people);
    }
    dropEmptyRows(rows);
}

bool MacComposeDraft::toggleTogether(const MacComposePerson& person) {
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if (it->kind.kind != RowCase::together || !containsPerson(*it, person)) continue;
        std::erase_if(it->people, [&](const auto& p) { return p.id == person.id; });
        it->total = countOf(it->people);
        // Erasing makes the iterator invalid, so the function must return without using it again.
        if (it->people.empty()) rows.erase(it);
        return false;
    }
    if (!person.address) return false;
    joinTogether({person});
    return true;
}

bool MacComposeDraft::toggleOwn(const MacComposePerson& person) {
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if (it->kind.kind == RowCase::single && !it->people.empty() && it->people.front().id == person.id) {
            rows.erase(it);
            return false;
        }
    }
    if (!person.address) return false;
    rows.emplace_back(takeID(), MacComposeRow::Kind::single(), "", std::vector{person}, 1);
    return true;
}

// People without an address are left out first, and the number remaining decides: one gets a
// message of their own, two or more join the together row. Three people of whom one has no address
// therefore go in together as two.
void MacComposeDraft::addPeople(const std::vector<MacComposePerson>& people) {
    std::vector<MacComposePerson> reachable;
    for (const auto& person : people)
        if (person.address) reachable.push_back(person);
    if (reachable.empty()) return;
    if (reachable.size() == 1) {
        const auto& person = reachable.front();
        const bool present = std::any_of(rows.begin(), rows.end(), [&](const auto& row) {
            return (row.kind.kind == RowCase::together || row.kind.kind == RowCase::single) &&
                   containsPerson(row, person);
        });
        // toggleOwn would remove a message the person already has, so it is called only when they
        // are in no single or together row.
        if (!present) toggleOwn(person);
        return;
    }
    joinTogether(reachable);
}

// Puts one single row per reachable person where the old row stood: A, T (three people), B becomes
// A, three singles, B. People without an address get no row.
void MacComposeDraft::split(std::int64_t rowID) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.id == rowID; });
    if (it == rows.end() || !it->showsSplit()) return;
    // The singles are built before the erase, because the row's people are gone after it.
    std::vector<MacComposeRow> singles;
    for (const auto& person : it->people)
        if (person.address)
            singles.emplace_back(takeID(), MacComposeRow::Kind::single(), "", std::vector{person}, 1);
    it = rows.erase(it);
    rows.insert(it, singles.begin(), singles.end());
}

void MacComposeDraft::remove(std::int64_t rowID) {
    std::erase_if(rows, [&](const auto& row) { return row.id == rowID; });
}

// Only ever opens a row, and only one going by Messages that is a group or has at least two
// people.
void MacComposeDraft::see(std::int64_t rowID) {
    auto* row = firstRow(rowID);
    if (!row || row->expanded || row->app != MacComposeApp::messages) return;
    if (row->kind.kind == RowCase::group || row->people.size() >= 2) row->expanded = true;
}

void MacComposeDraft::removeMember(const std::string& personID, std::int64_t rowID) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.id == rowID; });
    if (it == rows.end() || !hasPersonID(*it, personID)) return;
    std::erase_if(it->people, [&](const auto& p) { return p.id == personID; });
    // Takes one off instead of recounting, so members known only by number stay in the total: 11
    // with 9 listed becomes 10 with 8. Once the last listed person goes, the row goes too,
    // whatever its total.
    it->total = std::max(it->total - 1, countOf(it->people));
    if (it->people.empty()) rows.erase(it);
}

// A changed app also moves the row in ordered(), so the numbers of other rows may shift.
void MacComposeDraft::setApp(MacComposeApp app, std::int64_t rowID) {
    auto* row = firstRow(rowID);
    if (row && row->canChooseApp()) row->app = app;
}

void MacComposeDraft::removeRows(const std::set<std::int64_t>& rowIDs) {
    std::erase_if(rows, [&](const auto& row) { return rowIDs.count(row.id) > 0; });
}

// WhatsApp rows keep their people. In the others the total falls by the number actually removed:
// 11 with 9 listed, less 3, becomes 8 with 6.
void MacComposeDraft::removePeople(const std::set<std::string>& personIDs) {
    for (auto& row : rows) {
        if (row.app != MacComposeApp::messages) continue;
        const auto removed = static_cast<std::int64_t>(
            std::erase_if(row.people, [&](const auto& p) { return personIDs.count(p.id) > 0; }));
        row.total = std::max(row.total - removed, countOf(row.people));
    }
    std::erase_if(rows,
                  [](const auto& row) { return row.app == MacComposeApp::messages && row.people.empty(); });
}

void MacComposeDraft::removeFromGroups(const std::string& personID) {
    // The ids are collected first because removeMember may erase a row, which would break a loop
    // running over rows.
    std::vector<std::int64_t> ids;
    for (const auto& row : rows)
        if (row.kind.kind == RowCase::group && hasPersonID(row, personID)) ids.push_back(row.id);
    for (auto id : ids) removeMember(personID, id);
}

void MacComposeDraft::clear() {
    rows.clear();
    text.clear();
}

}  // namespace plimsy

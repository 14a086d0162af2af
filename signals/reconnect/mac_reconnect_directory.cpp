#include "signals/reconnect/mac_reconnect_directory.h"

#include <cstdio>

#include "people/base/drawn_name.h"
#include "people/outreach/reconnect_everywhere_words.h"
#include "signals/cards/mac_person_row.h"

namespace plimsy {

namespace MacReconnect {

std::string firstWord(const std::string& name) {
    std::size_t start = name.find_first_not_of(' ');
    if (start == std::string::npos) return name;
    std::size_t end = name.find(' ', start);
    return name.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::optional<MacSawEvent> lastSeen(const MacReconnectRowFacts& row, const ReconnectSubject& subject) {
    if (!row.lastAt) return std::nullopt;
    CivilDate day = civilInZone(*row.lastAt, "UTC").date;
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(day.year), day.month,
                  day.day);
    MacSawKind kind = row.lastMessageDay && *row.lastMessageDay == text ? MacSawKind::text : MacSawKind::call;
    return MacSawEvent{subject.key(), kind, *row.lastAt};
}

}  // namespace MacReconnect

MacReconnectRowFacts MacReconnectRowFacts::of(const MacPersonRow& row) {
    MacReconnectRowFacts facts;
    facts.keys = row.keys;
    facts.name = row.name;
    facts.first = row.firstName.empty() ? row.name : row.firstName;
    facts.company = row.company;
    facts.phone = row.details.preferredPhone();
    if (!facts.phone && !row.details.phones.empty()) facts.phone = row.details.phones.front();
    facts.layers.reserve(row.lines.size());
    for (const MacLine& line : row.lines) facts.layers.push_back(line.layer);
    facts.lastAt = row.lastAt;
    for (const std::optional<MacNumberHistory>& history : row.details.phoneHistory)
        if (history && history->lastMsgAt &&
            (!facts.lastMessageDay || *history->lastMsgAt > *facts.lastMessageDay))
            facts.lastMessageDay = history->lastMsgAt;
    return facts;
}

std::vector<MacReconnectRowFacts> MacReconnectRowFacts::of(const std::vector<MacPersonRow>& rows) {
    std::vector<MacReconnectRowFacts> facts;
    facts.reserve(rows.size());
    for (const MacPersonRow& row : rows) facts.push_back(of(row));
    return facts;
}

std::vector<MacReconnectRowFacts> MacReconnectRowFacts::of(const MacSharedRows& rows) {
    std::vector<MacReconnectRowFacts> facts;
    rows.visit([&](const MacPersonRow& row) { facts.push_back(of(row)); });
    return facts;
}

namespace {
MacReconnectPerson reconnectPersonFromRow(const MacReconnectRowFacts& row, const ReconnectSubject& subject) {
    MacReconnectPerson person;
    person.subject = subject;
    person.name = DrawnName::oneLine(row.name);
    person.first = DrawnName::oneLine(row.first);
    person.sub = row.company;
    person.phone = row.phone;
    person.keys = row.keys;
    person.layers = row.layers;
    person.lastSeen = MacReconnect::lastSeen(row, subject);
    return person;
}

MacReconnectPerson reconnectPlaceholder(const std::string& phoneID, std::vector<std::string> keys) {
    MacReconnectPerson person;
    person.subject = ReconnectSubject::person(phoneID);
    person.name = person.first = std::string(ReconnectEverywhereWords::someoneOnYourIPhone);
    person.keys = std::move(keys);
    return person;
}

MacReconnectPerson linkedInOnlyPerson(const MacReconnectLinkedIn& connection, std::string sub) {
    MacReconnectPerson person;
    person.subject = ReconnectSubject::linkedIn(connection.profileURL);
    person.name = DrawnName::oneLine(connection.name);
    person.first = MacReconnect::firstWord(person.name);
    person.sub = std::move(sub);
    person.profileURL = connection.profileURL;
    return person;
}
}  // namespace

MacReconnectDirectory::MacReconnectDirectory(
    const std::vector<MacReconnectRowFacts>& rows, const std::vector<MacReconnectLinkedIn>& linkedIn,
    const std::optional<std::map<std::string, std::vector<std::string>>>& phoneKeys) {
    static const std::map<std::string, std::vector<std::string>> noKeys;
    const auto& keyMap = phoneKeys ? *phoneKeys : noKeys;

    for (const auto& [id, keys] : keyMap)
        for (const std::string& key : keys) phoneIDByKey[key] = id;

    std::unordered_map<std::string, std::size_t> rowByKey;
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (const std::string& key : rows[i].keys) rowByKey[key] = i;

    for (const auto& [id, keys] : keyMap) {
        const MacReconnectRowFacts* row = nullptr;
        for (const std::string& key : keys) {
            auto found = rowByKey.find(key);
            if (found != rowByKey.end()) {
                row = &rows[found->second];
                break;
            }
        }
        ReconnectSubject subject = ReconnectSubject::person(id);
        // The key map is visited in id order, which is usually the map's own order: the hint
        // spares most comparisons (each normalises both keys) and is only a hint when it is not.
        people.emplace_hint(people.end(), subject,
                            row ? reconnectPersonFromRow(*row, subject) : reconnectPlaceholder(id, keys));
    }

    for (const MacReconnectLinkedIn& connection : linkedIn) {
        if (connection.confirmed && !connection.matchKeys.empty()) {
            const std::string* phoneID = nullptr;
            for (const std::string& key : connection.matchKeys) {
                auto found = phoneIDByKey.find(key);
                if (found != phoneIDByKey.end()) {
                    phoneID = &found->second;
                    break;
                }
            }
            if (phoneID) {
                rekey[ReconnectSubject::linkedIn(connection.profileURL).key()] =
                    ReconnectSubject::person(*phoneID).key();
                auto stored = people.find(ReconnectSubject::person(*phoneID));
                if (stored != people.end()) {
                    stored->second.profileURL = connection.profileURL;
                    if (stored->second.name == ReconnectEverywhereWords::someoneOnYourIPhone) {
                        stored->second.name = DrawnName::oneLine(connection.name);
                        stored->second.first = MacReconnect::firstWord(stored->second.name);
                    }
                }
                continue;
            }
        }
        std::string sub = connection.confirmed ? connection.company
                                               : ReconnectEverywhereWords::linkedInOnly(connection.company);
        MacReconnectPerson person = linkedInOnlyPerson(connection, std::move(sub));
        people.insert_or_assign(person.subject, std::move(person));
    }
}

MacReconnectPerson MacReconnectDirectory::person(const ReconnectSubject& subject) const {
    auto found = people.find(subject);
    if (found != people.end()) return found->second;
    MacReconnectPerson fallback;
    fallback.subject = subject;
    if (subject.isLinkedInOnly()) {
        fallback.name = fallback.first = subject.text();
        fallback.sub = ReconnectEverywhereWords::linkedInOnly("");
        fallback.profileURL = subject.text();
    } else {
        fallback.name = fallback.first = std::string(ReconnectEverywhereWords::someoneOnYourIPhone);
    }
    return fallback;
}

std::optional<ReconnectSubject> MacReconnectDirectory::subject(const std::vector<std::string>& keys) const {
    for (const std::string& key : keys) {
        auto found = phoneIDByKey.find(key);
        if (found != phoneIDByKey.end()) return ReconnectSubject::person(found->second);
    }
    return std::nullopt;
}

ReconnectSubject MacReconnectDirectory::subject(const MacReconnectLinkedIn& connection) const {
    auto found = rekey.find(ReconnectSubject::linkedIn(connection.profileURL).key());
    if (found != rekey.end())
        if (auto parsed = ReconnectSubject::fromKey(found->second)) return *parsed;
    return ReconnectSubject::linkedIn(connection.profileURL);
}

}  // namespace plimsy

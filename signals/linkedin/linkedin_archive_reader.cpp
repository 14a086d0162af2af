#include "signals/linkedin/linkedin_archive_reader.h"

#include <deque>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "people/base/unicode.h"
#include "signals/linkedin/linkedin_archive_error.h"
#include "signals/linkedin/linkedin_archive_source.h"
#include "signals/linkedin/linkedin_csv_reader.h"
#include "signals/linkedin/linkedin_dates.h"
#include "signals/linkedin/linkedin_names.h"
#include "signals/linkedin/linkedin_url.h"

namespace plimsy {

std::string LinkedInConnection::name() const {
    return LinkedInArchiveReader::joinName(firstName, lastName);
}

namespace LinkedInArchiveReader {

namespace {

using Header = LinkedInCSVReader::Header;
using Row = LinkedInCSVReader::Row;
using Columns = std::set<int>;

// The last non-empty part of an entry name after "/"; the whole name when there is none.
std::string lastPart(const std::string& name) {
    std::string last;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t slash = name.find('/', start);
        const std::size_t end = slash == std::string::npos ? name.size() : slash;
        if (end > start) last = name.substr(start, end - start);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return last.empty() ? name : last;
}

std::string lowerPart(const std::string& name) {
    return unicode::lowercased(lastPart(name));
}

std::string trimmed(const std::string& text) {
    return unicode::trimWhitespace(text);
}

std::string_view trimSpacesAndTabs(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> splitCell(std::string_view cell, std::string_view separators) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= cell.size()) {
        const std::size_t end = cell.find_first_of(separators, start);
        const std::string_view part =
            trimSpacesAndTabs(cell.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (!part.empty()) parts.push_back(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// "yes" in any letter case.
bool isYes(const std::string& text) {
    if (text.size() != 3) return unicode::lowercased(text) == "yes";
    return (text[0] | 0x20) == 'y' && (text[1] | 0x20) == 'e' && (text[2] | 0x20) == 's';
}

void insertIf(Columns& columns, std::optional<int> column) {
    if (column) columns.insert(*column);
}

struct FileRead {
    std::optional<Header> header;
    int preambleRows = 0;
};

// Streams one entry through a CSV reader; a file that ends inside an open quote was cut short.
FileRead readCSV(const LinkedInArchiveSource& source, const std::string& entry,
                 const std::function<std::optional<Columns>(const Header&)>& isHeader,
                 const std::function<void(const Row&)>& onRow, LinkedInArchiveReport& report) {
    LinkedInCSVReader reader(isHeader, onRow);
    source.read(entry, [&reader](std::string_view chunk) { reader.feed(chunk); });
    reader.finish();
    if (reader.endedInsideQuotes()) throw LinkedInArchiveError::damaged(lastPart(entry));
    if (reader.header()) report.columns[entry] = reader.header()->columns;
    return {reader.header(), reader.preambleRows()};
}

struct Indexes {
    std::unordered_map<std::string, std::int32_t> byProfile;
    std::unordered_map<std::string, std::int32_t> byName;  // keys two connections share are left out
};

Indexes buildIndexes(const std::vector<LinkedInConnection>& connections) {
    Indexes indexes;
    std::unordered_set<std::string> shared;
    for (std::size_t i = 0; i < connections.size(); ++i) {
        const auto position = static_cast<std::int32_t>(i);
        indexes.byProfile.emplace(connections[i].profileURL, position);
        if (auto key = LinkedInNames::key(connections[i].firstName, connections[i].lastName)) {
            if (shared.count(*key)) continue;
            if (!indexes.byName.emplace(*key, position).second) {
                indexes.byName.erase(*key);
                shared.insert(*key);
            }
        }
    }
    return indexes;
}

std::vector<LinkedInConnection> readConnections(const LinkedInArchiveSource& source, const std::string& entry,
                                                LinkedInArchiveReport& report) {
    struct Wanted {
        std::optional<int> first, last, url, email, company, title, connected;
    } at;
    std::vector<LinkedInConnection> connections;
    std::unordered_set<std::string> seen;
    const auto isHeader = [&at](const Header& header) -> std::optional<Columns> {
        Wanted found;
        found.first = header.indexContaining({"first", "name"});
        found.last = header.indexContaining({"last", "name"});
        found.url = header.index("url");
        if (!found.url) found.url = header.indexContaining({"url"});
        if (!found.first || !found.last || !found.url) return std::nullopt;
        found.email = header.indexContaining({"email"});
        found.company = header.indexContaining({"company"});
        found.title = header.indexContaining({"position"});
        if (!found.title) found.title = header.indexContaining({"title"});
        found.connected = header.indexContaining({"connected"});
        at = found;
        Columns keep{*found.first, *found.last, *found.url};
        insertIf(keep, found.email);
        insertIf(keep, found.company);
        insertIf(keep, found.title);
        insertIf(keep, found.connected);
        return keep;
    };
    const auto onRow = [&](const Row& row) {
        const std::string first = trimmed(row.text(at.first));
        const std::string last = trimmed(row.text(at.last));
        const auto url = LinkedInURL::canonical(row.text(at.url));
        if (!url || (first.empty() && last.empty()) || !seen.insert(*url).second) {
            ++report.rowsSkipped;
            return;
        }
        LinkedInConnection connection;
        connection.profileURL = *url;
        connection.firstName = first;
        connection.lastName = last;
        if (at.email) {
            std::string email = trimmed(row.text(at.email));
            if (email.find('@') != std::string::npos) connection.email = std::move(email);
        }
        connection.company = trimmed(row.text(at.company));
        connection.position = trimmed(row.text(at.title));
        if (at.connected)
            if (const std::string* cell = row.find(*at.connected)) connection.connectedOn = LinkedInDates::day(*cell);
        connections.push_back(std::move(connection));
    };
    const FileRead read = readCSV(source, entry, isHeader, onRow, report);
    report.preambleRows = read.preambleRows;
    return connections;
}

// One kept message: two party ids (a connection's position, or -(k+1) for the k-th unknown
// party) and the time in seconds since 1970, 0 when unknown.
struct MessageLine {
    std::int32_t sender;
    std::int32_t recipient;
    double date;
};

void readMessages(const LinkedInArchiveSource& source, const std::string& entry, const Indexes& indexes,
                  std::vector<LinkedInConnection>& connections, LinkedInArchiveReport& report) {
    struct Wanted {
        std::optional<int> date, from, senderURL, to, recipientURLs, draft;
    } at;
    std::unordered_map<std::string, std::int32_t> unknowns;  // identity to its number
    std::vector<std::int64_t> tallies;
    std::deque<MessageLine> lines;
    std::int64_t notTied = 0;

    const auto resolveAnew = [&](const std::string* profile, const std::string* name) -> std::optional<std::int32_t> {
        std::optional<std::string> url;
        if (profile && !profile->empty()) {
            url = LinkedInURL::canonical(*profile);
            if (url) {
                const auto found = indexes.byProfile.find(*url);
                if (found != indexes.byProfile.end()) return found->second;
            }
        }
        std::optional<std::string> key;
        if (name && !name->empty()) {
            key = LinkedInNames::keyOfWhole(*name);
            if (key) {
                const auto found = indexes.byName.find(*key);
                if (found != indexes.byName.end()) return found->second;
            }
        }
        std::string identity;
        if (key) {
            identity = "n:" + *key;
        } else if (url) {
            identity = "u:" + *url;
        } else {
            return std::nullopt;
        }
        const auto [it, added] = unknowns.emplace(std::move(identity), static_cast<std::int32_t>(unknowns.size()));
        if (added) tallies.push_back(0);
        return -(it->second + 1);
    };
    // The same sender or recipient cells come back on row after row: each pair of texts is
    // resolved once; every resolution still counts in its unknown party's tally.
    std::unordered_map<std::string, std::optional<std::int32_t>> resolved;
    std::string cacheKey;  // one buffer for every row's look-up; copied into the map only when new
    const auto resolve = [&](const std::string* profile, const std::string* name) -> std::optional<std::int32_t> {
        cacheKey.clear();
        if (profile) cacheKey += *profile;
        cacheKey += '\x1f';
        if (name) cacheKey += *name;
        auto found = resolved.find(cacheKey);
        if (found == resolved.end()) found = resolved.emplace(cacheKey, resolveAnew(profile, name)).first;
        const std::optional<std::int32_t> party = found->second;
        if (party && *party < 0) ++tallies[static_cast<std::size_t>(-*party - 1)];
        return party;
    };

    const auto isHeader = [&at](const Header& header) -> std::optional<Columns> {
        Wanted found;
        found.date = header.index("date");
        if (!found.date) found.date = header.indexContaining({"date"});
        found.from = header.index("from");
        found.senderURL = header.indexContaining({"sender", "url"});
        if (!found.date || (!found.from && !found.senderURL)) return std::nullopt;
        found.to = header.index("to");
        found.recipientURLs = header.indexContaining({"recipient", "url"});
        found.draft = header.indexContaining({"draft"});
        at = found;
        Columns keep{*found.date};
        insertIf(keep, found.from);
        insertIf(keep, found.senderURL);
        insertIf(keep, found.to);
        insertIf(keep, found.recipientURLs);
        insertIf(keep, found.draft);
        return keep;
    };
    const auto onRow = [&](const Row& row) {
        if (at.draft) {
            const std::string* draft = row.find(*at.draft);
            if (draft && isYes(*draft)) return;
        }
        const std::string recipientProfiles = at.recipientURLs ? row.text(at.recipientURLs) : std::string{};
        const std::string recipientNames = at.to ? row.text(at.to) : std::string{};
        const auto profiles = splitCell(recipientProfiles, ",");
        const auto names = splitCell(recipientNames, ",");
        bool oneRecipient = profiles.empty() ? true : profiles.size() == 1;
        if (profiles.empty() && names.size() > 1) {
            for (std::size_t i = 1; i < names.size() && oneRecipient; ++i)
                for (const std::string& token : LinkedInNames::tokens(names[i]))
                    if (!LinkedInNames::isNameSuffix(token)) {
                        oneRecipient = false;
                        break;
                    }
        }
        if (!oneRecipient) {
            ++notTied;
            return;
        }
        const std::string* senderProfile = at.senderURL ? row.find(*at.senderURL) : nullptr;
        const std::string* senderName = at.from ? row.find(*at.from) : nullptr;
        const auto sender = resolve(senderProfile, senderName);
        if (!sender) {
            ++notTied;
            return;
        }
        const std::string singleProfile = profiles.empty() ? std::string{} : std::string(profiles.front());
        const auto recipient = resolve(profiles.empty() ? nullptr : &singleProfile,
                                       recipientNames.empty() ? nullptr : &recipientNames);
        if (!recipient) {
            ++notTied;
            return;
        }
        double date = 0;
        if (const auto moment = LinkedInDates::moment(row.text(at.date))) date = moment->secondsSince1970;
        lines.push_back({*sender, *recipient, date});
    };
    const FileRead read = readCSV(source, entry, isHeader, onRow, report);
    if (!read.header) {
        report.missing.push_back("messages");
        return;
    }
    if (unknowns.empty()) {
        report.memberNotFound = !lines.empty();
        report.messagesNotTied = static_cast<std::int64_t>(lines.size()) + notTied;
        return;
    }
    std::int32_t member = 0;
    for (std::size_t k = 1; k < tallies.size(); ++k)
        if (tallies[k] > tallies[static_cast<std::size_t>(member)]) member = static_cast<std::int32_t>(k);
    const std::int32_t memberId = -(member + 1);
    for (const MessageLine& line : lines) {
        const bool memberSent = line.sender == memberId;
        const bool memberReceived = line.recipient == memberId;
        const std::int32_t other = memberSent ? line.recipient : line.sender;
        if (other < 0 || memberSent == memberReceived) {
            ++notTied;
            continue;
        }
        LinkedInConnection& connection = connections[static_cast<std::size_t>(other)];
        if (memberSent) {
            ++connection.messagesSent;
        } else {
            ++connection.messagesReceived;
        }
        if (line.date > 0 && (!connection.lastMessageAt || line.date > connection.lastMessageAt->secondsSince1970))
            connection.lastMessageAt = Date::since1970(line.date);
        ++report.messagesCounted;
    }
    report.messagesNotTied = notTied;
}

std::vector<LinkedInPosition> readPositions(const LinkedInArchiveSource& source, const std::string& entry,
                                            LinkedInArchiveReport& report) {
    struct Wanted {
        std::optional<int> company, start, finish;
    } at;
    std::vector<LinkedInPosition> positions;
    const auto isHeader = [&at](const Header& header) -> std::optional<Columns> {
        Wanted found;
        found.company = header.indexContaining({"company"});
        if (!found.company) return std::nullopt;
        found.start = header.indexContaining({"start"});
        found.finish = header.indexContaining({"finish"});
        if (!found.finish) found.finish = header.indexContaining({"end"});
        at = found;
        Columns keep{*found.company};
        insertIf(keep, found.start);
        insertIf(keep, found.finish);
        return keep;
    };
    const auto onRow = [&](const Row& row) {
        std::string company = trimmed(row.text(at.company));
        if (company.empty()) return;
        const std::string start = row.text(at.start);
        const std::string finish = row.text(at.finish);
        positions.push_back({std::move(company), LinkedInDates::year(start), LinkedInDates::year(finish),
                             LinkedInDates::startedOn(start), LinkedInDates::finishedOn(finish)});
    };
    const FileRead read = readCSV(source, entry, isHeader, onRow, report);
    if (!read.header) report.missing.push_back("positions");
    report.positions = static_cast<std::int64_t>(positions.size());
    return positions;
}

std::set<std::int32_t> readEndorsements(const LinkedInArchiveSource& source, const std::string& entry,
                                        const Indexes& indexes, LinkedInArchiveReport& report) {
    struct Wanted {
        std::optional<int> url, first, last;
    } at;
    std::set<std::int32_t> named;
    const auto isHeader = [&at](const Header& header) -> std::optional<Columns> {
        Wanted found;
        found.url = header.indexContaining({"url"});
        found.first = header.indexContaining({"first", "name"});
        found.last = header.indexContaining({"last", "name"});
        if (!found.url && !(found.first && found.last)) return std::nullopt;
        at = found;
        Columns keep;
        insertIf(keep, found.url);
        insertIf(keep, found.first);
        insertIf(keep, found.last);
        return keep;
    };
    const auto onRow = [&](const Row& row) {
        if (at.url) {
            if (const auto url = LinkedInURL::canonical(row.text(at.url))) {
                const auto found = indexes.byProfile.find(*url);
                if (found != indexes.byProfile.end()) {
                    named.insert(found->second);
                    return;
                }
            }
        }
        if (at.first && at.last) {
            if (const auto key = LinkedInNames::key(row.text(at.first), row.text(at.last))) {
                const auto found = indexes.byName.find(*key);
                if (found != indexes.byName.end()) named.insert(found->second);
            }
        }
    };
    readCSV(source, entry, isHeader, onRow, report);
    return named;
}

void readContacts(const LinkedInArchiveSource& source, const std::string& entry, const Indexes& indexes,
                  std::vector<LinkedInConnection>& connections, LinkedInArchiveReport& report) {
    struct Wanted {
        std::optional<int> first, last, phone;
    } at;
    std::map<std::int32_t, std::set<std::string>> codes;
    const auto isHeader = [&at](const Header& header) -> std::optional<Columns> {
        Wanted found;
        found.first = header.indexContaining({"first", "name"});
        found.last = header.indexContaining({"last", "name"});
        found.phone = header.indexContaining({"phone"});
        if (!found.first || !found.last || !found.phone) return std::nullopt;
        at = found;
        return Columns{*found.first, *found.last, *found.phone};
    };
    const auto onRow = [&](const Row& row) {
        const auto key = LinkedInNames::key(row.text(at.first), row.text(at.last));
        if (!key) return;
        const auto found = indexes.byName.find(*key);
        if (found == indexes.byName.end()) return;
        auto& set = codes[found->second];
        const std::string phones = row.text(at.phone);
        for (std::string_view part : splitCell(phones, ",;"))
            if (auto code = LinkedInNames::areaCode(part)) set.insert(std::move(*code));
    };
    readCSV(source, entry, isHeader, onRow, report);
    for (auto& [position, set] : codes) connections[static_cast<std::size_t>(position)].areaCodes = std::move(set);
}

}  // namespace

std::string joinName(std::string_view first, std::string_view last) {
    if (first.empty()) return std::string(last);
    if (last.empty()) return std::string(first);
    return std::string(first) + " " + std::string(last);
}

std::optional<std::string> findFile(const std::vector<std::string>& entries, std::string_view word) {
    const std::string wanted = std::string(word) + ".csv";
    std::optional<std::string> best;
    for (const std::string& entry : entries) {
        if (lowerPart(entry) != wanted) continue;
        if (!best || entry.size() < best->size()) best = entry;
    }
    return best;
}

LinkedInParsedArchive read(const LinkedInArchiveSource& source) {
    const std::vector<std::string> entries = source.list();
    LinkedInParsedArchive out;
    LinkedInArchiveReport& report = out.report;

    const auto connectionsFile = findFile(entries, "connections");
    if (!connectionsFile) throw LinkedInArchiveError::noConnections();
    out.connections = readConnections(source, *connectionsFile, report);
    if (out.connections.empty()) throw LinkedInArchiveError::noConnections();
    report.filesRead.push_back(*connectionsFile);

    const Indexes indexes = buildIndexes(out.connections);

    if (const auto messages = findFile(entries, "messages")) {
        readMessages(source, *messages, indexes, out.connections, report);
        report.filesRead.push_back(*messages);
    } else {
        report.missing.push_back("messages");
    }

    if (const auto positions = findFile(entries, "positions")) {
        out.positions = readPositions(source, *positions, report);
        report.filesRead.push_back(*positions);
    } else {
        report.missing.push_back("positions");
    }

    std::vector<std::string> endorsementFiles;
    for (const std::string& entry : entries)
        if (lowerPart(entry).find("endorsement") != std::string::npos) endorsementFiles.push_back(entry);
    const auto endorsementFile = [&endorsementFiles](std::string_view direction) -> std::optional<std::string> {
        for (const std::string& entry : endorsementFiles)
            if (lowerPart(entry).find(direction) != std::string::npos) return entry;
        return std::nullopt;
    };
    if (const auto received = endorsementFile("received")) {
        const auto named = readEndorsements(source, *received, indexes, report);
        for (std::int32_t position : named) out.connections[static_cast<std::size_t>(position)].endorsedYou = true;
        report.endorsementsReceived = static_cast<std::int64_t>(named.size());
        report.filesRead.push_back(*received);
    } else {
        report.missing.push_back("endorsements received");
    }
    if (const auto given = endorsementFile("given")) {
        const auto named = readEndorsements(source, *given, indexes, report);
        for (std::int32_t position : named) out.connections[static_cast<std::size_t>(position)].youEndorsed = true;
        report.endorsementsGiven = static_cast<std::int64_t>(named.size());
        report.filesRead.push_back(*given);
    } else {
        report.missing.push_back("endorsements given");
    }

    if (const auto contacts = findFile(entries, "contacts")) {
        readContacts(source, *contacts, indexes, out.connections, report);
        report.filesRead.push_back(*contacts);
    }

    report.connections = static_cast<std::int64_t>(out.connections.size());
    return out;
}

}  // namespace LinkedInArchiveReader

void to_json(nlohmann::json& json, const LinkedInArchiveReport& report) {
    json = nlohmann::json::object();
    json["filesRead"] = report.filesRead;
    json["missing"] = report.missing;
    json["columns"] = report.columns;
    json["preambleRows"] = report.preambleRows;
    json["connections"] = report.connections;
    json["rowsSkipped"] = report.rowsSkipped;
    json["messagesCounted"] = report.messagesCounted;
    json["messagesNotTied"] = report.messagesNotTied;
    json["memberNotFound"] = report.memberNotFound;
    json["positions"] = report.positions;
    json["endorsementsReceived"] = report.endorsementsReceived;
    json["endorsementsGiven"] = report.endorsementsGiven;
}

void from_json(const nlohmann::json& json, LinkedInArchiveReport& report) {
    json.at("filesRead").get_to(report.filesRead);
    json.at("missing").get_to(report.missing);
    json.at("columns").get_to(report.columns);
    json.at("preambleRows").get_to(report.preambleRows);
    json.at("connections").get_to(report.connections);
    json.at("rowsSkipped").get_to(report.rowsSkipped);
    json.at("messagesCounted").get_to(report.messagesCounted);
    json.at("messagesNotTied").get_to(report.messagesNotTied);
    json.at("memberNotFound").get_to(report.memberNotFound);
    json.at("positions").get_to(report.positions);
    json.at("endorsementsReceived").get_to(report.endorsementsReceived);
    json.at("endorsementsGiven").get_to(report.endorsementsGiven);
}

}  // namespace plimsy

#include "signals/linkedin/linkedin_build.h"

#include "signals/linkedin/linkedin_era_index.h"
#include "signals/linkedin/linkedin_names.h"
#include "signals/linkedin/linkedin_reach_back_out.h"

namespace plimsy::LinkedInBuild {

namespace {

// The first candidate as a likely match, with the key lists of the next two as the others.
void takeLikely(LinkedInRecord& record, const std::vector<LinkedInMatchCandidate>& candidates) {
    const LinkedInMatchCandidate& first = candidates.front();
    record.row.match = LinkedInMatch::likely(first.person.id);
    record.row.matchAuto = false;
    record.matchKeys = first.person.keys;
    record.row.matchRank = first.rank;
    std::vector<std::vector<std::string>> others;
    for (std::size_t i = 1; i < candidates.size() && others.size() < 2; ++i) others.push_back(candidates[i].person.keys);
    record.setOthers(others);
}

void clearMatch(LinkedInRecord& record) {
    record.row.match = LinkedInMatch::none();
    record.row.matchAuto = false;
    record.matchKeys.clear();
    record.row.matchRank.reset();
    record.setOthers({});
}

void confirmAutomatically(LinkedInRecord& record, const LinkedInPhonePerson& person) {
    record.row.match = LinkedInMatch::confirmed(person.id);
    record.row.matchAuto = true;
    record.matchKeys = person.keys;
    record.row.matchRank.reset();
    record.setOthers({});
}

void splitName(const std::string& name, std::string& first, std::string& last) {
    const std::size_t space = name.find(' ');
    if (space == std::string::npos) {
        first = name;
        last.clear();
    } else {
        first = name.substr(0, space);
        last = name.substr(space + 1);
    }
}

// Takes the person the keys now name, when the keys changed.
void followKeys(LinkedInRecord& record, const LinkedInMatcher& matcher, bool confirmed) {
    const auto person = matcher.person(record.matchKeys);
    if (!person || person->keys == record.matchKeys) return;
    record.matchKeys = person->keys;
    record.row.match = confirmed ? LinkedInMatch::confirmed(person->id) : LinkedInMatch::likely(person->id);
}

void matchAgain(LinkedInRecord& record, const LinkedInMatcher& matcher) {
    if (matcher.people().empty()) return;
    std::string first, last;
    splitName(record.row.name, first, last);
    const std::set<std::string> excluding(record.rejected.begin(), record.rejected.end());
    if (const auto person = matcher.autoConfirms(first, last, record.row.email, record.row.company, excluding)) {
        confirmAutomatically(record, *person);
        return;
    }
    if (record.row.match.kind == LinkedInMatch::Kind::confirmed && record.row.matchAuto) {
        record.row.match = LinkedInMatch::likely(record.row.match.personID);
        record.row.matchAuto = false;
    }
    const auto candidates = matcher.candidates(first, last, record.row.email, record.row.company, {}, excluding);
    const bool stands = record.row.matchRank == LinkedInMatchRule::nameAndAreaCode &&
                        matcher.person(record.matchKeys).has_value();
    if (candidates.empty()) {
        if (!stands) clearMatch(record);
        return;
    }
    if (stands && candidates.front().rank > LinkedInMatchRule::nameAndCompany) return;
    takeLikely(record, candidates);
}

}  // namespace

void score(LinkedInRecord& record, const LinkedInMatcher& matcher, Date now) {
    std::optional<LinkedInPhonePerson> person;
    const auto kind = record.row.match.kind;
    if (kind == LinkedInMatch::Kind::likely || kind == LinkedInMatch::Kind::confirmed)
        person = matcher.person(record.matchKeys);
    LinkedInReachBackOut::Input input;
    input.twoWay = record.messagesSent > 0 && record.messagesReceived > 0;
    input.messageCount = record.row.messageCount;
    input.lastLinkedInMessage = record.row.lastMessageAt;
    input.endorsedYou = record.row.endorsedYou;
    input.youEndorsed = record.row.youEndorsed;
    input.sharedEmployer = record.row.sharedEmployer.has_value();
    if (person) {
        input.phoneMessages = person->messages;
        input.phoneCalls = person->calls;
        input.phoneLastContact = person->lastContact;
    }
    input.connectedOn = record.row.connectedOn;
    record.row.hasHistory = LinkedInReachBackOut::history(input) > 0;
    record.row.reachBackOutScore = LinkedInReachBackOut::score(input, now);
}

std::vector<LinkedInRecord> records(const LinkedInParsedArchive& archive, const std::vector<LinkedInPhonePerson>& people,
                                    Date now) {
    std::map<std::string, std::int64_t> names;
    for (const LinkedInConnection& connection : archive.connections)
        if (auto key = LinkedInNames::key(connection.firstName, connection.lastName)) ++names[*key];
    const LinkedInMatcher matcher(people, std::move(names));
    const LinkedInEraIndex eras(archive.positions);

    std::vector<LinkedInRecord> out;
    out.reserve(archive.connections.size());
    for (const LinkedInConnection& connection : archive.connections) {
        LinkedInRow row;
        row.profileURL = connection.profileURL;
        row.name = connection.name();
        row.company = connection.company;
        row.title = connection.position;
        row.connectedOn = connection.connectedOn;
        row.email = connection.email;
        row.messageCount = connection.messageCount();
        row.lastMessageAt = connection.lastMessageAt;
        row.endorsedYou = connection.endorsedYou;
        row.youEndorsed = connection.youEndorsed;
        row.sharedEra = eras.era(connection.connectedOn);
        row.sharedEmployer = eras.sharedEmployer(connection.company);
        row.sharedEmployerOverlap = row.sharedEmployer && eras.sharedEmployerOverlaps(connection.company);

        LinkedInRecord record = LinkedInRecord::make(std::move(row), {}, {}, false, connection.messagesSent,
                                                     connection.messagesReceived, std::nullopt);
        const auto candidates = matcher.candidates(connection.firstName, connection.lastName, connection.email,
                                                   connection.company, connection.areaCodes, {});
        const auto automatic =
            matcher.autoConfirms(connection.firstName, connection.lastName, connection.email, connection.company, {});
        if (automatic) {
            confirmAutomatically(record, *automatic);
        } else if (!candidates.empty()) {
            takeLikely(record, candidates);
        }
        score(record, matcher, now);
        out.push_back(std::move(record));
    }
    return out;
}

std::vector<LinkedInRecord> refreshed(const std::vector<LinkedInRecord>& records,
                                      const std::vector<LinkedInPhonePerson>& people, Date now) {
    std::map<std::string, std::int64_t> names;
    for (const LinkedInRecord& record : records)
        if (auto key = LinkedInNames::keyOfWhole(record.row.name)) ++names[*key];
    const LinkedInMatcher matcher(people, std::move(names));

    std::vector<LinkedInRecord> out;
    out.reserve(records.size());
    for (LinkedInRecord record : records) {
        const auto kind = record.row.match.kind;
        if (kind == LinkedInMatch::Kind::rejected) {
            // The member's rejection stands.
        } else if (kind == LinkedInMatch::Kind::confirmed && !record.row.matchAuto) {
            followKeys(record, matcher, true);
        } else if (kind == LinkedInMatch::Kind::likely && record.autoUndone) {
            followKeys(record, matcher, false);
        } else if (kind == LinkedInMatch::Kind::confirmed) {
            matchAgain(record, matcher);
        } else if (record.keepLinkedInOnly) {
            clearMatch(record);
        } else {
            matchAgain(record, matcher);
        }
        score(record, matcher, now);
        out.push_back(std::move(record));
    }
    return out;
}

}  // namespace plimsy::LinkedInBuild

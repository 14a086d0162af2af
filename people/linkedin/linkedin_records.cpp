/*
 * Derives the answers drawn from a LinkedIn record: the match as the phone sees it, whether the
 * member settled the match, how far a sent update has come, and the totals over a list. The stored
 * row.match is left untouched by these; phoneHoldsNoOne is applied on top when a match is read or
 * counted.
 */
#include "people/linkedin/linkedin_records.h"

#include <cmath>

#include "people/sync/sync_person_key.h"

namespace plimsy {

std::optional<LinkedInMacUpdateStatus> LinkedInMacUpdateStatuses::of(
    std::optional<Date> sentAt, const std::optional<LinkedInUpdateDone>& done) {
    if (!sentAt) return std::nullopt;
    if (!done) return LinkedInMacUpdateStatus::sent;
    // The answer belongs to the present request only if the times agree to within 0.002 seconds.
    // With sentAt 100.000, an askedAt of 100.001 matches, while 90.000 answers another request and
    // leaves the status at sent.
    if (std::fabs(done->askedAt.secondsSince1970 - sentAt->secondsSince1970) < 0.002)
        return done->undone ? LinkedInMacUpdateStatus::undone : LinkedInMacUpdateStatus::applied;
    return LinkedInMacUpdateStatus::sent;
}

LinkedInRecord LinkedInRecord::make(LinkedInRow row, std::vector<std::string> matchKeys,
                                    std::vector<std::string> rejected, bool keepLinkedInOnly,
                                    std::int64_t messagesSent, std::int64_t messagesReceived,
                                    std::optional<Date> answeredAt) {
    // Fields not passed in keep their defaults.
    LinkedInRecord record;
    record.row = std::move(row);
    record.matchKeys = std::move(matchKeys);
    record.rejected = std::move(rejected);
    record.keepLinkedInOnly = keepLinkedInOnly;
    record.messagesSent = messagesSent;
    record.messagesReceived = messagesReceived;
    record.answeredAt = answeredAt;
    return record;
}

LinkedInMatch LinkedInRecord::inPhoneMatch() const {
    const auto kind = row.match.kind;
    // A rejected match passes through unchanged, since only likely and confirmed claim that the
    // phone has the person.
    if (phoneHoldsNoOne && (kind == LinkedInMatch::Kind::likely || kind == LinkedInMatch::Kind::confirmed))
        return LinkedInMatch::none();
    return row.match;
}

bool LinkedInRecord::memberHoldsMatch() const {
    switch (row.match.kind) {
        case LinkedInMatch::Kind::likely:
            // A likely match counts as the member's own only when an automatic match was undone.
            return autoUndone;
        case LinkedInMatch::Kind::confirmed:
            return !row.matchAuto;
        case LinkedInMatch::Kind::rejected:
            return true;
        case LinkedInMatch::Kind::none:
            return keepLinkedInOnly;
    }
    return false;
}

std::optional<LinkedInMacUpdateStatus> LinkedInRecord::updateStatus() const {
    return LinkedInMacUpdateStatuses::of(updateSentAt, row.updateDone);
}

void LinkedInRecord::setOthers(const std::vector<std::vector<std::string>>& keyLists) {
    otherKeys = keyLists;
    // Candidates exist only for a likely match with other key lists. In any other case both lists
    // are emptied, so no stale candidates stay on the row.
    if (row.match.kind != LinkedInMatch::Kind::likely || keyLists.empty()) {
        otherKeys.clear();
        row.candidates.clear();
        return;
    }
    const std::string& id = row.match.personID;
    std::vector<std::string> candidates{id};
    for (const auto& keys : keyLists) {
        auto other = SyncPersonKey::id(keys);
        // Lists that yield no id, or the matched person's own, add no candidate, yet they remain
        // in otherKeys. The matched id always comes first.
        if (!other || *other == id) continue;
        candidates.push_back(std::move(*other));
    }
    row.candidates = std::move(candidates);
}

LinkedInCounts LinkedInCounts::of(const std::vector<LinkedInRecord>& records) {
    LinkedInCounts counts;
    for (const LinkedInRecord& record : records) counts.add(record);
    return counts;
}

void LinkedInCounts::add(const LinkedInRecord& record) {
    ++connections;
    if (record.row.archived) ++archived;
    if (record.row.hasHistory) ++withHistory;
    const auto kind = record.row.match.kind;
    // Each record lands in exactly one of notInPhone, confirmed and toConfirm, so inPhone plus
    // notInPhone equals connections. A confirmed record with phoneHoldsNoOne set counts as
    // notInPhone, in line with inPhoneMatch.
    if (kind == LinkedInMatch::Kind::rejected || kind == LinkedInMatch::Kind::none ||
        record.phoneHoldsNoOne) {
        ++notInPhone;
    } else if (kind == LinkedInMatch::Kind::confirmed) {
        ++confirmed;
        ++inPhone;
    } else {
        ++toConfirm;
        ++inPhone;
    }
}

}  // namespace plimsy

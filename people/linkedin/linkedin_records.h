// A LinkedIn connection as the Mac keeps it: the row both devices share plus the Mac's own
// bookkeeping about the match and the member's answers, which the phone never receives; the
// counts the LinkedIn page shows; and the state of a contact update asked from the Mac.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "people/linkedin/linkedin_row.h"

namespace plimsy {

// Where a contact update asked from the Mac stands.
enum class LinkedInMacUpdateStatus { sent, applied, undone };

namespace LinkedInMacUpdateStatuses {
// Nothing without an ask; `sent` until the phone reports on this very ask (its time within
// 2 ms of the ask's), then `applied` or `undone`.
std::optional<LinkedInMacUpdateStatus> of(std::optional<Date> sentAt,
                                          const std::optional<LinkedInUpdateDone>& done);
}  // namespace LinkedInMacUpdateStatuses

struct LinkedInRecord {
    LinkedInRow row;
    std::vector<std::string> matchKeys;  // salted handle keys of the matched phone person
    std::vector<std::string> rejected;   // ids of phone people the member said are not this connection
    bool keepLinkedInOnly = false;       // the member said this connection is not in the phone
    std::int64_t messagesSent = 0;
    std::int64_t messagesReceived = 0;
    std::optional<Date> answeredAt;  // the match question last answered on the Mac
    bool phoneHoldsNoOne = false;    // the phone no longer holds the matched person; never stored
    bool autoUndone = false;         // the member undid an automatic confirmation
    std::vector<std::vector<std::string>> otherKeys;  // key lists of other candidates (likely matches)
    std::optional<Date> reasonAt;
    std::optional<Date> placesAt;
    std::optional<Date> updateSentAt;
    std::optional<Date> tagsAt;

    static LinkedInRecord make(LinkedInRow row, std::vector<std::string> matchKeys,
                               std::vector<std::string> rejected, bool keepLinkedInOnly,
                               std::int64_t messagesSent, std::int64_t messagesReceived,
                               std::optional<Date> answeredAt);

    bool twoWay() const { return messagesSent > 0 && messagesReceived > 0; }
    // The match, read as none when the phone no longer holds a likely or confirmed person.
    LinkedInMatch inPhoneMatch() const;
    // The match state is the member's own decision, which a new import keeps.
    bool memberHoldsMatch() const;
    std::optional<LinkedInMacUpdateStatus> updateStatus() const;
    // Sets the other candidates' key lists and the row's candidate ids (a likely match's id
    // first, then the other lists' ids); both cleared for any other match or an empty list.
    void setOthers(const std::vector<std::vector<std::string>>& keyLists);

    bool operator==(const LinkedInRecord&) const = default;
};

// The connection counts of the LinkedIn page. Archived records count in every count.
struct LinkedInCounts {
    std::int64_t connections = 0;
    std::int64_t inPhone = 0;
    std::int64_t withHistory = 0;
    std::int64_t confirmed = 0;
    std::int64_t toConfirm = 0;
    std::int64_t notInPhone = 0;
    std::int64_t archived = 0;

    static LinkedInCounts of(const std::vector<LinkedInRecord>& records);
    // Counts one more record.
    void add(const LinkedInRecord& record);

    bool operator==(const LinkedInCounts&) const = default;
};

}  // namespace plimsy

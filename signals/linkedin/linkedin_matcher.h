// Which of the phone's people could be a LinkedIn connection, by fixed rules and ranks (1 exact
// e-mail, 2 name and company, 3 name and area code, 4 name alone, 5 nickname; lower is
// stronger), whether one of them is so clearly that connection that it is confirmed without
// asking, and who a stored record's keys name. Built once per import or refresh over plain
// values; safe on any thread.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "people/base/date.h"
#include "people/base/unicode.h"
#include "signals/linkedin/linkedin_names.h"

namespace plimsy {

// One phone person as the matcher sees it.
struct LinkedInPhonePerson {
    std::string id;
    std::vector<std::string> keys;  // salted handle keys, in the row's order
    std::string name;
    std::string company;
    std::set<std::string> emails;  // trimmed and lower-cased
    std::set<std::string> areaCodes;
    std::optional<Date> lastContact;  // last message or call
    std::int64_t messages = 0;
    std::int64_t calls = 0;

    // From a person row of the people pages: its id, keys, name, company, last contact and
    // totals, the e-mail addresses of its cards trimmed and lower-cased, the area codes of
    // its numbers.
    template <class PersonRow>
    static LinkedInPhonePerson fromRow(const PersonRow& row);

    bool operator==(const LinkedInPhonePerson&) const = default;
};

struct LinkedInMatchCandidate {
    LinkedInPhonePerson person;
    std::int64_t rank = 0;

    bool operator==(const LinkedInMatchCandidate&) const = default;
};

namespace LinkedInMatchRule {
inline constexpr std::int64_t exactEmail = 1;
inline constexpr std::int64_t nameAndCompany = 2;
inline constexpr std::int64_t nameAndAreaCode = 3;
inline constexpr std::int64_t nameAlone = 4;
inline constexpr std::int64_t nickname = 5;
inline constexpr bool nameAloneWhenUnique = true;
inline constexpr bool autoConfirm = true;
}  // namespace LinkedInMatchRule

namespace LinkedInNicknames {
// The root given name of a lower-case nickname ("bob" gives "robert"); the name itself when
// the table has none.
std::string root(const std::string& name);
}  // namespace LinkedInNicknames

namespace LinkedInEmail {
// Spaces and tabs trimmed from both ends (line breaks stay), then fully lower-cased.
std::string normalized(std::string_view email);
}  // namespace LinkedInEmail

class LinkedInMatcher {
public:
    // `connectionNames`: for each connection name key of the whole archive, how many
    // connections carry it (empty: every name counts as unique).
    LinkedInMatcher(std::vector<LinkedInPhonePerson> people,
                    std::map<std::string, std::int64_t> connectionNames);

    // Every plausible phone person with the strongest rule that links them, by rank, then id.
    // Excluded people are left out of the output only; they still count in every rule.
    std::vector<LinkedInMatchCandidate> candidates(std::string_view firstName, std::string_view lastName,
                                                   const std::optional<std::string>& email,
                                                   std::string_view company,
                                                   const std::set<std::string>& areaCodes,
                                                   const std::set<std::string>& excluding) const;
    // The one person to confirm without asking: a unique name on both sides, nickname roots
    // included, the same full name, and an e-mail or an alike company in common.
    std::optional<LinkedInPhonePerson> autoConfirms(std::string_view firstName, std::string_view lastName,
                                                    const std::optional<std::string>& email,
                                                    std::string_view company,
                                                    const std::set<std::string>& excluding) const;
    // The person under the first key the index knows (a shared key names the last person).
    std::optional<LinkedInPhonePerson> person(const std::vector<std::string>& keys) const;

    const std::vector<LinkedInPhonePerson>& people() const { return people_; }

private:
    bool uniqueName(const std::string& key) const;

    std::unordered_map<std::string, std::vector<std::size_t>> byEmail_;
    std::unordered_map<std::string, std::vector<std::size_t>> byName_;
    std::unordered_map<std::string, std::size_t> byKey_;
    std::unordered_map<std::string, std::vector<std::size_t>> byNickname_;
    std::vector<LinkedInPhonePerson> people_;
    std::map<std::string, std::int64_t> connectionNames_;
};

// The nickname key of a name key: its given part replaced by the part's nickname root.
std::string linkedInNicknameKey(const std::string& nameKey);

template <class PersonRow>
LinkedInPhonePerson LinkedInPhonePerson::fromRow(const PersonRow& row) {
    LinkedInPhonePerson person;
    person.id = row.id;
    person.keys = row.keys;
    person.name = row.name;
    person.company = row.company;
    for (const auto& email : row.details.emails) person.emails.insert(LinkedInEmail::normalized(email));
    for (const auto& phone : row.details.phones)
        if (auto code = LinkedInNames::areaCode(phone)) person.areaCodes.insert(std::move(*code));
    person.lastContact = row.lastAt;
    person.messages = row.msgsTotal;
    person.calls = row.callsTotal;
    return person;
}

}  // namespace plimsy

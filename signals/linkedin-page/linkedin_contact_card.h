// The contact card of a LinkedIn connection who is not in the address book (its vCard text and
// file name, and the words shown after the hand-off), and the link sheet's rules: finding phone
// people by name and the answer that unlinks a confirmed match.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/sync/sync_linkedin_answer.h"
#include "signals/linkedin-page/linkedin_list.h"
#include "signals/linkedin/linkedin_matcher.h"

namespace plimsy {

struct LinkedInContactCard {
    static constexpr std::string_view urlLabel = "LinkedIn";

    std::string givenName;
    std::string familyName;
    std::string organization;
    std::string jobTitle;
    std::optional<std::string> profileURL;  // canonical

    // The name trimmed and cut at its first space; company, title and the canonical profile link.
    static LinkedInContactCard of(const LinkedInRow& row);
    // vCard 3.0, lines ended by CR LF.
    std::string vCard() const;
    // The name's letters, marks, digits, hyphens and spaces, ".vcf" after; "LinkedIn contact.vcf"
    // when nothing is left.
    std::string fileName() const;

    bool operator==(const LinkedInContactCard&) const = default;
};

enum class LinkedInContactsOutcome { opened, failed };
std::string_view words(LinkedInContactsOutcome outcome);

namespace LinkedInLinkRule {

inline constexpr std::size_t most = 12;

// Phone people whose folded name holds the folded text; at most 12, in the given order.
std::vector<LinkedInPhonePerson> search(std::string_view text,
                                        const std::vector<LinkedInPhonePerson>& people);

// The answer that unlinks a row from its phone card: notThem with its match keys, for a
// confirmed match with keys; nothing otherwise.
struct Unlink {
    SyncLinkedInAnswer::Kind kind = SyncLinkedInAnswer::Kind::notThem;
    std::vector<std::string> keys;
    bool operator==(const Unlink&) const = default;
};
std::optional<Unlink> unlink(const LinkedInListRow& row);

}  // namespace LinkedInLinkRule

}  // namespace plimsy

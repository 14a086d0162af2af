/*
 * Decides whether a contact card stands for something other than a person to place, such as the
 * user, a meeting line, a short code, an automated sender, a carrier or a hotline. classify
 * gathers the card's names, phones and addresses, then tries its rules in a fixed order and
 * returns the reason and rule code of the first match. Names are normalized before they are
 * compared with the word and phrase lists, and matches are on whole words. No result means that no
 * rule matched.
 */
#include "people/orbit/not_a_person_rules.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <vector>

#include "people/base/unicode.h"
#include "people/handles/dial_string.h"
#include "people/model/name_normalizer.h"

namespace plimsy::NotAPersonRules {

namespace {

using WordSet = std::unordered_set<std::string_view>;

constexpr std::array<std::string_view, 12> kRoleWords{
    "noreply",       "no-reply",   "no_reply",      "donotreply",   "do-not-reply", "do_not_reply",
    "mailer-daemon", "postmaster", "notifications", "notification", "alerts",       "bounce"};

constexpr std::array<std::string_view, 9> kMeetingPhrases{
    "microsoft teams", "teams meeting", "conference call", "conference line", "conference bridge",
    "dial in",         "dialin",        "bridge line",     "meeting bridge"};

// Phrases are compared with normalized names, so an entry has to be lower-case words with single
// spaces and no punctuation, as in "at t". Anything that normalizes to one word belongs in the
// word set instead.
constexpr std::array<std::string_view, 5> kCarrierPhrases{"t mobile", "at t", "us cellular", "voice mail",
                                                          "google voice"};

constexpr std::array<std::string_view, 18> kServicePhrases{
    "customer service", "customer care", "fraud alert", "fraud line",      "fraud department",
    "lost card",        "credit card",   "bank of",     "credit union",    "roadside assistance",
    "poison control",   "power outage",  "gas leak",    "pharmacy refill", "help desk",
    "helpdesk",         "support line",  "toll free"};

// Built on first use; static initialisation is safe when several threads arrive at once.
const WordSet& meetingWords() {
    static const WordSet words{"zoom", "webex", "gotomeeting", "gotowebinar", "bluejeans", "uberconference"};
    return words;
}

const WordSet& carrierWords() {
    static const WordSet words{"voicemail", "verizon", "att",     "tmobile",
                               "vodafone",  "telus",   "xfinity", "carrier"};
    return words;
}

std::vector<std::string> splitAtSpaces(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        // Skips the empty pieces that leading or repeated spaces would give.
        if (end > start) words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// A phrase matches whole words only: " at t " is in " at t wireless ", not in " chat t ".
template <std::size_t N>
bool hasPhrase(const std::string& text, const std::array<std::string_view, N>& phrases) {
    const std::string padded = " " + text + " ";
    return std::any_of(phrases.begin(), phrases.end(), [&](std::string_view phrase) {
        return padded.find(" " + std::string(phrase) + " ") != std::string::npos;
    });
}

// Compares whole words, so "zoom support" matches "zoom" but "zoomer" does not.
bool hasWord(const std::string& text, const WordSet& set) {
    auto words = splitAtSpaces(text);
    return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return set.count(w) > 0; });
}

// Characters whose first code point has a numeric type, digits of every script included.
std::size_t numericCharacters(std::string_view text) {
    std::size_t n = 0;
    for (const auto& character : unicode::graphemes(text)) {
        auto scalars = unicode::toScalars(character);
        if (!scalars.empty() && unicode::hasNumericType(scalars.front())) ++n;
    }
    return n;
}

// Counts digits only, so "555-123" has 6 and is short, while "+1 555 0100" has 8 and is not. An
// empty list also gives true, so callers check for that first.
bool allShort(const std::vector<std::string>& numbers) {
    return std::all_of(numbers.begin(), numbers.end(),
                       [](const std::string& number) { return numericCharacters(number) < 7; });
}

}  // namespace

bool isRoleAddress(std::string_view address) {
    // Without an @, find returns npos and the whole text is taken as the local part.
    std::string_view local = address.substr(0, address.find('@'));
    return std::any_of(kRoleWords.begin(), kRoleWords.end(), [&](std::string_view word) {
        if (local == word) return true;
        // The size test comes first because the next character is read by index. A role word may
        // be followed by + or a dot: "alerts+home" and "alerts.eu" match, "alertsteam" does not.
        return local.size() > word.size() && local.substr(0, word.size()) == word &&
               (local[word.size()] == '+' || local[word.size()] == '.');
    });
}

// The rules do not run in the order of their codes: NAP-07 and NAP-08 come before NAP-02, so a
// card that fits several reports the earliest test here, not the lowest number.
std::optional<Hit> classify(const ContactRecord& record, const MemberFacts& member) {
    const std::string given = record.given();
    const std::string family = record.family();
    const std::string organization = record.org();
    const auto phones = record.normalizedPhones();
    const auto emails = record.normalizedEmails();

    // Goes first, so the user's own card is reported as theirs even if a later rule would also
    // match. A name that yields no key is not compared.
    if (!member.ownFullNames.empty()) {
        auto key = NameNormalizer::fullNameKey(given, family);
        if (key && member.ownFullNames.count(*key)) return Hit{ExclusionReason::selfHandle, "NAP-01"};
    }

    // Each number must be a dial-in; one ordinary number keeps the card. The empty check is needed
    // because all_of is true for no numbers.
    if (!record.phones.empty() &&
        std::all_of(record.phones.begin(), record.phones.end(),
                    [](const std::string& phone) { return DialString::isDialIn(phone); }))
        return Hit{ExclusionReason::notAPerson, "NAP-07"};

    const std::string fullText = NameNormalizer::normalize(given + " " + family + " " + organization);
    if (hasWord(fullText, meetingWords()) || hasPhrase(fullText, kMeetingPhrases))
        return Hit{ExclusionReason::notAPerson, "NAP-08"};

    // Any email address rules out a short code. If no number could be normalized, the numbers as
    // typed are measured instead, so a card holding only "72345" is caught either way.
    if (emails.empty() && ((!phones.empty() && allShort(phones)) ||
                           (phones.empty() && !record.phones.empty() && allShort(record.phones))))
        return Hit{ExclusionReason::shortcode, "NAP-02"};

    // One address that is not a role address, a person's name or a normalized phone number is
    // enough to skip this rule.
    if (!record.hasPersonName() && phones.empty() && !emails.empty() &&
        std::all_of(emails.begin(), emails.end(), [](const std::string& e) { return isRoleAddress(e); }))
        return Hit{ExclusionReason::bot, "NAP-03"};

    // A family name turns these rules off, so a person called Ann Carrier is not taken for a phone
    // company. The carrier test runs first and wins if a service phrase is present too.
    if (family.empty()) {
        const std::string companyText = NameNormalizer::normalize(given + " " + organization);
        if (hasWord(companyText, carrierWords()) || hasPhrase(companyText, kCarrierPhrases))
            return Hit{ExclusionReason::carrier, "NAP-04"};
        if (hasPhrase(companyText, kServicePhrases)) return Hit{ExclusionReason::notAPerson, "NAP-05"};
    }

    // Checks the phones as typed as well, so a card whose number could not be normalized does not
    // count as holding only web links.
    if (phones.empty() && emails.empty() && record.phones.empty() && record.urlCount > 0)
        return Hit{ExclusionReason::notAPerson, "NAP-06"};
    return std::nullopt;
}

}  // namespace plimsy::NotAPersonRules

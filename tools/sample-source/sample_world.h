// The invented world behind a sample: people with their numbers and addresses, businesses, short-code
// senders, and who talks to whom how often. The writers turn it into the three kinds of database.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sample-source/sample_random.h"
#include "tools/sample-source/sample_source.h"

namespace plimsy::sample_source {

enum class Country { us, uk, fr };

// A phone number as its country code and national significant number.
struct PhoneNumber {
    Country country = Country::us;
    std::string national;  // "4155550134", "2079460958", "639981234"

    std::string e164() const;
    // The number as a person would type it. Style 0 is the international form with spaces
    // ("+1 (415) 555-0134", "+44 20 7946 0958"), 1 the national form ("(415) 555-0134", "020 7946 0958"),
    // 2 the plain E.164 form; higher styles are further ways of writing it ("415-555-0134", ...).
    std::string written(int style) const;
    static constexpr int styles = 8;
};

enum class PhoneKind { mobile, iPhone, home, work, main, fax };

struct Phone {
    PhoneNumber number;
    PhoneKind kind = PhoneKind::mobile;
    int cardStyle = 0;      // how the card writes it
    std::string extension;  // digits after "ext." on the card, usually empty
};

struct Person {
    std::string first;
    std::string last;
    std::string nickname;
    std::string middle;
    std::string company;
    std::string jobTitle;
    std::vector<Phone> phones;
    std::vector<std::string> emails;  // lower case
    bool emailMixedCaseOnCard = false;
    bool business = false;      // an organisation card (no person name)
    bool me = false;            // the user's own card
    bool saved = false;         // on at least one card
    bool namelessCard = false;  // the card carries only the number
    int cardBook = 0;           // book of the first card
    int duplicateBook = -1;     // book of a second card, -1 for none
    uint64_t messageWeight = 0;
    uint64_t callWeight = 0;
    bool viaEmail = false;         // messages go through the e-mail handle
    bool smsTwin = false;          // the number also has an SMS handle row
    bool smsTwinNational = false;  // that row's id is the ten-digit national form
    bool secondPhoneChat = false;  // a chat with the second number too
    int fromMePercent = 45;
    double activeFrom = 0.0;  // part of the history in which the person is in touch
    double activeTo = 1.0;
    bool silent = false;       // in group chats, never writes
    int photo = -1;            // card photo: -1 by chance, 0 none, 1 inline, 2 external file, 3 raw
    int postal = -1;           // postal addresses: -1 by chance, 0 none, 1 one, 2 two, 3 a blank city
    bool undatedCard = false;  // the card has no creation date
};

struct GroupChat {
    std::string name;             // display name as stored ("" for none)
    std::vector<size_t> members;  // people indexes
    uint64_t weight = 1;
};

struct World {
    SampleSourceOptions options;
    std::vector<Person> people;      // the people of the options, in order
    std::vector<Person> businesses;  // organisation cards and call-only callers
    std::vector<std::string> shortCodes;
    std::vector<GroupChat> groups;
    std::vector<std::string> bookUuids;  // one per Sources book
    Person me;
};

World makeWorld(const SampleSourceOptions& options);

// Random content of the kind the real files hold.
std::string messageText(SampleRandom& random);
std::string attributedBody(std::string_view text);
std::string uuidText(SampleRandom& random);
std::string plistBlob(SampleRandom& random, std::string_view key, std::string_view value);

// Apple-epoch seconds of the start of the history.
inline double historyStart(const SampleSourceOptions& o) {
    return static_cast<double>(o.nowAppleSeconds) - static_cast<double>(o.historyDays) * 86400.0;
}

// The time of row i of n: increasing with i, denser towards now (the density grows linearly).
inline double rowTime(const SampleSourceOptions& o, int i, int n, double jitter) {
    const double span = static_cast<double>(o.historyDays) * 86400.0;
    const double f = (static_cast<double>(i) + jitter) / static_cast<double>(n > 0 ? n : 1);
    return historyStart(o) + span * std::sqrt(f);
}

}  // namespace plimsy::sample_source

/*
 * Builds the CSV files of a sample LinkedIn export in memory, writes them as one archive, and
 * returns the result an import should reach. Names, companies and handles come from the sample
 * world's people; everything else is drawn from a single seeded generator, so the order of the
 * draws matters. The connection list is finished first, because every later CSV refers to it by
 * index or profile. The message and endorsement steps write rows and update the expected counts
 * together, so a change to one must be matched in the other. Small text helpers handle CSV
 * quoting, dates, slugs and hashes.
 */
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "tools/sample-source/linkedin_export.h"
#include "tools/sample-source/sample_followed_connection.h"
#include "tools/sample-source/sample_outside_names.h"
#include "tools/sample-source/sample_random.h"
#include "tools/sample-source/sample_world.h"
#include "tools/sample-source/sample_zip.h"

namespace plimsy {

// Keeps the struct's defaults of 40 connections and 160 messages, so changing those defaults
// changes this preset too.
SampleLinkedInOptions SampleLinkedInOptions::tiny(std::uint64_t seed) {
    SampleLinkedInOptions o;
    o.seed = seed;
    return o;
}

SampleLinkedInOptions SampleLinkedInOptions::small(std::uint64_t seed) {
    SampleLinkedInOptions o;
    o.seed = seed;
    o.connections = 500;
    o.messages = 3000;
    return o;
}

SampleLinkedInOptions SampleLinkedInOptions::large(std::uint64_t seed) {
    SampleLinkedInOptions o;
    o.seed = seed;
    o.connections = 30000;
    o.messages = 120000;
    return o;
}

namespace sample_source {

namespace {

// Surnames no person of the world carries: LinkedIn-only people never share a name with a card.
const std::vector<std::string> kLinkedInOnlyLastNames = {
    "Ashford", "Blakemore", "Corrigan", "Dunmore",  "Ellery",    "Fairbanks", "Gresham",   "Holloway",
    "Ingram",  "Jessop",    "Kingsley", "Lockhart", "Merriman",  "Northcott", "Oakes",     "Pemberton",
    "Quayle",  "Radcliffe", "Stanhope", "Thorne",   "Underhill", "Vance",     "Westbrook", "Yardley"};
const std::vector<std::string> kLinkedInOnlyFirstNames = {
    "Alden", "Briar", "Cass",  "Dorian", "Eden", "Flynn", "Greer", "Harlow", "Indy", "Jules",
    "Kit",   "Lark",  "Marlo", "Nico",   "Oren", "Perry", "Remy",  "Sage",   "Tate", "Wren"};
const std::vector<std::string> kEmployers = {"Acme Labs Inc.",   "Bright Harbor LLC", "Ridge Insurance",
                                             "Northside Dental", "Cobalt Systems",    "Fernhill Studio"};
const std::vector<std::string> kTitles = {"Engineer", "Product Manager", "Designer", "Recruiter",
                                          "Analyst",  "Director",        "Founder",  "Consultant"};
const std::vector<std::string> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::vector<std::string> kSubjects = {"",        "Catching up", "Quick question",
                                            "Coffee?", "Intro",       "Re: the role"};
const std::vector<std::string> kReservedDomains = {"example.com", "example.org", "example.net"};
// Given names with a nickname the import knows, and that nickname's root.
const std::map<std::string, std::string> kNicknameRoots = {
    {"Will", "William"}, {"Liam", "William"}, {"Gabe", "Gabriel"}, {"Theo", "Theodore"}, {"Tess", "Teresa"}};

// Fixed width with leading zeros, so sorting these strings as text gives the same order as sorting
// the numbers. The buffer holds 16 digits and the terminating zero.
std::string hex16(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// 64-bit FNV-1a: each byte is mixed in by XOR before the multiplication, which wraps modulo 2^64.
// The same text gives the same value on every run, which std::hash does not promise.
std::uint64_t fnv(std::string_view text) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

// The ASCII letters of a name, lower-cased ("Chloé" gives "chlo").
std::string slug(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') out.push_back(static_cast<char>(c - 'A' + 'a'));
        if (c >= 'a' && c <= 'z') out.push_back(c);
    }
    // Other bytes are dropped, so "O'Neil" gives "oneil". A name without a single ASCII letter
    // would leave nothing to put in a profile link or an e-mail address, hence the fallback word.
    return out.empty() ? "member" : out;
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: say "hi" becomes "say ""hi""". Line breaks stay as they are, so one row may cover
// several lines of the file.
std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += "\"\"";
        else
            out.push_back(c);
    }
    out += "\"";
    return out;
}

// Quotes each field through csvField and ends the row with lineEnd. An empty field is written as
// nothing between its commas, so the column count stays that of the list passed in.
std::string csvRow(const std::vector<std::string>& fields, const char* lineEnd = "\n") {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += csvField(fields[i]);
    }
    return out + lineEnd;
}

// Days since 1970 to a civil date (Howard Hinnant's algorithm).
void civil(std::int64_t days, int& year, int& month, int& day) {
    // Moves day 0 from 1 January 1970 to 1 March of year 0. With years starting in March the leap
    // day falls at the end of the year, so the month formula needs no leap-year case.
    days += 719468;
    // An era is 400 years, or 146097 days. The adjustment for negative days makes the division
    // round down instead of toward zero.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, so 10 and 11 are January and February and belong to the next
    // civil year. Day 0 gives era 4, year 369 of the era, day 306 and mp 10, which comes out as 1
    // January 1970.
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Keeps only the day, in the form "05 Mar 2021"; the time of day is cut off by the conversion to
// whole days. civil returns months from 1, so the month table is read at m - 1.
std::string connectedOnText(double seconds) {
    int y, m, d;
    civil(static_cast<std::int64_t>(seconds / 86400.0), y, m, d);
    char text[32];
    std::snprintf(text, sizeof text, "%02d %s %d", d, kMonths[static_cast<std::size_t>(m - 1)].c_str(), y);
    return text;
}

// Expects a moment from 1970 on, because / and % round toward zero and would give negative clock
// parts before it. 90061 seconds is one day and 3661 seconds, written as 1970-01-02 01:01:01 UTC.
std::string momentText(std::int64_t seconds) {
    int y, m, d;
    const std::int64_t days = seconds / 86400;
    const std::int64_t rest = seconds % 86400;
    civil(days, y, m, d);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC", y, m, d,
                  static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                  static_cast<int>(rest % 60));
    return text;
}

// One side of a message as the CSV names it: the account holder or the recruiter. Neither is in
// the connection list.
struct Member {
    std::string first, last, url;
    std::string name() const { return first + " " + last; }
};

// The text padded with letters to `bytes` bytes (as it is when already that long).
std::string paddedTo(std::string text, std::size_t bytes) {
    // Whole alphabets are appended until less than one is needed, and substr then cuts the last
    // piece to fit: "Wren" padded to 8 bytes is "Wrenabcd". The size is in bytes, not characters.
    const std::string_view letters = "abcdefghijklmnopqrstuvwxyz";
    while (text.size() < bytes) text.append(letters.substr(0, bytes - text.size()));
    return text;
}

// The extras are drawn independently, so one text can have a blank line, quotes and a comma at
// once. That puts every case csvField must quote, except a carriage return, within reach of a
// single cell.
std::string messageContent(SampleRandom& random) {
    std::string text = messageText(random);
    if (random.chance(0.25)) text += "\n\n" + messageText(random);        // over several lines
    if (random.chance(0.15)) text += " \"" + messageText(random) + "\"";  // quotes, doubled in the file
    if (random.chance(0.1)) text += ", " + messageText(random);
    return text;
}

}  // namespace

}  // namespace sample_source

namespace sample_source {
namespace {

// Turns the world's saved, named, personal cards into the people a connection can be tied to.
// Indexes into the returned list are what SampleLinkedInConnection::phonePerson stores, so the
// list must not be reordered or filtered afterwards.
std::vector<SampleLinkedInPhonePerson> phonePeopleOf(const World& world) {
    std::vector<SampleLinkedInPhonePerson> out;
    for (const Person& p : world.people) {
        if (!p.saved || p.namelessCard || p.business || p.me || p.first.empty()) continue;
        SampleLinkedInPhonePerson person;
        for (const Phone& phone : p.phones) {
            person.phones.push_back(phone.number.e164());
            // The "phone:" and "email:" prefixes are hashed with the value, which keeps the two
            // kinds of handle apart even if their text were equal.
            person.keys.push_back(hex16(fnv("phone:" + phone.number.e164())));
        }
        for (const std::string& email : p.emails) {
            person.emails.push_back(email);
            person.keys.push_back(hex16(fnv("email:" + email)));
        }
        // A person without a phone or an e-mail has no key, and front() below needs at least one.
        if (person.keys.empty()) continue;
        // std::unique removes only neighbouring duplicates, so the sort has to come first. It also
        // puts the smallest key at the front, where the id is taken from.
        std::sort(person.keys.begin(), person.keys.end());
        person.keys.erase(std::unique(person.keys.begin(), person.keys.end()), person.keys.end());
        person.id = person.keys.front();
        // The space is added even when the last name is empty. writeLinkedInExport splits the name
        // at its first space and relies on finding one.
        person.name = p.first + " " + p.last;
        person.company = p.company;
        out.push_back(std::move(person));
    }
    return out;
}

}  // namespace
}  // namespace sample_source

// Goes through the same phonePeopleOf as writeLinkedInExport, so a caller can get the people for
// some world options without writing an archive.
std::vector<SampleLinkedInPhonePerson> sampleLinkedInPhonePeople(const SampleSourceOptions& options) {
    return sample_source::phonePeopleOf(sample_source::makeWorld(options));
}

SampleLinkedInExport writeLinkedInExport(const std::filesystem::path& file,
                                         const SampleSourceOptions& worldOptions,
                                         const SampleLinkedInOptions& options) {
    using namespace sample_source;
    // Eight is what the fixed parts need: at least 6 tied connections are wanted and the followed
    // one is added after them, which makes 7 and leaves room for an invented one.
    if (options.connections < 8 || options.messages < 0)
        throw SampleSourceError("a LinkedIn export needs at least 8 connections");
    // All draws below share this generator. Adding, removing or moving one changes what the later
    // draws return, and with it the rest of the export for a given seed.
    SampleRandom random(options.seed, "linkedin export");
    const World world = makeWorld(worldOptions);

    SampleLinkedInExport out;
    out.file = file;
    out.folder = "Complete_LinkedInDataExport_06-01-2025";
    out.phonePeople = phonePeopleOf(world);
    // The world counts from Apple's reference date, 1 January 2001; the constant is the number of
    // seconds from 1970 to that date.
    out.nowSeconds = static_cast<double>(worldOptions.nowAppleSeconds) + 978307200.0;
    const double now = out.nowSeconds;

    const Member member{world.me.first.empty() ? "Morgan" : world.me.first, "Member-Self",
                        "https://www.linkedin.com/in/me-" + hex16(fnv("member") ^ options.seed)};

    // Names the phone's people carry, and how many carry each.
    std::map<std::pair<std::string, std::string>, std::vector<int>> phoneByName;
    for (std::size_t i = 0; i < out.phonePeople.size(); ++i) {
        // Split here exactly as in the loop over order below, so that the lookup there finds the
        // same pair. A name with more than one person in its list is a namesake case.
        const std::string& name = out.phonePeople[i].name;
        const std::size_t space = name.find(' ');
        phoneByName[{name.substr(0, space), name.substr(space + 1)}].push_back(static_cast<int>(i));
    }
    // The invented connections' names and employers, in the outside form when the world has it.
    const auto outside = [&](const std::string& name) {
        return worldOptions.outsideNames ? outsideName(name) : name;
    };
    std::set<std::pair<std::string, std::string>> usedNames;
    std::set<std::string> usedSlugs;
    const auto profileFor = [&](const std::string& first, const std::string& last) {
        // Six random hexadecimal digits follow the two slugs, as in "wren-vance-3fa91c". insert
        // reports whether the slug was new, so a taken one grows by an "x" until it is unique.
        std::string base = slug(first) + "-" + slug(last) + "-" + hex16(random.next()).substr(0, 6);
        while (!usedSlugs.insert(base).second) base += "x";
        return "https://www.linkedin.com/in/" + base;
    };

    // Tied connections first, drawn from the people on the cards; then LinkedIn-only people.
    const int tiedWanted = std::max(6, options.connections * 3 / 10);
    std::vector<int> order(out.phonePeople.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Shuffled indexes, not shuffled people: the stored phonePerson values must still point into
    // out.phonePeople.
    random.shuffle(order);
    const SampleLinkedInTie cycle[] = {SampleLinkedInTie::email, SampleLinkedInTie::nameAndCompany,
                                       SampleLinkedInTie::areaCode, SampleLinkedInTie::nickname,
                                       SampleLinkedInTie::namesake};
    // Advances only when a connection is made, so a skipped person does not use up a turn and the
    // next person is tried with the same kind of tie.
    int tieTurn = 0;
    for (int index : order) {
        // With 40 connections the target is 40 * 3 / 10 = 12. If the people run out earlier, the
        // invented connections below make up the number.
        if (static_cast<int>(out.connections.size()) >= tiedWanted) break;
        const SampleLinkedInPhonePerson& person = out.phonePeople[static_cast<std::size_t>(index)];
        const std::size_t space = person.name.find(' ');
        std::string first = person.name.substr(0, space);
        const std::string last = person.name.substr(space + 1);
        const auto& namesakes = phoneByName[{first, last}];
        SampleLinkedInTie tie = cycle[tieTurn % 5];
        // A shared name overrides the turn, whatever kind was due. A person whose name is unique
        // cannot be a namesake, so that turn falls back to e-mail.
        if (namesakes.size() > 1)
            tie = SampleLinkedInTie::namesake;
        else if (tie == SampleLinkedInTie::namesake)
            tie = SampleLinkedInTie::email;
        // The fallbacks run from e-mail to name and company, to area code, to nickname, and each
        // test sees the result of the one before. Someone without e-mail or company but with a +1
        // number therefore ends as an area-code tie. Changing the order would let a tie through
        // without the data it needs.
        if (tie == SampleLinkedInTie::email && person.emails.empty()) tie = SampleLinkedInTie::nameAndCompany;
        if (tie == SampleLinkedInTie::nameAndCompany && person.company.empty())
            tie = SampleLinkedInTie::areaCode;
        if (tie == SampleLinkedInTie::areaCode &&
            (person.phones.empty() || person.phones[0].rfind("+1", 0) != 0))
            tie = SampleLinkedInTie::nickname;
        if (tie == SampleLinkedInTie::nickname) {
            const auto root = kNicknameRoots.find(first);
            if (root == kNicknameRoots.end()) continue;  // not every name has a nickname; try the next person
            // The card keeps the nickname while the connection gets the root: a card for "Will" is
            // tied to a connection named "William".
            first = root->second;
        }
        // Each tied connection has its own name, so of several people who share one only the first
        // drawn gets a connection. A root can also clash: "William" made from "Will" is skipped if
        // a William with that last name is already in.
        if (!usedNames.insert({first, last}).second) continue;
        ++tieTurn;
        SampleLinkedInConnection connection;
        connection.firstName = first;
        connection.lastName = last;
        connection.profileURL = profileFor(first, last);
        connection.tie = tie;
        connection.phonePerson = index;
        if (tie == SampleLinkedInTie::email) connection.email = person.emails.front();
        // The suffix makes the company differ in spelling from the card's. Area-code and nickname
        // ties leave it empty, so no company supports or contradicts them.
        connection.company = tie == SampleLinkedInTie::nameAndCompany ? person.company + " Inc."
                             : tie == SampleLinkedInTie::areaCode || tie == SampleLinkedInTie::nickname
                                 ? std::string()
                                 : outside(random.pick(kEmployers));
        out.connections.push_back(std::move(connection));
    }
    // The LinkedIn-only connection the phone's outreach book follows, then invented ones.
    {
        using Followed = SampleFollowedConnection;
        SampleLinkedInConnection connection;
        connection.firstName = Followed::firstName;
        connection.lastName = Followed::lastName;
        connection.profileURL = Followed::profileURL;
        connection.company = Followed::company;
        // Takes the last part of the fixed link, so that profileFor cannot hand the same profile
        // to an invented connection afterwards.
        usedSlugs.insert(connection.profileURL.substr(connection.profileURL.rfind('/') + 1));
        usedNames.insert({connection.firstName, connection.lastName});
        out.connections.push_back(std::move(connection));
    }
    while (static_cast<int>(out.connections.size()) < options.connections) {
        SampleLinkedInConnection connection;
        connection.firstName = outside(random.pick(kLinkedInOnlyFirstNames));
        connection.lastName = outside(random.pick(kLinkedInOnlyLastNames));
        connection.profileURL = profileFor(connection.firstName, connection.lastName);
        connection.company = random.chance(0.85) ? outside(random.pick(kEmployers)) : std::string();
        // The number is the connection's own index, which keeps the addresses distinct even when
        // two invented people share a name.
        if (random.chance(0.3))
            connection.email = slug(connection.firstName) + "." + slug(connection.lastName) +
                               std::to_string(out.connections.size()) + "@" + random.pick(kReservedDomains);
        usedNames.insert({connection.firstName, connection.lastName});
        out.connections.push_back(std::move(connection));
    }

    // A crafted export's long cells, in every file that names the connections.
    if (options.longCellBytes > 0)
        for (SampleLinkedInConnection& c : out.connections) {
            // Padding comes after the profile links and e-mail addresses are made, so those keep
            // their normal length. It comes before any CSV is built, so all of them show the same
            // long names.
            c.firstName = paddedTo(c.firstName, options.longCellBytes);
            c.lastName = paddedTo(c.lastName, options.longCellBytes);
            c.company = paddedTo(c.company, options.longCellBytes);
        }
    // Draws a new title on each call, so it is called once per connection. An empty company gives
    // an empty title without a draw; with long cells the company is already padded, so each
    // connection then gets a title.
    const auto titleOf = [&](const SampleLinkedInConnection& c) {
        const std::string title = c.company.empty() ? "" : random.pick(kTitles);
        return options.longCellBytes > 0 ? paddedTo(title, options.longCellBytes) : title;
    };

    // ---- Connections.csv: notes, a blank line, the header, the rows, and three rows the import skips.
    std::string connectionsCsv =
        "Notes:\n"
        "\"When exporting your connection data, you may notice that some of the email addresses are missing. "
        "You "
        "will only see email addresses for connections who have allowed their connections to see or download "
        "their "
        "email address using this setting https://www.linkedin.com/psettings/privacy/email. You can learn "
        "more here "
        "https://www.linkedin.com/help/linkedin/answer/261\"\n"
        "\n";
    out.preambleRows = 3;  // "Notes:", the quoted note, the blank line
    connectionsCsv +=
        csvRow({"First Name", "Last Name", "URL", "Email Address", "Company", "Position", "Connected On"});
    for (std::size_t i = 0; i < out.connections.size(); ++i) {
        const SampleLinkedInConnection& c = out.connections[i];
        // The same profile written as LinkedIn and people write it.
        std::string url = c.profileURL;
        // Style 0 leaves the link as it is. The others add a slash, drop the scheme and "www", or
        // change the scheme and host and add a query. Only this file varies the link; c.profileURL
        // stays canonical for the other files. Cutting by the prefix length relies on every
        // profile link starting with that scheme and host.
        const std::uint64_t style = random.below(4);
        if (style == 1) url += "/";
        if (style == 2)
            url = "linkedin.com" + url.substr(std::string("https://www.linkedin.com").size()) + "/";
        if (style == 3)
            url = "http://UK.LinkedIn.com" + url.substr(std::string("https://www.linkedin.com").size()) +
                  "?trk=people";
        const double connectedAt = now - 86400.0 * static_cast<double>(random.range(20, 4000));
        connectionsCsv += csvRow({c.firstName, c.lastName, url, c.email.value_or(""), c.company, titleOf(c),
                                  connectedOnText(connectedAt)});
    }
    // The three rows to skip are a link that is not a LinkedIn profile, a profile without a name,
    // and a repeat of the first connection. The repeat has its path in capitals, so it is found
    // only when case is ignored. rowsSkipped must match the number of these rows.
    connectionsCsv += csvRow({"Ghost", "Link", "https://www.example.com/in/ghost", "", "", "", ""});
    connectionsCsv += csvRow({"", "", "https://www.linkedin.com/in/nobody-at-all", "", "", "", ""});
    {
        std::string upper = out.connections.front().profileURL;
        const std::size_t path = upper.find("/in/");
        for (std::size_t k = path; k < upper.size(); ++k)
            if (upper[k] >= 'a' && upper[k] <= 'z') upper[k] = static_cast<char>(upper[k] - 'a' + 'A');
        connectionsCsv += csvRow({"Again", "Twice", upper, "", "", "", ""});
    }
    out.rowsSkipped = 3;

    // ---- messages.csv: conversations between the member and connections, drafts, group messages
    // and a recruiter who is no connection.
    std::string messagesCsv =
        csvRow({"CONVERSATION ID", "CONVERSATION TITLE", "FROM", "SENDER PROFILE URL", "TO",
                "RECIPIENT PROFILE URLS", "DATE", "SUBJECT", "CONTENT", "FOLDER", "IS MESSAGE DRAFT"});
    WeightedPick talkers;
    // Uneven weights give a few busy conversations and many quiet ones. The test for 7 comes
    // first, so index 21 weighs 40, not 4. In each run of 21 connections, three weigh 40, six
    // weigh 4 and twelve weigh 1, so those three get 120 of 156 parts.
    for (std::size_t i = 0; i < out.connections.size(); ++i)
        talkers.add(i % 7 == 0 ? 40 : i % 3 == 0 ? 4 : 1);
    const Member recruiter{"Riley", "Talentworth", "https://www.linkedin.com/in/riley-talentworth-r3"};
    // Each row adds to exactly one of messagesNotTied, drafts and messagesCounted. Together with
    // the sponsored rows below, the three sum to options.messages plus junkPartyRows.
    for (int m = 0; m < options.messages; ++m) {
        const std::int64_t when = static_cast<std::int64_t>(now) - random.range(3600, 86400 * 1500);
        const std::string conversation = "2-" + hex16(random.next()).substr(0, 12);
        // One draw decides the kind: below 0.02 a group message, from there to 0.04 the recruiter,
        // and the rest one-to-one with a connection.
        const double kind = random.unit();
        if (kind < 0.02 && out.connections.size() > 2) {
            // A group message from the member to two connections: not tied to either.
            const auto& a = out.connections[talkers.pick(random)];
            // Moving the second pick on by one keeps two equal draws, which the heavy weights make
            // likely, from naming the same person twice. The remainder wraps the last index to the
            // first.
            const auto& b = out.connections[(talkers.pick(random) + 1) % out.connections.size()];
            messagesCsv += csvRow({conversation, "Group", member.name(), member.url,
                                   a.firstName + " " + a.lastName + "," + b.firstName + " " + b.lastName,
                                   a.profileURL + "," + b.profileURL, momentText(when), "",
                                   messageContent(random), "INBOX", "No"});
            ++out.messagesNotTied;
            continue;
        }
        if (kind < 0.04) {
            messagesCsv +=
                csvRow({conversation, "", recruiter.name(), recruiter.url, member.name(), member.url,
                        momentText(when), "An opportunity", messageContent(random), "INBOX", "No"});
            ++out.messagesNotTied;
            continue;
        }
        // A reference, not a copy, because the counts and the last message time are added to the
        // connection in out.
        SampleLinkedInConnection& c = out.connections[talkers.pick(random)];
        const bool fromMember = random.chance(0.5);
        // Only the member's own messages can be drafts, about 2 in 100 of the one-to-one rows (0.5
        // * 0.04).
        const bool draft = fromMember && random.chance(0.04);
        const std::string cName = c.firstName + " " + c.lastName;
        const std::string content = messageContent(random);
        if (fromMember) {
            messagesCsv +=
                csvRow({conversation, "", member.name(), member.url, cName, c.profileURL, momentText(when),
                        random.pick(kSubjects), content, draft ? "DRAFTS" : "SENT", draft ? "Yes" : "No"});
        } else {
            messagesCsv += csvRow({conversation, "", cName, c.profileURL, member.name(), member.url,
                                   momentText(when), random.pick(kSubjects), content, "INBOX", "No"});
        }
        // A draft was not sent, so it leaves the connection's counts and its last message time
        // alone.
        if (draft) {
            ++out.drafts;
            continue;
        }
        ++out.messagesCounted;
        (fromMember ? c.sent : c.received) += 1;
        // Rows are not in time order, so the latest time is kept by comparison instead of taking
        // the last row's.
        if (!c.lastMessageAt || static_cast<double>(when) > *c.lastMessageAt)
            c.lastMessageAt = static_cast<double>(when);
    }

    // Sponsored rows, each sender's cells naming no one: tied to nobody.
    for (int j = 0; j < options.junkPartyRows; ++j) {
        // The row number goes into the sender's link below, which is what makes every sender
        // different.
        const std::int64_t when = static_cast<std::int64_t>(now) - random.range(3600, 86400 * 1500);
        messagesCsv +=
            csvRow({"2-" + hex16(random.next()).substr(0, 12), "", "Sponsored",
                    "https://ads.example.net/c/" + hex16(static_cast<std::uint64_t>(j)), member.name(),
                    member.url, momentText(when), "An offer", "Try it free", "INBOX", "No"});
        ++out.messagesNotTied;
    }

    // ---- Positions.csv: three positions, the last one current, and one row without a company.
    std::string positionsCsv =
        csvRow({"Company Name", "Title", "Description", "Location", "Started On", "Finished On"});
    positionsCsv +=
        csvRow({"Acme Labs Inc.", "Engineer", "Built things", "Oakland, CA", "Sep 2012", "Feb 2016"});
    positionsCsv +=
        csvRow({"Northside Dental", "Operations", "", "San Francisco, CA", "Mar 2016", "Jun 2020"});
    positionsCsv += csvRow(
        {"Ridge Insurance", "Director", "Leading the team,\nacross two offices", "Remote", "Jul 2020", ""});
    // The row without a company is left out of the count of 3 set below.
    positionsCsv += csvRow({"", "Volunteer", "", "", "2011", "2012"});
    out.positions = 3;

    // ---- Endorsements, by profile, with one endorser who is no connection.
    std::string receivedCsv = csvRow({"Endorsement Date", "Skill Name", "Endorser First Name",
                                      "Endorser Last Name", "Endorser Public Url", "Endorsement Status"});
    std::string givenCsv = csvRow({"Endorsement Date", "Skill Name", "Endorsee First Name",
                                   "Endorsee Last Name", "Endorsee Public Url", "Endorsement Status"});
    // The counts are of connections, not rows. With 40 connections, indexes 1, 6, ... 36 give 8
    // endorsements received, four of them with a second row, and 2, 9, ... 37 give 6 given. Index
    // 16 is in both.
    for (std::size_t i = 0; i < out.connections.size(); ++i) {
        SampleLinkedInConnection& c = out.connections[i];
        if (i % 5 == 1) {
            c.endorsedYou = true;
            ++out.endorsementsReceived;
            receivedCsv += csvRow(
                {"2023/04/01 10:00:00 UTC", "Leadership", c.firstName, c.lastName, c.profileURL, "ACCEPTED"});
            if (i % 10 == 1)  // a second skill from the same person counts once
                receivedCsv += csvRow({"2023/05/01 10:00:00 UTC", "Planning", c.firstName, c.lastName,
                                       c.profileURL, "ACCEPTED"});
        }
        if (i % 7 == 2) {
            c.youEndorsed = true;
            ++out.endorsementsGiven;
            givenCsv += csvRow(
                {"2022/01/12 09:30:00 UTC", "Design", c.firstName, c.lastName, c.profileURL, "ACCEPTED"});
        }
    }
    // Written but not counted, because the recruiter matches no connection.
    receivedCsv += csvRow(
        {"2023/06/01 10:00:00 UTC", "Hiring", recruiter.first, recruiter.last, recruiter.url, "ACCEPTED"});

    // ---- Contacts.csv: with a byte-order mark and CR LF line ends; numbers for the area-code ties.
    std::string contactsCsv = "\xEF\xBB\xBF" + csvRow({"Source", "FirstName", "LastName", "Companies",
                                                       "Title", "Emails", "PhoneNumbers", "CreatedAt"},
                                                      "\r\n");
    for (const SampleLinkedInConnection& c : out.connections) {
        if (c.tie != SampleLinkedInTie::areaCode) continue;
        // The index is valid here because an area-code tie is only set together with a
        // phonePerson.
        const SampleLinkedInPhonePerson& person = out.phonePeople[static_cast<std::size_t>(c.phonePerson)];
        const std::string& e164 = person.phones.front();
        // Takes a +1 number with ten digits, which the area-code tie has checked for its prefix:
        // +14155550123 becomes (415) 555-0123. The cell then holds a second, foreign number after
        // a semicolon.
        const std::string written = "(" + e164.substr(2, 3) + ") " + e164.substr(5, 3) + "-" + e164.substr(8);
        contactsCsv += csvRow({"Google", c.firstName, c.lastName, "", "", "", written + "; +44 20 7946 0000",
                               "6/1/22, 9:00 AM"},
                              "\r\n");
    }
    contactsCsv +=
        csvRow({"Phone", "Unknown", "Stranger", "", "", "", "(415) 555-0199", "6/1/22, 9:00 AM"}, "\r\n");

    // ---- The archive.
    SampleZip zip;
    zip.addFolder(out.folder + "/");
    // Adds a file and records its name in one step, so out.entries keeps the archive's order. The
    // large CSV strings are moved in and must not be used after their call.
    const auto add = [&](const std::string& name, std::string data) {
        zip.add(out.folder + "/" + name, std::move(data));
        out.entries.push_back(out.folder + "/" + name);
    };
    // Recorded before the first add, because the folder is also the first entry in the archive.
    out.entries.push_back(out.folder + "/");
    add("Profile.csv",
        csvRow({"First Name", "Last Name", "Headline"}) + csvRow({member.first, member.last, "Builder"}));
    add("Connections.csv", std::move(connectionsCsv));
    add("messages.csv", std::move(messagesCsv));
    add("Positions.csv", std::move(positionsCsv));
    add("Skills.csv", csvRow({"Name"}) + csvRow({"Leadership"}) + csvRow({"Design"}));
    add("Endorsement_Received_Info.csv", std::move(receivedCsv));
    add("Endorsement_Given_Info.csv", std::move(givenCsv));
    add("Contacts.csv", std::move(contactsCsv));
    add("Invitations.csv", csvRow({"From", "To", "Sent At", "Message", "Direction"}) +
                               csvRow({member.name(), "Alden Ashford", "5/1/25, 8:00 AM", "", "OUTGOING"}));
    zip.write(file);
    return out;
}

}  // namespace plimsy

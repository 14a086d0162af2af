/*
 * Finds the phone's people behind a LinkedIn connection through hash indexes instead of scanning
 * everyone. The constructor takes the people over and files each one's position in that vector
 * under e-mails, stored keys, a name key and a nickname key; the queries then only read. A lookup
 * works because both sides pass through the same normalizing functions, so a change to those must
 * reach the index and the query alike. One query gathers and ranks every plausible person, while
 * the stricter one gives up at the first ambiguity.
 */
#include "signals/linkedin/linkedin_matcher.h"

#include <algorithm>

namespace plimsy {

namespace LinkedInNicknames {

// A single lookup with no chaining: no root in the table is itself listed as a nickname, so
// applying this twice changes nothing, and new entries should keep it that way. "johnny" gives
// "john" but "jon" gives "jonathan", so those two never meet. Keys are lower-case, so "Bob" would
// come back unchanged.
std::string root(const std::string& name) {
    // Built on first use, once, also under concurrent first use.
    static const std::unordered_map<std::string, std::string> table{
        {"mike", "michael"},    {"mikey", "michael"},   {"mick", "michael"},      {"bob", "robert"},
        {"bobby", "robert"},    {"rob", "robert"},      {"robbie", "robert"},     {"bill", "william"},
        {"billy", "william"},   {"will", "william"},    {"liam", "william"},      {"liz", "elizabeth"},
        {"beth", "elizabeth"},  {"betsy", "elizabeth"}, {"lizzie", "elizabeth"},  {"jim", "james"},
        {"jimmy", "james"},     {"jamie", "james"},     {"tom", "thomas"},        {"tommy", "thomas"},
        {"dave", "david"},      {"davey", "david"},     {"dan", "daniel"},        {"danny", "daniel"},
        {"matt", "matthew"},    {"nick", "nicholas"},   {"nicky", "nicholas"},    {"steve", "steven"},
        {"stephen", "steven"},  {"joe", "joseph"},      {"joey", "joseph"},       {"tony", "anthony"},
        {"andy", "andrew"},     {"drew", "andrew"},     {"greg", "gregory"},      {"jeff", "jeffrey"},
        {"geoff", "jeffrey"},   {"ben", "benjamin"},    {"benny", "benjamin"},    {"rick", "richard"},
        {"rich", "richard"},    {"richie", "richard"},  {"ed", "edward"},         {"eddie", "edward"},
        {"ted", "edward"},      {"jen", "jennifer"},    {"jenny", "jennifer"},    {"kate", "katherine"},
        {"katie", "katherine"}, {"kathy", "katherine"}, {"kat", "katherine"},     {"catherine", "katherine"},
        {"sue", "susan"},       {"suzy", "susan"},      {"maggie", "margaret"},   {"meg", "margaret"},
        {"peggy", "margaret"},  {"tim", "timothy"},     {"timmy", "timothy"},     {"ken", "kenneth"},
        {"kenny", "kenneth"},   {"larry", "lawrence"},  {"ron", "ronald"},        {"ronnie", "ronald"},
        {"don", "donald"},      {"donnie", "donald"},   {"doug", "douglas"},      {"pete", "peter"},
        {"phil", "philip"},     {"phillip", "philip"},  {"ray", "raymond"},       {"nate", "nathan"},
        {"zach", "zachary"},    {"zack", "zachary"},    {"josh", "joshua"},       {"jake", "jacob"},
        {"abby", "abigail"},    {"becky", "rebecca"},   {"becca", "rebecca"},     {"vicky", "victoria"},
        {"tori", "victoria"},   {"cindy", "cynthia"},   {"debbie", "deborah"},    {"deb", "deborah"},
        {"barb", "barbara"},    {"fred", "frederick"},  {"freddie", "frederick"}, {"harry", "henry"},
        {"hank", "henry"},      {"chuck", "charles"},   {"charlie", "charles"},   {"jon", "jonathan"},
        {"johnny", "john"},     {"manny", "manuel"},    {"theo", "theodore"},     {"mandy", "amanda"},
        {"pam", "pamela"},      {"patty", "patricia"},  {"trish", "patricia"},    {"val", "valerie"},
        {"gabe", "gabriel"},    {"sandy", "sandra"},    {"tess", "teresa"},
    };
    const auto found = table.find(name);
    return found == table.end() ? name : found->second;
}

}  // namespace LinkedInNicknames

namespace LinkedInEmail {

// Person rows and queries both pass through here, which lets the e-mail index compare plain
// strings. Text made only of blanks comes back empty.
std::string normalized(std::string_view email) {
    std::u32string scalars = unicode::toScalars(email);
    // Newlines, vertical tabs and form feeds are kept out of the trimmed set, so an address
    // followed by a line break keeps it and does not equal the bare address.
    const auto blank = [](char32_t c) {
        return c == U'\t' || (unicode::isWhiteSpace(c) && !unicode::isNewline(c) && c != U'\v' && c != U'\f');
    };
    std::size_t first = 0, last = scalars.size();
    while (first < last && blank(scalars[first])) ++first;
    while (last > first && blank(scalars[last - 1])) --last;
    return unicode::lowercased(
        unicode::fromScalars(std::u32string_view(scalars).substr(first, last - first)));
}

}  // namespace LinkedInEmail

// Relies on the name key being "given family" with one space: "bob smith" gives "robert smith",
// and only the given part is looked up. The tail is copied with its space. A key without a space
// is returned as it is.
std::string linkedInNicknameKey(const std::string& nameKey) {
    const std::size_t space = nameKey.find(' ');
    if (space == std::string::npos) return nameKey;
    return LinkedInNicknames::root(nameKey.substr(0, space)) + nameKey.substr(space);
}

LinkedInMatcher::LinkedInMatcher(std::vector<LinkedInPhonePerson> people,
                                 std::map<std::string, std::int64_t> connectionNames)
    : people_(std::move(people)), connectionNames_(std::move(connectionNames)) {
    // The indexes hold positions, not copies or pointers, so people_ must keep its order and size
    // once this loop has run. Several people may share an e-mail or a name, hence the lists.
    for (std::size_t p = 0; p < people_.size(); ++p) {
        const LinkedInPhonePerson& person = people_[p];
        for (const std::string& email : person.emails) byEmail_[email].push_back(p);
        // People whose name yields fewer than two tokens get no name entry and can be reached only
        // by e-mail or stored key.
        if (auto key = LinkedInNames::keyOfWhole(person.name)) {
            // Must come before the next line, which moves the key's text away.
            byNickname_[linkedInNicknameKey(*key)].push_back(p);
            byName_[std::move(*key)].push_back(p);
        }
        for (const std::string& key : person.keys) byKey_[key] = p;
    }
}

// Answers for the connection side only; callers check the phone side by the size of the name's
// list. A name missing from a non-empty table also counts as unique, while a count of 2 does not.
bool LinkedInMatcher::uniqueName(const std::string& key) const {
    if (connectionNames_.empty()) return true;
    const auto found = connectionNames_.find(key);
    return found == connectionNames_.end() || found->second == 1;
}

namespace {

// Returns a reference to avoid copying the list. The shared empty vector gives a miss something
// that outlives the call, and the indexes do not change after construction, so the reference stays
// valid during a query.
const std::vector<std::size_t>& positionsUnder(
    const std::unordered_map<std::string, std::vector<std::size_t>>& index, const std::string& key) {
    static const std::vector<std::size_t> none;
    const auto found = index.find(key);
    return found == index.end() ? none : found->second;
}

bool sharesAreaCode(const std::set<std::string>& a, const std::set<std::string>& b) {
    for (const std::string& code : a)
        if (b.count(code)) return true;
    return false;
}

}  // namespace

std::vector<LinkedInMatchCandidate> LinkedInMatcher::candidates(
    std::string_view firstName, std::string_view lastName, const std::optional<std::string>& email,
    std::string_view company, const std::set<std::string>& areaCodes,
    const std::set<std::string>& excluding) const {
    // Position to rank; the first rule that takes a person decides its rank.
    std::vector<std::pair<std::size_t, std::int64_t>> ranks;
    // A linear search, which also keeps each person to one entry. Because the rules run from
    // strongest to weakest, an entry already present never needs a better rank.
    const auto ranked = [&ranks](std::size_t position) {
        for (const auto& [held, rank] : ranks)
            if (held == position) return true;
        return false;
    };
    if (email) {
        for (std::size_t p : positionsUnder(byEmail_, LinkedInEmail::normalized(*email)))
            if (!ranked(p)) ranks.emplace_back(p, LinkedInMatchRule::exactEmail);
    }
    if (const auto key = LinkedInNames::key(firstName, lastName)) {
        const bool unique = uniqueName(*key);
        const auto& named = positionsUnder(byName_, *key);
        for (std::size_t p : named) {
            // Someone already taken by e-mail keeps rank 1 but still counts in named.size(), so a
            // second person of the same name is not treated as the only one.
            if (ranked(p)) continue;
            const LinkedInPhonePerson& person = people_[p];
            if (!company.empty() && LinkedInNames::alikeCompany(company, person.company)) {
                ranks.emplace_back(p, LinkedInMatchRule::nameAndCompany);
            } else if (sharesAreaCode(person.areaCodes, areaCodes)) {
                // Name alone is enough only when one phone person and at most one connection carry
                // it; otherwise the person is passed over here.
                ranks.emplace_back(p, LinkedInMatchRule::nameAndAreaCode);
            } else if (named.size() == 1 && unique) {
                ranks.emplace_back(p, LinkedInMatchRule::nameAlone);
            }
        }
        // Once any namesake has been ranked, by e-mail or in the loop above, the others join as
        // weaker alternatives. With two people under "ann lee" and one sharing an area code, the
        // result is ranks 3 and 4; with no evidence for either, neither is added.
        if (named.size() > 1) {
            bool anyRanked = false;
            for (std::size_t p : named) anyRanked = anyRanked || ranked(p);
            if (anyRanked)
                for (std::size_t p : named)
                    if (!ranked(p)) ranks.emplace_back(p, LinkedInMatchRule::nameAlone);
        }
        // The nickname list also holds people with exactly this name, as "bob smith" is filed
        // under "robert smith" too. They were judged above and are dropped, so the size test below
        // counts only people whose name differs from the connection's.
        std::vector<std::size_t> nicknamed;
        for (std::size_t p : positionsUnder(byNickname_, linkedInNicknameKey(*key)))
            if (LinkedInNames::keyOfWhole(people_[p].name) != key) nicknamed.push_back(p);
        for (std::size_t p : nicknamed) {
            if (ranked(p)) continue;
            const LinkedInPhonePerson& person = people_[p];
            // Any of the three kinds of evidence gives the same rank 5. Uniqueness here is that of
            // the connection's exact key, not of its nickname key.
            if ((!company.empty() && LinkedInNames::alikeCompany(company, person.company)) ||
                sharesAreaCode(person.areaCodes, areaCodes) || (nicknamed.size() == 1 && unique))
                ranks.emplace_back(p, LinkedInMatchRule::nickname);
        }
    }
    std::vector<LinkedInMatchCandidate> out;
    // Exclusion waits until here so that leaving someone out cannot make a namesake look unique.
    for (const auto& [position, rank] : ranks)
        if (!excluding.count(people_[position].id)) out.push_back({people_[position], rank});
    std::stable_sort(out.begin(), out.end(),
                     [](const LinkedInMatchCandidate& a, const LinkedInMatchCandidate& b) {
                         if (a.rank != b.rank) return a.rank < b.rank;
                         return a.person.id < b.person.id;
                     });
    return out;
}

// Each check can only turn the match down, and the evidence is weighed last, once a single person
// is left.
std::optional<LinkedInPhonePerson> LinkedInMatcher::autoConfirms(
    std::string_view firstName, std::string_view lastName, const std::optional<std::string>& email,
    std::string_view company, const std::set<std::string>& excluding) const {
    const auto key = LinkedInNames::key(firstName, lastName);
    if (!key) return std::nullopt;
    const auto& named = positionsUnder(byName_, *key);
    if (named.size() != 1 || !uniqueName(*key)) return std::nullopt;
    const LinkedInPhonePerson& person = people_[named.front()];
    // Tested after uniqueness: excluding one of two namesakes does not confirm the other.
    if (excluding.count(person.id)) return std::nullopt;
    // The person found above is in this list too, so a size of 1 means nobody else shares the
    // nickname root. With both "Bob Smith" and "Robert Smith" in the phone the size is 2 and
    // nothing is confirmed.
    const auto nicknamed = byNickname_.find(linkedInNicknameKey(*key));
    if (nicknamed != byNickname_.end() && nicknamed->second.size() != 1) return std::nullopt;
    // A missing e-mail and a blank one both end up empty, meaning no e-mail evidence rather than a
    // mismatch.
    const std::string normalized = email ? LinkedInEmail::normalized(*email) : std::string{};
    if (!normalized.empty()) {
        // An address that also belongs to someone else contradicts the name, even if this person
        // has it as well.
        for (std::size_t p : positionsUnder(byEmail_, normalized))
            if (p != named.front()) return std::nullopt;
    }
    // The name key looks only at the outer tokens: "Ann Marie Lee" and "Ann Lee" share "ann lee"
    // but differ here, so a middle name on one side alone prevents confirmation.
    if (LinkedInNames::full(std::string(firstName) + " " + std::string(lastName)) !=
        LinkedInNames::full(person.name))
        return std::nullopt;
    const bool emailEvidence = !normalized.empty() && person.emails.count(normalized);
    const bool companyEvidence =
        !company.empty() && !person.company.empty() && LinkedInNames::alikeCompany(company, person.company);
    if (!emailEvidence && !companyEvidence) return std::nullopt;
    return person;
}

// Keys are tried in the caller's order, so an earlier key wins even if a later one names somebody
// else. The result is a copy.
std::optional<LinkedInPhonePerson> LinkedInMatcher::person(const std::vector<std::string>& keys) const {
    for (const std::string& key : keys) {
        const auto found = byKey_.find(key);
        if (found != byKey_.end()) return people_[found->second];
    }
    return std::nullopt;
}

}  // namespace plimsy

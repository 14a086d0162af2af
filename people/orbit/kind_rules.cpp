/*
 * Turns the facts gathered about one person into at most one suggested layer, ring and pull, with
 * a reason in words. KindRules::suggest drives it: it works out the rings first, then walks a
 * fixed list of tests, from the user's own card down to weak contact patterns, and returns at the
 * first match. The rings come from how recent and how mutual the contact is, adjusted by rank,
 * while word lists matched against normalized tokens spot relatives, colleagues and service
 * providers. Nothing here changes shared state; the word sets are constant once built. The JSON
 * functions at the end store flags as an integer and relation kinds as text.
 */
#include "people/orbit/kind_rules.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

#include "people/base/json_coding.h"
#include "people/base/number_format.h"
#include "people/base/saturating.h"
#include "people/base/unicode.h"
#include "people/model/name_normalizer.h"
#include "people/orbit/ranker.h"

namespace plimsy {

namespace {

using WordSet = std::unordered_set<std::string_view>;

// Built on first use; static initialisation is safe when several threads arrive at once.
const WordSet& familyWords() {
    // The set holds views, not copies. They point at string literals, which live as long as the
    // program, so a word built at run time must not be added here.
    static const WordSet words{"mother",      "father",      "parent",      "mom",      "mum",
                               "dad",         "brother",     "sister",      "sibling",  "child",
                               "son",         "daughter",    "spouse",      "husband",  "wife",
                               "grandmother", "grandfather", "grandparent", "grandson", "granddaughter",
                               "grandchild",  "aunt",        "uncle",       "cousin",   "niece",
                               "nephew",      "stepmother",  "stepfather",  "stepson",  "stepdaughter",
                               "stepbrother", "stepsister",  "inlaw",       "law"};
    return words;
}

const WordSet& colleagueWords() {
    static const WordSet words{"colleague", "coworker", "manager", "assistant", "boss", "report", "teammate"};
    return words;
}

const WordSet& friendWords() {
    static const WordSet words{"friend", "partner"};
    return words;
}

const WordSet& credentialWords() {
    static const WordSet words{"dds", "dmd", "md",   "dvm",  "cpa",  "esq",
                               "llc", "inc", "pllc", "lcsw", "psyd", "realtor"};
    return words;
}

// Also ordinary words, so only a job title or name suffix counts.
const WordSet& shortCredentialWords() {
    static const WordSet words{"do", "pa", "pt", "dc", "od", "pc", "np", "rn", "lpc", "phd"};
    return words;
}

const WordSet& providerWords() {
    static const WordSet words{
        "dental",     "dentist",     "dentistry",    "orthodontics", "clinic",   "medical",    "pediatrics",
        "doctor",     "dr",          "plumbing",     "plumber",      "electric", "electrical", "electrician",
        "hvac",       "heating",     "auto",         "automotive",   "service",  "services",   "repair",
        "repairs",    "salon",       "barber",       "spa",          "vet",      "veterinary", "pharmacy",
        "insurance",  "realty",      "tax",          "law",          "legal",    "attorney",   "lawyer",
        "pizza",      "cafe",        "grill",        "restaurant",   "bakery",   "deli",       "garage",
        "towing",     "landscaping", "lawn",         "cleaning",     "cleaners", "roofing",    "contractor",
        "painting",   "pest",        "locksmith",    "storage",      "rental",   "rentals",    "hotel",
        "dealership", "motors",      "tire",         "tires",        "gym",      "yoga",       "pilates",
        "massage",    "therapy",     "chiropractic", "optometry",    "hospital", "accounting", "bookkeeping",
        "mortgage",   "nails"};
    return words;
}

// The alphabetically first word of `words` that is in `set`.
std::optional<std::string> firstShared(const std::vector<std::string>& words, const WordSet& set) {
    // Taking the smallest word rather than the first one met makes the result independent of word
    // order on the card: "Smile Dental Clinic" gives "clinic", because it sorts before "dental".
    std::optional<std::string> best;
    for (const auto& word : words)
        if (set.count(word) && (!best || word < *best)) best = word;
    return best;
}

std::string joinedWithSpaces(std::initializer_list<std::string> parts) {
    std::string out;
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        if (it != parts.begin()) out += ' ';
        out += *it;
    }
    return out;
}

// Changes only a to z, whatever the locale. That is enough for the credential words it is given,
// which are all ASCII.
std::string asciiUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// First letter upper case, the rest lower case.
std::string capitalized(const std::string& word) {
    std::string lower = unicode::lowercased(word);
    auto scalars = unicode::toScalars(lower);
    // An empty word must leave here: front() needs an element, and substr(1) on an empty view
    // would throw.
    if (scalars.empty()) return lower;
    std::string first = unicode::uppercased(unicode::fromScalar(scalars.front()));
    return first + unicode::fromScalars(std::u32string_view(scalars).substr(1));
}

// Compares the enum's numeric values, so Ring must list its rings from nearest to farthest.
// Reordering it would turn this into a choice of the nearer ring.
Ring fartherOf(Ring a, Ring b) {
    return static_cast<int>(a) >= static_cast<int>(b) ? a : b;
}

// True when both sides have written: with 5 messages, 1 to 4 must be from the user. None or all 5
// from the user counts as one-way.
bool twoWay(const SignalTotals& s) {
    return s.msgsFromMe >= 1 && s.msgsFromMe < s.msgs;
}

// count >= 0.6 × total, in double precision.
bool atLeastSixTenths(std::int64_t count, std::int64_t total) {
    return static_cast<double>(count) >= 0.6 * static_cast<double>(total);
}

// Takes the domain of each address on the card, private ones included; the caller decides which
// are work domains by looking them up in the member's set. The lower-casing is needed for that
// lookup to match.
std::vector<std::string> workDomainsOf(const ContactRecord& record) {
    std::vector<std::string> domains;
    for (const auto& address : record.normalizedEmails()) {
        // The last @ splits the address, since a quoted local part may itself contain one. An
        // address without @, or with nothing after it, adds no domain.
        auto at = address.rfind('@');
        if (at == std::string::npos) continue;
        std::string domain = unicode::lowercased(address.substr(at + 1));
        if (!domain.empty()) domains.push_back(std::move(domain));
    }
    return domains;
}

// Builds the suggestion for each rule in suggest, so the pull is decided in one place: hold for
// each layer except providers, which get none. Confidence is rule unless the caller passes guess.
Suggestion made(Layer layer, Ring ring, std::string reason,
                SuggestionConfidence confidence = SuggestionConfidence::rule) {
    std::optional<Pull> pull;
    if (layer != Layer::providers) pull = Pull::hold;
    return Suggestion{layer, ring, pull, std::move(reason), confidence};
}

}  // namespace

// These texts are also the JSON form, so changing one makes data already written unreadable. A
// value outside the enum gives an empty view.
std::string_view rawValue(RelationKind kind) {
    switch (kind) {
        case RelationKind::family:
            return "family";
        case RelationKind::business:
            return "business";
        case RelationKind::friend_:
            return "friend";
    }
    return {};
}

// Inverts rawValue by trying each entry of kAllRelationKinds, so a new kind must be added to that
// array too, or it could be written but not read back. The match is exact, including case.
std::optional<RelationKind> relationKindFromRawValue(std::string_view raw) {
    for (RelationKind kind : kAllRelationKinds)
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

std::optional<RelationKind> classifyRelation(std::string_view label) {
    std::string plain(label);
    // The marks wrap built-in address book labels and have to go before the text is split into
    // words: "_$!<Mother>!$_" becomes "Mother". The search resumes where the mark was erased, so
    // the loop ends once none is left.
    for (std::string_view mark : {std::string_view("_$!<"), std::string_view(">!$_")}) {
        for (auto at = plain.find(mark); at != std::string::npos; at = plain.find(mark, at))
            plain.erase(at, mark.size());
    }
    auto words = NameNormalizer::tokens(plain);
    auto meets = [&](const WordSet& set) {
        return std::any_of(words.begin(), words.end(),
                           [&](const std::string& w) { return set.count(w) > 0; });
    };
    // The order decides labels that hold words of several kinds: "sister and colleague" is family.
    // One matching word is enough, so "best friend" is a friend although "best" is in no list.
    if (meets(familyWords())) return RelationKind::family;
    if (meets(colleagueWords())) return RelationKind::business;
    if (meets(friendWords())) return RelationKind::friend_;
    return std::nullopt;
}

namespace KindRules {

// Counts kinds of contact, not amounts: 40 messages and nothing else is 1, while one message and
// one call is 2. ring uses this to require breadth before it gives inner.
std::int64_t activeChannels(const SignalTotals& s) {
    std::int64_t n = 0;
    for (std::int64_t count :
         {s.calls, s.msgs, s.calendarEvents, s.screenshotHits, s.groupChats, s.plimsySignals})
        if (count > 0) ++n;
    return n;
}

Ring signalRing(const SignalTotals& s, DayNumber asOf) {
    if (!s.lastAt) return Ring::outer;
    // A last-contact day alone is not enough; without any signal behind it the person stays in
    // outer.
    if (s.isEmpty()) return Ring::outer;
    std::int64_t days = asOf.value - s.lastAt->value;
    // Up to 30 days the kind of contact decides below; 31 to 180 days give third, 181 to 730
    // fourth, and 731 or more outer. A last contact after asOf makes the difference negative and
    // so counts as recent.
    if (days > 30) {
        if (days < 181) return Ring::third;
        if (days < 731) return Ring::fourth;
        return Ring::outer;
    }
    // Within the 30 days, second needs a sign that contact is mutual: messages both ways, calls
    // both ways or a one-to-one calendar event. Three calls of which three are outgoing do not
    // qualify, but two of three do.
    if (twoWay(s)) return Ring::second;
    if (s.callsOut >= 1 && s.callsOut < s.calls) return Ring::second;
    if (s.calendarDyadic >= 1) return Ring::second;
    return Ring::third;
}

Ring ring(const PersonFacts& facts, DayNumber asOf) {
    Ring fromSignals = signalRing(facts.signals, asOf);
    if (!facts.rank) return fromSignals;
    std::int64_t rank = *facts.rank;
    // The one path to inner. Rank 4, last contact 10 days ago, messages both ways and one call:
    // the signals give second, two channels are active, so the result is inner. With rank 6, or
    // with the messages alone, the code goes on to the next step.
    if (rank < 6 && fromSignals == Ring::second && activeChannels(facts.signals) >= 2) return Ring::inner;
    Ring farther = fartherOf(fromSignals, Ranker::positionalRing(rank));
    // Keeps inner reserved for the test above, whatever the two combined rings are.
    return farther == Ring::inner ? Ring::second : farther;
}

Ring providerRing(const SignalTotals& s, DayNumber asOf) {
    // No known contact, or none for more than 365 days, gives third before any count is looked at,
    // so a large old total cannot bring a provider closer.
    if (!s.lastAt || asOf.value - s.lastAt->value > 365) return Ring::third;
    // The counts may come from a forged file.
    std::int64_t n = saturatingAdd(saturatingAdd(s.calls, s.msgs), s.calendarEvents);
    if (n > 3) return Ring::inner;
    if (n >= 1) return Ring::second;
    return Ring::third;
}

// Runs from the strongest evidence to the weakest: credentials, then trade words, then a card
// without a person's name. The returned text is shown as the reason, so the order also decides
// which wording the user sees.
std::optional<std::string> providerHit(const ContactRecord& record) {
    const std::string organization = record.org();
    const std::string given = record.given();
    const std::string family = record.family();

    auto titleWords = NameNormalizer::tokens(record.title() + " " + record.nameSuffix);
    // Used for the long credentials only, and includes the middle name, so letters typed into any
    // name field are found.
    auto nameWords = NameNormalizer::tokens(
        joinedWithSpaces({record.givenName, record.middleName, record.familyName, organization}));
    std::vector<std::string> titleAndName = titleWords;
    titleAndName.insert(titleAndName.end(), nameWords.begin(), nameWords.end());
    if (auto word = firstShared(titleAndName, credentialWords()))
        return asciiUpper(*word) + " in the name or title";
    // Only the title and suffix are searched here: a title of "RN" is a hit, while a given name
    // "Do" is not.
    if (auto word = firstShared(titleWords, shortCredentialWords()))
        return asciiUpper(*word) + " in the name or title";

    auto businessWords = NameNormalizer::tokens(joinedWithSpaces({organization, given, family}));
    if (auto word = firstShared(businessWords, providerWords())) {
        // A person's family name without an organisation: "Tax" is then more likely a name.
        if (!organization.empty() || family.empty())
            return "\u201C" + capitalized(*word) + "\u201D in the name";
    }
    if (!organization.empty() && !record.hasPersonName()) return "A business card with no person's name";
    return std::nullopt;
}

// Rule order is the behaviour: each test may assume that all earlier ones failed, so moving one
// changes the answers of those after it. An empty result means that no rule applied or that the
// flags forbid a suggestion.
std::vector<Suggestion> suggest(const PersonFacts& facts, const MemberFacts& member, DayNumber asOf) {
    if (facts.flags.contains(PersonFlags::remembered) || facts.flags.contains(PersonFlags::doNotContact))
        return {};

    const SignalTotals& s = facts.signals;
    const ContactRecord& record = facts.record;
    const Ring e = ring(facts, asOf);
    // Relatives are never placed farther than second, even after years without contact; only inner
    // survives from the computed ring.
    const Ring f = e == Ring::inner ? Ring::inner : Ring::second;
    const Ring p = providerRing(s, asOf);

    if (facts.relationToMember == RelationKind::family)
        return {made(Layer::family, f, "Listed as family on your card")};
    if (facts.relationToMember == RelationKind::business)
        return {made(Layer::business, e, "Listed as a colleague on your card")};
    if (facts.relationToMember == RelationKind::friend_)
        return {made(Layer::friend_, e, "Listed as a friend on your card")};
    if (facts.sharedHandle == HandleKind::phone) return {made(Layer::family, f, "Shares your home number")};
    if (facts.sharedHandle == HandleKind::email) return {made(Layer::family, f, "Shares your email address")};
    // member.surnames holds normalized names, so this side needs the same normalization. The check
    // for an empty name keeps cards without a family name from being looked up.
    std::string surname = NameNormalizer::normalize(record.family());
    if (!surname.empty() && member.surnames.count(surname))
        return {made(Layer::family, f, "Shares your family name")};
    // Comes after the family rules, so a sister whose suffix is "MD" stays in family, and before
    // the work rules, so a dentist's practice is not taken for an employer.
    if (auto hit = providerHit(record)) return {made(Layer::providers, p, *hit)};
    // One to three calls, all outgoing, with no messages or calendar events. A fourth call or one
    // incoming call fails the test, and the person may still match a later rule.
    if (s.calls >= 1 && s.calls <= 3 && s.callsOut == s.calls && s.msgs == 0 && s.calendarEvents == 0)
        return {made(Layer::providers, p, "A few calls a year, all from you")};

    const std::int64_t events = s.calendarEvents;
    // all_of is true for an empty set, so without the first test a person with no known account
    // would count as work only.
    const bool onlyWork = !facts.containerTypes.empty() &&
                          std::all_of(facts.containerTypes.begin(), facts.containerTypes.end(),
                                      [](SourceAccountType t) { return t == SourceAccountType::exchange; });
    auto domains = workDomainsOf(record);
    const bool sharesDomain = std::any_of(domains.begin(), domains.end(), [&](const std::string& d) {
        return member.workDomains.count(d) > 0;
    });
    // The calendar part is enough with a single weekday event, but only when the card also names
    // an organisation or a title. Otherwise no branch below returns, and the later weekday rule
    // asks for three events.
    const bool workTest =
        onlyWork || sharesDomain || (events >= 1 && atLeastSixTenths(s.calendarWeekdayDay, events));
    if (workTest) {
        const std::string organization = record.org();
        if (!organization.empty()) return {made(Layer::business, e, "Works at " + organization)};
        if (!record.title().empty()) return {made(Layer::business, e, "Has a job title on the card")};
        if (sharesDomain) return {made(Layer::business, e, "Shares your work email domain")};
        if (onlyWork) return {made(Layer::business, e, "Only in your work account")};
    }

    // With no events this is true, since 0 >= 0, so each rule that uses it also sets a minimum
    // number of events. Three of five events just pass.
    const bool eveningWeekend = atLeastSixTenths(s.calendarEveningWeekend, events);
    // Two events are enough here, but anyone met one to one or texting both ways is left to the
    // later rules, where three such events can give friend.
    if (events >= 2 && s.calendarRecurringGroup < 2 && s.calendarDyadic == 0 && eveningWeekend && !twoWay(s))
        return {made(Layer::social, e, "You meet at evening and weekend events")};
    if (events >= 3 && atLeastSixTenths(s.calendarWeekdayDay, events))
        return {made(Layer::business, e, "You meet on weekdays, in work hours")};
    if (events >= 3 && eveningWeekend && s.calendarRecurringGroup < 2)
        return {made(Layer::friend_, e, "You meet in the evenings and on weekends")};
    if (events >= 3 && eveningWeekend && s.calendarRecurringGroup >= 2)
        return {made(Layer::community, e, "You meet in a recurring group")};
    if (s.groupChats >= 2 && !twoWay(s))
        return {made(Layer::community, e, "In " + formatWholeNumber(s.groupChats) + " of your group chats")};
    // From here on the evidence is thin, so the suggestions are marked as guesses.
    if (twoWay(s) && s.msgs >= 20)
        return {made(Layer::friend_, e, "You text each other", SuggestionConfidence::guess)};
    // One to three outgoing calls without calendar events were already taken by the provider rule,
    // so this sees four or more, or fewer alongside events.
    if (s.calls >= 1 && s.callsOut == s.calls && s.msgs == 0)
        return {made(Layer::business, e, "Calls only from you", SuggestionConfidence::guess)};
    return {};
}

}  // namespace KindRules

void to_json(nlohmann::json& json, PersonFlags value) {
    json = value.rawValue;
}

// Bits that have no named flag are kept as read, so they survive a read and write.
void from_json(const nlohmann::json& json, PersonFlags& value) {
    value = PersonFlags(json::integerFrom(json));
}

void to_json(nlohmann::json& json, RelationKind value) {
    json = std::string(rawValue(value));
}

// Both failures throw before value is assigned, so the caller's kind stays as it was.
void from_json(const nlohmann::json& json, RelationKind& value) {
    if (!json.is_string()) throw json::JsonError("json: relation kind is not a string");
    auto found = relationKindFromRawValue(json.get_ref<const std::string&>());
    if (!found) throw json::JsonError("json: unknown relation kind " + json.get<std::string>());
    value = *found;
}

}  // namespace plimsy

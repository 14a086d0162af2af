/*
 * Builds the people, businesses, groups and numbers of a sample from its options, and the texts
 * and blobs that fill its rows. makeWorld draws random people, overwrites the first twelve with
 * fixed shapes, then hands out cards, activity weights and group chats, each step reading what the
 * earlier ones set. Draws come from seeded streams in code order, so adding or moving one changes
 * the later values for the same seed. The shapes are known by their index in the people list,
 * which several steps rely on, so that list must keep its order.
 */
#include "tools/sample-source/sample_world.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "tools/sample-source/sample_outside_names.h"

namespace plimsy::sample_source {

namespace {

const std::vector<std::string> kFirstNames = {
    "Ava",   "Ben",    "Chloé",  "Dev",    "Elena",  "Farid",     "Grace", "Hiro",  "Isla",   "Jonas",
    "Kemi",  "Liam",   "Maya",   "Noah",   "Olga",   "Priya",     "Quinn", "Rosa",  "Sam",    "Tariq",
    "Uma",   "Victor", "Wen",    "Ximena", "Yusuf",  "Zoë",       "Amara", "Bruno", "Carmen", "Dmitri",
    "Esme",  "Felix",  "Gita",   "Hugo",   "Ines",   "José",      "Kai",   "Lena",  "Mateo",  "Nia",
    "Oscar", "Paula",  "Rafael", "Sofia",  "Theo",   "Valentina", "Will",  "Yara",  "Zane",   "Aiko",
    "Bea",   "Caleb",  "Daria",  "Emil",   "Fatima", "Gabe",      "Hana",  "Ivan",  "Jade",   "Kofi",
    "Lucia", "Marcus", "Nora",   "Omar",   "Pia",    "Ruth",      "Søren", "Tess",  "Ulla",   "Vik"};

const std::vector<std::string> kLastNames = {
    "Abbott",    "Baptiste", "Castillo", "Dubois",    "Eriksen",  "Fischer",  "García",  "Haddad",
    "Ito",       "Jensen",   "Kowalski", "Lindqvist", "Moreau",   "Nakamura", "Okafor",  "Patel",
    "Quintero",  "Rossi",    "Schmidt",  "Tanaka",    "Ueda",     "Varga",    "Walsh",   "Xu",
    "Yilmaz",    "Zhang",    "Adeyemi",  "Brennan",   "Chen",     "Delgado",  "Evans",   "Fontaine",
    "Gallagher", "Hughes",   "Iyer",     "Jovanović", "Khan",     "Larsen",   "Mendes",  "Novak",
    "O'Brien",   "Park",     "Reyes",    "Silva",     "Thompson", "Urquhart", "Vogel",   "Whitaker",
    "Yamamoto",  "Zimmer",   "Alvarez",  "Bauer",     "Cohen",    "Dias",     "Ekström", "Ferreira",
    "Greene",    "Horvat",   "Ivanova",  "Keller"};

const std::vector<std::string> kCompanies = {
    "Northside Dental", "Harbor Plumbing",  "Elm Street Vet",    "Bluebird Bakery", "Summit Physio",
    "Lakeview Garage",  "Cedar Pediatrics", "Parkside Pharmacy", "Ridge Insurance", "Canal Street Books"};

const std::vector<std::string> kJobTitles = {"Engineer",  "Designer", "Teacher",         "Nurse",
                                             "Architect", "Chef",     "Product Manager", "Lawyer"};

const std::vector<std::string> kGroupNames = {
    "Family",        "Book club", "Climbing crew", "Lake weekend",  "Soccer parents", "Thursday dinner",
    "Band practice", "Road trip", "Neighbours",    "Wedding party", "Running club",   "Old team"};

const std::vector<std::string> kWords = {
    "hey",      "are",  "we",     "still",   "on",       "for",   "tonight", "running", "late",   "see",
    "you",      "soon", "thanks", "so",      "much",     "that",  "was",     "great",   "call",   "me",
    "when",     "free", "just",   "landed",  "coffee",   "at",    "ten",     "sounds",  "good",   "can't",
    "wait",     "lol",  "the",    "kids",    "dinner",   "is",    "ready",   "where",   "parked", "happy",
    "birthday", "miss", "ok",     "perfect", "tomorrow", "maybe", "next",    "week",    "love",   "it",
    "photos",   "from", "trip",   "train",   "delayed"};

// Area codes for the user's own region; most contacts live near the user.
const std::vector<std::string> kLocalAreaCodes = {"415", "510", "650", "408", "628"};

// First digit 2 to 9, middle digit 0 to 8 and last digit 0 to 9 make 720 codes; leaving out the
// eight that end in 11 gives 712. NumberPool::sequential indexes this list, so its order decides
// which numbers come next.
std::vector<std::string> allAreaCodes() {
    std::vector<std::string> codes;
    for (int a = 2; a <= 9; ++a) {
        for (int b = 0; b <= 8; ++b) {
            for (int c = 0; c <= 9; ++c) {
                if (b == 1 && c == 1) continue;  // N11 service codes
                codes.push_back(std::to_string(a) + std::to_string(b) + std::to_string(c));
            }
        }
    }
    return codes;
}

// Kept as text, so leading zeros survive and the length is exactly the count.
std::string digits(SampleRandom& random, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + random.below(10));
    return s;
}

// Hands out phone numbers that are unique within one world. It draws from its owner's random
// stream by reference, so asking for a number also moves that stream on, and the stream has to
// outlive the pool.
class NumberPool {
public:
    explicit NumberPool(SampleRandom& random) : random_(random), areaCodes_(allAreaCodes()) {}

    PhoneNumber us(bool local) {
        for (int attempt = 0; attempt < 64; ++attempt) {
            // A local request tries the nearby area codes four times and then any code, since the
            // five local codes hold just 500 numbers between them.
            const bool near = local && attempt < 4;
            const std::string& area = near ? random_.pick(kLocalAreaCodes) : random_.pick(areaCodes_);
            // Adding 100 keeps the tail at three digits: a draw of 34 in area 415 gives
            // 4155550134.
            PhoneNumber n{Country::us, area + "5550" + std::to_string(100 + random_.below(100))};
            if (take(n)) return n;
        }
        return sequential(Country::us);
    }
    // National numbers are held without the leading 0. The UK ones have ten digits, the French
    // ones nine.
    PhoneNumber ukLandline() { return drawn(Country::uk, "2079460", 3); }
    PhoneNumber ukMobile() { return drawn(Country::uk, "7700900", 3); }
    PhoneNumber frMobile() { return drawn(Country::fr, "63998", 4); }

private:
    PhoneNumber drawn(Country country, const std::string& prefix, int tail) {
        for (int attempt = 0; attempt < 64; ++attempt) {
            PhoneNumber n{country, prefix + digits(random_, tail)};
            if (take(n)) return n;
        }
        // After 64 draws that were all taken the result is a US number, so callers must read the
        // country from the number and not assume the one they asked for.
        return us(false);
    }
    // When the drawn ranges are crowded: walk the reserved US block in order, then other exchanges.
    PhoneNumber sequential(Country) {
        while (true) {
            // Goes through all area codes before moving to the next line number: k = 0 gives
            // 2005550100, k = 711 is the last area code, and k = 712 gives 2005550101. The counter
            // moves on even when a number is taken, so no candidate is tried twice in this stage.
            const size_t k = next_++;
            const std::string& area = areaCodes_[k % areaCodes_.size()];
            const size_t block = k / areaCodes_.size();
            std::string line;
            if (block < 100) {
                line = "5550" + std::to_string(100 + block);
            } else {
                // Reached once 712 codes times 100 lines are used up. The exchange runs from 200
                // to 899, and adding 10000 before cutting the first digit pads the line to four
                // digits: rest = 7 gives 200 and 0007.
                const size_t rest = block - 100;
                line = std::to_string(200 + (rest / 10000) % 700) +
                       std::to_string(10000 + rest % 10000).substr(1);
            }
            PhoneNumber n{Country::us, area + line};
            if (take(n)) return n;
        }
    }
    // Marks the number as used and tells whether it was free. The key includes the country code,
    // so equal national digits in two countries do not clash.
    bool take(const PhoneNumber& n) { return used_.insert(n.e164()).second; }

    SampleRandom& random_;
    std::vector<std::string> areaCodes_;
    std::set<std::string> used_;
    size_t next_ = 0;
};

// The first `count` characters of a UTF-8 text.
std::string utf8Prefix(const std::string& text, size_t count) {
    size_t end = 0;
    for (size_t seen = 0; end < text.size() && seen < count; ++seen) {
        // Takes a lead byte and then its continuation bytes (10xxxxxx), so no character is cut in
        // half: three characters of "Zoë" are four bytes.
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

// Latin letters only, for e-mail local parts.
std::string asciiName(const std::string& name) {
    std::string out;
    // Bytes are read as unsigned because isalpha is undefined for negative values. In the default
    // C locale both bytes of an accented letter are dropped, so "Chloé" becomes "chlo".
    for (unsigned char c : name) {
        if (std::isalpha(c)) out += static_cast<char>(std::tolower(c));
    }
    // Keeps the local part from being empty when no letter is left.
    return out.empty() ? "x" : out;
}

const std::vector<std::string> kDomains = {"example.com", "example.org", "example.net", "mail.example",
                                           "work.example"};

// Makes an address not yet in the used set and adds it there. Ava Chen becomes ava.chen, achen or
// avac at one of the domains.
std::string emailFor(SampleRandom& random, const Person& p, std::set<std::string>& used) {
    for (int attempt = 0;; ++attempt) {
        std::string local;
        switch (random.below(3)) {
            case 0:
                local = asciiName(p.first) + "." + asciiName(p.last);
                break;
            case 1:
                local = asciiName(p.first).substr(0, 1) + asciiName(p.last);
                break;
            default:
                local = asciiName(p.first) + asciiName(p.last).substr(0, 1);
                break;
        }
        // From the second try on a number is added. Its lower bound grows with each attempt, so
        // the search reaches an unused address however many people share a name.
        if (attempt > 0) local += std::to_string(attempt + random.below(90));
        std::string address = local + "@" + random.pick(kDomains);
        if (used.insert(address).second) return address;
    }
}

// Holds the world while it is being filled, with the one random stream behind all the steps. The
// steps must run in the order makeWorld calls them.
struct Builder {
    const SampleSourceOptions& o;
    World& world;
    SampleRandom random;
    NumberPool numbers;
    std::set<std::string> emails;

    // The pool keeps a reference to this object's stream, so a copied Builder would have a pool
    // that still draws from the first one.
    Builder(const SampleSourceOptions& options, World& w)
        : o(options), world(w), random(options.seed, "people"), numbers(random) {}

    // Book 0 exists even without source books, which are numbered from 1. A preferred book is
    // lowered to the last one there is: with one source book, sourceBook(2) is 1.
    int books() const { return 1 + std::max(0, o.sourceBooks); }
    int sourceBook(int preferred) const { return std::min(preferred, books() - 1); }

    // Picks how the number is written on a card. A foreign number gets style 0 in about 83% of
    // cases: 75% directly, plus a third of the remaining 25%.
    Phone phone(PhoneNumber n, PhoneKind kind) {
        Phone p;
        p.number = std::move(n);
        p.kind = kind;
        // International friends are usually saved with the country code; local ones in any form.
        p.cardStyle = p.number.country == Country::us
                          ? static_cast<int>(random.below(PhoneNumber::styles))
                          : (random.chance(0.75) ? 0 : static_cast<int>(random.below(3)));
        return p;
    }

    // Draws one person with phones, addresses, card details and habits. Whether they are saved,
    // and how busy they are, is decided later by assignCards and assignActivity.
    Person randomPerson() {
        Person p;
        p.first = random.pick(kFirstNames);
        p.last = random.pick(kLastNames);
        const double where = random.unit();
        // The two draws are cut into shares: 85% US, 8% UK and 7% France, then 5% with no phone,
        // 70% with one, 20% with two and 5% with three.
        const Country country = where < 0.85 ? Country::us : where < 0.93 ? Country::uk : Country::fr;
        const double count = random.unit();
        const int phones = count < 0.05 ? 0 : count < 0.75 ? 1 : count < 0.95 ? 2 : 3;
        for (int i = 0; i < phones; ++i) {
            // Only the first number can be foreign; further ones are US numbers.
            PhoneNumber n = country == Country::us || i > 0
                                ? numbers.us(true)
                                : (country == Country::uk ? numbers.ukMobile() : numbers.frMobile());
            const PhoneKind kind = i == 0 ? (random.chance(0.5) ? PhoneKind::iPhone : PhoneKind::mobile)
                                          : (random.chance(0.5) ? PhoneKind::home : PhoneKind::work);
            p.phones.push_back(phone(std::move(n), kind));
        }
        const double mails = random.unit();
        // Someone without a phone gets exactly one address, so that there is a way to reach them.
        // The others have none, one or two in shares of 50%, 40% and 10%.
        const int emailCount = phones == 0 ? 1 : mails < 0.5 ? 0 : mails < 0.9 ? 1 : 2;
        for (int i = 0; i < emailCount; ++i) p.emails.push_back(emailFor(random, p, emails));
        p.emailMixedCaseOnCard = random.chance(0.15);
        if (random.chance(0.10)) p.nickname = utf8Prefix(p.first, 3);
        if (random.chance(0.05)) p.middle = random.pick(kFirstNames);
        if (random.chance(0.15)) {
            p.company = random.pick(kCompanies);
            p.jobTitle = random.pick(kJobTitles);
        }
        if (random.chance(0.06) && !p.phones.empty())
            p.phones.back().extension = std::to_string(random.range(10, 999));
        p.fromMePercent = random.range(25, 60);
        const double era = random.unit();
        if (era < 0.15) {
            p.activeTo = 0.2 + 0.6 * random.unit();  // drifted away
        } else if (era < 0.30) {
            p.activeFrom = 0.3 + 0.6 * random.unit();  // met recently
        }
        // Without a phone the e-mail address is the one handle left, so this must be true.
        p.viaEmail = p.phones.empty() || random.chance(0.08);
        p.smsTwin = !p.phones.empty() && random.chance(0.3);
        // smsTwin is tested first because it implies a phone, which makes reading phones[0] valid.
        p.smsTwinNational = p.smsTwin && p.phones[0].number.country == Country::us && random.chance(0.2);
        p.secondPhoneChat = p.phones.size() > 1 && random.chance(0.3);
        return p;
    }

    // The first people are fixed shapes, so even the smallest sample holds every case worth reading.
    void shapePeople() {
        // randomPerson has already filled these people, so a field not set here keeps its drawn
        // value, and the numbers and addresses replaced here stay marked as used.
        auto& people = world.people;
        // Null when the sample is too small, which skips that shape alone: with three people,
        // shapes 0 to 2 are applied.
        auto shape = [&](size_t i) -> Person* { return i < people.size() ? &people[i] : nullptr; };
        if (Person* p = shape(0)) {  // several numbers on one card
            // A braced list is evaluated from left to right, so the draws inside it have a fixed
            // order and the result is repeatable.
            p->phones = {phone(numbers.us(true), PhoneKind::iPhone), phone(numbers.us(true), PhoneKind::home),
                         phone(numbers.us(false), PhoneKind::work)};
            p->phones[0].cardStyle = 0;  // "+1 (415) 555-0134"
            p->phones[1].cardStyle = 3;  // "415-555-0134"
            p->phones[2].cardStyle = 1;  // "(212) 555-0101"
            if (p->emails.empty()) p->emails.push_back(emailFor(random, *p, emails));
            p->viaEmail = false;
            p->smsTwin = true;
            p->smsTwinNational = false;
            p->secondPhoneChat = true;
            p->activeFrom = 0;
            p->activeTo = 1;
            p->photo = 1;
            p->postal = 2;
        }
        if (Person* p = shape(1)) {  // abroad: UK landline and mobile, saved in international form
            p->phones = {phone(numbers.ukMobile(), PhoneKind::mobile),
                         phone(numbers.ukLandline(), PhoneKind::home)};
            p->phones[0].cardStyle = 0;  // "+44 7700 900123"
            p->phones[1].cardStyle = 0;  // "+44 20 7946 0958"
            p->photo = 2;
            p->postal = 1;
            p->viaEmail = false;
            p->smsTwin = false;
            p->activeFrom = 0;
            p->activeTo = 1;
        }
        if (Person* p = shape(2)) {  // e-mail only, written in mixed case on the card
            p->phones.clear();
            if (p->emails.empty()) p->emails.push_back(emailFor(random, *p, emails));
            p->emailMixedCaseOnCard = true;
            p->viaEmail = true;
            // Both flags describe chats on a phone number, and this person has none left.
            p->smsTwin = false;
            p->secondPhoneChat = false;
            p->activeFrom = 0;
            p->activeTo = 1;
        }
        if (Person* p = shape(3)) {  // unsaved, texts a lot; also an SMS row in the national form
            // Being unsaved is not set here: assignCards leaves out people 3, 4 and 8 by index.
            // Moving a shape means changing its lists, the weights in assignActivity and the first
            // group's members in makeGroups too.
            p->phones = {phone(numbers.us(true), PhoneKind::mobile)};
            p->emails.clear();
            p->viaEmail = false;
            p->smsTwin = true;
            p->smsTwinNational = true;
            p->secondPhoneChat = false;
            p->activeFrom = 0.5;
            p->activeTo = 1;
        }
        if (Person* p = shape(4)) {  // unsaved, only in a group chat, where they never write
            p->phones = {phone(numbers.us(true), PhoneKind::mobile)};
            p->silent = true;
            p->emails.clear();
            p->viaEmail = false;
            p->smsTwin = false;
        }
        if (Person* p = shape(5)) {  // two cards, the number written differently on each
            // The drawn numbers are kept when there are some. The second card itself comes from
            // assignCards, which puts this person first in line for one.
            if (p->phones.empty()) p->phones.push_back(phone(numbers.us(true), PhoneKind::mobile));
            p->photo = 3;
            p->postal = 0;
            p->viaEmail = false;
            p->activeFrom = 0;
            p->activeTo = 1;
        }
        if (shape(6) != nullptr && shape(7) != nullptr) {  // a household sharing one landline
            // Drawn once and copied to both people, because the pool does not give out the same
            // number twice.
            const Phone landline = phone(numbers.us(true), PhoneKind::home);
            Person& a = people[6];
            Person& b = people[7];
            // Any addresses of b were drawn before this, so they can still carry the earlier last
            // name.
            b.last = a.last;
            a.phones = {phone(numbers.us(true), PhoneKind::iPhone), landline};
            b.phones = {phone(numbers.us(true), PhoneKind::mobile), landline};
            // Moves the style of the shared number three places on, wrapping after the last.
            b.phones[1].cardStyle = (landline.cardStyle + 3) % PhoneNumber::styles;
            for (Person* p : {&a, &b}) {
                p->viaEmail = false;
                p->secondPhoneChat = false;
                p->activeFrom = 0;
                p->activeTo = 1;
            }
        }
        if (Person* p = shape(8)) {  // unsaved, only ever calls
            // That this person never messages comes from assignActivity, whose list of message
            // weights leaves out index 8.
            p->phones = {phone(numbers.us(false), PhoneKind::mobile)};
            p->emails.clear();
            p->viaEmail = false;
            p->smsTwin = false;
            p->activeFrom = 0;
            p->activeTo = 1;
        }
        if (Person* p = shape(9)) {  // French mobile and a US office number with an extension
            p->phones = {phone(numbers.frMobile(), PhoneKind::mobile),
                         phone(numbers.us(false), PhoneKind::work)};
            p->phones[0].cardStyle = 0;  // "+33 6 39 98 12 34"
            p->phones[1].extension = "204";
            p->viaEmail = false;
            p->smsTwin = false;
            p->secondPhoneChat = false;
            p->activeFrom = 0;
            p->activeTo = 1;
        }
        if (Person* p = shape(10)) {  // saved with the number only, long ago, without a date
            p->namelessCard = true;
            p->undatedCard = true;
            p->phones = {phone(numbers.us(true), PhoneKind::mobile)};
            p->emails.clear();
            p->viaEmail = false;
        }
        if (Person* p = shape(11)) {  // an old friend: lots of messages, all long ago
            if (p->phones.empty()) p->phones.push_back(phone(numbers.us(true), PhoneKind::mobile));
            p->viaEmail = false;
            p->activeFrom = 0;
            p->activeTo = 0.35;
            p->photo = 0;
            p->postal = 3;
        }
    }

    // Splits the requested number of cards between the user, businesses, second cards and people.
    // For 60 cards that is 1 for the user, 60 / 25 = 2 businesses, 60 / 30 = 2 second cards and 55
    // people.
    void assignCards() {
        auto& people = world.people;
        const int n = static_cast<int>(people.size());
        int cards = std::max(0, o.cards);
        const int meCards = cards >= 4 ? 1 : 0;
        int orgCards = cards >= 6 ? std::max(1, cards / 25) : 0;
        int dupCards = cards >= 8 ? std::max(1, cards / 30) : 0;
        int personCards = cards - meCards - orgCards - dupCards;

        const std::set<int> forcedUnsaved = {3, 4, 8};
        const std::vector<int> forcedSaved = {0, 1, 2, 5, 6, 7, 9, 10, 11};
        int unsavedShapes = 0;
        for (int i : forcedUnsaved) unsavedShapes += i < n ? 1 : 0;
        // There may be fewer people to save than cards for them, and the surplus goes to
        // businesses. With 40 people and 60 cards, 37 people can be saved, so 55 - 37 = 18 more
        // cards bring the businesses from 2 to 20.
        if (personCards > n - unsavedShapes) {
            orgCards += personCards - (n - unsavedShapes);
            personCards = n - unsavedShapes;
        }
        // The shapes that need a card come first, so a small number of cards goes to them before
        // any random person. With 8 cards there are 5 for people, and shapes 0, 1, 2, 5 and 6 get
        // them.
        std::vector<int> order;
        for (int i : forcedSaved) {
            if (i < n) order.push_back(i);
        }
        std::vector<int> rest;
        for (int i = 0; i < n; ++i) {
            if (forcedUnsaved.count(i) == 0 &&
                std::find(forcedSaved.begin(), forcedSaved.end(), i) == forcedSaved.end()) {
                rest.push_back(i);
            }
        }
        random.shuffle(rest);
        order.insert(order.end(), rest.begin(), rest.end());

        for (int k = 0; k < personCards && k < static_cast<int>(order.size()); ++k) {
            Person& p = people[static_cast<size_t>(order[static_cast<size_t>(k)])];
            p.saved = true;
            p.cardBook = pickBook();
        }
        // Overrides the book drawn in the loop for the shapes, so they sit in known books.
        // sourceBook lowers the choice when there are fewer books, down to book 0 when there is no
        // other.
        if (n > 9) people[9].cardBook = 0;
        if (n > 2) people[2].cardBook = sourceBook(2);
        for (int i : {0, 1, 5, 6, 7, 10, 11}) {
            if (i < n) people[static_cast<size_t>(i)].cardBook = sourceBook(1);
        }

        // Second cards: the first one for shape 5, then random saved people.
        std::vector<size_t> saved;
        for (size_t i = 0; i < people.size(); ++i) {
            if (people[i].saved && i != 5) saved.push_back(i);
        }
        random.shuffle(saved);
        // Put in front after the shuffle, so that a single second card goes to person 5.
        if (people.size() > 5 && people[5].saved) saved.insert(saved.begin(), 5);
        for (int k = 0; k < dupCards && k < static_cast<int>(saved.size()); ++k) {
            Person& p = people[saved[static_cast<size_t>(k)]];
            if (books() == 1 || random.chance(0.3)) {
                p.duplicateBook = p.cardBook;
            } else {
                // The offset runs from 1 to books() - 1, so the result is a different book. With
                // three books and a first card in book 2, a draw of 0 gives book 0 and a draw of 1
                // gives book 1.
                p.duplicateBook =
                    (p.cardBook + 1 + static_cast<int>(random.below(static_cast<uint64_t>(books() - 1)))) %
                    books();
            }
        }
        // The first card of person 5 is in book 1, so the second goes to book 2, or to book 0 when
        // there are just two.
        if (people.size() > 5 && people[5].saved && books() > 1) {
            people[5].duplicateBook = books() > 2 ? 2 : 0;
        }
        // Second cards that found no saved person become business cards as well.
        if (dupCards > static_cast<int>(saved.size())) orgCards += dupCards - static_cast<int>(saved.size());

        // Businesses with cards, then callers nobody saved.
        for (int k = 0; k < orgCards; ++k) {
            Person b;
            b.business = true;
            b.saved = true;
            b.company = kCompanies[static_cast<size_t>(k) % kCompanies.size()];
            // The ten names are reused with a number: k = 10 gives "Northside Dental 2".
            if (k >= static_cast<int>(kCompanies.size()))
                b.company += " " + std::to_string(k / kCompanies.size() + 1);
            b.phones = {phone(numbers.us(true), PhoneKind::main)};
            b.phones[0].cardStyle = 1;
            b.cardBook = sourceBook(1);
            b.callWeight = 5000 + random.below(25000);
            b.fromMePercent = 50;
            world.businesses.push_back(std::move(b));
        }
        // One unsaved caller for every 15 people, and at least one: 60 people give 4.
        const int callers = std::max(1, n / 15);
        for (int k = 0; k < callers; ++k) {
            Person c;
            c.business = true;
            c.phones = {phone(numbers.us(false), PhoneKind::main)};
            c.callWeight = 2000 + random.below(8000);
            c.fromMePercent = 0;
            world.businesses.push_back(std::move(c));
        }
        if (meCards > 0) {
            world.me.me = true;
            world.me.saved = true;
            world.me.first = "Robin";
            world.me.last = "Avery";
            world.me.phones = {phone(numbers.us(true), PhoneKind::iPhone)};
            world.me.phones[0].cardStyle = 0;
            world.me.emails = {"robin.avery@example.com"};
            world.me.cardBook = 0;
        }
    }

    // With three or more books, 5% of cards go to book 0, 75% to book 1 and the rest evenly to the
    // others. With two, book 1 takes the remaining 95%.
    int pickBook() {
        if (books() == 1) return 0;
        const double r = random.unit();
        if (r < 0.05) return 0;
        if (books() == 2 || r < 0.80) return 1;
        return 2 + static_cast<int>(random.below(static_cast<uint64_t>(books() - 2)));
    }

    // Sets how much each person messages and calls, as relative weights. It reads the saved flag,
    // so it has to follow assignCards.
    void assignActivity() {
        auto& people = world.people;
        std::vector<size_t> messaged;
        for (size_t i = 12; i < people.size(); ++i) {
            if (random.chance(people[i].saved ? 0.45 : 0.5)) messaged.push_back(i);
        }
        random.shuffle(messaged);
        for (size_t rank = 0; rank < messaged.size(); ++rank) {
            Person& p = people[messaged[rank]];
            // The weight falls with the rank, giving a few busy chats and a long tail: rank 0 gets
            // 250000, rank 1 gets 200000 and rank 6 gets 100000.
            p.messageWeight = 1000000 / (rank + 4);
            // Strangers write far less: an unsaved person at rank 0 drops from 250000 to 31250.
            // The lower bound of 1 keeps the weight from reaching zero.
            if (!p.saved) p.messageWeight = std::max<uint64_t>(1, p.messageWeight / 8);
        }
        // Shapes 4 and 8 are missing because one appears in a group chat alone and the other just
        // calls. The first loop starts at 12, so it gives them no weight either.
        const std::vector<std::pair<size_t, uint64_t>> shapeWeights = {
            {0, 1000000}, {1, 300000}, {2, 200000}, {3, 250000}, {5, 150000},
            {6, 120000},  {7, 100000}, {9, 80000},  {10, 50000}, {11, 400000}};
        for (const auto& [i, w] : shapeWeights) {
            if (i < people.size()) people[i].messageWeight = w;
        }
        for (size_t i = 0; i < people.size(); ++i) {
            Person& p = people[i];
            if (i < 12) {
                static const uint64_t calls[12] = {100000, 20000, 30000, 10000, 0,    15000,
                                                   25000,  5000,  40000, 8000,  4000, 30000};
                p.callWeight = calls[i];
            } else if (p.messageWeight > 0) {
                // Adding 1 keeps the call weight above zero for people whose message weight is
                // below 8.
                p.callWeight = random.chance(0.6) ? p.messageWeight / 8 + 1 : 0;
            } else if (random.chance(0.08)) {
                p.callWeight = 1000 + random.below(20000);
            }
        }
    }

    void makeGroups() {
        auto& people = world.people;
        std::vector<size_t> candidates;
        WeightedPick pick;
        for (size_t i = 0; i < people.size(); ++i) {
            // Person 4 has no message weight and is let in by index. A tenth of the unsaved people
            // from 12 on can also join without having a chat of their own.
            if (people[i].messageWeight > 0 || i == 4 ||
                (i >= 12 && !people[i].saved && random.chance(0.1))) {
                candidates.push_back(i);
                // Added in step with candidates, so the index that pick returns is an index into
                // that list. The extra 20 gives people without messages a chance: 1000000 becomes
                // 1020 and 0 becomes 20.
                pick.add(people[i].messageWeight / 1000 + 20);
            }
        }
        for (int g = 0; g < o.groupChats && candidates.size() >= 2; ++g) {
            GroupChat chat;
            const double r = random.unit();
            // Group 0 is named, group 1 has no name and group 2 has blanks. Later groups are named
            // in 40% of cases, blank in 10% and nameless otherwise; the twelve names repeat from
            // group 12 on.
            if (g == 0 || (g > 2 && r < 0.4)) {
                chat.name = kGroupNames[static_cast<size_t>(g) % kGroupNames.size()];
            } else if (g == 2 || (g > 2 && r > 0.9)) {
                chat.name = "  ";  // a name of blanks only
            }
            const size_t want = std::min<size_t>(candidates.size(), static_cast<size_t>(random.range(2, 8)));
            if (g == 0) {
                // The first group holds these shapes whatever size was drawn, which is what puts
                // person 4 into a chat. The check on the index covers samples too small to have
                // them.
                for (size_t i : {size_t{0}, size_t{3}, size_t{4}, size_t{2}}) {
                    if (i < people.size()) chat.members.push_back(i);
                }
            }
            // Busy people are picked again and again, and repeats are skipped. The limit on
            // attempts ends the search, so a group can stay smaller than wanted.
            for (int attempt = 0; chat.members.size() < want && attempt < 64; ++attempt) {
                const size_t who = candidates[pick.pick(random)];
                if (std::find(chat.members.begin(), chat.members.end(), who) == chat.members.end()) {
                    chat.members.push_back(who);
                }
            }
            world.groups.push_back(std::move(chat));
        }
        // About a third of all messages go to group chats, a few busy groups carrying most of them.
        uint64_t oneToOne = 0;
        for (const Person& p : people) oneToOne += p.messageWeight;
        std::vector<uint64_t> ranks(world.groups.size());
        // The weights start 500000, 333333, 250000. They are shuffled so that the busiest group
        // need not be the first one.
        for (size_t g = 0; g < ranks.size(); ++g) ranks[g] = 1000000 / (g + 2);
        random.shuffle(ranks);
        uint64_t rankTotal = 0;
        for (uint64_t r : ranks) rankTotal += r;
        // Scales the groups to half the one-to-one total, which is a third of everything: 3000000
        // for single chats gives 1500000 for groups out of 4500000. Without groups the total is
        // zero, and the test avoids dividing by it.
        const double scale =
            rankTotal == 0 ? 0.0 : static_cast<double>(oneToOne) * 0.5 / static_cast<double>(rankTotal);
        for (size_t g = 0; g < ranks.size(); ++g) {
            world.groups[g].weight =
                std::max<uint64_t>(1, static_cast<uint64_t>(static_cast<double>(ranks[g]) * scale));
        }
    }
};

}  // namespace

// The country code goes straight before the national digits, which carry no leading 0. NumberPool
// uses this form to tell numbers apart.
std::string PhoneNumber::e164() const {
    switch (country) {
        case Country::us:
            return "+1" + national;
        case Country::uk:
            return "+44" + national;
        case Country::fr:
            return "+33" + national;
    }
    return national;
}

// Writes the number the way a person might type it. The style is reduced to the forms the country
// has, so a larger style is still valid: a UK or French number has three, and style 4 gives the
// same as style 1.
std::string PhoneNumber::written(int style) const {
    const std::string& n = national;
    if (country == Country::us) {
        const std::string a = n.substr(0, 3), b = n.substr(3, 3), c = n.substr(6);
        switch (style % styles) {
            case 0:
                return "+1 (" + a + ") " + b + "-" + c;
            case 1:
                return "(" + a + ") " + b + "-" + c;
            case 2:
                return "+1" + n;
            case 3:
                return a + "-" + b + "-" + c;
            case 4:
                return a + "." + b + "." + c;
            case 5:
                return n;
            case 6:
                return "1 (" + a + ") " + b + "-" + c;
            default:
                return "+1 " + a + "-" + b + "-" + c;
        }
    }
    if (country == Country::uk) {
        const bool mobile = n[0] == '7';
        // A mobile splits after four digits and a landline after two: 7700900123 becomes "7700
        // 900123" and 2079460958 becomes "20 7946 0958".
        const std::string head = mobile ? n.substr(0, 4) : n.substr(0, 2);
        const std::string tail = mobile ? n.substr(4) : n.substr(2, 4) + " " + n.substr(6);
        switch (style % 3) {
            case 0:
                return "+44 " + head + " " + tail;
            case 1:
                return "0" + head + " " + tail;
            default:
                return "+44" + n;
        }
    }
    // Relies on nine digits: 639981234 gives 6 and then "39 98 12 34".
    const std::string pairs =
        n.substr(1, 2) + " " + n.substr(3, 2) + " " + n.substr(5, 2) + " " + n.substr(7, 2);
    switch (style % 3) {
        case 0:
            return "+33 " + n.substr(0, 1) + " " + pairs;
        case 1:
            return "0" + n.substr(0, 1) + " " + pairs;
        default:
            return "+33" + n;
    }
}

namespace {

// Replaces the names that are set and leaves the empty ones empty, so nobody gains a nickname or a
// company.
void giveOutsidePersonNames(Person& person) {
    for (std::string* name : {&person.first, &person.last, &person.nickname, &person.middle, &person.company})
        if (!name->empty()) *name = outsideName(*name);
}

// Made after the people are shaped, so their numbers, mail addresses and activity stay those of
// the plain sample.
void giveOutsideNames(World& world) {
    for (Person& person : world.people) giveOutsidePersonNames(person);
    for (Person& business : world.businesses) giveOutsidePersonNames(business);
    giveOutsidePersonNames(world.me);
    // find_first_not_of finds nothing in an empty name or one of blanks, so those chats stay as
    // they are.
    for (GroupChat& chat : world.groups)
        if (chat.name.find_first_not_of(' ') != std::string::npos) chat.name = outsideName(chat.name);
}

}  // namespace

// Builds the whole world for the options. The people are all added before shapePeople takes
// pointers into the list, because a growing vector would move them.
World makeWorld(const SampleSourceOptions& options) {
    World world;
    world.options = options;
    Builder builder(options, world);
    for (int i = 0; i < std::max(0, options.people); ++i) world.people.push_back(builder.randomPerson());
    builder.shapePeople();
    builder.assignCards();
    // Needs the saved flags from assignCards, and makeGroups in turn needs the message weights set
    // here.
    builder.assignActivity();
    builder.makeGroups();
    if (options.outsideNames) giveOutsideNames(world);

    // A stream of its own, so the short codes do not depend on how many draws the people took.
    SampleRandom codes(options.seed, "short codes");
    const int shortCodes = std::max(2, options.people / 60);
    std::set<std::string> seen;
    while (static_cast<int>(world.shortCodes.size()) < shortCodes) {
        std::string code = std::to_string(codes.range(20000, 99999));
        // Codes have five digits, and about 30% get a sixth. Repeats are refused by the set, so
        // the loop goes on until the count is reached: 300 people give 5 codes.
        if (codes.chance(0.3)) code += std::to_string(codes.below(10));
        if (seen.insert(code).second) world.shortCodes.push_back(code);
    }
    SampleRandom uuids(options.seed, "books");
    // One identifier per source book, so there is one fewer than books() counts; book 0 has none.
    for (int i = 0; i < std::max(0, options.sourceBooks); ++i) world.bookUuids.push_back(uuidText(uuids));
    return world;
}

std::string messageText(SampleRandom& random) {
    const int words = random.range(1, 12);
    std::string text;
    for (int i = 0; i < words; ++i) {
        if (i > 0) text += ' ';
        text += random.pick(kWords);
    }
    // Changing one byte is enough because each entry in the word list starts with an ASCII letter.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    static const char* endings[] = {"", ".", "!", "?", " 😊", " 👍"};
    text += endings[random.below(6)];
    return text;
}

std::string attributedBody(std::string_view text) {
    // The archived NSAttributedString the way Messages stores it (typedstream).
    static const char kHead[] =
        "\x04\x0bstreamtyped\x81\xe8\x03\x84\x01\x40\x84\x84\x84\x12NSAttributedString\x00\x84\x84\x08NSObjec"
        "t\x00"
        "\x85\x92\x84\x84\x84\x08NSString\x01\x94\x84\x01\x2b";
    static const char kTail[] =
        "\x92\x84\x84\x84\x0cNSDictionary\x00\x94\x84\x01i\x01\x92\x84\x96\x96\x1d__"
        "kIMMessagePartAttributeName\x86"
        "\x92\x84\x84\x84\x08NSNumber\x00\x84\x84\x07NSValue\x00\x94\x84\x01*\x84\x99\x99\x00\x86\x86\x86";
    // The arrays contain zero bytes, so the size is given explicitly; building from the pointer
    // alone would stop at the first one. The 1 taken off is the terminator of the literal.
    static const std::string head(kHead, sizeof kHead - 1);
    static const std::string tail(kTail, sizeof kTail - 1);
    std::string out = head;
    // A length below 128 is one byte. A larger one is the marker 0x81 and two bytes, low byte
    // first, so 300 is written as 81 2C 01; this form holds lengths up to 65535.
    auto putLength = [&out](size_t n) {
        if (n < 0x80) {
            out += static_cast<char>(n);
        } else {
            out += '\x81';
            out += static_cast<char>(n & 0xff);
            out += static_cast<char>((n >> 8) & 0xff);
        }
    };
    putLength(text.size());
    out += text;
    out += std::string("\x86\x84\x02iI\x01", 6);
    putLength(text.size());
    out += tail;
    return out;
}

// Takes 32 hex digits from two 64-bit draws, the highest four bits first, and sets the digits that
// mark a random UUID.
std::string uuidText(SampleRandom& random) {
    static const char* hex = "0123456789ABCDEF";
    const uint64_t a = random.next();
    const uint64_t b = random.next();
    std::string s;
    for (int i = 0; i < 32; ++i) {
        const uint64_t word = i < 16 ? a : b;
        unsigned nibble = static_cast<unsigned>((word >> (4 * (15 - i % 16))) & 0xf);
        if (i == 12) nibble = 4;                   // version 4
        if (i == 16) nibble = 8 | (nibble & 0x3);  // variant 10
        // The dash is added before the digit at that place, which gives groups of 8, 4, 4, 4 and
        // 12.
        if (i == 8 || i == 12 || i == 16 || i == 20) s += '-';
        s += hex[nibble];
    }
    return s;
}

// Starts like a binary property list: the header, a dictionary with one entry, references to
// objects 1 and 2, then the key and the value as ASCII strings. Eight random bytes follow, so
// blobs with the same key and value still differ in practice.
std::string plistBlob(SampleRandom& random, std::string_view key, std::string_view value) {
    std::string out = "bplist00";
    out += '\xd1';
    out += '\x01';
    out += '\x02';
    // The low four bits of the marker hold the length, and 15 would mean that the length follows
    // separately. Text is therefore cut at 14 bytes; a four-letter key gives 0x54.
    out += static_cast<char>(0x50 + std::min<size_t>(key.size(), 14));
    out += key.substr(0, 14);
    out += static_cast<char>(0x50 + std::min<size_t>(value.size(), 14));
    out += value.substr(0, 14);
    for (int i = 0; i < 8; ++i) out += static_cast<char>(random.below(256));
    return out;
}

}  // namespace plimsy::sample_source

#include "people/samples/synthetic_book.h"
#include "people/samples/two_digits.h"

#include <cstdio>

#include "people/handles/handle_normalizer.h"
#include "people/model/signal_totals.h"
#include "people/orbit/evidence.h"
#include "people/samples/sample_people.h"

namespace plimsy {

using namespace samples;

std::string SyntheticBook::Entry::displayName() const {
    std::string name;
    for (const auto& part : {given, family}) {
        if (!part || part->empty()) continue;
        if (!name.empty()) name += ' ';
        name += *part;
    }
    if (!name.empty()) return name;
    if (organization) return *organization;
    if (!phones.empty()) return phones.front();
    if (!emails.empty()) return emails.front();
    return {};
}

std::optional<std::string> SyntheticBook::Entry::areaCode() const {
    if (phones.empty()) return std::nullopt;
    auto normal = HandleNormalizer::phone(phones.front());
    if (!normal || normal->rfind("+1", 0) != 0) return std::nullopt;
    return normal->substr(2, 3);
}

ThinFlags SyntheticBook::Entry::thinFlags() const {
    ThinFlags flags;
    if (!family || family->empty()) flags.insert(ThinFlags::noLastName);
    if (emails.empty()) flags.insert(ThinFlags::noEmail);
    if (phones.empty()) flags.insert(ThinFlags::noPhone);
    return flags;
}

namespace {

using Entry = SyntheticBook::Entry;

Entry person(std::string id, const Person& who, std::vector<std::string> phones, bool withEmail) {
    Entry entry;
    entry.id = std::move(id);
    entry.given = who.given;
    entry.family = who.family;
    entry.phones = std::move(phones);
    if (withEmail) entry.emails = {who.email};
    return entry;
}

Entry bare(std::string id) {
    Entry entry;
    entry.id = std::move(id);
    return entry;
}

Suggestion rule(Layer layer, Ring ring, std::optional<Pull> pull, std::string reason) {
    return Suggestion{layer, ring, pull, std::move(reason), SuggestionConfidence::rule};
}

// The day of the ISO text written back as the evidence lines write days.
std::string isoDayOf(const char* text) {
    return Evidence::isoDay(*DayNumber::fromIso(text));
}

SyntheticBook makeSmall() {
    SyntheticBook book;
    auto& e = book.entries;
    const Pull hold = Pull::hold;

    e.push_back(person("s01", kC01, {"(406) 555-0101"}, false));
    e.back().hasPhoto = true;
    e.back().evidence = {"2,310 messages, last on " + isoDayOf("2026-10-20")};
    e.back().suggestions = {rule(Layer::family, Ring::inner, hold, "Shares your family name")};
    e.back().inContactsSince = DayNumber::fromIso("2019-03-02")->date();

    e.push_back(person("s02", kC02, {"406-555-0102"}, true));
    e.back().evidence = {"1,140 messages", "38 calls"};
    e.back().suggestions = {rule(Layer::friend_, Ring::second, hold, "You text each other most weeks")};

    e.push_back(person("s03", kC03, {"+1 406 555 0103"}, true));
    e.back().organization = kFirm;
    e.back().jobTitle = "Partner";
    e.back().evidence = {"24 calendar events this year", "last met Mon"};
    e.back().suggestions = {rule(Layer::business, Ring::third, hold, std::string("Works at ") + kFirm)};

    e.push_back(person("s04", kC04, {"4065550104"}, false));
    e.back().hasPhoto = true;
    e.back().evidence = {"640 messages", "12 calls"};
    e.back().suggestions = {rule(Layer::family, Ring::second, hold, "Shares your family name")};

    e.push_back(person("s05", kC05, {"406.555.0105"}, false));
    e.back().evidence = {"310 messages", "last texted in May"};
    e.back().suggestions = {rule(Layer::friend_, Ring::third, hold, "You text each other")};

    e.push_back(bare("s06"));
    e.back().phones = {"406 555 0106"};
    e.back().organization = kC06Clinic;
    e.back().evidence = {"2 calls this year"};
    e.back().suggestions = {rule(Layer::providers, Ring::second, std::nullopt, "Clinic in the name")};

    e.push_back(person("s07", kC07, {}, true));
    e.back().organization = kVentureFirm;
    e.back().evidence = {"9 calendar events this year"};
    e.back().suggestions = {
        rule(Layer::business, Ring::fourth, hold, std::string("Works at ") + kVentureFirm)};

    e.push_back(person("s08", kC08, {"406-555-0108"}, false));
    e.back().evidence = {"6 group chats"};
    e.back().suggestions = {rule(Layer::community, Ring::fourth, hold, "In 6 of your group chats")};

    e.push_back(bare("s09"));
    e.back().given = kC09Given;
    e.back().phones = {"406-555-0109"};
    e.back().evidence = {"80 messages"};
    e.back().suggestions = {rule(Layer::friend_, Ring::fourth, hold, "You text each other")};

    e.push_back(person("s10", kC10, {"406-555-0110"}, false));
    e.back().organization = "Reyes Family Medicine";
    e.back().jobTitle = "MD";
    e.back().evidence = {"1 call this year"};
    e.back().suggestions = {rule(Layer::providers, Ring::third, std::nullopt, "MD in the title")};

    for (int n = 11; n <= 18; ++n) {
        Entry entry = bare(twoDigits("s", n));
        entry.given = kGeneratedGiven[n - 11];
        entry.family = kGeneratedFamily[n - 11];
        entry.phones = {twoDigits("406-555-01", n)};
        entry.evidence = {std::to_string(40 - 4 * (n - 11)) + " messages"};
        if (n % 2 == 1)
            entry.suggestions = {rule(Layer::social, Ring::fourth, hold, "You meet at evening events")};
        e.push_back(std::move(entry));
    }

    e.push_back(bare("s19"));
    e.back().given = kC19Given;
    e.push_back(bare("s20"));
    e.back().emails = {kC20Email};

    e.push_back(bare("x01"));
    e.back().phones = {"*86"};
    e.back().organization = kCarrierVoicemail;
    e.back().exclusion = SyntheticBook::Exclusion{ExclusionReason::carrier, "NAP-04"};
    e.push_back(bare("x02"));
    e.back().phones = {"55512"};
    e.back().exclusion = SyntheticBook::Exclusion{ExclusionReason::shortcode, "NAP-02"};
    e.push_back(bare("x03"));
    e.back().emails = {kNoReply};
    e.back().exclusion = SyntheticBook::Exclusion{ExclusionReason::bot, "NAP-03"};
    e.push_back(bare("x04"));
    e.back().given = "Me";
    e.back().phones = {"406-555-0199"};
    e.back().exclusion = SyntheticBook::Exclusion{ExclusionReason::selfHandle, "NAP-01"};
    return book;
}

void mix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

std::size_t hashText(const std::optional<std::string>& text) {
    return text ? std::hash<std::string>{}(*text) : 0x7f4a7c15;
}

}  // namespace

const SyntheticBook& SyntheticBook::small() {
    static const SyntheticBook book = makeSmall();
    return book;
}

}  // namespace plimsy

std::size_t std::hash<plimsy::SyntheticBook::Exclusion>::operator()(
    const plimsy::SyntheticBook::Exclusion& value) const noexcept {
    std::size_t seed = std::hash<std::string_view>{}(plimsy::rawValue(value.reason));
    plimsy::mix(seed, std::hash<std::string>{}(value.ruleID));
    return seed;
}

std::size_t std::hash<plimsy::SyntheticBook::Entry>::operator()(
    const plimsy::SyntheticBook::Entry& value) const noexcept {
    std::size_t seed = std::hash<std::string>{}(value.id);
    for (const auto* text : {&value.given, &value.family, &value.organization, &value.jobTitle}) {
        plimsy::mix(seed, plimsy::hashText(*text));
    }
    for (const auto& phone : value.phones) plimsy::mix(seed, std::hash<std::string>{}(phone));
    plimsy::mix(seed, 0x11);
    for (const auto& email : value.emails) plimsy::mix(seed, std::hash<std::string>{}(email));
    plimsy::mix(seed, value.hasPhoto);
    for (const auto& line : value.evidence) plimsy::mix(seed, std::hash<std::string>{}(line));
    for (const auto& suggestion : value.suggestions)
        plimsy::mix(seed, std::hash<plimsy::Suggestion>{}(suggestion));
    if (value.exclusion) plimsy::mix(seed, std::hash<plimsy::SyntheticBook::Exclusion>{}(*value.exclusion));
    if (value.inContactsSince)
        plimsy::mix(seed, std::hash<double>{}(value.inContactsSince->secondsSince1970));
    return seed;
}

/*
 * Compares, hashes, summarises and serialises address-book cards and the small values that go with
 * them. Getters work from the raw stored fields on each call: names are trimmed, while phones and
 * e-mails pass through the handle normalizer and lose their repeats before area code, thin flags
 * and handles are worked out. Equality and hashing both treat canonically equivalent Unicode texts
 * as the same, and the two must change together. JSON goes through tables that tie each key to a
 * member and a codec.
 */
#include "people/model/contact_record.h"

#include <unordered_set>

#include "people/base/json_coding.h"
#include "people/base/unicode.h"
#include "people/handles/handle_normalizer.h"
#include "people/sync/record_form.h"

namespace plimsy {

namespace {

// Byte equality is the cheap first test; only differing bytes need the NFC comparison. A
// precomposed "é" and an "e" with a combining accent are therefore the same text.
bool sameText(const std::string& a, const std::string& b) {
    return a == b || unicode::compareNfc(a, b) == 0;
}

// Order counts: the same numbers listed in another order make a different list.
bool sameTexts(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameText(a[i], b[i])) return false;
    return true;
}

// Normal forms in order, failures and repeats dropped.
template <class Normalizer>
std::vector<std::string> normalizedList(const std::vector<std::string>& raw, Normalizer normalizer) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (const auto& entry : raw) {
        auto normal = normalizer(entry);
        if (!normal) continue;
        // The set takes its own copy before the string is moved into the result, so the order of
        // these two steps matters. Repeats are judged by normal form, so two spellings of one
        // number leave a single entry at the place of the first.
        if (seen.insert(*normal).second) out.push_back(std::move(*normal));
    }
    return out;
}

// Folds values into one running seed. The result depends on the order of the calls, so equal
// objects must feed their fields in the same sequence.
class Hasher {
public:
    void mix(std::size_t value) { seed_ ^= value + 0x9e3779b97f4a7c15ULL + (seed_ << 6) + (seed_ >> 2); }
    // Canonically equivalent texts hash alike.
    void text(const std::string& value) { mix(std::hash<std::string>{}(unicode::nfc(value))); }
    void texts(const std::vector<std::string>& values) {
        // The count goes in first to mark where a list ends. Without it, phones {a, b} with no
        // emails would feed the same values as phones {a} with emails {b}.
        mix(values.size());
        for (const auto& value : values) text(value);
    }
    std::size_t value() const { return seed_; }

private:
    std::size_t seed_ = 0;
};

}  // namespace

bool RelatedName::operator==(const RelatedName& other) const {
    return sameText(label, other.label) && sameText(name, other.name);
}

std::string_view rawValue(SourceAccountType type) {
    switch (type) {
        case SourceAccountType::icloud:
            return "icloud";
        case SourceAccountType::carddavGoogle:
            return "carddav-google";
        case SourceAccountType::carddav:
            return "carddav";
        case SourceAccountType::exchange:
            return "exchange";
        case SourceAccountType::local:
            return "local";
        case SourceAccountType::unknown:
            return "unknown";
    }
    // Reached only by a value outside the enumerators, for instance one made by a cast.
    return "unknown";
}

std::optional<SourceAccountType> sourceAccountTypeFromRaw(std::string_view raw) {
    // Searches by way of rawValue(), so the two directions cannot disagree. A type left out of
    // allSourceAccountTypes could be written but not read back.
    for (auto type : allSourceAccountTypes)
        if (rawValue(type) == raw) return type;
    return std::nullopt;
}

bool SourceAccountRecord::operator==(const SourceAccountRecord& other) const {
    return sameText(identifier, other.identifier) && type == other.type &&
           sameText(displayName, other.displayName);
}

std::string ContactRecord::given() const {
    return unicode::trimWhitespace(givenName);
}
std::string ContactRecord::family() const {
    return unicode::trimWhitespace(familyName);
}
std::string ContactRecord::org() const {
    return unicode::trimWhitespace(organization);
}
std::string ContactRecord::title() const {
    return unicode::trimWhitespace(jobTitle);
}

std::vector<std::string> ContactRecord::normalizedPhones() const {
    return normalizedList(phones, [](const std::string& raw) { return HandleNormalizer::phone(raw); });
}

std::vector<std::string> ContactRecord::normalizedEmails() const {
    return normalizedList(emails, [](const std::string& raw) { return HandleNormalizer::email(raw); });
}

std::optional<std::string> ContactRecord::areaCode() const {
    // For "+13035550142", twelve characters long, substr(2, 3) gives "303". Numbers of another
    // form are passed over, so a later phone can supply the code.
    for (const auto& phone : normalizedPhones())
        if (phone.size() == 12 && phone.starts_with("+1")) return phone.substr(2, 3);
    return std::nullopt;
}

std::string ContactRecord::displayName() const {
    std::string name;
    // Either part may be blank, and the space is added only between two present parts: "Ana" with
    // no family name stays "Ana". Middle name, nickname and suffix take no part.
    for (const auto& part : {given(), family()}) {
        if (part.empty()) continue;
        if (!name.empty()) name += ' ';
        name += part;
    }
    if (!name.empty()) return name;
    if (auto organizationName = org(); !organizationName.empty()) return organizationName;
    // Raw entries exactly as stored; an empty first entry gives no name, so the next rule runs.
    if (!phones.empty() && !phones.front().empty()) return phones.front();
    if (!emails.empty() && !emails.front().empty()) return emails.front();
    return "";
}

ThinFlags ContactRecord::thinFlags() const {
    ThinFlags flags;
    if (family().empty()) flags.insert(ThinFlags::noLastName);
    // Judged on the normal forms, so a card whose only e-mail fails to normalise counts as having
    // none. The phone flag works the same way.
    if (normalizedEmails().empty()) flags.insert(ThinFlags::noEmail);
    if (normalizedPhones().empty()) flags.insert(ThinFlags::noPhone);
    return flags;
}

std::vector<LabeledPhone> ContactRecord::labeledPhones() const {
    std::vector<LabeledPhone> out;
    out.reserve(phones.size());
    // Labels pair with phones by index. A phone past the end of the label list, or with an empty
    // label, still appears but without a label; surplus labels are ignored.
    for (std::size_t i = 0; i < phones.size(); ++i) {
        LabeledPhone phone{std::nullopt, phones[i]};
        if (phoneLabels && i < phoneLabels->size() && !(*phoneLabels)[i].empty())
            phone.label = (*phoneLabels)[i];
        out.push_back(std::move(phone));
    }
    return out;
}

std::vector<NormalizedHandle> ContactRecord::handles() const {
    std::vector<NormalizedHandle> out;
    // The list is a temporary that lives for the whole loop, so its strings can be moved out
    // without touching the card.
    for (auto& phone : normalizedPhones())
        out.push_back(NormalizedHandle{HandleKind::phone, std::move(phone)});
    for (auto& email : normalizedEmails())
        out.push_back(NormalizedHandle{HandleKind::email, std::move(email)});
    return out;
}

// Tells a real name from the organization, phone or e-mail that displayName() may fall back to.
bool ContactRecord::hasPersonName() const {
    return !given().empty() || !family().empty();
}

bool ContactRecord::operator==(const ContactRecord& other) const {
    // An absent label list differs from an empty one. The has_value() comparison must stay ahead
    // of the last test, which dereferences both lists once this card is known to have one.
    return sameText(identifier, other.identifier) && sameText(givenName, other.givenName) &&
           sameText(familyName, other.familyName) && sameText(middleName, other.middleName) &&
           sameText(nickname, other.nickname) && sameText(nameSuffix, other.nameSuffix) &&
           sameText(organization, other.organization) && sameText(jobTitle, other.jobTitle) &&
           sameTexts(phones, other.phones) && sameTexts(emails, other.emails) && urlCount == other.urlCount &&
           relatedNames == other.relatedNames && hasImage == other.hasImage && createdAt == other.createdAt &&
           phoneLabels.has_value() == other.phoneLabels.has_value() &&
           (!phoneLabels || sameTexts(*phoneLabels, *other.phoneLabels));
}

namespace {

using namespace recordform;

const Form<LabeledPhone> labeledPhoneForm{
    {"label", &LabeledPhone::label, text},
    {"number", &LabeledPhone::number, text},
};

const Form<RelatedName> relatedNameForm{
    {"label", &RelatedName::label, text},
    {"name", &RelatedName::name, text},
};

}  // namespace

PLIMSY_RECORD_JSON(LabeledPhone, labeledPhoneForm)
PLIMSY_RECORD_JSON(RelatedName, relatedNameForm)

void to_json(nlohmann::json& json, SourceAccountType value) {
    // Stored as text, so reordering the enumerators leaves saved JSON readable, while changing a
    // raw text does not.
    json = std::string(rawValue(value));
}

void from_json(const nlohmann::json& json, SourceAccountType& value) {
    // Checked before get_ref(), which would otherwise raise the JSON library's own type error.
    if (!json.is_string()) throw json::JsonError("json: account type is not text");
    auto found = sourceAccountTypeFromRaw(json.get_ref<const std::string&>());
    // Unrecognised text is an error and does not turn into SourceAccountType::unknown; only the
    // text "unknown" gives that. The target is assigned last, so a throw leaves it as it was.
    if (!found) throw json::JsonError("json: unknown account type " + json.get<std::string>());
    value = *found;
}

namespace {

const recordform::Form<SourceAccountRecord> sourceAccountForm{
    {"identifier", &SourceAccountRecord::identifier, text},
    {"type", &SourceAccountRecord::type, coded<SourceAccountType>},
    {"displayName", &SourceAccountRecord::displayName, text},
};

// The nested list refers to relatedNameForm, which therefore has to be defined above this table.
const recordform::Form<ContactRecord> contactForm{
    {"identifier", &ContactRecord::identifier, text},
    {"givenName", &ContactRecord::givenName, text},
    {"familyName", &ContactRecord::familyName, text},
    {"middleName", &ContactRecord::middleName, text},
    {"nickname", &ContactRecord::nickname, text},
    {"nameSuffix", &ContactRecord::nameSuffix, text},
    {"organization", &ContactRecord::organization, text},
    {"jobTitle", &ContactRecord::jobTitle, text},
    {"phones", &ContactRecord::phones, list<text>},
    {"emails", &ContactRecord::emails, list<text>},
    {"urlCount", &ContactRecord::urlCount, integer},
    {"relatedNames", &ContactRecord::relatedNames, list<nested<relatedNameForm>>},
    {"hasImage", &ContactRecord::hasImage, flag},
    {"createdAt", &ContactRecord::createdAt, isoDate},
    {"phoneLabels", &ContactRecord::phoneLabels, list<text>},
};

}  // namespace

PLIMSY_RECORD_JSON(SourceAccountRecord, sourceAccountForm)
PLIMSY_RECORD_JSON(ContactRecord, contactForm)

}  // namespace plimsy

std::size_t std::hash<plimsy::RelatedName>::operator()(const plimsy::RelatedName& value) const {
    // Hasher sits in an unnamed namespace inside plimsy, so it can be named this way only within
    // this translation unit.
    plimsy::Hasher hasher;
    hasher.text(value.label);
    hasher.text(value.name);
    return hasher.value();
}

std::size_t std::hash<plimsy::SourceAccountRecord>::operator()(
    const plimsy::SourceAccountRecord& value) const {
    plimsy::Hasher hasher;
    hasher.text(value.identifier);
    hasher.mix(static_cast<std::size_t>(value.type));
    hasher.text(value.displayName);
    return hasher.value();
}

std::size_t std::hash<plimsy::ContactRecord>::operator()(const plimsy::ContactRecord& value) const {
    plimsy::Hasher hasher;
    // Each value fed in here must also count in operator==, or equal cards could hash apart. A
    // compared field left out of the hash would only cost extra collisions.
    for (const auto* text : {&value.identifier, &value.givenName, &value.familyName, &value.middleName,
                             &value.nickname, &value.nameSuffix, &value.organization, &value.jobTitle})
        hasher.text(*text);
    hasher.texts(value.phones);
    hasher.texts(value.emails);
    hasher.mix(std::hash<std::int64_t>{}(value.urlCount));
    hasher.mix(value.relatedNames.size());
    for (const auto& related : value.relatedNames) hasher.mix(std::hash<plimsy::RelatedName>{}(related));
    hasher.mix(value.hasImage ? 1 : 0);
    hasher.mix(value.createdAt ? 1 : 0);
    if (value.createdAt) hasher.mix(std::hash<double>{}(value.createdAt->secondsSince1970));
    // Presence is mixed separately to keep absent and empty apart: an absent list feeds 0, an
    // empty one feeds 1 and then a count of 0.
    hasher.mix(value.phoneLabels ? 1 : 0);
    if (value.phoneLabels) hasher.texts(*value.phoneLabels);
    return hasher.value();
}

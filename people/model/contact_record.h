// The platform-neutral snapshot of one address-book card, and the small values that travel
// with contact data. Derived getters are computed on every call; nothing is cached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/handles/normalized_handle.h"

namespace plimsy {

// What a card lacks.
struct ThinFlags {
    std::int64_t rawValue = 0;

    static const ThinFlags noLastName;
    static const ThinFlags noEmail;
    static const ThinFlags noPhone;

    constexpr bool contains(ThinFlags other) const { return (rawValue & other.rawValue) == other.rawValue; }
    constexpr void insert(ThinFlags other) { rawValue |= other.rawValue; }
    constexpr bool isEmpty() const { return rawValue == 0; }
    constexpr ThinFlags operator|(ThinFlags other) const { return ThinFlags{rawValue | other.rawValue}; }
    bool operator==(const ThinFlags&) const = default;
};
inline constexpr ThinFlags ThinFlags::noLastName{1};
inline constexpr ThinFlags ThinFlags::noEmail{2};
inline constexpr ThinFlags ThinFlags::noPhone{4};

// One raw number of a card with its label, when it has one.
struct LabeledPhone {
    std::optional<std::string> label{};
    std::string number{};
    bool operator==(const LabeledPhone&) const = default;
};

// A related person named on a card.
struct RelatedName {
    std::string label{};
    std::string name{};
    // Texts compare by canonical equivalence.
    bool operator==(const RelatedName& other) const;
};

// Which kind of account a card lives in.
enum class SourceAccountType { icloud, carddavGoogle, carddav, exchange, local, unknown };

inline constexpr std::array<SourceAccountType, 6> allSourceAccountTypes{
    SourceAccountType::icloud,   SourceAccountType::carddavGoogle, SourceAccountType::carddav,
    SourceAccountType::exchange, SourceAccountType::local,         SourceAccountType::unknown};

std::string_view rawValue(SourceAccountType type);
// Exact, case-sensitive match of a raw value; nothing otherwise.
std::optional<SourceAccountType> sourceAccountTypeFromRaw(std::string_view raw);

struct SourceAccountRecord {
    std::string identifier{};
    SourceAccountType type = SourceAccountType::unknown;
    std::string displayName{};

    // Exchange accounts are work accounts.
    bool isWork() const { return type == SourceAccountType::exchange; }
    bool operator==(const SourceAccountRecord& other) const;
};

struct ContactRecord {
    std::string identifier{};
    std::string givenName{};  // as stored, untrimmed
    std::string familyName{};
    std::string middleName{};
    std::string nickname{};
    std::string nameSuffix{};
    std::string organization{};
    std::string jobTitle{};
    std::vector<std::string> phones{};  // raw, in card order
    std::vector<std::string> emails{};  // raw, in card order
    std::int64_t urlCount = 0;
    std::vector<RelatedName> relatedNames{};
    bool hasImage = false;
    std::optional<Date> createdAt{};
    // Parallel to `phones`; may be shorter, and an empty entry means no label.
    std::optional<std::vector<std::string>> phoneLabels{};

    // Names, organization and title trimmed of white space and line breaks.
    std::string given() const;
    std::string family() const;
    std::string org() const;
    std::string title() const;

    // Normal forms in card order, failures and repeats dropped.
    std::vector<std::string> normalizedPhones() const;
    std::vector<std::string> normalizedEmails() const;
    // The three digits after "+1" of the first "+1" number of twelve characters.
    std::optional<std::string> areaCode() const;
    // Given and family name, else organization, else first raw phone, else first raw e-mail.
    std::string displayName() const;
    ThinFlags thinFlags() const;
    std::vector<LabeledPhone> labeledPhones() const;
    // Normalised phones as phone handles, then normalised e-mails as e-mail handles.
    std::vector<NormalizedHandle> handles() const;
    bool hasPersonName() const;

    // Every field; texts compare by canonical equivalence.
    bool operator==(const ContactRecord& other) const;
};

// JSON keys equal the field names; "createdAt" (ISO-8601 text, as small stores write
// dates) and "phoneLabels" are left out when absent.
void to_json(nlohmann::json& json, const LabeledPhone& value);
void from_json(const nlohmann::json& json, LabeledPhone& value);
void to_json(nlohmann::json& json, const RelatedName& value);
void from_json(const nlohmann::json& json, RelatedName& value);
void to_json(nlohmann::json& json, SourceAccountType value);
void from_json(const nlohmann::json& json, SourceAccountType& value);
void to_json(nlohmann::json& json, const SourceAccountRecord& value);
void from_json(const nlohmann::json& json, SourceAccountRecord& value);
void to_json(nlohmann::json& json, const ContactRecord& value);
void from_json(const nlohmann::json& json, ContactRecord& value);

}  // namespace plimsy

// Hashes agree with the canonical-equivalence equality above.
template <>
struct std::hash<plimsy::RelatedName> {
    std::size_t operator()(const plimsy::RelatedName& value) const;
};
template <>
struct std::hash<plimsy::SourceAccountRecord> {
    std::size_t operator()(const plimsy::SourceAccountRecord& value) const;
};
template <>
struct std::hash<plimsy::ContactRecord> {
    std::size_t operator()(const plimsy::ContactRecord& value) const;
};

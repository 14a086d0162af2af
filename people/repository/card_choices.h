// The user's choices about cards that the people store keeps: which fields a person's card
// carries, which lines of a shared card are hidden or shared, and the labels and choices of the
// user's own cards. Only the fields the store's interface passes through; the card features
// give them their rules.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace plimsy {

// A set of card fields, held as its raw integer (JSON: the number).
struct CardFields {
    std::int64_t rawValue = 0;

    static const CardFields photo;
    static const CardFields mobile;
    static const CardFields email;
    static const CardFields workPhone;
    static const CardFields address;
    static const CardFields birthday;
    static const CardFields company;
    static const CardFields standard;  // photo, mobile, email, work phone
    static const CardFields all;
    // The seven single members, photo first, company last.
    static const std::array<CardFields, 7> ordered;

    constexpr bool contains(CardFields other) const { return (rawValue & other.rawValue) == other.rawValue; }
    constexpr void insert(CardFields other) { rawValue |= other.rawValue; }
    constexpr void remove(CardFields other) { rawValue &= ~other.rawValue; }
    constexpr CardFields operator|(CardFields other) const { return CardFields{rawValue | other.rawValue}; }
    constexpr CardFields operator&(CardFields other) const { return CardFields{rawValue & other.rawValue}; }
    constexpr bool isEmpty() const { return rawValue == 0; }

    bool operator==(const CardFields&) const = default;
};
inline constexpr CardFields CardFields::photo{1};
inline constexpr CardFields CardFields::mobile{2};
inline constexpr CardFields CardFields::email{4};
inline constexpr CardFields CardFields::workPhone{8};
inline constexpr CardFields CardFields::address{16};
inline constexpr CardFields CardFields::birthday{32};
inline constexpr CardFields CardFields::company{64};
inline constexpr CardFields CardFields::standard{15};
inline constexpr CardFields CardFields::all{127};
inline constexpr std::array<CardFields, 7> CardFields::ordered{
    CardFields::photo,   CardFields::mobile,   CardFields::email,  CardFields::workPhone,
    CardFields::address, CardFields::birthday, CardFields::company};

// Which lines of one person's shared card are hidden or shared. Line ids are such as "company"
// and "email:" followed by an address.
// The "name" line is locked: always shown and shared, never changed.
struct CardLinePrefs {
    std::set<std::string> hidden;
    std::map<std::string, bool> share;  // explicit choices
    std::optional<bool> shareRest;      // for lines without one; absent: the caller's default

    bool isEmpty() const { return hidden.empty() && share.empty() && !shareRest; }
    static bool isLocked(std::string_view lineID);
    bool isShown(const std::string& lineID) const;
    // Name: shared; hidden: not; an explicit choice; else shareRest, else the default.
    bool isShared(const std::string& lineID, bool byDefault) const;
    // Hiding also records the explicit choice not to share; showing keeps the choices.
    void setShown(const std::string& lineID, bool shown);
    // Sharing also shows the line.
    void setShared(const std::string& lineID, bool shared);
    void selectAll();
    void shareNone();
    // How many of the ids (repeats counted) are hidden, "name" never.
    std::int64_t hiddenCount(const std::vector<std::string>& lineIDs) const;

    bool operator==(const CardLinePrefs&) const = default;
};

// The label of one of the user's own cards: personal, business, or a wording of the user's.
struct MyCardLabel {
    enum class Kind { personal, business, custom };

    Kind kind = Kind::personal;
    std::string name;  // the wording of a custom label; empty for the two fixed ones

    static const MyCardLabel personal;
    static const MyCardLabel business;

    bool operator==(const MyCardLabel&) const = default;
};
inline const MyCardLabel MyCardLabel::personal{MyCardLabel::Kind::personal, {}};
inline const MyCardLabel MyCardLabel::business{MyCardLabel::Kind::business, {}};

inline constexpr std::array<MyCardLabel::Kind, 3> allMyCardLabelKinds{
    MyCardLabel::Kind::personal, MyCardLabel::Kind::business, MyCardLabel::Kind::custom};
std::string_view rawValue(MyCardLabel::Kind kind);

// Labels and choices for the user's own cards; an empty value means nothing chosen yet.
struct MyCardsMeta {
    std::map<std::string, MyCardLabel> labels;
    std::optional<std::string> defaultID;
    std::optional<std::vector<std::string>> unavailable;
    std::optional<bool> shareChosen;  // kept for the screens that set it; read by nothing here

    // True unless the id is in `unavailable`.
    bool isAvailable(const std::string& cardID) const;
    // Marks the card available or not; `cards` are the ids of the user's current cards in list
    // order. `unavailable` is present afterwards: the ids of `cards` first, in their order, then
    // ids not among them, in plain text order. A default that became unavailable or is not
    // among `cards` moves to the first available card, or none.
    void setAvailable(const std::string& cardID, bool available, const std::vector<std::string>& cards);
    // Makes the card available and the default, even when it is not among `cards`.
    void setDefault(const std::string& cardID, const std::vector<std::string>& cards);

    bool operator==(const MyCardsMeta&) const = default;
};

// Keys "hidden" and "share" required, "shareRest" left out when absent.
void to_json(nlohmann::json& json, const CardLinePrefs& prefs);
void from_json(const nlohmann::json& json, CardLinePrefs& prefs);
// Keys "kind" and "name", both required; an unknown kind fails.
void to_json(nlohmann::json& json, const MyCardLabel& label);
void from_json(const nlohmann::json& json, MyCardLabel& label);
// "labels" required; "defaultID", "unavailable", "shareChosen" only when present.
void to_json(nlohmann::json& json, const MyCardsMeta& meta);
void from_json(const nlohmann::json& json, MyCardsMeta& meta);

}  // namespace plimsy

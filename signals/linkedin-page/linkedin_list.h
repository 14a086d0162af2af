// The vocabulary of the LinkedIn list: its sorts, filter fields, signals, in-phone states and
// chips; the filter with what each of its fields asks of a row; and the list row, one stored
// connection with the folded text the search looks in. Plain values, no locale anywhere.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "people/linkedin/linkedin_records.h"
#include "people/model/placement.h"

namespace plimsy {

enum class LinkedInListSort { reachBackOut, mostHistory, recentlyConnected, aToZ };
enum class LinkedInListField { company, title, era, signal, inPhone };
enum class LinkedInSignal { twoWay, endorsedYou, youEndorsed, sharedEmployer, email };
enum class LinkedInInPhone { confirmed, toConfirm, notInPhone };
enum class LinkedInFilterChip {
    company,
    title,
    era,
    signal,
    inPhone,
    matchedAuto,
    placeType,
    placeRing,
    placeKind,
    reason
};
enum class LinkedInPrimaryAction { samePerson, addType };

inline constexpr std::array<LinkedInListSort, 4> allLinkedInListSorts{
    LinkedInListSort::reachBackOut, LinkedInListSort::mostHistory, LinkedInListSort::recentlyConnected,
    LinkedInListSort::aToZ};
inline constexpr std::array<LinkedInListField, 5> allLinkedInListFields{
    LinkedInListField::company, LinkedInListField::title, LinkedInListField::era, LinkedInListField::signal,
    LinkedInListField::inPhone};
inline constexpr std::array<LinkedInSignal, 5> allLinkedInSignals{
    LinkedInSignal::twoWay, LinkedInSignal::endorsedYou, LinkedInSignal::youEndorsed,
    LinkedInSignal::sharedEmployer, LinkedInSignal::email};
inline constexpr std::array<LinkedInInPhone, 3> allLinkedInInPhoneStates{
    LinkedInInPhone::confirmed, LinkedInInPhone::toConfirm, LinkedInInPhone::notInPhone};
inline constexpr std::array<LinkedInFilterChip, 10> allLinkedInFilterChips{
    LinkedInFilterChip::company,   LinkedInFilterChip::title,     LinkedInFilterChip::era,
    LinkedInFilterChip::signal,    LinkedInFilterChip::inPhone,   LinkedInFilterChip::matchedAuto,
    LinkedInFilterChip::placeType, LinkedInFilterChip::placeRing, LinkedInFilterChip::placeKind,
    LinkedInFilterChip::reason};

// Each raw value is the case's name; any other text gives nothing.
std::string_view rawValue(LinkedInListSort value);
std::string_view rawValue(LinkedInListField value);
std::string_view rawValue(LinkedInSignal value);
std::string_view rawValue(LinkedInInPhone value);
std::string_view rawValue(LinkedInFilterChip value);
std::optional<LinkedInListSort> linkedInListSortFromRaw(std::string_view raw);
std::optional<LinkedInSignal> linkedInSignalFromRaw(std::string_view raw);
std::optional<LinkedInInPhone> linkedInInPhoneFromRaw(std::string_view raw);
std::optional<LinkedInFilterChip> linkedInFilterChipFromRaw(std::string_view raw);

// One stored connection as every LinkedIn list, round and sheet holds it.
struct LinkedInListRow {
    LinkedInRecord record;
    // Name, company, title, the shared era's employer and the shared employer joined by single spaces (empty
    // ones included), folded for case and diacritics; made once.
    std::string searchKey;

    LinkedInListRow() = default;
    explicit LinkedInListRow(LinkedInRecord record);

    const std::string& id() const { return record.row.profileURL; }
    const LinkedInRow& row() const { return record.row; }
    // The name up to its first space (U+0020); the whole name without one.
    std::string firstName() const;
    LinkedInInPhone inPhoneState() const;
    // samePerson exactly for a row to confirm; addType otherwise.
    LinkedInPrimaryAction primary() const;
    bool has(LinkedInSignal signal) const;

    bool operator==(const LinkedInListRow&) const = default;
};

// What the list is narrowed to. A field that is absent or off asks nothing of a row.
struct LinkedInListFilter {
    // The place-kind choice that asks for a business place without a kind.
    static constexpr std::string_view kindNotSet = "-";

    std::string search;
    std::optional<std::string> company;
    std::optional<std::string> title;
    std::optional<std::string> era;  // the shared era's employer
    std::optional<LinkedInSignal> signal;
    std::optional<LinkedInInPhone> inPhone;
    bool showEveryone = false;
    std::optional<std::string> reason;
    std::set<std::string> held;  // profile addresses listed whatever the fields say, in their places
    bool matchedAuto = false;
    std::optional<Layer> placeLayer;
    std::optional<Ring> placeRing;
    std::optional<std::string> placeKind;  // a BusinessKind raw value or kindNotSet

    // The search trimmed of spaces and tabs (not line breaks) is not empty.
    bool isSearching() const;
    // No field but showEveryone and held is set.
    bool isEmpty() const;
    bool offersMatchedAuto(const std::vector<LinkedInListRow>& rows) const;
    bool inUse(LinkedInFilterChip chip) const;
    // Every field but held, joined by U+001F.
    std::string scrollKey() const;

    // The search as the rows' keys are folded; empty when it asks nothing.
    std::string foldedSearch() const;
    // Every field test at once; `folded` is foldedSearch(), made once per list build, and
    // `phonePlaces` the phone's places of the row's person.
    bool passes(const LinkedInListRow& row, const std::string& folded,
                const std::vector<LinkedInPlace>& phonePlaces) const;
    // The place test alone: one of the row's places, then the phone's, meets every place field.
    bool placePasses(const LinkedInListRow& row, const std::vector<LinkedInPlace>& phonePlaces) const;

    bool operator==(const LinkedInListFilter&) const = default;
};

}  // namespace plimsy

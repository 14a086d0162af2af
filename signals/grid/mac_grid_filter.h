// The people grid's filter: a search text and conditions on Type, Ring, company, city, quiet
// since, tag, added within and LinkedIn presence, plus the unplaced-only switch; the editable
// copy of one field that a filter sheet works on; and the rule by which a row passes.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "people/base/date.h"
#include "people/linkedin/linkedin_presence.h"
#include "people/model/placement.h"
#include "signals/grid/mac_added.h"

namespace plimsy {

struct MacPersonRow;
struct MacGridKeys;
struct LinkedInGridMark;
using MacLinkedInMarks = std::map<std::string, LinkedInGridMark>;

// The quiet-since spans; the raw value is the span in days.
enum class MacQuietSince { twoWeeks = 14, oneMonth = 30, threeMonths = 91, sixMonths = 182, oneYear = 365 };

namespace MacQuietSinceRules {
inline constexpr std::array<MacQuietSince, 5> allCases{MacQuietSince::twoWeeks, MacQuietSince::oneMonth,
                                                       MacQuietSince::threeMonths, MacQuietSince::sixMonths,
                                                       MacQuietSince::oneYear};
inline int rawValue(MacQuietSince span) {
    return static_cast<int>(span);
}
std::optional<MacQuietSince> fromRaw(std::int64_t days);
// The UTC calendar day ("yyyy-mm-dd") of now less the span's days of 86,400 s.
std::string cutoffDay(MacQuietSince span, Date now);
}  // namespace MacQuietSinceRules

enum class MacFilterField { type, ring, company, city, quiet, tag, added, linkedIn };

namespace MacFilterFields {
inline constexpr std::array<MacFilterField, 8> allCases{
    MacFilterField::type,  MacFilterField::ring, MacFilterField::company, MacFilterField::city,
    MacFilterField::quiet, MacFilterField::tag,  MacFilterField::added,   MacFilterField::linkedIn};
std::string_view rawValue(MacFilterField field);
// Several values can be ticked: type, ring, company, city and tag.
bool multiple(MacFilterField field);
}  // namespace MacFilterFields

struct MacGridFilter {
    std::set<Layer> types;
    std::set<Ring> rings;
    bool unplacedOnly = false;
    std::string search;
    std::set<std::string> tags;
    std::set<std::string> cities;
    std::set<std::string> companies;
    std::optional<MacQuietSince> quietSince;
    std::optional<MacAddedWithin> addedWithin;
    std::optional<LinkedInPresence> linkedIn;

    // The values of the labelled constructor: each present single value joins its set.
    struct Made {
        std::optional<Layer> type;
        std::optional<Ring> ring;
        bool unplacedOnly = false;
        std::string search;
        std::optional<std::string> tag;
        std::optional<std::string> city;
        std::optional<std::string> company;
        std::optional<MacQuietSince> quietSince;
        std::set<Layer> types;
        std::set<Ring> rings;
        std::set<std::string> tags;
        std::set<std::string> cities;
        std::set<std::string> companies;
        std::optional<MacAddedWithin> addedWithin;
        std::optional<LinkedInPresence> linkedIn;
    };
    static MacGridFilter made(Made made);

    static MacGridFilter all() { return {}; }
    static MacGridFilter cleared() { return {}; }

    // No condition; a search of only spaces and tabs counts as none.
    bool isEmpty() const;
    bool inUse(MacFilterField field) const;
    // The same filter without the unplaced-only switch: what the map applies.
    MacGridFilter forMap() const;

    // Single-value views: the only member of a set of one, else nothing; setting nothing
    // empties the set, setting a value leaves it alone in the set.
    std::optional<Layer> type() const;
    std::optional<Ring> ring() const;
    std::optional<std::string> tag() const;
    std::optional<std::string> city() const;
    std::optional<std::string> company() const;
    void setType(std::optional<Layer> value);
    void setRing(std::optional<Ring> value);
    void setCity(std::optional<std::string> value);

    bool operator==(const MacGridFilter&) const = default;
};

// One field of a filter as a filter sheet edits it: the ticked values as texts (raw values
// of Types and Rings, spellings of companies, cities and tags, day counts of the periods,
// "has" or "none").
struct MacFilterDraft {
    MacFilterField field;
    std::set<std::string> ticked;  // empty: every value, no condition

    MacFilterDraft(MacFilterField field, const MacGridFilter& from);

    bool isAll() const { return ticked.empty(); }
    bool isTicked(const std::string& value) const;
    // Unticks the entry that matches (which may be spelled otherwise), or ticks the value
    // (alone in a single-value field).
    void toggle(const std::string& value);
    void all() { ticked.clear(); }
    // The filter with this field replaced; texts that mean nothing are dropped.
    MacGridFilter applied(const MacGridFilter& to) const;

    bool operator==(const MacFilterDraft&) const = default;

private:
    std::optional<std::string> matching(const std::string& value) const;
};

namespace MacOrbitGrid {

// What one filtering pass computes once from the filter.
struct Prepared {
    const MacGridFilter* f = nullptr;
    std::string q;  // trimmed and folded; empty: no search
    std::optional<std::string> quietCutoff;
    std::optional<Date> addedCutoff;
    const MacLinkedInMarks* linkedInMarks = nullptr;
    std::set<std::string> tagKeys;
    std::set<std::string> cityKeys;
    std::set<std::string> companyKeys;

    // The filter and marks are held by reference: both must outlive the value.
    static Prepared make(const MacGridFilter& filter, std::string q, std::optional<std::string> quietCutoff,
                         Date now, const MacLinkedInMarks& marks);
};

// The positions of the rows that pass, ascending; `keys` were made from `rows`.
std::vector<std::size_t> matching(std::span<const MacPersonRow> rows, const MacGridKeys& keys,
                                  const Prepared& prepared);
bool matches(const MacPersonRow& row, const Prepared& prepared);
bool matches(const MacPersonRow& row, const MacGridFilter& filter, std::string q,
             std::optional<std::string> quietCutoff, Date now, const MacLinkedInMarks& marks);

}  // namespace MacOrbitGrid

}  // namespace plimsy

// The LinkedIn table's columns with their width bounds, the header sort with the sort key each
// column gives a row, and the state that survives restarts: the user's column widths and header
// sort, kept in "linkedin-table.json" in the state folder.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "signals/linkedin-page/linkedin_list.h"

namespace plimsy {

enum class LinkedInColumn { person, phone, place, known, signals, reconnect, last };

inline constexpr std::array<LinkedInColumn, 7> allLinkedInColumns{
    LinkedInColumn::person,  LinkedInColumn::phone,     LinkedInColumn::place, LinkedInColumn::known,
    LinkedInColumn::signals, LinkedInColumn::reconnect, LinkedInColumn::last};

std::string_view rawValue(LinkedInColumn column);
std::optional<LinkedInColumn> linkedInColumnFromRaw(std::string_view raw);

namespace LinkedInColumns {
// The display order after the person column: phone, known, signals, reconnect, last, place.
inline constexpr std::array<LinkedInColumn, 6> othersOrder{LinkedInColumn::phone,   LinkedInColumn::known,
                                                           LinkedInColumn::signals, LinkedInColumn::reconnect,
                                                           LinkedInColumn::last,    LinkedInColumn::place};
double minimum(LinkedInColumn column);  // person 160, the others 60
double maximum(LinkedInColumn column);  // person 720, the others 600
double clamp(LinkedInColumn column, double width);
}  // namespace LinkedInColumns

// A number, then words; compared in that order.
struct LinkedInSortKey {
    double number = 0;
    std::string words;

    auto operator<=>(const LinkedInSortKey&) const = default;
};

// The sort key a column gives a row; nothing when the row has none for that column.
std::optional<LinkedInSortKey> linkedInSortKey(LinkedInColumn column, const LinkedInListRow& row);

struct LinkedInHeaderSort {
    LinkedInColumn column = LinkedInColumn::person;
    bool reversed = false;

    // After a click on `column`: reversed exactly when the current sort is that column, not reversed.
    static LinkedInHeaderSort clicked(LinkedInColumn column,
                                      const std::optional<LinkedInHeaderSort>& current);
    // Nothing when the table is not sorted by `column`; otherwise whether the sort is reversed.
    static std::optional<bool> arrow(LinkedInColumn column, const std::optional<LinkedInHeaderSort>& current);
    // Signals and last descend, the others ascend; reversed flips it. Rows without a key come
    // last both ways; equal keys go by search key, ascending. Stable.
    std::vector<LinkedInListRow> sorted(std::vector<LinkedInListRow> rows) const;
    // The same order, given to rows held elsewhere.
    void sort(std::vector<const LinkedInListRow*>& rows) const;

    bool operator==(const LinkedInHeaderSort&) const = default;
};

struct LinkedInTableState {
    std::map<std::string, double> widths;  // column raw value to points
    std::optional<LinkedInHeaderSort> header;

    // The stored width clamped to the column's bounds; nothing when none is stored.
    std::optional<double> width(LinkedInColumn column) const;
    // Stores the width clamped; nothing removes it (the standard width again).
    void set(LinkedInColumn column, std::optional<double> width);
    // The width shown while a header edge is dragged.
    static double dragged(LinkedInColumn column, double from, double by);

    bool operator==(const LinkedInTableState&) const = default;
};

class LinkedInTableStore {
public:
    static constexpr const char* fileName = "linkedin-table.json";
    static LinkedInTableStore inStateDir(const std::filesystem::path& stateDir);
    explicit LinkedInTableStore(std::filesystem::path url) : url_(std::move(url)) {}

    // The stored state; the default one when the file is missing, unreadable or not a state.
    LinkedInTableState load() const;
    // Writes the state atomically with sorted keys; throws FileError.
    void save(const LinkedInTableState& state) const;

    const std::filesystem::path& url() const { return url_; }

private:
    std::filesystem::path url_;
};

}  // namespace plimsy

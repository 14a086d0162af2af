// The grid's optional columns, the user's choice of them, and "orbit-columns.json", the store
// that keeps the choice per window.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace plimsy {

// In display order.
enum class MacGridColumn { kind, tags, city, crews, added, last, context };

namespace MacGridColumnRules {
inline constexpr std::array<MacGridColumn, 7> allCases{
    MacGridColumn::kind,  MacGridColumn::tags, MacGridColumn::city,   MacGridColumn::crews,
    MacGridColumn::added, MacGridColumn::last, MacGridColumn::context};
std::string_view rawValue(MacGridColumn column);
std::optional<MacGridColumn> fromRaw(std::string_view raw);
// Columns that show only when the user asks for them.
bool hiddenByDefault(MacGridColumn column);
}  // namespace MacGridColumnRules

struct MacGridColumns {
    std::set<MacGridColumn> hidden;                      // never a column hidden by default
    std::optional<std::set<MacGridColumn>> shownExtras;  // absent rather than empty

    MacGridColumns() = default;
    // Keeps of each set only what belongs there; an empty shownExtras becomes absent.
    MacGridColumns(std::set<MacGridColumn> hidden, std::optional<std::set<MacGridColumn>> shownExtras);
    // As stored, without the normalising.
    static MacGridColumns raw(std::set<MacGridColumn> hidden,
                              std::optional<std::set<MacGridColumn>> shownExtras);

    static MacGridColumns standard();
    static MacGridColumns all();

    bool shows(MacGridColumn column) const;
    void toggle(MacGridColumn column);
    std::vector<MacGridColumn> shown() const;
    // Without the Mac's signals the last-contact column is not drawn.
    MacGridColumns drawn(bool showsSignals) const;

    bool operator==(const MacGridColumns&) const = default;
};

struct MacGridColumnsStore {
    static constexpr std::string_view fileName = "orbit-columns.json";
    static constexpr std::string_view mainWindow = "main";

    std::filesystem::path url;

    static MacGridColumnsStore beside(const std::filesystem::path& file);
    static MacGridColumnsStore inStateDir(const std::filesystem::path& folder);

    // The window's choice, or the standard one; never fails.
    MacGridColumns load(std::string_view window) const;
    // Keeps other windows' entries; throws FileError or json::JsonError.
    void save(const MacGridColumns& columns, std::string_view window) const;
};

}  // namespace plimsy

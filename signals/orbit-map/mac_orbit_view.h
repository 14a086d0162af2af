// Whether a window shows the Orbit page as the map or as the grid, and "orbit-view.json", the
// store that keeps the choice per window. Every load and save reads the file afresh, so saving
// one window's choice never loses another's. Plain file reads and writes, on any one thread at a
// time.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

namespace plimsy {

class HighWaterStore;

enum class MacOrbitView { map, grid };

namespace MacOrbitViews {
inline constexpr std::array<MacOrbitView, 2> allCases{MacOrbitView::map, MacOrbitView::grid};
std::string_view rawValue(MacOrbitView view);
// "map" or "grid"; any other text gives none.
std::optional<MacOrbitView> fromRaw(std::string_view raw);
}  // namespace MacOrbitViews

struct MacOrbitViewStore {
    static constexpr std::string_view fileName = "orbit-view.json";

    std::filesystem::path url;

    // The store in the high-water store's folder.
    static MacOrbitViewStore beside(const HighWaterStore& highWater);
    static MacOrbitViewStore inStateDir(const std::filesystem::path& folder);

    // The window's choice: the grid only when the file says "grid" for it; the map otherwise,
    // also when the file is missing, unreadable or not an object of texts. Never fails.
    MacOrbitView load(std::string_view window) const;
    // Sets the window's choice and keeps every other window's, creating the folder when needed
    // and writing atomically with sorted keys; a broken file is replaced by one holding only
    // this entry. Throws FileError when the folder or the file cannot be written (the file is
    // then unchanged).
    void save(MacOrbitView view, std::string_view window) const;
};

}  // namespace plimsy

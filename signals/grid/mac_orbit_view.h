// Which view the Orbit page shows, map or grid, and "orbit-view.json", the store that keeps it
// per window.
#pragma once

#include <filesystem>
#include <string_view>

namespace plimsy {

enum class MacOrbitView { map, grid };

std::string_view rawValue(MacOrbitView view);

struct MacOrbitViewStore {
    static constexpr std::string_view fileName = "orbit-view.json";

    std::filesystem::path url;

    static MacOrbitViewStore beside(const std::filesystem::path& file) { return {file.parent_path() / fileName}; }
    static MacOrbitViewStore inStateDir(const std::filesystem::path& folder) { return {folder / fileName}; }

    // The grid only when the window's entry is "grid"; the map for a missing or unreadable file,
    // a missing entry or any other value.
    MacOrbitView load(std::string_view window) const;
    // Keeps other windows' entries (a damaged file is replaced); throws FileError.
    void save(MacOrbitView view, std::string_view window) const;
};

}  // namespace plimsy

// The one table from the symbol names the pages and components use to the bundled SVG files
// (GNOME Adwaita symbolic icons, see symbols/COPYING.adwaita-icon-theme).
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace plimsy::PlimsyStyle {

struct SymbolEntry {
    std::string_view name;  // the symbol name a caller passes, such as "chevron.left"
    std::string_view file;  // the file name inside the bundled symbols folder
};

// Every known symbol, sorted by name.
std::span<const SymbolEntry> symbolTable();

// The file drawn for a symbol name, or nothing for a name the table does not know.
std::optional<std::string_view> symbolFile(std::string_view name);

}  // namespace plimsy::PlimsyStyle

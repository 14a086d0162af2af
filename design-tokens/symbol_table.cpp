/*
 * Maps symbol names to icon files through one constant table, ordered by name so that a lookup can
 * halve the range at each step. The same array is exposed whole for callers that need to walk it.
 * Several names may share a file, as the two cropped person symbols do, so a file name does not
 * lead back to a single symbol.
 */
#include "design-tokens/symbol_table.h"

#include <algorithm>
#include <array>

namespace plimsy::PlimsyStyle {

namespace {
// Kept sorted by name: looked up by binary search.
constexpr std::array<SymbolEntry, 41> entries{{
    {"airplane", "airplane-mode-symbolic.svg"},
    {"arrow.triangle.2.circlepath", "view-refresh-symbolic.svg"},
    {"arrow.uturn.backward", "edit-undo-symbolic.svg"},
    {"checkmark", "object-select-symbolic.svg"},
    {"checkmark.circle.fill", "emblem-ok-symbolic.svg"},
    {"checkmark.shield", "security-high-symbolic.svg"},
    {"checkmark.square.fill", "checkbox-checked-symbolic.svg"},
    {"chevron.down", "pan-down-symbolic.svg"},
    {"chevron.left", "pan-start-symbolic.svg"},
    {"chevron.right", "pan-end-symbolic.svg"},
    {"circle", "radio-symbolic.svg"},
    {"ellipsis", "view-more-horizontal-symbolic.svg"},
    {"gearshape", "emblem-system-symbolic.svg"},
    {"house", "user-home-symbolic.svg"},
    {"largecircle.fill.circle", "radio-checked-symbolic.svg"},
    {"link", "insert-link-symbolic.svg"},
    {"lock", "changes-prevent-symbolic.svg"},
    {"magnifyingglass", "system-search-symbolic.svg"},
    {"mappin", "mark-location-symbolic.svg"},
    {"mappin.and.ellipse", "find-location-symbolic.svg"},
    {"message", "chat-message-new-symbolic.svg"},
    {"moon", "night-light-symbolic.svg"},
    {"moon.stars", "weather-clear-night-symbolic.svg"},
    {"number", "input-dialpad-symbolic.svg"},
    {"person.2", "system-users-symbolic.svg"},
    {"person.2.fill", "system-users-symbolic.svg"},
    {"person.crop.circle", "avatar-default-symbolic.svg"},
    {"person.crop.square", "avatar-default-symbolic.svg"},
    {"person.fill", "avatar-default-symbolic.svg"},
    {"phone", "call-start-symbolic.svg"},
    {"phone.fill", "call-start-symbolic.svg"},
    {"plus", "list-add-symbolic.svg"},
    {"signpost.right", "go-jump-symbolic.svg"},
    {"smallcircle.circle", "radio-checked-symbolic.svg"},
    {"square", "checkbox-symbolic.svg"},
    {"square.and.pencil", "document-edit-symbolic.svg"},
    {"star", "non-starred-symbolic.svg"},
    {"star.fill", "starred-symbolic.svg"},
    {"tag", "user-bookmarks-symbolic.svg"},
    {"xmark", "window-close-symbolic.svg"},
    {"xmark.circle.fill", "process-stop-symbolic.svg"},
}};
}  // namespace

// The span views the constant array itself, so it stays valid for the whole run and nothing is
// copied.
std::span<const SymbolEntry> symbolTable() {
    return entries;
}

std::optional<std::string_view> symbolFile(std::string_view name) {
    // Finds the first entry whose name is not less than the key, which is right only while the
    // table is in plain character order. A prefix sorts before its extensions, so "star" must
    // precede "star.fill".
    const auto found =
        std::lower_bound(entries.begin(), entries.end(), name,
                         [](const SymbolEntry& entry, std::string_view key) { return entry.name < key; });
    // The end test must come first, because a key after the last name leaves nothing to
    // dereference. The name test rejects near misses: "chevron.up" lands on "circle" and gives
    // nothing.
    if (found == entries.end() || found->name != name) return std::nullopt;
    return found->file;
}

}  // namespace plimsy::PlimsyStyle

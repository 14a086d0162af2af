/*
 * Answers questions about sidebar items from one constant table, and translates between items,
 * pages, shortcut keys and raw texts. Items reach their table row by number, while items and pages
 * are matched through their raw text. The shortcut lists are derived from the same table, so a key
 * changed there changes the View menu list and the key lookup together. Apart from that, the
 * window size parser stands alone and uses only the number reader above it.
 */
#include "signals/navigation/mac_sidebar.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace plimsy {

namespace {

struct ItemFacts {
    std::string_view raw;
    std::string_view title;
    std::string_view image;
    char key;  // 0: none
};

// Row order must follow the enumerators of MacSidebarItem, because rows are found by casting the
// item to an index and fromRaw casts the index back.
constexpr std::array<ItemFacts, 11> facts{{
    {"home", "Home", "house", '1'},
    {"reconnect", "Reconnect", "arrow.triangle.2.circlepath", '2'},
    {"compose", "Composer", "square.and.pencil", '3'},
    {"plans", "Plans", "airplane", '4'},
    {"people", "People", "person.2", '5'},
    {"orbit", "Orbit", "smallcircle.circle", '6'},
    {"crews", "Crews", "star", '7'},
    {"linkedIn", "LinkedIn", "link", '8'},
    {"guide", "Guide", "signpost.right", '9'},
    {"setup", "Setup", "gearshape", ','},
    {"me", "Me", "person.crop.circle", 0},
}};

const ItemFacts& factsOf(MacSidebarItem item) {
    return facts[static_cast<std::size_t>(item)];
}

// A piece that reads in full as a finite number.
std::optional<double> wholeNumber(std::string_view piece) {
    const std::string text(piece);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text such as "800px", and the finite check rejects "inf" and
    // "nan", which from_chars accepts. Decimals such as "800.5" pass.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

namespace MacSidebar {

const std::vector<MacSidebarItem>& allItems() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<MacSidebarItem> items = [] {
        std::vector<MacSidebarItem> all;
        for (std::size_t i = 0; i < facts.size(); ++i) all.push_back(static_cast<MacSidebarItem>(i));
        return all;
    }();
    return items;
}

std::string_view rawValue(MacSidebarItem item) {
    return factsOf(item).raw;
}

std::optional<MacSidebarItem> fromRaw(std::string_view raw) {
    for (std::size_t i = 0; i < facts.size(); ++i)
        if (facts[i].raw == raw) return static_cast<MacSidebarItem>(i);
    return std::nullopt;
}

std::string_view title(MacSidebarItem item) {
    return factsOf(item).title;
}
std::string_view systemImage(MacSidebarItem item) {
    return factsOf(item).image;
}

std::optional<char> shortcut(MacSidebarItem item) {
    const char key = factsOf(item).key;
    if (key == 0) return std::nullopt;
    return key;
}

std::vector<std::vector<MacSidebarItem>> groups() {
    using I = MacSidebarItem;
    return {{I::home, I::reconnect, I::compose, I::plans},
            {I::people, I::orbit, I::crews, I::linkedIn},
            {I::guide, I::setup, I::me}};
}

std::vector<std::vector<MacSidebarItem>> listGroups() {
    std::vector<std::vector<MacSidebarItem>> drawn;
    for (auto group : groups()) {
        std::erase(group, MacSidebarItem::me);
        if (!group.empty()) drawn.push_back(std::move(group));
    }
    return drawn;
}

}  // namespace MacSidebar

MacPage pageOf(MacSidebarItem item) {
    // Goes through the raw text, not the number, so the spellings in both enums' tables must
    // agree; an item without a matching page would silently open home.
    return macPageFromRaw(MacSidebar::rawValue(item)).value_or(MacPage::home);
}

MacSidebarItem sidebarItemOf(MacPage page) {
    return MacSidebar::fromRaw(rawValue(page)).value_or(MacSidebar::defaultItem);
}

std::string_view title(MacPage page) {
    const auto item = MacSidebar::fromRaw(rawValue(page));
    return item ? MacSidebar::title(*item) : std::string_view();
}

namespace MacNav {

std::vector<Shortcut> shortcuts() {
    std::vector<Shortcut> all;
    for (const auto item : MacSidebar::allItems())
        if (const auto key = MacSidebar::shortcut(item)) all.push_back({item, *key});
    return all;
}

std::vector<Shortcut> viewMenuShortcuts() {
    auto all = shortcuts();
    std::erase_if(all, [](const Shortcut& shortcut) { return shortcut.key == ','; });
    return all;
}

std::optional<MacPage> pageForShortcut(char key) {
    // Searches the full list, not the View menu's, so the comma also finds its page, Setup.
    for (const auto& shortcut : shortcuts())
        if (shortcut.key == key) return pageOf(shortcut.item);
    return std::nullopt;
}

}  // namespace MacNav

namespace MacWindowSize {

std::optional<Size> parse(std::string_view text) {
    std::vector<double> numbers;
    std::size_t start = 0;
    // The test allows start to equal the size, which happens after a trailing "x" and gives one
    // last empty piece. Thus "1280x800x" still yields 1280 by 800, while "1280x800x2" leaves three
    // numbers and yields nothing.
    while (start <= text.size()) {
        const auto cut = text.find('x', start);
        const auto piece =
            text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start);
        if (!piece.empty())
            if (const auto number = wholeNumber(piece)) numbers.push_back(*number);
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    if (numbers.size() != 2) return std::nullopt;
    return Size{numbers[0], numbers[1]};
}

}  // namespace MacWindowSize

}  // namespace plimsy

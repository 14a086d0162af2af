/*
 * Keeps one table row per gallery page and answers page lookups from it: a page's value indexes
 * the table directly, while a raw text is found by scanning it. The table's order is therefore
 * also the order of the page list. The loud, calm or both choice has no table and uses a switch,
 * which its reverse lookup calls for each candidate.
 */
#include "design-tokens/gallery_pages.h"

#include <cmath>

namespace plimsy::PlimsyStyle {

namespace {

struct PageEntry {
    GalleryPage page;
    std::string_view raw;
    std::string_view title;
};

// Rows must follow the enumerator order of GalleryPage, since entry() indexes by value and does
// not check the page field.
constexpr std::array<PageEntry, galleryPageCount> pageEntries{{
    {GalleryPage::tokens, "tokens", "Tokens"},
    {GalleryPage::buttons, "buttons", "Buttons"},
    {GalleryPage::chips, "chips", "Chips"},
    {GalleryPage::tiles, "tiles", "Tiles"},
    {GalleryPage::cards, "cards", "Cards"},
    {GalleryPage::rows, "rows", "Rows"},
    {GalleryPage::answers, "answers", "Answers"},
    {GalleryPage::feedback, "feedback", "Sheet and feedback"},
}};

const PageEntry& entry(GalleryPage page) {
    return pageEntries[static_cast<std::size_t>(page)];
}

}  // namespace

const std::array<GalleryPage, galleryPageCount>& allGalleryPages() {
    // Filled once, on the first call, so the returned reference stays valid afterwards.
    static const std::array<GalleryPage, galleryPageCount> pages = [] {
        std::array<GalleryPage, galleryPageCount> result{};
        for (std::size_t i = 0; i < pageEntries.size(); ++i) result[i] = pageEntries[i].page;
        return result;
    }();
    return pages;
}

std::string_view rawValue(GalleryPage page) {
    return entry(page).raw;
}
std::string_view title(GalleryPage page) {
    return entry(page).title;
}

std::optional<GalleryPage> galleryPageFromRaw(std::string_view raw) {
    for (const PageEntry& e : pageEntries) {
        if (e.raw == raw) return e.page;
    }
    return std::nullopt;
}

std::string_view rawValue(GalleryWhich which) {
    switch (which) {
        case GalleryWhich::loud:
            return "loud";
        case GalleryWhich::calm:
            return "calm";
        case GalleryWhich::both:
            break;
    }
    return "both";
}

std::optional<GalleryWhich> galleryWhichFromRaw(std::string_view raw) {
    for (GalleryWhich which : {GalleryWhich::both, GalleryWhich::loud, GalleryWhich::calm}) {
        // Comparing through rawValue keeps the two directions in step.
        if (rawValue(which) == raw) return which;
    }
    return std::nullopt;
}

std::string roleSampleLine(std::string_view roleName, double size) {
    // Drops the fraction towards zero without rounding, so 14.9 prints as 14.
    const double whole = std::trunc(size);
    return std::string(roleName) + " " + std::to_string(static_cast<long long>(whole));
}

}  // namespace plimsy::PlimsyStyle

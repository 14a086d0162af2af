// The pages of the style gallery and the registers it draws them in, with their raw texts and
// titles. No Qt.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace plimsy::PlimsyStyle {

enum class GalleryPage { tokens, buttons, chips, tiles, cards, rows, answers, feedback };
inline constexpr int galleryPageCount = 8;

// Which halves a gallery page draws: both (loud first), the loud one or the calm one.
enum class GalleryWhich { both, loud, calm };

const std::array<GalleryPage, galleryPageCount>& allGalleryPages();
std::string_view rawValue(GalleryPage page);
std::string_view title(GalleryPage page);
// Exact, case-sensitive match of the raw text; anything else gives nothing.
std::optional<GalleryPage> galleryPageFromRaw(std::string_view raw);

std::string_view rawValue(GalleryWhich which);
std::optional<GalleryWhich> galleryWhichFromRaw(std::string_view raw);

// A line of the tokens page for a text role: its name and its size with any fraction dropped
// ("answer 14").
std::string roleSampleLine(std::string_view roleName, double size);

}  // namespace plimsy::PlimsyStyle

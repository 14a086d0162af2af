// Names and labels as a careless or hostile outside source may hand them over: with a line
// break, an isolate's end and a right-to-left override, control characters and markup, and 300
// characters long. A
// sample made with `outsideNames` carries every name and label in this form, so the pages can be
// walked for any that is drawn as it came.
#pragma once

#include <string>
#include <string_view>

namespace plimsy::sample_source {

inline constexpr std::size_t outsideNameLength = 300;

// The word first and whole (what tells two people apart), then on a second line the markup, an
// isolate's end with an override after it (which would escape an isolate around the name) and a
// bell, filled out to outsideNameLength bytes with plain letters.
inline std::string outsideName(std::string_view word) {
    std::string name(word);
    name += "\r\n<b>Second</b> line &amp; \u2069\u202E";
    name += word;
    name += "\a\x1B";
    const std::string filler = " Longname";
    while (name.size() + filler.size() <= outsideNameLength) name += filler;
    while (name.size() < outsideNameLength) name += 'x';
    return name;
}

}  // namespace plimsy::sample_source

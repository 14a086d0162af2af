// A name from outside (a LinkedIn export, an address book, the phone) as a view draws it in one
// line. Such a name may hold line breaks, control characters and direction overrides: drawn as
// it is, "Eve\r\nTEL:…" takes five lines, BEL or ESC show as boxes, and U+202E reverses the name
// and whatever follows it.
#pragma once

#include <string>
#include <string_view>

namespace plimsy::DrawnName {

// Every line break or tab, with the spaces around it, becomes one space, and other control
// characters (C0, DEL, C1) and the explicit direction controls (embeddings, overrides and
// isolates) are dropped. An empty name, or one of nothing but controls, stays
// empty. Bad UTF-8 reads as U+FFFD. What a model hands its views, and a screen reader speaks.
std::string oneLine(std::string_view name);

// oneLine, isolated between U+2068 and U+2069 so that no direction inside it reaches the text
// around it: the text a view draws. Empty stays empty.
std::string of(std::string_view name);

}  // namespace plimsy::DrawnName

// How the sync records order and cut texts, the same way on both devices.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plimsy::SyncText {

// Text order: the Unicode scalars of the two texts in canonically composed form, compared one
// by one, a prefix first. For plain ASCII (person keys, ids) this is byte order.
bool less(std::string_view a, std::string_view b);
// A stable ascending sort in text order; repeats are kept.
void sort(std::vector<std::string>& texts);
// The smallest text of a list in text order; the empty text for an empty list.
std::string smallest(const std::vector<std::string>& texts);

// The first `count` Unicode scalars of a text (the whole text when it has no more).
std::string prefixScalars(std::string_view text, std::size_t count);

}  // namespace plimsy::SyncText

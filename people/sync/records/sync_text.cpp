/*
 * Orders and cuts UTF-8 texts by Unicode scalar. Sorting and picking the smallest both rest on one
 * comparison, so they agree on which text comes first.
 */
#include "people/sync/records/sync_text.h"

#include <algorithm>

#include "people/base/unicode.h"

namespace plimsy::SyncText {

namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool less(std::string_view a, std::string_view b) {
    // Composition leaves ASCII unchanged, so comparing bytes gives the same order without
    // normalizing.
    if (isAscii(a) && isAscii(b)) return a < b;
    return unicode::compareNfc(a, b) < 0;
}

void sort(std::vector<std::string>& texts) {
    // Texts that differ in bytes can compare equal once composed; stability keeps those in input
    // order.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const std::string& a, const std::string& b) { return less(a, b); });
}

std::string smallest(const std::vector<std::string>& texts) {
    if (texts.empty()) return {};
    const std::string* best = &texts.front();
    for (const std::string& text : texts)
        if (less(text, *best)) best = &text;
    return *best;
}

std::string prefixScalars(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A scalar starts at every byte that is not a UTF-8 continuation byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Cutting only where a scalar starts never splits one: "aéb" with count 2 stops at
            // byte 3 and gives "aé".
            if (seen == count) return std::string(text.substr(0, i));
            ++seen;
        }
    }
    return std::string(text);
}

}  // namespace plimsy::SyncText

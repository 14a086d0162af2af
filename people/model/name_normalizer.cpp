/*
 * Reduces names to folded words and builds comparison keys from them. Every function goes through
 * the same tokenizer, so given "Ann" with family "Lee" and the shown name "ann  LEE" both yield
 * "ann lee".
 */
#include "people/model/name_normalizer.h"

#include "people/base/unicode.h"

namespace plimsy::NameNormalizer {

namespace {

// Letters, marks and numbers; everything else separates words.
bool isAlphanumeric(char32_t c) {
    return unicode::isLetter(c) || unicode::isMark(c) || unicode::hasNumericType(c);
}

}  // namespace

std::vector<std::string> tokens(std::string_view text) {
    std::vector<std::string> words;
    std::u32string word;
    for (char32_t c : unicode::toScalars(unicode::foldAll(text))) {
        if (isAlphanumeric(c)) {
            word.push_back(c);
        } else if (!word.empty()) {
            words.push_back(unicode::fromScalars(word));
            word.clear();
        }
    }
    // No separator follows a word that ends the text, so it is added here.
    if (!word.empty()) words.push_back(unicode::fromScalars(word));
    return words;
}

std::string normalize(std::string_view text) {
    std::string joined;
    for (const auto& word : tokens(text)) {
        if (!joined.empty()) joined += ' ';
        joined += word;
    }
    return joined;
}

std::optional<std::string> fullNameKey(std::string_view given, std::string_view family) {
    std::string a = normalize(given);
    std::string b = normalize(family);
    if (a.empty() || b.empty()) return std::nullopt;
    return a + " " + b;
}

std::optional<std::string> fullNameKey(std::string_view displayName) {
    auto words = tokens(displayName);
    // The count is taken after splitting, so "O'Brien" alone passes as two words, while "Ann"
    // gives no key.
    if (words.size() < 2) return std::nullopt;
    std::string key;
    for (const auto& word : words) {
        if (!key.empty()) key += ' ';
        key += word;
    }
    return key;
}

}  // namespace plimsy::NameNormalizer

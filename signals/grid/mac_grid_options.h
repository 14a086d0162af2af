// The values the tag, city and company filters offer, with how many people carry each, and
// the city book that says how a city is shown and which spelling to store on the phone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace plimsy {

struct MacPersonRow;

struct MacCityBook {
    std::map<std::string, std::string> into;           // stateless key → the stated key it joined
    std::map<std::string, std::string> shown;          // key → shown label
    std::map<std::string, std::string> phoneSpelling;  // key → the phone's most used spelling

    // The city key of the text, or the key it was merged into.
    std::string entry(std::string_view city) const;
    std::string label(std::string_view city) const;
    // The spelling to store for a city the user picked or typed.
    std::string toWrite(std::string_view city) const;

    bool operator==(const MacCityBook&) const = default;
};

struct MacGridOptions {
    struct Value {
        std::string name;
        std::int64_t people = 0;
        bool operator==(const Value&) const = default;
    };

    static constexpr std::size_t cap = 40;

    std::vector<Value> tags;
    std::vector<Value> cities;
    std::vector<Value> companies;
    MacCityBook cityBook;

    bool operator==(const MacGridOptions&) const = default;
};

namespace MacOrbitGrid {

MacGridOptions options(const std::vector<MacPersonRow>& rows, std::size_t cap = MacGridOptions::cap);
// A hash (this run only) of exactly what the options depend on.
std::size_t optionsSignature(const std::vector<MacPersonRow>& rows);

}  // namespace MacOrbitGrid

}  // namespace plimsy

// The 50 US states and the District of Columbia as the US Postal Service names them.
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace plimsy::UsStates {

// Full name in lower case to the two-letter code in lower case.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 51> byName{{
    {"alabama", "al"},        {"alaska", "ak"},         {"arizona", "az"},
    {"arkansas", "ar"},       {"california", "ca"},     {"colorado", "co"},
    {"connecticut", "ct"},    {"delaware", "de"},       {"district of columbia", "dc"},
    {"florida", "fl"},        {"georgia", "ga"},        {"hawaii", "hi"},
    {"idaho", "id"},          {"illinois", "il"},       {"indiana", "in"},
    {"iowa", "ia"},           {"kansas", "ks"},         {"kentucky", "ky"},
    {"louisiana", "la"},      {"maine", "me"},          {"maryland", "md"},
    {"massachusetts", "ma"},  {"michigan", "mi"},       {"minnesota", "mn"},
    {"mississippi", "ms"},    {"missouri", "mo"},       {"montana", "mt"},
    {"nebraska", "ne"},       {"nevada", "nv"},         {"new hampshire", "nh"},
    {"new jersey", "nj"},     {"new mexico", "nm"},     {"new york", "ny"},
    {"north carolina", "nc"}, {"north dakota", "nd"},   {"ohio", "oh"},
    {"oklahoma", "ok"},       {"oregon", "or"},         {"pennsylvania", "pa"},
    {"rhode island", "ri"},   {"south carolina", "sc"}, {"south dakota", "sd"},
    {"tennessee", "tn"},      {"texas", "tx"},          {"utah", "ut"},
    {"vermont", "vt"},        {"virginia", "va"},       {"washington", "wa"},
    {"west virginia", "wv"},  {"wisconsin", "wi"},      {"wyoming", "wy"},
}};

}  // namespace plimsy::UsStates

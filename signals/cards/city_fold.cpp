#include "signals/cards/city_fold.h"

#include <map>
#include <set>

#include "people/base/unicode.h"

namespace plimsy::MacCityFold {

namespace {

const std::map<std::string, std::string, std::less<>>& codeByName() {
    static const std::map<std::string, std::string, std::less<>> table{
        {"alabama", "AL"}, {"alaska", "AK"}, {"arizona", "AZ"}, {"arkansas", "AR"}, {"california", "CA"},
        {"colorado", "CO"}, {"connecticut", "CT"}, {"delaware", "DE"}, {"district of columbia", "DC"},
        {"florida", "FL"}, {"georgia", "GA"}, {"hawaii", "HI"}, {"idaho", "ID"}, {"illinois", "IL"},
        {"indiana", "IN"}, {"iowa", "IA"}, {"kansas", "KS"}, {"kentucky", "KY"}, {"louisiana", "LA"},
        {"maine", "ME"}, {"maryland", "MD"}, {"massachusetts", "MA"}, {"michigan", "MI"}, {"minnesota", "MN"},
        {"mississippi", "MS"}, {"missouri", "MO"}, {"montana", "MT"}, {"nebraska", "NE"}, {"nevada", "NV"},
        {"new hampshire", "NH"}, {"new jersey", "NJ"}, {"new mexico", "NM"}, {"new york", "NY"},
        {"north carolina", "NC"}, {"north dakota", "ND"}, {"ohio", "OH"}, {"oklahoma", "OK"}, {"oregon", "OR"},
        {"pennsylvania", "PA"}, {"rhode island", "RI"}, {"south carolina", "SC"}, {"south dakota", "SD"},
        {"tennessee", "TN"}, {"texas", "TX"}, {"utah", "UT"}, {"vermont", "VT"}, {"virginia", "VA"},
        {"washington", "WA"}, {"west virginia", "WV"}, {"wisconsin", "WI"}, {"wyoming", "WY"},
        {"puerto rico", "PR"}, {"guam", "GU"}, {"american samoa", "AS"}, {"northern mariana islands", "MP"},
        {"virgin islands", "VI"}};
    return table;
}

}  // namespace

std::optional<std::string> stateCode(std::string_view state) {
    std::string folded = unicode::lowercased(unicode::trimWhitespace(state));
    auto byName = codeByName().find(folded);
    if (byName != codeByName().end()) return byName->second;
    static const std::set<std::string, std::less<>> codes = [] {
        std::set<std::string, std::less<>> all;
        for (const auto& [name, code] : codeByName()) all.insert(code);
        return all;
    }();
    std::string upper = unicode::uppercased(folded);
    if (codes.count(upper)) return upper;
    return std::nullopt;
}

std::string withState(std::string_view city, const std::optional<std::string>& state) {
    std::string trimmed = unicode::trimWhitespace(city);
    if (trimmed.empty()) return trimmed;
    auto comma = trimmed.rfind(',');
    if (comma != std::string::npos) {
        std::string part = unicode::trimWhitespace(std::string_view(trimmed).substr(comma + 1));
        if (!part.empty()) {
            return unicode::trimWhitespace(std::string_view(trimmed).substr(0, comma)) + ", " +
                   unicode::uppercased(part);
        }
    }
    if (state) {
        if (auto code = stateCode(*state)) return trimmed + ", " + *code;
    }
    return trimmed;
}

}  // namespace plimsy::MacCityFold

// The lines of a shared contact card: their identifiers, and the filters that keep hidden
// lines out of searches. The member's choices per line are CardLinePrefs.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace plimsy {

namespace CardLineID {
inline constexpr std::string_view name = "name";
inline constexpr std::string_view photo = "photo";
inline constexpr std::string_view company = "company";
inline constexpr std::string_view title = "title";
inline constexpr std::string_view birthday = "birthday";
inline constexpr std::string_view rest = "*";
// "phone:" and the number's numeric characters (of any script, as written); the whole number lower-cased
// when it has none.
std::string phone(std::string_view number);
// "email:" and the address trimmed of spaces (not line breaks) and lower-cased.
std::string email(std::string_view address);
}  // namespace CardLineID

namespace CardLineSearch {
// The addresses, as given, whose line is not hidden.
std::vector<std::string> emails(const std::vector<std::string>& addresses, const std::set<std::string>& hidden);
// Empty when the company line is hidden.
std::string company(const std::string& company, const std::set<std::string>& hidden);
}  // namespace CardLineSearch

}  // namespace plimsy

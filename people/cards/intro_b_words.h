// The words of the save-to screens: account kinds, titles and the reason lines.
#pragma once

#include <string>
#include <string_view>

#include "people/model/contact_record.h"
#include "people/model/placement.h"

namespace plimsy::IntroBWords {

inline constexpr std::string_view phoneOnly = "On this iPhone only";
inline constexpr std::string_view kindGoogle = "Google account";
inline constexpr std::string_view kindSynced = "synced account (Google or other)";
inline constexpr std::string_view kindExchange = "work (Exchange)";
inline constexpr std::string_view kindOther = "other account";
inline constexpr std::string_view reasonDefault = "Your iPhone's default account.";

std::string domainAccount(std::string_view domain);  // "@domain account"
std::string capitalized(std::string_view text);      // the first character upper-cased
std::string named(std::string_view name);            // named “name”
std::string mostly(std::string_view domain);         // "mostly @domain"
// "@domain on N% of its cards": N the share in percent, halves away from zero, at least 1.
std::string onShare(std::string_view domain, double share);
std::string_view kindShort(SourceAccountType type);
// "your " before a text that starts with "@".
std::string phrase(std::string_view text);
std::string_view layerWord(Layer layer);  // "Family", "Friend", ... "Providers"
std::string reasonMostOfType(Layer layer, std::string_view accountTitle);
std::string reasonEmailDomain(std::string_view domain);
std::string reasonCardsDomain(std::string_view domain);

}  // namespace plimsy::IntroBWords

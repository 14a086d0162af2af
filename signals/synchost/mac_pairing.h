// The pure decisions that turn an opened pairing link or a typed code into an AirDrop pairing,
// and the pairing itself: a fresh nonce, the salt derived from code and nonce, the record stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "signals/synchost/pairing_record.h"

namespace plimsy::MacPairing {

inline constexpr const char* linkCodeFailed =
    "That link's code didn't work, so nothing changed. Type the code your iPhone shows instead.";

struct LinkDecision {
    enum class Kind { pair, askToReplace, reject };
    Kind kind = Kind::reject;
    std::string code;  // the canonical code of pair and askToReplace
    std::string text;  // the words of reject

    static LinkDecision pair(std::string code) { return {Kind::pair, std::move(code), {}}; }
    static LinkDecision askToReplace(std::string code) { return {Kind::askToReplace, std::move(code), {}}; }
    static LinkDecision reject(std::string text) { return {Kind::reject, {}, std::move(text)}; }

    bool operator==(const LinkDecision&) const = default;
};

// A URL the application was asked to open: only the application link ("plimsy://pair?c=")
// pairs; a web link or any other URL is rejected.
LinkDecision decide(std::string_view url, bool isPaired);
// A code taken from a link elsewhere.
LinkDecision decideLinkCode(const std::optional<std::string>& code, bool isPaired);
// The code in what the user typed or pasted: a pairing link of either kind, or a code alone,
// with surrounding white space ignored. Nothing otherwise.
std::optional<std::string> codeFromTyped(std::string_view text);
// Derives the salt from the code and a fresh nonce (slow: off the window's thread) and stores
// the record. Throws Pairing::PairingError badCode for a code that does not canonicalise, and
// passes on the nonce, derivation and store failures; nothing is stored unless all succeed.
PairingRecord pair(std::string_view code, PairingStore& store);
// The same with a chosen number of derivation rounds, for tests.
PairingRecord pair(std::string_view code, PairingStore& store, std::uint32_t iterations);
// The record pair() stores, made and not stored: the salt derived from the code and a fresh nonce
// (slow). Throws as pair() does before it stores.
PairingRecord newRecord(std::string_view code, std::uint32_t iterations);

}  // namespace plimsy::MacPairing

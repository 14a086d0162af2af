/*
 * Turns a link or typed text into a pairing code, and a code into a stored record. Both link
 * decisions end in one shared step: a code that can't be made canonical is rejected, and a good
 * one pairs, or asks first when a pairing exists.
 */
#include "signals/synchost/mac_pairing.h"

#include "people/headstart/pair_link.h"
#include "people/headstart/pairing.h"

namespace plimsy::MacPairing {

namespace {

std::string_view trimmed(std::string_view text) {
    const char* space = " \t\r\n\v\f";
    auto first = text.find_first_not_of(space);
    // Text of white space alone gives an empty view; without this check the positions below would
    // be meaningless.
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

LinkDecision decided(const std::optional<std::string>& canonical, bool isPaired) {
    if (!canonical) return LinkDecision::reject(linkCodeFailed);
    return isPaired ? LinkDecision::askToReplace(*canonical) : LinkDecision::pair(*canonical);
}

}  // namespace

LinkDecision decide(std::string_view url, bool isPaired) {
    auto parsed = PairLink::parse(url);
    if (!parsed || parsed->kind != PairLink::Kind::app) return LinkDecision::reject(linkCodeFailed);
    return decided(Pairing::canonicalCode(parsed->code), isPaired);
}

LinkDecision decideLinkCode(const std::optional<std::string>& code, bool isPaired) {
    return decided(code ? Pairing::canonicalCode(*code) : std::nullopt, isPaired);
}

std::optional<std::string> codeFromTyped(std::string_view text) {
    std::string_view rest = trimmed(text);
    // A link's code is returned as the link holds it; decideLinkCode and newRecord make it
    // canonical themselves.
    if (auto parsed = PairLink::parse(rest)) return parsed->code;
    return Pairing::canonicalCode(rest);
}

PairingRecord pair(std::string_view code, PairingStore& store) {
    return pair(code, store, Pairing::kdfIterations);
}

PairingRecord pair(std::string_view code, PairingStore& store, std::uint32_t iterations) {
    PairingRecord record = newRecord(code, iterations);
    store.save(record);
    return record;
}

PairingRecord newRecord(std::string_view code, std::uint32_t iterations) {
    auto canonical = Pairing::canonicalCode(code);
    if (!canonical) throw Pairing::PairingError::badCode();
    std::string nonce = Pairing::generateNonce();
    // The nonce is kept beside the salt because the code alone can't give the same salt again.
    // Deriving from the canonical form keeps the code's spelling from affecting the result.
    return PairingRecord{Pairing::deriveSalt(*canonical, nonce, iterations), nonce};
}

}  // namespace plimsy::MacPairing

/*
 * Turns update choices into words and back, picks and refits the choice for a card field, and
 * builds interface texts. defaultChoice() works from the card's text, while adopted() takes a
 * choice already made and fits it to whether the field is filled at that moment. Nothing here
 * keeps state.
 */
#include "people/linkedin/linkedin_update_rule.h"

#include "people/base/unicode.h"
#include "people/model/context_line.h"

namespace plimsy {

std::string_view rawValue(LinkedInUpdateRuleChoice choice) {
    switch (choice) {
        case LinkedInUpdateRuleChoice::replace:
            return "replace";
        case LinkedInUpdateRuleChoice::addToNotes:
            return "addToNotes";
        case LinkedInUpdateRuleChoice::leave:
            return "leave";
        case LinkedInUpdateRuleChoice::add:
            return "add";
        case LinkedInUpdateRuleChoice::moveToContext:
            return "moveToContext";
    }
    // Reached only by a value outside the enum, since the switch names each choice.
    return "leave";
}

// Searches through rawValue, so the words are spelled in one place. A new choice must also join
// allLinkedInUpdateRuleChoices, or its word reads as nullopt. Case matters: "Replace" is not
// found.
std::optional<LinkedInUpdateRuleChoice> linkedInUpdateRuleChoiceFromRaw(std::string_view raw) {
    for (LinkedInUpdateRuleChoice choice : allLinkedInUpdateRuleChoices)
        if (rawValue(choice) == raw) return choice;
    return std::nullopt;
}

namespace LinkedInUpdateRule {

LinkedInUpdateRuleChoice defaultChoice(std::string_view, std::string_view card, bool contextLine) {
    const std::string trimmed = unicode::trimWhitespace(card);
    // A card value of only whitespace counts as empty, so there is nothing to replace or move.
    if (trimmed.empty()) return LinkedInUpdateRuleChoice::add;
    if (contextLine && ContextLine::readsLikeNote(trimmed)) return LinkedInUpdateRuleChoice::moveToContext;
    return LinkedInUpdateRuleChoice::replace;
}

// Covers a card that changed after the choice was made. An `add` becomes `replace` once the field
// is filled; `replace` and `moveToContext` become `add` once it is empty, as no old value is left
// to overwrite or move. `addToNotes` and `leave` hold either way.
LinkedInUpdateRuleChoice adopted(LinkedInUpdateRuleChoice choice, bool cardFilled) {
    switch (choice) {
        case LinkedInUpdateRuleChoice::replace:
        case LinkedInUpdateRuleChoice::add:
            return cardFilled ? LinkedInUpdateRuleChoice::replace : LinkedInUpdateRuleChoice::add;
        case LinkedInUpdateRuleChoice::moveToContext:
            return cardFilled ? LinkedInUpdateRuleChoice::moveToContext : LinkedInUpdateRuleChoice::add;
        case LinkedInUpdateRuleChoice::addToNotes:
        case LinkedInUpdateRuleChoice::leave:
            return choice;
    }
    return choice;
}

}  // namespace LinkedInUpdateRule

namespace Walk570LinkedInWords {

namespace {

// "Saved" with topics "work" and "chess" gives "Saved · work, chess"; without topics the head
// stands alone, with no dot after it.
std::string withTopics(std::string_view head, const std::vector<std::string>& topics) {
    std::string out(head);
    if (topics.empty()) return out;
    out += " \u00B7 ";
    for (std::size_t i = 0; i < topics.size(); ++i) {
        if (i > 0) out += ", ";
        out += topics[i];
    }
    return out;
}

}  // namespace

std::string linkOnlyLabel(std::string_view name) {
    return "Link " + std::string(name) + "'s LinkedIn to this contact without changing the contact";
}

std::string linkedOnly(std::string_view name) {
    return std::string(name) + " linked \u00B7 contact unchanged";
}

std::string messageLabel(std::string_view name) {
    return "Message " + std::string(name);
}

std::string removedFromReconnect(std::string_view name) {
    return std::string(name) + " removed from Reconnect";
}

std::string inReconnectMenu(std::string_view name) {
    return std::string(name) + " is in Reconnect. Change or remove";
}

std::string inReconnect(const std::vector<std::string>& topics) {
    return withTopics("\u2713 In Reconnect", topics);
}

std::string saved(const std::vector<std::string>& topics) {
    return withTopics("Saved", topics);
}

}  // namespace Walk570LinkedInWords

}  // namespace plimsy

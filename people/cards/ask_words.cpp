/*
 * Builds the text of a request for a contact card from fixed sentences, chosen by the flags and
 * the user's name.
 */
#include "people/cards/ask_words.h"

#include "people/cards/card_text.h"
#include "people/cards/product_web_address.h"

namespace plimsy::AskWords {

const std::string& plimsyLineText() {
    static const std::string line = "Sent with " + std::string(BuildSettings::productWebAddress);
    return line;
}

std::string body(std::string_view given, std::string_view family, bool oneToOne, bool plimsyLine,
                 bool withCard) {
    std::string name;
    // The list owns the trimmed strings for the whole loop. Empty parts are skipped, so a given
    // name "Ann" without a family name yields "Ann" with no stray space.
    for (const auto& part : {CardText::trimSpaces(given), CardText::trimSpaces(family)}) {
        if (part.empty()) continue;
        if (!name.empty()) name += ' ';
        name += part;
    }
    std::string text = name.empty() ? "Hi." : "Hi. It's " + name + ".";
    text += oneToOne ? " We've been texting but I don't have your contact card saved."
                     : " We are in a group chat together but I don't have your contact card.";
    text += withCard
                ? " I'm attaching mine and would love to confirm who you are so I can update my contacts."
                : " I would love to confirm who you are so I can update my contacts.";
    // Two line breaks end the paragraph and leave one blank line before the sign-off.
    if (plimsyLine) text += "\n\n" + plimsyLineText();
    return text;
}

}  // namespace plimsy::AskWords

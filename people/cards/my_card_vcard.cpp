/*
 * Turns a stored person into vCard bytes that another address book can read. data() collects card,
 * reach and photo from the repository and hands them to make(), which writes the lines and asks
 * sharedPhone() for the TEL type of each number. The store lookups are caught one by one, so a
 * failed detail costs that detail and not the whole card.
 */
#include "people/cards/my_card_vcard.h"

#include <exception>

#include "people/base/unicode.h"
#include "people/cards/card_text.h"
#include "people/repository/orbit_repository.h"
#include "people/repository/queue_card.h"
#include "people/repository/reach.h"

namespace plimsy::MyCardVCard {

namespace {

std::string vcardEscaped(std::string_view value) {
    // Backslashes go first, because the later steps add their own: "a,b" becomes "a\,b", and in
    // the other order that new backslash would be doubled.
    auto text = CardText::replacingAll(value, "\\", "\\\\");
    text = CardText::replacingAll(text, ",", "\\,");
    text = CardText::replacingAll(text, ";", "\\;");
    return CardText::replacingAll(text, "\n", "\\n");
}

}  // namespace

std::string make(std::string_view given, std::string_view family, std::string_view displayName,
                 const std::optional<std::string>& organization, const std::vector<ReachHandle>& phones,
                 const std::vector<ReachHandle>& emails, const std::optional<Bytes>& photo) {
    // N has the family name first and three empty parts after the given name; N and FN are written
    // even when the names are empty.
    std::vector<std::string> lines{"BEGIN:VCARD", "VERSION:3.0",
                                   "N:" + vcardEscaped(family) + ";" + vcardEscaped(given) + ";;;",
                                   "FN:" + vcardEscaped(displayName)};
    if (organization && !organization->empty()) lines.push_back("ORG:" + vcardEscaped(*organization));
    for (const auto& phone : phones) {
        if (const auto type = sharedPhone(phone)) {
            lines.push_back("TEL;type=" + *type + ";type=VOICE:" + vcardEscaped(phone.value));
        }
    }
    for (const auto& email : emails) {
        if (email.kind == ReachHandle::Kind::email)
            lines.push_back("EMAIL;type=INTERNET:" + vcardEscaped(email.value));
    }
    // Base64 text holds none of the characters vcardEscaped() changes, so it goes in as it is.
    if (photo && !photo->empty()) lines.push_back("PHOTO;ENCODING=b;TYPE=JPEG:" + base64Encode(*photo));
    lines.push_back("END:VCARD");
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

std::optional<std::string> sharedPhone(const ReachHandle& handle) {
    if (handle.kind != ReachHandle::Kind::phone) return std::nullopt;
    if (!handle.label) return "CELL";
    const auto label = unicode::lowercased(*handle.label);
    if (label.empty()) return "CELL";
    // Mobile words are tested before work, so "work mobile" gives CELL; "home" and "main" match
    // nothing and stay unshared.
    for (const char* word : {"mobile", "iphone", "cell"}) {
        if (label.find(word) != std::string::npos) return "CELL";
    }
    if (label.find("work") != std::string::npos) {
        if (label.find("fax") != std::string::npos) return std::nullopt;
        return "WORK";
    }
    return std::nullopt;
}

std::optional<Bytes> data(const std::string& personID, OrbitRepository& repository) {
    std::optional<QueueCard> card;
    try {
        card = repository.card(personID);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!card) return std::nullopt;
    PersonReach reach;
    try {
        reach = repository.reach(personID);
    } catch (const std::exception&) {
        reach = PersonReach{};
    }
    std::optional<Bytes> photo;
    if (card->hasPhoto) {
        try {
            photo = repository.thumbnail(personID);
        } catch (const std::exception&) {
            photo.reset();
        }
    }
    const auto& more = card->moreContext;
    // An organization that is set but empty still wins over the one in moreContext, and make()
    // then leaves ORG out.
    const auto organization = card->organization ? card->organization : more.organization;
    const auto text = make(more.givenName.value_or(""), more.familyName.value_or(""), card->displayName,
                           organization, reach.phones, reach.emails, photo);
    return Bytes(text.begin(), text.end());
}

std::string fileName(std::string_view name) {
    std::string kept;
    for (const char c : name) {
        // The dropped characters are single-byte ASCII, so UTF-8 sequences stay whole.
        if (std::string_view("/\\:?%*|\"<>").find(c) == std::string_view::npos) kept.push_back(c);
    }
    // Trimming comes after the removal, which can bare spaces: "/ Ann" becomes " Ann", then
    // "Ann.vcf".
    auto trimmed = CardText::trimSpaces(kept);
    if (trimmed.empty()) trimmed = "Card";
    return trimmed + ".vcf";
}

}  // namespace plimsy::MyCardVCard

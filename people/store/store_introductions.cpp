// The introduction features' small collections: saved WhatsApp chats, the app each person is
// messaged with, the chosen card fields and the card-line choices.
#include <algorithm>

#include "people/base/crypto.h"
#include "people/base/unicode.h"
#include "people/store/in_memory_orbit_repository.h"

namespace plimsy {

// Reads and writes four maps inside introA_: chats by chat id, and apps, card fields and card
// lines by person id. Each call holds mutex_ from start to finish and readers return copies, so
// nothing a caller does to a result reaches the store. The send app and card line setters keep
// their maps sparse by erasing the plain choice instead of storing it, and a missing entry then
// stands for that choice.
std::vector<WhatsAppChat> InMemoryOrbitRepository::whatsAppChats() {
    std::lock_guard lock(mutex_);
    std::vector<WhatsAppChat> chats;
    for (const auto& [id, chat] : introA_.chats) chats.push_back(chat);
    return WhatsAppChat::ordered(std::move(chats));
}

WhatsAppChat InMemoryOrbitRepository::saveWhatsAppChat(const std::string& link, const std::string& name) {
    std::lock_guard lock(mutex_);
    const auto trimmed = unicode::trimWhitespace(name);
    // The link identifies a chat, compared character for character. Saving a link again only
    // replaces the name; id, star and creation date stay as they were.
    for (auto& [id, chat] : introA_.chats) {
        if (chat.link == link) {
            chat.name = trimmed;
            return chat;
        }
    }
    WhatsAppChat chat{newUuidString(), link, trimmed, false, Date::now()};
    introA_.chats[chat.id] = chat;
    return chat;
}

void InMemoryOrbitRepository::renameWhatsAppChat(const std::string& chatID, const std::string& to) {
    std::lock_guard lock(mutex_);
    // An unknown id is ignored. Looking it up with find matters, since indexing would add a blank
    // chat under that id.
    if (auto found = introA_.chats.find(chatID); found != introA_.chats.end())
        found->second.name = unicode::trimWhitespace(to);
}

void InMemoryOrbitRepository::setWhatsAppChatStarred(const std::string& chatID, bool starred) {
    std::lock_guard lock(mutex_);
    if (auto found = introA_.chats.find(chatID); found != introA_.chats.end())
        found->second.starred = starred;
}

void InMemoryOrbitRepository::deleteWhatsAppChat(const std::string& chatID) {
    std::lock_guard lock(mutex_);
    introA_.chats.erase(chatID);
}

std::map<std::string, SendApp> InMemoryOrbitRepository::sendApps() {
    std::lock_guard lock(mutex_);
    return introA_.apps;
}

void InMemoryOrbitRepository::setSendApp(const std::string& personID, SendApp app) {
    std::lock_guard lock(mutex_);
    // Only whatsApp is ever written here, so picking another app removes the entry and sendApps()
    // no longer lists the person.
    if (app == SendApp::whatsApp) {
        introA_.apps[personID] = app;
    } else {
        introA_.apps.erase(personID);
    }
}

std::map<std::string, CardFields> InMemoryOrbitRepository::cardFields(
    const std::vector<std::string>& personIDs) {
    std::lock_guard lock(mutex_);
    std::map<std::string, CardFields> chosen;
    for (const auto& id : personIDs) {
        // People with no stored choice are left out of the result, so the caller must handle a
        // missing id.
        if (auto found = introA_.fields.find(id); found != introA_.fields.end()) chosen[id] = found->second;
    }
    return chosen;
}

void InMemoryOrbitRepository::setCardFields(const CardFields& fields,
                                            const std::vector<std::string>& personIDs) {
    std::lock_guard lock(mutex_);
    for (const auto& id : personIDs) introA_.fields[id] = fields;
}

CardLinePrefs InMemoryOrbitRepository::cardLines(const std::string& personID) {
    std::lock_guard lock(mutex_);
    const auto found = introA_.lines.find(personID);
    return found == introA_.lines.end() ? CardLinePrefs{} : found->second;
}

void InMemoryOrbitRepository::setCardLines(const std::string& personID, const CardLinePrefs& prefs) {
    std::lock_guard lock(mutex_);
    // Empty preferences are erased because cardLines() already answers a missing row with a
    // default CardLinePrefs.
    if (prefs.isEmpty()) {
        introA_.lines.erase(personID);
    } else {
        introA_.lines[personID] = prefs;
    }
}

}  // namespace plimsy

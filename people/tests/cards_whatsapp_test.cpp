/*
 * Checks how pasted text becomes a WhatsApp invite link, how saved chats are sorted, and how
 * chats, send apps and card fields behave as stored values. The link tests run tables of input and
 * expected output through inviteLink and Url::parse. The chat tests build WhatsAppChat values
 * directly, so their links do not pass through inviteLink first.
 */
#include "people/repository/whatsapp_chat.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people/base/json.h"
#include "people/reconnect/send_app.h"
#include "people/repository/card_choices.h"
#include "people/tests/orbit_test_support.h"

namespace plimsy {
namespace cards_whatsapp_test {

TEST(WhatsAppInviteLink, AcceptsOnlyInviteLinks) {
    const std::vector<std::pair<const char*, std::optional<std::string>>> cases{
        {"  https://chat.whatsapp.com/AbC123 \n", "https://chat.whatsapp.com/AbC123"},
        {"HTTPS://Chat.WhatsApp.com/AbC123?x=1#y", "HTTPS://Chat.WhatsApp.com/AbC123?x=1#y"},
        {"http://chat.whatsapp.com/AbC123", std::nullopt},
        {"https://www.chat.whatsapp.com/AbC123", std::nullopt},
        {"https://chat.whatsapp.com.evil.example/AbC123", std::nullopt},
        {"https://whatsapp.com/AbC123", std::nullopt},
        {"https://chat.whatsapp.com", std::nullopt},
        {"https://chat.whatsapp.com/", std::nullopt},
        {"https://chat.whatsapp.com?/x", std::nullopt},
        {"not a link at all", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [pasted, expected] : cases) {
        const auto link = WhatsAppChat::inviteLink(pasted);
        // Turning the link into optional text lets one comparison cover both a refusal and the
        // exact string.
        EXPECT_EQ(link ? std::optional<std::string>(link->absoluteString()) : std::nullopt, expected)
            << pasted;
    }
}

TEST(WhatsAppInviteLink, LinkPaths) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"https://chat.whatsapp.com/AbC?x=1#y", "/AbC"},
        {"https://chat.whatsapp.com", ""},
        {"https://chat.whatsapp.com#/x", ""},
        {"mailto:ann@pier.com?subject=hi", "ann@pier.com"},
        {"relative/path?q", "relative/path"},
    };
    for (const auto& [text, path] : cases) EXPECT_EQ(Url::parse(text)->path(), path) << text;
}

TEST(WhatsAppChatOrder, StarredNameThenId) {
    const auto chat = [](const char* id, const char* name, bool starred) {
        return WhatsAppChat{id, "https://chat.whatsapp.com/x", name, starred, Date::since1970(0)};
    };
    plimsy::testing::PinnedLocale english("en_US", "UTC");
    // The two "same" chats go in as b, a and must come out as a, b, so the id settles the tie and
    // not the input order. "Group 2" before "Group 10" needs the digits compared as numbers; plain
    // text order would put "Group 10" first.
    const auto ordered = WhatsAppChat::ordered({chat("3", "Group 10", false), chat("b", "same", false),
                                                chat("2", "Group 2", false), chat("a", "same", false),
                                                chat("z", "Zebra", true)});
    std::vector<std::string> ids;
    for (const auto& c : ordered) ids.push_back(c.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"z", "2", "3", "a", "b"}));
}

TEST(WhatsAppChatJson, RoundTripAndSmallValues) {
    const WhatsAppChat chat{"id-1", "https://chat.whatsapp.com/x", "Climbing", true,
                            Date::since1970(1700000000)};
    const nlohmann::json written = chat;
    // Dates are written in milliseconds: 1700000000 seconds becomes 1700000000000.
    EXPECT_EQ(written["createdAt"], 1700000000000);
    EXPECT_EQ(written.get<WhatsAppChat>(), chat);
    // An absent flag is an error and does not default to false.
    auto missing = written;
    missing.erase("starred");
    EXPECT_THROW(missing.get<WhatsAppChat>(), json::JsonError);

    EXPECT_EQ(nlohmann::json(SendApp::whatsApp), "whatsApp");
    EXPECT_EQ(nlohmann::json("messages").get<SendApp>(), SendApp::messages);
    EXPECT_THROW(nlohmann::json("WhatsApp").get<SendApp>(), json::JsonError);

    EXPECT_TRUE(CardFields::standard.contains(CardFields::workPhone));
    for (const auto field : {CardFields::address, CardFields::birthday, CardFields::company}) {
        EXPECT_FALSE(CardFields::standard.contains(field));
    }
    EXPECT_EQ(CardFields::all.rawValue, 127);
    auto fields = CardFields::standard;
    fields.remove(CardFields::photo);
    fields.insert(CardFields::company);
    // 78 is 64 + 8 + 4 + 2, four of the seven bits in 127. Pinning the number catches a renumbered
    // flag, which the contains checks would not notice.
    EXPECT_EQ(fields.rawValue, 78);
    EXPECT_EQ(nlohmann::json(fields).get<CardFields>(), fields);
    EXPECT_EQ(CardFields::ordered.front(), CardFields::photo);
}

}  // namespace cards_whatsapp_test
}  // namespace plimsy

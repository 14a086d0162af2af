// The contacts' change-history token: any bytes in a book's or a card's id come back as they
// went in, and a token this version cannot read gives nothing (the reader then starts over).
#include "people/evolution/contacts_history_token.h"

#include <gtest/gtest.h>

namespace plimsy::evolution_detail {
namespace contacts_history_token_test {

TEST(ContactsHistoryToken, AnyBytesInTheIdsComeBack) {
    struct Case {
        const char* name;
        ContactsSnapshot snapshot;
    };
    const std::vector<Case> cases = {
        {"nothing", {}},
        {"a book without cards", {{"system-address-book", {}}}},
        {"plain ids", {{"system-address-book", {{{"pas-id-1", "a1b2"}, {"pas-id-2", "c3d4"}}}}}},
        {"ids that are not UTF-8",
         {{std::string("book\xff\xfe", 6),
           {{{std::string("card\xc3(", 6), "e5f6"}, {std::string("\x80", 1), ""}}}}}},
        {"ids with quotes, slashes and a zero byte",
         {{"a/\"b\"", {{{std::string("c\0d", 3), "\\"}}}}, {"", {{{"", "x"}}}}}},
    };
    for (const auto& c : cases) {
        const Bytes token = historyToken(c.snapshot);
        EXPECT_EQ(snapshotOfToken(token), c.snapshot) << c.name;
    }
}

TEST(ContactsHistoryToken, ATokenOfAnotherFormGivesNothing) {
    for (const char* text : {
             R"({"books":{"system-address-book":{"contacts":{"pas-id-1":"a1b2"}}}})",  // written before ids
                                                                                       // were encoded
             R"({"v":2,"books":{"not base64!":{}}})",
             R"({"v":2,"books":{"Ym9vaw==":{"Y2FyZA==":7}}})",
             R"({"v":2,"books":[]})",
             R"({"v":3,"books":{}})",
             "",
             "not json",
         }) {
        EXPECT_EQ(snapshotOfToken(bytesOf(text)), std::nullopt) << text;
    }
}

}  // namespace contacts_history_token_test
}  // namespace plimsy::evolution_detail

/*
 * Tests the vCard that shares the user's own contact details. MyCardVCard::make turns plain values
 * into vCard 3.0 text, and data collects those values from a store, asking for the card, then its
 * handles, then its photo. sharedPhone decides which phones may leave and under which type, and
 * fileName makes a name for the file.
 */
#include "people/cards/my_card_vcard.h"

#include <gtest/gtest.h>

#include "people/tests/placing_test_store.h"

namespace plimsy {
namespace cards_vcard_test {

using VCardKind = ReachHandle::Kind;

TEST(MyCardVCardMake, WorkedExampleByteForByte) {
    // The exact text matters to readers of the format: lines end in CRLF, N puts the family name
    // first and has five parts, and the comma in the organization is escaped because a bare one
    // separates values.
    const auto text = MyCardVCard::make("Ann", "Lee", "Ann Lee", "North Pier, Ltd",
                                        {{VCardKind::phone, "iPhone", "+1 555 0100"}}, {}, std::nullopt);
    EXPECT_EQ(text,
              "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nFN:Ann Lee\r\nORG:North Pier\\, Ltd\r\n"
              "TEL;type=CELL;type=VOICE:+1 555 0100\r\nEND:VCARD\r\n");
}

TEST(MyCardVCardMake, EmptyNamesEscapesHandlesAndPhoto) {
    // N and FN are written even when empty, as vCard 3.0 requires both, while an empty
    // organization or photo drops its line.
    EXPECT_EQ(MyCardVCard::make("", "", "", "", {}, {}, Bytes{}),
              "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;;;;\r\nFN:\r\nEND:VCARD\r\n");
    // A newline turns into a backslash and the letter n, since a raw one would end the property
    // early. A lone carriage return passes through unchanged.
    const std::vector<std::pair<std::string, std::string>> escapes{
        {"a;b,c\\d", "FN:a\\;b\\,c\\\\d\r\n"},
        {"one\ntwo", "FN:one\\ntwo\r\n"},
        {"one\rtwo", "FN:one\rtwo\r\n"},
    };
    for (const auto& [value, line] : escapes) {
        EXPECT_NE(MyCardVCard::make("", "", value, std::nullopt, {}, {}, std::nullopt).find(line),
                  std::string::npos)
            << value;
    }
    // 300 bytes make 400 base64 characters, well past the usual folding width, so this shows that
    // the photo stays on one line.
    const Bytes photo(300, 0xAB);
    const auto text = MyCardVCard::make(
        "A", "B", "A B", std::nullopt,
        {{VCardKind::phone, "Home", "1"}, {VCardKind::phone, "Work", "2"}, {VCardKind::email, {}, "x"}},
        {{VCardKind::email, "Home", "a@b.com"}, {VCardKind::phone, {}, "3"}}, photo);
    EXPECT_NE(
        text.find("TEL;type=WORK;type=VOICE:2\r\nEMAIL;type=INTERNET:a@b.com\r\nPHOTO;ENCODING=b;TYPE=JPEG:"),
        std::string::npos);
    EXPECT_EQ(text.find("VOICE:1"), std::string::npos);
    EXPECT_EQ(text.find("VOICE:3"), std::string::npos);
    EXPECT_EQ(text.find(":x\r\n"), std::string::npos);
    // The first line break after PHOTO must be the one right before END:VCARD; a folded photo
    // would have an earlier one.
    const auto photoLine = text.substr(text.find("PHOTO"));
    EXPECT_EQ(photoLine.find("\r\n"), photoLine.size() - std::string("\r\nEND:VCARD\r\n").size());
}

TEST(MyCardVCardSharedPhone, LabelsToTypes) {
    // A phone without a label counts as a cell phone, and the wrapped "_$!<Mobile>!$_" is read
    // like plain "Mobile". "Work Fax" is refused although it contains "Work". No type means the
    // phone is not shared.
    const std::vector<std::pair<ReachHandle, std::optional<std::string>>> cases{
        {{VCardKind::phone, std::nullopt, "1"}, "CELL"},
        {{VCardKind::phone, "", "1"}, "CELL"},
        {{VCardKind::phone, "_$!<Mobile>!$_", "1"}, "CELL"},
        {{VCardKind::phone, "iPhone", "1"}, "CELL"},
        {{VCardKind::phone, "cell phone", "1"}, "CELL"},
        {{VCardKind::phone, "Work", "1"}, "WORK"},
        {{VCardKind::phone, "Work Fax", "1"}, std::nullopt},
        {{VCardKind::phone, "Home", "1"}, std::nullopt},
        {{VCardKind::phone, "Main", "1"}, std::nullopt},
        {{VCardKind::phone, "Pager", "1"}, std::nullopt},
        {{VCardKind::email, std::nullopt, "a@b.com"}, std::nullopt},
    };
    for (const auto& [handle, type] : cases) {
        EXPECT_EQ(MyCardVCard::sharedPhone(handle), type) << handle.label.value_or("(none)");
    }
}

TEST(MyCardVCardFileName, CleansAndFallsBack) {
    // Unwanted characters are removed, not replaced, so "A/B: C?" gives "AB C". Spaces at the ends
    // go but a newline stays, and a name with nothing left becomes "Card".
    const std::vector<std::pair<const char*, const char*>> cases{
        {"Ann Lee", "Ann Lee.vcf"}, {"A/B: C?", "AB C.vcf"}, {"  ", "Card.vcf"},
        {"%*", "Card.vcf"},         {"  Jo  ", "Jo.vcf"},    {"Jo\n", "Jo\n.vcf"},
    };
    for (const auto& [name, file] : cases) EXPECT_EQ(MyCardVCard::fileName(name), file) << name;
}

// The marker text lets a missing vCard show up as a readable mismatch, where reading an empty
// optional would be undefined.
std::string vcardText(const std::optional<Bytes>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
}

TEST(MyCardVCardData, AsksInOrderAndFallsBack) {
    placingtest::PlacingTestStore store;
    QueueCard card;
    card.id = "p";
    card.displayName = "Ann Lee";
    card.hasPhoto = true;
    card.moreContext.givenName = "Ann";
    card.moreContext.organization = "Pier";
    store.cards["p"] = card;
    store.reaches["p"].phones = {{VCardKind::phone, "mobile", "+1 555 0100"}};
    store.photos["p"] = Bytes{1, 2, 3};

    const auto full = vcardText(MyCardVCard::data("p", store));
    EXPECT_EQ(store.calls, (std::vector<std::string>{"card p", "reach p", "thumbnail p"}));
    EXPECT_EQ(full, MyCardVCard::make("Ann", "", "Ann Lee", "Pier",
                                      {{VCardKind::phone, "mobile", "+1 555 0100"}}, {}, Bytes{1, 2, 3}));

    store.calls.clear();
    // Failed handles or a failed photo cost just their own lines; the card is still made, and the
    // photo is still asked for after the handles fail.
    store.failing = {"reach", "thumbnail"};
    EXPECT_EQ(vcardText(MyCardVCard::data("p", store)),
              MyCardVCard::make("Ann", "", "Ann Lee", "Pier", {}, {}, std::nullopt));
    EXPECT_EQ(store.calls, (std::vector<std::string>{"card p", "reach p", "thumbnail p"}));

    store.calls.clear();
    store.failing = {};
    store.cards["p"].hasPhoto = false;
    // The card's own organization wins over "Pier" from moreContext, which served as the fallback
    // above.
    store.cards["p"].organization = "Card Org";
    EXPECT_NE(vcardText(MyCardVCard::data("p", store)).find("ORG:Card Org\r\n"), std::string::npos);
    EXPECT_EQ(store.calls, (std::vector<std::string>{"card p", "reach p"})) << "no photo: never fetched";

    store.calls.clear();
    // Without a card there is nothing to build, whether it is unknown or its read fails, so
    // neither run goes on to ask for handles. The calls are not cleared in between, hence two
    // entries.
    EXPECT_FALSE(MyCardVCard::data("unknown", store));
    store.failing = {"card"};
    EXPECT_FALSE(MyCardVCard::data("p", store));
    EXPECT_EQ(store.calls, (std::vector<std::string>{"card unknown", "card p"}));
}

}  // namespace cards_vcard_test
}  // namespace plimsy

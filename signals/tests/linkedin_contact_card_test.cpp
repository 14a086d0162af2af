// The contact card of a LinkedIn connection and the link sheet's rules.
#include "signals/linkedin-page/linkedin_contact_card.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace linkedin_contact_card_test {

// Builds a contact card from a connection row and checks its vCard text and file name, then checks
// how the link sheet searches phone people and what unlinking a row would send. The card cases
// take their rows from this helper, whose default URL is a LinkedIn profile, so a case that wants
// a card without the URL item passes another address.
LinkedInRow cardRow(std::string name, std::string company = {}, std::string title = {},
                    std::string url = "https://www.linkedin.com/in/x") {
    LinkedInRow row;
    row.name = std::move(name);
    row.company = std::move(company);
    row.title = std::move(title);
    row.profileURL = std::move(url);
    return row;
}

TEST(LinkedInContactCard, VCardsAndFileNames) {
    const LinkedInContactCard full =
        LinkedInContactCard::of(cardRow("  Ann  van Lee ", "Acme, Inc; \\ Labs", "Chief\r\nFun"));
    EXPECT_EQ(full.givenName, "Ann");
    // After the ends are trimmed the name splits at its first space, so the second of the two
    // inner spaces stays at the front of the family name.
    EXPECT_EQ(full.familyName, " van Lee");
    EXPECT_EQ(full.vCard(),
              "BEGIN:VCARD\r\nVERSION:3.0\r\nN: van Lee;Ann;;;\r\nFN:Ann  van Lee\r\nORG:Acme\\, Inc\\; \\\\ "
              "Labs\r\n"
              "TITLE:Chief "
              "Fun\r\nitem1.URL:https://www.linkedin.com/in/x\r\nitem1.X-ABLabel:LinkedIn\r\nEND:VCARD\r\n");

    const LinkedInContactCard one = LinkedInContactCard::of(cardRow("Cher", "", "", "https://example.com/x"));
    EXPECT_EQ(one.vCard(), "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;Cher;;;\r\nFN:Cher\r\nEND:VCARD\r\n");
    EXPECT_EQ(one.fileName(), "Cher.vcf");

    const LinkedInContactCard blank = LinkedInContactCard::of(cardRow("   ", "Acme"));
    // With a blank name the card shows the company as FN, but the file name doesn't fall back to
    // it.
    EXPECT_NE(blank.vCard().find("FN:Acme\r\n"), std::string::npos);
    EXPECT_EQ(blank.fileName(), "LinkedIn contact.vcf");
    EXPECT_EQ(LinkedInContactCard::of(cardRow("Zoë O'Brien \U0001F600")).fileName(), "Zoë OBrien.vcf");
    EXPECT_EQ(words(LinkedInContactsOutcome::failed),
              "Contacts didn't open. Try again, or add them from your iPhone.");
}

TEST(LinkedInLinkRule, SearchAndUnlink) {
    std::vector<LinkedInPhonePerson> people;
    for (int i = 0; i < 20; ++i) {
        LinkedInPhonePerson person;
        person.id = std::to_string(i);
        person.name = "José " + std::to_string(i);
        person.company = "Nobody";
        people.push_back(person);
    }
    EXPECT_TRUE(LinkedInLinkRule::search("  \t", people).empty());
    const auto found = LinkedInLinkRule::search(" jose ", people);
    // All twenty names match, because case and accents are ignored; the result stops at 12, in
    // list order.
    ASSERT_EQ(found.size(), 12u);
    EXPECT_EQ(found.front().id, "0");
    EXPECT_TRUE(LinkedInLinkRule::search("nobody", people).empty());

    LinkedInListRow row(LinkedInRecord::make(cardRow("Ann"), {"k1"}, {}, false, 0, 0, std::nullopt));
    EXPECT_EQ(LinkedInLinkRule::unlink(row), std::nullopt);
    row.record.row.match = LinkedInMatch::confirmed("k1");
    EXPECT_EQ(LinkedInLinkRule::unlink(row),
              (LinkedInLinkRule::Unlink{SyncLinkedInAnswer::Kind::notThem, {"k1"}}));
    // A confirmed match alone is not enough: without match keys there is nothing to unlink.
    row.record.matchKeys.clear();
    EXPECT_EQ(LinkedInLinkRule::unlink(row), std::nullopt);
}

}  // namespace linkedin_contact_card_test
}  // namespace plimsy

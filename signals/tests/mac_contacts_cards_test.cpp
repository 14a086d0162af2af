/*
 * Checks how address book records become cards: first the access states, then one record turned
 * into a card, then a whole read through a source. Scripted sources stand in for the address book,
 * so reads can succeed or fail on demand and no real contacts are needed. The handle normaliser is
 * passed into the card code as a function, and the tests use the one below. A failed read has to
 * stay distinguishable from an empty book, which the last test covers.
 */
#include "signals/cards/mac_contacts_cards.h"

#include <gtest/gtest.h>

#include "people/contacts/synthetic_contacts_source.h"
#include "people/handles/handle_key.h"

namespace plimsy {
namespace mac_contacts_cards_test {

// Gives no value for text that is neither a number nor an address, which is how the card code
// learns to drop an entry.
std::optional<std::string> keyOfHandle(const std::string& text) {
    return HandleKey::normalize(text);
}

// The names and the company carry stray spaces and a line break on purpose, so the card checks
// also prove that they are trimmed.
ContactRecord contactRecord(std::string id, std::vector<std::string> phones,
                            std::vector<std::string> labels = {}, std::vector<std::string> emails = {}) {
    ContactRecord record;
    record.identifier = std::move(id);
    record.givenName = "  Ann ";
    record.familyName = "Lee\n";
    record.organization = " Acme";
    record.phones = std::move(phones);
    // Without labels the field keeps its default instead of being assigned an empty list.
    if (!labels.empty()) record.phoneLabels = std::move(labels);
    record.emails = std::move(emails);
    return record;
}

// A source whose reads work or fail as the test says.
class ScriptedContactsSource : public SyntheticContactsSource {
public:
    ScriptedContactsSource(std::vector<ContactRecord> records, ContactsAccess access)
        : SyntheticContactsSource(std::move(records), {}, {}, access) {}
    bool failRecords = false;
    std::map<std::string, std::vector<PostalPlace>> places;

    // Throws in place of a read, so a test can flip the flag between two calls on the same source.
    std::vector<ContactRecord> records(const std::vector<std::string>& ids) override {
        if (failRecords) throw std::runtime_error("book went away");
        return SyntheticContactsSource::records(ids);
    }
    // Ignores the identifiers asked for and returns every place the test has set, so the caller
    // has to match them to records itself.
    std::map<std::string, std::vector<PostalPlace>> postalPlaces(const std::vector<std::string>&) override {
        return places;
    }
};

TEST(MacContactsCardsTest, AccessInThreeStates) {
    EXPECT_EQ(MacContactsCards::access(ContactsAccess::notDetermined), MacContactsAccess::notAsked);
    EXPECT_EQ(MacContactsCards::access(ContactsAccess::denied), MacContactsAccess::denied);
    EXPECT_EQ(MacContactsCards::access(ContactsAccess::full), MacContactsAccess::allowed);
    // Limited access counts as allowed: the contacts that can be read are read.
    EXPECT_EQ(MacContactsCards::access(ContactsAccess::limited), MacContactsAccess::allowed);
    ScriptedContactsSource limited({contactRecord("a", {"406-555-0101"})}, ContactsAccess::limited);
    EXPECT_EQ(MacContactsCards::requestAccess(limited), MacContactsAccess::allowed);
}

TEST(MacContactsCardsTest, OneCard) {
    // Labels pair with phones by position, so dropping a phone must drop its label as well. The
    // first two phones are equal once trimmed, and the fourth has no digits.
    auto record = contactRecord(
        "x", {" 406-555-0101 ", "406-555-0101", "4065550101", "no number", "+1 406 555 0102 ext 7"},
        {"CELL", "HOME", "", "", "WORK"}, {"Ann@X.example", "ann@x.example ", "not an address"});
    // The first address has a blank city and is passed over. The second gives "Missoula, MT",
    // trimmed and with the state's name shortened.
    auto card = MacContactsCards::card(record, {{" ", "MT"}, {" Missoula ", "Montana"}, {"Butte", ""}},
                                       Bytes(MacContactsCards::maxThumbnailBytes, 1), 4, keyOfHandle);
    // The number at the end of the id is the index passed in, here 4.
    EXPECT_EQ(card.id, "0:cn4");
    EXPECT_EQ(card.firstName, "Ann");
    EXPECT_EQ(card.lastName, "Lee");
    EXPECT_EQ(card.company, "Acme");
    EXPECT_EQ(card.phones, (std::vector<std::string>{"406-555-0101", "4065550101", "+1 406 555 0102 ext 7"}))
        << "the same text once; the same number written otherwise twice; a number without digits not at all";
    // The first of two equal phones keeps its label, so CELL becomes "mobile" and HOME goes with
    // the duplicate. An empty label becomes no value, and WORK still belongs to the last number.
    EXPECT_EQ(card.phoneLabels, (std::vector<std::optional<std::string>>{"mobile", std::nullopt, "work"}));
    EXPECT_EQ(card.emails, std::vector<std::string>{"Ann@X.example"})
        << "addresses once ignoring case, in the first one's case; one the normaliser rejects leaves no "
           "trace";
    // Handles are the normalised forms, each listed once, phones before emails. Both spellings of
    // the first number give 4065550101, and the last number loses its country code and extension.
    EXPECT_EQ(card.handles, (std::vector<std::string>{"4065550101", "4065550102", "ann@x.example"}));
    EXPECT_EQ(card.city, "Missoula, MT") << "the first address with a city";
    // A picture of exactly the maximum size is kept; the check below shows that one byte more
    // drops the picture but not the card.
    EXPECT_TRUE(card.thumbnail);
    EXPECT_EQ(card.createdAt, std::nullopt);
    EXPECT_FALSE(
        MacContactsCards::card(record, {}, Bytes(MacContactsCards::maxThumbnailBytes + 1, 1), 0, keyOfHandle)
            .thumbnail);
}

TEST(MacContactsCardsTest, ReadLiveNumbersCardsInOrderAndReportsAFailedRead) {
    auto withImage = contactRecord("b", {"406-555-0102"});
    // Only this record claims an image, so only its card may end up with a thumbnail.
    withImage.hasImage = true;
    ScriptedContactsSource source({contactRecord("a", {"406-555-0101"}), withImage}, ContactsAccess::full);
    source.places["b"] = {{"Butte", "MT"}};
    auto cards = MacContactsCards::readLive(source, keyOfHandle);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].id, "0:cn0");
    EXPECT_EQ(cards[1].id, "0:cn1");
    EXPECT_EQ(cards[1].city, "Butte, MT");
    EXPECT_TRUE(cards[1].thumbnail);
    EXPECT_FALSE(cards[0].thumbnail);

    source.failRecords = true;
    try {
        MacContactsCards::readLive(source, keyOfHandle);
        // Reached only if the read returned normally, which would pass a failure off as a book
        // without contacts.
        ADD_FAILURE() << "a failed read is not an empty book";
    } catch (const MacContactsReadError& error) {
        EXPECT_EQ(std::string(error.what()), "contacts unreadable: book went away");
    }
    ScriptedContactsSource denied({contactRecord("a", {"406-555-0101"})}, ContactsAccess::denied);
    // The source would throw if its records were read, so an empty result without an error shows
    // that access is checked first.
    denied.failRecords = true;
    EXPECT_TRUE(MacContactsCards::readLive(denied, keyOfHandle).empty()) << "without access nothing is read";
}

}  // namespace mac_contacts_cards_test
}  // namespace plimsy

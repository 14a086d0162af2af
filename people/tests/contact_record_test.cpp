/*
 * Pins down what a ContactRecord derives from its raw fields (normalised phones and emails, area
 * code, display name, thin flags, labelled phones, handles) and how it compares, hashes and codes
 * to JSON. The raw fields stay as typed, and the cleaned forms come from the methods that return
 * them. Most tests start from card(), which sets just an identifier, and fill in the fields they
 * need. The coding tests compare exact text with fixture files through golden(). The smaller
 * account, related name and labelled phone types are checked at the end.
 */
#include "people/model/contact_record.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "people/base/json_coding.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace contact_record_test {

// Line ends at the end of the fixture are stripped because the result is compared byte for byte
// with json::encode output, which has none. Other white space in the fixture still counts.
std::string golden(const std::string& name) {
    std::string text = testing::fixture("people", "model/" + name);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

ContactRecord card() {
    ContactRecord record;
    record.identifier = "card-1";
    return record;
}

// Repeats are found after normalising, so two spellings of one number leave a single entry, and
// "12" is too short to count. One usable phone is enough to keep noPhone unset.
TEST(ContactRecord, NormalisedPhonesDropRepeatsAndShortNumbers) {
    ContactRecord record = card();
    record.phones = {"(555) 123-4567", "555.123.4567", "12"};
    EXPECT_EQ(record.normalizedPhones(), (std::vector<std::string>{"+15551234567"}));
    EXPECT_EQ(record.areaCode(), "555");
    EXPECT_FALSE(record.thinFlags().contains(ThinFlags::noPhone));

    // Trimming and lower-casing come before the repeat check, so both spellings of the address
    // become one.
    record.emails = {" Ann@Example.com", "ann@example.com", "not an address"};
    EXPECT_EQ(record.normalizedEmails(), (std::vector<std::string>{"ann@example.com"}));
}

// The second number has +1 but just nine digits after it, and the third has seven digits and no
// area code, so neither yields one.
TEST(ContactRecord, AreaCodeOnlyForTenDigitNorthAmericanNumbers) {
    for (const char* phone : {"+44 20 7946 0958", "+1 555 123 456", "555-1234"}) {
        ContactRecord record = card();
        record.phones = {phone};
        EXPECT_EQ(record.areaCode(), std::nullopt) << phone;
    }
    // A number without an area code is passed over instead of ending the search, so the second
    // phone answers here.
    ContactRecord later = card();
    later.phones = {"+44 20 7946 0958", "(212) 555-0100"};
    EXPECT_EQ(later.areaCode(), "212");
}

// The order is person name, then organization, then first phone, then first email, then an empty
// string. A field holding only white space counts as empty and the search moves on. hasPersonName
// is true with either a given or a family name, and an organization does not make it true.
TEST(ContactRecord, DisplayNameFallsThroughItsRules) {
    ContactRecord record = card();
    record.givenName = "  Ann \n";
    EXPECT_EQ(record.displayName(), "Ann");
    EXPECT_TRUE(record.hasPersonName());
    EXPECT_TRUE(record.thinFlags().contains(ThinFlags::noLastName));

    record.givenName = " ";
    record.familyName = "Lee";
    EXPECT_EQ(record.displayName(), "Lee");
    EXPECT_TRUE(record.hasPersonName());

    ContactRecord company = card();
    company.givenName = "\t";
    company.organization = "  Acme Corp ";
    company.phones = {" (555) 123-4567 "};
    company.emails = {"info@acme.com"};
    EXPECT_EQ(company.displayName(), "Acme Corp");
    EXPECT_FALSE(company.hasPersonName());
    company.organization = "  ";
    // Unlike the names, the phone is shown exactly as stored, spaces included.
    EXPECT_EQ(company.displayName(), " (555) 123-4567 ");
    company.phones.clear();
    EXPECT_EQ(company.displayName(), "info@acme.com");
    company.emails.clear();
    EXPECT_EQ(company.displayName(), "");
}

TEST(ContactRecord, ThinFlagsNameWhatIsMissing) {
    ContactRecord empty = card();
    EXPECT_EQ(empty.thinFlags(), ThinFlags::noLastName | ThinFlags::noEmail | ThinFlags::noPhone);
    // Three separate bits add up to 7. A missing given name has no flag of its own: the full
    // record below lacks one and still reports just noPhone.
    EXPECT_EQ(empty.thinFlags().rawValue, 7);

    ContactRecord full = card();
    full.familyName = "Lee";
    full.emails = {"a@b.co"};
    full.phones = {"not a number"};  // no digits: still no phone
    EXPECT_EQ(full.thinFlags(), ThinFlags::noPhone);
}

// The label list may be absent or shorter than the phone list; phones past its end get no label.
// An empty label also reads as none, while " mobile" keeps its leading space.
TEST(ContactRecord, LabeledPhonesPairLabelsByPosition) {
    ContactRecord record = card();
    record.phones = {"1", "2", "3"};
    EXPECT_EQ(record.labeledPhones(),
              (std::vector<LabeledPhone>{{std::nullopt, "1"}, {std::nullopt, "2"}, {std::nullopt, "3"}}));
    record.phoneLabels = std::vector<std::string>{" mobile", ""};
    EXPECT_EQ(record.labeledPhones(),
              (std::vector<LabeledPhone>{{" mobile", "1"}, {std::nullopt, "2"}, {std::nullopt, "3"}}));
}

TEST(ContactRecord, HandlesListPhonesThenEmails) {
    ContactRecord record = card();
    // Emails are set first here to show that the result order comes from handles(), not from the
    // order of assignment. The values are the normalised forms.
    record.emails = {"ann@example.com"};
    record.phones = {"(555) 123-4567", "+44 20 7946 0958"};
    EXPECT_EQ(record.handles(), (std::vector<NormalizedHandle>{{HandleKind::phone, "+15551234567"},
                                                               {HandleKind::phone, "+442079460958"},
                                                               {HandleKind::email, "ann@example.com"}}));
}

// The accented letter is one code point in the first record and a letter plus a combining mark in
// the second. They are equal as text though their bytes differ, so the hash must not be taken from
// raw bytes, or equal records could land in different buckets.
TEST(ContactRecord, EqualityIsCanonicalAndHashAgrees) {
    ContactRecord composed = card();
    composed.givenName = "Jos\u00E9";
    ContactRecord decomposed = card();
    decomposed.givenName = "Jose\u0301";
    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(std::hash<ContactRecord>{}(composed), std::hash<ContactRecord>{}(decomposed));

    ContactRecord labelled = composed;
    labelled.phoneLabels = std::vector<std::string>{};
    EXPECT_NE(composed, labelled);  // absent labels differ from an empty list
    std::unordered_set<ContactRecord> set{composed, decomposed, labelled};
    // Three records go in; the two spellings collapse into one and the labelled record stays
    // apart.
    EXPECT_EQ(set.size(), 2u);
}

TEST(ContactRecord, EncodesToGoldenBytesAndBack) {
    ContactRecord record = card();
    // The leading space, the punctuation in the phones and the capitals in the email must survive
    // the round trip, because coding stores the fields as typed and does not normalise them.
    record.givenName = " Anne-Marie";
    record.familyName = "Dupré";
    record.nickname = "Annie";
    record.organization = "Acme";
    record.jobTitle = "Designer";
    record.phones = {"(555) 123-4567", "020 7946 0958"};
    record.emails = {"Ann@Example.com"};
    record.urlCount = 2;
    record.relatedNames = {{"sister", "Ann"}};
    record.hasImage = true;
    record.createdAt = Date::since1970(1709622489);  // 2024-03-05T07:08:09Z
    record.phoneLabels = std::vector<std::string>{"mobile", ""};
    EXPECT_EQ(json::encode(record), golden("contact_record.json"));
    EXPECT_EQ(json::decode(golden("contact_record.json")).get<ContactRecord>(), record);

    ContactRecord minimal;
    minimal.identifier = "card-2";
    EXPECT_EQ(json::encode(minimal), golden("contact_record_minimal.json"));
    // Equality tells absent phone labels from an empty list, so decoding must leave them absent
    // here.
    EXPECT_EQ(json::decode(golden("contact_record_minimal.json")).get<ContactRecord>(), minimal);
}

// Each key is erased from a fresh copy, so a failure points at that key alone. An empty or zero
// value still has to be present in the JSON.
TEST(ContactRecord, DecodingNeedsEveryPlainField) {
    auto object = json::decode(golden("contact_record_minimal.json"));
    for (const char* key : {"identifier", "givenName", "phones", "relatedNames", "urlCount", "hasImage"}) {
        auto missing = object;
        missing.erase(key);
        EXPECT_THROW(missing.get<ContactRecord>(), json::JsonError) << key;
    }
    // Types are strict: text is not read as a number, and 1 is not read as true.
    auto wrongType = object;
    wrongType["urlCount"] = "2";
    EXPECT_THROW(wrongType.get<ContactRecord>(), json::JsonError);
    wrongType = object;
    wrongType["hasImage"] = 1;
    EXPECT_THROW(wrongType.get<ContactRecord>(), json::JsonError);
}

TEST(SourceAccount, TypesAndWorkAccounts) {
    EXPECT_EQ(sourceAccountTypeFromRaw("carddav-google"), SourceAccountType::carddavGoogle);
    // The raw text must match exactly; an unknown spelling gives nullopt here and an error when
    // decoded from JSON below.
    EXPECT_EQ(sourceAccountTypeFromRaw("Exchange"), std::nullopt);
    for (auto type : allSourceAccountTypes)
        EXPECT_EQ(SourceAccountRecord({"id", type, "Work"}).isWork(), type == SourceAccountType::exchange);

    SourceAccountRecord account{"acc-1", SourceAccountType::carddavGoogle, "Google"};
    // Keys come out in alphabetical order, which keeps the encoded text stable for exact
    // comparison.
    EXPECT_EQ(json::encode(account),
              R"({"displayName":"Google","identifier":"acc-1","type":"carddav-google"})");
    EXPECT_EQ(json::decode(json::encode(account)).get<SourceAccountRecord>(), account);
    EXPECT_THROW(
        json::decode(R"({"displayName":"G","identifier":"a","type":"Google"})").get<SourceAccountRecord>(),
        json::JsonError);
    EXPECT_THROW(json::decode(R"({"label":"x"})").get<RelatedName>(), json::JsonError);
}

// An absent label leaves the key out altogether instead of writing null.
TEST(LabeledPhone, LeavesOutAnAbsentLabel) {
    EXPECT_EQ(json::encode(LabeledPhone{std::nullopt, "+1"}), R"({"number":"+1"})");
    EXPECT_EQ(json::decode(R"({"label":"home","number":"+1"})").get<LabeledPhone>(),
              (LabeledPhone{"home", "+1"}));
}

}  // namespace contact_record_test
}  // namespace plimsy

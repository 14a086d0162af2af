/*
 * Follows a new person from typed fields to a saved record. A NewPersonDraft trims its fields,
 * derives from them the display name and the normalized handles that decide whether it can be
 * saved, and then yields a contact record or JSON. The last test covers PersonSearch, which
 * matches a query against names, company and e-mail addresses.
 */
#include "people/cards/new_person_draft.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people/base/json.h"

namespace plimsy {
namespace cards_new_person_test {

NewPersonDraft newPersonDraft(const char* given, const char* family, const char* phone,
                              const char* email = "", const char* company = "", const char* workPhone = "") {
    NewPersonDraft draft;
    draft.given = given;
    draft.family = family;
    draft.phone = phone;
    draft.email = email;
    draft.company = company;
    draft.workPhone = workPhone;
    return draft;
}

TEST(NewPersonDraftRules, SavingNamesAndHandles) {
    struct Case {
        const char* name;
        NewPersonDraft draft;
        bool canSave;
        std::string displayName;
    };
    // Saving needs both a name or company and a valid phone or e-mail. The display name falls back
    // from the person's name to the company, the formatted phone and last the raw e-mail, so "a@"
    // can be displayed although it is no valid handle.
    const std::vector<Case> cases{
        {"company and phone", newPersonDraft(" ", "", "4155550100", "", " Pier "), true, "Pier"},
        {"phone, no name", newPersonDraft("", "", "4155550100"), false, "(415) 555-0100"},
        {"names, no valid handle", newPersonDraft("Ann", "Lee", "12", "ann@", "", "34"), false, "Ann Lee"},
        {"names and e-mail", newPersonDraft("", " Lee ", "", "ann@pier.com"), true, "Lee"},
        {"nothing usable", newPersonDraft(" ", "", "", " a@ "), false, "a@"},
        {"nothing at all", newPersonDraft("", "", ""), false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.draft.canSave(), c.canSave) << c.name;
        EXPECT_EQ(c.draft.displayName(), c.displayName) << c.name;
    }
    // Both phones normalize to "+14155550100" and so give one handle; phones come before e-mails.
    const auto twice = newPersonDraft("Ann", "", "(415) 555-0100", "Ann@Pier.com", "", "+1 415 555 0100");
    EXPECT_EQ(twice.handles(), (std::vector<NormalizedHandle>{{HandleKind::phone, "+14155550100"},
                                                              {HandleKind::email, "ann@pier.com"}}));
    EXPECT_EQ(twice.emailDomain(), "pier.com");
    // Refused for a second @, for a domain without a dot, and for a space before the @.
    for (const char* bad : {"a@b@c.com", "a@bcom", "a b@c.com"}) {
        EXPECT_FALSE(newPersonDraft("", "", "", bad).emailDomain()) << bad;
    }
}

TEST(NewPersonDraftRecord, CopiesAsTyped) {
    // The record takes trimmed text without validating it: "12" is stored as a phone although it
    // is too short to count as a handle.
    auto draft = newPersonDraft(" Ann ", "Lee", " 12 ", " ann@pier.com ", "Pier", "");
    draft.jobTitle = " Skipper";
    draft.city = "Oakland";
    draft.crewIDs = {"c1"};
    const auto record = draft.record("AB-1");
    EXPECT_EQ(record.identifier, "AB-1");
    EXPECT_EQ(record.givenName, "Ann");
    EXPECT_EQ(record.jobTitle, "Skipper");
    EXPECT_EQ(record.phones, std::vector<std::string>{"12"});
    EXPECT_EQ(record.emails, std::vector<std::string>{"ann@pier.com"});
    EXPECT_FALSE(record.phoneLabels);
    EXPECT_FALSE(record.hasImage);
}

TEST(NewPersonDraftJson, RoundTripAndRequiredKeys) {
    auto draft = newPersonDraft("Ann", "Lee", "4155550100", "a@b.com");
    draft.phoneLabel = NewPersonPhoneLabel::iPhone;
    draft.crewIDs = {"c1", "c2"};
    draft.profileURL = "https://www.linkedin.com/in/ann";
    const nlohmann::json written = draft;
    EXPECT_EQ(written["phoneLabel"], "iPhone");
    // An empty city is not written and may be missing on reading, while a missing profileURL
    // throws.
    EXPECT_FALSE(written.contains("city"));
    EXPECT_EQ(written.get<NewPersonDraft>(), draft);
    draft.city = "Oakland";
    EXPECT_EQ(nlohmann::json(draft).get<NewPersonDraft>(), draft);

    auto missingProfile = written;
    missingProfile.erase("profileURL");
    EXPECT_THROW(missingProfile.get<NewPersonDraft>(), json::JsonError);
    auto badLabel = written;
    // Raw label values are case-sensitive, so "iphone" fails where "iPhone" is written.
    badLabel["phoneLabel"] = "iphone";
    EXPECT_THROW(badLabel.get<NewPersonDraft>(), json::JsonError);
    EXPECT_EQ(newPersonPhoneLabelFromRaw("work"), NewPersonPhoneLabel::work);
    EXPECT_FALSE(newPersonPhoneLabelFromRaw("Work"));
}

TEST(PersonSearchMatches, TokensWordsAndAddresses) {
    const std::vector<std::string> emails{"Ann.Lee@example.org"};
    struct Case {
        const char* query;
        bool matches;
    };
    // Each word of the query must start something: a name or company word, a part of an address,
    // or the address itself. "lee pier" finds its words in different fields, "lee nope" fails on
    // the second, and "nn" fails because it sits inside "Ann". Accents and case are ignored, and a
    // blank query matches.
    const std::vector<Case> cases{
        {"", true},          {"  \t", true},      {"JOSÉ", true},       {"jose", true},
        {"zoe", true},       {"example.o", true}, {"ann.lee@ex", true}, {"lee pier", true},
        {"lee nope", false}, {"org", true},       {"nn", false},        {"@ex", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PersonSearch::matches(c.query, "José", "Zoë Lee", "José Zoë Lee", "Pier", emails),
                  c.matches)
            << c.query;
    }
}

}  // namespace cards_new_person_test
}  // namespace plimsy

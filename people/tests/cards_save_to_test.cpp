/*
 * Tests how an account is suggested for saving a new contact, and the words that explain it.
 * DomainTally reduces the addresses on an account's cards to one main domain with its share, and
 * SaveToAccount carries that domain next to its counts per layer. SaveToSuggestion::suggest then
 * weighs layer, e-mail domain and default account, and returns an account id with the reason that
 * picked it. The reason supplies the sentence for the user, while the account builds its own title
 * and detail.
 */
#include "people/cards/save_to_suggestion.h"

#include <gtest/gtest.h>

#include "people/cards/intro_b_words.h"

namespace plimsy {
namespace cards_save_to_test {

using S = SaveToSuggestion;

// The two closing nullopts leave the account without a main domain or share; tests that need them
// set them afterwards.
SaveToAccount saveToAccount(const char* id, const char* name, SourceAccountType type,
                            std::int64_t people = 10, std::map<Layer, std::int64_t> placed = {}) {
    return SaveToAccount{id, name, type, people, std::move(placed), std::nullopt, std::nullopt};
}

TEST(SaveToSuggest, LayersDomainsAndDefault) {
    // iCloud and Google tie on 3 family people, so their totals of 50 and 40 decide. Google's 9
    // business people would win if a second layer were looked at, and Exchange's 0 friends must
    // not count as a lead.
    const auto icloud = saveToAccount("ic", "iCloud", SourceAccountType::icloud, 50, {{Layer::family, 3}});
    const auto google = saveToAccount("go", "ann@gmail.com", SourceAccountType::carddavGoogle, 40,
                                      {{Layer::family, 3}, {Layer::business, 9}});
    auto work = saveToAccount("ex", "Exchange", SourceAccountType::exchange, 20, {{Layer::friend_, 0}});
    work.mainDomain = "pier.com";
    const auto acme = saveToAccount("ac", "ACME Corp", SourceAccountType::carddav, 5);
    const std::vector<SaveToAccount> all{icloud, google, work, acme};
    struct Case {
        const char* name;
        std::vector<SaveToAccount> accounts;
        std::vector<Layer> layers;
        std::optional<std::string> domain;
        std::optional<std::string> defaultID;
        std::optional<S> expected;
    };
    // An account named by the domain beats the default: "me.com" picks iCloud although "go" is the
    // default. A domain can match an account's main domain, its name, or the type that a consumer
    // domain belongs to. From "acme.io" the label "acme" is found in "ACME Corp", but "ac" from
    // "ac.io" is too short to search by. Without a match the default is used, and an unknown
    // default id still ends at an account from the list. Just an empty list gives no suggestion.
    const std::vector<Case> cases{
        {"no accounts", {}, {Layer::family}, "pier.com", "ic", std::nullopt},
        {"one account, nothing else", {acme}, {}, std::nullopt, std::nullopt, S{"ac", S::PhoneDefault{}}},
        {"equal counts: more people",
         all,
         {Layer::family},
         std::nullopt,
         std::nullopt,
         S{"ic", S::MostOfType{Layer::family}}},
        {"only the first layer",
         all,
         {Layer::social, Layer::business},
         std::nullopt,
         "ex",
         S{"ex", S::PhoneDefault{}}},
        {"zero placed is no candidate",
         all,
         {Layer::friend_},
         std::nullopt,
         "nobody",
         S{"ic", S::PhoneDefault{}}},
        {"main domain, capitals", all, {}, "PIER.com", std::nullopt, S{"ex", S::CardsDomain{"pier.com"}}},
        {"label of a work domain", all, {}, "acme.io", std::nullopt, S{"ac", S::EmailDomain{"acme.io"}}},
        {"short label needs the whole domain", all, {}, "ac.io", "ic", S{"ic", S::PhoneDefault{}}},
        {"whole consumer domain in a name",
         all,
         {},
         "gmail.com",
         std::nullopt,
         S{"go", S::EmailDomain{"gmail.com"}}},
        {"consumer table", all, {}, "me.com", "go", S{"ic", S::EmailDomain{"me.com"}}},
        {"consumer table, no such account", {acme, work}, {}, "icloud.com", "ex", S{"ex", S::PhoneDefault{}}},
        {"empty domain", all, {}, "", "ac", S{"ac", S::PhoneDefault{}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(S::suggest(c.accounts, c.layers, c.domain, c.defaultID), c.expected) << c.name;
    }
    // The twin equals iCloud in placed and total people, so list order is the last tie-break.
    auto twin = saveToAccount("twin", "x", SourceAccountType::carddav, 50, {{Layer::family, 3}});
    EXPECT_EQ(S::suggest({icloud, twin}, {Layer::family}, std::nullopt, std::nullopt)->accountID, "ic")
        << "equal people too: the earlier one";
}

TEST(SaveToSuggest, Lines) {
    // The account name is put into the sentence as it is for "iCloud", but "@pier.com account"
    // needs "your" before it.
    EXPECT_EQ((S{"a", S::MostOfType{Layer::family}}).line("iCloud"),
              "Most of your Family people live in iCloud.");
    EXPECT_EQ((S{"a", S::MostOfType{Layer::friend_}}).line("@pier.com account"),
              "Most of your Friend people live in your @pier.com account.");
    EXPECT_EQ((S{"a", S::EmailDomain{"pier.com"}}).line("x"), "The email is at pier.com, like this account.");
    EXPECT_EQ((S{"a", S::CardsDomain{"pier.com"}}).line("x"),
              "Most cards in this account are @pier.com, like the email.");
    EXPECT_EQ((S{"a", S::PhoneDefault{}}).line("x"), "Your iPhone's default account.");
}

TEST(SaveToDomainTally, WorkFirstAndShares) {
    using Cards = std::vector<std::vector<std::string>>;
    Cards cards;
    // Each of these three cards holds two pier.com addresses that differ in case, and a card
    // counts once per domain, so the tally is 3 and not 6.
    for (int i = 0; i < 3; ++i) cards.push_back({"a" + std::to_string(i) + "@pier.com", "A@PIER.com"});
    for (int i = 0; i < 7; ++i) cards.push_back({"x" + std::to_string(i) + "@gmail.com"});
    cards.push_back({"not an address"});
    // The card without a readable address is left out of the total: 3 of 10 gives 0.3 and 7 of 10
    // gives 0.7. With work first, pier.com wins although gmail.com is on more cards.
    EXPECT_EQ(DomainTally::identity(cards, true), (DomainShare{"pier.com", 3, 0.3}));
    EXPECT_EQ(DomainTally::identity(cards, false), (DomainShare{"gmail.com", 7, 0.7}));
    EXPECT_EQ(DomainTally::main(cards), "gmail.com");

    // Two cards are too few for a work domain, even with a share of 2 in 5, so the largest domain
    // is taken instead: 3 of 5 is 0.6.
    const Cards twoWork{{"a@pier.com"}, {"b@pier.com"}, {"c@gmail.com"}, {"d@gmail.com"}, {"e@gmail.com"}};
    EXPECT_EQ(DomainTally::identity(twoWork, true), (DomainShare{"gmail.com", 3, 0.6}));
    // Both domains are on 3 of 6 cards. The alphabetical order breaks the tie, not the order of
    // the cards, which starts with b.com.
    const Cards tie{{"a@b.com"}, {"b@b.com"}, {"c@b.com"}, {"a@a.com"}, {"b@a.com"}, {"c@a.com"}};
    EXPECT_EQ(DomainTally::identity(tie, false), (DomainShare{"a.com", 3, 0.5}));
    // The largest domain has 3 of 8, or 0.375, and fails, while 0.5 passed above. A work domain
    // taken first got through with 0.3, so the two paths do not share one threshold.
    const Cards thin{{"a@a.com"}, {"b@a.com"}, {"c@a.com"}, {"a@b.com"},
                     {"a@c.com"}, {"a@d.com"}, {"a@e.com"}, {"a@f.com"}};
    EXPECT_FALSE(DomainTally::identity(thin, false)) << "3 of 8 is below the share";
    // Without a single readable address there is no total to divide by, and the result is empty.
    EXPECT_FALSE(DomainTally::identity({{"bad"}, {}}, true));
    EXPECT_TRUE(DomainTally::workFirst(SourceAccountType::unknown));
    EXPECT_FALSE(DomainTally::workFirst(SourceAccountType::local));
}

TEST(SaveToAccountTexts, TitlesAndDetails) {
    struct Case {
        SaveToAccount account;
        std::string title, fullTitle;
        std::optional<std::string> detail;
    };
    const auto withDomain = [](SourceAccountType type, const char* name, std::optional<double> share) {
        auto account = saveToAccount("id", name, type);
        account.mainDomain = "pier.com";
        account.mainDomainShare = share;
        return account;
    };
    // iCloud and local accounts ignore their name. Elsewhere the name is trimmed, and generic ones
    // such as "Contacts", "default" and "card" count as no name, so the title falls back to the
    // account type. A main domain takes over the title, which moves a real name like "Team" into
    // the detail. The detail says "mostly" when the share is unknown, and for iCloud even when it
    // is known.
    const std::vector<Case> cases{
        {saveToAccount("a", "Stuff", SourceAccountType::icloud), "iCloud", "iCloud", std::nullopt},
        {saveToAccount("a", "Stuff", SourceAccountType::local), "On this iPhone only", "On this iPhone only",
         std::nullopt},
        {saveToAccount("a", " Contacts", SourceAccountType::carddavGoogle), "Google account",
         "Google account", std::nullopt},
        {saveToAccount("a", " default ", SourceAccountType::carddav), "Synced account (Google or other)",
         "Synced account (Google or other)", std::nullopt},
        {saveToAccount("a", " Team ", SourceAccountType::exchange), "Team", "Team", std::nullopt},
        {withDomain(SourceAccountType::exchange, "Team", 0.125), "@pier.com account",
         "@pier.com account (Exchange)",
         "Work (Exchange) \u00B7 named \u201CTeam\u201D \u00B7 @pier.com on 13% of its cards"},
        {withDomain(SourceAccountType::unknown, "card", std::nullopt), "@pier.com account",
         "@pier.com account (other)", "Other account \u00B7 mostly @pier.com"},
        {withDomain(SourceAccountType::icloud, "x", 0.4), "iCloud", "iCloud", "mostly @pier.com"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.account.title(), c.title) << c.account.name;
        EXPECT_EQ(c.account.fullTitle(), c.fullTitle) << c.account.name;
        EXPECT_EQ(c.account.detail(), c.detail) << c.account.name;
    }
    // Domain and share are copied from the tally result; 0.75 stands for 3 of the account's 4
    // cards.
    const auto made = SaveToAccount::withDomain("a", "n", SourceAccountType::carddav, 4, {},
                                                DomainShare{"pier.com", 3, 0.75});
    EXPECT_EQ(made.mainDomain, "pier.com");
    EXPECT_EQ(made.mainDomainShare, 0.75);
    EXPECT_TRUE(saveToAccount("a", "n", SourceAccountType::local).isPhoneOnly());
}

TEST(SaveToWords, OnShareAndSmallBuilders) {
    // A share of 0.004 would round to 0%, so the text is raised to 1%. Halves round up: 12.5
    // becomes 13.
    EXPECT_EQ(IntroBWords::onShare("x.com", 0.004), "@x.com on 1% of its cards");
    EXPECT_EQ(IntroBWords::onShare("x.com", 0.125), "@x.com on 13% of its cards");
    EXPECT_EQ(IntroBWords::onShare("x.com", 0.5), "@x.com on 50% of its cards");
    EXPECT_EQ(IntroBWords::capitalized(""), "");
    EXPECT_EQ(IntroBWords::phrase("iCloud"), "iCloud");
    EXPECT_EQ(IntroBWords::kindShort(SourceAccountType::local), "this iPhone");
    EXPECT_EQ(IntroBWords::layerWord(Layer::providers), "Providers");
}

}  // namespace cards_save_to_test
}  // namespace plimsy

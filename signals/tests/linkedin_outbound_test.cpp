// Chrome's profile list, the choice and its launch arguments, and the reach-out message.
#include <gtest/gtest.h>

#include "signals/linkedin-page/chrome_profiles.h"
#include "signals/linkedin-page/linkedin_reach_out.h"
#include "signals/linkedin-page/linkedin_reach_words.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "tools/testsupport/faults/write_faults.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace linkedin_outbound_test {

TEST(ChromeProfiles, LocalStateListsProfileFoldersInChromesOrderThenByName) {
    // Ten details decide what is kept: the folder must be Default or "Profile " with a short
    // number, so System, Guest, the nine digits and "Profile x" drop out, and so does the entry
    // with no name field. A name of spaces is kept and shown as its folder name.
    const std::string localState = R"({"profile":{
        "info_cache":{
          "Default":{"name":"Personal"},
          "Profile 1":{"name":"  "},
          "Profile 12":{"name":"Work"},
          "System Profile":{"name":"System"},
          "Guest Profile":{"name":"Guest"},
          "Profile 123456789":{"name":"Nine digits"},
          "Profile 2":{"name":"Alpha"},
          "Profile x":{"name":"Not digits"},
          "Profile 3":{"noName":true}
        },
        "profiles_order":["Profile 12","Default"]}})";
    // The two folders in profiles_order lead, in that order. The others follow by shown name, so
    // "Alpha" in Profile 2 comes before Profile 1, which is shown under its folder name.
    const std::vector<ChromeProfile> expected = {
        {"Profile 12", "Work"}, {"Default", "Personal"}, {"Profile 2", "Alpha"}, {"Profile 1", "Profile 1"}};
    EXPECT_EQ(ChromeProfiles::parse(localState), expected);

    // Input that is empty, not JSON, or of the wrong type at some level gives an empty list, so a
    // caller needs no separate error path.
    for (const char* bad : {"", "[]", "{\"profile\":[]}", "{\"profile\":{\"info_cache\":3}}", "{not json"})
        EXPECT_TRUE(ChromeProfiles::parse(bad).empty()) << bad;
}

TEST(ChromeProfiles, ChoiceAndLaunchArguments) {
    const std::vector<ChromeProfile> one = {{"Default", "Me"}};
    const std::vector<ChromeProfile> two = {{"Default", "Me"}, {"Profile 1", "Work"}};
    // A choice is offered when the flag is set and there is more than one profile; a single
    // profile leaves nothing to choose.
    EXPECT_FALSE(ChromeProfiles::offered(true, one));
    EXPECT_FALSE(ChromeProfiles::offered(false, two));
    EXPECT_TRUE(ChromeProfiles::offered(true, two));
    EXPECT_EQ(ChromeProfiles::resolve("Profile 1", two), two[1]);
    // A remembered folder that is no longer in the list resolves to nothing, the same as no choice
    // at all, and not to the first profile.
    EXPECT_EQ(ChromeProfiles::resolve("Profile 7", two), std::nullopt);
    EXPECT_EQ(ChromeProfiles::resolve(std::nullopt, two), std::nullopt);

    const struct {
        const char* url;
        const char* directory;
        bool allowed;
    } cases[] = {
        {"https://www.linkedin.com/in/ann", "Default", true},
        {"https://linkedin.com/in/ann", "Profile 12", true},
        {"https://de.LinkedIn.com/in/ann", "Profile 1", true},
        {"http://www.linkedin.com/in/ann", "Default", false},
        {"https://www.linkedin.com.example.com/in/ann", "Default", false},
        {"https://notlinkedin.com/in/ann", "Default", false},
        {"https://www.linkedin.com/in/ann", "Guest Profile", false},
        {"https://www.linkedin.com/in/ann", "System Profile", false},
        {"https://www.linkedin.com/in/ann", "Profile 123456789", false},
        {"https://www.linkedin.com/in/ann", "--incognito", false},
    };
    for (const auto& c : cases) {
        const auto arguments = ChromeProfiles::arguments(c.url, c.directory);
        EXPECT_EQ(arguments.has_value(), c.allowed) << c.url << " " << c.directory;
        if (arguments && c.allowed) {
            // The folder is joined to its switch as one argument and the link follows as another,
            // unchanged, so the space in "Profile 12" does not split anything.
            EXPECT_EQ(*arguments,
                      (std::vector<std::string>{std::string("--profile-directory=") + c.directory, c.url}));
        }
    }
}

// The employer fills the shared era, which the "We connected when" line uses, while the row's own
// company is "Example Co", which the "How are things" line uses. Leaving the employer out takes
// away the first line but not the second.
LinkedInListRow rowOf(const std::string& name, const std::optional<std::string>& employer,
                      LinkedInMatch match, bool phoneHoldsNoOne = false) {
    LinkedInListRow row;
    row.record.row.name = name;
    row.record.row.company = "Example Co";
    row.record.row.profileURL = "https://www.linkedin.com/in/x";
    if (employer) row.record.row.sharedEra = LinkedInSharedEra{*employer, std::nullopt};
    row.record.row.match = match;
    row.record.phoneHoldsNoOne = phoneHoldsNoOne;
    return row;
}

TEST(LinkedInReachOut, MessagesJoinTheLinesThatAreOn) {
    const std::string number =
        "I also realized I don't have your number in my phone. Would you mind sending it so I can update "
        "your "
        "contact?";
    const auto shared = rowOf("Ann Marie Lee", std::string("Acme"), LinkedInMatch::none());
    // An unmatched person starts with both the connected line and the number line on, and the
    // greeting takes just the first word of the name.
    EXPECT_EQ(LinkedInReachOut(shared).message(), "Hi Ann. We connected when I was at Acme. " + number);

    const auto inPhone = rowOf("Bo", std::string("Acme"), LinkedInMatch::confirmed("p1"));
    // For someone already matched, merged() leaves out the request for a number.
    EXPECT_EQ(LinkedInReachOut::merged(inPhone).message(), "Hi Bo. We connected when I was at Acme.");
    // A name that ends a sentence itself takes no second stop.
    const auto stopped = rowOf("Cy", std::string("Acme Labs Inc."), LinkedInMatch::confirmed("p1"));
    EXPECT_EQ(LinkedInReachOut::merged(stopped).message(),
              "Hi Cy. We connected when I was at Acme Labs Inc.");
    // A confirmed match alone does not settle the matter: with phoneHoldsNoOne set, the number
    // line is offered again.
    EXPECT_TRUE(
        LinkedInReachOut::showsNumber(rowOf("Bo", std::nullopt, LinkedInMatch::confirmed("p1"), true)));

    // The same person as above, but the connected line is off although an employer is known, so
    // the message holds nothing but the request.
    auto request = LinkedInReachOut::requestNumber(shared);
    EXPECT_EQ(request.message(), "Hi Ann. " + number);

    auto plain = LinkedInReachOut(rowOf("Cy", std::nullopt, LinkedInMatch::none()));
    EXPECT_FALSE(plain.showsConnected());
    plain.connected = true;  // nothing to say without an employer
    plain.number = false;
    plain.howAreThings = true;
    plain.cameToMind = true;
    plain.own = true;
    plain.ownText = "  See you soon.  ";
    // Saved lines are listed and switched on out of order, yet they appear by slot number: First,
    // then Third. Slot 2 is on but empty, so it adds no text and no extra space. The own line
    // comes last, trimmed.
    plain.saved = {{3, "Third.", Date()}, {1, "First.", Date()}, {2, "", Date()}};
    plain.savedOn = {3, 2, 1};
    EXPECT_EQ(
        plain.message(),
        "Hi Cy. How are things at Example Co? You came to mind this week. Up for a quick catch-up? First. "
        "Third. See you soon.");
    // Slot 2 has an entry, but an empty text leaves it free. Once an entry with text for that slot
    // is added below, all three are taken and there is no next slot.
    EXPECT_EQ(plain.nextFreeSlot(), 2);
    plain.company.clear();
    plain.connectedWords = "   ";
    // The "How are things" switch is still on; without a company there is nothing to ask about, so
    // the line goes.
    EXPECT_EQ(plain.message().find("How are things"), std::string::npos);
    plain.saved.push_back({2, "Two.", Date()});
    EXPECT_EQ(plain.nextFreeSlot(), std::nullopt);
}

TEST(LinkedInMacSaveLine, TheOwnLineGoesIntoTheNextFreeSlotOrSaysWhyNot) {
    testing::ScratchDir dir;
    LinkedInMacStore store(dir / "state");
    const Date now = Date::since1970(1'800'000'000);
    // This takes slot 1, which is why the first save through the builder below lands in slot 2.
    store.saveLine("First line.", 1, now);

    LinkedInReachOut builder("Ann", std::nullopt, "");
    // The builder is given the stored lines once. The later saves still find slot 3 and then no
    // slot, without the test loading them again.
    builder.saved = store.savedLineEntries();
    builder.own = true;
    builder.ownText = "  Coffee soon?  ";
    ASSERT_TRUE(builder.offersSaveLine());
    EXPECT_EQ(LinkedInMacSaveLine::save(builder, store, now), LinkedInMacCopy::lineSaved(2));
    // A successful save empties the own line and switches slot 2 on instead, so the sentence stays
    // in the message and is not said twice.
    EXPECT_FALSE(builder.own);
    EXPECT_TRUE(builder.ownText.empty());
    EXPECT_EQ(builder.savedOn, (std::set<std::int64_t>{2}));
    EXPECT_EQ(builder.message().find("Coffee soon?") != std::string::npos, true);

    builder.own = true;
    // A line of 300 characters is over the limit. It uses up no slot: the next save still goes to
    // slot 3.
    builder.ownText = std::string(300, 'a');
    EXPECT_EQ(LinkedInMacSaveLine::save(builder, store, now), std::string(LinkedInMacCopy::lineTooLong));
    EXPECT_TRUE(builder.own);  // kept to edit and try again

    builder.ownText = "Third.";
    EXPECT_EQ(LinkedInMacSaveLine::save(builder, store, now), LinkedInMacCopy::lineSaved(3));
    builder.own = true;
    builder.ownText = "Fourth.";
    EXPECT_EQ(LinkedInMacSaveLine::save(builder, store, now), std::string(LinkedInMacCopy::linesFull));
    EXPECT_EQ(LinkedInSavedLines::live(store.savedLineEntries()).size(), 3u);
}

// A line the state folder refuses is said with the folder and the cause, and kept to try again.
TEST(LinkedInMacSaveLine, ARefusedWriteNamesTheFolderAndTheCause) {
    for (const faults::WriteFault fault : faults::allWriteFaults) {
        SCOPED_TRACE(faults::nameOf(fault));
        testing::ScratchDir dir;
        LinkedInMacStore store(dir / "state");
        const Date now = Date::since1970(1'800'000'000);
        // Saved before the fault begins, so that the count of one at the end shows both that the
        // old line survived and that the new one was not stored.
        store.saveLine("First line.", 1, now);
        LinkedInReachOut builder("Ann", std::nullopt, "");
        builder.saved = store.savedLineEntries();
        builder.own = true;
        builder.ownText = "Coffee soon?";
        std::string said;
        {
            // The fault is confined to this block, and the text is declared outside so that it can
            // be checked afterwards. The count of refused writes proves that the save really tried
            // to write; without it a save that failed earlier could pass for a refused one.
            faults::WriteFaults refused(dir / "state", fault);
            said = LinkedInMacSaveLine::save(builder, store, now);
            ASSERT_GT(refused.writesRefused(), 0u);
        }
        EXPECT_TRUE(said.starts_with(LinkedInMacCopy::lineNotSaved)) << said;
        EXPECT_NE(said.find((dir / "state").string()), std::string::npos) << said;
        EXPECT_NE(said, std::string(LinkedInMacCopy::lineNotSaved)) << "no cause";
        EXPECT_TRUE(builder.own);
        EXPECT_EQ(builder.ownText, "Coffee soon?");
        EXPECT_EQ(store.savedLineEntries().size(), 1u);
    }
}

}  // namespace linkedin_outbound_test
}  // namespace plimsy

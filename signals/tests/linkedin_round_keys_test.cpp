// The round's keys, the reconnect reason carried from card to card and the reason picker.
#include "signals/linkedin-page/linkedin_round_keys.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace linkedin_round_keys_test {

TEST(LinkedInRoundKeys, UpdateRound) {
    using K = LinkedInUpdateRoundKey;
    namespace A = LinkedInRoundArrows;
    // The flags stand in the order of the call: shift, command, control, option, typing. Shift
    // changes what an arrow means: up alone updates, shift and up skips the update, and shift and
    // right does nothing. A plain letter is ignored with command or option held or while typing,
    // but command and F still opens the link during typing. Capital letters work like small ones.
    struct Case {
        std::string_view text;
        bool shift, command, control, option, typing;
        std::optional<K> key;
    } cases[] = {
        {A::right, true, false, false, false, false, std::nullopt},
        {A::right, false, false, false, false, false, K::sameSkipUpdate},
        {A::up, true, false, false, false, false, K::sameSkipUpdate},
        {A::up, false, false, false, false, false, K::sameAndUpdate},
        {"n", false, true, false, false, false, std::nullopt},
        {"Y", false, false, false, true, false, std::nullopt},
        {"y", false, false, false, false, true, std::nullopt},
        {"F", false, true, false, false, true, K::link},
        {"R", false, false, false, false, false, K::reconnect},
        {A::down, false, false, false, false, false, K::notThem},
        {A::left, false, false, false, false, false, K::skip},
        {"/", false, false, false, false, false, K::skip},
        {"x", false, false, false, false, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            LinkedInRoundKeys::updateRoundKey(c.text, c.shift, c.command, c.control, c.option, c.typing),
            c.key);
}

TEST(LinkedInRoundKeys, ConfirmRound) {
    using K = LinkedInRoundKey;
    namespace A = LinkedInRoundArrows;
    // The arrows differ from those of the update round: left says "not them" here but skips there,
    // and down says "not sure" here but "not them" there. The two tables cannot share one mapping.
    EXPECT_EQ(LinkedInRoundKeys::roundKey(A::right, false, false, false, false), K::samePerson);
    EXPECT_EQ(LinkedInRoundKeys::roundKey(A::left, false, false, false, false), K::notThem);
    EXPECT_EQ(LinkedInRoundKeys::roundKey(A::down, false, false, false, false), K::notSure);
    EXPECT_EQ(LinkedInRoundKeys::roundKey("?", false, false, false, false), K::notSure);
    EXPECT_EQ(LinkedInRoundKeys::roundKey("y", true, false, false, false), std::nullopt);
    EXPECT_EQ(LinkedInRoundKeys::roundKey("y", false, false, false, true), std::nullopt);
}

TEST(LinkedInRoundKeys, ReasonsAndPicks) {
    // Typed text counts as a reason just when the switch is on. Spaces at the ends go and runs of
    // spaces shrink to one, so "  old   friend " becomes "old friend".
    LinkedInRoundReconnect reconnect;
    reconnect.typed = "  old   friend ";
    EXPECT_EQ(reconnect.reason(), std::nullopt);
    reconnect.on = true;
    EXPECT_EQ(reconnect.reason(), "old friend");
    // Moving to the next card switches the reason off but remembers it as picked and clears the
    // typed text. Switching it on again is then enough to reuse it.
    reconnect.carried();
    EXPECT_EQ(reconnect, (LinkedInRoundReconnect{false, "old friend", ""}));
    reconnect.on = true;
    EXPECT_EQ(reconnect.reason(), "old friend");
    reconnect.typed = "   ";
    // Blank typed text must not replace the remembered reason, so "old friend" survives this
    // second move.
    reconnect.carried();
    EXPECT_EQ(reconnect.picked, "old friend");
    EXPECT_FALSE(LinkedInRoundReconnect::applies(LinkedInRoundAnswer::skip));
    EXPECT_TRUE(LinkedInRoundReconnect::applies(LinkedInRoundAnswer::linked));

    EXPECT_EQ(LinkedInReasonPick::click("a", 1), (LinkedInReasonPick{LinkedInReasonPick::Kind::select, "a"}));
    // One click selects and a triple click chooses; the test is not for exactly two.
    EXPECT_EQ(LinkedInReasonPick::click("a", 3).kind, LinkedInReasonPick::Kind::choose);
    // Return prefers nothing over a blank reason: with no text typed it falls back on the selected
    // one, tidied from "new  job" to "new job", and with no selection either it does nothing.
    EXPECT_EQ(LinkedInReasonPick::returnKey("   ", std::nullopt), std::nullopt);
    EXPECT_EQ(LinkedInReasonPick::returnKey("", std::string("new  job")), "new job");
}

}  // namespace linkedin_round_keys_test
}  // namespace plimsy

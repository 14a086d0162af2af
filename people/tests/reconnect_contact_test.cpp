/*
 * Checks what is said about the last contact with a person and the choices built on it: which
 * contact is the latest, which app to use, when a snooze ends and how a notice is identified. The
 * engine gets the person, an optional stored state and the current time as arguments, so a null
 * state simply means nothing has been recorded. Times are built in New York, and day results are
 * worked out in the calendar passed in.
 */
#include "people/reconnect/reconnect_contact.h"

#include <gtest/gtest.h>

#include "people/reconnect/reconnect_notice.h"
#include "people/tests/reconnect_test_support.h"

namespace plimsy {
namespace reconnect_contact_test {

using namespace reconnecttest;

TEST(ReconnectWordsTest, AgesAndTheirLines) {
    // Ages round down: 1209599 seconds is one second short of 14 days and reads "13 days", the
    // next second turns to weeks, and 20 days is still "2 weeks". Negative and NaN ages read
    // "today" instead of producing a nonsense count.
    const std::pair<double, const char*> ages[] = {
        {0, "today"},           {86399, "today"},     {86400, "1 day"},
        {172800, "2 days"},     {1209599, "13 days"}, {1209600, "2 weeks"},
        {20 * kDay, "2 weeks"}, {-50, "today"},       {std::nan(""), "today"},
    };
    for (const auto& [seconds, text] : ages) EXPECT_EQ(ReconnectWords::age(seconds), text) << seconds;
    EXPECT_EQ(ReconnectWords::lastTexted(0), "last texted today");
    EXPECT_EQ(ReconnectWords::lastTexted(21 * kDay), "last texted 3 weeks ago");
    EXPECT_EQ(ReconnectWords::reached(3 * kDay), "you reached them 3 days ago");
    EXPECT_EQ(ReconnectWords::sincePlimsySend(0), "today since your last Plimsy send");
    EXPECT_EQ(ReconnectWords::notice("Ann", Layer::friend_, Ring::second, "last texted 3 weeks ago"),
              "Ann \u2014 Friend \u00b7 2nd ring \u00b7 last texted 3 weeks ago");
    EXPECT_EQ(ReconnectWords::noticeByHand("Ann", "no Plimsy send yet"),
              "Ann \u2014 Added by hand \u00b7 no Plimsy send yet");
}

TEST(ReconnectContactTest, Evidence) {
    Date now = local(2026, 3, 20, 12);
    ReconnectPerson ann = person("a", {});
    ReconnectPersonState annState = state("a");

    EXPECT_EQ(ReconnectEngine::evidence(ann, nullptr, false, now),
              (ReconnectEvidence{"no Plimsy send yet", ReconnectEvidenceSource::phoneOnly}));
    // The same empty person gets another line once the Mac is available, since its record can then
    // be said to hold no texts.
    EXPECT_EQ(ReconnectEngine::evidence(ann, nullptr, true, now).line, "no texts on your Mac's record");
    // Without the Mac its record is ignored entirely.
    ann.macLastTexted = now.adding(-10 * kDay);
    EXPECT_EQ(ReconnectEngine::evidence(ann, nullptr, false, now).line, "no Plimsy send yet");
    EXPECT_EQ(ReconnectEngine::evidence(ann, nullptr, true, now).line, "last texted 10 days ago");
    // The reach-out two days ago is newer than the text ten days ago, so it supplies the line; the
    // source is still the Mac.
    annState.lastReachedOutAt = now.adding(-2 * kDay);
    EXPECT_EQ(ReconnectEngine::evidence(ann, &annState, true, now),
              (ReconnectEvidence{"you reached them 2 days ago", ReconnectEvidenceSource::mac}));
    // A reach-out at the same instant as the latest send gives the send's line.
    annState.lastReachedOutAt = ann.macLastTexted;
    EXPECT_EQ(ReconnectEngine::evidence(ann, &annState, true, now).line, "last texted 10 days ago");
    ann.lastPlimsySend = now.adding(-1 * kDay);
    annState.lastReachedOutAt = std::nullopt;
    EXPECT_EQ(ReconnectEngine::evidence(ann, &annState, false, now).line,
              "1 day since your last Plimsy send");
}

TEST(ReconnectContactTest, LastContactAndChannel) {
    Date now = local(2026, 3, 20, 12);
    ReconnectPerson ann = person("a", {}, 0, now.adding(-7 * kDay));
    ReconnectPersonState reached =
        with(state("a"), &ReconnectPersonState::lastReachedOutAt, now.adding(-kDay));
    // The later of the two times wins: one day ago against seven.
    EXPECT_EQ(ReconnectEngine::lastContact(ann, &reached), now.adding(-kDay));
    EXPECT_EQ(ReconnectEngine::lastContact(ann, nullptr), now.adding(-7 * kDay));
    // With no contact on record the result is empty, not some very old date, so callers must
    // handle the missing value.
    EXPECT_EQ(ReconnectEngine::lastContact(person("b", {}), nullptr), std::nullopt);

    ReconnectPerson sent = person("s", {});
    ReconnectPersonState whatsApp = state("s");
    // The third argument is a fallback: it decides here because neither a Plimsy send nor a
    // WhatsApp send is on record, and without it Messages is used.
    EXPECT_EQ(ReconnectEngine::channel(sent, nullptr, std::nullopt), SendApp::messages);
    EXPECT_EQ(ReconnectEngine::channel(sent, nullptr, SendApp::whatsApp), SendApp::whatsApp);
    whatsApp.whatsAppSentAt = now;
    EXPECT_EQ(ReconnectEngine::channel(sent, &whatsApp, SendApp::messages), SendApp::whatsApp);
    sent.lastPlimsySend = now;
    // Both times equal now, and a tie goes to Messages, even against a WhatsApp fallback. One
    // second more on the WhatsApp side, below, turns it round.
    EXPECT_EQ(ReconnectEngine::channel(sent, &whatsApp, SendApp::whatsApp), SendApp::messages);
    whatsApp.whatsAppSentAt = now.adding(1);
    EXPECT_EQ(ReconnectEngine::channel(sent, &whatsApp, std::nullopt), SendApp::whatsApp);
    EXPECT_EQ(ReconnectEngine::channel(sent, nullptr, SendApp::whatsApp), SendApp::messages);
}

TEST(ReconnectContactTest, SnoozeEndsAtLocalMidnightAcrossDaylightSaving) {
    Date now = local(2026, 3, 5, 15, 30);
    // Zero and negative days are raised to one, so a snooze lasts at least until the next
    // midnight.
    EXPECT_EQ(ReconnectEngine::snoozedUntil(0, now, kNewYork), local(2026, 3, 6));
    EXPECT_EQ(ReconnectEngine::snoozedUntil(-3, now, kNewYork), local(2026, 3, 6));
    // Clocks change on March 8, so days must be added by calendar. Seven times 24 hours from
    // midnight on the 5th would end at 01:00 on the 12th; in autumn, 72 hours from October 30
    // would end at 23:00 on November 1.
    EXPECT_EQ(ReconnectEngine::snoozedUntil(7, now, kNewYork), local(2026, 3, 12));
    EXPECT_EQ(ReconnectEngine::snoozedUntil(3, local(2026, 10, 30, 9), kNewYork), local(2026, 11, 2));
}

TEST(ReconnectContactTest, DayKeysAndNoticeIdentifiers) {
    Date justAfterMidnight = local(2026, 3, 5, 0, 10);
    EXPECT_EQ(ReconnectEngine::dayKey(justAfterMidnight, kNewYork), "2026-03-05");
    EXPECT_EQ(ReconnectEngine::dayKey(justAfterMidnight, Calendar::inZone("Asia/Tokyo")), "2026-03-05");
    // 20:00 in New York is 01:00 the next day in UTC, so one instant has two day keys, depending
    // on the calendar.
    EXPECT_EQ(ReconnectEngine::dayKey(local(2026, 3, 4, 20), Calendar::inZone("UTC")), "2026-03-05");
    EXPECT_EQ(ReconnectEngine::dayKey(local(2026, 3, 4, 20), kNewYork), "2026-03-04");

    ReconnectNotice plain{
        "2026-03-05", Date::since1970(1772730000.9), "a", "text", std::string(ReconnectWords::noticeTitle),
        std::nullopt};
    EXPECT_EQ(plain.title, "Plimsy \u00b7 Reconnect");
    // A missing cycle is written as "-", and the time is cut to whole seconds, not rounded: .9
    // still gives 1772730000.
    EXPECT_EQ(plain.identifier(), "reconnect.2026-03-05.-.1772730000");
    ReconnectNotice other = plain;
    other.personID = "b";
    // The person is not part of the identifier, so notices that differ only there count as the
    // same one; a cycle id does set them apart.
    EXPECT_EQ(other.identifier(), plain.identifier());
    other.cycleID = "c1";
    EXPECT_EQ(other.identifier(), "reconnect.2026-03-05.c1.1772730000");
}

}  // namespace reconnect_contact_test
}  // namespace plimsy

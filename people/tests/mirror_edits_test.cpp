/*
 * Drives a SyncMirror through the edits made on the Mac and the messages exchanged with the phone.
 * Placement, label and context edits wait in separate queues but draw their numbers from one
 * counter, macSeq, while the views lay them over the phone's records. macChanges gathers what the
 * phone's version can take and reports the highest number included, and macAnswered then drops
 * what that number covers. The tests also cover what a hello turns on or off and how reconnect
 * acts wait and land.
 */
#include <gtest/gtest.h>

#include "people/mirror/sync_mirror.h"

namespace plimsy {
namespace mirror_edits_test {

using Texts = std::vector<std::string>;

const Date kNow = Date::since1970(1'700'000'000);

SyncMirror placedMirror() {
    SyncMirror mirror("e");
    // One person with two keys, stored as a|friend. Tests address the person by either key and
    // expect edits to land under a.
    SyncPlacement phone({"a", "b"}, Layer::friend_, Ring::second, Pull::leanIn, kNow, SyncDevice::phone);
    mirror.placements[phone.id] = phone;
    return mirror;
}

// --- Placement edits --------------------------------------------------------------------

TEST(MirrorPlacing, QueuesUnderThePhonesKeysAndShowsOverThePhone) {
    SyncMirror mirror = placedMirror();
    // Only b is known to the phone, and that overlap is enough: the change takes the phone's keys
    // a and b, and c is not added.
    EXPECT_TRUE(mirror.macPlace({"b", "c"}, Layer::family, Ring::inner, std::nullopt, kNow));
    ASSERT_TRUE(mirror.macOutbox->contains("a|family"));
    // Points into the queue, so it is read before the later edits that replace or erase entries.
    const SyncMacChange& change = mirror.macOutbox->at("a|family");
    EXPECT_EQ(change.keys, (Texts{"a", "b"}));
    EXPECT_EQ(change.seq, 1);
    // Without a pull a new placement gets hold; the lean-in of the same person's friend placement
    // does not carry over to another layer.
    EXPECT_EQ(change.placement->pull, Pull::hold);
    EXPECT_EQ(mirror.macView().size(), 2u);

    // Same edit again: nothing changes, no number is taken.
    EXPECT_FALSE(mirror.macPlace({"a"}, Layer::family, Ring::inner, std::nullopt, kNow));
    EXPECT_EQ(mirror.macSeq, 1);

    // No pull keeps the phone's lean-in.
    EXPECT_TRUE(mirror.macPlace({"a"}, Layer::friend_, Ring::inner, std::nullopt, kNow));
    // The queued change sits in the layer the phone already holds, so the missing pull is filled
    // from there and just the ring differs.
    EXPECT_EQ(mirror.macEffective("a|friend")->pull, Pull::leanIn);
    EXPECT_EQ(mirror.macEffective("a|friend")->ring, Ring::inner);
    // Back to the phone's placement: the change goes without a number.
    EXPECT_TRUE(mirror.macPlace({"a"}, Layer::friend_, Ring::second, std::nullopt, kNow.adding(5)));
    // The count stays at 2, and the stamp five seconds later does not make the placement differ
    // from the phone's.
    EXPECT_EQ(mirror.macSeq, 2);
    EXPECT_FALSE(mirror.macOutbox->contains("a|friend"));

    EXPECT_TRUE(mirror.macRemove({"a"}, Layer::friend_, kNow));
    // The phone's record is still stored; the queued removal hides it from both the single lookup
    // and the view.
    EXPECT_FALSE(mirror.macEffective("a|friend").has_value());
    EXPECT_FALSE(mirror.macView().contains("a|friend"));
    // The removal above leaves no effective placement to set a pull on, so this throws instead of
    // creating one.
    EXPECT_THROW(mirror.macSetPull({"a"}, Layer::friend_, Pull::letDrift, kNow), SyncMacPlacingError);
    EXPECT_THROW(mirror.macPlace({}, Layer::friend_, Ring::inner, std::nullopt, kNow), SyncMacPlacingError);
    // Removing a change that exists only on the Mac drops it.
    EXPECT_TRUE(mirror.macRemove({"a"}, Layer::family, kNow));
    EXPECT_FALSE(mirror.macOutbox->contains("a|family"));
    // What waits is the removal of a|friend, which the phone still has to hear about.
    EXPECT_EQ(mirror.macWaiting(), 1);
}

TEST(MirrorPlacing, BusinessKindIsKept) {
    SyncMirror mirror("e");
    mirror.macPlace({"q"}, Layer::business, Ring::third, std::nullopt, kNow);
    // A business placement without a chosen kind holds an empty string, not an absent value.
    EXPECT_EQ(mirror.macEffective("q|business")->kind, std::optional<std::string>(""));
    mirror.macSetBusinessKind({"q"}, BusinessKind::investor, kNow);
    mirror.macPlace({"q"}, Layer::business, Ring::inner, std::nullopt, kNow);
    EXPECT_EQ(mirror.macEffective("q|business")->kind, std::optional<std::string>("investor"));
    // Three edits fold into one queue entry, yet each took a number, so the entry ends up with the
    // newest.
    EXPECT_EQ(mirror.macOutbox->size(), 1u);
    EXPECT_EQ(mirror.macSeq, 3);
}

// --- Exchange ---------------------------------------------------------------------------

TEST(MirrorExchange, NextDeltaContentsTable) {
    SyncMirror mirror = placedMirror();
    EXPECT_FALSE(mirror.macChanges().has_value());
    mirror.macPlace({"a"}, Layer::family, Ring::inner, Pull::hold, kNow);   // 1
    mirror.macRemove({"a"}, Layer::friend_, kNow);                          // 2
    mirror.macSetTags({"a"}, {"climber"}, kNow);                            // 3
    // Takes two numbers: 4 becomes part of the crew's id, and 5 goes to the edit that puts the
    // person in it.
    std::string crew = mirror.macNewCrew({"a"}, "  Board   games ", kNow);  // 4, edit 5
    EXPECT_EQ(crew, "mac:4");
    // Outer spaces are trimmed and inner runs reduced to one.
    EXPECT_EQ(mirror.macNewCrews->at("mac:4"), "Board games");
    EXPECT_EQ(mirror.macEdits->at("a|crews").seq, 5);

    struct Case {
        std::int64_t version;
        std::int64_t upTo;
        bool labels;
    };
    // Version 3 takes placements alone, so upTo stops at 2 and edits 3 and 5 remain unsettled by
    // its answer. Version 4 takes labels as well and reaches 5.
    for (const Case& c : {Case{3, 2, false}, Case{4, 5, true}}) {
        SCOPED_TRACE(c.version);
        SyncMirror copy = mirror;
        copy.phoneVersion = c.version;
        auto changes = copy.macChanges();
        ASSERT_TRUE(changes.has_value());
        EXPECT_EQ(changes->upTo, c.upTo);
        EXPECT_EQ(changes->placements.size(), 1u);
        ASSERT_EQ(changes->removed.size(), 1u);
        EXPECT_EQ(changes->removed[0].id, "a|friend");
        EXPECT_EQ(changes->removed[0].device, SyncDevice::mac);
        EXPECT_EQ(changes->labels.has_value(), c.labels);
        EXPECT_EQ(changes->newCrews.has_value(), c.labels);
        // No reason edit was queued, so the field is absent even for the newer version.
        EXPECT_FALSE(changes->reasons.has_value());
    }
    // A label edit alone does not travel to an old phone.
    SyncMirror labelsOnly = mirror;
    labelsOnly.macOutbox = std::map<std::string, SyncMacChange>{};
    labelsOnly.phoneVersion = 3;
    EXPECT_FALSE(labelsOnly.macChanges().has_value());
}

TEST(MirrorExchange, AnswerSettlesTheQueues) {
    SyncMirror mirror = placedMirror();
    mirror.phoneVersion = 4;
    mirror.phoneTakesContext = true;
    mirror.macPlace({"a"}, Layer::family, Ring::inner, Pull::hold, kNow);  // 1
    mirror.macSetContext({"a"}, "Met at the gym", kNow);                   // 2
    mirror.macSetTags({"a"}, {"x"}, kNow);                                 // 3
    // Copied after the edits, so both mirrors hold the same queues and differ only in whether the
    // phone takes contexts.
    SyncMirror withoutContext = mirror;
    withoutContext.phoneTakesContext.reset();

    // The first value settles numbers up to and including 2: the placement and the context go, the
    // tags at 3 stay.
    mirror.macAnswered({2, 2, 0, 0});
    ASSERT_TRUE(mirror.macOutbox.has_value());
    EXPECT_TRUE(mirror.macOutbox->empty());        // present and empty
    EXPECT_FALSE(mirror.macContexts.has_value());  // absent
    EXPECT_EQ(mirror.macEdits->size(), 1u);
    EXPECT_EQ(mirror.macLastAnswer, (SyncMacChangesAck{2, 2, 0, 0}));

    // Although 9 lies above each queued number, the context stays, because this phone has not said
    // it takes contexts and so cannot have settled it.
    withoutContext.macAnswered({9, 0, 0, 0});
    EXPECT_EQ(withoutContext.macContexts->size(), 1u);
    EXPECT_TRUE(withoutContext.macEdits->empty());
}

TEST(MirrorExchange, WhatTheMacLearnsFromAHello) {
    SyncMirror mirror = placedMirror();
    mirror.phoneVersion = 4;
    mirror.macPlace({"a"}, Layer::family, Ring::inner, Pull::hold, kNow);
    mirror.macPlace({"a"}, Layer::social, Ring::inner, Pull::hold, kNow);
    mirror.macSetTags({"a"}, {"x"}, kNow);
    mirror.macSetCity({"a"}, "Oslo", kNow);
    mirror.macNewCrew({"a"}, "Crew", kNow);
    // Version 2 clears both queues. The 5 are two placements plus the tags, city and crews edits;
    // the new crew goes too but is not counted separately.
    EXPECT_EQ(mirror.macHeardPhoneVersion(2), 5);
    EXPECT_TRUE(mirror.macOutbox->empty());
    EXPECT_TRUE(mirror.macEdits->empty());
    EXPECT_FALSE(mirror.macNewCrews.has_value());
    EXPECT_EQ(mirror.macDropped, 5);

    SyncHello hello;
    hello.v = 3;
    // Version 3 does not qualify for reconnect even when the hello claims it, so hearing it clears
    // the flag and the stored state.
    hello.reconnect = true;
    mirror.phoneTakesReconnect = true;
    mirror.phoneReconnect = SyncReconnectFromPhone{};
    // macHears only tells whether the hello would change something, and macHeard applies it; that
    // is why the same hello asked about again gives false.
    EXPECT_TRUE(mirror.macHears(hello));
    mirror.macHeard(hello);
    EXPECT_FALSE(mirror.phoneTakesReconnect.has_value());
    EXPECT_FALSE(mirror.phoneReconnect.has_value());
    EXPECT_FALSE(mirror.macHears(hello));

    hello.v = 4;
    hello.unplaced = true;
    hello.context = true;
    EXPECT_TRUE(mirror.macHears(hello));
    mirror.macHeard(hello);
    EXPECT_EQ(mirror.phoneTakesUnplaced, true);
    EXPECT_EQ(mirror.phoneTakesContext, true);
    EXPECT_EQ(mirror.phoneTakesReconnect, true);
    // A capability the hello leaves out stays absent instead of becoming false.
    EXPECT_FALSE(mirror.phoneTakesReasons.has_value());
    EXPECT_FALSE(mirror.macHears(hello));

    // Turning unplaced off keeps edits of people placed only by a queued Mac change.
    mirror.macPlace({"z"}, Layer::family, Ring::inner, Pull::hold, kNow);
    // w is known by a name and a held key but has no placement, while z has a queued one. Turning
    // unplaced off therefore drops one edit, the tags of w.
    mirror.names["w|n"] = SyncName();
    mirror.phoneHeld = Texts{"w"};
    mirror.macSetTags({"z"}, {"t"}, kNow);
    mirror.macSetTags({"w"}, {"t"}, kNow);
    EXPECT_EQ(mirror.macHeardUnplaced(false), 1);
    EXPECT_TRUE(mirror.macEdits->contains("z|tags"));
}

// --- Label edits ------------------------------------------------------------------------

TEST(MirrorLabels, EditsShowOverThePhoneAndGoWhenConfirmed) {
    SyncMirror mirror = placedMirror();
    mirror.phoneVersion = 4;
    mirror.labels = std::map<std::string, SyncPersonLabels>{};
    (*mirror.labels)["a"] = SyncPersonLabels({"a", "b"}, {"climber"}, std::nullopt, kNow, SyncDevice::phone);

    EXPECT_THROW(mirror.macSetTags({"nobody"}, {"x"}, kNow), SyncMacEditError);
    // The edit is made through b but filed under a|tags, the first key of the phone's record.
    EXPECT_TRUE(mirror.macSetTags({"b"}, {"runner"}, kNow));
    EXPECT_TRUE(mirror.macSetTags({"b"}, {"runner", "cook"}, kNow));
    const SyncMacEdit& edit = mirror.macEdits->at("a|tags");
    // Still the phone's value, not the runner in between. Keeping it lets a return to climber be
    // recognised below, while the number moves on to 2.
    EXPECT_EQ(edit.edit.before, Texts{"climber"});
    EXPECT_EQ(edit.seq, 2);
    EXPECT_EQ(mirror.macValue(SyncLabelEdit::Field::tags, {"a"}), edit.edit.after);
    EXPECT_EQ(mirror.macLabelsView().at("a").tags, edit.edit.after);

    // Back to the phone's tags: the pending edit goes, the map stays present.
    EXPECT_TRUE(mirror.macSetTags({"a"}, {"climber"}, kNow));
    EXPECT_TRUE(mirror.macEdits->empty());
    // Clearing a city that is not set changes nothing. Blank text is an error, not another way to
    // clear.
    EXPECT_FALSE(mirror.macSetCity({"a"}, std::nullopt, kNow));
    EXPECT_THROW(mirror.macSetCity({"a"}, "   ", kNow), SyncMacEditError);

    // The phone confirms: its answer removes the edit, the view shows the phone's new value.
    mirror.macSetCity({"a"}, "Oslo", kNow);
    EXPECT_EQ(mirror.macLabelsView().at("a").city, std::optional<std::string>("Oslo"));
    // Read before the answer, which empties the queue this number comes from.
    std::int64_t upTo = mirror.macChanges()->upTo;
    (*mirror.labels)["a"].city = "Oslo";
    // The phone's city has to be stored by now: once the edit is gone, the view has nothing but
    // the phone's record to show.
    mirror.macAnswered({upTo, 1, 0, 0});
    EXPECT_TRUE(mirror.macEdits->empty());
    EXPECT_EQ(mirror.macLabelsView().at("a").city, std::optional<std::string>("Oslo"));
}

TEST(MirrorLabels, CrewsReasonsAndContexts) {
    SyncMirror mirror = placedMirror();
    mirror.crews["c1"] = SyncCrew("c1", "Solo", {"a"}, kNow, SyncDevice::phone);
    mirror.crews["s1"] = SyncCrew("s1", "Smart", {"x"}, kNow, SyncDevice::phone, std::nullopt, true);
    // An empty list would take the last member out of c1. The next two calls keep c1, so they fail
    // for the other id instead: s1, built with an extra true, and the unknown zz.
    EXPECT_THROW(mirror.macSetCrews({"a"}, {}, kNow), SyncMacEditError);  // last in crew
    EXPECT_THROW(mirror.macSetCrews({"a"}, {"c1", "s1"}, kNow), SyncMacEditError);
    EXPECT_THROW(mirror.macSetCrews({"a"}, {"c1", "zz"}, kNow), SyncMacEditError);
    std::string id = mirror.macNewCrew({"a"}, "New", kNow);
    EXPECT_EQ(mirror.macCrewsView().at(id).members, Texts{"a"});
    EXPECT_TRUE(mirror.macSetCrews({"a"}, {"c1"}, kNow));  // a Mac crew may lose its last member
    // Losing its one member removes the Mac crew altogether, and the map becomes absent, not
    // empty.
    EXPECT_FALSE(mirror.macNewCrews.has_value());

    // Refused while phoneTakesReasons is unset.
    EXPECT_THROW(mirror.macSetReason({"a"}, "Catch up", kNow), SyncMacEditError);
    mirror.phoneTakesReasons = true;
    mirror.phoneTakesContext = true;
    mirror.labels = std::map<std::string, SyncPersonLabels>{};
    (*mirror.labels)["a"] =
        SyncPersonLabels({"a", "b"}, {}, std::nullopt, kNow, SyncDevice::phone, "Catch up", "met at work");
    // Reasons are compared without regard to case or spacing, so this equals Catch up. A context
    // is compared exactly, so a changed capital below counts as an edit.
    EXPECT_FALSE(mirror.macSetReason({"a"}, "catch  UP", kNow));
    EXPECT_TRUE(mirror.macSetContext({"a"}, "Met at work", kNow));
    EXPECT_TRUE(mirror.macSetReason({"a"}, std::nullopt, kNow));
    EXPECT_EQ(mirror.macReason({"b"}), std::nullopt);
    EXPECT_EQ(mirror.macContext({"b"}), std::optional<std::string>("Met at work"));
    std::int64_t seq = *mirror.macSeq;
    EXPECT_TRUE(mirror.macSetContext({"a"}, "met at work", kNow));  // back to the phone's line
    EXPECT_FALSE(mirror.macContexts.has_value());
    // Dropping an edit takes no number.
    EXPECT_EQ(*mirror.macSeq, seq);
}

// --- Reconnect acts ---------------------------------------------------------------------

SyncReconnectAct act(const std::string& id, double at) {
    SyncReconnectAct out;
    out.id = id;
    out.at = Date::since1970(at);
    return out;
}

TEST(MirrorReconnect, QueueOrderAndLanding) {
    SyncMirror mirror("e");
    EXPECT_TRUE(mirror.macReconnectWaiting().empty());
    mirror.macReconnect(act("C", 10));
    mirror.macReconnect(act("A", 10));
    mirror.macReconnect(act("B", 9));
    // Acts are held by id, so the repeat leaves three waiting.
    mirror.macReconnect(act("B", 9));
    auto waiting = mirror.macReconnectWaiting();
    ASSERT_EQ(waiting.size(), 3u);
    // Earlier time first, then id: B at 9 leads, and A precedes C at 10 although C was queued
    // first.
    EXPECT_EQ(waiting[0].id + waiting[1].id + waiting[2].id, "BAC");

    mirror.macReconnectUndo("nope");
    mirror.macReconnectUndo("B");
    SyncReconnectFromPhone state;
    // With B undone, A and C are what is left to land; Z was never queued and is passed over.
    state.done = {"A", "C", "Z"};
    mirror.reconnectLanded(state);
    EXPECT_FALSE(mirror.macReconnectActs.has_value());
    EXPECT_EQ(mirror.phoneReconnect, state);

    // Landing also turns a present but empty queue into an absent one.
    mirror.macReconnectActs = std::map<std::string, SyncReconnectAct>{};
    mirror.reconnectLanded(SyncReconnectFromPhone{});
    EXPECT_FALSE(mirror.macReconnectActs.has_value());
}

}  // namespace mirror_edits_test
}  // namespace plimsy

// The thread join (member keys back to cards, with the reasons counted), the group thread's
// pin rule and member standing, its list order and its names line.
#include <gtest/gtest.h>

#include "people/base/json_coding.h"
#include "people/crews/crew_naming.h"
#include "people/handles/handle_key.h"
#include "people/headstart/group_threads.h"

using namespace plimsy;

namespace group_threads_test {

// Keys are made with this salt, so a join finds cards only when it is given the same one.
const std::string kSalt = "salt-for-thread-joins";

// Stores the text as written, without normalizing it. The tests rely on this to give cards spaced
// or punctuated numbers and check that the join still treats them as the same handle.
NormalizedHandle phone(const std::string& value) {
    return {HandleKind::phone, value};
}

// The result of normalize is dereferenced unchecked, so pass only handles that it can normalize.
std::string key(const std::string& handle) {
    return HandleKey::key(kSalt, *HandleKey::normalize(handle));
}

// The defaults describe a plain visible card with neither name nor rank, so a test spells out just
// what its case depends on.
ThreadJoinCard card(std::string id, std::vector<std::string> numbers,
                    ThreadJoinCard::Standing standing = ThreadJoinCard::Standing::shown,
                    std::optional<std::string> fullName = std::nullopt,
                    std::optional<std::int64_t> rank = {}) {
    ThreadJoinCard out;
    out.id = std::move(id);
    for (const auto& number : numbers) out.handles.push_back(phone(number));
    out.standing = standing;
    out.fullNameKey = std::move(fullName);
    out.rank = rank;
    return out;
}

// Members carry salted keys and not the handles themselves, so the join has to derive keys from
// the cards to compare them.
HeadStartBundle::Thread bundleThread(std::vector<std::string> memberHandles) {
    HeadStartBundle::Thread thread;
    thread.id = "t";
    for (const auto& handle : memberHandles) thread.members.push_back(key(handle));
    return thread;
}

using S = ThreadJoinCard::Standing;

TEST(GroupThreadJoin, OneMemberKeyAgainstItsCandidates) {
    // Written with country code and punctuation, while some rows use "5550001111"; both must lead
    // to the same key.
    const std::string shared = "+1 (555) 000-1111";
    struct Case {
        const char* what;
        std::vector<ThreadJoinCard> cards;
        std::set<NormalizedHandle> own;
        std::vector<std::string> people;
        ThreadJoinReasons reasons;
    };
    // Names the six positions of the reasons, since the rows below would otherwise be bare
    // numbers.
    auto reasons = [](std::int64_t matched, std::int64_t sameName, std::int64_t onePerson,
                      std::int64_t noCard, std::int64_t two, std::int64_t own) {
        return ThreadJoinReasons{matched, sameName, onePerson, noCard, two, own};
    };
    // A member's own handle or own card refuses the match, whatever else carries the key. A single
    // other card matches even if hidden or not a person. Among several, one real person beside
    // not-a-person cards wins. Cards sharing a full name count as one person: shown beats hidden
    // even at a worse rank (5 against 0), then the lower rank, with a missing rank last, then the
    // smaller id. Different or missing names leave the key unmatched.
    const std::vector<Case> cases = {
        {"no card", {card("a", {"555 000 2222"})}, {}, {}, reasons(0, 0, 0, 1, 0, 0)},
        {"own handle wins over a card",
         {card("a", {shared})},
         {phone("5550001111")},
         {},
         reasons(0, 0, 0, 0, 0, 1)},
        {"one hidden card matches", {card("a", {shared}, S::hidden)}, {}, {"a"}, reasons(1, 0, 0, 0, 0, 0)},
        {"one not-a-person card matches",
         {card("a", {shared}, S::notAPerson)},
         {},
         {"a"},
         reasons(1, 0, 0, 0, 0, 0)},
        {"one own card refuses", {card("a", {shared}, S::membersOwn)}, {}, {}, reasons(0, 0, 0, 0, 0, 1)},
        {"shown beside not-a-person",
         {card("x", {shared}, S::notAPerson), card("a", {shared})},
         {},
         {"a"},
         reasons(0, 0, 1, 0, 0, 0)},
        {"shown beside hidden of one name",
         {card("a", {shared}, S::hidden, "ann lee", 0), card("b", {shared}, S::shown, "ann lee", 5)},
         {},
         {"b"},
         reasons(0, 1, 0, 0, 0, 0)},
        {"two shown of one name: lower rank",
         {card("a", {shared}, S::shown, "ann lee", 3), card("b", {shared}, S::shown, "ann lee", 1)},
         {},
         {"b"},
         reasons(0, 1, 0, 0, 0, 0)},
        {"two shown of one name, no ranks: smaller id",
         {card("b", {shared}, S::shown, "ann lee"), card("a", {shared}, S::shown, "ann lee")},
         {},
         {"a"},
         reasons(0, 1, 0, 0, 0, 0)},
        {"absent rank counts as largest",
         {card("a", {shared}, S::shown, "ann lee"), card("b", {shared}, S::shown, "ann lee", 9)},
         {},
         {"b"},
         reasons(0, 1, 0, 0, 0, 0)},
        {"two people, different names",
         {card("a", {shared}, S::shown, "ann lee"), card("b", {shared}, S::shown, "bo lee")},
         {},
         {},
         reasons(0, 0, 0, 0, 1, 0)},
        {"two people, one name missing",
         {card("a", {shared}, S::shown, "ann lee"), card("b", {shared})},
         {},
         {},
         reasons(0, 0, 0, 0, 1, 0)},
        {"two not-a-person cards",
         {card("a", {shared}, S::notAPerson), card("b", {shared}, S::notAPerson)},
         {},
         {},
         reasons(0, 0, 0, 0, 1, 0)},
        {"not-a-person beside own card",
         {card("a", {shared}, S::notAPerson), card("b", {shared}, S::membersOwn)},
         {},
         {},
         reasons(0, 0, 0, 0, 0, 1)},
        {"a card carrying the key twice is one candidate",
         {card("a", {shared, "5550001111"})},
         {},
         {"a"},
         reasons(1, 0, 0, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        auto joined = HeadStartJoin::threads({bundleThread({shared})}, kSalt, c.cards, c.own);
        // Fatal on purpose: the lines below index the first element.
        ASSERT_EQ(joined.size(), 1u) << c.what;
        EXPECT_EQ(joined[0].people, c.people) << c.what;
        EXPECT_EQ(joined[0].reasons, c.reasons) << c.what;
        EXPECT_EQ(joined[0].unmatched, c.reasons.unmatched()) << c.what;
    }
}

// Covers what one member can't show: a person reached through two keys, a thread without members,
// and the sum over threads.
TEST(GroupThreadJoin, ThreadsPeopleOverloadAndTotals) {
    std::vector<ThreadJoinCard> cards = {card("ann", {"555 000 0001", "555 000 0002"}),
                                         card("bo", {"555 000 0003"})};
    auto both = bundleThread({"5550000001", "5550000002", "5550000003", "5559999999"});
    auto empty = bundleThread({});
    // Four keys go in. Two belong to ann and one to bo, so matched is 3 although people lists two
    // ids, ann once. The fourth is on no card and is the one unmatched. The empty thread keeps its
    // place in the result, with zero reasons.
    auto joined = HeadStartJoin::threads({both, empty}, kSalt, cards, {});
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_EQ(joined[0].thread, both);
    EXPECT_EQ(joined[0].people, (std::vector<std::string>{"ann", "bo"}));
    EXPECT_EQ(joined[0].reasons, (ThreadJoinReasons{3, 0, 0, 1, 0, 0}));
    EXPECT_EQ(joined[0].unmatched, 1);
    EXPECT_TRUE(joined[1].people.empty());
    EXPECT_EQ(joined[1].reasons, ThreadJoinReasons{});
    EXPECT_EQ(joined[1].unmatched, 0);
    EXPECT_EQ(ThreadJoinReasons::total(joined), (ThreadJoinReasons{3, 0, 0, 1, 0, 0}));

    // The people overload gives no full-name keys: a key on two people stays unmatched.
    std::vector<std::pair<std::string, std::vector<NormalizedHandle>>> people = {
        {"ann", {phone("555 000 0001")}}, {"ann2", {phone("5550000001")}}, {"bo", {phone("555 000 0003")}}};
    // Key by key: 0001 is on both ann and ann2, so two people; 0002 is on nobody here; 0003 finds
    // bo; 9999 is the member's own. That gives one each of matched, no card, two people and own
    // handle.
    auto plain = HeadStartJoin::threads({both}, kSalt, people, {phone("555-999-9999")});
    EXPECT_EQ(plain[0].people, (std::vector<std::string>{"bo"}));
    EXPECT_EQ(plain[0].reasons, (ThreadJoinReasons{1, 0, 0, 1, 1, 1}));
    // Under another salt nothing matches.
    auto other = HeadStartJoin::threads({both}, "other salt", cards, {});
    EXPECT_EQ(other[0].reasons.noCard, 4);

    // Distinct values show which fields each sum takes. Unmatched is 4 + 5 = 9, no card plus two
    // people; resolved is 2 + 3 = 5, the keys settled among several cards. A plain match and an
    // own handle are in neither.
    ThreadJoinReasons sample{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(sample.unmatched(), 9);
    EXPECT_EQ(sample.resolved(), 5);
    nlohmann::json coded = sample;
    EXPECT_EQ(coded.get<ThreadJoinReasons>(), sample);
    // A missing count is an error when decoding, not a silent zero.
    coded.erase("membersOwnHandle");
    EXPECT_THROW(coded.get<ThreadJoinReasons>(), json::JsonError);
}

// The constructor derives two flags from three inputs, and standing puts a person into one of
// three groups from an exclusion reason and flags.
TEST(GroupThreadRecord, PinRuleAndStanding) {
    struct Case {
        bool mac, phonePin, phoneUnpin;
        bool pinned, unpinnedOnPhone;
    };
    // A pin on the phone wins over an unpin there, as in the third row. Without it, an unpin on
    // the phone overrides the Mac's pin and is reported as such, even when the Mac had no pin.
    for (const auto& c : std::vector<Case>{{true, false, false, true, false},
                                           {true, false, true, false, true},
                                           {false, true, true, true, false},
                                           {false, false, true, false, true},
                                           {false, false, false, false, false}}) {
        GroupThread thread("t", std::nullopt, {}, 0, 0, {}, std::nullopt, 0, c.mac, c.phonePin, c.phoneUnpin);
        EXPECT_EQ(thread.pinned, c.pinned) << c.mac << c.phonePin << c.phoneUnpin;
        EXPECT_EQ(thread.unpinnedOnPhone, c.unpinnedOnPhone) << c.mac << c.phonePin << c.phoneUnpin;
        // The Mac and phone pins are kept as given, so the derived flag can differ from them: in
        // the second row the Mac pin stays true while pinned is false.
        EXPECT_EQ(thread.pinnedOnMac, c.mac);
        EXPECT_EQ(thread.pinnedOnPhone, c.phonePin);
    }

    using St = GroupThread::Standing;
    // The household flag alone leaves a person shown. Being remembered, not to be contacted or
    // marked as me, or excluded as the own handle, makes a real person who isn't shown.
    EXPECT_EQ(GroupThread::standing(std::nullopt, PersonFlags{}), St::shown);
    EXPECT_EQ(GroupThread::standing(std::nullopt, PersonFlags::household), St::shown);
    EXPECT_EQ(GroupThread::standing(std::nullopt, PersonFlags::remembered), St::realPerson);
    EXPECT_EQ(GroupThread::standing(std::nullopt, PersonFlags::doNotContact), St::realPerson);
    EXPECT_EQ(GroupThread::standing(std::nullopt, PersonFlags::markedAsMe), St::realPerson);
    EXPECT_EQ(GroupThread::standing(ExclusionReason::selfHandle, PersonFlags{}), St::realPerson);
    // These reasons outrank the flags: even a remembered person comes out as not a person.
    for (auto reason : {ExclusionReason::notAPerson, ExclusionReason::carrier, ExclusionReason::shortcode,
                        ExclusionReason::bot})
        EXPECT_EQ(GroupThread::standing(reason, PersonFlags::remembered), St::notAPerson);

    CrewMember ann{"p1", "c1", "Ann Lee", "Ann", true};
    // The Mac pin is on but the phone has unpinned, so pinned starts out false here; the decoding
    // check further down depends on that.
    GroupThread thread("t", "Team", {ann}, 2, 1, {CrewMember{"p2", std::nullopt, "Bo", "Bo", false}},
                       Date::since1970(1'700'000'000), 4, true, false, true);
    // Also-named people are left out of the ids but do count as people: one member, one also
    // named, and the counts 2 and 1 make 5.
    EXPECT_EQ(thread.memberIDs(), std::vector<std::string>{"p1"});
    EXPECT_EQ(thread.peopleCount(), 5);
    nlohmann::json coded = thread;
    // Times are stored as ISO 8601 text in UTC with whole seconds, and decoding must give back an
    // equal thread.
    EXPECT_EQ(coded["lastAt"], "2023-11-14T22:13:20Z");
    EXPECT_EQ(coded.get<GroupThread>(), thread);
    // Read as stored: no pin rule on the way in.
    coded["pinned"] = true;
    // The phone's unpin is still in the JSON, so applying the rule again would give false; the
    // stored true is kept.
    EXPECT_TRUE(coded.get<GroupThread>().pinned);
    // A name or time may be absent and decodes to nothing, whereas the hidden count is required
    // and its absence throws.
    coded.erase("name");
    coded.erase("lastAt");
    EXPECT_FALSE(coded.get<GroupThread>().name);
    coded.erase("hidden");
    EXPECT_THROW(coded.get<GroupThread>(), json::JsonError);
}

TEST(GroupThreadRecord, ListOrder) {
    // Takes the time as seconds since 1970, or nothing for a thread without one, and sets no phone
    // pin or unpin, so pinned follows the last argument.
    auto thread = [](std::string id, std::optional<std::string> name, std::optional<double> at,
                     std::int64_t msgs, bool pinned) {
        return GroupThread(std::move(id), std::move(name), {}, 0, 0, {},
                           at ? std::optional<Date>(Date::since1970(*at)) : std::nullopt, msgs, pinned, false,
                           false);
    };
    // Listed out of order so that the sort has work to do. Keys apply in turn: pinned, latest
    // time, more messages, name, id. Thread b has 99 messages but an older time, so it falls
    // behind those at 100, and g with its 50 messages still ends up last for want of a time.
    std::vector<GroupThread> threads = {
        thread("g", std::nullopt, std::nullopt, 50, false),  // no time: after every timed thread
        thread("f", "Team 10", 100, 3, false),
        thread("e", "Team 2", 100, 3, false),  // "Team 2" before "Team 10"
        thread("d", "team 2", 100, 3, false),  // same under the comparison: smaller id... "d" first
        thread("c", "Zed", 100, 9, false),     // more messages first
        thread("b", "Old", 50, 99, false),
        thread("a", std::nullopt, std::nullopt, 0, true),  // pinned first, whatever its time
    };
    // std::sort isn't stable, so the id has to settle ties; otherwise d and e, whose names compare
    // equal, could come out either way round.
    std::sort(threads.begin(), threads.end(), GroupThreadOrdering::before);
    std::vector<std::string> ids;
    for (const auto& t : threads) ids.push_back(t.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "c", "d", "e", "f", "b", "g"}));
    // std::sort needs a strict order, in which no element comes before itself; a comparison that
    // said otherwise would make the sort undefined.
    EXPECT_FALSE(GroupThreadOrdering::before(threads[1], threads[1]));
}

TEST(GroupThreadRecord, NamesLine) {
    // The display name doubles as the id, which keeps members with different display names
    // distinct.
    auto member = [](std::string given, std::string display) {
        return CrewMember{display, std::nullopt, display, std::move(given), false};
    };
    GroupThread thread;
    for (int i = 0; i < 20; ++i)
        thread.members.push_back(member("P" + std::to_string(i), "P" + std::to_string(i)));
    // The line names at most 15 people, so 20 members give P0 to P14 and "+5 more".
    std::string line = GroupThreadOrdering::namesLine(thread);
    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(line.rfind("P0, P1, ", 0), 0u) << line;
    EXPECT_NE(line.find(", P14 +5 more"), std::string::npos) << line;
    EXPECT_EQ(line.find("P15"), std::string::npos) << line;

    GroupThread three;
    three.members = {member("Ann", "Ann Lee"), member("", "+1 555 0100")};
    three.alsoNamed = {member("Bo", "Bo")};
    // Members come first, then the also named. The member without a given name isn't named by the
    // phone number but still counts: three people, two named, one more.
    EXPECT_EQ(GroupThreadOrdering::namesLine(three), "Ann, Bo +1 more");

    GroupThread none;
    none.members = {member("", "x"), member(" ", "y")};
    // With no usable given name, blank ones included, the line is empty and does not read "+2
    // more".
    EXPECT_EQ(GroupThreadOrdering::namesLine(none), "");
    EXPECT_EQ(GroupThreadOrdering::namesLine(GroupThread{}), "");

    // A first name two members share gets an initial of the display name; accents and case ignored.
    GroupThread twins;
    twins.members = {member("José", "José Alvarez"), member("jose", "jose bravo"), member("Kim", "Kim")};
    // José and jose are the same name once accents and case are ignored, so each gets the initial
    // of the second word of the display name, in its own case. Kim is unique and gets none.
    EXPECT_EQ(GroupThreadOrdering::namesLine(twins), "José A., jose B., Kim");
    // Called this way, listNames falls back to the display name for a member without a given name,
    // unlike the names line above, which merely counts such a member.
    EXPECT_EQ(CrewNaming::listNames({member("", "Only Display")}, true),
              std::vector<std::string>{"Only Display"});
}

}  // namespace group_threads_test

// The people join: card groups, phone people matched to them, what each row shows, phone-only
// rows, and the counters of the join.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "people/handles/handle_key.h"
#include "signals/cards/mac_people.h"

using namespace plimsy;

namespace people_join_test {

// Builds cards and phone records by hand, joins them, and checks the rows and counters that come
// out. Cards carry plain handles while the phone's records carry keys made from handles, so the
// two meet only when both sides use this salt. Phone fills a mirror through chained calls, and
// join passes it on with the same salt and a fixed time. The tests go from cards alone, to phone
// people matched with card groups, to people known only to the phone.
const std::string kSalt = "join-salt";
// Placement times and the cut-off day for recent messages are reckoned from this instant, so the
// expected dates stay fixed.
const Date kNow = Date::since1970(1'750'000'000);  // 2025-06-15

// Gives the key that the join derives from a card's handle, so a test can predict ids and address
// phone records.
std::string key(const std::string& handle) {
    return HandleKey::key(kSalt, handle);
}

// Keeps the order given and does not drop repeats.
std::vector<std::string> keys(const std::vector<std::string>& handles) {
    std::vector<std::string> out;
    for (const auto& handle : handles) out.push_back(key(handle));
    return out;
}

// The id has the form "book:number"; the part before the colon is what the counts per book are
// taken from.
MacCard card(std::string id, std::string first, std::string last, std::vector<std::string> handles,
             std::string city = "", std::string company = "") {
    MacCard out;
    out.id = std::move(id);
    out.firstName = std::move(first);
    out.lastName = std::move(last);
    out.handles = std::move(handles);
    out.city = std::move(city);
    out.company = std::move(company);
    return out;
}

// Collects phone records for a test. Each method adds to the mirror and returns the same object,
// so calls can be chained; a record whose id is already there replaces the earlier one.
struct Phone {
    SyncMirror mirror{"test"};

    // The time is given in seconds from kNow, so a larger value is a later placement. This decides
    // which one wins within a layer.
    Phone& place(const std::vector<std::string>& handles, Layer layer, Ring ring, double at = 0,
                 std::optional<Pull> pull = Pull::hold) {
        SyncPlacement p(keys(handles), layer, ring, pull, kNow.adding(at), SyncDevice::phone);
        mirror.placements[p.id] = p;
        return *this;
    }
    Phone& flag(const std::vector<std::string>& handles, SyncFlag::Kind kind) {
        SyncFlag f(keys(handles), kind, std::nullopt, kNow, SyncDevice::phone);
        mirror.flags[f.id] = f;
        return *this;
    }
    // The full name is separate from the first name and optional, as the phone may know just the
    // first.
    Phone& name(const std::vector<std::string>& handles, const std::string& first,
                std::optional<std::string> full = std::nullopt) {
        SyncName n(keys(handles), first, std::nullopt, kNow, SyncDevice::phone, std::nullopt, full);
        mirror.names[n.id] = n;
        return *this;
    }
    Phone& labels(const std::vector<std::string>& handles, std::vector<std::string> tags,
                  std::optional<std::string> city, std::optional<std::string> context = std::nullopt) {
        SyncPersonLabels l(keys(handles), tags, city, kNow, SyncDevice::phone, std::nullopt, context);
        // The labels are optional in the mirror, so the map is made on first use. A phone without
        // labels leaves them unset, which is not the same as an empty map.
        if (!mirror.labels) mirror.labels.emplace();
        (*mirror.labels)[l.id] = l;
        return *this;
    }
    // The caller picks the id here, so that a test can look for it in a row's crewIDs.
    Phone& crew(const std::string& id, const std::string& crewName, const std::vector<std::string>& handles) {
        mirror.crews[id] = SyncCrew(id, crewName, keys(handles), kNow, SyncDevice::phone);
        return *this;
    }
};

// Fills in the salt, the time and an empty map of message instants. A test that needs instants
// calls MacPeople::rows itself.
MacPeople::Joined join(const std::vector<MacCard>& cards,
                       const std::optional<SyncMirror>& mirror = std::nullopt,
                       const std::vector<SignalRow>& signals = {},
                       const std::vector<MacGroupThread>& threads = {}) {
    return MacPeople::rows(cards, kSalt, mirror, signals, threads, {}, kNow);
}

// Taken in row order, so comparing the list checks the sorting as well as who is there.
std::vector<std::string> names(const MacPeople::Joined& joined) {
    std::vector<std::string> out;
    for (const auto& row : joined.rows) out.push_back(row.name);
    return out;
}

}  // namespace people_join_test

using namespace people_join_test;

TEST(MacPeopleJoin, CardGroupsFollowFirstNames) {
    struct Case {
        const char* what;
        std::vector<MacCard> cards;
        std::vector<std::string> rows;
        std::int64_t sharedHandles;
        std::int64_t cardsSharing;
    };
    // First names are compared without regard to case. Two different names on one handle stay
    // apart and are counted: 1 shared handle, 2 cards. In the bridge case the nameless card
    // touches both 111 and 222, which leaves one row, 2 shared handles and 3 cards sharing.
    const Case cases[] = {
        {"same name in another case",
         {card("0:1", "Ann", "Lee", {"111"}), card("0:2", "ann", "", {"111"})},
         {"Ann Lee"},
         0,
         0},
        {"two names that own a handle each",
         {card("0:1", "Ann", "", {"111", "201"}), card("0:2", "Bea", "", {"111", "202"})},
         {"Ann", "Bea"},
         1,
         2},
        // Sharing their only handle, both rows get one id and the first is kept.
        {"two names on one handle only",
         {card("0:1", "Ann", "", {"111"}), card("0:2", "Bea", "", {"111"})},
         {"Ann"},
         1,
         2},
        {"a nameless card bridges two names",
         {card("0:1", "Ann", "", {"111", "201"}), card("0:2", "Bea", "", {"222", "202"}),
          card("0:3", "", "", {"111", "222"})},
         {"Ann"},
         2,
         3},
        {"no name at all", {card("0:1", "", "", {"111"})}, {"No name"}, 0, 0},
    };
    // The loop goes on after a mismatch, and the case's label in the message tells which one
    // failed.
    for (const auto& c : cases) {
        const auto joined = join(c.cards);
        EXPECT_EQ(names(joined), c.rows) << c.what;
        EXPECT_EQ(joined.stats.sharedHandles, c.sharedHandles) << c.what;
        EXPECT_EQ(joined.stats.cardsSharingAHandle, c.cardsSharing) << c.what;
    }
}

TEST(MacPeopleJoin, CardCountsAndBooks) {
    // The ids try the book number: 3 and 0 are counted, while 10000 and the letter x are left out
    // of the counts per book but still make rows.
    const auto joined = join({card("3:1", "Ann", "", {"111"}, "Bern"), card("0:2", "Bo", "", {}),
                              card("10000:3", "Cy", "", {"333"}), card("x:4", "Di", "", {"444"}, "Rome")});
    EXPECT_EQ(joined.stats.cards, 4);
    EXPECT_EQ(joined.stats.cardsWithoutHandles, 1);
    // Bo and Cy have no city.
    EXPECT_EQ(joined.stats.cardsWithNoCity, 2);
    // The index is the book: one card in book 0, none in 1 and 2, one in book 3.
    EXPECT_EQ(joined.stats.cardsPerBook, (std::vector<std::int64_t>{1, 0, 0, 1}));
    EXPECT_EQ(joined.stats.booksFound, std::nullopt);
    // Bo has no handle, hence no key to serve as an id, and gets no row.
    EXPECT_EQ(names(joined), (std::vector<std::string>{"Ann", "Cy", "Di"}));

    // The shared handle and first name make one person out of two cards in books 0 and 2.
    const auto twoBooks = join({card("0:1", "Ann", "Lee", {"111"}), card("2:9", "Ann", "", {"111"})});
    EXPECT_EQ(twoBooks.stats.peopleInSeveralSources, 1);
    EXPECT_EQ(twoBooks.stats.cardsPerBook, (std::vector<std::int64_t>{1, 0, 1}));
    EXPECT_EQ(twoBooks.stats.macPeople, 1);

    // The first card has just "Jo"; the fuller card gives the row its name, and the counter
    // records that.
    const auto shortCopy = join({card("0:1", "Jo", "", {"111"}), card("0:2", "Jo", "Smith", {"111"})});
    EXPECT_EQ(shortCopy.stats.namedFromAShortCopy, 1);
    EXPECT_EQ(shortCopy.rows.at(0).name, "Jo Smith");
}

TEST(MacPeopleJoin, WithoutAMirror) {
    const auto joined = join({card("0:1", "Ann", "Lee", {"111", "ann@example.com"}, "Bern", "Acme")});
    ASSERT_EQ(joined.rows.size(), 1u);
    const MacPersonRow& row = joined.rows[0];
    EXPECT_EQ(row.source, MacPersonRow::Source::mac);
    EXPECT_TRUE(row.lines.empty());
    EXPECT_TRUE(row.tags.empty());
    EXPECT_TRUE(row.crews.empty());
    // Without a mirror nothing can be known about the phone, so the fields it would fill stay
    // empty.
    EXPECT_FALSE(row.onIPhone);
    EXPECT_EQ(row.keys.size(), 2u);
    // A row's id is the smallest of its keys, not the key of the first handle.
    EXPECT_EQ(row.id, std::min(key("111"), key("ann@example.com")));
    EXPECT_EQ(row.company, "Acme");
    EXPECT_EQ(row.cardCity, "Bern");
    EXPECT_EQ(joined.stats.placed, 0);
    EXPECT_EQ(joined.stats.phoneOnly, 0);
}

// A row takes the keys of its phone person, so two rows may end with one id and the second
// goes; the handles here are picked so that the ids stay apart.
namespace people_join_test {

// Tries 55501100, 55501101 and so on until a key meets the condition. The salt is fixed, so each
// run finds the same handle. The condition has to be one that some key can meet, as the loop has
// no other end.
std::string handleWhere(const std::function<bool(const std::string&)>& wanted) {
    for (int i = 100;; ++i)
        if (wanted(key("55501" + std::to_string(i)))) return "55501" + std::to_string(i);
}

// The pointer leads into joined.rows, so the result of the join has to outlive it. It is null when
// no row has that first name, which is why the tests assert both rows before they read them.
const MacPersonRow* rowNamed(const MacPeople::Joined& joined, const std::string& first) {
    for (const auto& row : joined.rows)
        if (row.firstName == first) return &row;
    return nullptr;
}

}  // namespace people_join_test

TEST(MacPeopleJoin, PhonePersonGoesToTheBestGroup) {
    // Ann holds two of the phone person's keys, Bea one: Ann.
    {
        // Ann's row takes on all three keys. With b above the smaller of her own two, her id stays
        // that smaller key and does not collide with Bea's, which is b.
        const std::string b =
            handleWhere([](const std::string& k) { return k > std::min(key("111"), key("112")); });
        Phone phone;
        phone.place({"111", "112", b}, Layer::friend_, Ring::inner);
        const auto joined =
            join({card("0:1", "Bea", "", {b}), card("0:2", "Ann", "", {"111", "112"})}, phone.mirror);
        // Shows that neither row was dropped for a repeated id, and guards the reads below against
        // null.
        ASSERT_TRUE(rowNamed(joined, "Ann") && rowNamed(joined, "Bea"));
        EXPECT_EQ(rowNamed(joined, "Ann")->lines.size(), 1u);
        EXPECT_TRUE(rowNamed(joined, "Bea")->lines.empty());
    }
    // A tie in keys goes to the group whose first name matches the phone's.
    {
        // Here Bea wins and takes the keys of 111 and b. With b the smaller, her id is b and Ann
        // keeps 111; the other way round both would have the id of 111.
        const std::string b = handleWhere([](const std::string& k) { return k < key("111"); });
        Phone phone;
        // The name has capitals and outer spaces to show that neither matters in the match.
        phone.place({"111", b}, Layer::friend_, Ring::inner).name({"111", b}, " BEA ");
        const auto joined =
            join({card("0:1", "Ann", "", {"111"}), card("0:2", "Bea", "", {b})}, phone.mirror);
        ASSERT_TRUE(rowNamed(joined, "Ann") && rowNamed(joined, "Bea"));
        EXPECT_TRUE(rowNamed(joined, "Ann")->lines.empty());
        EXPECT_EQ(rowNamed(joined, "Bea")->lines.size(), 1u);
    }
    // A further tie goes to the earlier group.
    {
        // Now Ann wins, so b has to be the larger for her id to stay the key of 111.
        const std::string b = handleWhere([](const std::string& k) { return k > key("111"); });
        Phone phone;
        // "Cy" matches neither card, so the name cannot settle the tie.
        phone.place({"111", b}, Layer::friend_, Ring::inner).name({"111", b}, "Cy");
        const auto joined =
            join({card("0:1", "Ann", "", {"111"}), card("0:2", "Bea", "", {b})}, phone.mirror);
        ASSERT_TRUE(rowNamed(joined, "Ann") && rowNamed(joined, "Bea"));
        EXPECT_EQ(rowNamed(joined, "Ann")->lines.size(), 1u);
        EXPECT_TRUE(rowNamed(joined, "Bea")->lines.empty());
        // The phone person found a card group and must not appear a second time as a row of their
        // own.
        EXPECT_EQ(joined.stats.phoneOnly, 0);
    }
}

TEST(MacPeopleJoin, TwoPhonePeopleOnOneGroup) {
    Phone phone;
    // Two phone people: one keyed by the number, one by the address; the later placement wins.
    phone.place({"111"}, Layer::friend_, Ring::outer, 10)
        .place({"ann@example.com"}, Layer::friend_, Ring::inner, 20)
        .place({"ann@example.com"}, Layer::family, Ring::second, 5)
        .flag({"111"}, SyncFlag::Kind::deferred);
    // One card holds the handles of both phone people, which brings them together in a single row.
    const auto joined = join({card("0:1", "Ann", "", {"111", "ann@example.com", "222"})}, phone.mirror);
    ASSERT_EQ(joined.rows.size(), 1u);
    const MacPersonRow& row = joined.rows[0];
    // Three placements leave two lines, one per layer.
    ASSERT_EQ(row.lines.size(), 2u);
    // Family comes first although its placement is the oldest: lines are ordered by layer, not by
    // time.
    EXPECT_EQ(row.lines[0].layer, Layer::family);
    // In the friend layer the placement at 20 beats the one at 10, so the ring is inner and not
    // outer.
    EXPECT_EQ(row.lines[1].ring, Ring::inner);
    // The flag was set on just one of the two phone people and still reaches the shared row.
    EXPECT_TRUE(row.deferred);
    EXPECT_TRUE(row.onIPhone);
    // The keys of the first of them by id that has a placement.
    const std::string first = std::min(key("111"), key("ann@example.com"));
    // The row does not keep the keys of all three handles on the card.
    EXPECT_EQ(row.keys, std::vector<std::string>{first});
    // Counts people and not placements.
    EXPECT_EQ(joined.stats.placed, 1);
}

TEST(MacPeopleJoin, HiddenAndUnplacedPhonePeople) {
    Phone phone;
    // Each handle has one part to play: 111 is the owner, 900 is excluded, 901 has a name and
    // nothing else, 222 has labels without a placement, and 902 is placed but on no card.
    phone.place({"111"}, Layer::friend_, Ring::inner)
        .flag({"111"}, SyncFlag::Kind::thatsMe)
        .place({"900"}, Layer::friend_, Ring::inner)
        .flag({"900"}, SyncFlag::Kind::excluded)
        .name({"901"}, "Nobody")
        .labels({"222"}, {"Chess"}, "Rome", "from school")
        .place({"902"}, Layer::social, Ring::third)
        .name({"902"}, "Pat", "Pat Q Public")
        .crew("c1", "Walkers", {"902", "222"});
    phone.mirror.phoneTakesUnplaced = true;  // labels of unplaced people show
    const auto joined = join(
        {card("0:1", "Me", "", {"111"}), card("0:2", "Bea", "", {"222"}), card("0:3", "Cy", "", {"333"})},
        phone.mirror);
    // The owner and the excluded person are hidden, and a bare name from the phone makes no row.
    // The rest come sorted by name.
    EXPECT_EQ(names(joined), (std::vector<std::string>{"Bea", "Cy", "Pat Q Public"}));
    // The owner's card and the excluded phone person both count.
    EXPECT_EQ(joined.stats.hidden, 2);
    EXPECT_EQ(joined.stats.macPeople, 2);
    EXPECT_EQ(joined.stats.phoneOnly, 1);
    // Cards are counted before anyone is hidden, so the owner's card is among the 3 though
    // macPeople is 2.
    EXPECT_EQ(joined.stats.cards, 3);
    EXPECT_EQ(joined.stats.placed, 1);

    const MacPersonRow& bea = joined.rows[0];
    // Bea has no placement; her labels reach the card's row through the key of 222.
    EXPECT_EQ(bea.tags, std::vector<std::string>{"Chess"});
    EXPECT_EQ(bea.phoneCity, "Rome");
    EXPECT_EQ(bea.context, "from school");
    EXPECT_EQ(bea.crews, std::vector<std::string>{"Walkers"});
    EXPECT_TRUE(bea.onIPhone);
    EXPECT_TRUE(bea.lines.empty());

    const MacPersonRow& pat = joined.rows[2];
    EXPECT_EQ(pat.source, MacPersonRow::Source::phoneOnly);
    // The row shows the full name, while firstName keeps the short one from the phone.
    EXPECT_EQ(pat.firstName, "Pat");
    EXPECT_EQ(pat.id, key("902"));
    EXPECT_EQ(pat.crewIDs, std::vector<std::string>{"c1"});
    EXPECT_TRUE(pat.onIPhone);
}

TEST(MacPeopleJoin, NamesFromTheIPhone) {
    Phone phone;
    // The first card lacks a last name that the phone has; the second already says the same as the
    // phone.
    phone.name({"111"}, "Jo", "Jo Anne Smith").name({"222"}, "Jo", "Jo Smith");
    const auto joined =
        join({card("0:1", "Jo", "", {"111"}), card("0:2", "Jo", "Smith", {"222"})}, phone.mirror);
    EXPECT_EQ(names(joined), (std::vector<std::string>{"Jo Anne Smith", "Jo Smith"}));
    // Only the row whose shown name changed is counted, so Jo Smith adds nothing.
    EXPECT_EQ(joined.stats.namedFromTheIPhone, 1);
    EXPECT_EQ(joined.rows[0].firstName, "Jo");
}

TEST(MacPeopleJoin, SignalsCountsAndTheCutOffDay) {
    // Makes a signal with half its messages in the last 90 days and one call, so sums over several
    // handles are easy to check.
    auto signal = [](const std::string& handle, std::int64_t msgs, const char* lastMsg) {
        SignalRow row;
        row.h = key(handle);
        row.msgs = msgs;
        row.msgs90d = msgs / 2;
        row.calls = 1;
        row.lastAt = lastMsg;
        row.lastMsgAt = lastMsg;
        return row;
    };
    // 2025-06-15 less 365 days is 2024-06-15.
    const std::vector<SignalRow> signals = {signal("111", 10, "2024-06-15"), signal("112", 4, "2023-01-01"),
                                            signal("222", 6, "2024-06-14")};
    // The later instant belongs to 112, although 111 has the later day, to show that day and
    // instant are chosen separately.
    std::unordered_map<std::string, Date> instants = {{key("112"), kNow.adding(-50)},
                                                      {key("111"), kNow.adding(-90)}};
    // Called directly because join always passes an empty map of instants.
    const auto joined =
        MacPeople::rows({card("0:1", "Ann", "", {"111", "112"}), card("0:2", "Bea", "", {"222"})}, kSalt,
                        std::nullopt, signals, {}, instants, kNow);
    ASSERT_EQ(joined.rows.size(), 2u);
    EXPECT_EQ(joined.rows[0].lastDay, "2024-06-15");
    // 10 / 2 + 4 / 2 = 7, added up over Ann's two numbers; the total is 10 + 4 = 14.
    EXPECT_EQ(joined.rows[0].msgs90d, 7);
    EXPECT_EQ(joined.rows[0].msgsTotal, 14);
    EXPECT_EQ(joined.rows[0].callsTotal, 2);
    // The later of 50 and 90 seconds ago.
    EXPECT_EQ(joined.rows[0].lastAt, kNow.adding(-50));
    EXPECT_EQ(joined.rows[1].lastAt, std::nullopt);
    // The cut-off day itself still counts, so Ann is in and Bea, one day earlier, is out.
    EXPECT_EQ(joined.stats.textedThisYear, 1);
}

TEST(MacPeopleJoin, PhoneOnlyWithoutCards) {
    Phone phone;
    phone.place({"111"}, Layer::friend_, Ring::inner)
        .place({"222"}, Layer::family, Ring::outer)
        .name({"222"}, "");
    const auto joined = join({}, phone.mirror);
    EXPECT_EQ(joined.stats.cards, 0);
    EXPECT_EQ(joined.stats.macPeople, 0);
    EXPECT_EQ(joined.stats.phoneOnly, 2);
    EXPECT_EQ(joined.stats.placed, 2);
    // With no cards the list is empty, not a list of zeros.
    EXPECT_TRUE(joined.stats.cardsPerBook.empty());
    for (const auto& row : joined.rows) {
        EXPECT_EQ(row.name, "No name");
        EXPECT_EQ(row.firstName, "No name");
    }
    // Both names are equal, so the id decides the order and keeps it stable from run to run.
    EXPECT_LT(joined.rows[0].id, joined.rows[1].id);
}

TEST(MacPeopleJoin, FullestCard) {
    const std::vector<MacCard> cards = {card("0:1", "Jo", "", {}), card("0:2", "", "Smithers", {}),
                                        card("0:3", "Jo", "Li", {}), card("0:4", "Jo", "Lee", {}),
                                        card("0:5", "Al", "Lee", {})};
    // Having both names counts before length: "Smithers" alone loses. "Jo Lee" beats the shorter
    // "Jo Li", and against the equally long "Al Lee" the earlier card is kept.
    EXPECT_EQ(MacPeople::fullest(cards).id, "0:4");
    // With no complete name to choose, the longer "Smithers" beats "Jo".
    EXPECT_EQ(MacPeople::fullest({cards[0], cards[1]}).id, "0:2");
}

TEST(MacPeopleJoin, SameNameDuplicatesFromGroupChats) {
    MacGroupThread thread;
    thread.chatRowID = 1;
    thread.guid = "chat1";
    // Members are plain handles as on a card, not keys.
    thread.members = {"111", "333"};
    // Ann Lee is in books 0 and 1 with the same number, and Cy is the other member of the chat.
    const std::vector<MacCard> cards = {card("0:1", "Ann", "Lee", {"111"}),
                                        card("1:1", "Ann", "Lee", {"111"}), card("0:2", "Cy", "Po", {"333"})};
    EXPECT_EQ(join(cards, std::nullopt, {}, {thread}).stats.sameNameDuplicates, 1);
    // The same cards without a thread give 0, so the count depends on the group chats and not on
    // the cards alone.
    EXPECT_EQ(join(cards).stats.sameNameDuplicates, 0);
}

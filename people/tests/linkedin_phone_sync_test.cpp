// The phone's side of the LinkedIn sync: state texts, the hello built against the ledger, the
// delta applied to the store and the ledger settled after it.
#include "people/sync/linkedin_phone_sync.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "people/base/json.h"

namespace plimsy {
namespace linkedin_phone_sync_test {

using LinkedInPhoneSync::Landed;
using LinkedInPhoneSync::State;
using Kind = SyncLinkedInAnswer::Kind;

// Plays the phone's part in a LinkedIn sync against a store that notes its calls. hello() compares
// the stored rows with the ledger and returns a message plus a ledger with the sent changes in
// flight. apply() writes the Mac's delta to the store and returns the ledger for the next hello.
// The tests therefore check three things together: the order of store calls, what ends up in the
// store, and the ledger texts. This fixed time feeds both the store's clock and the hello, so
// results do not depend on when the tests run.
const Date kPhoneNow = Date::since1970(1'700'000'000);

// Rows and ledger entries are both keyed by this address, and an in-flight id is the address plus
// a bar and a suffix, so building it in one place keeps rows and expected keys in step.
std::string phoneURL(const std::string& slug) {
    return "https://www.linkedin.com/in/" + slug;
}

// Fields not set here keep LinkedInRow's defaults, so a test sets just the differences it wants
// the sync to notice.
LinkedInRow phoneRow(const std::string& slug, LinkedInMatch match = LinkedInMatch::none()) {
    LinkedInRow row;
    row.profileURL = phoneURL(slug);
    row.name = slug;
    row.match = std::move(match);
    return row;
}

// The in-memory store with every call noted; setters can be left to the interface's defaults
// and any call can be told to fail.
class PhoneSyncRecordingStore final : public LinkedInStoring {
public:
    // Tests seed and read through this store directly, which leaves the calls list holding what
    // the sync itself did.
    InMemoryLinkedInStore inner{{}, [] { return kPhoneNow; }};
    // Calls in the order they were made; one that was told to fail is in the list too, because it
    // is noted before the throw.
    std::vector<std::string> calls;
    // When true, setReconnectReason and setPlaces run the interface's own version first. The other
    // setters do not look at this flag.
    bool defaultSetters = false;
    // The start of the call text that should throw, such as "tags"; empty means no call fails.
    std::string failing;

    std::vector<LinkedInRow> rows() override {
        note("rows");
        return inner.rows();
    }
    void upsert(const std::vector<LinkedInRow>& rows) override {
        note("upsert " + std::to_string(rows.size()));
        inner.upsert(rows);
    }
    void answer(const LinkedInAnswer& answer, const std::string& url) override {
        // The answer is noted as its JSON, so an expectation can see both the case and the
        // resolved person, as in {"notThem":{"_0":"p1"}}.
        note("answer " + json::encode(nlohmann::json(answer)) + " " + url);
        inner.answer(answer, url);
    }
    void setReconnectReason(const std::optional<std::string>& reason,
                            const std::vector<std::string>& urls) override {
        note("reason " + reason.value_or("<none>"));
        // Runs ahead of the inner store on purpose: if the default throws, the inner store stays
        // unchanged, as with a store that lacks the setter.
        if (defaultSetters) LinkedInStoring::setReconnectReason(reason, urls);
        inner.setReconnectReason(reason, urls);
    }
    std::vector<LinkedInSavedLine> savedLineEntries() override {
        note("savedLineEntries");
        return inner.savedLineEntries();
    }
    void mergeSavedLines(const std::vector<LinkedInSavedLine>& lines) override {
        note("mergeSavedLines");
        inner.mergeSavedLines(lines);
    }
    void setUpdateAsk(const std::optional<LinkedInUpdateAsk>& ask, const std::string& url) override {
        // A missing ask is noted as 99 and an ask with no choices as 0, since both would otherwise
        // look the same in the list.
        note("update " + std::to_string(ask ? ask->choices.size() : 99));
        inner.setUpdateAsk(ask, url);
    }
    void setPlaces(const std::vector<LinkedInPlace>& places, const std::string& url) override {
        note("places");
        // Same order as in setReconnectReason: a throw from the default keeps the places out of
        // the inner store.
        if (defaultSetters) LinkedInStoring::setPlaces(places, url);
        inner.setPlaces(places, url);
    }
    void setTags(const std::vector<std::string>& tags, const std::string& url) override {
        note("tags");
        inner.setTags(tags, url);
    }

private:
    void note(const std::string& call) {
        calls.push_back(call);
        // rfind with position 0 is a prefix test. The empty check has to come first because any
        // text starts with the empty string, and then the first call would throw. Throwing here,
        // before the inner store is touched, means a failed call stores nothing.
        if (!failing.empty() && call.rfind(failing, 0) == 0) throw std::runtime_error(call);
    }
};

TEST(LinkedInPhoneSyncState, LedgerTextsReadAndWrite) {
    // A text has three parts split at the first two bars: the archived flag, a letter for the
    // match, and the person. Later bars belong to the person, so "a|c|k|x" is archived and
    // confirmed as "k|x". Too few parts ("a|c"), an unknown flag ("A") or an unknown letter ("L")
    // turn the whole text into the default state. An empty person is accepted for a confirmed
    // match, and text after "-" is dropped.
    const std::vector<std::pair<std::optional<std::string>, State>> cases{
        {std::nullopt, State{}},
        {"", State{}},
        {"a|c", State{}},
        {"A|-|", State{}},
        {"a|c|k|x", State{LinkedInMatch::confirmed("k|x"), true}},
        {"a|-|x", State{LinkedInMatch::none(), true}},
        {"-|c|", State{LinkedInMatch::confirmed(""), false}},
        {"-|L|k", State{}},
        {"-|r|k", State{LinkedInMatch::rejected("k"), false}},
    };
    for (const auto& [text, state] : cases)
        EXPECT_EQ(State::fromLedgerText(text), state) << text.value_or("<none>");
    // A person with a bar in it must survive the trip, as the reader splits no further than the
    // second bar.
    for (const State& state :
         {State{LinkedInMatch::likely("p|q"), true}, State{LinkedInMatch::none(), false}})
        EXPECT_EQ(State::fromLedgerText(state.ledgerText()), state);
    // The last bar is written even without a person; the reader would reject a text of two parts.
    EXPECT_EQ((State{LinkedInMatch::none(), true}).ledgerText(), "a|-|");
    // Same person and flag, so the kind of match alone must make the states differ.
    EXPECT_NE((State{LinkedInMatch::likely("k"), false}), (State{LinkedInMatch::confirmed("k"), false}));
    // The phone row has no match in these checks. A wire row without a match or with a rejected
    // one still counts as resolved, while a likely one that the phone could not store counts as
    // unresolved.
    SyncLinkedInRow wire;
    EXPECT_FALSE(LinkedInPhoneSync::matchUnresolved(wire, phoneRow("x")));
    wire.matchKind = SyncLinkedInRow::MatchKind::rejected;
    EXPECT_FALSE(LinkedInPhoneSync::matchUnresolved(wire, phoneRow("x")));
    wire.matchKind = SyncLinkedInRow::MatchKind::likely;
    EXPECT_TRUE(LinkedInPhoneSync::matchUnresolved(wire, phoneRow("x")));
}

// Each row differs from its ledger entry in its own way. "conf" has moved from pA to pB and been
// archived, "undo" has gone from confirmed back to likely, "drop" has lost its rejected match, and
// "plain" has no state in the ledger but carries a reason, tags and an applied update.
TEST(LinkedInPhoneSyncHello, SendsEveryDifferenceFromTheLedger) {
    PhoneSyncRecordingStore store;
    LinkedInRow confirmed = phoneRow("conf", LinkedInMatch::confirmed("pB"));
    confirmed.archived = true;
    LinkedInRow undone = phoneRow("undo", LinkedInMatch::likely("pC"));
    LinkedInRow dropped = phoneRow("drop");
    LinkedInRow plain = phoneRow("plain", LinkedInMatch::likely("pD"));
    // Cleaning collapses the spaces to "an old " (7 characters) and cuts at 40, so 33 of the 60
    // x's are left.
    plain.reconnectReason = "  an   old " + std::string(60, 'x');
    plain.tags = {"b", "a"};
    // The two dates differ so that the applied key below shows which one it is made from.
    plain.updateDone = LinkedInUpdateDone{Date::since1970(12), Date::since1970(13), true};
    store.inner.upsert({confirmed, undone, dropped, plain});

    SyncLinkedInLedger ledger(std::string("mark-1"));
    ledger.states[phoneURL("conf")] = "-|c|pA";
    ledger.states[phoneURL("undo")] = "-|c|pC";
    ledger.states[phoneURL("drop")] = "-|r|pE";
    // Left from an earlier hello; the new in-flight list has to replace the old one, not add to
    // it.
    ledger.inFlight["stale|archive"] = "a|-|";
    std::vector<std::string> asked;
    const auto made =
        LinkedInPhoneSync::hello(store, ledger, kPhoneNow, [&asked](const std::vector<std::string>& ids) {
            asked = ids;
            return std::map<std::string, std::vector<std::string>>{{"pB", {"kB"}}};
        });
    // Keys are asked just for the person named in the samePerson answer. The people behind "undo"
    // and "drop" are not looked up.
    EXPECT_EQ(asked, std::vector<std::string>{"pB"});
    // Building a hello reads the store and writes nothing to it.
    EXPECT_EQ(store.calls, (std::vector<std::string>{"rows", "savedLineEntries"}));
    // Two differences on one row give two answers, the person before the archive. The likely match
    // on "plain" gives none.
    std::vector<std::string> ids;
    for (const auto& a : made.hello.answers) ids.push_back(a.id());
    // rows() comes back by address: conf, drop, plain, undo
    EXPECT_EQ(ids, (std::vector<std::string>{phoneURL("conf") + "|samePerson", phoneURL("conf") + "|archive",
                                             phoneURL("drop") + "|notInPhone"}));
    EXPECT_EQ(made.hello.answers[0].keys, std::vector<std::string>{"kB"});
    ASSERT_TRUE(made.hello.notes);
    ASSERT_EQ(made.hello.notes->size(), 2u);
    // The undo comes ahead of the reason although "plain" sorts before "undo" by address, so notes
    // are not simply in row order.
    EXPECT_EQ(made.hello.notes->at(0).kind, Kind::undoAuto);
    EXPECT_EQ(made.hello.notes->at(1).reason->size(), 40u);
    // What goes in flight is the cleaned text that was sent, not the row's own spelling; otherwise
    // the next comparison would see a difference again.
    EXPECT_EQ(made.ledger.inFlight.at(phoneURL("plain") + "|reason"), *made.hello.notes->at(1).reason);
    // The literal is split because a following "a" is a hex digit and would be read as part of the
    // \x1e escape.
    EXPECT_EQ(made.ledger.inFlight.at(phoneURL("plain") + "|tags"),
              "b\x1e"
              "a");
    // Made from the first date, 12 seconds, and an x for the true flag; the second date, 13, does
    // not appear.
    EXPECT_EQ(made.ledger.inFlight.at(phoneURL("plain") + "|applied"), "12.0|x");
    // The archive entry holds the full state, including the newly confirmed pB, as this text
    // becomes the row's state once the Mac has taken it.
    EXPECT_EQ(made.ledger.inFlight.at(phoneURL("conf") + "|archive"), "a|c|pB");
    EXPECT_FALSE(made.ledger.inFlight.count("stale|archive"));
    EXPECT_FALSE(made.hello.places);
    EXPECT_EQ(made.hello.mark, "mark-1");
    EXPECT_EQ(made.hello.rows, 4);
    EXPECT_EQ(made.hello.notHeld, std::vector<std::string>{});
    // Apart from what is in flight, hello leaves the ledger as it was. States and the mark move on
    // in apply, so a hello that gets no reply can be built again from the same ledger.
    SyncLinkedInLedger sameButInFlight = made.ledger;
    sameButInFlight.inFlight = ledger.inFlight;
    EXPECT_EQ(sameButInFlight, ledger);

    // An empty store: no keys asked, the lines still read, the hello's keys as the Mac expects.
    PhoneSyncRecordingStore empty;
    // With no ledger at all the mark and the optional lists are left out of the JSON, while
    // answers, notHeld and rows are written even when empty or zero.
    const auto bare =
        LinkedInPhoneSync::hello(empty, std::nullopt, kPhoneNow, [](const std::vector<std::string>&) {
            ADD_FAILURE() << "keys asked";
            return std::map<std::string, std::vector<std::string>>{};
        });
    EXPECT_EQ(json::encode(nlohmann::json(bare.hello)), R"({"answers":[],"notHeld":[],"rows":0})");
    EXPECT_EQ(json::encode(nlohmann::json(bare.ledger)), R"({"inFlight":{},"states":{}})");
}

// Mixes records that can land with ones that cannot, to show that a bad one is passed over without
// stopping those after it.
TEST(LinkedInPhoneSyncApply, WritesTheDeltaAndCounts) {
    PhoneSyncRecordingStore store;
    store.inner.upsert({phoneRow("a"), phoneRow("b")});
    SyncLinkedInDelta delta;
    delta.mark = "m2";
    // Fills the parts the answers share; a test that needs a reason sets it on the copy
    // afterwards.
    const auto answer = [](const std::string& slug, Kind kind, std::optional<std::vector<std::string>> keys) {
        return SyncLinkedInAnswer{phoneURL(slug),  kind,         std::move(keys), kPhoneNow,
                                  SyncDevice::mac, std::nullopt, std::nullopt};
    };
    // The first answer resolves to two people and so picks nobody, the link has no keys, and a
    // reason does not belong among the answers. That leaves the archive of "a" and the notThem for
    // "b", whose single key gives p1.
    delta.answers = {
        answer("a", Kind::samePerson, std::vector<std::string>{"k1", "k2"}),
        answer("a", Kind::linkTo, std::nullopt), answer("a", Kind::archive, std::vector<std::string>{"k1"}),
        answer("b", Kind::reason, std::nullopt), answer("b", Kind::notThem, std::vector<std::string>{"k1"})};
    SyncLinkedInAnswer reason = answer("b", Kind::reason, std::nullopt);
    reason.reason = "  old   team ";
    SyncLinkedInAnswer update = answer("b", Kind::update, std::nullopt);
    // The notThem is out of place here, as the notes carry reasons and updates; no second answer
    // call is made for "b".
    delta.notes = std::vector<SyncLinkedInAnswer>{answer("b", Kind::notThem, std::vector<std::string>{"k1"}),
                                                  reason, update};
    // Present but empty, which still leads to a mergeSavedLines call; a delta without lines makes
    // none.
    delta.lines = std::vector<LinkedInSavedLine>{};
    std::vector<std::vector<std::string>> resolved;
    const auto result =
        LinkedInPhoneSync::apply(delta, store, std::nullopt, [&](const std::vector<std::string>& keys) {
            resolved.push_back(keys);
            // Two keys give two people and one key gives one, so the key count decides whether an
            // answer is ambiguous.
            return keys.size() == 2 ? std::vector<std::string>{"p1", "p2"} : std::vector<std::string>{"p1"};
        });
    EXPECT_EQ(resolved.size(), 2u);  // the two person answers with keys
    // The counts are given by position, so reordering Landed's fields means changing this line as
    // well.
    EXPECT_EQ(result.landed, (Landed{0, 4, 2, 0, 0, 0}));
    // Answers are written first, then notes, then lines. The rows are read last because the ledger
    // is settled from what the store holds after the writes. An update without an ask arrives as
    // an empty ask, 0, not as a missing one.
    EXPECT_EQ(store.calls,
              (std::vector<std::string>{R"(answer {"archive":{}} )" + phoneURL("a"),
                                        R"(answer {"notThem":{"_0":"p1"}} )" + phoneURL("b"),
                                        "reason   old   team ", "update 0", "mergeSavedLines", "rows"}));
    // The store was handed the reason as it came, while the ledger keeps the cleaned text, the
    // form hello compares and sends.
    EXPECT_EQ(result.ledger.reasons, (std::map<std::string, std::string>{{phoneURL("b"), "old team"}}));
    // Archived without a person: the archive landed, but the samePerson for the same row did not.
    EXPECT_EQ(result.ledger.states.at(phoneURL("a")), "a|-|");
    EXPECT_EQ(result.ledger.mark, "m2");

    // Nothing in the delta: no store call at all.
    PhoneSyncRecordingStore quiet;
    const auto none =
        LinkedInPhoneSync::apply(SyncLinkedInDelta{}, quiet, std::nullopt,
                                 [](const std::vector<std::string>&) { return std::vector<std::string>{}; });
    // Even the closing read of the rows is skipped when there is nothing to settle.
    EXPECT_TRUE(quiet.calls.empty());
    EXPECT_EQ(none.landed, Landed{});
    EXPECT_EQ(none.ledger, SyncLinkedInLedger(std::string()));

    // Defaults skip a record; any other failure ends the call with what was stored kept.
    PhoneSyncRecordingStore partial;
    partial.defaultSetters = true;
    // Fails at the tags with a plain runtime_error, which apply passes on to the caller.
    partial.failing = "tags";
    partial.inner.upsert({phoneRow("a")});
    SyncLinkedInDelta edits;
    edits.notes = std::vector<SyncLinkedInAnswer>{reason};
    edits.places =
        std::vector<SyncLinkedInPlaces>{SyncLinkedInPlaces(phoneURL("a"), {}, kPhoneNow, SyncDevice::mac)};
    edits.tags =
        std::vector<SyncLinkedInTags>{SyncLinkedInTags(phoneURL("a"), {"x"}, kPhoneNow, SyncDevice::mac)};
    edits.answers = {answer("a", Kind::archive, std::nullopt)};
    EXPECT_THROW(
        LinkedInPhoneSync::apply(edits, partial, std::nullopt,
                                 [](const std::vector<std::string>&) { return std::vector<std::string>{}; }),
        std::runtime_error);
    // The archive was written before the tags threw, and nothing is rolled back. As no result came
    // back, the caller has no new ledger that claims more than was stored.
    EXPECT_TRUE(partial.inner.rows().at(0).archived);
}

// Covers how a taken id moves its in-flight value into the ledger, then how rows in the delta are
// recorded.
TEST(LinkedInPhoneSyncApply, SettlesTheLedger) {
    PhoneSyncRecordingStore store;
    LinkedInRow stored = phoneRow("s", LinkedInMatch::confirmed("p1"));
    stored.archived = true;  // the phone archived it; the Mac has not heard yet
    store.inner.upsert({stored});
    SyncLinkedInLedger ledger(std::string("m1"));
    // An empty map should come back as no map, so that an empty list and a missing one do not
    // count as different ledgers.
    ledger.reasons = std::map<std::string, std::string>{};
    // The values hold the edge cases: an empty text, an address with a bar in it, the default
    // state "-|-|", and an id without a bar.
    ledger.inFlight = {{phoneURL("x") + "|places", ""},      {phoneURL("x") + "|applied", ""},
                       {phoneURL("x|y") + "|tags", "t"},     {phoneURL("x") + "|undoAuto", "-|l|p"},
                       {phoneURL("z") + "|archive", "-|-|"}, {"no-bar", "-|c|p"}};
    ledger.places = std::map<std::string, std::string>{{phoneURL("x"), "old"}};
    ledger.states[phoneURL("z")] = "a|-|";

    SyncLinkedInDelta delta;
    delta.mark = "m2";
    // The last id was never in flight, so it has no value to record and adds no tags entry.
    delta.taken = {phoneURL("x") + "|places",   phoneURL("x") + "|applied", phoneURL("x|y") + "|tags",
                   phoneURL("x") + "|undoAuto", phoneURL("z") + "|archive", "no-bar",
                   phoneURL("q") + "|tags"};
    SyncLinkedInRow wire(phoneRow("s", LinkedInMatch::confirmed("p1")), {"k1"}, {});
    delta.rows = {wire};
    const auto result = LinkedInPhoneSync::applyResolvingOne(
        delta, store, ledger,
        [](const std::vector<std::string>&) -> std::optional<std::string> { return "p1"; });
    const SyncLinkedInLedger& out = result.ledger;
    // An empty digest means no places are left, so "old" is removed and the map, now empty, goes
    // with it.
    EXPECT_FALSE(out.places);
    // Unlike places, an empty applied text is kept as an entry.
    EXPECT_EQ(out.applied, (std::map<std::string, std::string>{{phoneURL("x"), ""}}));
    // The id is split at its last bar, which keeps "x|y" whole as the address.
    EXPECT_EQ(out.tags, (std::map<std::string, std::string>{{phoneURL("x|y"), "t"}}));
    EXPECT_EQ(out.states.at(phoneURL("x")), "-|l|p");
    // "-|-|" says nothing about a row, so the entry is erased instead of stored.
    EXPECT_FALSE(out.states.count(phoneURL("z")));
    // Without a bar there is no suffix to say where the value belongs, so the entry stays in
    // flight even though it was taken.
    EXPECT_EQ(out.inFlight, (std::map<std::string, std::string>{{"no-bar", "-|c|p"}}));
    EXPECT_FALSE(out.reasons);
    // The upsert keeps the phone's archive; the stored match equals the sent one and is recorded
    // with the recorded (not archived) flag, so the next hello still sends the archive.
    EXPECT_EQ(out.states.at(phoneURL("s")), "-|c|p1");
    EXPECT_FALSE(out.notHeld);

    // A likely row: candidates from the other key lists, one id each.
    PhoneSyncRecordingStore fresh;
    // "A" can be reached twice, through the row's own key and the second of the other lists, while
    // kN leads to nobody.
    SyncLinkedInRow likely(phoneRow("l", LinkedInMatch::likely("A")), {"kA"}, {{"kB"}, {"kA"}, {"kN"}});
    SyncLinkedInRow lost(phoneRow("n", LinkedInMatch::likely("N")), {"kN"}, {});
    SyncLinkedInDelta rows;
    rows.rows = {likely, lost};
    std::vector<std::string> seen;
    const auto landed = LinkedInPhoneSync::applyResolvingOne(
        rows, fresh, std::nullopt,
        [&seen](const std::vector<std::string>& keys) -> std::optional<std::string> {
            // Noting the key shows the lookup order: the row's own match first, then its other
            // lists as sent, then the next row.
            seen.push_back(keys.at(0));
            if (keys.at(0) == "kA") return "A";
            if (keys.at(0) == "kB") return "B";
            return std::nullopt;
        });
    EXPECT_EQ(seen, (std::vector<std::string>{"kA", "kB", "kA", "kN", "kN"}));
    // Both rows are stored, including the one whose person the phone does not have.
    EXPECT_EQ(landed.landed.rows, 2);
    // "A" is listed once although two lookups gave it, and the list that found nobody leaves no
    // gap.
    EXPECT_EQ(fresh.inner.rows().at(0).candidates, (std::vector<std::string>{"A", "B"}));
    // The row is reported by address so that the next hello can tell the Mac which matches the
    // phone could not hold.
    EXPECT_EQ(landed.ledger.notHeld, std::vector<std::string>{phoneURL("n")});
}

}  // namespace linkedin_phone_sync_test
}  // namespace plimsy

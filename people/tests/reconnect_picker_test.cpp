/*
 * Tests the picker that puts subjects on topics or gives them a reason, from the first choice to
 * the changed book. A picker is built from a kind, the subjects, a book and the known reasons.
 * Ticks and typed names then change only the picker, and plan() or edit() sums them up for
 * apply(), which writes to the book and returns a record for undoing it.
 */
#include <gtest/gtest.h>

#include "people/outreach/reconnect_picker.h"
#include "people/tests/reconnect_test_support.h"

namespace plimsy {
namespace reconnect_picker_test {

using reconnecttest::kNewYork;
using reconnecttest::local;
using Kind = ReconnectPicker::Kind;

const Date kPickNow = local(2026, 3, 2, 9);

// Every listed subject is an active member and not done. The key comes from the name by the book's
// own rule, so a name must be one that yields a key, as the result is used unchecked.
OutreachBook pickerBook(std::initializer_list<std::pair<const char*, std::vector<std::string>>> topics) {
    OutreachBook book;
    for (const auto& [name, subjects] : topics) {
        std::string key = *OutreachBook::key(name);
        book.topics[key] = OutreachTopic{key, name, 7, kPickNow, kPickNow};
        for (const std::string& subject : subjects)
            book.members[subject + "|" + key] = OutreachMember{subject, key, kPickNow, true, false, kPickNow};
    }
    return book;
}

std::vector<std::string> optionNames(const std::vector<ReconnectPicker::Option>& options) {
    std::vector<std::string> out;
    for (const auto& option : options) out.push_back(option.name);
    return out;
}

TEST(ReconnectPickerTest, KindOfSubjects) {
    auto person = [](const char* id, std::vector<Layer> layers) {
        ReconnectPicker::Placed out{ReconnectSubject::person(id), {}};
        for (Layer layer : layers)
            out.placements.push_back(Placement::raw(id, layer, Ring::second, std::nullopt, std::nullopt));
        return out;
    };
    ReconnectPicker::Placed connection{ReconnectSubject::linkedIn("u"), {}};
    // Takes whichever business layer comes first, so the test doesn't depend on a particular one.
    Layer work = *ReconnectSides::businessLayers().begin();
    // The result is business only if there is at least one subject and each is a LinkedIn
    // connection or has some business placement. One person with only personal placements, or with
    // none, makes the whole selection personal.
    struct Case {
        const char* name;
        std::vector<ReconnectPicker::Placed> subjects;
        Kind want;
    } cases[] = {
        {"empty", {}, Kind::personal},
        {"linkedIn only", {connection}, Kind::business},
        {"unplaced person", {connection, person("1", {})}, Kind::personal},
        {"friend only", {person("1", {Layer::friend_})}, Kind::personal},
        {"one business placement", {person("1", {Layer::friend_, work}), connection}, Kind::business},
        {"one personal among business", {person("1", {work}), person("2", {Layer::family})}, Kind::personal},
    };
    for (const Case& c : cases) EXPECT_EQ(ReconnectPicker::kind(c.subjects), c.want) << c.name;
}

TEST(ReconnectPickerTest, OffersTopicsByPeopleThenNameWithAlready) {
    OutreachBook book = pickerBook(
        {{"Beta", {"p:1"}}, {"alpha", {"p:2"}}, {"Big", {"p:1", "p:2", "p:3"}}, {"Gamma", {"p:1", "p:2"}}});
    // A switched-off member doesn't count, so Gamma stays at 2 people.
    book.members["p:3|gamma"] = OutreachMember{"p:3", "gamma", kPickNow, false, false, kPickNow};  // off
    ReconnectPicker picker(Kind::business, {"p:1", "p:2"}, book, {{"new job", 4}, {"moved", 1}}, "moved");
    // More people come first, then names regardless of case: alpha and Beta both have 1, and a
    // plain byte comparison would put Beta ahead.
    EXPECT_EQ(optionNames(picker.topics()), (std::vector<std::string>{"Big", "Gamma", "alpha", "Beta"}));
    EXPECT_EQ(picker.topics()[1].people, 2);
    EXPECT_TRUE(picker.topics()[0].already && picker.topics()[1].already);
    // A topic counts as already chosen only when all the subjects are on it; alpha has p:2 but not
    // p:1.
    EXPECT_FALSE(picker.topics()[2].already);
    EXPECT_EQ(optionNames(picker.reasons()), (std::vector<std::string>{"new job", "moved"}));
    EXPECT_TRUE(picker.reasons()[1].already);

    picker.toggle("big");  // already: nothing
    picker.toggle("nope");
    EXPECT_TRUE(picker.picked().empty());
    picker.toggle("beta");
    picker.toggle("alpha");
    picker.toggle("alpha");
    EXPECT_EQ(picker.picked(), (std::set<std::string>{"beta"}));

    // Topics are offered for business only, even though the book has some that p:1 isn't on.
    EXPECT_TRUE(ReconnectPicker(Kind::personal, {"p:1"}, book, {}, std::nullopt).topics().empty());
}

TEST(ReconnectPickerTest, TypedTopicsAreCleanedAndFolded) {
    OutreachBook book = pickerBook({{"Alumni", {}}});
    ReconnectPicker picker(Kind::business, {"p:1"}, book, {}, std::nullopt);
    EXPECT_FALSE(picker.canAdd());
    picker.newTopic("   ");
    EXPECT_FALSE(picker.canAdd());
    // Outer spaces go and inner runs shrink to one. The next name differs only in case and accent,
    // so it is taken as the same topic and the first spelling stays.
    picker.newTopic("  Café   club ");
    picker.newTopic("CAFE CLUB");
    picker.newTopic("alumni");  // offered: ticks it
    // Names are cut to 40 characters, so 50 become 40.
    picker.newTopic(std::string(50, 'x'));
    EXPECT_EQ(picker.newTopics(), (std::vector<std::string>{"Café club", std::string(40, 'x')}));
    EXPECT_EQ(picker.picked(), (std::set<std::string>{"alumni"}));
    picker.setStart(OutreachStart::once);
    // The plan holds names, not keys, with the ticked topic ahead of the typed ones, which keep
    // the order of entry.
    EXPECT_EQ(picker.plan(),
              (ReconnectPicker::Plan{
                  {"Alumni", "Café club", std::string(40, 'x')}, std::nullopt, OutreachStart::once}));
    // The number is that of the subjects, one here, and not of the three topics.
    EXPECT_EQ(picker.addTitle(), "Add 1 to Reconnect");
    // A double click plans that one topic and leaves the other choices out, but keeps the chosen
    // start.
    EXPECT_EQ(picker.doubleClick("alumni"),
              (ReconnectPicker::Plan{{"Alumni"}, std::nullopt, OutreachStart::once}));
    EXPECT_EQ(picker.doubleClick("chess"), std::nullopt);
}

TEST(ReconnectPickerTest, ReasonsAndPersonalPlans) {
    OutreachBook book = pickerBook({{"Alumni", {}}});
    ReconnectPicker picker(Kind::personal, {"p:1"}, book, {{"new job", 1}}, std::nullopt);
    // Topic choices have no effect on a personal picker, so nothing can be added until a reason is
    // picked.
    picker.toggle("alumni");
    picker.newTopic("Chess");
    picker.setStart(OutreachStart::twice);
    EXPECT_FALSE(picker.canAdd());
    picker.pick("new job");
    EXPECT_TRUE(picker.canAdd());
    // Only one reason can be set: another one replaces it, and picking the same one again clears
    // it.
    picker.pick("moved");
    EXPECT_EQ(picker.reason(), "moved");
    picker.pick("moved");
    EXPECT_EQ(picker.reason(), std::nullopt);
    EXPECT_EQ(picker.plan(), ReconnectPicker::Plan{});
    // Applying an empty plan must leave the book exactly as it was and give an empty undo record.
    OutreachBook before = book;
    EXPECT_TRUE(ReconnectPicker::apply(picker.plan(), {"p:1"}, book, kPickNow, kNewYork, [] {
                    return "x";
                }).isEmpty());
    EXPECT_EQ(book, before);
}

TEST(ReconnectPickerTest, EditingGivesTheDifference) {
    OutreachBook book = pickerBook({{"A", {"p:1"}}, {"B", {"p:1"}}, {"C", {}}});
    auto picker = ReconnectPicker::editing("p:1", Kind::business, book, {{"new job", 1}}, "new job");
    EXPECT_TRUE(picker.holdsSomething());
    // When editing, topics held already are not locked as they are when adding, since they must be
    // open to unticking.
    EXPECT_FALSE(picker.topics()[0].already);
    EXPECT_TRUE(picker.edit().isEmpty());
    EXPECT_FALSE(picker.canSave());
    picker.toggle("b");
    picker.toggle("c");
    picker.pick("new job");
    auto edit = picker.edit();
    // Additions are given by name and removals by key, so here "C" stands next to "b". Picking the
    // current reason again asks for it to be cleared.
    EXPECT_EQ(edit.add, (std::vector<std::string>{"C"}));
    EXPECT_EQ(edit.remove, (std::vector<std::string>{"b"}));
    EXPECT_EQ(edit.reason, ReconnectPicker::ReasonChange::clearing());
    EXPECT_TRUE(picker.canSave());

    int next = 0;
    // The edit goes to a copy, which then holds a and c; undoing it takes c off and puts b back.
    OutreachBook edited = book;
    OutreachUndo record = ReconnectPicker::apply(edit, "p:1", edited, kPickNow, kNewYork,
                                                 [&] { return "t" + std::to_string(++next); });
    std::vector<std::string> on;
    for (const auto& member : edited.memberships("p:1")) on.push_back(member.topic);
    EXPECT_EQ(on, (std::vector<std::string>{"a", "c"}));
    edited.undo(record, kPickNow.adding(60));
    on.clear();
    for (const auto& member : edited.memberships("p:1")) on.push_back(member.topic);
    EXPECT_EQ(on, (std::vector<std::string>{"a", "b"}));
}

TEST(ReconnectPickerTest, RemoveAllIsUndoneAtOnce) {
    OutreachBook book = pickerBook({{"A", {"p:1"}}, {"B", {"p:1"}}});
    OutreachBook none = book;
    // A subject without memberships gives an empty record, not an error.
    EXPECT_TRUE(ReconnectPicker::removeAll("p:9", none, kPickNow).isEmpty());
    OutreachUndo record = ReconnectPicker::removeAll("p:1", book, kPickNow);
    EXPECT_TRUE(book.memberships("p:1").empty());
    book.undo(record, kPickNow.adding(1));
    EXPECT_EQ(book.memberships("p:1").size(), 2u);
    // Undoing stamps the member with the time of the undo instead of bringing back its old stamp.
    EXPECT_EQ(book.members.at("p:1|a").at, kPickNow.adding(1));
}

}  // namespace reconnect_picker_test
}  // namespace plimsy

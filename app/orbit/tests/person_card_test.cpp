// The person card's content over a page model fed by preview sinks: which sections show, the
// head and facts, the hand-off links, the Type lines' edits, the context line, and the placing
// dock's words and Compose hand-off.
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/card/person_card_model.h"
#include "app/orbit/orbit_compose_handoff.h"
#include "app/orbit/orbit_page_model.h"
#include "app/orbit/tests/orbit_rows.h"
#include "app/tests/app_test_support.h"
#include "signals/compose/compose_copy.h"

namespace plimsy {
namespace person_card_test {

using testing::orbitRow;
using testing::placed;
using testing::waitUntil;

// Takes the row by value and returns the changed copy, so it can wrap an orbitRow call inside a
// Page's list. Both lists are replaced; passing {} leaves the person without that kind of detail.
MacPersonRow withReach(MacPersonRow row, std::vector<std::string> phones, std::vector<std::string> emails) {
    row.details.phones = std::move(phones);
    row.details.emails = std::move(emails);
    return row;
}

// One loaded page with a card open on it. The card is declared after the model, so it is destroyed
// first and never outlives the model whose raw pointer setPage was given. Keep that order.
struct Page {
    std::shared_ptr<MacPreviewLabelSink> labels;
    std::unique_ptr<MacOrbitModel> model;
    PersonCardModel card;

    // Placing rights and label rights are set apart: placing picks the placement sink, while
    // editing and editsUnplaced go to the label sink. The defaults give a page where placed people
    // can be edited in full.
    explicit Page(std::vector<MacPersonRow> people, bool placing = true,
                  MacPlacingAvailability editing = MacPlacingAvailability::live, bool editsUnplaced = false) {
        labels = std::make_shared<MacPreviewLabelSink>(editing, editsUnplaced, true);
        // The loader keeps its own copy of the people, so another reload would hand back the rows
        // as first given, not as a test has edited them since.
        model = std::make_unique<MacOrbitModel>([people, placing, sink = labels] {
            MacOrbitLoad load;
            load.withSignals = true;
            load.people = people;
            // The two sinks have different types, and a conditional needs one common type. Naming
            // the base on the first branch lets the second convert to it.
            load.sink = placing ? std::shared_ptr<MacPlacementSink>(std::make_shared<MacPreviewSink>())
                                : std::make_shared<MacReadOnlySink>();
            load.labelSink = sink;
            return load;
        });
        model->reload();
        // The load lands later than reload returns, so the card gets its page only once rows are
        // there. EXPECT is used because gtest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(waitUntil([&] { return model->ready(); }));
        card.setPage(model.get());
    }
    // Returns the same card every time: a reference kept from an earlier open shows the newly
    // opened person, which the tests below rely on.
    PersonCardModel& open(const QString& id) {
        card.setRowId(id);
        return card;
    }
    // Looks the row up in the placing state, so it shows the edits made through the card or dock.
    // The id must be one the page was given, as the result is dereferenced unchecked.
    const MacPersonRow& row(const std::string& id) { return *model->placing().row(id); }
};

// An index past the end gives an empty map rather than a crash, and its values then read as false,
// zero or empty text. Check the list's size first where a missing entry could pass for an expected
// blank.
QVariantMap entry(const QVariantList& list, int index) {
    return list.value(index).toMap();
}

TEST(PersonCard, SectionsFollowThePersonAndThePlacingState) {
    MacPersonRow phoneOnly = orbitRow("p", "Pia Park", {placed(Layer::friend_, Ring::second)});
    phoneOnly.source = MacPersonRow::Source::phoneOnly;
    MacPersonRow unplaced = orbitRow("u", "Uma Ude", {}, {"climbing"});
    unplaced.cardCity = "Lyon";
    // A phone city kept empty still wins over the card's city: the line reads "—".
    MacPersonRow emptyPhoneCity = orbitRow("e", "Eli Eng");
    emptyPhoneCity.cardCity = "Paris";
    // Set but empty, unlike Uma's phoneCity, which is left alone so that her line falls back to
    // the card's Lyon.
    emptyPhoneCity.phoneCity = std::string();
    Page page({phoneOnly, unplaced, emptyPhoneCity});

    PersonCardModel& card = page.open("p");
    EXPECT_TRUE(card.known());
    EXPECT_TRUE(card.phoneOnly());
    EXPECT_TRUE(card.labelsEditable());

    page.open("u");
    EXPECT_FALSE(card.phoneOnly());
    EXPECT_FALSE(card.labelsEditable()) << "an unplaced person with a reason gets the read-only labels";
    EXPECT_FALSE(card.canEditLabels());
    EXPECT_EQ(card.tags(), QStringList{"\u2068climbing\u2069"});
    EXPECT_EQ(card.cityLine(), "\u2068Lyon\u2069");
    // The reason shown is the missing placement, since this page's label sink is live. Without
    // pairing the same field gives another sentence, tested further down.
    EXPECT_EQ(card.contextWhy(), "Place them first. Tags, city and crews are for placed people.");
    EXPECT_EQ(card.whyLine(), "0 messages / 90 days \u00b7 from your Mac");

    page.open("e");
    EXPECT_EQ(card.cityLine(), "\u2014");
    EXPECT_TRUE(card.cityValues().isEmpty());

    // An id that is not on the page leaves the card unknown instead of still showing the person
    // opened before.
    page.open("nobody");
    EXPECT_FALSE(card.known());
}

TEST(PersonCard, AnUnplacedPersonOnThePhoneGetsTheEditorsWhenTheSinkTakesThem) {
    MacPersonRow unplaced = orbitRow("u", "Uma Ude");
    unplaced.onIPhone = true;
    // The last argument is what differs from the page above: it lets the label sink take edits for
    // people without a placement. The row is also marked as being on the phone.
    Page page({unplaced}, true, MacPlacingAvailability::live, true);
    EXPECT_TRUE(page.open("u").labelsEditable());
    EXPECT_TRUE(page.card.canEditLabels());
}

TEST(PersonCard, HeadSubtitleAndFacts) {
    struct Case {
        std::string company, city;
        QString subtitle;
    };
    // Each part is outside words, isolated as a name is.
    for (const Case& c :
         {Case{"Acme", "Lyon", "\u2068Acme\u2069 \u00b7 \u2068Lyon\u2069"},
          Case{"Acme", "", "\u2068Acme\u2069"}, Case{"", "Lyon", "\u2068Lyon\u2069"}, Case{"", "", ""}}) {
        MacPersonRow row = orbitRow("a", "Ann Lee");
        row.company = c.company;
        row.cardCity = c.city;
        // Each case loads a page of its own. The dot between company and city appears only when
        // both are there, so a lone part has no stray separator.
        Page page({row});
        EXPECT_EQ(page.open("a").subtitle(), c.subtitle) << c.company << "/" << c.city;
    }
    MacPersonRow row = orbitRow("a", "Ann Lee", {placed(Layer::business, Ring::inner)});
    row.msgs90d = 12;
    row.msgsTotal = 340;
    row.details.msgsTotal = 340;
    Page page({row});
    PersonCardModel& card = page.open("a");
    EXPECT_EQ(card.lastContact(), "\u2014");
    EXPECT_TRUE(card.counts().startsWith("12 in 90 days"));
    // The tint follows the placement: a business line gives this colour, and a person with no line
    // gets the one checked below.
    EXPECT_EQ(card.faceTint(), QColor(143, 176, 106));
    EXPECT_TRUE(card.photoHelp().isEmpty());
    Page unplacedPage({orbitRow("b", "Bo Chan")});
    EXPECT_EQ(unplacedPage.open("b").faceTint(), QColor(0xFF, 0x3E, 0xB5));
}

TEST(PersonCard, HandoffsTakeTheCardsNumbersAndAddresses) {
    Page page({orbitRow("n", "Nia Noone"), withReach(orbitRow("m", "Max Mail"), {}, {"max@x.example"}),
               withReach(orbitRow("d", "Dee Dial"), {"no digits", "(406) 555-0101"}, {"not an address"})});
    PersonCardModel& card = page.open("n");
    // All four buttons stay on the card even with nothing to reach; they are switched off and
    // their help says which detail is missing.
    ASSERT_EQ(card.handoffs().size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QVariantMap button = entry(card.handoffs(), i);
        EXPECT_FALSE(button["on"].toBool());
        EXPECT_EQ(button["help"].toString(),
                  button["kind"] == "email" ? "No email on this Mac's card" : "No number on this Mac's card");
    }
    EXPECT_TRUE(card.reach().isEmpty());

    page.open("m");
    // With only an address the call button stays off, while the message and FaceTime buttons use
    // the address in place of a number.
    EXPECT_FALSE(entry(card.handoffs(), 0)["on"].toBool());
    EXPECT_EQ(entry(card.handoffs(), 1)["url"], "sms:max@x.example");
    EXPECT_EQ(entry(card.handoffs(), 2)["url"], "mailto:max@x.example");
    EXPECT_EQ(entry(card.handoffs(), 3)["url"], "facetime:max@x.example");
    EXPECT_EQ(entry(card.handoffs(), 1)["help"], "Opens your Mac's Messages app");

    // A number without digits, and an address without "@", keep their menus with every item off.
    page.open("d");
    // Phones come first, then emails: 0 is "no digits", 1 the real number, 2 the bad address.
    ASSERT_EQ(card.reach().size(), 3);
    for (int i : {0, 2}) {
        for (const QVariant& item : entry(card.reach(), i)["items"].toList())
            EXPECT_TRUE(item.toMap()["url"].toString().isEmpty()) << i;
    }
    const QVariantList dialable = entry(card.reach(), 1)["items"].toList();
    EXPECT_EQ(dialable[0].toMap()["title"], "Call");
    // Only the digits go into the link: "(406) 555-0101" becomes 4065550101, with no country code
    // added.
    EXPECT_EQ(dialable[0].toMap()["url"], "tel:4065550101");
}

TEST(PersonCard, GroupChatsKeepTheirOwnTitlesWithoutGroupActions) {
    MacPersonRow row = orbitRow("g", "Gus Gray");
    // Nine chats, to show the card lists them all. Only the first has a name of its own; the rest
    // are titled by their size and must keep that title. The key is built from the chat's number,
    // so chat 100 gives "chat:100".
    for (int i = 0; i < 9; ++i)
        row.details.groups.push_back(
            MacPersonGroup{100 + i, i == 0 ? "Climbing crew" : "3 people", 3, std::nullopt});
    Page page({row});
    PersonCardModel& card = page.open("g");
    ASSERT_EQ(card.groups().size(), 9);
    EXPECT_EQ(entry(card.groups(), 0)["title"], "\u2068Climbing crew\u2069");
    EXPECT_EQ(entry(card.groups(), 1)["title"], "\u20683 people\u2069");
    EXPECT_EQ(entry(card.groups(), 1)["line"], "3 people");
    EXPECT_EQ(entry(card.groups(), 0)["key"], "chat:100");
}

TEST(PersonCard, TypeLinesEditThroughThePlacingState) {
    Page page({orbitRow("a", "Ann Lee", {placed(Layer::family, Ring::inner)}), orbitRow("b", "Bo Chan")});
    PersonCardModel& card = page.open("b");
    EXPECT_EQ(card.missingTypes().size(), 6);
    card.addType("business");
    ASSERT_EQ(card.lines().size(), 1);
    // Adding a Type makes a line with no ring yet, so the pull cell asks for one. The question
    // about the business kind is raised at once, though the kind block waits for the ring.
    EXPECT_EQ(entry(card.lines(), 0)["pullCell"], "pickARing");
    EXPECT_FALSE(entry(card.lines(), 0)["showsKind"].toBool()) << "no kind block before a ring";
    ASSERT_TRUE(page.model->placing().kindAsk());
    EXPECT_EQ(page.model->placing().kindAsk()->row, "b");

    // Rings count from zero here. Choosing one also gives the line its first pull, Hold, where the
    // cycle below starts.
    card.setRing("business", 1);
    EXPECT_EQ(entry(card.lines(), 0)["ring"], 1);
    EXPECT_EQ(entry(card.lines(), 0)["pull"], "Hold");
    EXPECT_TRUE(entry(card.lines(), 0)["showsKind"].toBool());
    EXPECT_EQ(entry(card.lines(), 0)["kindLine"], "Business relationship type \u00b7 Not set");
    card.tapKind("investor");
    EXPECT_EQ(entry(card.lines(), 0)["kindLine"], "Business relationship type \u00b7 Investor / Board");
    // Tapping the kind that is already chosen clears it.
    card.tapKind("investor");
    EXPECT_EQ(entry(card.lines(), 0)["kind"], "");

    // The pull cycles Hold, Let Drift, Lean Into, Hold.
    for (const char* pull : {"Let Drift", "Lean Into", "Hold"}) {
        card.cyclePull("business");
        EXPECT_EQ(entry(card.lines(), 0)["pull"], pull);
    }
    EXPECT_EQ(entry(card.lines(), 0)["removeHelp"], "Removed Business from \u2068Bo Chan\u2069");
    card.removeLine("business");
    EXPECT_TRUE(card.lines().isEmpty());
    EXPECT_EQ(page.model->notice()->text(), "Removed Business from \u2068Bo Chan\u2069");

    page.open("a");
    EXPECT_EQ(entry(card.lines(), 0)["accessible"], "\u2068Ann Lee\u2069 \u00b7 Family");
}

TEST(PersonCard, TypeLinesAreRefusedWithoutPlacingRights) {
    Page page({orbitRow("b", "Bo Chan")}, false, MacPlacingAvailability::notPaired);
    PersonCardModel& card = page.open("b");
    // With the read-only sink the edit is refused whole: no line is left behind, and the notice
    // tells the user why.
    card.addType("friend");
    EXPECT_TRUE(card.lines().isEmpty());
    EXPECT_EQ(page.model->notice()->text(), "Placing from this Mac isn't on yet");
}

TEST(PersonCard, ContextLineSavesCleanedAndCountsWhatTheUserSees) {
    Page page({orbitRow("a", "Ann Lee", {placed(Layer::friend_, Ring::third)})});
    PersonCardModel& card = page.open("a");
    EXPECT_TRUE(card.contextEditable());
    EXPECT_EQ(card.contextTitle(), "How you know \u2068Ann\u2069");
    EXPECT_EQ(card.contextAsk(), "How do you know \u2068Ann\u2069?");

    // Line breaks and runs of spaces each become one space and the ends are trimmed, so the saved
    // text is a single line.
    card.saveContext("  met at\n\nthe   climbing gym  ");
    EXPECT_EQ(card.context(), "met at the climbing gym");
    EXPECT_EQ(page.model->notice()->text(), "Saved how you know Ann");
    card.saveContext(" \n \t ");
    EXPECT_FALSE(card.hasContext()) << "only spaces clears the line";
    // Text over the limit is cut, not refused: 600 characters are saved as 500.
    card.saveContext(QString(600, 'x'));
    EXPECT_EQ(card.context().size(), 500);

    // "more" from 97 characters as the user sees them: a flag with its two code points and a
    // family of seven count one each.
    const QString flag = QString::fromUtf8("\U0001F1EB\U0001F1F7");
    // The flag takes four UTF-16 units, so this string's size() is 99, yet it counts as 96.
    // Counting by size() would show "more" too early; one more letter makes 97 and turns it on.
    EXPECT_EQ(PersonCardModel::visibleLength(QString(95, 'a') + flag), 96);
    card.saveContext(QString(95, 'a') + flag);
    EXPECT_FALSE(card.contextLong());
    card.saveContext(QString(96, 'a') + flag);
    EXPECT_TRUE(card.contextLong());
}

TEST(PersonCard, ContextIsExplainedWhenItCannotBeEdited) {
    // Placing is allowed here and only the label sink is unpaired, so the reason speaks of pairing
    // even though Ann is already placed.
    Page page({orbitRow("a", "Ann Lee", {placed(Layer::friend_, Ring::third)})}, true,
              MacPlacingAvailability::notPaired);
    PersonCardModel& card = page.open("a");
    EXPECT_FALSE(card.contextEditable());
    EXPECT_EQ(card.contextWhy(), "Pair with your iPhone to edit tags here.");
}

TEST(PersonCard, EveryEditRedrawsTheCard) {
    Page page({orbitRow("a", "Ann Lee", {placed(Layer::friend_, Ring::third)}, {"Café"})});
    PersonCardModel& card = page.open("a");
    // The spy starts after the card is opened, so the single signal counted below comes from the
    // tag edit alone.
    QSignalSpy redraws(&card, &PersonCardModel::changed);
    card.toggleTag("Café");
    EXPECT_EQ(redraws.size(), 1);
    EXPECT_TRUE(page.row("a").tags.empty());
    card.addTag("  two   words ");
    EXPECT_EQ(page.row("a").tags, std::vector<std::string>{"two words"});
}

TEST(PlacingDock, WordsStepsAndTheComposeHandOff) {
    std::vector<MacPersonRow> people;
    for (const char* id : {"a", "b", "c", "d"}) people.push_back(orbitRow(id, std::string(id) + " Person"));
    Page page(people);
    MacOrbitModel& model = *page.model;
    // Ticked out of page order on purpose, with b left out, so the hand-off below can show which
    // order it uses and that b stays unplaced.
    for (const char* id : {"c", "a", "d"}) model.toggleSelect(id);
    EXPECT_EQ(model.dock()->dockLineText(), "Place 3 \u00b7 pick a Type");
    // Picking a Type places nobody yet; it moves the dock on to the ring question. dockRepick goes
    // back a step with the ticks kept, and only dockPlace writes the lines.
    model.dock()->dockPick("friend");
    EXPECT_EQ(model.dock()->dockTypeName(), "friend");
    EXPECT_EQ(model.dock()->dockLineText(), "3 selected \u00b7 how close?");
    model.dock()->dockRepick();
    EXPECT_TRUE(model.dock()->dockTypeName().isEmpty());
    model.dock()->dockPick("friend");
    // Index 1 is Ring::second, as the row check below shows. Placing clears the picked Type, so
    // the dock is ready for another.
    model.dock()->dockPlace(1);
    EXPECT_TRUE(model.dock()->dockTypeName().isEmpty());
    EXPECT_EQ(model.selectedCount(), 3) << "placing keeps the ticks";
    EXPECT_EQ(page.row("a").lines.at(0).ring, Ring::second);
    EXPECT_TRUE(page.row("b").lines.empty());

    std::vector<std::string> handed;
    OrbitComposeHandoff handoff([&](const std::vector<MacComposePerson>& people) {
        for (const MacComposePerson& person : people) handed.push_back(person.id);
    });
    handoff.composeChecked(&model);
    EXPECT_EQ(handed, (std::vector<std::string>{"a", "c", "d"})) << "in page order, not tick order";
    EXPECT_EQ(model.selectedCount(), 3);

    model.clearSelection();
    EXPECT_EQ(model.selectedCount(), 0);

    // Counts are grouped in the tooltip only.
    EXPECT_EQ(MacComposeCopy::dockComposeTooltip(1234, "en_US"),
              "Compose \u00b7 1,234 \u00b7 Write to the checked people in the Composer");
}

TEST(PlacingDock, PickingWithoutPlacingRightsStaysOnTheTypes) {
    Page page({orbitRow("a", "Ann Lee")}, false, MacPlacingAvailability::notPaired);
    page.model->toggleSelect("a");
    // The refusal comes at the pick, before any ring is asked for, so the dock never reaches a
    // step it could not finish.
    page.model->dock()->dockPick("family");
    EXPECT_TRUE(page.model->dock()->dockTypeName().isEmpty());
    EXPECT_EQ(page.model->notice()->text(), "Placing from this Mac isn't on yet");
}

}  // namespace person_card_test
}  // namespace plimsy

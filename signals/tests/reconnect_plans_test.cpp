/*
 * Checks the step from a user's answer to a plan, and from a plan to a changed book. A plan can
 * carry an act for the phone, a change for the Mac's book, or both, together with a toast. Making
 * a plan leaves the book alone; apply performs the change and returns a record that undo can use.
 * Some toasts are worded from the book at the time they are shown, so the order of apply and
 * toastText matters. Phone people need a live phone for acts, while LinkedIn connections are
 * handled in the book alone.
 */
#include <gtest/gtest.h>

#include "people/reconnect/reconnect_contact.h"
#include "signals/reconnect/mac_reconnect_plans.h"

namespace plimsy {
namespace reconnect_plans_test {

using Ask = MacReconnectAsk;
using ActKind = SyncReconnectAct::Kind;
using ChangeKind = MacBookChange::Kind;

const Calendar kPlanZone = Calendar::inZone("America/New_York", "en_US");
// Mid-afternoon, so that a snooze to the start of a day differs from one that adds whole 24-hour
// spans.
const Date kPlanNow = dateFromWallClock(CivilDateTime{{2026, 3, 10}, 15, 0, 0}, "America/New_York");

MacReconnectPerson planPerson(ReconnectSubject subject) {
    MacReconnectPerson person;
    person.subject = std::move(subject);
    // Toasts address the person by first name, so this is the name the expected texts contain.
    person.first = "Ann";
    return person;
}

// Topics T and U open for both subjects; D done for the person.
OutreachBook planBook() {
    OutreachBook book;
    for (const char* name : {"T", "U", "D"}) {
        // Topics are stored under a key made from the name, "t" for "T". Members refer to the key,
        // while toasts show the name.
        std::string key = *OutreachBook::key(name);
        book.topics[key] =
            OutreachTopic{key, name, 7, kPlanNow.adding(-86400 * 20), kPlanNow.adding(-86400 * 20)};
    }
    Date added = kPlanNow.adding(-86400 * 20);
    for (const char* subject : {"p:1", "li:u"})
        for (const char* topic : {"t", "u"})
            book.members[std::string(subject) + "|" + topic] =
                OutreachMember{subject, topic, added, true, false, added};
    book.members["p:1|d"] = OutreachMember{"p:1", "d", added, true, true, added};
    return book;
}

OutreachBook::NewID planIDs() {
    // The counter is shared, so copies of the returned function go on with the same numbering.
    // With a plain captured int, each copy would start again at id1 and later tries could
    // overwrite earlier ones.
    auto next = std::make_shared<int>(0);
    return [next] { return "id" + std::to_string(++*next); };
}

TEST(MacReconnectPlansTest, AnswersTable) {
    const OutreachBook book = planBook();
    const OutreachBook empty;
    const auto person = planPerson(ReconnectSubject::person("1"));
    const auto connection = planPerson(ReconnectSubject::linkedIn("u"));
    struct Case {
        const char* name;
        Ask ask;
        bool yes;
        const MacReconnectPerson* who;
        const OutreachBook* book;
        bool live;
        bool planned;
        std::optional<ActKind> act;
        // With no particular topic given, the expected topics are those the subject is on and
        // hasn't finished. That is why D is missing for the person.
        std::vector<std::string> topics;  // of the markTried change; none when empty
        OutreachTry::Source source;
        // LinkedIn never yields an act, so without a topic there is nothing to plan. A person can
        // yield both: the act needs live, the change needs an open topic. A "not yet" plans
        // nothing, but "no answer" is a result of its own and still logs a try on each open topic.
        std::string toast;
    } cases[] = {
        {"linkedIn sent, two topics",
         Ask::sentOnLinkedIn,
         true,
         &connection,
         &book,
         true,
         true,
         std::nullopt,
         {"t", "u"},
         OutreachTry::Source::linkedInSent,
         "Tried \u00b7 T, U"},
        {"linkedIn, no topic",
         Ask::sentOnLinkedIn,
         true,
         &connection,
         &empty,
         true,
         false,
         std::nullopt,
         {},
         {},
         ""},
        {"not yet", Ask::sent, false, &person, &book, true, false, std::nullopt, {}, {}, ""},
        {"person, no topic, live",
         Ask::sent,
         true,
         &person,
         &empty,
         true,
         true,
         ActKind::messageDone,
         {},
         {},
         "Sent \u00b7 \u2068Ann\u2069"},
        {"person, topics, not live",
         Ask::sent,
         true,
         &person,
         &book,
         false,
         true,
         std::nullopt,
         {"t", "u"},
         OutreachTry::Source::macSent,
         "Tried \u00b7 T, U"},
        {"no answer keeps the plain toast",
         Ask::answer,
         false,
         &person,
         &book,
         true,
         true,
         ActKind::callNoAnswer,
         {"t", "u"},
         OutreachTry::Source::macSent,
         "Called \u00b7 no answer \u00b7 \u2068Ann\u2069"},
        {"answered",
         Ask::answer,
         true,
         &person,
         &empty,
         true,
         true,
         ActKind::callAnswered,
         {},
         {},
         "Called \u00b7 \u2068Ann\u2069"},
    };
    for (const Case& c : cases) {
        auto plan = MacReconnect::answer(c.ask, c.yes, *c.who, std::nullopt, std::nullopt, *c.book, c.live,
                                         kPlanNow, kPlanZone, planIDs());
        ASSERT_EQ(plan.has_value(), c.planned) << c.name;
        // Cases that expect no plan end here; reading the toast or act of an empty optional would
        // be undefined behaviour.
        if (!plan) continue;
        // Both branches are spelled out as optionals so that "no act" compares directly with the
        // table's nullopt.
        EXPECT_EQ(plan->act ? std::optional<ActKind>(plan->act->kind) : std::optional<ActKind>(), c.act)
            << c.name;
        if (plan->act) {
            EXPECT_EQ(plan->act->at, kPlanNow);
        }
        EXPECT_EQ(plan->change.has_value(), !c.topics.empty()) << c.name;
        if (plan->change) {
            EXPECT_EQ(plan->change->topics, c.topics) << c.name;
            EXPECT_EQ(plan->change->source, c.source) << c.name;
        }
        EXPECT_EQ(MacReconnect::toastText(plan->toast, c.who->subject, *c.book, kPlanNow, kPlanZone), c.toast)
            << c.name;
    }

    // A row showing topic T logs on T only.
    ReconnectRow row;
    // Without a row or chip, the send would go to both t and u. A topic row narrows it to its own
    // topic, and so does a topic chip when there is no row.
    row.subject = person.subject;
    row.prompt = ReconnectPrompt::topic("t");
    EXPECT_EQ(MacReconnect::sendTopics(person.subject, row, std::nullopt, book),
              (std::vector<std::string>{"t"}));
    EXPECT_EQ(MacReconnect::sendTopics(person.subject, std::nullopt, ReconnectChip::ofTopic("u"), book),
              (std::vector<std::string>{"u"}));
}

TEST(MacReconnectPlansTest, SnoozesRemovalsAndDays) {
    const auto person = planPerson(ReconnectSubject::person("1"));
    const auto connection = planPerson(ReconnectSubject::linkedIn("u"));
    // Zero days is raised to one, since a snooze of nothing would have no effect; 1 and 3 pass
    // through unchanged.
    for (auto [days, n] : {std::pair{0, 1}, {1, 1}, {3, 3}}) {
        auto plan = MacReconnect::snooze(person, days, true, kPlanNow, kPlanZone, planIDs());
        ASSERT_TRUE(plan && plan->act);
        EXPECT_EQ(plan->act->days, n);
        EXPECT_FALSE(plan->change);
    }
    // A person's snooze is carried by an act, so without a live phone there is no plan at all. The
    // connection below is held in the book and needs no phone.
    EXPECT_FALSE(MacReconnect::snooze(person, 3, false, kPlanNow, kPlanZone, planIDs()));
    auto held = MacReconnect::snooze(connection, 3, false, kPlanNow, kPlanZone, planIDs());
    ASSERT_TRUE(held && held->change);
    EXPECT_FALSE(held->act);
    // The hold ends at the start of the third day, not 72 hours later: from 15:00 on Mar 10, three
    // days lead to 00:00 on Mar 13.
    EXPECT_EQ(held->change->until,
              dateFromWallClock(CivilDateTime{{2026, 3, 13}, 0, 0, 0}, "America/New_York"));
    EXPECT_EQ(MacReconnect::toastText(held->toast, connection.subject, {}, kPlanNow, kPlanZone),
              "\u2068Ann\u2069 snoozed for 3 days");

    // Leaving a topic is a book change and works when not live.
    auto topic =
        MacReconnect::remove(connection, ReconnectPrompt::topic("t"), "T", false, kPlanNow, planIDs());
    ASSERT_TRUE(topic && topic->change);
    EXPECT_EQ(topic->change->kind, ChangeKind::removeTopic);
    EXPECT_EQ(topic->toast.text, "Removed from T");
    // Cycles and reasons belong to the phone. A connection can't be removed from a cycle even when
    // live, and a person can't be taken off a reason while not live.
    EXPECT_FALSE(
        MacReconnect::remove(connection, ReconnectPrompt::cycle("c"), "C", true, kPlanNow, planIDs()));
    EXPECT_FALSE(MacReconnect::remove(person, ReconnectPrompt::reason("r"), "r", false, kPlanNow, planIDs()));
    auto cycle = MacReconnect::remove(person, ReconnectPrompt::cycle("c"), "C", true, kPlanNow, planIDs());
    ASSERT_TRUE(cycle && cycle->act);
    // The act repeats the prompt, so it names which cycle the person leaves.
    EXPECT_EQ(cycle->act->prompt, ReconnectPrompt::cycle("c"));

    using When = MacReconnect::When;
    // A picked day in the future is pulled back to today, since a try can't lie ahead; a day in
    // the past is kept as it is.
    EXPECT_EQ(MacReconnect::day(When::picked, kPlanNow.adding(7 * 86400), kPlanNow, kPlanZone), "2026-03-10");
    EXPECT_EQ(MacReconnect::day(When::picked, kPlanNow.adding(-2 * 86400), kPlanNow, kPlanZone),
              "2026-03-08");
    Date firstOfMonth = dateFromWallClock(CivilDateTime{{2026, 3, 1}, 9, 0, 0}, "America/New_York");
    // Yesterday is found by the calendar, so from Mar 1 it crosses into February. The picked date
    // is ignored here and may be empty.
    EXPECT_EQ(MacReconnect::day(When::yesterday, {}, firstOfMonth, kPlanZone), "2026-02-28");
}

TEST(MacReconnectPlansTest, ApplyingChangesUsesTheStoredKey) {
    OutreachBook book = planBook();
    // The book still files this person under "li:u", while callers now use "p:9". Apply needs this
    // map to find the older memberships.
    const std::map<std::string, std::string> rekey{{"li:u", "p:9"}};
    auto ids = planIDs();

    // Marked by hand on nothing: a plan, an empty record, the fallback toast.
    auto none = MacReconnect::markTried(planPerson(ReconnectSubject::person("9")), {}, "2026-03-10");
    EXPECT_TRUE(MacReconnect::apply(*none.change, "p:9", book, rekey, kPlanNow, kPlanZone, ids).isEmpty());
    EXPECT_EQ(MacReconnect::toastText(none.toast, ReconnectSubject::person("9"), book, kPlanNow, kPlanZone),
              "Mark tried");

    // p:9 was li:u: tries, done and removal land on li:u's memberships; hold and add use p:9.
    OutreachUndo tried =
        MacReconnect::apply(MacBookChange::markTried({"t", "u"}, "2026-03-10", OutreachTry::Source::mark),
                            "p:9", book, rekey, kPlanNow, kPlanZone, ids);
    EXPECT_EQ(tried.addedTries().size(), 2u);
    for (const auto& [id, attempt] : book.tries) EXPECT_EQ(attempt.subject, "li:u");
    MacReconnect::apply(MacBookChange::setDone("t"), "p:9", book, rekey, kPlanNow, kPlanZone, ids);
    EXPECT_TRUE(book.members.at("li:u|t").done);
    MacReconnect::apply(MacBookChange::removeTopic("u"), "p:9", book, rekey, kPlanNow, kPlanZone, ids);
    // Removing switches the membership off and keeps the entry, so at() still finds it.
    EXPECT_FALSE(book.members.at("li:u|u").on);
    MacReconnect::apply(MacBookChange::hold(kPlanNow), "p:9", book, rekey, kPlanNow, kPlanZone, ids);
    EXPECT_TRUE(book.holds.contains("p:9"));
    // Adding takes the topic's name, "T", and files it under the key "t". It creates p:9's own
    // membership even though li:u already has one on the same topic.
    MacReconnect::apply(MacBookChange::add({"T"}, OutreachStart::notYet), "p:9", book, rekey, kPlanNow,
                        kPlanZone, ids);
    EXPECT_TRUE(book.members.at("p:9|t").on);

    // Undoing the two-topic try deletes both at once.
    book.undo(tried, kPlanNow.adding(1));
    for (const auto& [id, attempt] : book.tries) EXPECT_TRUE(attempt.deleted);

    // One-topic toast after the change; fallback once off the topic.
    OutreachBook fresh = planBook();
    auto plan = MacReconnect::markTried(planPerson(ReconnectSubject::person("1")), {"t"}, "2026-03-10");
    // Apply has to come before the toast is read, because the text takes its count and next date
    // from the book: one try on Mar 10 with a 7-day gap gives Mar 17.
    MacReconnect::apply(*plan.change, "p:1", fresh, {}, kPlanNow, kPlanZone, ids);
    EXPECT_EQ(MacReconnect::toastText(plan.toast, ReconnectSubject::person("1"), fresh, kPlanNow, kPlanZone),
              "Tried 1\u00d7 \u00b7 \u2068T\u2069 \u00b7 due again Mar 17");
    // Once the person is off the topic there is no status to describe, so the same toast falls
    // back to its plain text.
    fresh.remove("p:1", "t", kPlanNow);
    EXPECT_EQ(MacReconnect::toastText(plan.toast, ReconnectSubject::person("1"), fresh, kPlanNow, kPlanZone),
              "Mark tried");

    // Possible tries: yes logs on the offer's own subject, no has nothing to undo.
    MacPossibleTry offer{"p:1", "u", MacSawKind::text, "2026-03-09", kPlanNow.adding(-86400)};
    // The subject passed in is "ignored" on purpose: the try has to be logged on the subject the
    // offer itself carries.
    OutreachUndo yes =
        MacReconnect::apply(MacBookChange::sawYes(offer), "ignored", fresh, {}, kPlanNow, kPlanZone, ids);
    ASSERT_EQ(yes.addedTries().size(), 1u);
    EXPECT_EQ(fresh.tries.at(yes.addedTries()[0]).source, OutreachTry::Source::macSaw);
    // A "no" adds no try, so its undo record is empty. It is remembered by the offer's id.
    EXPECT_TRUE(MacReconnect::apply(MacBookChange::sawNo(offer), "p:1", fresh, {}, kPlanNow, kPlanZone, ids)
                    .isEmpty());
    EXPECT_TRUE(fresh.sawNo.contains(offer.id()));

    // The topic appears by its stored name, T, although the call passes the key.
    EXPECT_EQ(MacReconnect::done(planPerson(ReconnectSubject::person("1")), "t", fresh).toast.text,
              "Ann \u00b7 T done");
    EXPECT_EQ(macReconnectAskFromRawValue("sentOnLinkedIn"), Ask::sentOnLinkedIn);
    EXPECT_EQ(otherButton(Ask::answer), "No answer");
}

}  // namespace reconnect_plans_test
}  // namespace plimsy

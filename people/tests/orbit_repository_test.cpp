/*
 * Pins down what OrbitRepository does for a store that overrides little: some defaults give a
 * fixed answer, some throw, and some are built from another operation of the store.
 * RecordingRepository stands in for the store; a test fills in its answers, calls a default, then
 * compares the recorded calls with the exact list expected. The later tests cover the name and
 * member rules behind saveCrewChecked, the streams that carry crew changes, and the suspend and
 * resume notices. Only the notices test touches an object shared by the whole process.
 */
#include "people/repository/orbit_repository.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "people/base/notification_center.h"
#include "people/cards/message_address.h"
#include "people/headstart/head_start_preview.h"
#include "people/headstart/pairing.h"
#include "people/model/contact_record.h"
#include "people/orbit/suggestion.h"
#include "people/reconnect/reconnect_records.h"
#include "people/reconnect/reconnect_settings.h"
#include "people/reconnect/send_app.h"
#include "people/repository/card_choices.h"
#include "people/repository/crew.h"
#include "people/repository/crew_change_broadcaster.h"
#include "people/repository/crew_change_stream.h"
#include "people/repository/crew_uniqueness.h"
#include "people/repository/imports.h"
#include "people/repository/orbit_entries.h"
#include "people/repository/orbit_error.h"
#include "people/repository/orbit_lifecycle.h"
#include "people/repository/people_filter.h"
#include "people/repository/picker.h"
#include "people/repository/placed_tally.h"
#include "people/repository/progress.h"
#include "people/repository/queue_card.h"
#include "people/repository/reach.h"
#include "people/repository/save_to_account.h"
#include "people/repository/shared_item.h"
#include "people/repository/unsaved_pile.h"
#include "people/repository/unsupported_operation.h"
#include "people/repository/whatsapp_chat.h"
#include "people/sync/book_counts.h"

namespace plimsy {
namespace orbit_repository_test {

// Joins items with commas and no spaces: {"a", "b"} gives "a,b" and an empty list gives an empty
// text. The comma depends on the text so far being non-empty, so a leading empty item leaves no
// trace.
std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ",") + item;
    return text;
}

// A store that supplies only the operations the defaults build on, and writes down every call
// to them with its arguments.
class RecordingRepository : public OrbitRepository {
public:
    using OrbitRepository::recordSend;

    // One line per call, in call order. Comparing the whole vector therefore checks the arguments,
    // the order and that no other recorded operation ran.
    std::vector<std::string> calls;

    // The members from here to saved are the scripted answers. A test sets them before it calls
    // the default under test.
    PairingStatus pairingAnswer{"ABCD", std::nullopt, true};
    std::map<std::string, std::string> addresses;
    std::optional<std::string> matchedPerson;
    std::vector<PickerRow> rows;
    std::vector<OrbitEntry> entries;
    std::vector<Crew> existingCrews;
    // A function and not a plain Crew, so that a test can make saveCrew throw. The id "new" tells
    // a freshly saved crew from those in existingCrews.
    std::function<Crew()> saved = [] {
        Crew crew;
        crew.id = "new";
        return crew;
    };

    // The four access calls are not written to calls, so a default that asked for access would not
    // show up in the recorded list.
    ContactsAccess contactsAccess() noexcept override { return ContactsAccess::full; }
    CalendarAccess calendarAccess() noexcept override { return CalendarAccess::full; }
    ContactsAccess requestContactsAccess() noexcept override { return ContactsAccess::full; }
    CalendarAccess requestCalendarAccess() noexcept override { return CalendarAccess::full; }

    PairingStatus pairing() override {
        calls.push_back("pairing");
        return pairingAnswer;
    }
    // Overriding this overload would hide the base's version that also takes addresses; the using
    // declaration at the top of the class keeps that one callable on a RecordingRepository.
    Send recordSend(const std::vector<std::string>& recipients, PayloadKind kind,
                    const std::optional<std::string>& crewID,
                    const std::optional<std::string>& link) override {
        // A missing crew or link is written as "-", which keeps the number of fields fixed:
        // "recordSend a,b link - -".
        calls.push_back("recordSend " + joined(recipients) + " " + std::string(rawValue(kind)) + " " +
                        crewID.value_or("-") + " " + link.value_or("-"));
        Send send;
        send.id = "send-1";
        send.crewID = crewID;
        send.payloadKind = kind;
        send.recipientCount = static_cast<std::int64_t>(recipients.size());
        return send;
    }
    std::map<std::string, std::string> messageAddresses(const std::vector<std::string>& ids) override {
        calls.push_back("messageAddresses " + joined(ids));
        return addresses;
    }
    std::optional<std::string> person(const std::vector<NormalizedHandle>& matching) override {
        std::vector<std::string> handles;
        // Each handle is written as kind:value, so the record shows the value after any
        // normalizing done by the caller.
        for (const auto& handle : matching)
            handles.push_back(std::string(rawValue(handle.kind)) + ":" + handle.value);
        calls.push_back("person " + joined(handles));
        return matchedPerson;
    }
    std::vector<PickerRow> pickerRows(const PickerQuery& query) override {
        // All three conditions must hold for "closest unfiltered"; a different tab, a narrower
        // filter or a set item gives "other". The brackets in the line below keep leading and
        // trailing spaces of the query visible.
        const bool asDefault =
            query.tab == PickerTab::closest && query.filter == PeopleFilter::all && !query.item;
        calls.push_back("pickerRows [" + query.text + "]" + (asDefault ? " closest unfiltered" : " other"));
        return rows;
    }
    std::vector<OrbitEntry> orbit(const OrbitFilter& filter) override {
        calls.push_back(filter == OrbitFilter::all ? "orbit all" : "orbit narrowed");
        return entries;
    }
    std::vector<Crew> crews() override {
        calls.push_back("crews");
        return existingCrews;
    }
    // The name and members are recorded before saved() runs, so the call is on record even when
    // saved() throws.
    Crew saveCrew(const std::optional<std::string>& name, const std::vector<std::string>& members) override {
        calls.push_back("saveCrew " + name.value_or("-") + " " + joined(members));
        return saved();
    }
};

// Defaults that answer on their own: each must give its fixed answer and call nothing.
TEST(OrbitRepositoryDefaultsTest, AnswerWithoutCallingTheStore) {
    // Each case takes the base type, so overloads hidden by RecordingRepository stay reachable. An
    // operation that the class overrides has to be called with its OrbitRepository:: prefix, as
    // the person case does, or the override would answer and record a call.
    const std::vector<std::pair<std::string, std::function<void(OrbitRepository&)>>> cases{
        {"headStartPeople", [](OrbitRepository& r) { EXPECT_TRUE(r.headStartPeople().empty()); }},
        {"whatsAppChats", [](OrbitRepository& r) { EXPECT_TRUE(r.whatsAppChats().empty()); }},
        {"saveToAccounts", [](OrbitRepository& r) { EXPECT_TRUE(r.saveToAccounts().empty()); }},
        {"reconnectPicks", [](OrbitRepository& r) { EXPECT_TRUE(r.reconnectPicks("2026-01-01").empty()); }},
        {"reconnectPeople", [](OrbitRepository& r) { EXPECT_TRUE(r.reconnectPeople().empty()); }},
        {"deferred", [](OrbitRepository& r) { EXPECT_TRUE(r.deferred().empty()); }},
        {"sendApps", [](OrbitRepository& r) { EXPECT_TRUE(r.sendApps().empty()); }},
        {"cardFields",
         [](OrbitRepository& r) {
             // Ids were asked for, yet the answer has no entry for them, not even a blank one.
             EXPECT_TRUE(r.cardFields({"a", "b"}).empty());
         }},
        {"reconnectStates", [](OrbitRepository& r) { EXPECT_TRUE(r.reconnectStates().empty()); }},
        {"skippedLastTime", [](OrbitRepository& r) { EXPECT_TRUE(r.skippedLastTime().empty()); }},
        {"sessionsCompleted", [](OrbitRepository& r) { EXPECT_EQ(r.sessionsCompleted(), 0); }},
        {"onboardingFlags",
         [](OrbitRepository& r) {
             EXPECT_EQ(r.onboardingFlags(), (OnboardingFlags{true, std::nullopt, 0}));
         }},
        {"myCardsMeta", [](OrbitRepository& r) { EXPECT_EQ(r.myCardsMeta(), MyCardsMeta{}); }},
        {"bookCounts", [](OrbitRepository& r) { EXPECT_EQ(r.bookCounts(Date::now()), PhoneBookCounts{}); }},
        {"unsavedPile", [](OrbitRepository& r) { EXPECT_EQ(r.unsavedPile(), UnsavedPile{}); }},
        {"cardLines", [](OrbitRepository& r) { EXPECT_EQ(r.cardLines("a"), CardLinePrefs{}); }},
        {"reconnectSettings",
         [](OrbitRepository& r) { EXPECT_EQ(r.reconnectSettings(), ReconnectSettings{}); }},
        {"previewHeadStart",
         [](OrbitRepository& r) {
             HeadStartPreview expected;
             // A preview reports the problem inside its result, while importing the same bytes, in
             // the next case, throws.
             expected.verdict = HeadStartPreview::Verdict::unreadable("not supported");
             EXPECT_EQ(r.previewHeadStart(Bytes{1, 2, 3}), expected);
         }},
        {"importHeadStart",
         [](OrbitRepository& r) {
             // Written as try and catch because the error's value is compared, not just its type.
             // ADD_FAILURE covers the path where nothing is thrown; without it, a silent return
             // would pass.
             try {
                 r.importHeadStart(Bytes{1, 2, 3});
                 ADD_FAILURE() << "no error";
             } catch (const OrbitError& error) {
                 EXPECT_EQ(error, OrbitError::badHeadStartFile("not supported"));
             }
         }},
        {"setBusinessKind",
         [](OrbitRepository& r) {
             // This default throws a type of its own, not the UnsupportedOperation that the next
             // test expects.
             EXPECT_THROW(r.setBusinessKind("a", BusinessKind::peer), BusinessKindUnsupported);
         }},
        {"saveWhatsAppChat",
         [](OrbitRepository& r) {
             // Taken before the save, so createdAt can be checked as not earlier without knowing
             // the exact time.
             const auto before = Date::now();
             const auto chat = r.saveWhatsAppChat("https://chat.whatsapp.com/x", "Climbing");
             EXPECT_EQ(chat.link, "https://chat.whatsapp.com/x");
             EXPECT_EQ(chat.name, "Climbing");
             EXPECT_FALSE(chat.starred);
             EXPECT_GE(chat.createdAt, before);
             EXPECT_FALSE(chat.id.empty());
             // Saving the same link and name twice must still give two ids, so an id cannot be
             // derived from them alone.
             EXPECT_NE(chat.id, r.saveWhatsAppChat("https://chat.whatsapp.com/x", "Climbing").id);
             EXPECT_TRUE(r.whatsAppChats().empty()) << "a default store keeps no chat";
         }},
        {"do-nothing setters",
         [](OrbitRepository& r) {
             // Each setter has to return without throwing, so that callers can use it on any
             // store. The values passed differ from the defaults where a read below could reveal
             // that they were kept.
             r.placeFirst("a");
             r.setSendApp("a", SendApp::whatsApp);
             r.deferUnsaved("u");
             r.setCardLines("a", CardLinePrefs{{"company"}, {}, true});
             r.setCardFields(CardFields{3}, {"a"});
             r.setCrewStarred("c", true);
             r.setMyCardsMeta(MyCardsMeta{{}, "a", std::nullopt, std::nullopt});
             r.saveReconnectPick(ReconnectPick{});
             r.forgetSavedContact("a", "card-1");
             r.renameWhatsAppChat("w", "New");
             // Differs from the default {true, nullopt, 0} in all three fields, so the read below
             // would notice if any of them were stored.
             r.setOnboardingFlags(OnboardingFlags{false, "types", 1});
             r.setWhatsAppChatStarred("w", true);
             r.deleteWhatsAppChat("w");
             r.undeferUnsaved("u");
             r.markUnsavedAsked("u");
             r.deferPerson("a");
             r.undefer("a");
             r.useAutoCrewName("c");
             r.setThreadPinned("t", true);
             r.setReconnectSettings(ReconnectSettings{});
             ReconnectPersonState state;
             state.personID = "a";
             r.setReconnectState(state);
             // Nothing was kept.
             EXPECT_EQ(r.cardLines("a"), CardLinePrefs{});
             EXPECT_EQ(r.onboardingFlags(), (OnboardingFlags{true, std::nullopt, 0}));
             EXPECT_TRUE(r.sendApps().empty());
         }},
        {"person", [](OrbitRepository& r) { EXPECT_EQ(r.OrbitRepository::person({}), std::nullopt); }},
    };
    for (const auto& [name, run] : cases) {
        SCOPED_TRACE(name);
        // A fresh store for each case, so that a call recorded in one cannot make the next one
        // fail.
        RecordingRepository repository;
        run(repository);
        EXPECT_TRUE(repository.calls.empty()) << joined(repository.calls);
    }
}

// For these operations an empty answer would mislead the caller, so the default throws an error
// that carries the operation's name.
TEST(OrbitRepositoryDefaultsTest, OperationsWithoutADefaultSayTheStoreDoesNotSupportThem) {
    RecordingRepository repository;
    // The names are the exact texts the error must carry, brackets included.
    // "importHeadStart(file)" is the overload that takes a path; the one that takes bytes throws
    // an OrbitError instead. The last case names the base class to get past the override in
    // RecordingRepository.
    const std::vector<std::pair<std::string, std::function<void()>>> cases{
        {"headSize()", [&] { repository.headSize(); }},
        {"place()", [&] { repository.place("a", Layer::family, Ring::inner); }},
        {"importHeadStart(file)", [&] { repository.importHeadStart(std::filesystem::path("/nowhere")); }},
        {"crewChanges()", [&] { repository.crewChanges(); }},
        {"messageAddresses()", [&] { repository.OrbitRepository::messageAddresses({"a"}); }},
    };
    for (const auto& [operation, run] : cases) {
        SCOPED_TRACE(operation);
        try {
            run();
            ADD_FAILURE() << "no error";
        } catch (const UnsupportedOperation& error) {
            EXPECT_EQ(error.operation(), operation);
            // The message is built from the name, for instance "place() is not supported by this
            // store".
            EXPECT_EQ(std::string(error.what()), operation + " is not supported by this store");
        }
    }
}

TEST(OrbitRepositoryDefaultsTest, PairAgainGivesPairing) {
    RecordingRepository repository;
    EXPECT_EQ(repository.pairAgain(), repository.pairingAnswer);
    // Exactly one entry: pairAgain hands back the answer of a single pairing call and does nothing
    // else to the store.
    EXPECT_EQ(repository.calls, std::vector<std::string>{"pairing"});
}

TEST(OrbitRepositoryDefaultsTest, AddressedSendDropsTheAddresses) {
    RecordingRepository repository;
    // The map of addresses selects the five-argument overload. Its default passes the other four
    // arguments to the store's recordSend, so "+15550100" appears nowhere in the recorded line.
    const auto send = repository.recordSend({"a", "b"}, {{"a", "+15550100"}}, PayloadKind::link, "crew-1",
                                            "https://example.com/x");
    EXPECT_EQ(send.id, "send-1");
    EXPECT_EQ(repository.calls, std::vector<std::string>{"recordSend a,b link crew-1 https://example.com/x"});
}

TEST(OrbitRepositoryDefaultsTest, AddressChoicesComeFromMessageAddressesByCardLabel) {
    RecordingRepository repository;
    repository.addresses = {{"a", "+15550100"}, {"c", "c@example.com"}};
    // Three ids are asked for but "b" has no address. It must be left out of the choices, not
    // given an empty one.
    const auto choices = repository.addressChoices({"a", "b", "c"});
    EXPECT_EQ(choices, (std::map<std::string, AddressChoice>{
                           {"a", {"+15550100", AddressChoice::Rule::cardLabel, std::nullopt}},
                           {"c", {"c@example.com", AddressChoice::Rule::cardLabel, std::nullopt}}}));
    // One call with all the ids, not one call per person.
    EXPECT_EQ(repository.calls, std::vector<std::string>{"messageAddresses a,b,c"});
}

TEST(OrbitRepositoryDefaultsTest, AdoptSavedContactAsksForTheRecordsHandles) {
    RecordingRepository repository;
    repository.matchedPerson = "p-7";
    ContactRecord record;
    record.identifier = "card-1";
    // Each list holds one usable entry and one that must be dropped. "(555) 010-0123" has ten
    // digits and becomes "+15550100123"; "12" is too short to be a phone number.
    record.phones = {"(555) 010-0123", "12"};
    record.emails = {"Ana@Example.com", "not an address"};
    EXPECT_EQ(repository.adoptSavedContact(record), "p-7");
    // Phones come before emails, and the email is lowercased. The card's identifier takes no part
    // in the lookup.
    EXPECT_EQ(repository.calls, std::vector<std::string>{"person phone:+15550100123,email:ana@example.com"});
}

TEST(OrbitRepositoryDefaultsTest, FindPeopleAsksTheClosestPickerWithTheTextAsTyped) {
    RecordingRepository repository;
    // The rows are deliberately not in alphabetical order, so the check below fails if findPeople
    // sorts the ids instead of keeping the picker's order.
    for (const auto* id : {"b", "a"}) {
        PickerRow row;
        row.id = id;
        repository.rows.push_back(row);
    }
    // Three spaces must reach the picker as they are: neither trimmed nor answered early with an
    // empty list.
    EXPECT_EQ(repository.findPeople("   "), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(repository.calls, std::vector<std::string>{"pickerRows [   ] closest unfiltered"});
}

TEST(OrbitRepositoryDefaultsTest, PlacedTallyCountsEachPlacedPersonOnce) {
    RecordingRepository repository;
    // Person "a" gets three entries, one per layer, and "b" gets one below. Four entries must
    // count as two people, so the tally has to go by person id and not by entry.
    for (const auto layer : {Layer::family, Layer::friend_, Layer::business}) {
        repository.entries.push_back(OrbitEntry{Placement("a", layer, Ring::inner), "Ana", false});
    }
    repository.entries.push_back(OrbitEntry{Placement("b", Layer::social, Ring::outer), "Ben", false});
    EXPECT_EQ(repository.placedTally(Date::now()), (PlacedTally{2, 0}));
    // The count comes from a single read of the whole orbit.
    EXPECT_EQ(repository.calls, std::vector<std::string>{"orbit all"});
}

// Builds a crew from just the fields the uniqueness rules look at. Members carry only their
// personID, and missing defaults to 0, which means the crew is complete.
Crew crewNamed(std::string id, std::string name, CrewKind kind, std::vector<std::string> memberIDs,
               std::int64_t missing = 0) {
    Crew crew;
    crew.id = std::move(id);
    crew.name = std::move(name);
    crew.kind = kind;
    crew.missingCount = missing;
    for (auto& memberID : memberIDs) {
        CrewMember member;
        member.personID = std::move(memberID);
        crew.members.push_back(member);
    }
    return crew;
}

TEST(OrbitRepositoryDefaultsTest, SaveCrewCheckedRefusesRepeatsAndSavesTheRest) {
    using Kind = CrewUniqueness::Clash::Kind;
    // Each stored crew stands for one rule: "auto" has a name that does not block others, "gone"
    // has a missing member, "hand" can clash by members or by name, and "smart" can clash by name.
    const std::vector<Crew> crews{
        crewNamed("auto", "Dinner Club", CrewKind::automatic, {"x"}),
        crewNamed("gone", "Old", CrewKind::handPicked, {"c", "d"}, 1),
        crewNamed("hand", "Café  Crew", CrewKind::handPicked, {"a", "b"}),
        crewNamed("smart", "Work", CrewKind::smart, {"e"}),
    };
    struct Case {
        std::string label;
        std::optional<std::string> name;
        std::vector<std::string> members;
        // Holds the kind of clash and the id of the crew it must point to.
        std::optional<std::pair<Kind, std::string>> clash;  // else saved
    };
    // Members compare as a set, so {"b", "a", "a"} equals {"a", "b"}. Names compare after folding,
    // so " cafe CREW " equals "Café  Crew" with its two spaces. A crew with missing members is
    // skipped in the member check, because its known members are not the whole crew.
    const std::vector<Case> cases{
        {"same members in another order", "Anything", {"b", "a", "a"}, std::pair{Kind::sameMembers, "hand"}},
        {"same name but for case, accents and spacing",
         " cafe CREW ",
         {"z"},
         std::pair{Kind::sameName, "hand"}},
        {"a smart crew's name", "work", {"z"}, std::pair{Kind::sameName, "smart"}},
        {"an automatic crew's name alone", "Dinner Club", {"z"}, std::nullopt},
        {"members of a crew with missing members", std::nullopt, {"c", "d"}, std::nullopt},
        {"a blank name", "   ", {"z"}, std::nullopt},
        {"no members", std::nullopt, {}, std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.label);
        RecordingRepository repository;
        repository.existingCrews = crews;
        const auto outcome = repository.saveCrewChecked(test.name, test.members);
        if (test.clash) {
            // ASSERT and not EXPECT, because the lines below dereference the pointer.
            ASSERT_NE(outcome.clash(), nullptr);
            EXPECT_EQ(outcome.clash()->kind, test.clash->first);
            EXPECT_EQ(outcome.clash()->crew.id, test.clash->second);
            EXPECT_EQ(repository.calls, std::vector<std::string>{"crews"}) << "nothing is saved";
        } else {
            ASSERT_NE(outcome.saved(), nullptr);
            EXPECT_EQ(outcome.saved()->id, "new");
            // The crews are read first and the save follows. key() gives nothing for an absent or
            // blank name, so "   " is recorded as "saveCrew - z", while a real name goes through
            // as typed. With neither name nor members the line ends in a space: "saveCrew - ".
            EXPECT_EQ(repository.calls,
                      (std::vector<std::string>{
                          "crews", "saveCrew " + (CrewUniqueness::key(test.name) ? *test.name : "-") + " " +
                                       joined(test.members)}))
                << "a blank name is saved as none";
        }
    }
}

TEST(OrbitRepositoryDefaultsTest, SaveCrewCheckedPassesTheSaveErrorOn) {
    RecordingRepository repository;
    // The return type must be spelled out: the body only throws, so it would otherwise be deduced
    // as void and not fit std::function<Crew()>.
    repository.saved = []() -> Crew { throw OrbitError::invalidCrew("no one to save"); };
    try {
        // existingCrews is empty, so no clash can stop the call before it reaches saveCrew.
        repository.saveCrewChecked("Friends", {});
        ADD_FAILURE() << "no error";
    } catch (const OrbitError& error) {
        EXPECT_EQ(error, OrbitError::invalidCrew("no one to save"));
    }
}

TEST(CrewUniquenessTest, NamesCompareWholeAndSkipTheGivenCrew) {
    const std::string longName = "The Long Saturday Morning Breakfast Club Of Old";  // 47 characters
    const std::vector<Crew> crews{
        crewNamed("long", longName, CrewKind::handPicked, {"a"}),
        crewNamed("empty", "Nobody", CrewKind::handPicked, {}),
        crewNamed("hand", "Ｆｒｉｅｎｄｓ", CrewKind::handPicked, {"b"}),
    };
    // Folding covers outer spaces, a tab inside a run of blanks, letter case, the accent and the
    // full-width first letter, all at once.
    EXPECT_EQ(CrewUniqueness::key("  Ｃafé \t crew "), CrewUniqueness::key("cafe crew"));
    // A name of blanks alone has no key, so it counts as having no name and cannot clash.
    EXPECT_EQ(CrewUniqueness::key(" \n "), std::nullopt);
    EXPECT_EQ(CrewUniqueness::key(longName)->size(), 40u) << "a new name counts to its first 40 characters";
    // The 40 characters end right after "Club", while the stored name goes on with " Of Old".
    // Cutting the stored name as well would turn this into a match.
    EXPECT_EQ(CrewUniqueness::sameName(longName.substr(0, 40), crews), std::nullopt)
        << "the stored name is compared whole";
    EXPECT_EQ(CrewUniqueness::sameName("friends", crews)->id, "hand") << "width folded";
    // The last argument is the id of a crew to leave out, so a crew can be checked against the
    // others without clashing with itself.
    EXPECT_EQ(CrewUniqueness::sameName("friends", crews, std::string("hand")), std::nullopt);
    EXPECT_EQ(CrewUniqueness::sameMembers({}, crews), std::nullopt) << "no ids never match a crew of no one";
    // Both rules apply here: {"a"} are the members of "long", and "Friends" is the name of "hand".
    // Only one clash is returned, so the order of the checks decides which one the caller sees.
    auto both = CrewUniqueness::clash("Friends", {"a"}, crews);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->kind, CrewUniqueness::Clash::Kind::sameMembers) << "members are reported before names";
    EXPECT_EQ(both->crew.id, "long");
    EXPECT_EQ(CrewUniqueness::clash("New", {"z"}, crews), std::nullopt);
}

TEST(CrewChangeStreamTest, GivesEveryChangeInOrderOnce) {
    CrewChangeStream stream;
    // An empty stream answers nullopt at once; it does not wait for a change.
    EXPECT_EQ(stream.next(), std::nullopt);
    stream.send({CrewChange::Kind::saved, "a"});
    stream.send({CrewChange::Kind::deleted, "b"});
    EXPECT_EQ(stream.next(), (CrewChange{CrewChange::Kind::saved, "a"}));
    EXPECT_EQ(stream.next(), (CrewChange{CrewChange::Kind::deleted, "b"}));
    // Reading takes a change out of the stream, so after two sends and two reads it is empty
    // again.
    EXPECT_EQ(stream.next(), std::nullopt);
}

TEST(CrewChangeBroadcasterTest, EveryHeldStreamGetsEveryLaterChange) {
    CrewChangeBroadcaster broadcaster;
    // Sent with no stream open, so it must vanish. If the broadcaster replayed old changes, the
    // first next() in the loop would return this one.
    broadcaster.send({CrewChange::Kind::saved, "before anyone listens"});
    auto first = broadcaster.stream();
    auto second = broadcaster.stream();
    broadcaster.send({CrewChange::Kind::saved, "a"});
    broadcaster.send({CrewChange::Kind::updated, "b"});
    // Each stream has its own queue: reading first to its end must leave both changes waiting in
    // second. The raw pointers take no ownership, so the reset below really drops the stream.
    for (auto* stream : {first.get(), second.get()}) {
        EXPECT_EQ(stream->next(), (CrewChange{CrewChange::Kind::saved, "a"}));
        EXPECT_EQ(stream->next(), (CrewChange{CrewChange::Kind::updated, "b"}));
        EXPECT_EQ(stream->next(), std::nullopt);
    }
    // The caller owns the stream. The broadcaster must not keep it alive, or the count would stay
    // at 2.
    second.reset();
    EXPECT_EQ(broadcaster.streamCount(), 1u) << "a dropped stream ends";
    broadcaster.send({CrewChange::Kind::deleted, "c"});
    EXPECT_EQ(first->next(), (CrewChange{CrewChange::Kind::deleted, "c"}));
    // A stream may outlive its broadcaster.
    auto kept = std::make_unique<CrewChangeBroadcaster>();
    auto orphan = kept->stream();
    // With the broadcaster gone, reading the orphan must not reach back into it; the stream just
    // reports that it has nothing.
    kept.reset();
    EXPECT_EQ(orphan->next(), std::nullopt);
}

TEST(OrbitLifecycleTest, EachCallPostsItsNoticeOnce) {
    // This center is shared by the whole process, and the observers capture local counters by
    // reference. They must be removed before the test returns, or a later notice would write to
    // dead variables.
    auto& center = NotificationCenter::defaultCenter();
    int suspended = 0, resumed = 0;
    auto a = center.observe(std::string(OrbitLifecycle::suspend), [&] { ++suspended; });
    auto b = center.observe(std::string(OrbitLifecycle::resume), [&] { ++resumed; });
    // The counters are read without any waiting, so a notice has to reach its observers before the
    // call returns.
    OrbitLifecycle::suspendStore();
    OrbitLifecycle::suspendStore();
    OrbitLifecycle::resumeStore();
    center.remove(a);
    center.remove(b);
    // Posted after both observers are gone, so resumed must stay at 1.
    OrbitLifecycle::resumeStore();
    EXPECT_EQ(suspended, 2);
    EXPECT_EQ(resumed, 1);
}

}  // namespace orbit_repository_test
}  // namespace plimsy

/*
 * Exercises the contacts and calendar sources against a real Evolution Data Server, and against a
 * bus where none can be reached. The fixture holds its own registry and clients, apart from those
 * of the source under test: a test writes cards or events through the fixture, then reads them
 * back through the source. Fixture tests are skipped unless the environment marks the service as
 * private. Cards outlive a test unless it removes them, so the contact tests delete what they add.
 * The last test checks attendee addresses alone and needs no service.
 */
#include "people/evolution/evolution_calendar_source.h"
#include "people/evolution/evolution_contacts_source.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <libebook/libebook.h>
#include <libecal/libecal.h>
#pragma GCC diagnostic pop

#include "people/evolution/evolution_error.h"

namespace plimsy {
namespace evolution_sources_test {

using Ids = std::vector<std::string>;

// Only a service started for the tests (scripts/with-test-services) is written to.
bool privateServiceRuns() {
    // An unset variable and values other than exactly "1" both count as no, so tests that write
    // must be switched on deliberately.
    const char* flag = std::getenv("PLIMSY_EVOLUTION");
    return flag && std::string(flag) == "1";
}

// Holds text that GLib allocated, which must go back through g_free and not delete.
struct OwnedUri {
    gchar* text;
    ~OwnedUri() { g_free(text); }
};

// Fails the test with the service's message.
void check(gboolean ok, GError* error) {
    // ASSERT_TRUE returns from the function it stands in and so needs one returning void. Helpers
    // that answer a value, such as addContact, can therefore assert only through this function,
    // and they carry on after a failure.
    ASSERT_TRUE(ok) << (error ? error->message : "failed");
}

TEST(EvolutionSources, WithoutAServiceAccessIsNotAvailable) {
    // In a fresh process whose session bus leads nowhere.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, so the changed bus address never reaches the other tests.
    // The "threadsafe" style starts the program afresh instead of merely forking, so the child
    // inherits no open bus connection. The exit code is the whole verdict: 0 when each expectation
    // held, 1 otherwise.
    EXPECT_EXIT(
        {
            setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/plimsy-bus", 1);
            EvolutionContactsSource contacts;
            EvolutionCalendarSource calendar("UTC");
            bool ok = contacts.access() == ContactsAccess::denied &&
                      contacts.requestAccess() == ContactsAccess::denied &&
                      calendar.access() == CalendarAccess::denied && !contacts.currentHistoryToken();
            auto changes = contacts.changes(std::nullopt);
            ok = ok && changes.error && !changes.error->empty() && !changes.token && changes.isEmpty();
            try {
                contacts.identifiers();
                // Reached only if the read returned instead of throwing, which fails the test.
                ok = false;
            } catch (const EvolutionError&) {
                // expected: the source refuses
            }
            try {
                calendar.events(Date{0}, Date{1e9});
                ok = false;
            } catch (const EvolutionError&) {
                // expected: the source refuses
            }
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Gives each test a registry connection, clients of the built-in book and calendar made on first
// use, and helpers that write through them. The pointers the helpers hand out are borrowed;
// TearDown releases them.
class EvolutionService : public ::testing::Test {
protected:
    void SetUp() override {
        // Checked before connecting, so that without the flag nothing touches the user's own
        // address book or calendar.
        if (!privateServiceRuns())
            GTEST_SKIP() << "no private Evolution Data Server: run under scripts/with-test-services";
        GError* error = nullptr;
        registry_ = e_source_registry_new_sync(nullptr, &error);
        if (!registry_) {
            // The message is copied out first because g_clear_error frees it.
            std::string reason = error ? error->message : "no registry";
            g_clear_error(&error);
            GTEST_SKIP() << "Evolution Data Server did not start: " << reason;
        }
    }
    void TearDown() override {
        // GoogleTest calls TearDown after a skipped SetUp too, and a test may use only one of the
        // clients, so each pointer can still be null here.
        if (book_) g_object_unref(book_);
        if (calendar_) g_object_unref(calendar_);
        if (registry_) g_object_unref(registry_);
    }

    EBookClient* book() {
        if (!book_) {
            ESource* source = e_source_registry_ref_builtin_address_book(registry_);
            GError* error = nullptr;
            // The timeout of -1 means not waiting for the book to report itself connected, which a
            // local book never does.
            book_ =
                E_BOOK_CLIENT(e_book_client_connect_sync(source, static_cast<guint32>(-1), nullptr, &error));
            // The ref_ call handed over a reference, which must be dropped here; the client holds
            // its own.
            g_object_unref(source);
            EXPECT_TRUE(book_) << (error ? error->message : "");
            g_clear_error(&error);
        }
        return book_;
    }

    ECalClient* calendar() {
        if (!calendar_) {
            ESource* source = e_source_registry_ref_builtin_calendar(registry_);
            GError* error = nullptr;
            calendar_ = E_CAL_CLIENT(e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS,
                                                               static_cast<guint32>(-1), nullptr, &error));
            g_object_unref(source);
            EXPECT_TRUE(calendar_) << (error ? error->message : "");
            g_clear_error(&error);
        }
        return calendar_;
    }

    // The uid is copied into a string before the source is released, since the source owns the
    // text.
    std::string builtinBookUid() {
        ESource* source = e_source_registry_ref_builtin_address_book(registry_);
        std::string uid = e_source_get_uid(source);
        g_object_unref(source);
        return uid;
    }

    // Adds a vCard to the built-in book and answers the contact's id as the source names it.
    std::string addContact(const std::string& vcard) {
        EContact* contact = e_contact_new_from_vcard(vcard.c_str());
        gchar* uid = nullptr;
        GError* error = nullptr;
        check(e_book_client_add_contact_sync(book(), contact, E_BOOK_OPERATION_FLAG_NONE, &uid, nullptr,
                                             &error),
              error);
        g_clear_error(&error);
        g_object_unref(contact);
        // Builds the same form of id as the source does: book "b" and card "c" give "b/c". If the
        // add failed, uid is still null and the id ends at the slash.
        std::string id = builtinBookUid() + "/" + (uid ? uid : "");
        g_free(uid);
        return id;
    }

    // Reads the stored card, alters one field and writes the whole card back, so its other fields
    // stay as they were.
    void changeGivenName(const std::string& id, const char* given) {
        // Cuts at the first slash, so "b/c/d" gives card "c/d". An id without a slash is taken
        // whole, as npos + 1 wraps to 0.
        std::string uid = id.substr(id.find('/') + 1);
        EContact* contact = nullptr;
        GError* error = nullptr;
        check(e_book_client_get_contact_sync(book(), uid.c_str(), &contact, nullptr, &error), error);
        e_contact_set(contact, E_CONTACT_GIVEN_NAME, given);
        check(e_book_client_modify_contact_sync(book(), contact, E_BOOK_OPERATION_FLAG_NONE, nullptr, &error),
              error);
        g_clear_error(&error);
        g_object_unref(contact);
    }

    // Takes the full id that addContact answered. The fixture drops only references at the end, so
    // a card stays in the book until this is called.
    void removeContact(const std::string& id) {
        std::string uid = id.substr(id.find('/') + 1);
        GError* error = nullptr;
        check(e_book_client_remove_contact_by_uid_sync(book(), uid.c_str(), E_BOOK_OPERATION_FLAG_NONE,
                                                       nullptr, &error),
              error);
        g_clear_error(&error);
    }

    // With create false the event must already exist: the service finds it by the UID inside the
    // text and replaces it.
    void putEvent(const std::string& text, bool create) {
        ICalComponent* component = i_cal_component_new_from_string(text.c_str());
        ASSERT_TRUE(component) << text;
        GError* error = nullptr;
        if (create) {
            gchar* uid = nullptr;
            check(e_cal_client_create_object_sync(calendar(), component, E_CAL_OPERATION_FLAG_NONE, &uid,
                                                  nullptr, &error),
                  error);
            g_free(uid);
        } else {
            // MOD_ALL applies the change to the whole series, not to a single occurrence.
            check(e_cal_client_modify_object_sync(calendar(), component, E_CAL_OBJ_MOD_ALL,
                                                  E_CAL_OPERATION_FLAG_NONE, nullptr, &error),
                  error);
        }
        g_clear_error(&error);
        g_object_unref(component);
    }

    // Registers an account address for the desktop's user, by which the calendar source can tell
    // which attendee is the user.
    void addMailIdentity(const char* address) {
        GError* error = nullptr;
        ESource* source = e_source_new(nullptr, nullptr, &error);
        ASSERT_TRUE(source);
        e_source_set_display_name(source, "Me");
        // The extension is created on first request and belongs to the source, so it is not
        // released separately.
        auto* identity = static_cast<ESourceMailIdentity*>(
            e_source_get_extension(source, E_SOURCE_EXTENSION_MAIL_IDENTITY));
        e_source_mail_identity_set_address(identity, address);
        // Until this commit the source exists only in this process and the service knows nothing
        // of it.
        check(e_source_registry_commit_source_sync(registry_, source, nullptr, &error), error);
        g_clear_error(&error);
        g_object_unref(source);
    }

    // Null until SetUp or first use; each holds one reference, released in TearDown.
    ESourceRegistry* registry_ = nullptr;
    EBookClient* book_ = nullptr;
    ECalClient* calendar_ = nullptr;
};

// Follows two cards through add, change and removal, passing each read's token on to the next
// read. The steps depend on this order, because each expected difference is measured from the
// token before it.
TEST_F(EvolutionService, ContactsReadAndChangeHistory) {
    EvolutionContactsSource source;
    ASSERT_EQ(source.access(), ContactsAccess::full);
    auto containers = source.containers();
    auto builtin = std::find_if(containers.begin(), containers.end(),
                                [&](const auto& c) { return c.identifier == builtinBookUid(); });
    ASSERT_NE(builtin, containers.end());
    EXPECT_EQ(builtin->type, SourceAccountType::local);

    // Taken before the cards are added, and used again near the end: reading changes does not use
    // a token up.
    auto start = source.currentHistoryToken();
    ASSERT_TRUE(start);
    std::string ann = addContact(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Lark\r\nN:Lark;Ann;Beth;;Jr.\r\nNICKNAME:Annie\r\n"
        "ORG:Lark Works\r\nTITLE:Partner\r\nTEL;TYPE=CELL:406-555-0101\r\nTEL:406-555-0102\r\n"
        "EMAIL;TYPE=WORK:ann@lark.example\r\nURL:https://lark.example\r\nX-EVOLUTION-SPOUSE:Bo Lark\r\n"
        "PHOTO;ENCODING=b;TYPE=PNG:iVBORw0KGgo=\r\nEND:VCARD\r\n");
    std::string cy = addContact("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Cy Moss\r\nN:Moss;Cy;;;\r\nEND:VCARD\r\n");

    auto afterAdd = source.changes(start);
    EXPECT_EQ(afterAdd.error, std::nullopt);
    EXPECT_THAT(afterAdd.addedOrUpdated, ::testing::UnorderedElementsAre(ann, cy));
    EXPECT_TRUE(afterAdd.deleted.empty());
    // Comparing with the snapshot just taken finds no differences.
    EXPECT_TRUE(source.changes(afterAdd.token).isEmpty());
    auto ids = source.identifiers();
    EXPECT_NE(std::find(ids.begin(), ids.end(), ann), ids.end());

    // Asks for one real card twice, a missing card in a real book and a card in a missing book.
    // One record comes back: unknown ids are passed over without an error, and a repeated id is
    // answered once.
    auto records = source.records({ann, builtinBookUid() + "/no-such-contact", "no-such-book/x", ann});
    ASSERT_EQ(records.size(), 1u);
    const ContactRecord& r = records[0];
    EXPECT_EQ(r.identifier, ann);
    EXPECT_EQ(r.givenName, "Ann");
    EXPECT_EQ(r.familyName, "Lark");
    EXPECT_EQ(r.middleName, "Beth");
    EXPECT_EQ(r.nameSuffix, "Jr.");
    EXPECT_EQ(r.nickname, "Annie");
    EXPECT_EQ(r.organization, "Lark Works");
    EXPECT_EQ(r.jobTitle, "Partner");
    EXPECT_EQ(r.phones, (Ids{"406-555-0101", "406-555-0102"}));
    // Labels run parallel to the phones, so a number without a TYPE keeps its place with an empty
    // label. Here the TYPE stays raw, "CELL", while reachHandles below turns it into "mobile" and
    // gives no label for the second number.
    EXPECT_EQ(r.phoneLabels, (Ids{"CELL", ""}));
    EXPECT_EQ(r.emails, Ids{"ann@lark.example"});
    EXPECT_EQ(r.urlCount, 1);
    EXPECT_EQ(r.relatedNames, (std::vector<RelatedName>{{"spouse", "Bo Lark"}}));
    EXPECT_TRUE(r.hasImage);
    EXPECT_EQ(r.createdAt, std::nullopt);
    EXPECT_TRUE(source.records({}).empty());

    EXPECT_EQ(source.thumbnail(ann), (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
    EXPECT_EQ(source.thumbnail(cy), std::nullopt);
    EXPECT_EQ(source.reachHandles(ann),
              (std::vector<ReachHandle>{{ReachHandle::Kind::phone, "mobile", "406-555-0101"},
                                        {ReachHandle::Kind::phone, std::nullopt, "406-555-0102"},
                                        {ReachHandle::Kind::email, "work", "ann@lark.example"}}));

    changeGivenName(ann, "Anne");
    auto afterChange = source.changes(afterAdd.token);
    // Cy's card is unchanged since that token, so only Ann's id is reported.
    EXPECT_EQ(afterChange.addedOrUpdated, Ids{ann});
    EXPECT_EQ(source.records({ann})[0].givenName, "Anne");

    removeContact(cy);
    auto afterRemove = source.changes(afterChange.token);
    EXPECT_TRUE(afterRemove.addedOrUpdated.empty());
    EXPECT_EQ(afterRemove.deleted, Ids{cy});
    // Added and removed again since the start: the caller never knew it, nothing to report.
    auto sinceStart = source.changes(start);
    // Ann was both added and renamed since the start, yet her id appears once.
    EXPECT_EQ(sinceStart.addedOrUpdated, Ids{ann});
    EXPECT_TRUE(sinceStart.deleted.empty());

    auto reset = source.changes(bytesOf("not a token"));
    // With no snapshot to compare with, the caller is told to drop all it holds and is given the
    // present contacts as added. Only Ann's presence is checked, since the book may hold other
    // cards.
    EXPECT_TRUE(reset.dropEverything);
    EXPECT_NE(std::find(reset.addedOrUpdated.begin(), reset.addedOrUpdated.end(), ann),
              reset.addedOrUpdated.end());
    removeContact(ann);
}

// The first address has a street alone, the second also a locality and region, which are the
// fourth and fifth parts of an ADR value.
TEST_F(EvolutionService, PostalPlacesInCardOrder) {
    EvolutionContactsSource source;
    std::string dee = addContact(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Dee Poe\r\nN:Poe;Dee;;;\r\nADR;TYPE=HOME:;;1 Elm St;;;;\r\n"
        "ADR;TYPE=WORK:;;2 Oak Ave;Missoula;Montana;59801;USA\r\nEND:VCARD\r\n");
    std::string eve = addContact("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Eve Poe\r\nN:Poe;Eve;;;\r\nEND:VCARD\r\n");
    auto places = source.postalPlaces({dee, eve, "no-such-book/x"});
    // Checked before places[dee] below, because operator[] would insert an entry for a missing key
    // and change the count.
    EXPECT_EQ(places.size(), 1u) << "a contact without an address is left out";
    // The address without a locality or region still yields an empty pair, so places line up with
    // the card's addresses.
    EXPECT_EQ(places[dee], (std::vector<PostalPlace>{{"", ""}, {"Missoula", "Montana"}}));
    removeContact(dee);
    removeContact(eve);
}

// A photo given as a file link is read only when the file lies in the service's own data folder.
TEST_F(EvolutionService, PhotoLinksStayInsideTheService) {
    namespace fs = std::filesystem;
    const std::string png("\x89PNG\r\n\x1a\n", 8);
    fs::path inside = fs::path(g_get_user_data_dir()) / "evolution" / "plimsy-test" / "inside.png";
    fs::path outside = fs::path(g_get_user_data_dir()) / "elsewhere.png";
    fs::create_directories(inside.parent_path());
    // Both files exist and hold the same bytes, so only their location can explain a different
    // answer.
    for (const auto& file : {inside, outside}) std::ofstream(file, std::ios::binary) << png;
    auto withPhoto = [&](const fs::path& file) {
        // The guard must outlive the return expression, which copies the text into the vCard
        // before the guard frees it.
        OwnedUri uri{g_filename_to_uri(file.c_str(), nullptr, nullptr)};
        return addContact("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:P Q\r\nN:Q;P;;;\r\nPHOTO;VALUE=uri:" +
                          std::string(uri.text) + "\r\nEND:VCARD\r\n");
    };
    std::string good = withPhoto(inside);
    std::string bad = withPhoto(outside);
    EvolutionContactsSource source;
    EXPECT_EQ(source.thumbnail(good), bytesOf(png));
    EXPECT_EQ(source.thumbnail(bad), std::nullopt);
    // The record still reports an image, because the card has a PHOTO even though its bytes are
    // not handed out.
    EXPECT_TRUE(source.records({bad})[0].hasImage);
    removeContact(good);
    removeContact(bad);
}

TEST_F(EvolutionService, CalendarOccurrencesWithAttendees) {
    // Committed before the source is made and the events are read, so the user's address is known
    // by then.
    addMailIdentity("robin@quill.example");
    // The start carries its own separator, so a caller can add parameters: ":20261007T160000Z" for
    // a time, ";VALUE=DATE:20261010" for a whole day.
    auto event = [](const std::string& uid, const std::string& start, const std::string& extra) {
        return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20261001T000000Z\r\nDTSTART" + start +
               "\r\nSUMMARY:x\r\n" + extra + "END:VEVENT\r\n";
    };
    // The organizer's address differs from the identity in case only and must still match it. The
    // others cover an upper-case scheme with an escaped @, a room, a telephone and a web address
    // that is neither mail nor phone.
    const std::string people =
        "ORGANIZER;CN=Robin Quill:mailto:Robin@Quill.example\r\n"
        "ATTENDEE;CN=Robin Quill:mailto:robin@quill.example\r\n"
        "ATTENDEE;CN=Ann Lark:MAILTO:ann%40lark.example\r\n"
        "ATTENDEE;CUTYPE=ROOM;CN=Room 4:mailto:room4@quill.example\r\n"
        "ATTENDEE;CUTYPE=UNKNOWN:tel:+1-406-555-0104\r\n"
        "ATTENDEE;CN=Web:https://lark.example/bo\r\n";
    putEvent(event("meeting", ":20261007T160000Z", people), true);
    putEvent(event("alone", ":20261007T170000Z", ""), true);
    putEvent(event("weekly", ":20261005T090000Z",
                   "RRULE:FREQ=WEEKLY;COUNT=3\r\nATTENDEE;CN=Cy Moss:mailto:cy@moss.example\r\n"),
             true);
    putEvent(event("holiday", ";VALUE=DATE:20261010", "ATTENDEE;CN=Cy Moss:mailto:cy@moss.example\r\n"),
             true);

    EvolutionCalendarSource source("America/Denver");
    ASSERT_EQ(source.access(), CalendarAccess::full);
    Date from = dateFromCivil({{2026, 10, 1}, 0, 0, 0}, "UTC");
    Date to = dateFromCivil({{2026, 10, 31}, 0, 0, 0}, "UTC");
    auto events = source.events(from, to);

    // Matches on start as well as id, since the occurrences of a series share one id. The result
    // points into events and is stale once events is assigned again; the lambda itself sees the
    // new list, as it captures by reference.
    auto find = [&](const std::string& id, Date start) -> const CalendarEventRecord* {
        for (const auto& e : events) {
            if (e.identifier == id && e.start == start) return &e;
        }
        return nullptr;
    };
    // One meeting, three weekly occurrences and one holiday make five.
    EXPECT_EQ(events.size(), 5u);  // "alone" has no attendees
    const auto* meeting = find("meeting", dateFromCivil({{2026, 10, 7}, 16, 0, 0}, "UTC"));
    ASSERT_TRUE(meeting);
    EXPECT_TRUE(meeting->organizerIsCurrentUser);
    EXPECT_FALSE(meeting->isRecurring);
    EXPECT_FALSE(meeting->isAllDay);
    std::vector<CalendarAttendee> expected{
        {"Robin Quill", "robin@quill.example", std::nullopt, true, true},
        {"Ann Lark", "ann@lark.example", std::nullopt, false, true},
        {"Room 4", "room4@quill.example", std::nullopt, false, false},
        {std::nullopt, std::nullopt, "+1-406-555-0104", false, true},
        {"Web", std::nullopt, std::nullopt, false, true},
    };
    EXPECT_EQ(meeting->attendees, expected);

    // COUNT=3 from 5 October gives the 5th, 12th and 19th, all inside the window.
    for (int day : {5, 12, 19}) {
        const auto* weekly = find("weekly", dateFromCivil({{2026, 10, day}, 9, 0, 0}, "UTC"));
        ASSERT_TRUE(weekly) << day;
        EXPECT_TRUE(weekly->isRecurring);
        EXPECT_FALSE(weekly->memberIsOn());
    }
    // A whole-day event has no zone of its own, so it starts at midnight in the source's zone:
    // 06:00 UTC for Denver in October.
    const auto* holiday = find("holiday", dateFromCivil({{2026, 10, 10}, 0, 0, 0}, "America/Denver"));
    ASSERT_TRUE(holiday);
    EXPECT_TRUE(holiday->isAllDay);

    // A changed event reads as changed.
    putEvent(event("meeting", ":20261008T160000Z", people), false);
    events = source.events(from, to);
    EXPECT_TRUE(find("meeting", dateFromCivil({{2026, 10, 8}, 16, 0, 0}, "UTC")));
    // The old start must be gone, which shows the event was moved and not copied.
    EXPECT_FALSE(find("meeting", dateFromCivil({{2026, 10, 7}, 16, 0, 0}, "UTC")));
}

// Checks the parsing of a single attendee without a service.
TEST(EvolutionCalendar, AttendeeAddresses) {
    struct Case {
        const char* address;
        const char* type;
        std::optional<std::string> email;
        std::optional<std::string> phone;
        bool isPerson;
    };
    for (const auto& c : {
             // Schemes and types match in any case. An empty address gives no email, a malformed
             // escape such as %ZZ leaves the text as it was, and %20 becomes a space. Groups and
             // resources are not persons, while an empty type counts as one.
             Case{"MailTo:ann@lark.example", "", "ann@lark.example", std::nullopt, true},
             Case{"mailto:", "", std::nullopt, std::nullopt, true},
             Case{"mailto:a%ZZb@x.example", "", "a%ZZb@x.example", std::nullopt, true},
             Case{"TEL:+1%20406", "group", std::nullopt, "+1 406", false},
             Case{"no scheme", "RESOURCE", std::nullopt, std::nullopt, false},
             Case{"https://x.example", "INDIVIDUAL", std::nullopt, std::nullopt, true},
         }) {
        auto attendee = calendarAttendee(std::nullopt, c.address, c.type, false);
        EXPECT_EQ(attendee.email, c.email) << c.address;
        EXPECT_EQ(attendee.phone, c.phone) << c.address;
        EXPECT_EQ(attendee.isPerson, c.isPerson) << c.address;
    }
}

}  // namespace evolution_sources_test
}  // namespace plimsy

// The phone's people store held wholly in memory: built from a sample book or a sample address
// book, it ranks the people, hands out placing cards, records placements, sessions and
// start-overs, and persists nothing.
//
// One mutex guards the whole state. Every public operation takes the lock once and runs a
// private body; bodies call each other, never the public operations, so nothing locks twice.
// The one exception is the area-code step of the placing queue: it asks the store's public
// operations, so nextBatch() releases the lock while that step runs and reads the placing
// state afresh afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/cards/message_address.h"
#include "people/contacts/source_access.h"
#include "people/headstart/group_threads.h"
#include "people/headstart/head_start_merge.h"
#include "people/headstart/head_start_preview.h"
#include "people/headstart/pairing.h"
#include "people/headstart/refresh_report.h"
#include "people/headstart/refresh_reports.h"
#include "people/labels/tags_repository.h"
#include "people/labels/tags_state.h"
#include "people/linkedin/linkedin_person_reason.h"
#include "people/linkedin/linkedin_row.h"
#include "people/model/contact_record.h"
#include "people/model/person_context.h"
#include "people/model/placement.h"
#include "people/model/signal_totals.h"
#include "people/orbit/calendar_aggregate.h"
#include "people/orbit/kind_rules.h"
#include "people/orbit/member_facts.h"
#include "people/orbit/orbit_pipeline.h"
#include "people/outreach/reconnect_everywhere_store.h"
#include "people/placing/place_order.h"
#include "people/placing/place_order_linkedin.h"
#include "people/plans/plans_repository.h"
#include "people/reconnect/reconnect_records.h"
#include "people/reconnect/reconnect_settings.h"
#include "people/reconnect/send_app.h"
#include "people/repository/card_choices.h"
#include "people/repository/crew.h"
#include "people/repository/crew_change_broadcaster.h"
#include "people/repository/imports.h"
#include "people/repository/orbit_entries.h"
#include "people/repository/orbit_repository.h"
#include "people/repository/picker.h"
#include "people/repository/place_exceptions_repository.h"
#include "people/repository/placed_tally.h"
#include "people/repository/progress.h"
#include "people/repository/queue_card.h"
#include "people/repository/reach.h"
#include "people/repository/reconnect_reasons_repository.h"
#include "people/repository/save_to_account.h"
#include "people/repository/unsaved_pile.h"
#include "people/repository/whatsapp_chat.h"
#include "people/samples/synthetic_address_book.h"
#include "people/samples/synthetic_book.h"
#include "people/store/store_text.h"
#include "people/store/test_counts.h"
#include "people/sync/book_counts.h"

namespace plimsy {

class InMemoryOrbitRepository : public OrbitRepository,
                                public TagsRepository,
                                public ContextRepository,
                                public ReconnectReasonsRepository,
                                public PlaceExceptionsRepository,
                                public TestCountsSource,
                                public PlaceOrderLinkedInReading,
                                public PlansRepository,
                                public ReconnectEverywhereRepository {
public:
    using Clock = std::function<Date()>;

    // What the orbit pipeline runs from in a store built from an address book.
    struct PipelineSeed {
        std::map<std::string, ContactRecord> records;
        std::map<std::string, SignalTotals> signals;  // the phone side's
        std::map<std::string, SignalTotals> mac;      // the Mac's, from a head start
        std::vector<std::string> ids;                 // book order
        MemberFacts member;
        std::set<std::string> restored;
        std::set<std::string> markedSelf;
        Calendar calendar;
    };

    // The four fields of the placing queue.
    struct Queue {
        std::map<std::string, QueueCard> cards;
        std::vector<std::string> order;
        std::map<std::string, ExcludedEntry> exclusions;
        std::int64_t head = 0;
    };

    // People marked as no longer living (by contact identifier) and added to reconnect by hand.
    struct PlaceExceptionsState {
        std::set<std::string> noLongerLiving;
        std::vector<std::string> byHand;
    };

    // A recorded send.
    struct SendRow {
        std::string id;
        std::optional<std::string> crewID;  // cleared when the crew is deleted
        Date at;
        PayloadKind kind = PayloadKind::photo;
        std::vector<std::string> recipients;  // contact keys, in the order of the send
        std::optional<std::string> linkKey;
        std::map<std::string, std::string> addresses;  // contact key to normalised address
    };

    // How a crew row names one member: by contact key only; the person id it had then is kept
    // for information.
    struct MemberRef {
        std::optional<std::string> pid;
        std::string cid;
        bool operator==(const MemberRef&) const = default;
    };

    // A stored crew. The Crew values handed out are derived from it at every reading.
    struct CrewRow {
        std::string id;
        std::string name;
        CrewKind kind = CrewKind::handPicked;
        std::vector<MemberRef> members;      // empty for a smart crew
        std::optional<PeopleFilter> filter;  // a smart crew's only
        bool show = true;
        std::optional<std::string> whatsApp;
        Date created;
        std::optional<Date> lastSent;
        bool nameIsAuto = false;
        bool starred = false;
    };

    // The user's choices about one unsaved number.
    struct UnsavedChoice {
        std::optional<Date> deferred;
        std::optional<Date> asked;
    };

    // All reconnect data of the store.
    struct ReconnectFakeState {
        ReconnectSettings settings;
        std::map<std::string, ReconnectPersonState> states;  // never an empty state
        std::map<std::string, ReconnectPick> picks;          // by "day|position"
        std::map<std::string, Date> macLastTexted;           // replaces the Mac's last text
        std::map<std::string, Date> lastSend;                // further last sends
    };

    // The demonstration save-to accounts of a store without a pipeline seed.
    static constexpr std::string_view demoICloud = "synthetic-icloud";
    static constexpr std::string_view demoWork = "synthetic-work";
    static constexpr std::string_view demoLocal = "synthetic-local";
    static constexpr std::string_view demoWorkDomain = "example.com";
    static constexpr std::string_view demoWorkName = "Address Book";
    // How far back recentSends() and the picker's month look, and the picker's 90 days.
    static constexpr double recentSendSeconds = 2'592'000;
    static constexpr double ninetyDaySeconds = 7'776'000;

    // The phone's own pin of a group thread and the Mac's pin it overrode.
    struct PhonePin {
        bool on = false;
        bool macSeen = false;
    };

    // One person of the city candidates' source: id, display name and phones.
    struct PhoneRow {
        std::string personID;
        std::string displayName;
        std::vector<LabeledPhone> phones;
        bool operator==(const PhoneRow&) const = default;
    };

    // The start-over window: 30 days.
    static constexpr double startOverUndoSeconds = 2'592'000;

    // From a sample book: the queue follows the book; without a head size, the head is every
    // person not left out, at least 1. A negative head size counts as 0.
    InMemoryOrbitRepository(const SyntheticBook& book, std::optional<std::int64_t> headSize, Clock now);
    // From a sample address book run through the pipeline; without a clock, time stands at the
    // book's today.
    InMemoryOrbitRepository(const SyntheticAddressBook& addressBook, Clock now, const Calendar& calendar);

    // The queue of a seed: the ranked people, then those the pipeline leaves out.
    static Queue buildQueue(const PipelineSeed& seed, const std::optional<MemberName>& name, DayNumber today);
    // The pipeline's output over the seed, for the day.
    static OrbitPipeline::Output rankedPeople(const PipelineSeed& seed,
                                              const std::optional<std::string>& given,
                                              const std::optional<std::string>& family, DayNumber today,
                                              bool ignoringPhoneSignals);
    // Since when the person has been in the contacts, by the most real source the run allows.
    static std::optional<Date> inContactsSince(const std::string& personID, const PipelineSeed& seed,
                                               const OrbitPipeline::Output& output);

    // --- Placing queue and head counts ---
    std::int64_t headSize() override;
    std::int64_t placedCount() override;
    void setBookCounts(const PhoneBookCounts& counts);
    PhoneBookCounts bookCounts(Date now) override;
    PlacedTally placedTally(Date since) override;
    std::vector<QueueCard> nextBatch(std::int64_t size) override;
    void setPlaceOrderLinkedInRows(const std::vector<LinkedInRow>& rows);
    std::vector<std::string> linkedInPlaceLeads() override;
    std::set<std::string> skippedLastTime() override;
    std::vector<std::string> headStartPeople() override;
    std::vector<PhoneRow> phoneRows();

    // --- Lookups and views ---
    bool isKnownPerson(const std::string& personID);
    bool isUnplaced(const std::string& personID);
    std::set<std::string> addressKeys(const std::string& personID);
    std::string contactIdentifier(const std::string& personID);
    std::optional<DayNumber> lastTouchDay(const std::string& personID);
    std::optional<DayNumber> lastTouchDayByNumber(const std::string& personID);
    std::optional<MemberName> selfCardName();
    MyCardsMeta myCardsMeta() override;
    void setMyCardsMeta(const MyCardsMeta& meta) override;
    std::optional<std::string> person(const std::vector<NormalizedHandle>& matching) override;
    std::optional<QueueCard> card(const std::string& personID) override;
    std::vector<Placement> placements(const std::string& personID) override;
    std::vector<OrbitEntry> orbit(const OrbitFilter& filter) override;
    std::vector<ExcludedEntry> excluded() override;
    std::optional<Bytes> thumbnail(const std::string& personID) override;
    PersonReach reach(const std::string& personID) override;
    std::string headStartCode() override;
    std::optional<Date> startOverUndoExpiry() override;

    // --- Placing ---
    void placeFirst(const std::string& personID) override;
    Placement place(const std::string& personID, Layer layer, Ring ring) override;
    Placement setPull(const std::string& personID, Layer layer, std::optional<Pull> pull) override;
    void remove(const std::string& personID, Layer layer) override;
    Placement setBusinessKind(const std::string& personID, std::optional<BusinessKind> kind) override;
    std::vector<Placement> accept(const std::string& personID) override;
    void skip(const std::string& personID) override;
    void deferPerson(const std::string& personID) override;
    void undefer(const std::string& personID) override;
    std::vector<DeferredEntry> deferred() override;
    void restore(const std::string& personID) override;
    void markAsMe(const std::string& personID) override;

    // --- Sessions and start over ---
    void beginSession() override;
    void endSession(std::int64_t cardsShown, std::int64_t cardsPlaced) override;
    std::int64_t sessionsCompleted() override;
    void clearLayer(Layer layer) override;
    void startOver() override;
    void undoStartOver() override;
    void resetAll() override;
    void purgeAll() override;

    // --- Introduction features ---
    // Starred first, then by name as a file browser sorts, then by id.
    std::vector<WhatsAppChat> whatsAppChats() override;
    // Saving a link already saved renames that chat; a new chat is stamped with the device clock.
    WhatsAppChat saveWhatsAppChat(const std::string& link, const std::string& name) override;
    void renameWhatsAppChat(const std::string& chatID, const std::string& to) override;
    void setWhatsAppChatStarred(const std::string& chatID, bool starred) override;
    void deleteWhatsAppChat(const std::string& chatID) override;
    std::map<std::string, SendApp> sendApps() override;
    void setSendApp(const std::string& personID, SendApp app) override;
    std::map<std::string, CardFields> cardFields(const std::vector<std::string>& personIDs) override;
    void setCardFields(const CardFields& fields, const std::vector<std::string>& personIDs) override;
    CardLinePrefs cardLines(const std::string& personID) override;
    void setCardLines(const std::string& personID, const CardLinePrefs& prefs) override;

    // --- Access, onboarding and imports ---
    ContactsAccess contactsAccess() noexcept override;
    CalendarAccess calendarAccess() noexcept override;
    ContactsAccess requestContactsAccess() noexcept override;
    CalendarAccess requestCalendarAccess() noexcept override;
    // From now on access is `now`, and a request from notDetermined turns it into afterRequest.
    void simulateContactsAccess(ContactsAccess now, ContactsAccess afterRequest);
    OnboardingFlags onboardingFlags() override;
    void setOnboardingFlags(const OnboardingFlags& flags) override;
    // Brings back the book the store was built with when the store is empty; reports once.
    ContactsImportSummary importContacts(const ImportProgressHandler& progress) override;
    // Finds nothing; reports once.
    CalendarImportSummary importCalendar(const ImportProgressHandler& progress) override;

    // --- Pairing and head-start preview ---
    // The pairing code, made on first ask; the legacy code only once made elsewhere.
    PairingStatus pairing() override;
    // A new pairing code; the Mac rows merged so far are forgotten until a full file arrives.
    PairingStatus pairAgain() override;
    // What the file holds and how many of the store's people it reaches; changes nothing but
    // the codes it needs to make.
    HeadStartPreview previewHeadStart(const Bytes& data) override;
    // The key-stretching rounds used to open sealed files (tests lower them).
    void setKdfIterations(std::uint32_t iterations);

    // --- Group threads, join reasons and refresh reports ---
    // Sorted pinned first, then latest, busiest, by name and id.
    std::vector<GroupThread> groupThreads() override;
    // Keeps the phone's pin only while it differs from the Mac's.
    void setThreadPinned(const std::string& threadID, bool pinned) override;
    std::optional<ThreadJoinReasons> threadJoinReasons() override;
    // The last five refreshes, newest first.
    std::vector<RefreshReport> refreshReports() override;

    // --- Head-start import ---
    // badHeadStartFile for a file that cannot be read or opened; a file for another pairing or
    // a delta that cannot be merged is reported in the result and changes nothing.
    HeadStartImportResult importHeadStart(const Bytes& data) override;
    // Reads a regular file only (FileError otherwise), then imports its bytes.
    HeadStartImportResult importHeadStart(const std::filesystem::path& file) override;
    HeadStartStatus headStartStatus() override;
    // The unsaved numbers the last head start with such a list brought, in its order.
    std::vector<UnsavedNumber> unsavedNumbers();

    // --- Member name, week so far, rank check and metrics ---
    std::optional<MemberName> memberName() override;
    // Both texts trimmed; both empty clears the name. Re-ranks a seeded store.
    void setMemberName(const std::string& given, const std::string& family) override;
    WeekSoFar weekSoFar() override;
    // Compares the first 150 people, ranked without the phone's own signals, with the bench
    // file made under the legacy code; keeps the result.
    RankCheck rankCheck(const std::filesystem::path& benchFile) override;
    std::optional<RankCheck> lastRankCheck() override;
    // The store's counts and the build, as pretty JSON, written atomically.
    void writeSpikeMetrics(const std::filesystem::path& file) override;
    static std::map<std::string, std::vector<Placement>> placementsByPerson(
        const std::map<std::string, Placement>& rows);

    // --- Plans ---
    std::vector<Plan> plans() override;
    std::optional<Plan> plan(const std::string& planID) override;
    std::int64_t planCount() override;
    void savePlan(const Plan& plan) override;
    void logPlanSends(const std::string& planID, const std::vector<PlanSendLog>& sends) override;
    void deletePlan(const std::string& planID) override;

    // --- Context lines and reconnect reasons ---
    std::map<std::string, PersonContext> contexts() override;
    // Cleaned to at most 500 characters; a text that cleans to nothing removes the line.
    void setContext(const std::optional<std::string>& text, const std::string& personID) override;
    std::map<std::string, PersonReconnectReason> personReasons() override;
    // Cleaned as a label (at most 40 characters); every person of one call gets one time.
    void setPersonReason(const std::optional<std::string>& reason,
                         const std::vector<std::string>& personIDs) override;

    // --- Tags, cities, known-through links and the round log ---
    std::vector<MemberTag> tags() override;
    // A name whose key an existing tag already has gives that tag back unchanged.
    MemberTag addTag(const std::string& name) override;
    // Renaming onto another tag's name merges into that tag.
    void renameTag(const std::string& tagID, const std::string& to) override;
    void mergeTag(const std::string& tagID, const std::string& into) override;
    void deleteTag(const std::string& tagID) override;
    void tag(const std::vector<std::string>& personIDs, const std::string& tagID, TagSource source) override;
    void untag(const std::string& personID, const std::string& tagID) override;
    std::vector<MemberTag> tags(const std::string& personID) override;
    std::vector<std::string> peopleTaggedWith(const std::string& tagID) override;
    std::optional<PersonCity> city(const std::string& personID) override;
    void setCity(const std::optional<std::string>& city, const std::string& personID,
                 CitySource source) override;
    // Canonically equal spellings counted as one city, under the composed (NFC) text.
    std::vector<CityCount> cities() override;
    // Compared by key.
    std::vector<std::string> peopleInCity(const std::string& city) override;
    std::vector<CityCandidate> cityCandidates() override;
    std::optional<std::string> knownThrough(const std::string& personID) override;
    void setKnownThrough(const std::string& personID, const std::optional<std::string>& via) override;
    bool knownThroughIsDirect(const std::string& personID) override;
    void setKnownThroughDirect(const std::string& personID) override;
    void logRound(const std::string& roundID, const std::string& personID, RoundOutcome outcome) override;
    std::map<std::string, RoundOutcome> roundOutcomes(const std::string& roundID) override;
    void forgetRound(const std::string& roundID, const std::vector<std::string>& personIDs) override;
    void unlogRound(const std::string& roundID, const std::string& personID) override;
    RoundHistory roundHistory(const std::vector<std::string>& roundIDs) override;
    std::vector<std::string> newSinceLastTime() override;
    TagsCounts tagsCounts(const std::optional<Date>& since) override;
    TagsSettings tagsSettings() override;
    void setTagsSettings(const TagsSettings& settings) override;
    // Demonstration data: a skip parked in the round's bucket at once, and group threads.
    void seedLegacySkip(const std::string& roundID, const std::string& personID, Date at, Date newsAfter);
    struct SeedThread {
        std::string name;
        std::vector<std::string> people;
        std::optional<Date> lastAt;
        std::int64_t msgs90d = 0;
    };
    void seedTagThreads(const std::vector<SeedThread>& threads);

    // --- Crews and sends ---
    std::vector<Crew> crews() override;
    std::optional<Crew> crew(const std::string& crewID) override;
    std::vector<Crew> searchCrews(const std::string& text) override;
    Crew saveCrew(const std::optional<std::string>& name, const std::vector<std::string>& members) override;
    Crew saveSmartCrew(const std::optional<std::string>& name, const PeopleFilter& filter) override;
    void renameCrew(const std::string& crewID, const std::string& to) override;
    void setCrewMembers(const std::string& crewID, const std::vector<std::string>& members) override;
    void setCrewFilter(const std::string& crewID, const PeopleFilter& filter) override;
    void deleteCrew(const std::string& crewID) override;
    void setShowInShareSheet(const std::string& crewID, bool show) override;
    void setWhatsAppLink(const std::string& crewID, const std::optional<std::string>& link) override;
    void setCrewStarred(const std::string& crewID, bool starred) override;
    Crew keepAsCrew(const std::string& crewID, const std::optional<std::string>& name) override;
    void useAutoCrewName(const std::string& crewID) override;
    // The automatic crews sent to in the last 30 days.
    std::vector<Crew> recentSends() override;
    Send recordSend(const std::vector<std::string>& recipients, PayloadKind payloadKind,
                    const std::optional<std::string>& crewID,
                    const std::optional<std::string>& link) override;
    Send recordSend(const std::vector<std::string>& recipients,
                    const std::map<std::string, std::string>& addresses, PayloadKind payloadKind,
                    const std::optional<std::string>& crewID,
                    const std::optional<std::string>& link) override;
    std::optional<CrewDrift> crewDrift(const std::string& crewID) override;
    std::int64_t crewsRevision() override;
    // Needs no lock of the store: a new stream at once.
    std::shared_ptr<CrewChangeStream> crewChanges() override;

    // --- Picker, addresses and share settings ---
    std::vector<PickerRow> pickerRows(const PickerQuery& query) override;
    std::map<std::string, AddressChoice> addressChoices(const std::vector<std::string>& personIDs) override;
    std::map<std::string, std::string> messageAddresses(const std::vector<std::string>& personIDs) override;
    PeopleFilter defaultShareFilter() override;
    void setDefaultShareFilter(const PeopleFilter& filter) override;
    std::optional<PickerTab> starredTab() override;
    void setStarredTab(std::optional<PickerTab> tab) override;

    // --- Saved contacts, unsaved numbers and search ---
    std::vector<SaveToAccount> saveToAccounts() override;
    std::optional<std::string> adoptSavedContact(const ContactRecord& record) override;
    std::optional<std::string> adoptSavedContact(const ContactRecord& record,
                                                 const std::optional<std::string>& container);
    void forgetSavedContact(const std::string& personID, const std::string& identifier) override;
    // Also retires the numbers now on a card: this call writes.
    UnsavedPile unsavedPile() override;
    void deferUnsaved(const std::string& unsavedID) override;
    void undeferUnsaved(const std::string& unsavedID) override;
    void markUnsavedAsked(const std::string& unsavedID) override;
    std::vector<std::string> findPeople(const std::string& text) override;

    // --- Reconnect, place exceptions and test counts ---
    ReconnectSettings reconnectSettings() override;
    void setReconnectSettings(const ReconnectSettings& settings) override;
    std::map<std::string, ReconnectPersonState> reconnectStates() override;
    void setReconnectState(const ReconnectPersonState& state) override;
    std::vector<ReconnectPick> reconnectPicks(const std::string& fromDay) override;
    void saveReconnectPick(const ReconnectPick& pick) override;
    std::vector<ReconnectPerson> reconnectPeople() override;
    void setNoLongerLiving(const std::string& personID, bool on) override;
    std::vector<NotPlacedEntry> notPlaced() override;
    void addToReconnectByHand(const std::string& personID) override;
    void removeFromReconnectByHand(const std::string& personID) override;
    std::vector<std::string> reconnectByHand() override;
    TestCountsFacts testCountsFacts() override;

    // --- The Reconnect list: outreach book, the Mac's acts and the phone's snapshot ---
    OutreachBook outreachBook() override;
    OutreachUndo changeOutreachBook(const BookChange& change) override;
    void mergeOutreachBook(const OutreachBook& other) override;
    std::vector<SyncReconnectAct> reconnectMacActs() override;
    void takeReconnectMacActs(const std::vector<SyncReconnectAct>& acts) override;
    void finishReconnectMacActs(const std::vector<std::string>& ids, Date at) override;
    std::vector<std::string> reconnectActsFinished(Date now) override;
    void setReconnectSnapshot(const SyncReconnectFromPhone& snapshot) override;
    std::optional<SyncReconnectFromPhone> reconnectSnapshot() override;

    // --- Hooks the phone's simulations and the tests use ---
    void setReach(const std::string& personID, const PersonReach& reach);
    void markNoLongerLiving(const std::string& contactIdentifier);
    void setMacSignals(const std::string& personID, const SignalTotals& totals);
    // The Mac's last day per handle, stored under the normalised handle (others dropped).
    void simulateMacLastMessaged(const std::string& personID, const std::map<std::string, DayNumber>& days);
    void setFlags(const std::string& personID, PersonFlags flags);
    // Absent times remove the entries.
    void simulateReconnectEvidence(const std::string& personID, const std::optional<Date>& macLastTexted,
                                   const std::optional<Date>& lastPlimsySend);
    void simulateHeadStartImported(bool imported);

private:
    struct Snapshot {
        std::map<std::string, Placement> rows;
        std::set<std::string> skipped;
        std::map<std::string, Date> deferred;
        Date expires;
    };

    // The introduction features' state; in memory only.
    struct IntroAState {
        std::map<std::string, WhatsAppChat> chats;  // by chat id
        std::map<std::string, SendApp> apps;        // only whatsApp is kept
        std::map<std::string, CardFields> fields;
        std::map<std::string, CardLinePrefs> lines;  // never an empty value
    };

    // A group thread of the last bundle with a thread list, with the matched people.
    struct ThreadRow {
        HeadStartBundle::Thread thread;
        std::vector<std::string> members;  // contact identifiers
        std::int64_t unmatched = 0;
    };

    // One stored refresh report.
    struct RefreshRow {
        std::int64_t id = 0;
        Date at;
        HeadStartPreview::Kind kind = HeadStartPreview::Kind::full;
        std::vector<RefreshDiff::Move> up;  // at most RefreshDiff::keptPerDirection
        std::vector<RefreshDiff::Move> down;
        std::int64_t upCount = 0;
        std::int64_t downCount = 0;
    };

    // A number messaged but not saved, with the threads it was seen in.
    struct UnsavedRow {
        UnsavedNumber row;
        std::vector<std::string> threadIDs;
    };

    struct Pristine {
        Queue queue;
        std::optional<PipelineSeed> seed;
        std::map<std::string, std::vector<NormalizedHandle>> bookHandles;
        std::map<std::string, PersonReach> bookReach;
    };

    // The people with their handles, and the user's own handles, that every head-start join uses.
    struct PeopleHandles {
        std::vector<std::pair<std::string, std::vector<NormalizedHandle>>> people;
        std::vector<NormalizedHandle> own;
    };

    // Bodies; the caller holds the lock.
    PeopleHandles peopleHandlesWithOwn() const;
    PairingStatus pairingBody();
    std::vector<std::vector<NormalizedHandle>> phoneTop150() const;
    std::map<std::string, std::int64_t> currentRanks() const;
    bool isCrewEligibleBody(const std::string& personID) const;
    std::pair<std::vector<ThreadJoinCard>, std::set<NormalizedHandle>> threadJoinCards(
        const std::vector<std::pair<std::string, std::vector<NormalizedHandle>>>& people) const;
    void importThreads(const HeadStartBundle& bundle, const std::string& salt,
                       const std::vector<std::pair<std::string, std::vector<NormalizedHandle>>>& people);
    std::map<std::string, std::string> personIDsByContactKey() const;
    CrewMember crewMember(const std::string& personID) const;
    // The card's given name, else the first space-separated word of its display name.
    static std::string memberGivenName(const QueueCard& card);
    GroupThread groupThread(const ThreadRow& row, const std::map<std::string, std::string>& personIDs) const;
    void recordRefresh(HeadStartPreview::Kind kind, const std::map<std::string, SignalTotals>& before,
                       const std::map<std::string, SignalTotals>& after,
                       const std::map<std::string, std::int64_t>& ranksBefore);
    void importUnsaved(const HeadStartBundle& bundle, const std::string& salt);
    HeadStartImportResult importBundleWithoutSeed(const HeadStartBundle& bundle, const std::string& salt);
    HeadStartImportResult importHeadStartBody(std::string_view data);
    void checkKnown(const std::string& personID) const;
    void checkPlaceable(const std::string& personID) const;
    std::vector<std::string> headIDs() const;
    std::vector<Layer> placedLayers(const std::string& personID) const;
    // placedLayers() is not empty, without building the list.
    bool isPlaced(const std::string& personID) const;
    void rerunPipeline();
    void setQueue(Queue queue);

    bool isQueueable(const std::string& personID) const;
    std::vector<std::string> queuePool() const;
    PlaceOrder::Candidate candidate(const std::string& personID) const;
    std::vector<std::string> headStartIDs() const;
    std::vector<std::string> linkedInOrder() const;
    PlaceOrderLinkedIn::PhonePerson linkedInPerson(const std::string& personID) const;
    std::optional<PhoneRow> phoneRow(const std::string& personID) const;

    bool knownBody(const std::string& personID) const;
    std::string contactIdentifierBody(const std::string& personID) const;
    std::set<std::string> addressKeysBody(const std::string& personID) const;
    std::optional<DayNumber> lastTouchBody(const std::string& personID, bool onlyWithMessages) const;
    std::optional<MemberName> selfCardNameBody() const;
    std::vector<std::pair<std::string, std::vector<NormalizedHandle>>> peopleHandlesBody() const;
    std::optional<Placement> storedPlacement(const std::string& personID, Layer layer) const;
    void resetBody();

    static std::string rowKey(const std::string& personID, Layer layer);

    PersonReach reachBody(const std::string& personID) const;
    std::optional<std::string> personMatchingBody(const std::vector<NormalizedHandle>& matching) const;

    // Crews and sends; the caller holds the lock.
    bool isListable(const std::string& personID) const;
    std::vector<MemberRef> memberRefs(const std::vector<std::string>& personIDs) const;
    // What deriving crews reads of the whole store, made once per operation.
    struct CrewLookup {
        std::map<std::string, std::int64_t> ranks;
        std::map<std::string, std::string> byKey;  // contact key to person id
    };
    CrewLookup crewLookup() const;
    Crew crewFrom(const CrewRow& row) const { return crewFrom(row, crewLookup()); }
    Crew crewFrom(const CrewRow& row, const CrewLookup& lookup) const;
    void refreshAutoName(const std::string& crewID);
    CrewRow& requireCrew(const std::string& crewID);
    void stepAndSend(CrewChange::Kind kind, const std::string& crewID);
    std::set<std::string> crewMemberKeys(const CrewRow& row, const CrewLookup& lookup) const;
    std::vector<Crew> sortedCrews(bool automatic) const;
    Send recordSendBody(const std::vector<std::string>& recipients,
                        const std::map<std::string, std::string>& addresses, PayloadKind payloadKind,
                        const std::optional<std::string>& crewID, const std::optional<std::string>& link);

    // Picker rows and addresses; the caller holds the lock.
    // What the picker reads of the sends and placements, gathered once per call.
    struct PickerFacts {
        struct Sends {
            std::optional<Date> latest;
            std::int64_t recent = 0;  // in the last 90 days
        };
        std::map<std::string, Sends> sendsByKey;                   // by contact key
        std::map<std::string, std::vector<Placement>> placements;  // by person, in Type order
        store_text::QuickFilter quick{""};                         // for the search text
    };
    PickerFacts pickerFacts() const;
    // Sorts rows into the picker's closest order.
    static void sortClosest(std::vector<PickerRow>& rows, const std::map<std::string, std::int64_t>& ranks);
    std::vector<PickerRow> candidateRows(const PeopleFilter& filter, const std::string& text) const;
    std::optional<PickerRow> pickerRow(const std::string& personID, const PeopleFilter& filter,
                                       const std::string& text, const PickerFacts& facts) const;
    PickerRow basePickerRow(const std::string& personID, const PickerFacts& facts) const;
    std::optional<SignalTotals> signalTotals(const std::string& personID) const;
    std::vector<Placement> placementsInTypeOrder(const std::string& personID) const;
    std::optional<AddressChoice> chooseForRow(const std::string& personID,
                                              const std::vector<ReachHandle>& handles) const;
    std::optional<HeadStartBundle::Row> baseRow(const std::string& address) const;
    std::set<std::string> hiddenLines(const std::string& personID) const;

    // Tags; the caller holds the lock.
    void requireTag(const std::string& tagID) const;
    std::optional<MemberTag> memberTag(const std::string& tagID) const;
    void mergeTagBody(const std::string& from, const std::string& into);

    // Saved contacts, search and reconnect; the caller holds the lock.
    std::string accountOfBody(const std::string& personID) const;
    bool findsPerson(const std::string& personID, const std::string& query,
                     const store_text::QuickFilter& quick) const;
    std::optional<ReconnectPerson> reconnectPerson(const std::string& personID,
                                                   const std::map<std::string, std::int64_t>& ranks) const;

    mutable std::mutex mutex_;

    std::map<std::string, QueueCard> cards_;
    std::vector<std::string> order_;
    std::map<std::string, ExcludedEntry> exclusions_;
    std::int64_t head_ = 0;
    std::optional<PipelineSeed> seed_;
    std::map<std::string, Placement> rows_;
    std::map<std::string, Date> firstPlacedAt_;
    std::set<std::string> skipped_;
    std::map<std::string, Date> deferredAt_;
    std::map<std::string, PhonePin> phonePins_;
    std::optional<Snapshot> snapshot_;
    bool sessionOpen_ = false;
    std::int64_t completedSessions_ = 0;
    std::int64_t startedSessions_ = 0;
    std::optional<Date> firstFinishedAt_;
    std::optional<Date> sessionStart_;
    std::vector<double> sessionMinutes_;
    std::optional<std::string> code_;
    std::optional<MemberName> name_;
    std::optional<RankCheck> lastCheck_;
    std::map<std::string, std::vector<NormalizedHandle>> bookHandles_;
    std::map<std::string, PersonReach> bookReach_;
    std::map<std::string, PersonReach> reachOverride_;
    const Clock now_;
    PlanBook plans_;
    std::vector<ThreadRow> threadRows_;
    std::optional<ThreadJoinReasons> threadReasons_;
    std::vector<RefreshRow> refreshRows_;
    std::int64_t refreshSeq_ = 0;
    std::vector<SendRow> sendRows_;
    std::optional<std::string> pairingCode_;
    std::map<std::string, std::map<std::string, DayNumber>> macLastByNumber_;
    bool fullReadExpected_ = false;
    std::optional<HeadStartBase> macBase_;
    std::uint32_t kdfIterations_ = Pairing::kdfIterations;
    HeadStartStatus headStartState_;
    std::map<std::string, SignalTotals> bookMac_;
    std::map<std::string, PersonFlags> personFlags_;
    std::optional<Pristine> pristine_;
    PhoneBookCounts book_;
    std::vector<LinkedInRow> placeOrderLinkedIn_;
    std::set<std::string> skippedLast_;
    MyCardsMeta myCards_;
    IntroAState introA_;
    ReconnectFakeState reconnect_;
    ReconnectEverywhereFakeState everywhereState_;  // kept by a reset and by a purge
    std::map<std::string, PersonContext> contextState_;
    std::map<std::string, PersonReconnectReason> personReasonState_;
    std::map<std::string, CrewRow> crewRows_;
    std::int64_t crewRev_ = 0;
    CrewChangeBroadcaster broadcaster_;
    PeopleFilter shareFilter_;
    std::optional<PickerTab> star_;
    std::map<std::string, std::string> accountOf_;
    std::int64_t adoptedSeq_ = 0;
    std::map<std::string, UnsavedChoice> unsavedChoices_;
    TagsState tagsState_;
    PlaceExceptionsState placeExceptions_;
    std::vector<std::string> placeFirstIDs_;
    std::vector<UnsavedRow> unsavedRows_;
    OnboardingFlags onboarding_;
    std::optional<std::pair<ContactsAccess, ContactsAccess>> contactsSim_;
};

}  // namespace plimsy

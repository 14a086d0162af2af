// The people store's interface: every question asked of the store and every edit made to it.
//
// A store that keeps less of the data can still conform: many operations have a default body
// here, and every other one, unless it is pure virtual, throws UnsupportedOperation ("… is not
// supported by this store") until the store supplies it. Errors are OrbitError unless an
// operation says otherwise.
//
// Calls are plain blocking calls; a store makes each of its own operations safe to call from
// any thread. The defaults hold no lock of their own: one that calls other operations calls the
// store's own versions one after another, so it sees the store between two of them, not in one
// step.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "people/base/bytes.h"
#include "people/base/date.h"
#include "people/model/placement.h"

namespace plimsy {

struct AddressChoice;
struct CalendarImportSummary;
struct CardFields;
struct CardLinePrefs;
class CrewChangeStream;
struct CrewDrift;
struct CrewSaveOutcome;
struct Crew;
struct ContactRecord;
struct ContactsImportSummary;
struct DeferredEntry;
struct ExcludedEntry;
struct GroupThread;
struct HeadStartImportResult;
struct HeadStartPreview;
struct HeadStartStatus;
struct ImportProgress;
struct MemberName;
struct MyCardsMeta;
struct NormalizedHandle;
struct OnboardingFlags;
struct OrbitEntry;
struct OrbitFilter;
struct PairingStatus;
struct PeopleFilter;
struct PersonReach;
struct PhoneBookCounts;
struct PickerQuery;
struct PickerRow;
struct PlacedTally;
struct QueueCard;
struct RankCheck;
struct ReconnectPerson;
struct ReconnectPersonState;
struct ReconnectPick;
struct ReconnectSettings;
struct RefreshReport;
struct SaveToAccount;
struct Send;
struct ThreadJoinReasons;
struct UnsavedPile;
struct WeekSoFar;
struct WhatsAppChat;
enum class CalendarAccess;
enum class ContactsAccess;
enum class PayloadKind;
enum class PickerTab;
enum class SendApp;

// Called with each step of a running import, on the importing thread.
using ImportProgressHandler = std::function<void(const ImportProgress&)>;

class OrbitRepository {
public:
    virtual ~OrbitRepository() = default;

    // --- Placing, head start and sessions ---

    // Size of the ranked head the placing queue starts with.
    virtual std::int64_t headSize();
    // Number of people placed on at least one Type.
    virtual std::int64_t placedCount();
    // The next cards of the placing queue; size says how many are asked for.
    virtual std::vector<QueueCard> nextBatch(std::int64_t size);
    // The queue card of one person, or nothing.
    virtual std::optional<QueueCard> card(const std::string& personID);
    // The person's placements, one per placed Type.
    virtual std::vector<Placement> placements(const std::string& personID);
    // Placed people as orbit entries, narrowed by the filter.
    virtual std::vector<OrbitEntry> orbit(const OrbitFilter& filter);
    // People kept out of the queue, with their reasons.
    virtual std::vector<ExcludedEntry> excluded();
    // The person's photo thumbnail, if any.
    virtual std::optional<Bytes> thumbnail(const std::string& personID);
    // The code the phone offers for pairing a head start; made on first ask, then kept.
    virtual std::string headStartCode();
    // Until when the last start-over can be undone, or nothing.
    virtual std::optional<Date> startOverUndoExpiry();
    // Places the person on a Type at a Ring. unknownPerson, excludedPerson.
    virtual Placement place(const std::string& personID, Layer layer, Ring ring);
    // Sets or clears the Pull of the person's placement on a Type. unknownPerson, excludedPerson.
    virtual Placement setPull(const std::string& personID, Layer layer, std::optional<Pull> pull);
    // Removes the person's placement on one Type. unknownPerson.
    virtual void remove(const std::string& personID, Layer layer);
    // Sets or clears the business kind of the person's business placement. unknownPerson,
    // excludedPerson. By default throws BusinessKindUnsupported.
    virtual Placement setBusinessKind(const std::string& personID, std::optional<BusinessKind> kind);
    // Takes the card's suggested placements and returns them. unknownPerson, excludedPerson.
    virtual std::vector<Placement> accept(const std::string& personID);
    // Sets the person aside as skipped. unknownPerson.
    virtual void skip(const std::string& personID);
    // Brings an excluded person back. unknownPerson.
    virtual void restore(const std::string& personID);
    // Opens a placing session.
    virtual void beginSession();
    // Closes the open placing session with its counts. noOpenSession when none is open.
    virtual void endSession(std::int64_t cardsShown, std::int64_t cardsPlaced);
    // Removes every placement on one Type.
    virtual void clearLayer(Layer layer);
    // Clears the placements, keeping what an undo needs until startOverUndoExpiry().
    virtual void startOver();
    // Restores what the last start-over cleared. nothingToUndo.
    virtual void undoStartOver();
    // Clears the placing work and what the store learned since it was built.
    virtual void resetAll();

    // --- Access and imports ---

    // The current access and the outcome of asking for it. These four never throw, so every
    // store answers them itself.
    virtual ContactsAccess contactsAccess() noexcept = 0;
    virtual CalendarAccess calendarAccess() noexcept = 0;
    virtual ContactsAccess requestContactsAccess() noexcept = 0;
    virtual CalendarAccess requestCalendarAccess() noexcept = 0;
    // Imports the address book, reporting each step through the handler.
    virtual ContactsImportSummary importContacts(const ImportProgressHandler& progress);
    // Imports calendar events, reporting each step through the handler.
    virtual CalendarImportSummary importCalendar(const ImportProgressHandler& progress);
    // Reads the file and imports its bytes as importHeadStart(data) does; a read failure is
    // thrown as it comes.
    virtual HeadStartImportResult importHeadStart(const std::filesystem::path& file);
    // Writes the store's metrics file.
    virtual void writeSpikeMetrics(const std::filesystem::path& file);
    // Number of placing sessions completed. Default 0.
    virtual std::int64_t sessionsCompleted();
    // The onboarding progress flags. Default: done, no step, no Mac offer dismissed.
    virtual OnboardingFlags onboardingFlags();
    // Stores them. Default: does nothing.
    virtual void setOnboardingFlags(const OnboardingFlags& flags);
    // Ids of the people skipped in the last placing session. Default: none.
    virtual std::set<std::string> skippedLastTime();
    // The people of the head start. Default: none.
    virtual std::vector<std::string> headStartPeople();
    // The user's own name, once given.
    virtual std::optional<MemberName> memberName();
    virtual void setMemberName(const std::string& given, const std::string& family);
    // This week's placing numbers.
    virtual WeekSoFar weekSoFar();
    // Compares the store's first people with a bench file and keeps the result. badBenchFile.
    virtual RankCheck rankCheck(const std::filesystem::path& benchFile);
    // The result of the last rank check, if any.
    virtual std::optional<RankCheck> lastRankCheck();
    // Marks the person as the user. unknownPerson.
    virtual void markAsMe(const std::string& personID);
    // The person's phone numbers and addresses. unknownPerson.
    virtual PersonReach reach(const std::string& personID);

    // --- Crews and sends ---

    // The hand-picked and smart crews.
    virtual std::vector<Crew> crews();
    virtual std::optional<Crew> crew(const std::string& crewID);
    virtual std::vector<Crew> searchCrews(const std::string& text);
    // Saves a hand-picked crew. invalidCrew "no one to save".
    virtual Crew saveCrew(const std::optional<std::string>& name, const std::vector<std::string>& members);
    // Saves a smart crew. invalidCrew "a smart crew needs a filter".
    virtual Crew saveSmartCrew(const std::optional<std::string>& name, const PeopleFilter& filter);
    // unknownCrew; invalidCrew "a crew needs a name".
    virtual void renameCrew(const std::string& crewID, const std::string& to);
    // unknownCrew; invalidCrew "a smart crew edits its filter", "no one left — delete the crew
    // instead".
    virtual void setCrewMembers(const std::string& crewID, const std::vector<std::string>& members);
    // unknownCrew; invalidCrew "only a smart crew has a filter", "a smart crew needs a filter".
    virtual void setCrewFilter(const std::string& crewID, const PeopleFilter& filter);
    virtual void deleteCrew(const std::string& crewID);
    virtual void setShowInShareSheet(const std::string& crewID, bool show);
    // The link is kept as text; whoever opens it passes it through the contact cards' accept
    // rule first.
    virtual void setWhatsAppLink(const std::string& crewID, const std::optional<std::string>& link);
    // Default: does nothing.
    virtual void setCrewStarred(const std::string& crewID, bool starred);
    // Keeps an automatic crew as a hand-picked one, under the name if one is given. unknownCrew.
    virtual Crew keepAsCrew(const std::string& crewID, const std::optional<std::string>& name);
    // The automatic crews that recent sends made.
    virtual std::vector<Crew> recentSends();
    // Records a send to the people. invalidCrew "no recipients".
    virtual Send recordSend(const std::vector<std::string>& recipients, PayloadKind payloadKind,
                            const std::optional<std::string>& crewID, const std::optional<std::string>& link);
    // How a crew's members changed since its last send. unknownCrew.
    virtual std::optional<CrewDrift> crewDrift(const std::string& crewID);
    // A number that grows with every change to the crews.
    virtual std::int64_t crewsRevision();
    // A new stream that gets every crew change from now on.
    virtual std::shared_ptr<CrewChangeStream> crewChanges();

    // --- Picker, addresses and share settings ---

    virtual std::vector<PickerRow> pickerRows(const PickerQuery& query);
    // Each person's message address, by person id; people without one are absent.
    virtual std::map<std::string, std::string> messageAddresses(const std::vector<std::string>& personIDs);
    virtual PeopleFilter defaultShareFilter();
    virtual void setDefaultShareFilter(const PeopleFilter& filter);
    virtual std::optional<PickerTab> starredTab();
    virtual void setStarredTab(std::optional<PickerTab> tab);
    virtual HeadStartStatus headStartStatus();
    // Clears what resetAll() clears and also crews, sends, group chats, share settings, codes,
    // context lines, reconnect and place-exception data.
    virtual void purgeAll();

    // --- Head start and group chats ---

    // Default: an empty code, no legacy code, no full read expected.
    virtual PairingStatus pairing();
    // Makes a new pairing code, forgets the Mac base and gives the new pairing(). Default:
    // gives pairing().
    virtual PairingStatus pairAgain();
    // Says what a head-start file holds without importing it. Default: unreadable, "not
    // supported".
    virtual HeadStartPreview previewHeadStart(const Bytes& data);
    // Imports a head-start file. badHeadStartFile; by default badHeadStartFile "not supported".
    virtual HeadStartImportResult importHeadStart(const Bytes& data);
    // Group chats with their members. Default: none.
    virtual std::vector<GroupThread> groupThreads();
    // The reports of past refreshes. Default: none.
    virtual std::vector<RefreshReport> refreshReports();

    // --- Deferrals, crew names, pins ---

    // Defers the person to later, stamped now. unknownPerson. Default: does nothing.
    virtual void deferPerson(const std::string& personID);
    // Ends a deferral and a skip of the person. unknownPerson. Default: does nothing.
    virtual void undefer(const std::string& personID);
    // Default: none.
    virtual std::vector<DeferredEntry> deferred();
    // Gives the crew its automatic name back. unknownCrew. Default: does nothing.
    virtual void useAutoCrewName(const std::string& crewID);
    // Default: does nothing.
    virtual void setThreadPinned(const std::string& threadID, bool pinned);
    // How group-chat members were matched to people, if known. Default: nothing.
    virtual std::optional<ThreadJoinReasons> threadJoinReasons();
    // Each person's chosen address with the rule that chose it. Default: messageAddresses()
    // as rule cardLabel without a label.
    virtual std::map<std::string, AddressChoice> addressChoices(const std::vector<std::string>& personIDs);
    // Records a send with the address used for each person. invalidCrew "no recipients".
    // Default: recordSend() without the addresses.
    virtual Send recordSend(const std::vector<std::string>& recipients,
                            const std::map<std::string, std::string>& addresses, PayloadKind payloadKind,
                            const std::optional<std::string>& crewID, const std::optional<std::string>& link);
    // The id of the person who has one of the handles. Default: nothing.
    virtual std::optional<std::string> person(const std::vector<NormalizedHandle>& matching);
    // Moves the person to the front of the placing queue, ending a skip or deferral.
    // unknownPerson. Default: does nothing.
    virtual void placeFirst(const std::string& personID);

    // --- Own cards, WhatsApp chats, card choices ---

    // Default: nothing chosen.
    virtual MyCardsMeta myCardsMeta();
    // Default: does nothing.
    virtual void setMyCardsMeta(const MyCardsMeta& meta);
    // Default: none.
    virtual std::vector<WhatsAppChat> whatsAppChats();
    // Saves a chat by its invite link. Default: a new chat (fresh id, unstarred, made now)
    // that is not kept.
    virtual WhatsAppChat saveWhatsAppChat(const std::string& link, const std::string& name);
    // The next three: by default do nothing.
    virtual void renameWhatsAppChat(const std::string& chatID, const std::string& to);
    virtual void setWhatsAppChatStarred(const std::string& chatID, bool starred);
    virtual void deleteWhatsAppChat(const std::string& chatID);
    // The app each person is messaged with. Default: none.
    virtual std::map<std::string, SendApp> sendApps();
    // Default: does nothing.
    virtual void setSendApp(const std::string& personID, SendApp app);
    // The card fields chosen for each person. Default: none.
    virtual std::map<std::string, CardFields> cardFields(const std::vector<std::string>& personIDs);
    // Default: does nothing.
    virtual void setCardFields(const CardFields& fields, const std::vector<std::string>& personIDs);

    // --- Saved contacts and unsaved numbers ---

    // The accounts a new contact can be saved to. Default: none.
    virtual std::vector<SaveToAccount> saveToAccounts();
    // Takes a contact just saved on the phone into the store and gives the person it belongs
    // to. Default: person(matching:) of the record's handles.
    virtual std::optional<std::string> adoptSavedContact(const ContactRecord& record);
    // Takes the person out of the store; identifier names their saved card. Default: does
    // nothing.
    virtual void forgetSavedContact(const std::string& personID, const std::string& identifier);
    // Default: nothing waiting, nothing deferred.
    virtual UnsavedPile unsavedPile();
    // The next three: by default do nothing.
    virtual void deferUnsaved(const std::string& unsavedID);
    virtual void undeferUnsaved(const std::string& unsavedID);
    virtual void markUnsavedAsked(const std::string& unsavedID);
    // Ids of the people found by a search text. Default: the rows of the closest picker tab
    // for the text, unfiltered.
    virtual std::vector<std::string> findPeople(const std::string& text);

    // --- Reconnect ---

    // Default: the default settings.
    virtual ReconnectSettings reconnectSettings();
    // Default: does nothing.
    virtual void setReconnectSettings(const ReconnectSettings& settings);
    // Reconnect state by person id. Default: none.
    virtual std::map<std::string, ReconnectPersonState> reconnectStates();
    // Stores one person's state. unknownPerson. Default: does nothing.
    virtual void setReconnectState(const ReconnectPersonState& state);
    // Reconnect picks from a day ("YYYY-MM-DD") on. Default: none.
    virtual std::vector<ReconnectPick> reconnectPicks(const std::string& fromDay);
    // Default: does nothing.
    virtual void saveReconnectPick(const ReconnectPick& pick);
    // The people the reconnect engine chooses from. Default: none.
    virtual std::vector<ReconnectPerson> reconnectPeople();

    // --- Card lines and numbers ---

    // Default: nothing hidden or shared.
    virtual CardLinePrefs cardLines(const std::string& personID);
    // Default: does nothing.
    virtual void setCardLines(const std::string& personID, const CardLinePrefs& prefs);
    // How many people are placed in all, and since the time. Default: the distinct people of
    // orbit(OrbitFilter::all) as the total, 0 since.
    virtual PlacedTally placedTally(Date since);
    // Default: no Mac counts, not synced, no sends this month.
    virtual PhoneBookCounts bookCounts(Date now);

    // Saves a hand-picked crew unless it repeats the members of a hand-picked crew or the name
    // of a crew the user keeps; then gives the clash and saves nothing. saveCrew()'s error is
    // passed on. Built on crews() and saveCrew(); stores do not replace it.
    CrewSaveOutcome saveCrewChecked(const std::optional<std::string>& name,
                                    const std::vector<std::string>& members);
};

}  // namespace plimsy

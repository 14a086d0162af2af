// The LinkedIn page's model, the one object the page's views read and act through: the engine's
// snapshot and the list the table shows, the phone's people they are matched with, and the acts
// (answers and updates, bulk answers, selection, reasons and tags, acts on one person, reach-out),
// each entered at the act door. Its other concerns are pieces it holds, each handed only what it
// needs, each in a file of its own beside this one:
//   LinkedInTableChoices   the list's filter and sort, the table's header and widths
//   LinkedInActWords       where an act's words are said: the page's toast or the card's line
//   LinkedInRound          the round's queue, where it opens and the plans of its buttons
//   LinkedInAnsweredHere   the rows answered here, until a snapshot shown holds their answers
//   LinkedInChromeChoice   Chrome's profiles and the one chosen
//   LinkedInOpenSheets     the card and the sheets open over the table
//   LinkedInImport         the import of an archive, its step and its problem
//   LinkedInSnapshotLoads  the engine's snapshot read again, the newest load shown
//   LinkedInPhonePeople    the phone's people the connections are matched with
// One per application, used on the GUI thread only. Engine and file work runs on the model's own
// thread pool; results come back through the relay and are dropped once the model is gone or a
// newer load was asked for. Every field notifies only when its value really changes
// (`phoneCards` on every write).
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/act_door.h"
#include "app/core/worker_pool.h"
#include "app/linkedin-page/linkedin_act_words.h"
#include "app/linkedin-page/linkedin_answered_here.h"
#include "app/linkedin-page/linkedin_chrome_choice.h"
#include "app/linkedin-page/linkedin_import.h"
#include "app/linkedin-page/linkedin_matches_written.h"
#include "app/linkedin-page/linkedin_open_sheets.h"
#include "app/linkedin-page/linkedin_phone_people.h"
#include "app/linkedin-page/linkedin_round.h"
#include "app/linkedin-page/linkedin_snapshot_loads.h"
#include "app/linkedin-page/linkedin_table_choices.h"
#include "people/base/date.h"
#include "people/handoff/mac_handoff.h"
#include "signals/cards/mac_person_row.h"
#include "signals/cards/mac_shared_rows.h"
#include "signals/linkedin-page/chrome_profiles.h"
#include "signals/linkedin-page/linkedin_contact_card.h"
#include "signals/linkedin-page/linkedin_list_build.h"
#include "signals/linkedin-page/linkedin_mac_cards.h"
#include "signals/linkedin-page/linkedin_match_round.h"
#include "signals/linkedin-page/linkedin_reach_out.h"
#include "signals/linkedin-page/linkedin_round_plans.h"
#include "signals/linkedin-page/linkedin_row_actions.h"
#include "signals/linkedin-page/linkedin_selection.h"
#include "signals/linkedin-page/linkedin_table_state.h"
#include "signals/linkedin/linkedin_mac_engine.h"

namespace plimsy {

class AppSettings;
class LinkedInHostStore;
class LinkedInMacStore;
class MacOrbitModel;
class MainThreadRelay;

class LinkedInMacModel : public QObject {
    Q_OBJECT

public:
    using ReachOutTarget = LinkedInOpenSheets::ReachOutTarget;
    using TypePickTarget = LinkedInOpenSheets::TypePickTarget;
    // What the model reads and starts beside its state folder.
    struct Environment {
        std::filesystem::path stateDir;
        std::filesystem::path workRoot;          // the import's private working folders
        std::shared_ptr<AppSettings> settings;   // the remembered Chrome profile; may be none
        std::shared_ptr<LinkedInOutbound> door;  // none: the desktop's own
        std::function<Date()> clock;             // none: the wall clock
        std::filesystem::path contactsFolder;    // where vCards are written; empty: the cache folder's
    };

    explicit LinkedInMacModel(Environment environment, QObject* parent = nullptr);
    ~LinkedInMacModel() override;

    // The database the sync host reads.
    std::shared_ptr<LinkedInHostStore> store() const;
    LinkedInMacStore& macStore() const;
    LinkedInOutbound& door() const { return *door_; }

    // ---- Fields, each with its setter (equal values stored silently).
    bool isOn() const { return isOn_; }
    const LinkedInSnapshot& snapshot() const { return loads_.snapshot(); }
    // The same, shared: a snapshot is never changed once made, so it may be read on any thread.
    std::shared_ptr<const LinkedInSnapshot> sharedSnapshot() const { return loads_.shared(); }
    void setSnapshot(LinkedInSnapshot value);
    const LinkedInList& list() const { return *list_; }
    // The same, shared: a list is never changed once made. A holder lets go of its copy
    // through releaseList, so that the last one goes on the pool.
    std::shared_ptr<const LinkedInList> sharedList() const { return list_; }
    void releaseList(std::shared_ptr<const LinkedInList> list);
    bool showingIn() const { return import_.showingIn(); }
    const LinkedInListFilter& filter() const { return choices_.filter(); }
    void setFilter(LinkedInListFilter value);
    LinkedInListSort sort() const { return choices_.sort(); }
    void setSort(LinkedInListSort value);
    const LinkedInTableState& table() const { return choices_.table(); }
    void setTable(LinkedInTableState value);
    const LinkedInTableStore& tableStore() const { return choices_.tableStore(); }
    const std::optional<LinkedInImportStep>& step() const { return import_.step(); }
    const std::optional<QString>& problem() const { return import_.problem(); }
    // The words for the LinkedIn database of the state folder while its last load could not open
    // it (a folder that cannot be written, a full disk): what it holds is not known, so the pages
    // say this rather than show no connections. Told by importChanged.
    const std::optional<QString>& storeUnopened() const { return storeUnopened_; }
    void setStep(std::optional<LinkedInImportStep> value);
    void setProblem(std::optional<QString> value);
    const std::optional<std::string>& toast() const { return words_.toast(); }
    // The toast's saying, rising with each one said, the same words too; 0 while none.
    int toastSerial() const { return words_.toastSerial(); }
    void setToast(std::optional<std::string> value);
    // What the last act made on a person card's LinkedIn block said, for the connection (its
    // profile URL) it was made on: the card shows it there, where the page's toast is not seen.
    using CardLine = LinkedInActWords::CardLine;
    const std::optional<CardLine>& cardLine() const { return words_.cardLine(); }
    void setCardLine(std::optional<CardLine> value);
    // While one lives, the words of the acts started (at once, or when their save ends) are said
    // on the card's line for `url` instead of the page's toast.
    class ActingOnCard {
    public:
        ActingOnCard(LinkedInMacModel& model, std::string url);
        ~ActingOnCard();
        ActingOnCard(const ActingOnCard&) = delete;
        ActingOnCard& operator=(const ActingOnCard&) = delete;

    private:
        LinkedInMacModel& model_;
        std::optional<std::string> before_;
    };
    const std::optional<std::string>& card() const { return sheets_.card(); }
    void setCard(std::optional<std::string> value);
    const std::optional<LinkedInListRow>& linking() const { return sheets_.linking(); }
    void setLinking(std::optional<LinkedInListRow> value);
    const LinkedInReasonTarget& reasonTarget() const { return sheets_.reasonTarget(); }
    void setReasonTarget(LinkedInReasonTarget value);
    bool legendShown() const { return sheets_.legendShown(); }
    void setLegendShown(bool value);
    bool roundShown() const { return round_.roundShown(); }
    void setRoundShown(bool value);
    const std::optional<ReachOutTarget>& reachOut() const { return sheets_.reachOut(); }
    void setReachOut(std::optional<ReachOutTarget> value);
    const std::optional<LinkedInListRow>& personSheet() const { return sheets_.personSheet(); }
    void setPersonSheet(std::optional<LinkedInListRow> value);
    const LinkedInRoundOpening& opening() const { return round_.opening(); }
    void setOpening(LinkedInRoundOpening value);
    const std::set<std::string>& notSure() const { return round_.notSure(); }
    const std::set<std::string>& answeredHere() const { return answers_.rows(); }
    const std::map<std::string, Date>& lastTalked() const { return phonePeople_.lastTalked(); }
    // The same, shared with the pool's work and never changed in place: each refresh of the
    // people makes new dates.
    std::shared_ptr<const std::map<std::string, Date>> sharedLastTalked() const {
        return phonePeople_.sharedLastTalked();
    }
    const std::vector<LinkedInPhonePerson>& people() const { return phonePeople_.people(); }
    const std::vector<MacPersonRow>& phoneRows() const { return phonePeople_.rows(); }
    const LinkedInMacCards& phoneCards() const { return phonePeople_.cards(); }
    void setPhoneCards(LinkedInMacCards value);
    const std::map<std::string, std::vector<LinkedInPlace>>& phonePlaces() const { return *phonePlaces_; }
    const std::vector<LinkedInMatchUpdateCard>& matchUpdate() const { return round_.matchUpdate(); }
    void setMatchUpdate(std::vector<LinkedInMatchUpdateCard> value);
    bool confirmAllShown() const { return round_.confirmAllShown(); }
    void setConfirmAllShown(bool value);
    const std::optional<std::set<std::string>>& roundOnly() const { return round_.roundOnly(); }
    const std::optional<LinkedInConfirmTicked>& confirmTicked() const { return round_.confirmTicked(); }
    void setConfirmTicked(std::optional<LinkedInConfirmTicked> value);
    const std::optional<std::string>& linkedInPlacing() const { return sheets_.linkedInPlacing(); }
    void setLinkedInPlacing(std::optional<std::string> value);
    const std::optional<std::string>& strip() const { return strip_; }
    const std::set<std::string>& stripTicked() const { return stripTicked_; }
    void setStripTicked(std::set<std::string> value);
    const LinkedInSelection& selection() const { return selection_; }
    void setSelection(LinkedInSelection value);
    bool reasonShown() const { return sheets_.reasonShown(); }
    void setReasonShown(bool value);
    const std::vector<ChromeProfile>& chromeProfiles() const { return chromeChoice_.profiles(); }
    bool chromeInstalled() const { return chromeChoice_.installed(); }
    const std::optional<ChromeInstall>& chrome() const { return chromeChoice_.chrome(); }
    const std::optional<std::string>& chromeProfile() const { return chromeChoice_.profile(); }
    // Remembers the choice in the settings too; none forgets it.
    void setChromeProfile(std::optional<std::string> value);
    const std::optional<TypePickTarget>& typePicker() const { return sheets_.typePicker(); }
    void setTypePicker(std::optional<TypePickTarget> value);
    std::int64_t revision() const { return loads_.asked(); }
    std::int64_t listRevision() const { return listRevision_; }

    // Installed by the app model.
    std::function<MacOrbitModel*()> orbitModel;
    std::function<void()> loadOrbit;
    std::function<bool()> isPaired = [] { return false; };
    // Shows the LinkedIn page in the window.
    std::function<void()> showPage;
    // The application's one opener of hand-off links; empty: the door's. `done` is told, on
    // the GUI thread, whether something opened the link.
    std::function<void(const std::string& link, std::function<void(bool opened)> done)> openHandoff;
    // Told on the window's thread once a refresh's matches are written, or were not.
    std::function<void(const LinkedInMatchesWritten&)> matchesWritten;

    // ---- Switching, loading and phone people.
    void setOn(bool on);
    // Runs `work` on the pool; applies its snapshot unless a newer load was asked for.
    void load(std::function<LinkedInSnapshot()> work);
    // Rescore, then snapshot.
    void reload();
    void apply(LinkedInSnapshot snapshot);
    // Takes the phone's people again and matches the connections with them, writing the matches
    // that changed: the refresh's number, told again in `matchesWritten` once its write is done;
    // none while LinkedIn is off. A refresh asked later supersedes one whose people are not
    // taken yet, which is then never told.
    std::optional<std::int64_t> refreshPeople();
    void rebuildMatchUpdate();
    std::vector<LinkedInMatchUpdateCard> roundCards() const;
    void roundDismissed();
    void openMatchUpdateRound();
    // Opens the round at one row, linking or not, over the whole queue.
    void openRound(const std::string& first, bool linking);

    // ---- List upkeep and Chrome.
    void rebuild();
    void loadChromeProfiles();
    std::optional<ChromeProfile> offeredChromeProfile() const;

    // ---- Import.
    void importArchive(const std::filesystem::path& file);
    // Shows the page with its import guide (through showPage).
    void showInTab();

    // ---- Answers and person actions.
    // `said`, when given, is the toast once the answer is stored. Every act of the page enters
    // the act door (app/core/act_door.h) first: an answer is "linkedin.answer" on the row's
    // profile URL and the answer's kind, so the same answer of a row asked again before the
    // first is stored does nothing (false), from whichever control or page; "not them" and then
    // a link to someone else are two answers.
    bool answer(SyncLinkedInAnswer::Kind kind, const std::string& url,
                const std::optional<std::vector<std::string>>& keys = std::nullopt,
                std::optional<std::string> said = std::nullopt);
    static ActDoor::Key answerKey(const std::string& url, SyncLinkedInAnswer::Kind kind) {
        return {"linkedin.answer", url + "|" + std::string(rawValue(kind))};
    }
    void hold(const std::string& url);
    void release(const std::string& url);
    void markNotSure(const std::string& url);
    void unlink(const LinkedInListRow& row);
    std::optional<MacPersonRow> phoneRow(const LinkedInRecord& record) const;
    std::optional<MacPersonRow> orbitPerson(const LinkedInListRow& row) const;
    void openPerson(const LinkedInListRow& row);
    // The call or message link of the row's phone person (the matched card, else the orbit
    // person); none without a person or a usable number or address.
    std::optional<Url> handoffURL(MacHandoff kind, const LinkedInListRow& row) const;
    // What a row's action menu offers and does: call and message need a hand-off link.
    bool canPerform(LinkedInActionItem item, const LinkedInListRow& row) const;
    // Opens a call or message link through the application's hand-off opener; the toast says
    // so when nothing on the computer opened it.
    void handOff(const std::string& link);
    void perform(LinkedInActionItem item, const LinkedInListRow& row);
    // Opens the profile (in the offered Chrome profile, else the default browser); the toast
    // says so when nothing on the computer opened it.
    void openProfile(const std::string& url);
    // Opens a web page in the default browser, with the same toast when nothing opened it.
    bool openWebPage(const std::string& url);
    void clickHeader(LinkedInColumn column);
    void setColumnWidth(LinkedInColumn column, std::optional<double> width);
    void addType(const LinkedInListRow& row, bool placing);
    void cancelTypePicker();
    void addToContacts(const LinkedInRow& row);

    // ---- Updates, places and bulk answers.
    void confirmMatch(const LinkedInRecord& record);
    void update(const LinkedInListRow& row, const std::vector<LinkedInMacUpdateField>& fields,
                const std::set<std::string>& ticked);
    void undoAuto(const LinkedInListRow& row);
    void setPlaces(const LinkedInListRow& row, const std::vector<LinkedInPlace>& places,
                   const std::string& toast);
    std::vector<LinkedInMatchUpdateCard> matchUpdateCards() const;
    void planConfirmTicked();
    void applyAll(const LinkedInApplyAll& plan, std::optional<std::string> toast = std::nullopt);
    void applyAllPlan(const LinkedInConfirmTicked& ticked);
    void confirmAll();
    std::vector<std::string> reasonTargetURLs() const;
    std::vector<MacPersonRow> otherCards(const LinkedInRecord& record) const;
    // The phone people who might be the row's person by name, never its match or the rejected.
    std::vector<LinkedInPhonePerson> alternatives(const LinkedInListRow& row, std::size_t limit) const;

    // ---- Selection, reasons, tags and archiving.
    void click(const LinkedInListRow& row, bool shift);
    void selectAll();
    void reconnect(const std::optional<std::string>& reason, const std::vector<std::string>& urls);
    LinkedInTagTargets tagTargets() const;
    void tagSelection(const std::string& text);
    void archiveSelection();

    // ---- Reach-out.
    // Copies the message and opens the profile; false for a link that is no LinkedIn profile.
    // The toast says so when nothing on the computer opened the profile.
    bool sendReachOut(const LinkedInReachOut& builder, const std::string& profileURL);
    // Saves the own line on the pool; `done` gets the builder as the save left it and the words
    // to show, on the GUI thread, while the model lives. False, with nothing done, while a save
    // of a line is still outstanding.
    bool saveReachOutLine(LinkedInReachOut builder, std::function<void(LinkedInReachOut, std::string)> done);

    // The model's clock.
    Date now() const { return clock_(); }

    // Blocks until the pool's work has run (tests and shutdown); results may still be queued.
    void waitForWork();

Q_SIGNALS:
    void isOnChanged();
    void snapshotChanged();
    void listChanged();
    void showingInChanged();
    void filterChanged();
    void sortChanged();
    void tableChanged();
    void importChanged();  // step or problem
    void toastChanged();
    void cardLineChanged();
    void cardChanged();
    void linkingChanged();
    void reasonTargetChanged();
    void legendShownChanged();
    void roundShownChanged();
    void reachOutChanged();
    void personSheetChanged();
    void openingChanged();
    void notSureChanged();
    void answeredHereChanged();
    void peopleChanged();  // people, lastTalked, phoneRows, phoneCards
    void phonePlacesChanged();
    void matchUpdateChanged();
    void confirmAllShownChanged();
    void roundOnlyChanged();
    void confirmTickedChanged();
    void linkedInPlacingChanged();
    void stripChanged();
    void selectionChanged();
    void reasonShownChanged();
    void chromeChanged();  // chromeProfiles, chromeInstalled, chromeProfile
    void typePickerChanged();

private:
    // The page's toast after a refresh of the people wrote its matches, or could not.
    void sayMatchesWritten(const LinkedInMatchesWritten& written);
    // A write of the LinkedIn database landed: the line of an import's refused write goes.
    void writeLanded();
    // The toast says that nothing on the computer could open the link.
    void sayNotOpened(const std::string& link);
    struct Backend;

    template <typename T, typename Signal>
    void store(T& field, T value, Signal signal) {
        if (field == value) {
            field = std::move(value);
            return;
        }
        field = std::move(value);
        Q_EMIT(this->*signal)();
    }
    // Runs `work` on the pool, then `done` on the GUI thread while the model lives.
    template <typename T>
    void onPool(std::function<T()> work, std::function<void(LinkedInMacModel&, T)> done);
    // The engine action: the call on the pool, then a reload. `said`, when given, is the toast
    // once the call has stored its change. A call that failed always says so, with the folder
    // and the cause when the disk refused the write, and the rows it answered (`answered`) are
    // no longer taken as answered here, so they come back to the round and the to-do views.
    // The ticket the act entered the door with is held until the reply has been shown.
    void engineAction(ActDoor::Ticket ticket, std::function<void(LinkedInMacEngine&, Date)> call,
                      std::optional<std::string> said = std::nullopt, std::vector<std::string> answered = {});
    void answer(ActDoor::Ticket ticket, SyncLinkedInAnswer::Kind kind, const std::string& url,
                const std::optional<std::vector<std::string>>& keys, std::optional<std::string> said);
    // An act that writes on the pool (an import, a saved line, a contact card): as onPool, with
    // the act's ticket held until `done` has run.
    template <typename T>
    void actOnPool(ActDoor::Ticket ticket, std::function<T()> work,
                   std::function<void(LinkedInMacModel&, T)> done);
    // Says the words where the act was made: the card's line while acting on a card, else the
    // page's toast.
    void say(std::string words);
    void setList(LinkedInList value);
    // What the pieces hand work off the window's thread with, and what they let go of there.
    LinkedInSnapshotLoads::OnPool piecesOnPool();
    std::function<void(std::shared_ptr<const void>)> piecesRelease();
    // Shows what a load's snapshot changed: the list and the round's queue are built again.
    void snapshotShown(bool changed);
    // Runs an import's reading of the archive on the pool, then shows what it stored.
    void runImport(ActDoor::Ticket ticket, std::function<LinkedInImport::Read()> read);
    template <typename T>
    void releaseOnPool(std::shared_ptr<const T> first, std::shared_ptr<const T> second);
    void setListCompared(LinkedInCompared<LinkedInList> list);
    std::vector<std::string> displayOrder() const;
    // The orbit's shared copy of its rows, for the pool to read; empty without an orbit.
    std::shared_ptr<const MacSharedRows> orbitPeople() const;

    std::shared_ptr<Backend> backend_;
    std::shared_ptr<MainThreadRelay> relay_;
    WorkerPool pool_;
    // The engine's actions, one at a time in the order they were asked: answers reach the phone's
    // queue in the order the user gave them.
    WorkerPool actions_;
    // Set as the model goes: an import still reading the export stops rather than hold the quit.
    std::shared_ptr<std::atomic<bool>> going_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<LinkedInOutbound> door_;
    std::function<Date()> clock_;
    std::filesystem::path contactsFolder_;
    // The filter, the sort and the table's header and widths.
    LinkedInTableChoices choices_;
    // The toast, the card's line and the card acted on.
    LinkedInActWords words_;
    // The round's queue, where it opens and the plans of its buttons.
    LinkedInRound round_;
    // The rows answered here that no snapshot shown holds yet.
    LinkedInAnsweredHere answers_;
    // Chrome's profiles and the one chosen.
    LinkedInChromeChoice chromeChoice_;
    // The card and the sheets open over the table.
    LinkedInOpenSheets sheets_;
    // The import's step and problem, and the import guide shown.
    LinkedInImport import_;
    // The engine's snapshot and its loads.
    LinkedInSnapshotLoads loads_;
    // The phone's people, their last talks and their cards.
    LinkedInPhonePeople phonePeople_;
    std::int64_t peopleRefreshes_ = 0;  // refreshPeople's numbers
    // The phone's people the store's matches were last saved with, the day they were made on
    // and the store's writes once they were in (LinkedInMacStore::connectionWrites).
    struct MatchedWith {
        LinkedInPhonePeople::People people;
        std::int64_t day = 0;
        std::int64_t writes = -1;
    };
    static std::int64_t dayOf(Date at) {
        return static_cast<std::int64_t>(std::floor(at.secondsSince1970 / 86400));
    }
    std::optional<MatchedWith> matchedWith_;

    bool isOn_ = false;
    // Shared with the builds running on the pool, never changed in place.
    std::shared_ptr<const LinkedInList> list_;
    std::optional<QString> storeUnopened_;
    // The problem line of an import whose write the disk or the folder refused, while it is said.
    std::optional<QString> refusedImportLine_;
    // The round's queue built last: an answer is let go only once a queue built from a snapshot
    // that holds it is shown.
    std::int64_t matchUpdateBuild_ = 0;
    // Shared with the list builds; made again only when the snapshot or the phone's cards change.
    std::shared_ptr<const std::map<std::string, std::vector<LinkedInPlace>>> phonePlaces_ =
        std::make_shared<const std::map<std::string, std::vector<LinkedInPlace>>>();
    // What phonePlaces_ were found from: the snapshot, and the count of the cards' writes then.
    std::weak_ptr<const LinkedInSnapshot> placesSnapshot_;
    std::int64_t placesCards_ = -1;
    std::int64_t cardsWritten_ = 0;
    std::optional<std::string> strip_;
    std::set<std::string> stripTicked_;
    LinkedInSelection selection_;
    std::int64_t listRevision_ = 0;
};

}  // namespace plimsy

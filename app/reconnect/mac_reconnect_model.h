// The Reconnect page's model: it reads the phone's snapshot, the Mac's waiting acts, the live
// flag and the outreach book off the window's thread (the last refresh started wins), joins them
// with the orbit's people and the LinkedIn connections into the directory and the page, lists
// the possible tries, keeps the selection, the questions after hand-offs, the toast, the remove
// question and the picker's target, and carries out every act of the page with one undo.
//
// Lives on the window's thread. The app model installs its links (what the model reaches
// through it) and refers to it weakly; once the app model is gone every operation does nothing.
// Acts reach the host and the store on the model's own worker, one act at a time in the order
// asked: the host reads the keyring and rewrites the sealed mirror, and the store's lock is held
// through a whole import or phone sync. The phone's act comes first, then the book; the toast,
// the page and the refresh follow back on the window's thread.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/act_door.h"
#include "app/core/worker_pool.h"
#include "app/reconnect/mac_reconnect_host.h"
#include "people/handoff/mac_handoff.h"
#include "people/linkedin/linkedin_records.h"
#include "people/outreach/reconnect_picker.h"
#include "signals/cards/mac_person_row.h"
#include "signals/cards/mac_shared_rows.h"
#include "signals/reconnect/mac_reconnect_facts_cache.h"
#include "signals/reconnect/mac_reconnect_page.h"
#include "signals/reconnect/mac_reconnect_plans.h"
#include "signals/reconnect/mac_saw_tries.h"
#include "signals/shell/save_failure.h"

namespace plimsy {

class DesktopApps;
class LinkedInHostStore;

// What the page model reaches through the app model. Every link may be empty: the model then
// does without it (no host, no store, no orbit, no LinkedIn rows, no access).
struct MacReconnectLinks {
    std::function<std::shared_ptr<MacReconnectHost>()> host;
    std::function<std::shared_ptr<LinkedInHostStore>()> store;
    // The orbit page model's shown token; none while there is no orbit page model.
    std::function<std::optional<std::string>()> orbitToken;
    // The orbit's people rows, never changed once handed over: the directory's worker takes
    // what it needs of them. Empty, or none: no people.
    std::function<std::shared_ptr<const MacSharedRows>()> orbitRows;
    // Which of those rows may have changed since the rows at a revision (none: unknown): the
    // directory's worker reads the facts of only those again. Empty: every join reads every row.
    std::function<MacRowsChange(std::optional<int>)> orbitRowsChange;
    // A visit of the LinkedIn page's snapshot's rows in order, made on the window's thread (over
    // a snapshot that is never changed) and run on any thread: the directory's worker reads the
    // rows through it, and the page looks up a few of them through it, never copying them all.
    // Empty, or none: no rows.
    using LinkedInVisit = std::function<void(const std::function<void(const LinkedInRecord&)>&)>;
    std::function<LinkedInVisit()> linkedInVisit;
    // The number of those rows; empty: counted through `linkedInVisit`.
    std::function<std::size_t()> linkedInCount;
    // The snapshot's reasons with their counts.
    std::function<ReconnectPicker::ReasonCounts()> linkedInReasons;
    // The phone person of a confirmed connection, as the LinkedIn page finds it.
    std::function<std::optional<MacPersonRow>(const LinkedInRecord&)> phoneRow;
    // Opens the LinkedIn page's reach-out sheet for the row.
    std::function<void(const LinkedInRecord&)> reachOut;
    // Sets (or clears) the reconnect reason of the connections; the LinkedIn page shows its toast.
    std::function<void(const std::optional<std::string>&, const std::vector<std::string>&)> reconnectAbout;
    // Says the words in the LinkedIn page's toast: a refused act the picker made over that
    // page's rows is said where the user made it, not only on the Reconnect page.
    std::function<void(const std::string&)> sayOnLinkedIn;
    std::function<bool()> fullDiskAccess;
    std::function<Date()> clock;
    // When the last sync with the phone finished, as the sidebar shows it.
    std::function<std::optional<Date>()> lastSyncAt;
    std::function<Calendar()> calendar;
    // Hand-offs to Messages and the phone, and the browser.
    std::shared_ptr<DesktopApps> desktop;
    std::function<std::string()> newID;
};

class MacReconnectModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    Q_PROPERTY(int todayCount READ todayCount NOTIFY pageChanged)
    Q_PROPERTY(bool live READ live NOTIFY liveChanged)

public:
    struct Undo {
        std::optional<std::string> actID;
        std::optional<OutreachUndo> book;
        bool operator==(const Undo&) const = default;
    };
    struct Toast {
        std::string id;
        std::string text;
        std::optional<Undo> undo;
        bool operator==(const Toast&) const = default;
    };
    struct RemoveAsk {
        ReconnectSubject subject;
        std::vector<ReconnectPrompt> prompts;
        std::string id() const { return subject.key(); }
        bool operator==(const RemoveAsk&) const = default;
    };
    struct PickerTarget {
        std::vector<ReconnectSubject> subjects;
        std::vector<std::string> linkedInURLs;
        ReconnectPicker::Kind kind = ReconnectPicker::Kind::business;
        // The subjects' keys joined by ",", then "|" and the kind; the URLs are left out.
        std::string id() const;
        bool operator==(const PickerTarget&) const = default;
    };

    // Words of the page's own failures.
    static constexpr const char* changeNotSaved = "That change didn't save. Try again.";
    static constexpr const char* iPhoneAlreadyTook =
        "Your iPhone already took this. Undone on this Mac only.";
    // What an undo that took back its act says in place of the act's toast.
    static constexpr const char* undoneText = "Undone";

    explicit MacReconnectModel(QObject* parent = nullptr);
    ~MacReconnectModel() override;

    // The app model, set after it is created; weak. The links come with it.
    void setMac(QObject* mac) { mac_ = mac; }
    void setMac(QObject* mac, MacReconnectLinks links);
    QObject* mac() const { return mac_; }
    const MacReconnectLinks& links() const { return links_; }

    // ---- Loading ----------------------------------------------------------------------
    void refresh();
    // Builds the page again. When the people, the LinkedIn rows or the phone's keys moved (the
    // directory token), a new directory is joined on the directory's worker first and the page
    // waits for it: the window's thread only copies what the join takes, and the worker reads
    // again only the person rows changed since (MacReconnectFactsCache). A later rebuild that
    // asks for yet another directory meanwhile drops the one in flight (the last asked wins);
    // one that asks for the directory shown drops it too and builds the page at once.
    void rebuild();
    // True while a new directory is being joined for the page.
    bool joining() const { return joining_.has_value(); }
    // Waits for the joins started to finish (their results still land through the loop).
    void waitForJoins() { joiner_.waitForDone(); }

    // ---- State ------------------------------------------------------------------------
    const ReconnectEverywhereFilter& filter() const { return filter_; }
    void setFilter(const ReconnectEverywhereFilter& filter);
    const std::optional<ReconnectSubject>& selected() const { return selected_; }
    void setSelected(std::optional<ReconnectSubject> subject);
    const std::map<ReconnectSubject, MacReconnectAsk>& asks() const { return asks_; }
    const std::optional<Toast>& toast() const { return toast_; }
    void setToast(std::optional<Toast> toast);
    const std::optional<RemoveAsk>& removeAsk() const { return removeAsk_; }
    void setRemoveAsk(std::optional<RemoveAsk> ask);
    const std::optional<PickerTarget>& picker() const { return picker_; }
    void setPicker(std::optional<PickerTarget> target);
    const std::optional<MacReconnectPage>& page() const { return page_; }
    const std::vector<MacPossibleTry>& offers() const { return offers_; }
    const MacReconnectDirectory& directory() const { return directory_; }
    bool live() const { return live_; }
    const std::optional<MacReconnectInputs>& inputs() const { return inputs_; }
    const std::vector<MacReconnectLinkedIn>& linkedIn() const { return linkedIn_; }
    int revision() const { return static_cast<int>(revision_); }
    const std::optional<std::string>& directoryToken() const { return directoryToken_; }
    int todayCount() const { return page_ ? static_cast<int>(page_->todayCount) : 0; }

    // ---- Lookups ----------------------------------------------------------------------
    std::optional<ReconnectRow> selectedRow() const;
    std::vector<MacPossibleTry> offers(const ReconnectSubject& subject) const;
    std::vector<MacPossibleTry> offers(const std::string& topic) const;
    std::vector<std::string> topicNames() const;
    std::vector<ReconnectSubject> subjects(const std::vector<std::string>& linkedInURLs) const;
    bool lacksBusiness(const std::vector<std::string>& linkedInURLs) const;
    ReconnectPicker picker(const PickerTarget& target) const;
    // The business picker's target for LinkedIn connections; none when there is nobody, or when
    // one of them is a phone person without a Business placement.
    std::optional<PickerTarget> pickerTarget(const std::vector<std::string>& linkedInURLs) const;
    // The book the page shows: the page's, else the inputs', else the empty book.
    OutreachBook shownBook() const;
    // The connection as the directory keeps it.
    static MacReconnectLinkedIn linkedInOf(const LinkedInRecord& record);

    // ---- Acts -------------------------------------------------------------------------
    void apply(const std::optional<MacReconnectPlan>& plan);
    void undo();
    void text(const MacReconnectPerson& person) {
        handOff(person, MacHandoff::message, MacReconnectAsk::sent);
    }
    void call(const MacReconnectPerson& person) {
        handOff(person, MacHandoff::call, MacReconnectAsk::answer);
    }
    void handOff(const MacReconnectPerson& person, MacHandoff via, MacReconnectAsk ask);
    void reachOut(const MacReconnectPerson& person);
    void answer(const MacReconnectPerson& person, bool yes);
    bool canRemove(const ReconnectRow& row) const;
    void remove(const ReconnectSubject& subject, const ReconnectPrompt& prompt);
    void change(const ReconnectSubject& subject, const MacBookChange& change, const std::string& toast);
    void sawYes(const MacPossibleTry& offer);
    void sawNo(const MacPossibleTry& offer);
    void changeBook(const std::vector<std::string>& topicNames, const std::vector<std::string>& linkedInURLs);
    void applyPicker(const ReconnectPicker::Plan& plan, const PickerTarget& target);
    // True from an act's start until its result has been shown.
    bool acting() const { return acting_ > 0; }
    // Every act enters the act door (app/core/act_door.h), keyed by what it does and to whom:
    // while one is outstanding, from its start until its result is shown, a second request for
    // the same key does nothing, from whichever control or page, and shows nothing. These say
    // which are held: the subject whose question an answer answers, the possible try a Yes or No
    // settles, the subject a remove takes out of a cycle, reason or topic, the toast an undo
    // undoes. The views hide the question, the possible try and the undo and disable the remove
    // button meanwhile; a failed act lets go too, so they come back.
    bool answering(const ReconnectSubject& subject) const { return held(answerKey(subject)); }
    bool settling(const MacPossibleTry& offer) const { return held(offerKey(offer)); }
    bool removing(const ReconnectSubject& subject) const { return held(removeKey(subject)); }
    bool undoing() const { return toast_ && held(undoKey(toast_->id)); }
    // The door's key of the plan's act: "reconnect.done" with the subject and the topic,
    // "reconnect.markTried", "reconnect.addTry", "reconnect.moveTry", "reconnect.deleteTry",
    // "reconnect.removeTopic", "reconnect.snooze", "reconnect.gap", "reconnect.saw"...
    static ActDoor::Key keyOf(const MacReconnectPlan& plan);
    static ActDoor::Key answerKey(const ReconnectSubject& subject) {
        return {"reconnect.answer", subject.key()};
    }
    static ActDoor::Key offerKey(const MacPossibleTry& offer) { return {"reconnect.saw", offer.id()}; }
    static ActDoor::Key removeKey(const ReconnectSubject& subject) {
        return {"reconnect.remove", subject.key()};
    }
    static ActDoor::Key undoKey(const std::string& toastID) { return {"reconnect.undo", toastID}; }

Q_SIGNALS:
    void revisionChanged();
    void filterChanged();
    void selectedChanged();
    void asksChanged();
    void toastChanged();
    void removeAskChanged();
    void pickerChanged();
    void pageChanged();
    void offersChanged();
    void directoryChanged();
    void liveChanged();
    void heldChanged();

private:
    struct Read {
        MacReconnectHost::State state;
        bool live = false;
        std::optional<OutreachBook> book;  // none: the read failed
    };
    Date now() const;
    Calendar calendar() const;
    std::string newID() const;
    std::shared_ptr<MacReconnectHost> host() const;
    std::shared_ptr<LinkedInHostStore> store() const;
    // Hands each LinkedIn row to `see`, in order.
    void visitLinkedIn(const std::function<void(const LinkedInRecord&)>& see) const;
    MacReconnectLinks::LinkedInVisit linkedInVisit() const;
    void applyRead(Read read);
    std::string makeDirectoryToken() const;
    // Starts the join of the directory for `token` on the directory's worker.
    void joinDirectory(const std::string& token);
    void buildPage();
    // As rebuild(), with the page built at once from the directory at hand too when a new one
    // is joined: for an act's result, which the page shows without waiting.
    void rebuildPage(bool pageAtOnce);
    void setPage(std::optional<MacReconnectPage> page);
    void setOffers(std::vector<MacPossibleTry> offers);
    void setLive(bool live);
    void setAsk(const ReconnectSubject& subject, std::optional<MacReconnectAsk> ask);
    Toast makeToast(std::string text, std::optional<Undo> undo) const;
    // "That change didn't save. Try again.", then the folder and the cause when known.
    Toast notSavedToast(const std::optional<SaveFailure>& failure) const;
    // Runs the edit on the stored book; none when there is no store or the write failed, and
    // then `failure`, when given, says why when the disk or the folder refused the write.
    static std::optional<OutreachUndo> writeBook(LinkedInHostStore* store,
                                                 const std::function<OutreachUndo(OutreachBook&)>& edit,
                                                 Date now, const Calendar& calendar,
                                                 std::optional<SaveFailure>* failure = nullptr);
    // The id maker, safe to call on the acts' worker.
    std::function<std::string()> idMaker() const;
    static bool held(const ActDoor::Key& key) { return ActDoor::shared().outstanding(key); }
    // Carries out the plan that entered the door with `ticket`.
    void carryOut(const MacReconnectPlan& plan, ActDoor::Ticket ticket);
    // Runs `work` on the acts' worker, then `done` with its result on the window's thread while
    // the model lives. The ticket the act entered the door with is let go once `done` has run.
    template <typename T>
    void act(ActDoor::Ticket ticket, std::function<T()> work,
             std::function<void(MacReconnectModel&, T)> done);

    QPointer<QObject> mac_;
    MacReconnectLinks links_;
    ReconnectEverywhereFilter filter_;
    std::optional<ReconnectSubject> selected_;
    std::map<ReconnectSubject, MacReconnectAsk> asks_;
    std::optional<Toast> toast_;
    std::optional<RemoveAsk> removeAsk_;
    std::optional<PickerTarget> picker_;
    std::optional<MacReconnectPage> page_;
    std::vector<MacPossibleTry> offers_;
    MacReconnectDirectory directory_;
    bool live_ = false;
    std::optional<MacReconnectInputs> inputs_;
    std::vector<MacReconnectLinkedIn> linkedIn_;
    std::int64_t revision_ = 0;
    std::optional<std::string> directoryToken_;
    // The token of the directory being joined; none when no join is wanted.
    std::optional<std::string> joining_;
    // Counts the joins asked; a join lands only if none was asked after it, and one that has
    // not started when a later one is asked is skipped (the worker reads the shared count).
    std::shared_ptr<std::atomic<std::int64_t>> joins_ = std::make_shared<std::atomic<std::int64_t>>(0);
    // The row facts of the joins, kept from one to the next; read and changed only on the
    // directory's worker. A join reads again the rows changed since the rows of the last
    // directory that landed (`landedRowsRevision_`): those cover every change since the facts
    // kept, whichever joins were dropped or skipped meanwhile.
    std::shared_ptr<MacReconnectFactsCache> facts_ = std::make_shared<MacReconnectFactsCache>();
    std::optional<int> landedRowsRevision_;
    // The phone's key map of the inputs, shared with the joins.
    std::shared_ptr<const std::optional<std::map<std::string, std::vector<std::string>>>> phoneKeys_;
    // The directory's joins, one at a time; joined when the model goes.
    WorkerPool joiner_;
    // The refreshes' reads; joined when the model goes.
    WorkerPool readers_;
    // The acts, one at a time; joined when the model goes.
    WorkerPool acts_;
    int acting_ = 0;
};

}  // namespace plimsy

// The page model's acts: the phone's act first, then the book, both on the acts' worker; back
// on the window's thread the toast, the page and the refresh. Undo, hand-offs, answers,
// removals, possible tries, the LinkedIn page's topic additions and the picker's result. A
// write that fails says so in the toast rather than passing for done.
#include "app/reconnect/mac_reconnect_model.h"

#include <QMetaObject>

#include "app/core/act_names.h"
#include "people/base/crypto.h"
#include "people/handoff/desktop_apps.h"
#include "people/linkedin/linkedin_host_store.h"
#include "people/outreach/reconnect_everywhere_words.h"
#include "people/reconnect/reconnect_contact.h"
#include "signals/linkedin/linkedin_url.h"
#include "signals/orbit-map/mac_orbit_map_copy.h"

namespace plimsy {

namespace Words = ReconnectEverywhereWords;

// Each toast gets a fresh id, so two toasts with the same words still differ. undo() enters the
// door under that id and compares it again later, to learn whether the toast it undoes is still
// the one shown.
MacReconnectModel::Toast MacReconnectModel::makeToast(std::string text, std::optional<Undo> undo) const {
    return Toast{newUuidString(), std::move(text), std::move(undo)};
}

MacReconnectModel::Toast MacReconnectModel::notSavedToast(const std::optional<SaveFailure>& failure) const {
    return makeToast(SaveFailureCopy::notSaved(changeNotSaved, failure), std::nullopt);
}

// Runs on the acts' worker. An edit that changed nothing still gives a record, only an empty one,
// so callers must tell failure by a missing record and not by isEmpty(). The edit gets the store's
// own book rather than the page's copy, so it does not depend on how old that copy is.
std::optional<OutreachUndo> MacReconnectModel::writeBook(
    LinkedInHostStore* store, const std::function<OutreachUndo(OutreachBook&)>& edit, Date now,
    const Calendar& calendar, std::optional<SaveFailure>* failure) {
    // Without a store `failure` is left as it was, so the toast that follows can name no cause.
    if (!store) return std::nullopt;
    try {
        return store->changeOutreachBook(edit, now, calendar);
    } catch (const std::exception&) {
        // The cause is read while the handler is still running; after it there is no current
        // exception left to ask.
        if (failure) *failure = saveFailureOf(std::current_exception());
        return std::nullopt;
    }
}

// The path shared by all the acts that write: the caller enters the door and copies what it needs
// on the window's thread, `work` runs on the worker with those copies alone, and `done` gets the
// model back on the window's thread. `work` must not touch the model's members. Nothing here
// catches what it throws, so a failure has to come back as part of T. The template is defined in
// this source file, so it can be used only here.
template <typename T>
void MacReconnectModel::act(ActDoor::Ticket ticket, std::function<T()> work,
                            std::function<void(MacReconnectModel&, T)> done) {
    // Raised here and lowered in the queued call, both on the window's thread, which is why a
    // plain int is enough.
    ++acting_;
    QPointer<MacReconnectModel> self(this);
    acts_.start([self, work = std::move(work), done = std::move(done), ticket = std::move(ticket)]() mutable {
        // The result sits behind a shared pointer so that it can be moved out into `done` at the
        // end, without copying a whole book on the way.
        auto result = std::make_shared<T>(work());
        if (!self) return;
        // The worker keeps no copy: the key is held exactly until the result has been shown.
        QMetaObject::invokeMethod(
            self.data(),
            [self, done, result, ticket = std::move(ticket)]() mutable {
                // Checked again because the model may have gone while the call waited in the event
                // loop.
                if (!self) return;
                --self->acting_;
                done(*self, std::move(*result));
                // Runs also when `done` returned early, as it does for a refused plan, so a failed
                // act frees its key like any other.
                ticket.end();
            },
            Qt::QueuedConnection);
    });
}

namespace {

// The separator is added only once there is text: {"a", "b"} gives "a,b" and an empty list gives
// "". An empty first part leaves no mark, so {"", "a"} gives "a".
std::string joined(const std::vector<std::string>& parts, const char* between = ",") {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += between;
        text += part;
    }
    return text;
}

}  // namespace

// The change is looked at before the act, so a plan with both is keyed by its change. The key must
// hold everything that makes two requests different, and nothing more: too little and a different
// act is dropped while the first is outstanding, too much and a double click gets through.
ActDoor::Key MacReconnectModel::keyOf(const MacReconnectPlan& plan) {
    const std::string subject = plan.subject.key();
    if (plan.change) {
        const MacBookChange& change = *plan.change;
        switch (change.kind) {
            case MacBookChange::Kind::markTried:
                // The topics and the day belong to the key: marking subject S tried for topics a
                // and b on day D gives "S|a,b|D", so the same mark for another day is an act of
                // its own. Tries added by hand get their own name.
                return {
                    change.source == OutreachTry::Source::added ? "reconnect.addTry" : "reconnect.markTried",
                    subject + "|" + joined(change.topics) + "|" + change.day};
            case MacBookChange::Kind::setDone:
                return {"reconnect.done", subject + "|" + change.topic};
            case MacBookChange::Kind::removeTopic:
                return {"reconnect.removeTopic", subject + "|" + change.topic};
            case MacBookChange::Kind::hold:
                // The same key as the phone's snooze below, so a hold in the book and a snooze on
                // the phone shut each other out for one subject.
                return {"reconnect.snooze", subject};
            case MacBookChange::Kind::moveTry:
                // A try is found by its own id, so the subject is not needed in the key.
                return {"reconnect.moveTry", change.id};
            case MacBookChange::Kind::deleteTry:
                return {"reconnect.deleteTry", change.id};
            case MacBookChange::Kind::setGap:
                // Keyed by the topic alone: a second gap change for that topic waits its turn
                // whichever subject the plan names.
                return {"reconnect.gap", change.topic};
            case MacBookChange::Kind::sawYes:
            case MacBookChange::Kind::sawNo:
                // The same key that sawYes(), sawNo() and settling() use, so a Yes or No is held
                // however it was asked.
                if (change.possible) return offerKey(*change.possible);
                return {"reconnect.saw", subject};
            case MacBookChange::Kind::add:
                return {"reconnect.addTopics", subject + "|" + joined(change.topics)};
        }
    }
    if (plan.act) {
        switch (plan.act->kind) {
            case SyncReconnectAct::Kind::snooze:
                return {"reconnect.snooze", subject};
            case SyncReconnectAct::Kind::remove:
                return removeKey(plan.subject);
            case SyncReconnectAct::Kind::messageDone:
            case SyncReconnectAct::Kind::callAnswered:
            case SyncReconnectAct::Kind::callNoAnswer:
            case SyncReconnectAct::Kind::linkedInSent:
                // The four answers share one key per subject, so a Yes and a No to the same
                // question cannot both go through.
                return answerKey(plan.subject);
        }
    }
    // Reached by a plan with neither a change nor an act, which has only its toast to show.
    return {"reconnect.note", subject};
}

namespace {

// What an act of a plan did on the worker.
struct PlanOutcome {
    // actNotTaken means there was no host or its queue said no; actFailed means queueing threw. In
    // both the book was never touched. bookFailed means the change was not written, after any act
    // already queued was asked back.
    enum class Kind { done, actNotTaken, actFailed, bookFailed };
    Kind kind = Kind::done;
    std::optional<std::string> actID;
    std::optional<OutreachUndo> bookUndo;
    OutreachBook book;                   // the book the toast is worked out on
    bool readBack = true;                // false: the book could not be read back after the write
    std::optional<SaveFailure> failure;  // why a write failed, when the disk refused it
};

}  // namespace

// For plans that have not entered the door yet. A caller already holding a ticket must use
// carryOut() instead: sawYes(), for one, holds the very key that keyOf() gives its plan, so going
// through here would be refused by its own ticket.
void MacReconnectModel::apply(const std::optional<MacReconnectPlan>& plan) {
    if (!plan || !mac_) return;
    if (std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter(keyOf(*plan)))
        carryOut(*plan, std::move(*ticket));
}

void MacReconnectModel::carryOut(const MacReconnectPlan& plan, ActDoor::Ticket ticket) {
    if (!mac_) return;

    // The time, the calendar and the key map are taken once, so the write, the read back and the
    // toast agree on the day even when the worker gets to the act after midnight or a new
    // directory lands meanwhile.
    const Date at = now();
    const Calendar cal = calendar();
    const std::map<std::string, std::string> rekey = directory_.rekey;
    // Fetched only for the part the plan has. A missing host then reads as an act not taken, and a
    // missing store as a book that was not saved.
    std::shared_ptr<MacReconnectHost> host = plan.act ? this->host() : nullptr;
    std::shared_ptr<LinkedInHostStore> store = plan.change ? this->store() : nullptr;
    // For a plan without a change this copy is the book the toast is worked out on; with a change
    // it is replaced by the book read back.
    OutreachBook shown = inputs_ ? inputs_->book : OutreachBook{};

    act<PlanOutcome>(
        std::move(ticket),
        [plan, host, store, rekey, at, cal, shown = std::move(shown), ids = idMaker()]() mutable {
            PlanOutcome outcome;
            // The act for the phone.
            if (plan.act) {
                bool taken = false;
                try {
                    taken = host && host->queue(*plan.act);
                } catch (const std::exception&) {
                    outcome.failure = saveFailureOf(std::current_exception());
                    outcome.kind = PlanOutcome::Kind::actFailed;
                    return outcome;
                }
                if (!taken) {
                    outcome.kind = PlanOutcome::Kind::actNotTaken;
                    return outcome;
                }
                // Set only once the queue took the act, so the rollback below asks back nothing
                // that this plan did not queue.
                outcome.actID = plan.act->id;
            }
            // The book.
            outcome.book = std::move(shown);
            if (!plan.change) return outcome;
            const std::string subject = plan.subject.key();
            const MacBookChange change = *plan.change;
            std::optional<OutreachUndo> record = writeBook(
                store.get(),
                [&](OutreachBook& stored) {
                    return MacReconnect::apply(change, subject, stored, rekey, at, cal, ids);
                },
                at, cal, &outcome.failure);
            if (!record) {
                // Nothing half done: the act goes back out of the queue, the question stays.
                if (outcome.actID && host) {
                    try {
                        host->undo(*outcome.actID);
                    } catch (const std::exception&) {
                        // The toast says the change was not saved either way; the refresh then
                        // shows whether the act is still waiting.
                    }
                }
                outcome.kind = PlanOutcome::Kind::bookFailed;
                return outcome;
            }
            // An empty record is dropped, so a change that altered nothing does not offer an undo
            // by itself.
            if (!record->isEmpty()) outcome.bookUndo = std::move(*record);
            try {
                outcome.book = store->outreachBook(at, cal);
            } catch (const std::exception&) {
                // The write did succeed, so this still counts as done: the toast is made from an
                // empty book, and the page is left to the refresh rather than rebuilt without its
                // tries.
                outcome.book = OutreachBook{};
                outcome.readBack = false;
            }
            return outcome;
        },
        [plan, rekey, at, cal](MacReconnectModel& self, PlanOutcome outcome) {
            switch (outcome.kind) {
                case PlanOutcome::Kind::actFailed:
                    self.setToast(self.notSavedToast(outcome.failure));
                    // The question, if there is one, stays open here and in the two failures
                    // below, so the user can answer it again.
                    return;
                case PlanOutcome::Kind::actNotTaken:
                    self.setToast(self.makeToast(std::string(Words::actsNeedIPhone), std::nullopt));
                    return;
                case PlanOutcome::Kind::bookFailed:
                    self.setToast(self.notSavedToast(outcome.failure));
                    self.refresh();
                    return;
                case PlanOutcome::Kind::done:
                    break;
            }

            // The toast.
            const std::string text =
                MacReconnect::toastText(plan.toast, plan.subject, outcome.book.rekeyed(rekey), at, cal);
            std::optional<Undo> undo;
            // One undo covers both halves: a plan with only an act carries its id and no record, a
            // plan with only a change the reverse, and a plan that did neither shows its words
            // without an undo.
            if (outcome.actID || outcome.bookUndo) undo = Undo{outcome.actID, outcome.bookUndo};
            self.setToast(self.makeToast(text, std::move(undo)));
            // Cleared only on success, and for any plan on this subject, not just for an answer.
            self.setAsk(plan.subject, std::nullopt);

            // The page at once, then the refresh.
            if (self.inputs_ && outcome.readBack) {
                self.inputs_->book = std::move(outcome.book);
                // A new directory from the book as written: one joined meanwhile from the
                // book before is dropped.
                self.directoryToken_.reset();
                self.joining_.reset();
                self.rebuildPage(true);
            }
            self.refresh();
        });
}

void MacReconnectModel::undo() {
    if (!mac_ || !toast_ || !toast_->undo) return;
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter(undoKey(toast_->id));
    if (!ticket) return;
    // Copied, because another act's toast may replace this one before the worker gets to it.
    const Undo undo = *toast_->undo;
    const std::string undone = toast_->id;
    struct Outcome {
        bool phoneTookIt = false;
        bool failed = false;
        std::optional<SaveFailure> failure;
    };
    std::shared_ptr<MacReconnectHost> host = undo.actID ? this->host() : nullptr;
    std::shared_ptr<LinkedInHostStore> store = undo.book ? this->store() : nullptr;
    const Date at = now();
    const Calendar cal = calendar();
    act<Outcome>(
        std::move(*ticket),
        [undo, host, store, at, cal] {
            Outcome outcome;
            if (undo.actID && host) {
                try {
                    // The host answers false when the act can no longer be taken back. The book's
                    // half is still undone below, which is why the words then say it was undone on
                    // this Mac only.
                    outcome.phoneTookIt = !host->undo(*undo.actID);
                } catch (const std::exception&) {
                    outcome.failure = saveFailureOf(std::current_exception());
                    outcome.failed = true;
                }
            }
            // Tried even when the phone's half threw, so one failing half does not keep the other
            // from being undone.
            if (undo.book) {
                const OutreachUndo record = *undo.book;
                if (!writeBook(
                        store.get(),
                        [&](OutreachBook& book) {
                            book.undo(record, at);
                            // The undo hands back an empty record: it counts as written, and its
                            // own toast offers no further undo.
                            return OutreachUndo{};
                        },
                        at, cal, &outcome.failure))
                    outcome.failed = true;
            }
            return outcome;
        },
        [undone](MacReconnectModel& self, Outcome outcome) {
            // The toast undone is the undo's to replace, with what the undo did, so that it is
            // seen and heard (an undo by its key leaves the keys where they were); a later act's
            // toast shown meanwhile stays with its own undo. Only a failure is said over it.
            const bool own = !self.toast_ || self.toast_->id == undone;
            if (outcome.failed)
                self.setToast(self.notSavedToast(outcome.failure));
            else if (own)
                self.setToast(
                    self.makeToast(outcome.phoneTookIt ? iPhoneAlreadyTook : undoneText, std::nullopt));
            self.refresh();
        });
}

// Runs wholly on the window's thread, without the worker or the book. Nothing is recorded as tried
// here: it only leaves the question, and answer() makes the plan from the reply.
void MacReconnectModel::handOff(const MacReconnectPerson& person, MacHandoff via, MacReconnectAsk ask) {
    if (!person.phone) return;
    const std::optional<Url> url = Handoff::url(via, *person.phone);
    if (!url || !links_.desktop) return;
    // Held only while it is handed over: a later message to the same person is an act of its own.
    const std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter(
        std::string(act_names::handoffOf(url->scheme().value_or(""))), person.subject.key());
    if (!ticket) return;
    if (!Handoff::open(*url, *links_.desktop)) {
        setToast(makeToast(std::string(MacOrbitMapCopy::handoffNotOpened(url->scheme().value_or(""))),
                           std::nullopt));
        return;
    }
    setAsk(person.subject, ask);
}

void MacReconnectModel::reachOut(const MacReconnectPerson& person) {
    if (!mac_ || !person.profileURL) return;
    const std::optional<ActDoor::Ticket> ticket =
        ActDoor::shared().enter("handoff.linkedIn", person.subject.key());
    if (!ticket) return;
    bool opened = false;
    std::optional<LinkedInRecord> found;
    // The visit cannot be stopped early, so the first match is kept and later rows are passed
    // over. The record is copied because it is used after the visit ends.
    visitLinkedIn([&](const LinkedInRecord& record) {
        if (!found && record.row.profileURL == *person.profileURL) found = record;
    });
    // The reach-out sheet comes first; the browser is the way out when the profile has no row or
    // the sheet has no link.
    if (found && links_.reachOut) {
        links_.reachOut(*found);
        opened = true;
    }
    if (!opened) {
        // Only an address that has a canonical form is opened. Otherwise `url` is empty, nothing
        // opens, and the toast is made with an empty scheme.
        const std::optional<std::string> canonical = LinkedInURL::canonical(*person.profileURL);
        const std::optional<Url> url = canonical ? Url::parse(*canonical) : std::nullopt;
        opened = url && links_.desktop && links_.desktop->openDefault(*url);
        if (!opened) {
            setToast(makeToast(
                std::string(MacOrbitMapCopy::handoffNotOpened(url ? url->scheme().value_or("") : "")),
                std::nullopt));
            return;
        }
    }
    // Asked only when something opened: nothing can have been sent otherwise.
    setAsk(person.subject, MacReconnectAsk::sentOnLinkedIn);
}

// Needs both an open question and a page, since the plan is made from the page's row and book. It
// enters under the answer key rather than the plan's own, so that answering() holds the question
// whatever kind of plan comes out.
void MacReconnectModel::answer(const MacReconnectPerson& person, bool yes) {
    auto ask = asks_.find(person.subject);
    if (ask == asks_.end() || !page_) return;
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter(answerKey(person.subject));
    if (!ticket) return;
    // Stays empty when the subject is not in the page's list; the plan is then worked out from the
    // person alone.
    std::optional<ReconnectRow> row;
    for (const ReconnectRow& candidate : page_->list.rows())
        if (candidate.subject == person.subject) {
            row = candidate;
            break;
        }
    const std::optional<MacReconnectPlan> plan =
        MacReconnect::answer(ask->second, yes, person, row, filter_.chip, page_->book, live_, now(),
                             calendar(), [this] { return newID(); });
    // With a plan the question goes only once the act has succeeded. With none there is nothing to
    // wait for, so it is cleared at once and the ticket ends with the method.
    if (plan)
        carryOut(*plan, std::move(*ticket));
    else
        setAsk(person.subject, std::nullopt);
}

// Taking someone out of a topic never depends on the phone. With the phone not live, a row showing
// a topic can be removed, and so can a LinkedIn-only person under a cycle, but a phone person
// under a cycle cannot.
bool MacReconnectModel::canRemove(const ReconnectRow& row) const {
    if (ReconnectEverywhere::shownPrompt(row, filter_.chip).kind == ReconnectPrompt::Kind::topic) return true;
    return live_ || row.subject.isLinkedInOnly();
}

void MacReconnectModel::remove(const ReconnectSubject& subject, const ReconnectPrompt& prompt) {
    if (!page_) return;
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter(removeKey(subject));
    if (!ticket) return;
    // Closed before the act runs, so a failure shows as a toast and not in the question. A request
    // refused at the door leaves the question as it is.
    setRemoveAsk(std::nullopt);
    const MacReconnectPerson person = directory_.person(subject);
    // The words are taken from the page as shown now, before the removal can change the book they
    // are read from.
    const std::string words = Words::prompt(prompt, page_->cycles, page_->book);
    if (const std::optional<MacReconnectPlan> plan =
            MacReconnect::remove(person, prompt, words, live_, now(), [this] { return newID(); }))
        carryOut(*plan, std::move(*ticket));
}

// A plan without an act: it writes the book only, so it works without the phone, and apply() picks
// the key from the change.
void MacReconnectModel::change(const ReconnectSubject& subject, const MacBookChange& change,
                               const std::string& toast) {
    apply(MacReconnectPlan{subject, std::nullopt, change, MacReconnectToast::plain(toast)});
}

void MacReconnectModel::sawYes(const MacPossibleTry& offer) {
    // A key that names no subject makes both answers do nothing.
    const std::optional<ReconnectSubject> subject = ReconnectSubject::fromKey(offer.subject);
    if (!subject || !mac_) return;
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter(offerKey(offer));
    if (!ticket) return;
    const std::string first = directory_.person(*subject).first;
    carryOut(MacReconnectPlan{*subject, std::nullopt, MacBookChange::sawYes(offer),
                              MacReconnectToast::tried(first, {offer.topic}, std::string(Words::yes))},
             std::move(*ticket));
}

// Goes past carryOut() because a refusal shows no toast when it works, and so offers no undo; only
// a failed write is said.
void MacReconnectModel::sawNo(const MacPossibleTry& offer) {
    const std::optional<ReconnectSubject> subject = ReconnectSubject::fromKey(offer.subject);
    if (!subject || !mac_) return;
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter(offerKey(offer));
    if (!ticket) return;
    const Date at = now();
    const Calendar cal = calendar();
    // The book read back (none when that read failed), or why the write failed.
    struct Written {
        bool written = false;
        std::optional<OutreachBook> book;
        std::optional<SaveFailure> failure;
    };
    act<Written>(
        std::move(*ticket),
        [offer, key = subject->key(), writer = store(), at, cal, ids = idMaker()]() -> Written {
            Written outcome;
            outcome.written =
                writeBook(
                    writer.get(),
                    [&](OutreachBook& book) {
                        return MacReconnect::apply(MacBookChange::sawNo(offer), key, book, {}, at, cal, ids);
                    },
                    at, cal, &outcome.failure)
                    .has_value();
            if (!outcome.written) return outcome;
            try {
                outcome.book = writer->outreachBook(at, cal);
            } catch (const std::exception&) {
                // The page waits for the refresh instead.
            }
            return outcome;
        },
        [](MacReconnectModel& self, Written written) {
            if (!written.written) self.setToast(self.notSavedToast(written.failure));
            // The refused try leaves the page at once, before the refresh, so it cannot be
            // answered again meanwhile.
            if (written.book && self.inputs_) {
                self.inputs_->book = std::move(*written.book);
                self.rebuildPage(true);
            }
            self.refresh();
        });
}

void MacReconnectModel::changeBook(const std::vector<std::string>& topicNames,
                                   const std::vector<std::string>& linkedInURLs) {
    if (!mac_ || topicNames.empty() || linkedInURLs.empty()) return;
    // The keys are worked out before the door, as they are part of what is asked. Two connections
    // K1 and K2 added to topic T give "K1,K2|T", and the same topics in another order count as
    // another request.
    std::vector<std::string> keys;
    for (const ReconnectSubject& subject : subjects(linkedInURLs)) keys.push_back(subject.key());
    std::optional<ActDoor::Ticket> ticket =
        ActDoor::shared().enter("reconnect.addToTopics", joined(keys) + "|" + joined(topicNames));
    if (!ticket) return;
    const Date at = now();
    const Calendar cal = calendar();
    // Nothing when written, else why not.
    using Refused = std::optional<std::optional<SaveFailure>>;
    act<Refused>(
        std::move(*ticket),
        [keys, topicNames, writer = store(), at, cal, ids = idMaker()]() -> Refused {
            const std::string day = ReconnectEngine::dayKey(at, cal);
            std::optional<SaveFailure> failure;
            if (writeBook(
                    writer.get(),
                    [&](OutreachBook& book) {
                        return book.add(keys, topicNames, OutreachStart::notYet, day, at, ids);
                    },
                    at, cal, &failure))
                return std::nullopt;
            return Refused(failure);
        },
        [](MacReconnectModel& self, Refused refused) {
            if (refused) self.setToast(self.notSavedToast(*refused));
            // Dropping the token makes the next rebuild join a new directory, so it does not go on
            // with the one from before these additions.
            self.directoryToken_.reset();
            self.refresh();
        });
}

void MacReconnectModel::applyPicker(const ReconnectPicker::Plan& plan, const PickerTarget& target) {
    if (!mac_) return;
    // Two requests for the same subjects and kind are one request, even when the topics or the
    // reason chosen differ.
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("reconnect.picker", target.id());
    if (!ticket) return;
    std::vector<std::string> keys;
    for (const ReconnectSubject& subject : target.subjects) keys.push_back(subject.key());
    const Date at = now();
    const Calendar cal = calendar();
    // Nothing to write, the undo record, or why the write failed.
    struct Written {
        bool tried = false;
        std::optional<OutreachUndo> undo;
        std::optional<SaveFailure> failure;
    };
    act<Written>(
        std::move(*ticket),
        [plan, keys, writer = store(), at, cal, ids = idMaker()]() -> Written {
            Written outcome;
            // A plan with only a reason writes no book; `tried` stays false, so the missing record
            // is not mistaken for a failed write.
            if (plan.topicNames.empty()) return outcome;
            outcome.tried = true;
            outcome.undo = writeBook(
                writer.get(),
                [&](OutreachBook& book) { return ReconnectPicker::apply(plan, keys, book, at, cal, ids); },
                at, cal, &outcome.failure);
            return outcome;
        },
        [plan, target, count = static_cast<std::int64_t>(keys.size())](MacReconnectModel& self,
                                                                       Written written) {
            if (written.tried) {
                if (!written.undo) {
                    // Said where the rows were picked too: on the LinkedIn page for its rows.
                    const std::string words = SaveFailureCopy::notSaved(changeNotSaved, written.failure);
                    self.setToast(self.makeToast(words, std::nullopt));
                    if (!target.linkedInURLs.empty() && self.links_.sayOnLinkedIn && self.mac_)
                        self.links_.sayOnLinkedIn(words);
                } else {
                    std::optional<Undo> undo;
                    // The undo covers the topics in the book and not the reason, which goes out
                    // separately below.
                    if (!written.undo->isEmpty()) undo = Undo{std::nullopt, *written.undo};
                    self.setToast(
                        self.makeToast(Words::addedToTopics(count, plan.topicNames), std::move(undo)));
                }
            }
            // Independent of the book's result, and only for a target with connections. The app
            // model is checked again since it may have gone while the worker ran, and the links
            // reach through it.
            if (plan.reason && !target.linkedInURLs.empty() && self.links_.reconnectAbout && self.mac_)
                self.links_.reconnectAbout(plan.reason, target.linkedInURLs);
            self.setPicker(std::nullopt);
            self.directoryToken_.reset();
            self.refresh();
        });
}

}  // namespace plimsy

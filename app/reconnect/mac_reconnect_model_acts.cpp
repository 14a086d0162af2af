// The page model's acts: the phone's act first, then the book, the toast and the page; undo,
// hand-offs, answers, removals, possible tries, the LinkedIn page's topic additions and the
// picker's result. A write that fails says so in the toast rather than passing for done.
#include "app/reconnect/mac_reconnect_model.h"

#include "people/base/crypto.h"
#include "people/handoff/desktop_apps.h"
#include "people/linkedin/linkedin_host_store.h"
#include "people/outreach/reconnect_everywhere_words.h"
#include "people/reconnect/reconnect_contact.h"
#include "signals/linkedin/linkedin_url.h"

namespace plimsy {

namespace Words = ReconnectEverywhereWords;

MacReconnectModel::Toast MacReconnectModel::makeToast(std::string text, std::optional<Undo> undo) const {
    return Toast{newUuidString(), std::move(text), std::move(undo)};
}

std::optional<OutreachUndo> MacReconnectModel::writeBook(const std::function<OutreachUndo(OutreachBook&)>& edit,
                                                         Date now, const Calendar& calendar) {
    auto store = this->store();
    if (!store) return std::nullopt;
    try {
        return store->changeOutreachBook(edit, now, calendar);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void MacReconnectModel::apply(const std::optional<MacReconnectPlan>& plan) {
    if (!plan || !mac_) return;

    // The act for the phone.
    std::optional<std::string> actID;
    std::shared_ptr<MacReconnectHost> host;
    if (plan->act) {
        host = this->host();
        bool taken = false;
        try {
            taken = host && host->queue(*plan->act);
        } catch (const std::exception&) {
            setToast(makeToast(changeNotSaved, std::nullopt));
            return;
        }
        if (!taken) {
            setToast(makeToast(std::string(Words::actsNeedIPhone), std::nullopt));
            return;
        }
        actID = plan->act->id;
    }

    const Date at = now();
    const Calendar cal = calendar();
    const std::map<std::string, std::string> rekey = directory_.rekey;

    // The book.
    std::optional<OutreachUndo> bookUndo;
    OutreachBook book = inputs_ ? inputs_->book : OutreachBook{};
    bool readBack = true;
    if (plan->change) {
        const std::string subject = plan->subject.key();
        const MacBookChange change = *plan->change;
        const MacReconnect::NewID ids = [this] { return newID(); };
        std::optional<OutreachUndo> record = writeBook(
            [&](OutreachBook& stored) { return MacReconnect::apply(change, subject, stored, rekey, at, cal, ids); },
            at, cal);
        if (!record) {
            // Nothing half done: the act goes back out of the queue, the question stays.
            if (actID && host) {
                try {
                    host->undo(*actID);
                } catch (const std::exception&) {
                }
            }
            setToast(makeToast(changeNotSaved, std::nullopt));
            refresh();
            return;
        }
        if (!record->isEmpty()) bookUndo = std::move(*record);
        try {
            book = store()->outreachBook(at, cal);
        } catch (const std::exception&) {
            book = OutreachBook{};
            readBack = false;
        }
    }

    // The toast.
    const std::string text = MacReconnect::toastText(plan->toast, plan->subject, book.rekeyed(rekey), at, cal);
    std::optional<Undo> undo;
    if (actID || bookUndo) undo = Undo{actID, bookUndo};
    setToast(makeToast(text, std::move(undo)));
    setAsk(plan->subject, std::nullopt);

    // The page at once, then the refresh.
    if (inputs_ && readBack) {
        inputs_->book = std::move(book);
        directoryToken_.reset();
        rebuild();
    }
    refresh();
}

void MacReconnectModel::undo() {
    if (!mac_ || !toast_ || !toast_->undo) return;
    const Undo undo = *toast_->undo;
    bool phoneTookIt = false;
    bool failed = false;
    if (undo.actID) {
        if (auto host = this->host()) {
            try {
                phoneTookIt = !host->undo(*undo.actID);
            } catch (const std::exception&) {
                failed = true;
            }
        }
    }
    if (undo.book) {
        const OutreachUndo record = *undo.book;
        const Date at = now();
        if (!writeBook(
                [&](OutreachBook& book) {
                    book.undo(record, at);
                    return OutreachUndo{};
                },
                at, calendar()))
            failed = true;
    }
    if (failed) setToast(makeToast(changeNotSaved, std::nullopt));
    else if (phoneTookIt) setToast(makeToast(iPhoneAlreadyTook, std::nullopt));
    else setToast(std::nullopt);
    refresh();
}

void MacReconnectModel::handOff(const MacReconnectPerson& person, MacHandoff via, MacReconnectAsk ask) {
    if (!person.phone) return;
    const std::optional<Url> url = Handoff::url(via, *person.phone);
    if (!url || !links_.desktop) return;
    if (!Handoff::open(*url, *links_.desktop)) return;
    setAsk(person.subject, ask);
}

void MacReconnectModel::reachOut(const MacReconnectPerson& person) {
    if (!mac_ || !person.profileURL) return;
    bool opened = false;
    for (const LinkedInRecord& record : linkedInRows()) {
        if (record.row.profileURL != *person.profileURL) continue;
        if (links_.reachOut) {
            links_.reachOut(record);
            opened = true;
        }
        break;
    }
    if (!opened) {
        const std::optional<std::string> canonical = LinkedInURL::canonical(*person.profileURL);
        const std::optional<Url> url = canonical ? Url::parse(*canonical) : std::nullopt;
        opened = url && links_.desktop && links_.desktop->openDefault(*url);
    }
    // Asked only when something opened: nothing can have been sent otherwise.
    if (opened) setAsk(person.subject, MacReconnectAsk::sentOnLinkedIn);
}

void MacReconnectModel::answer(const MacReconnectPerson& person, bool yes) {
    auto ask = asks_.find(person.subject);
    if (ask == asks_.end() || !page_) return;
    std::optional<ReconnectRow> row;
    for (const ReconnectRow& candidate : page_->list.rows())
        if (candidate.subject == person.subject) {
            row = candidate;
            break;
        }
    const std::optional<MacReconnectPlan> plan =
        MacReconnect::answer(ask->second, yes, person, row, filter_.chip, page_->book, live_, now(), calendar(),
                             [this] { return newID(); });
    if (plan) apply(plan);
    else setAsk(person.subject, std::nullopt);
}

bool MacReconnectModel::canRemove(const ReconnectRow& row) const {
    if (ReconnectEverywhere::shownPrompt(row, filter_.chip).kind == ReconnectPrompt::Kind::topic) return true;
    return live_ || row.subject.isLinkedInOnly();
}

void MacReconnectModel::remove(const ReconnectSubject& subject, const ReconnectPrompt& prompt) {
    if (!page_) return;
    setRemoveAsk(std::nullopt);
    const MacReconnectPerson person = directory_.person(subject);
    const std::string words = Words::prompt(prompt, page_->cycles, page_->book);
    apply(MacReconnect::remove(person, prompt, words, live_, now(), [this] { return newID(); }));
}

void MacReconnectModel::change(const ReconnectSubject& subject, const MacBookChange& change,
                               const std::string& toast) {
    apply(MacReconnectPlan{subject, std::nullopt, change, MacReconnectToast::plain(toast)});
}

void MacReconnectModel::sawYes(const MacPossibleTry& offer) {
    const std::optional<ReconnectSubject> subject = ReconnectSubject::fromKey(offer.subject);
    if (!subject) return;
    const std::string first = directory_.person(*subject).first;
    apply(MacReconnectPlan{*subject, std::nullopt, MacBookChange::sawYes(offer),
                           MacReconnectToast::tried(first, {offer.topic}, std::string(Words::yes))});
}

void MacReconnectModel::sawNo(const MacPossibleTry& offer) {
    const std::optional<ReconnectSubject> subject = ReconnectSubject::fromKey(offer.subject);
    if (!subject || !mac_) return;
    const Date at = now();
    const Calendar cal = calendar();
    const std::string key = subject->key();
    const MacReconnect::NewID ids = [this] { return newID(); };
    if (!writeBook(
            [&](OutreachBook& book) {
                return MacReconnect::apply(MacBookChange::sawNo(offer), key, book, {}, at, cal, ids);
            },
            at, cal))
        setToast(makeToast(changeNotSaved, std::nullopt));
    refresh();
}

void MacReconnectModel::changeBook(const std::vector<std::string>& topicNames,
                                   const std::vector<std::string>& linkedInURLs) {
    if (!mac_ || topicNames.empty() || linkedInURLs.empty()) return;
    std::vector<std::string> keys;
    for (const ReconnectSubject& subject : subjects(linkedInURLs)) keys.push_back(subject.key());
    const Date at = now();
    const Calendar cal = calendar();
    const std::string day = ReconnectEngine::dayKey(at, cal);
    const OutreachBook::NewID ids = [this] { return newID(); };
    if (!writeBook(
            [&](OutreachBook& book) { return book.add(keys, topicNames, OutreachStart::notYet, day, at, ids); },
            at, cal))
        setToast(makeToast(changeNotSaved, std::nullopt));
    directoryToken_.reset();
    refresh();
}

void MacReconnectModel::applyPicker(const ReconnectPicker::Plan& plan, const PickerTarget& target) {
    if (!mac_) return;
    if (!plan.topicNames.empty()) {
        std::vector<std::string> keys;
        for (const ReconnectSubject& subject : target.subjects) keys.push_back(subject.key());
        const Date at = now();
        const Calendar cal = calendar();
        const OutreachBook::NewID ids = [this] { return newID(); };
        const std::optional<OutreachUndo> record = writeBook(
            [&](OutreachBook& book) { return ReconnectPicker::apply(plan, keys, book, at, cal, ids); }, at, cal);
        if (!record) {
            setToast(makeToast(changeNotSaved, std::nullopt));
        } else {
            std::optional<Undo> undo;
            if (!record->isEmpty()) undo = Undo{std::nullopt, *record};
            setToast(makeToast(Words::addedToTopics(static_cast<std::int64_t>(keys.size()), plan.topicNames),
                               std::move(undo)));
        }
    }
    if (plan.reason && !target.linkedInURLs.empty() && links_.reconnectAbout)
        links_.reconnectAbout(plan.reason, target.linkedInURLs);
    setPicker(std::nullopt);
    directoryToken_.reset();
    refresh();
}

}  // namespace plimsy

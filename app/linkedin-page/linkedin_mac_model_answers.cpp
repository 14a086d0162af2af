// The LinkedIn page model's answers and updates: each is an engine action, run in the order
// asked on the actions' thread, said once stored and followed by a reload.
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedin-page/linkedin_mac_model_internal.h"

#include <QPointer>

#include <algorithm>
#include <exception>

#include "app/core/main_thread_relay.h"
#include "signals/linkedin-page/linkedin_import_words.h"
#include "signals/linkedin-page/linkedin_reach_words.h"
#include "signals/linkedin-page/linkedin_round_words.h"
#include "signals/linkedin-page/linkedin_row_words.h"
#include "signals/shell/save_failure.h"

namespace plimsy {

void LinkedInMacModel::engineAction(ActDoor::Ticket ticket,
                                    std::function<void(LinkedInMacEngine&, Date)> call,
                                    std::optional<std::string> said, std::vector<std::string> answered) {
    const Date at = now();
    answers_.storing(answered);
    QPointer<LinkedInMacModel> self(this);
    // The act holds its key until its result is shown: the control that asked for it shows busy.
    actions_.start([relay = relay_, backend = backend_, call = std::move(call), at, self,
                    said = std::move(said), answered = std::move(answered), onCard = words_.actingOnCard(),
                    ticket = std::move(ticket)]() mutable {
        std::optional<std::string> refused;
        try {
            call(backend->engine, at);
        } catch (const std::exception&) {
            // An act left as made but not stored would pass for done: it is said, with the
            // folder and the cause when the disk refused it, and the reload shows what is stored.
            refused = SaveFailureCopy::notSaved(LinkedInMacCopy::storeFailed,
                                                saveFailureOf(std::current_exception()));
        }
        relay->post([self, said, refused, answered, onCard, ticket = std::move(ticket)]() mutable {
            if (!self) return;
            self->answers_.stored(answered, self->revision());
            // The database took a write: an import's refused write is no longer what holds.
            if (!refused) self->writeLanded();
            if (refused && !answered.empty()) {
                self->answers_.refused(answered);
                // The strip "Same person ✓" opened would say the match was made.
                if (self->strip_ &&
                    std::find(answered.begin(), answered.end(), *self->strip_) != answered.end())
                    self->store(self->strip_, std::optional<std::string>{}, &LinkedInMacModel::stripChanged);
            }
            std::optional<std::string> words = refused ? refused : said;
            if (words) {
                if (onCard)
                    self->setCardLine(CardLine{*onCard, std::move(*words)});
                else
                    self->setToast(std::move(*words));
            }
            self->reload();
            ticket.end();
        });
    });
}

bool LinkedInMacModel::answer(SyncLinkedInAnswer::Kind kind, const std::string& url,
                              const std::optional<std::vector<std::string>>& keys,
                              std::optional<std::string> said) {
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter(answerKey(url, kind));
    if (!ticket) return false;
    answer(std::move(*ticket), kind, url, keys, std::move(said));
    return true;
}

void LinkedInMacModel::answer(ActDoor::Ticket ticket, SyncLinkedInAnswer::Kind kind, const std::string& url,
                              const std::optional<std::vector<std::string>>& keys,
                              std::optional<std::string> said) {
    answers_.insert(url);
    engineAction(
        std::move(ticket),
        [kind, url, keys](LinkedInMacEngine& engine, Date at) { engine.answer(kind, url, keys, at); },
        std::move(said), {url});
}

void LinkedInMacModel::hold(const std::string& url) {
    choices_.hold(url);
}

void LinkedInMacModel::release(const std::string& url) {
    choices_.release(url);
}

void LinkedInMacModel::markNotSure(const std::string& url) {
    round_.markNotSure(url);
}

void LinkedInMacModel::unlink(const LinkedInListRow& row) {
    auto rule = LinkedInLinkRule::unlink(row);
    if (!rule) return;
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter(answerKey(row.id(), rule->kind));
    if (!ticket) return;
    hold(row.id());
    if (const auto& card = sheets_.card()) {
        auto person = orbitPerson(row);
        if (person && person->id == *card) setCard(std::nullopt);
    }
    answer(std::move(*ticket), rule->kind, row.id(), rule->keys,
           LinkedInMacCopy::unlinkedToast(row.record.row.name));
}

void LinkedInMacModel::confirmMatch(const LinkedInRecord& record) {
    if (!isPaired()) {
        say(std::string(LinkedInMacCopy::pairFirst));
        return;
    }
    std::optional<ActDoor::Ticket> ticket =
        ActDoor::shared().enter(answerKey(record.row.profileURL, SyncLinkedInAnswer::Kind::samePerson));
    if (!ticket) return;
    auto person = phoneRow(record);
    const auto fields = LinkedInMacUpdate::fields(record.row, person ? person->company : std::string());
    hold(record.row.profileURL);
    answer(std::move(*ticket), SyncLinkedInAnswer::Kind::samePerson, record.row.profileURL, record.matchKeys,
           std::nullopt);
    if (fields.empty()) {
        store(strip_, std::optional<std::string>{}, &LinkedInMacModel::stripChanged);
        return;
    }
    std::set<std::string> names;
    for (const auto& field : fields) names.insert(std::string(rawValue(field.field)));
    store(strip_, std::optional<std::string>(record.row.profileURL), &LinkedInMacModel::stripChanged);
    setStripTicked(std::move(names));
}

void LinkedInMacModel::update(const LinkedInListRow& row, const std::vector<LinkedInMacUpdateField>& fields,
                              const std::set<std::string>& ticked) {
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("linkedin.update", row.id());
    if (!ticket) return;
    const LinkedInUpdateAsk ask = LinkedInMacUpdate::ask(fields, ticked, now());
    if (strip_ == row.id()) store(strip_, std::optional<std::string>{}, &LinkedInMacModel::stripChanged);
    release(row.id());
    answers_.insert(row.id());
    // Said once stored: with nothing ticked there is nothing to say.
    std::optional<std::string> said;
    if (!ask.choices.empty()) said = LinkedInMacCopy::updateSentToastAuto(row.firstName());
    engineAction(std::move(*ticket),
                 [ask, url = row.id()](LinkedInMacEngine& engine, Date at) { engine.update(ask, url, at); },
                 std::move(said), {row.id()});
}

void LinkedInMacModel::undoAuto(const LinkedInListRow& row) {
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("linkedin.undoAuto", row.id());
    if (!ticket) return;
    engineAction(std::move(*ticket),
                 [url = row.id()](LinkedInMacEngine& engine, Date at) { engine.undoAuto(url, at); });
}

void LinkedInMacModel::setPlaces(const LinkedInListRow& row, const std::vector<LinkedInPlace>& places,
                                 const std::string& toast) {
    // A choice carries its places: a second, different choice for the row while the first is
    // stored is an act of its own (the placer already shows it), and the actions land in order.
    auto cleaned = LinkedInPlaces::clean(places);
    std::optional<ActDoor::Ticket> ticket =
        ActDoor::shared().enter("linkedin.places", row.id() + " " + LinkedInPlaces::digest(cleaned));
    if (!ticket) return;
    hold(row.id());
    engineAction(
        std::move(*ticket),
        [cleaned, url = row.id()](LinkedInMacEngine& engine, Date at) { engine.place(cleaned, url, at); },
        toast);
}

}  // namespace plimsy

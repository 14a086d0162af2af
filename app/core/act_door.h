// The one door every act a page model starts passes: placing and label edits, Reconnect answers
// and edits, LinkedIn answers, the Composer and crews, hand-offs, unpair, imports. An act is keyed
// by what it does and to whom (`act`, `subject`): while one is outstanding, a second request for
// the same key does nothing, whatever control or page it came from, a page switch and back
// included (the door is the process's, so a page model made anew meets the same door). The first
// request's ticket holds the key until the act is ended where its result is shown; a refused
// request shows nothing at all, and what the first shows is unchanged.
//
// An act with nothing to wait for still enters, so that it is counted: a hand-off holds its key
// only until it has been handed over (the desktop asked to open the link), never for a while
// after, so a deliberate later second message is a second act. Telling a double press from two
// presses is the window's input filter's, not the door's.
//
// How acts are named: `act` is "<area>.<what>", in lowerCamel words, stable across releases (the
// fault walk and the sweeps enumerate acts by it): "placing.ring", "labels.tag",
// "reconnect.done", "linkedin.answer", "handoff.compose", "crews.message", "handoff.message",
// "sync.unpair", "linkedin.import"..., each on the list of app/core/act_names.h. `subject` is
// the key of whom or what the act changes, as the model knows it: a person's row id, a subject
// key with the topic ("p:1|alumni"), a try's id, a link. An act that has one target for the
// whole application names it ("pairing", "archive"). Parts of a subject are joined by "|".
//
// One door for the process, entered on the window's thread. An act ends where its outcome is
// shown, on the window's thread, by an explicit `end()`: its key is free at once, and the press
// gate takes the control's next press. A ticket whose last copy goes without an end ends too (an
// act with nothing to wait for, its scope left on the window's thread), but one that goes so on
// another thread (a closure freed by a worker or the window's courier after the outcome showed,
// or an act dropped on a worker) ended by a stand-in, at a time nobody chose: the door counts it
// and tells it (`strayed`), and the tests take that for a fault. Every act the door let in is
// also an act of the process's `ActTally`, so the press gate shows its control busy while it
// runs. A ticket is only made here, and the page models' workers take one, so no act runs around
// the door.
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "app/core/act_tally.h"

namespace plimsy {

class ActDoor : public QObject {
    Q_OBJECT

public:
    static ActDoor& shared();

    struct Key {
        std::string act;      // what the act does: "placing.ring", "reconnect.done", "handoff.message"
        std::string subject;  // whom or what it does it to: a person's key, a topic's id, a draft's id
        auto operator<=>(const Key&) const = default;
    };

    // An act let in. Copies share it; the key is held until one of them ends it, or the last
    // copy goes. Only the door makes one, so a worker that takes a ticket runs only acts that
    // entered.
    class Ticket {
    public:
        // Ends the act now, for every copy: once its outcome has been shown, on the window's
        // thread. Later ends and the copies' going do nothing more.
        void end() const;
        bool holds() const;

    private:
        friend class ActDoor;
        struct Held;
        explicit Ticket(std::shared_ptr<Held> held) : held_(std::move(held)) {}
        std::shared_ptr<Held> held_;
    };

    // Ends the ticket's act as the scope it is made in is left, whichever way: the handling of
    // the act's outcome, on the window's thread.
    class EndsHere {
    public:
        explicit EndsHere(const Ticket& ticket) : ticket_(ticket) {}
        ~EndsHere() { ticket_.end(); }
        EndsHere(const EndsHere&) = delete;
        EndsHere& operator=(const EndsHere&) = delete;

    private:
        const Ticket& ticket_;
    };

    // Lets the act in unless one with the same key is outstanding: its ticket, held until the
    // act's result has been shown; nullopt when refused (the caller then does nothing at all).
    // An act by a name not on app/core/act_names.h's list is refused too, in every build, and
    // told to no one: it is a fault of the code, which the act-name test finds.
    std::optional<Ticket> enter(const Key& key);
    std::optional<Ticket> enter(std::string act, std::string subject) {
        return enter(Key{std::move(act), std::move(subject)});
    }

    bool outstanding(const Key& key) const;
    bool outstanding(std::string act, std::string subject) const {
        return outstanding(Key{std::move(act), std::move(subject)});
    }
    int outstandingCount() const;
    // How many acts have ended by a ticket's last copy going on another thread than the window's,
    // or by an end called there, since the process started.
    int strays() const { return strays_.load(); }

Q_SIGNALS:
    // Told on the window's thread, as each happens.
    void entered(const QString& act, const QString& subject);
    void refused(const QString& act, const QString& subject);
    void left(const QString& act, const QString& subject);
    // An act that ended off the window's thread, not where its outcome was shown.
    void strayed(const QString& act, const QString& subject);

private:
    void leave(const Key& key, int generation, bool stray);

    // The outstanding keys, each with the generation of the ticket that holds it; a ticket's last
    // copy may go on a worker, which frees its key there.
    mutable std::mutex lock_;
    std::map<Key, int> outstanding_;
    int generation_ = 0;
    std::atomic<int> strays_ = 0;
};

}  // namespace plimsy

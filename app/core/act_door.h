// The one door every act a page model starts passes: placing and label edits, Reconnect answers
// and edits, LinkedIn answers, the Composer and crews, hand-offs, unpair, imports. An act is keyed
// by what it does and to whom (`act`, `subject`): while one is outstanding, a second request for
// the same key does nothing, whatever control or page it came from, a page switch and back
// included. The first request's ticket holds the key until its last copy goes (the act's result
// has been shown); an act with nothing to wait for (a hand-off) lets it go at once.
//
// One door for the process, on the window's thread; a ticket may be let go on any thread, the
// end is then told on the window's thread. Every act the door let in is also an act of the
// process's `ActTally`, so the press gate shows its control busy while it runs.
#pragma once

#include <QObject>
#include <QString>

#include <map>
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

    using Ticket = ActTally::Ticket;

    // Lets the act in unless one with the same key is outstanding: its ticket, held until the
    // act's result has been shown; nullopt when refused (the caller then does nothing at all).
    std::optional<Ticket> enter(const Key& key);
    std::optional<Ticket> enter(std::string act, std::string subject) {
        return enter(Key{std::move(act), std::move(subject)});
    }

    bool outstanding(const Key& key) const { return outstanding_.contains(key); }
    int outstandingCount() const { return static_cast<int>(outstanding_.size()); }

Q_SIGNALS:
    // Told on the window's thread, as each happens.
    void entered(const QString& act, const QString& subject);
    void refused(const QString& act, const QString& subject);
    void left(const QString& act, const QString& subject);

private:
    void leave(const Key& key, int generation);

    // The outstanding keys, each with the generation of the ticket that holds it.
    std::map<Key, int> outstanding_;
    int generation_ = 0;
};

}  // namespace plimsy

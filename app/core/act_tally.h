// The acts a control starts and the page models run off the window's thread, counted while they
// run. A page model takes a ticket at the act door (app/core/act_door.h) as it starts an act and
// lets it go once the act's result has been shown; the window's press gate
// (app/PlimsyWindow/press_gate.h) shows the control that started it busy, and takes no second
// press on it or on what stands in its place, until then.
//
// One tally for the process, on the window's thread. A ticket may be let go on any thread (a
// worker dropping the act of a model that went away): the end is then told on the window's thread.
#pragma once

#include <QObject>

#include <memory>
#include <set>

namespace plimsy {

class ActTally : public QObject {
    Q_OBJECT

public:
    static ActTally& shared();

    // An act in flight; the act ends when the last copy of its ticket goes.
    using Ticket = std::shared_ptr<const void>;

    int running() const { return static_cast<int>(running_.size()); }
    bool runs(int act) const { return running_.contains(act); }

Q_SIGNALS:
    void started(int act);
    void ended(int act);

private:
    // Acts are counted as they pass the act door (app/core/act_door.h), and only there.
    friend class ActDoor;
    // Counts an act from now: on the window's thread, where the press that starts it is handled.
    Ticket begin();
    void end(int act);

    int next_ = 0;
    std::set<int> running_;
};

}  // namespace plimsy

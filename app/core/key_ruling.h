// How the window's press gate (app/PlimsyWindow/press_gate.h) judged the key press it is
// delivering, for a key reader of the window's own that acts on keys the gate lets by (the
// LinkedIn round's letters and arrows): one rule for every key of the window, on one clock.
#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;

namespace plimsy {

struct KeyRuling {
    // The key has not been let go since its last press, or comes as an auto-repeat does (a
    // release and a press together), whatever its flag says.
    bool repeat = false;
    // It comes within the double-click interval of the activation before, the keys not sent
    // elsewhere since by the user's own navigation key: the hand's second press, which would
    // act on what the first one left under the keys.
    bool second = false;
};

class KeyRuler {
public:
    virtual ~KeyRuler() = default;

    // The ruling of the key press the window is delivering; of another, its own flag alone.
    virtual KeyRuling ruling(const QKeyEvent& press) const = 0;
    // The reader took the press the window is delivering (the key goes no further): it moved no
    // keys, whatever key it is. `activated`: it acted on it, and the next press within the
    // interval is the second of it.
    virtual void took(const QKeyEvent& press, bool activated) = 0;

    // Whether the control with the keys is pressed by a key not yet let go (a button's Space,
    // which acts as it is let go): keys moved elsewhere meanwhile would cut that press short.
    virtual bool keyPressGoingOn() const = 0;
    // Calls `then` once no key press is going on (its key let go and the release delivered, or
    // the press cut short by the window system), unless `context` has gone by then.
    virtual void afterKeyPress(QObject* context, std::function<void()> then) = 0;

    // The ruler of the window's keys; null when it has none.
    static KeyRuler* of(const QObject* window);

protected:
    static void enroll(const QObject* window, KeyRuler* ruler);
    static void withdraw(const KeyRuler* ruler);
};

// A reader's ruling of a press: the window's, or, in a window without a ruler, the key's own flag.
KeyRuling keyRulingOf(const QObject* window, const QKeyEvent& press);

}  // namespace plimsy

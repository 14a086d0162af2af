// A screen reader's listener on the accessibility bus, as the window's tests hear it: the window
// on an X display, where Qt's AT-SPI bridge exports it, a listener process registered on the bus
// for focus, state and name changes and for keystrokes (tools/testsupport/screen-reader), and keys
// pressed at the window as the keyboard presses them. With a keystroke listener registered the
// bridge takes every key the window gets, asks the bus whether a listener keeps it, and hands the
// window a copy of it afterwards: `pressKey` returns once that copy has been handled.
#pragma once

#include <QKeyEvent>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QWindow>

#include <functional>
#include <memory>
#include <string>

namespace plimsy::testing {

// One thing the listener heard: an event with its source as read when it came, or a keystroke.
struct BusHeard {
    bool key = false;
    // An event's AT-SPI type ("focus:", "object:state-changed:checked", ...); for a key, its text.
    QString type;
    int detail = 0;
    QString name;
    QString role;
    QStringList states;
    QString parent;
    QString parentRole;
    // For a focus: every object holding the source, its parent first, up to the application's
    // window, each by its role and name.
    struct Holder {
        QString role;
        QString name;
    };
    QList<Holder> holders;
    // Why the source could not be read when the event came (it was gone, or did not answer in
    // time), or empty.
    QString error;
    bool press = false;

    bool is(const QString& state) const { return states.contains(state); }
    // In a line, for a failure's message and the walk's notes.
    QString said() const;
};

class ScreenReaderOnBus : public QObject {
public:
    // Empty when the bus can be listened on here; otherwise why not (the platform is not X with
    // the AT-SPI bridge, the session has no accessibility bus, the listener cannot start).
    static QString unavailable();
    // Whether the test command runs the bus tests (then an unavailable bus fails them).
    static bool asked();
    // The listener heard now, or null.
    static ScreenReaderOnBus* current();

    // Starts the listener for this process and waits until it is registered on the bus; it takes
    // `keyMs` over each key before it answers for it.
    explicit ScreenReaderOnBus(int keyMs = 0);
    ~ScreenReaderOnBus() override;
    ScreenReaderOnBus(const ScreenReaderOnBus&) = delete;
    ScreenReaderOnBus& operator=(const ScreenReaderOnBus&) = delete;

    bool ready() const { return ready_; }
    // Everything heard since the start or the last `clear`, events and keys in the order they came.
    const QList<BusHeard>& heard() const { return heard_; }
    void clear() { heard_.clear(); }
    // Turns the loop until something heard from `from` on matches; its index, or -1 at the deadline.
    int waitFor(const std::function<bool(const BusHeard&)>& match, int from = 0);
    // Waits until everything the window told the bus so far has been heard: a key pressed now
    // reaches the listener through the registry after what the window sent before it.
    void settle();
    // Where what is heard from now on begins, as an index into `heard`: taken once everything the
    // window told the bus before it has been heard, so that a focus an earlier key moved, still on
    // its way to the listener, is not counted as heard after the mark.
    int mark() {
        settle();
        return static_cast<int>(heard_.size());
    }
    // The events heard from `from` on (keys left out), one a line.
    std::string summary(int from = 0) const;
    // The copies of keys the bridge has handed a window so far, and the keys that reached one
    // straight, not through the bus (each key counted by its release).
    // Where the keys were heard without words, from everything heard since the start (a `clear`
    // keeps it): each focused object with no name, and each container with no name that a focus
    // came into, once each, with the focus that showed it. The listener fails the test with them
    // as it stops.
    QStringList unnamed() const { return unnamed_; }
    int copiesHandled() const { return copies_; }
    int straightKeys() const { return straight_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void read();
    void lookForTheUnnamed(const BusHeard& heard);

    std::unique_ptr<QProcess> listener_;
    QByteArray pending_;
    QList<BusHeard> heard_;
    QStringList unnamed_;
    bool ready_ = false;
    int copies_ = 0;
    int straight_ = 0;
};

// Presses and releases a key at the window, with its modifiers, as the keyboard does. With a
// listener on the bus it returns once the bridge's copy of the last release has been handled,
// and fails the test when the key did not go through the bus; otherwise as QTest::keyClick.
void pressKey(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
void pressKey(QWindow* window, char key, Qt::KeyboardModifiers modifiers = {});
// Types one character as its key, the same way.
void typeKey(QWindow* window, Qt::Key key, const QString& text);

}  // namespace plimsy::testing

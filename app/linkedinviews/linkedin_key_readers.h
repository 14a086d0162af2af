// Invisible items that give the LinkedIn screens keyboard commands wherever the focus is in
// their window, unless the user is typing in a text field or the keys belong to a sheet or
// popover (a popup of the same window) the reader is not in. Each watches the key presses of its
// own window (an event filter on the window, which sees a key before the focused item does),
// from the moment it is in a window until it leaves it or is destroyed; at most one filter per
// reader at any time.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QJSValue>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include <string>

class QKeyEvent;

namespace plimsy {

// A key press as the LinkedIn key rules read it: the characters without modifiers (arrows as
// the function-key characters U+F700 to U+F703), and the four modifiers with Ctrl as Command,
// Alt as Option and Meta as Control.
struct LinkedInKeyPress {
    std::string characters;
    bool shift = false;
    bool command = false;
    bool control = false;
    bool option = false;
    // As the window's press gate ruled it (app/core/key_ruling.h): whether the key is held and
    // repeats, whatever the event's flag says, and whether it is the hand's second press after
    // the activation before (an answer of the round among them).
    bool repeat = false;
    bool second = false;

    static LinkedInKeyPress of(const QKeyEvent& event);
};

// The common part: follows the item's window and filters its key presses.
class LinkedInKeyReader : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit LinkedInKeyReader(QQuickItem* parent = nullptr);
    ~LinkedInKeyReader() override;

    // The window's focused item is a text input or text edit.
    static bool typingIn(QQuickWindow* window);
    // The window's focus is inside a popup (a sheet or popover) that does not hold the reader.
    bool behindPopup(QQuickWindow* window) const;
    // The window whose keys the reader watches now; none while it is in none.
    QQuickWindow* watched() const { return watched_; }

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // True swallows the key. `acted`: set when the key was acted on (an answer), so that the
    // window's gate takes the next key within the interval as its second press.
    virtual bool read(const LinkedInKeyPress& key, bool typing, bool& acted) = 0;

private:
    void watch(QQuickWindow* window);
    QPointer<QQuickWindow> watched_;
};

// Ctrl+A ticks every listed row, unless a text field has the focus (it selects its text then).
class LinkedInSelectAllReader : public plimsy::LinkedInKeyReader {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit LinkedInSelectAllReader(QQuickItem* parent = nullptr);

Q_SIGNALS:
    void selectAll();

protected:
    bool read(const LinkedInKeyPress& key, bool typing, bool& acted) override;
};

// The one-key answers of the match-and-update round: `handle` is called with the key's name
// ("sameAndUpdate", "sameSkipUpdate", "notThem", "skip", "link", "reconnect") and swallows the
// key when it returns true. An answer moves the round on to its next card: an answer that is the
// hand's second press (within the double-click interval of the answer before, or of any press the
// window let through, as the window's press gate rules), or a held answer's repeats, would
// answer a card never seen, and are swallowed unread. The also-reconnect switch ("reconnect") is
// no answer: it leaves the card as it is, and pressed twice is switched twice.
class LinkedInRoundKeyReader : public plimsy::LinkedInKeyReader {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QJSValue handle READ handle WRITE setHandle NOTIFY handleChanged)

public:
    explicit LinkedInRoundKeyReader(QQuickItem* parent = nullptr);

    QJSValue handle() const { return handle_; }
    void setHandle(const QJSValue& handle);
    // The round key's name for a press, empty when it gives none.
    static QString keyName(const LinkedInKeyPress& key, bool typing);

Q_SIGNALS:
    void handleChanged();

protected:
    bool read(const LinkedInKeyPress& key, bool typing, bool& acted) override;

private:
    QJSValue handle_;
};

}  // namespace plimsy

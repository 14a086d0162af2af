// The items of a running window that take a press, found in its item tree rather than listed,
// and a hand that presses one twice, as a double click or a key pressed twice does, on a press
// clock it holds still while it presses.
//
//     HandClock hand;  // the press clock, while it lives
//     for (const PressableItem& found : pressableItems(window->contentItem()))
//         if (const auto at = pressPoint(found.item))
//             pressTwiceByMouse(*window, hand, *at, [] { /* let the first press land */ });
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace plimsy::testing {

// The press clock (app/core/press_interval.h) as the tests' hand keeps it while it lives: still,
// unless the hand moves it on. The clock before comes back when it goes.
class HandClock {
public:
    HandClock();
    ~HandClock();
    HandClock(const HandClock&) = delete;
    HandClock& operator=(const HandClock&) = delete;

    quint64 now() const { return now_; }
    void pass(quint64 ms) { now_ += ms; }
    // The desktop's double-click interval.
    static quint64 interval();

private:
    quint64 now_ = 1'000'000;
    std::function<quint64()> before_;
};

// The links handed to the desktop through Qt rather than the application's hand-offs (a web
// page, a folder), noted while it lives instead of opened.
class OpenedLinks : public QObject {
    Q_OBJECT

public:
    OpenedLinks();
    ~OpenedLinks() override;
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

// One item that takes a press from the pointer, from the keys, or both.
struct PressableItem {
    QPointer<QQuickItem> item;
    // A control, a mouse area, a pointer handler other than a hover handler; not in a row a list
    // keeps for reuse (culled), which the window delivers no press to.
    bool byPointer = false;
    bool byKeys = false;  // a Tab stop, or an item with key handlers of its own
    // The same for the like items of each row of a list: the item's identifier, or its type (and
    // its place among a few siblings of that type), and the identifiers or types of its ancestors
    // up to the nearest with an identifier.
    QString kind;
};

// Every shown, enabled item under `root` that takes a press, in the order the item tree holds
// them (popups in the window's overlay included); `leftOut` and what lies under them skipped.
QList<PressableItem> pressableItems(QQuickItem* root, const QList<QQuickItem*>& leftOut = {});

// Where a press at the item lands on it: the middle of its part drawn in the window and every
// clipping ancestor, when the item (or one of its own children) is the topmost item that takes a
// press there; none when something else is on top, or nothing of it is drawn.
std::optional<QPointF> pressPoint(QQuickItem* item);

// Where presses at the item land on each part a screen reader knows apart in it: the middle of
// every sibling with an accessible role of its own drawn over it (one mouse area takes the five
// ring stops of a line, each an accessible item of its own), the item's press point when none.
QList<QPointF> partPoints(QQuickItem* item);

// Scrolls every list or scrolling pane around the item so that the item is in its view, as a
// hand scrolls to what it presses; whether anything moved.
bool bringIntoView(QQuickItem* item);

QString kindOf(QQuickItem* item);
// How a failure names the item: its identifier or type, its parent's, and the words a screen
// reader says.
QString nameOf(QQuickItem* item);

// The pointer moved to `at` and left there; then two presses of the left button there,
// the second a third of the double-click interval after the first on the hand's clock, as a
// double click sends them (press, release, press, double click, release). `between` runs once
// the first press has been drawn (what it changed lies under the pointer for the second).
void pressTwiceByMouse(QQuickWindow& window, HandClock& hand, QPointF at,
                       const std::function<void()>& between);

// The pointer moved to `at`, then one press of the left button there (press and release), well
// apart from the press before on the hand's clock.
void pressOnceByMouse(QQuickWindow& window, HandClock& hand, QPointF at);

// Gives the item the keys, as Tab gives them; whether it has them.
bool giveKeys(QQuickItem* item);
// Two presses of `key` (each down and up) to the window, wherever its keys are, the second a
// third of the double-click interval after the first on the hand's clock. The events are
// stamped 0, as a screen reader's bridge hands keys on. `between` as above.
void pressTwiceByKey(QQuickWindow& window, HandClock& hand, Qt::Key key,
                     const std::function<void()>& between);

// One press of `key` (down and up) to the window, well apart from the press before.
void pressOnceByKey(QQuickWindow& window, HandClock& hand, Qt::Key key);

// The keys that activate what has the keys.
inline constexpr Qt::Key activatingKeys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space};

// The object a screen reader finds at the scene point and can press (its Press, or Toggle when
// that is all it offers): the deepest one drawn there; null when none.
QQuickItem* readerPressableAt(QQuickWindow& window, QPointF scenePoint);
// A screen reader's Press (or Toggle) of the object.
void readerPress(QQuickItem* item);

}  // namespace plimsy::testing

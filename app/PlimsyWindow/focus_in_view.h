// Keeps what has the keys in sight: when the focus moves to an item inside lists or scrolling
// panes, each of them scrolls the least it must to show it: a row, a button or a field whole; a
// block that shows its own focused part (a grid, a map) in part, its top where it fits, so that
// a page that gives it the keys as it shows keeps its title in sight. Rows a list has not made
// yet are made as it scrolls, so Tab goes on past the rows first shown. What has the keys is
// shown again when the text size changes, and when a layout moves it out of sight within its
// panes frames later (a row landing above it, a section made after it): not when the user had
// scrolled it out of sight, which a layout does not undo. A show cut short where a pane ends
// (its content height following its layout a frame late) is owed until it can be made, unless
// the user scrolls meanwhile.
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>

#include <utility>
#include <vector>

namespace plimsy {

class FocusInView : public QObject {
    Q_OBJECT

public:
    // Owned by `owner`, which deletes it before the window.
    FocusInView(QQuickWindow* window, QObject* owner);

    // Scrolls each scrolling ancestor of the item, the innermost first, to show it.
    static void show(QQuickItem* item);
    // Whether the item is in view in each scrolling pane around it, as `show` shows it.
    static bool inSight(QQuickItem* item);
    // Shows what has the keys again once the next frame is laid out and drawn: after a change
    // that moves it within its pane with no move of the keys (the text made bigger or smaller).
    void showAgain();

private:
    // Where an item lies in the content of each scrolling pane around it, the innermost first.
    using Places = std::vector<std::pair<QPointer<QQuickItem>, QRectF>>;
    static Places placesOf(QQuickItem* item);
    // Where each scrolling pane around an item is scrolled to, the innermost first.
    static std::vector<QPointF> scrollsOf(QQuickItem* item);
    // Shows the item, and owes it a show while that leaves it out of sight.
    void showOwing(QQuickItem* item);
    // After each frame: what has the keys, moved within its panes since it took them or since the
    // frame before while in sight then, is shown again.
    void keepInSight();

    QPointer<QQuickWindow> window_;
    QPointer<QQuickItem> watched_;
    Places watchedPlaces_;
    bool watchedInSight_ = false;
    // Whether a show of what has the keys fell short, and where its panes were left then: owed
    // until it is in sight or the user scrolls one of them.
    bool owed_ = false;
    std::vector<QPointF> owedScrolls_;
    // Whether the focused item is to be shown again after the next frame's layout.
    bool layoutPending_ = false;
};

}  // namespace plimsy

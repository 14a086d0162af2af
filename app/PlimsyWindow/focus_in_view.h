// Keeps what has the keys in sight: when the focus moves to an item inside lists or scrolling
// panes, each of them scrolls the least it must to show it: a row, a button or a field whole; a
// block that shows its own focused part (a grid, a map) in part, its top where it fits, so that
// a page that gives it the keys as it shows keeps its title in sight. Rows a list has not made
// yet are made as it scrolls, so Tab goes on past the rows first shown. What has the keys is
// shown again when the text size changes, and when a layout moves it out of sight within its
// pane with no move of the keys (what a write brings back lands above it: a crew made from the
// card's "+ New crew"); a pane the user scrolled away from it is left where it is.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>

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
    // Each frame, once laid out: shows what has the keys if the keys moved to it since the frame
    // before, or if it was in sight then and the layout has moved it out of sight.
    void laidOut();
    // Where the item lies in the content of each scrolling pane around it, the innermost first:
    // a scroll leaves it, a layout that moves the item changes it.
    static QList<QRectF> placesInPanes(QQuickItem* item);

    QPointer<QQuickWindow> window_;
    // Whether the keys moved since the last frame's layout.
    bool keysMoved_ = false;
    // What had the keys as the last frame was laid out, where it lay, and whether it was in sight.
    struct Followed {
        QPointer<QQuickItem> item;
        QList<QRectF> places;
        bool inSight = false;
    };
    Followed followed_;
};

}  // namespace plimsy

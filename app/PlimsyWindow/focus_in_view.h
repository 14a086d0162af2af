// Keeps what has the keys in sight: when the focus moves to an item inside lists or scrolling
// panes, each of them scrolls the least it must to show it: a row, a button or a field whole; a
// block that shows its own focused part (a grid, a map) in part, its top where it fits, so that
// a page that gives it the keys as it shows keeps its title in sight. Rows a list has not made
// yet are made as it scrolls, so Tab goes on past the rows first shown. What has the keys is
// shown again when the text size changes.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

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
    QPointer<QQuickWindow> window_;
    // Whether the focused item is to be shown again after the next frame's layout.
    bool layoutPending_ = false;
};

}  // namespace plimsy

// The keys a view takes on its own: the People grid and the Orbit map take them as they are made
// (often once the people are read, long after the page showed) and as they are shown again. A
// control pressed by a key not yet let go (a button's Space, which acts as it is let go) would
// lose its press if the keys went elsewhere before the key is let go: Qt cancels it, and the
// press does nothing. The view takes them once the press has ended, as a view made a moment later
// does.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQuickItem>

namespace plimsy {

class ViewKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ViewKeys(QObject* parent = nullptr);

    // Gives the view the keys: now, or once the key press going on in its window has ended, if
    // the view is still shown in that window then.
    Q_INVOKABLE void take(QQuickItem* view) const;
};

}  // namespace plimsy

// Collects the window's script garbage once the window rests: it has drawn no frame and taken no
// input for a moment. Left to itself the script engine collects when an allocation crosses its
// limit, which is as often as not in the middle of a click's or a push's own work on the window's
// thread: its whole heap is marked there, about 5 ms with the large list shown, and the click's
// frame waits for it. Collected as the window comes to rest, the next burst of work starts with
// the room a collection leaves, so it seldom crosses the limit itself.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>

class QQuickWindow;

namespace plimsy {

class ScriptGarbageAtRest : public QObject {
    Q_OBJECT

public:
    // How long the window draws nothing and takes no input before its garbage is collected.
    static constexpr int restMs = 300;

    // Owned by `owner`. Collects once after each burst of frames or input, never while they come;
    // `rest` (ms) is how long a rest is.
    ScriptGarbageAtRest(QQuickWindow* window, QQmlEngine* engine, QObject* owner, int rest = restMs);

    // How many collections it made (for tests).
    int collections() const { return collections_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QQmlEngine> engine_;
    QTimer rest_;
    int collections_ = 0;
};

}  // namespace plimsy

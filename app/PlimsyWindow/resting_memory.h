// Gives the memory the window has let go of back to the system once the user rests on a page.
// Each page visited makes its views, models and caches, and much of that is freed again as the
// pages settle; the allocator keeps freed memory in its arenas for reuse unless it is asked to
// return it, so a window left open after a walk through its pages held a good part of it.
#pragma once

#include <QObject>
#include <QTimer>

namespace plimsy {

class MacModel;

class RestingMemory : public QObject {
    Q_OBJECT

public:
    // Owned by `owner`. A few seconds after the page last changed, the freed memory is returned,
    // off the window's thread.
    RestingMemory(MacModel* model, QObject* owner);

private:
    QTimer rest_;
};

}  // namespace plimsy

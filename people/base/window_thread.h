// The window's thread is never kept waiting by a copy of a source database, the Secret Service or
// a write to a database of the application's own. The application marks its window thread; each
// of those calls names itself on entry, and one made on the marked thread is reported to the
// watcher set (the tests set one that fails the test with the call's stack; the application sets
// none, and then the check costs one comparison).
//
// The small JSON files that the window's thread writes itself, as the user changes them, are not
// such calls. It is this one, and only this (one that moves to a worker leaves the list, with
// the change said in its commit):
// - "pane-widths.json": the widths the user dragged the side panes to (`MacPaneStore`, saved
//   by `PaneState`).
// The Orbit page's view choice, grid state and columns ("orbit-view.json", "orbit-grid.json",
// "orbit-columns.json") are saved on the page's saving thread (app/orbit/orbit_saves.h).
#pragma once

namespace plimsy::window_thread {

// Marks the calling thread as the window's; `unmark` from that thread takes the mark off.
void mark();
void unmark();
bool isMarked();

// Called at the start of each call that may wait on a disk, the keyring or a lock held during
// I/O: `what` names it ("copy of a source database", "Secret Service lookup", ...).
void blockingCall(const char* what);

// What is told of a blocking call on the marked thread; nothing by default. Set once, before
// other threads start.
using Watcher = void (*)(const char* what);
void setWatcher(Watcher watcher);

// Marks the calling thread while it lives: for work the application does on the window's thread
// before its loop turns (its model's construction), so that tests check it too.
class Marked {
public:
    Marked();
    ~Marked();
    Marked(const Marked&) = delete;
    Marked& operator=(const Marked&) = delete;

private:
    bool wasMarked_;
};

// Lets the marked thread make blocking calls while it lives: for a test's own setup, never for
// the application's code.
class Allowed {
public:
    Allowed();
    ~Allowed();
    Allowed(const Allowed&) = delete;
    Allowed& operator=(const Allowed&) = delete;

private:
    bool wasMarked_;
};

}  // namespace plimsy::window_thread

// The window's thread is never kept waiting by a copy of a source database, the Secret Service,
// the opening or a write of a database of the application's own, or a lock held during I/O. The
// application marks its window thread for its whole life; each of those calls names itself on
// entry, and one made on the marked thread is reported to the watcher set (the tests set one that
// fails the test with the call's stack; the application sets none, and then the check costs one
// comparison). A wait on a lock held during I/O (`IoMutex`, io_mutex.h) is reported when the
// window's thread finds it taken, with the holder's stack beside the waiter's.
//
// The small files that the window's thread writes and flushes itself, as the user changes them,
// are not such calls. They are these, and only these (one that moves to a worker leaves the list,
// with the change said in its commit):
// - "linkedin-table.json": the LinkedIn table's sort and column widths (`LinkedInTableStore`),
//   saved at a header click (`LinkedInMacModel::clickHeader`) and at a column drag's end
//   (`LinkedInPageView::saveTable`);
// - the application's settings file (`AppSettings` over QSettings), which Qt writes and flushes
//   on the thread that changed a setting.
// The side panes' widths ("pane-widths.json", `PaneState`) and the Orbit page's view choice, grid
// state and columns ("orbit-view.json", "orbit-grid.json", "orbit-columns.json",
// app/orbit/orbit_saves.h) are saved on background threads.
#pragma once

namespace plimsy::window_thread {

// Marks the calling thread as the window's; `unmark` from that thread takes the mark off.
void mark();
void unmark();
bool isMarked();

// Called at the start of each call that may wait on a disk or the keyring: `what` names it
// ("copy of a source database", "Secret Service lookup", ...).
void blockingCall(const char* what);

// Called when the calling thread is about to wait on a lock held during I/O: `what` names the
// lock, `holderStack` is where its holder took it.
void waitedBehind(const char* what, const char* holderStack);

// What is told of a blocking call or a wait on the marked thread; nothing by default.
// `holderStack` is null for a blocking call. Set once, before other threads start.
using Watcher = void (*)(const char* what, const char* holderStack);
void setWatcher(Watcher watcher);
// Whether a watcher is set: locks held during I/O keep their holder's stack only then.
bool isWatched();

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

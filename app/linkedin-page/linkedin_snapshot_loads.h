// The LinkedIn page's snapshot of the engine, read again off the window's thread: a plain read, a
// read after a write (a refresh of the phone's people, an import), and a reload that rescores
// first. Only the newest load asked is shown; an older one landing later is let go off the
// window's thread. Used on the window's thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/linkedin-page/linkedin_compared.h"
#include "people/base/date.h"
#include "signals/linkedin/linkedin_mac_engine.h"

namespace plimsy {

class LinkedInSnapshotLoads {
public:
    // Runs `work` off the window's thread, then what it returned on the window's thread, while
    // the page's model lives.
    using OnPool = std::function<void(std::function<std::function<void()>()> work)>;

    struct Needs {
        std::shared_ptr<LinkedInMacEngine> engine;  // shared with the work still running
        std::function<Date()> clock;                // read off the window's thread
        OnPool onPool;
        // Lets go of a large value off the window's thread.
        std::function<void(std::shared_ptr<const void> value)> release;
        // Told once a load's snapshot is shown, with whether it differs from the one before.
        std::function<void(bool changed)> shown;
        // Told after each reload whether the store opened (in the order the reloads were asked),
        // whether or not its snapshot is shown: one that did not shows no connections.
        std::function<void(bool opened)> storeOpened;
    };

    explicit LinkedInSnapshotLoads(Needs needs);

    const LinkedInSnapshot& snapshot() const { return *snapshot_; }
    // The same, shared: a snapshot is never changed once made, so it may be read on any thread.
    const std::shared_ptr<const LinkedInSnapshot>& shared() const { return snapshot_; }
    // Stores `value` at once, without a load; true when it differs from the one before.
    bool set(LinkedInSnapshot value);
    // The newest load asked, and the load whose snapshot is shown.
    std::int64_t asked() const { return asked_; }
    std::int64_t shownLoad() const { return shown_; }

    // Runs `work` off the window's thread; shows its snapshot unless a newer load was asked.
    void load(std::function<LinkedInSnapshot()> work);
    // The same for a load that wrote before it read: once a newer load was asked, that one may
    // have read before this one's write, so a load is asked again. `landed`, when given, is told
    // on the window's thread once the work has run, its snapshot shown or not.
    void loadWrote(std::function<LinkedInSnapshot()> work, std::function<void()> landed = {});
    // Rescores, then reads the snapshot.
    void reload();
    // Shows `snapshot` at once, newer than any load under way.
    void apply(LinkedInSnapshot snapshot);
    // Shows a snapshot read after a write (an import) that began when `askedBefore` was the newest
    // load; when a load was asked since, a newer one is asked instead.
    void written(LinkedInCompared<LinkedInSnapshot> snapshot, std::int64_t askedBefore);

private:
    void show(LinkedInCompared<LinkedInSnapshot> next, std::int64_t load);
    void letGo(LinkedInCompared<LinkedInSnapshot> unshown);

    Needs needs_;
    // Shared with the builds running off the window's thread, never changed in place.
    std::shared_ptr<const LinkedInSnapshot> snapshot_;
    std::int64_t asked_ = 0;
    std::int64_t shown_ = 0;
    // Counts the reloads asked; read off the window's thread, where a reload that is no longer
    // the latest does nothing.
    std::shared_ptr<std::atomic<std::int64_t>> reloadsAsked_ = std::make_shared<std::atomic<std::int64_t>>(0);
    // The newest reload whose answer of whether the store opened was told.
    std::int64_t openedTold_ = 0;
};

}  // namespace plimsy

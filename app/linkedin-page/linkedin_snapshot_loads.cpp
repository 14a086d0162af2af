// The LinkedIn page's snapshot loads: read off the window's thread, the newest shown.
#include "app/linkedin-page/linkedin_snapshot_loads.h"

#include <exception>
#include <utility>

namespace plimsy {

LinkedInSnapshotLoads::LinkedInSnapshotLoads(Needs needs)
    : needs_(std::move(needs)),
      snapshot_(std::make_shared<const LinkedInSnapshot>(LinkedInSnapshot::off())) {}

bool LinkedInSnapshotLoads::set(LinkedInSnapshot value) {
    const bool same = *snapshot_ == value;
    snapshot_ = std::make_shared<const LinkedInSnapshot>(std::move(value));
    return !same;
}

void LinkedInSnapshotLoads::show(LinkedInCompared<LinkedInSnapshot> next, std::int64_t load) {
    const bool changed = next.differsFrom(snapshot_);
    std::shared_ptr<const LinkedInSnapshot> old = std::exchange(snapshot_, std::move(next.value));
    needs_.release(std::move(old));
    needs_.release(std::move(next.against));
    shown_ = load;
    needs_.shown(changed);
}

void LinkedInSnapshotLoads::letGo(LinkedInCompared<LinkedInSnapshot> unshown) {
    needs_.release(std::move(unshown.value));
    needs_.release(std::move(unshown.against));
}

void LinkedInSnapshotLoads::load(std::function<LinkedInSnapshot()> work) {
    const std::int64_t load = ++asked_;
    needs_.onPool([this, work = std::move(work), against = snapshot_, load]() -> std::function<void()> {
        auto read = LinkedInCompared<LinkedInSnapshot>::of(work(), against);
        return [this, read = std::move(read), load]() mutable {
            if (asked_ == load)
                show(std::move(read), load);
            else
                letGo(std::move(read));
        };
    });
}

void LinkedInSnapshotLoads::loadWrote(std::function<LinkedInSnapshot()> work, std::function<void()> landed) {
    const std::int64_t load = ++asked_;
    needs_.onPool([this, work = std::move(work), landed = std::move(landed), against = snapshot_,
                   load]() mutable -> std::function<void()> {
        auto read = LinkedInCompared<LinkedInSnapshot>::of(work(), against);
        return [this, read = std::move(read), landed = std::move(landed), load]() mutable {
            if (asked_ == load) {
                show(std::move(read), load);
            } else {
                letGo(std::move(read));
                reload();
            }
            if (landed) landed();
        };
    });
}

void LinkedInSnapshotLoads::written(LinkedInCompared<LinkedInSnapshot> snapshot, std::int64_t askedBefore) {
    if (asked_ == askedBefore) {
        show(std::move(snapshot), ++asked_);
        return;
    }
    letGo(std::move(snapshot));
    reload();
}

void LinkedInSnapshotLoads::reload() {
    const std::int64_t load = ++asked_;
    const std::int64_t reload = ++*reloadsAsked_;
    needs_.onPool([this, engine = needs_.engine, clock = needs_.clock, against = snapshot_,
                   reloads = reloadsAsked_, load, reload]() -> std::function<void()> {
        // A later reload rescores and reads the same store again, and only its snapshot is shown:
        // one asked meanwhile leaves this one nothing to do. Answers given in a row ask for a
        // reload each; running them all kept every pool thread busy for nothing and starved the
        // window's thread.
        if (reloads->load() != reload) return [] {};
        try {
            engine->rescore(clock());
        } catch (const std::exception&) {
            // The scores stay as stored; the snapshot below is read all the same.
        }
        bool opened = true;
        LinkedInCompared<LinkedInSnapshot> read;
        try {
            read = LinkedInCompared<LinkedInSnapshot>::of(engine->snapshot(), against);
        } catch (const std::exception&) {
            opened = false;
            read = LinkedInCompared<LinkedInSnapshot>::of(LinkedInSnapshot::off(), against);
        }
        return [this, read = std::move(read), load, reload, opened]() mutable {
            // Whether the store opened is told even when a newer load is shown in this one's
            // place: that load may not read the store (a refresh of the phone's people, a load of
            // the page's own), and a store that did not open would be said so for good. A reload
            // older than the last one told tells nothing.
            const bool newest = reload > openedTold_;
            if (newest) openedTold_ = reload;
            if (asked_ != load) {
                letGo(std::move(read));
                if (newest) needs_.storeOpened(opened);
                return;
            }
            show(std::move(read), load);
            if (newest) needs_.storeOpened(opened);
        };
    });
}

void LinkedInSnapshotLoads::apply(LinkedInSnapshot snapshot) {
    show(LinkedInCompared<LinkedInSnapshot>{std::make_shared<const LinkedInSnapshot>(std::move(snapshot)),
                                            nullptr, false},
         ++asked_);
}

}  // namespace plimsy

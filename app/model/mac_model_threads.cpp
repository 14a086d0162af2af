// The app model's group threads: the scan that reads them again, the contact names that title
// them, and the pins that order them for the head start and the sync. The reads run on the
// model's reader threads, each in a work folder of its own that is removed when it ends, one read
// of the sources at a time (CopyTurn), and their results are applied here.
#include <exception>
#include <system_error>

#include "app/model/mac_model.h"
#include "people/handles/handle_key.h"
#include "signals/reading/copy_turn.h"
#include "signals/reading/mac_reader.h"
#include "signals/reading/private_folder.h"
#include "signals/shell/save_failure.h"
#include "signals/synchost/mac_sync_host.h"

namespace plimsy {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> normalizeHandle(std::string_view raw) {
    return HandleKey::normalize(raw);
}

// Removes a read's work folder; a failure is left to the sweep at the next start.
void removeQuietly(const fs::path& folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// A full read of the sources in a fresh "scan-" folder; the threads in group-thread order, or
// none when the read failed. The folder goes either way.
std::optional<std::vector<MacGroupThread>> scanThreads(const MacSources& sources, const fs::path& workRoot,
                                                       const ThreadPins& pins, Date now) {
    std::optional<CopyTurn> turn;  // held until the folder is gone, either way
    fs::path folder;
    try {
        turn.emplace();
        folder = WorkRoot(workRoot).makeFolder("scan-");
        MacRead read =
            MacReader::read(sources, folder, normalizeHandle, MacReader::Options{now, std::nullopt, false});
        removeQuietly(folder);
        return GroupThreadReader::sorted(std::move(read.threads), pins);
    } catch (const std::exception&) {
        if (!folder.empty()) removeQuietly(folder);
        return std::nullopt;
    }
}

// The names of the address books, read in a fresh "names-" folder that goes afterwards.
MacLocalNames readNames(const MacSources& sources, const fs::path& workRoot) {
    std::optional<CopyTurn> turn;  // held until the folder is gone, either way
    fs::path folder;
    try {
        turn.emplace();
        folder = WorkRoot(workRoot).makeFolder("names-");
        MacLocalNames names = MacLocalNames::read(sources, folder, normalizeHandle);
        removeQuietly(folder);
        return names;
    } catch (const std::exception&) {
        if (!folder.empty()) removeQuietly(folder);
        return MacLocalNames::empty();
    }
}

}  // namespace

void MacModel::scanGroupThreads() {
    if (fda_ != FullDiskAccess::State::granted || phase_.kind == Phase::Kind::reading || scanningThreads_)
        return;
    scanningThreads_ = true;
    using Scanned = std::optional<std::vector<MacGroupThread>>;
    BackgroundQueue::runOnPool<Scanned>(
        readers_, relay_,
        [sources = locatedSources(), workRoot = workRoot_, pins = threadList_.pins, now = env_.clock()] {
            return scanThreads(sources, workRoot, pins, now);
        },
        [this](Scanned threads) {
            scanningThreads_ = false;
            // A failed scan changes no list and is no scan: Crews still offers to find the
            // chats, and the next read that reads Messages lands.
            if (threads) receiveThreads(*threads);
            // The first-reading screen counts the chats the scan found when no read reported them.
            const MacFirstScreen screen = firstScreen();
            if (!reading_.groupChats &&
                (screen == MacFirstScreen::access || screen == MacFirstScreen::reading ||
                 screen == MacFirstScreen::alone)) {
                MacFirstReading next = reading_;
                next.apply(threads ? MacFirstReadEvent::groupChats(*threads)
                                   : MacFirstReadEvent::groupChatsUnread());
                setReading(next);
            }
            if (threads) loadContactNames();
        });
}

void MacModel::receiveThreads(const std::vector<MacGroupThread>& threads) {
    const std::vector<MacGroupThread> before = threadList_.shown;
    threadList_.receive(threads);
    const bool changed = !threadsScanned_ || threadList_.shown != before;
    threadsScanned_ = true;
    if (changed) Q_EMIT threadListChanged();
}

void MacModel::loadContactNames() {
    if (fda_ != FullDiskAccess::State::granted || loadingNames_) return;
    loadingNames_ = true;
    BackgroundQueue::runOnPool<MacLocalNames>(
        readers_, relay_,
        [sources = locatedSources(), workRoot = workRoot_] { return readNames(sources, workRoot); },
        [this](MacLocalNames names) {
            setLocalNames(std::move(names));
            loadingNames_ = false;
        });
}

void MacModel::togglePin(const MacGroupThread& thread) {
    // The list shows the change at once; the pins file flips on the worker, and what it then
    // holds is what the host's star and a prepared head start follow.
    const ThreadPins before = threadList_.pins;
    ThreadPins wanted = before;
    if (!wanted.erase(thread.chatRowID)) wanted.insert(thread.chatRowID);
    threadList_.setPins(wanted);
    starNotSaved_ = false;
    Q_EMIT threadListChanged();

    struct Pinned {
        ThreadPins pins;
        bool saved = true;
        std::optional<SaveFailure> failure;  // why not, when the disk refused it
    };
    const std::uint64_t task = ++pinTask_;
    worker_->run<Pinned>(
        relay_,
        [store = *pinStore_, host = sync_ ? sync_->host() : nullptr, thread, before] {
            Pinned pinned;
            bool flipped = false;
            try {
                pinned.pins = store.toggle(thread.chatRowID);
                flipped = true;
            } catch (const std::exception&) {
                // The pins stay as they were; the host still hears the thread's current state.
                pinned.pins = before;
                pinned.saved = false;
                pinned.failure = saveFailureOf(std::current_exception());
            }
            if (host) {
                // The star travels to the phone with the next delta.
                try {
                    host->macStar(thread, pinned.pins.contains(thread.chatRowID));
                } catch (const std::exception&) {
                    // The phone would never hear of this star: the pins file gives it back too,
                    // so that the star shown is the one stored for this Mac and for the phone,
                    // and the Crews page says the change did not save.
                    pinned.saved = false;
                    if (!pinned.failure) pinned.failure = saveFailureOf(std::current_exception());
                    if (flipped) {
                        try {
                            pinned.pins = store.toggle(thread.chatRowID);
                        } catch (const std::exception&) {
                            // The list then shows the pins file as it stands.
                        }
                    }
                }
            }
            return pinned;
        },
        [this, task](Pinned pinned) {
            if (task != pinTask_) return;  // a later toggle's answer is on its way
            const bool changed = pinned.pins != threadList_.pins || !pinned.saved != starNotSaved_;
            threadList_.setPins(pinned.pins);
            starNotSaved_ = !pinned.saved;
            starFailure_ = pinned.failure;
            if (changed) Q_EMIT threadListChanged();
            if (prepared_ && pairing_) repinPrepared(pinned.pins);
        });
}

void MacModel::repinPrepared(const ThreadPins& pins) {
    using Repinned = std::shared_ptr<HeadStartRunner::Prepared>;
    const std::uint64_t task = ++repinTask_;
    const std::shared_ptr<HeadStartRunner::Prepared> base = prepared_;
    // The file is rewritten on the worker, in the order the pins changed; the latest re-pin of
    // the same prepared read lands, a failed one leaves it as it was.
    worker_->run<Repinned>(
        relay_,
        [reader = runner(*pairing_), base, pins]() -> Repinned {
            try {
                return std::make_shared<HeadStartRunner::Prepared>(reader.repin(*base, pins));
            } catch (const std::exception&) {
                return nullptr;
            }
        },
        [this, task, base](Repinned repinned) {
            if (!repinned || task != repinTask_ || !prepared_ || prepared_->workDir != base->workDir) return;
            setPrepared(repinned);
            if (phase_.kind == Phase::Kind::ready) setProgressLine(readyLine(*repinned));
        });
}

void MacModel::setLocalNames(MacLocalNames value) {
    if (value == localNames_) return;
    localNames_ = std::move(value);
    Q_EMIT localNamesChanged();
}

}  // namespace plimsy

// The sink of both kinds that queues the Mac's edits in the sync mirror for the phone. Its
// questions (availability, placements, waiting edits, editing and the phone's flags, reasons,
// crews) read the secrets the host last knew and the mirror it last published, and never wait on
// the host's lock, which a worker may hold while it reads or writes the sync files. Every edit
// runs on the host's mirror under the host's lock and fires the host's status callback after
// releasing it: edits wait on the lock, so they run off the window's thread (the page model's
// edits worker, OrbitEditRunner), and the window's thread only asks the questions. An edit is kept in the
// host's mirror at once and written to the file in the background (MacSyncHost::editMirrorSoon); after a
// write that failed, the next edit writes at once, and a file that still cannot be written leaves that call
// as MacMirrorSaveError (the host's mirror unchanged by it).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "signals/placing/mac_label_sink.h"
#include "signals/placing/mac_placement_sink.h"
#include "signals/synchost/mac_crew_choice.h"
#include "signals/synchost/mac_sync_host.h"

namespace plimsy {

class MacMirrorSink : public MacPlacementSink, public MacLabelSink {
public:
    explicit MacMirrorSink(std::shared_ptr<MacSyncHost> host);

    const std::shared_ptr<MacSyncHost>& host() const { return host_; }

    // Its edits wait on the host's lock.
    bool mayWait() override { return true; }

    // --- Placing (phone version 3 and later) ---
    bool canPlace() override;
    bool waitsForKeyring() override;
    // For placing and for labels alike.
    MacKeyringSaid keyringSaid() override;
    MacPlacingAvailability availability();
    void place(const MacPlacementSink::Keys& keys, Layer layer, Ring ring, std::optional<Pull> pull,
               Date at) override;
    void setPull(const MacPlacementSink::Keys& keys, Layer layer, std::optional<Pull> pull, Date at) override;
    void remove(const MacPlacementSink::Keys& keys, Layer layer, Date at) override;
    void setKind(const MacPlacementSink::Keys& keys, std::optional<BusinessKind> kind, Date at) override;
    // The mirror's Mac view, by placement id; empty without a mirror.
    std::vector<SyncPlacement> placements();
    // The Mac edits waiting for the phone.
    std::int64_t waiting();

    // --- Labels (phone version 4 and later) ---
    MacPlacingAvailability editing() override;
    void setTags(const MacLabelSink::Keys& keys, const std::vector<std::string>& tags, Date at) override;
    void setCity(const MacLabelSink::Keys& keys, const std::optional<std::string>& city, Date at) override;
    void setCrews(const MacLabelSink::Keys& keys, const std::vector<std::string>& crewIDs, Date at) override;
    std::string newCrew(const MacLabelSink::Keys& keys, const std::string& name, Date at) override;
    bool editsUnplaced() override;
    void setReason(const MacLabelSink::Keys& keys, const std::optional<std::string>& reason,
                   Date at) override;
    bool takesReasons() override;
    std::optional<std::string> reason(const MacLabelSink::Keys& keys) override;
    void setContext(const MacLabelSink::Keys& keys, const std::optional<std::string>& context,
                    Date at) override;
    bool takesContext() override;
    // The crews the crew editor offers; empty without a mirror.
    std::vector<MacCrewChoice> crewChoices();

private:
    // Take the host's lock: never called with it held, and never on the window's thread.
    void placingEdit(const std::function<bool(SyncMirror&)>& edit) EXCLUDES(host_->lock());
    void labelEdit(const std::function<void(SyncMirror&)>& edit) EXCLUDES(host_->lock());
    // The mirror's flag while label editing is live; false otherwise.
    bool liveFlag(std::optional<bool> SyncMirror::*flag);
    // Runs the read on the host's published mirror; nothing without one.
    void readMirror(const std::function<void(const SyncMirror&)>& read);

    std::shared_ptr<MacSyncHost> host_;
};

// The words of the sync side of placing.
namespace MacPlacingSyncCopy {
inline constexpr const char* phoneNeedsUpdate = "Update Plimsy on your iPhone to place people from this Mac.";
// Nothing below 1; "1 change ... wasn't used ..." for one; the digits and the plural otherwise.
std::string phoneWon(std::int64_t count);
}  // namespace MacPlacingSyncCopy

}  // namespace plimsy

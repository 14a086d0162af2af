// What the Reconnect page needs of the Mac sync host: the phone's snapshot with the Mac's acts
// still waiting for it, whether the phone takes acts, and queueing and taking back one act.
// An interface so the page model can be tested without a mirror; `syncHostReconnect` adapts the
// real host.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "people/sync/sync_reconnect.h"

namespace plimsy {

class MacSyncHost;

class MacReconnectHost {
public:
    virtual ~MacReconnectHost() = default;

    struct State {
        std::optional<SyncReconnectFromPhone> phone;
        std::vector<SyncReconnectAct> waiting;
    };
    virtual State state() = 0;
    virtual bool live() = 0;
    // False when refused: not paired, or the phone does not take reconnect acts. May throw
    // when the act could not be stored.
    virtual bool queue(const SyncReconnectAct& act) = 0;
    // Whether the act was still waiting and is now gone; false once the phone took it.
    virtual bool undo(const std::string& actID) = 0;
};

std::shared_ptr<MacReconnectHost> syncHostReconnect(std::shared_ptr<MacSyncHost> host);

}  // namespace plimsy

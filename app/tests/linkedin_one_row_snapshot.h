// A LinkedIn page snapshot of one connection, told apart from others by its profile address: what
// a test of which load was shown needs of a snapshot.
#pragma once

#include <string>

#include "signals/linkedin/linkedin_mac_engine.h"

namespace plimsy::testing {

inline LinkedInSnapshot oneRowSnapshot(const std::string& profileURL) {
    LinkedInSnapshot snapshot;
    snapshot.isOn = true;
    LinkedInListRow row;
    row.record.row.profileURL = profileURL;
    snapshot.rows.push_back(row);
    snapshot.counts.connections = 1;
    return snapshot;
}

}  // namespace plimsy::testing

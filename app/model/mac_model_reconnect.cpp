// The Reconnect page model's links: the sync host, the LinkedIn page's database and rows, the
// orbit's people and the access state, each read through this model while it lives; and the
// orbit's people read for the page as soon as it has a phone person to name.
#include <QPointer>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "app/sync/mac_sync.h"

namespace plimsy {

void MacModel::linkReconnect() {
    QPointer<MacModel> weak(this);
    MacReconnectLinks links;
    links.host = [weak]() -> std::shared_ptr<MacReconnectHost> {
        if (!weak || !weak->sync_) return nullptr;
        return syncHostReconnect(weak->sync_->host());
    };
    links.store = [weak]() -> std::shared_ptr<LinkedInHostStore> {
        return weak && weak->linkedIn_ ? weak->linkedIn_->store() : nullptr;
    };
    links.orbitToken = [weak]() -> std::optional<std::string> {
        if (!weak || !weak->orbit_) return std::nullopt;
        return weak->orbit_->shownToken();
    };
    links.orbitRows = [weak]() -> std::shared_ptr<const MacSharedRows> {
        return weak && weak->orbit_ ? weak->orbit_->sharedPeople() : nullptr;
    };
    links.orbitRowsChange = [weak](std::optional<int> since) {
        return weak && weak->orbit_ ? weak->orbit_->rowsChange(since) : MacRowsChange::any(0);
    };
    // The snapshot's rows, archived ones included: never the table's list, which the LinkedIn
    // page's search and chips narrow.
    links.linkedInVisit = [weak]() -> MacReconnectLinks::LinkedInVisit {
        if (!weak || !weak->linkedIn_) return nullptr;
        return [snapshot = weak->linkedIn_->sharedSnapshot()](
                   const std::function<void(const LinkedInRecord&)>& see) {
            for (const LinkedInListRow& row : snapshot->rows) see(row.record);
        };
    };
    links.linkedInCount = [weak]() -> std::size_t {
        return weak && weak->linkedIn_ ? weak->linkedIn_->snapshot().rows.size() : 0;
    };
    links.linkedInReasons = [weak] {
        ReconnectPicker::ReasonCounts reasons;
        if (weak && weak->linkedIn_)
            for (const LinkedInReasonCount& count : weak->linkedIn_->snapshot().reasons)
                reasons.emplace_back(count.reason, count.people);
        return reasons;
    };
    links.phoneRow = [weak](const LinkedInRecord& record) -> std::optional<MacPersonRow> {
        return weak && weak->linkedIn_ ? weak->linkedIn_->phoneRow(record) : std::nullopt;
    };
    links.reachOut = [weak](const LinkedInRecord& record) {
        if (weak && weak->linkedIn_)
            weak->linkedIn_->setReachOut(LinkedInMacModel::ReachOutTarget{LinkedInListRow(record), false});
    };
    links.reconnectAbout = [weak](const std::optional<std::string>& reason,
                                  const std::vector<std::string>& urls) {
        if (weak && weak->linkedIn_) weak->linkedIn_->reconnect(reason, urls);
    };
    links.sayOnLinkedIn = [weak](const std::string& words) {
        if (weak && weak->linkedIn_) weak->linkedIn_->setToast(words);
    };
    links.fullDiskAccess = [weak] { return weak && weak->fda_ == FullDiskAccess::State::granted; };
    links.clock = env_.clock;
    links.lastSyncAt = [weak]() -> std::optional<Date> {
        return weak && weak->sync_ ? weak->sync_->status().lastSyncAt : std::nullopt;
    };
    links.desktop = env_.desktop;
    reconnect_->setMac(this, std::move(links));
    // The directory names the phone's people from the orbit's rows: once the page lists one of
    // them, the people are read (off this thread), whichever page shows, also when the orbit
    // model was made before without a read (a page's first look at it). The orbit model
    // rebuilds the page with every new list it shows (orbitModel()).
    connect(reconnect_, &MacReconnectModel::pageChanged, this, [this] {
        if (orbit_ && orbit_->phase() != MacOrbitModel::Phase::loading) return;
        if (reconnectNamesPhonePeople()) orbitModel()->ensureLoaded();
    });
}

void MacModel::waitForWorker() {
    worker_->waitForDone();
    reconnect_->waitForJoins();
}

bool MacModel::reconnectNamesPhonePeople() const {
    const auto& page = reconnect_->page();
    if (!page) return false;
    for (const ReconnectEverywhereList::Section& section : page->all.sections)
        for (const ReconnectRow& row : section.rows)
            if (!row.subject.isLinkedInOnly()) return true;
    return false;
}

}  // namespace plimsy

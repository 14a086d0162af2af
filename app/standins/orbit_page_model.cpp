#include "app/standins/orbit_page_model.h"

#include <QUuid>

#include <algorithm>

#include "signals/synchost/mac_sync_host.h"

namespace plimsy {

MacOrbitModel::MacOrbitModel(Loader loader, QObject* parent) : QObject(parent), loader_(std::move(loader)) {
    // One load at a time, in the order asked.
    pool_.setMaxThreadCount(1);
}

MacOrbitModel::~MacOrbitModel() { pool_.waitForDone(); }

MacOrbitLoad MacOrbitModel::standInLoad(const MacOrbitLoaderInputs& inputs) {
    MacOrbitLoad load;
    load.withSignals = inputs.accessProbe && inputs.accessProbe() == FullDiskAccess::State::granted;
    if (inputs.host) {
        try {
            load.withMirror = inputs.host->mirrorSnapshot().has_value();
            load.crewChoices = inputs.host->macCrewChoices();
        } catch (const std::exception&) {
            // An unreadable mirror loads as none.
        }
    }
    return load;
}

void MacOrbitModel::reload() {
    const int generation = ++generation_;
    loading_ = true;
    pool_.start([this, loader = loader_, generation] {
        MacOrbitLoad load = loader ? loader() : MacOrbitLoad{};
        QMetaObject::invokeMethod(
            this, [this, generation, load = std::move(load)]() mutable { apply(generation, std::move(load)); },
            Qt::QueuedConnection);
    });
}

void MacOrbitModel::setFilter(const MacGridFilter& filter) {
    if (filter == filter_) return;
    filter_ = filter;
    emit filterChanged();
}

void MacOrbitModel::apply(int generation, MacOrbitLoad load) {
    if (generation != generation_) return;  // a newer load replaced this one
    readWithSignals_ = load.withSignals;
    placing_ = std::move(load.people);
    unplacedTotal_ = std::ranges::count_if(placing_, &MacPersonRow::isUnplaced);
    crewChoices_ = std::move(load.crewChoices);
    stats_ = load.stats;
    shownToken_ = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    catchUp.readWithoutMirror = !load.withMirror;
    phase_ = Phase::ready;
    loading_ = false;
    ++loads_;
    emit loaded();
    if (onLoaded) onLoaded();
}

}  // namespace plimsy

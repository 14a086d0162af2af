#include "app/standins/orbit_page_model.h"

#include <QTimer>

namespace plimsy {

MacOrbitModel::MacOrbitModel(Loader loader, QObject* parent) : QObject(parent), loader_(std::move(loader)) {}

void MacOrbitModel::reload() {
    const int generation = ++generation_;
    loading_ = true;
    QTimer::singleShot(0, this, [this, generation] { runLoad(generation); });
}

void MacOrbitModel::setFilter(const MacGridFilter& filter) {
    if (filter == filter_) return;
    filter_ = filter;
    emit filterChanged();
}

void MacOrbitModel::runLoad(int generation) {
    if (generation != generation_) return;  // a newer load replaced this one
    const MacOrbitLoad load = loader_ ? loader_() : MacOrbitLoad{};
    readWithSignals_ = load.withSignals;
    people_ = load.people;
    unplacedTotal_ = load.unplaced;
    catchUp.readWithoutMirror = !load.withMirror;
    phase_ = Phase::ready;
    loading_ = false;
    ++loads_;
    emit loaded();
    if (onLoaded) onLoaded();
}

}  // namespace plimsy

/*
 * Loads the orbit's people in the background and holds the result together with the view state
 * around it: filter, search, sort and open person. reload() numbers a load and runs the loader on
 * a pool of one thread, then queues the result back to the model's own thread, where apply() takes
 * it only if no newer load was asked for. peopleLoad() does the reading from its inputs alone and
 * touches no member. The setters signal only a real change.
 */
#include "app/standins/orbit_page_model.h"

#include <QUuid>

#include <algorithm>

#pragma push_macro("signals")
#undef signals
#include "signals/cards/mac_people_load.h"
#pragma pop_macro("signals")
#include "signals/reading/private_folder.h"
#include "signals/synchost/mac_sync_host.h"

namespace plimsy {

MacOrbitModel::MacOrbitModel(Loader loader, QObject* parent) : QObject(parent), loader_(std::move(loader)) {
    // One load at a time, in the order asked.
    pool_.setMaxThreadCount(1);
}

// Waits for the running load and those queued behind it, since they post their result to this
// object.
MacOrbitModel::~MacOrbitModel() { pool_.waitForDone(); }

MacOrbitLoad MacOrbitModel::peopleLoad(const MacOrbitLoaderInputs& inputs) {
    MacOrbitLoad load;
    // Without a probe, access counts as missing.
    const FullDiskAccess::State access = inputs.accessProbe ? inputs.accessProbe() : FullDiskAccess::State::missing;
    load.withSignals = access == FullDiskAccess::State::granted;
    std::optional<std::string> salt;
    std::optional<SyncMirror> mirror;
    if (inputs.host) {
        try {
            if (auto secrets = inputs.host->secretsStore().load()) salt = secrets->handleSalt;
        } catch (const std::exception&) {
            // Without the secrets the load keys handles under a salt of its own.
        }
        // Tried apart from the secrets, so losing one does not lose the other. If only the crew
        // choices fail, the mirror already read is kept.
        try {
            mirror = inputs.host->mirrorSnapshot();
            load.crewChoices = inputs.host->macCrewChoices();
        } catch (const std::exception&) {
            // An unreadable mirror loads as none.
        }
    }
    load.withMirror = mirror.has_value();

    std::filesystem::path folder;
    try {
        folder = WorkRoot(inputs.workRoot).makeFolder("orbit-");
    } catch (const std::exception&) {
        // The load still carries its access, mirror and crew choices, but no people.
        return load;  // no private folder for the copies: nothing can be read
    }
    MacPeopleLoad::Arguments arguments;
    arguments.sources = inputs.sources ? inputs.sources() : MacSources{};
    arguments.workDir = folder;
    arguments.salt = std::move(salt);
    arguments.mirror = std::move(mirror);
    arguments.now = inputs.clock ? inputs.clock() : Date::now();
    arguments.readsSignals = load.withSignals;
    // Without access the address books cannot be read either: no cards, and no attempt.
    if (access == FullDiskAccess::State::missing) arguments.cards.emplace();
    arguments.progress = inputs.firstRead;
    MacPeople::Joined joined = MacPeopleLoad::live(arguments);
    // A folder that can't be removed does not cost the load.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    load.people = std::move(joined.rows);
    load.stats = std::move(joined.stats);
    return load;
}

void MacOrbitModel::reload() {
    // Two quick calls run two loads, but only the second one's number still matches in apply(),
    // and loading_ stays true until then.
    const int generation = ++generation_;
    loading_ = true;
    // The loader is copied, so the job does not read the member from the pool's thread.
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
    tagCounts_ = MacNav::tagCounts(placing_);
    crewChoices_ = std::move(load.crewChoices);
    stats_ = load.stats;
    // A new token with every applied load keeps the alone list from being taken for that of
    // earlier people.
    shownToken_ = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    catchUp.read(load.withMirror);
    // Set before loaded() and onLoaded, so listeners find the finished state.
    phase_ = Phase::ready;
    loading_ = false;
    ++loads_;
    emit loaded();
    if (onLoaded) onLoaded();
}

void MacOrbitModel::setAloneSearch(std::string search) {
    if (search == aloneSearch_) return;
    aloneSearch_ = std::move(search);
    emit aloneChanged();
}

void MacOrbitModel::setAloneSort(MacAloneSort sort) {
    if (sort == aloneSort_) return;
    aloneSort_ = sort;
    emit aloneChanged();
}

const MacAloneList& MacOrbitModel::aloneList() {
    return aloneCache_.list(placing_, shownToken_, aloneSearch_, aloneSort_);
}

void MacOrbitModel::setOpenPerson(std::optional<std::string> id) {
    if (id == openPerson_) return;
    openPerson_ = std::move(id);
    emit openPersonChanged();
}

}  // namespace plimsy

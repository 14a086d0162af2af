// The app model's Composer index: it follows the orbit's people and crews (loads, and the ring,
// tag and kind edits made on People and Orbit), the group threads and the contact names, and is rebuilt off
// this thread once per real change of them; an index built for inputs that have since changed again is thrown
// away. This thread copies only the small inputs: the person rows are the orbit's shared copy of them.
#include "app/model/mac_model.h"

namespace plimsy {

MacComposeInputs MacModel::composeInputs() const {
    MacComposeInputs inputs;
    if (orbit_) {
        inputs.rows = *orbit_->sharedRows();
        inputs.crews = orbit_->crewChoices();
    }
    inputs.threads = threadList_.shown;
    inputs.localNames = localNames_;
    return inputs;
}

void MacModel::followComposeInputs() {
    // Each input says when it changed; the check runs once the change is complete, and an
    // unchanged input set builds nothing.
    for (auto changed : {&MacModel::orbitChanged, &MacModel::threadListChanged, &MacModel::localNamesChanged})
        connect(this, changed, this, &MacModel::queueComposeCheck);
    // Edits on People and Orbit tell only the orbit model's placing signal, which also goes at
    // every tick and toast: only a change of the people or crews asks for the check.
    auto followPlacing = [this] {
        if (orbit_ && !followingPlacing_) {
            followingPlacing_ = true;
            connect(orbit_, &MacOrbitModel::placingChanged, this, [this] {
                if (orbit_ &&
                    (std::optional<std::uint64_t>(orbit_->peopleRevision()) != composePeopleRevision_ ||
                     orbit_->crewChoices() != composeWanted_->crews))
                    queueComposeCheck();
            });
        }
    };
    connect(this, &MacModel::orbitChanged, this, followPlacing);
    followPlacing();
    rebuildComposeIndex();
}

void MacModel::queueComposeCheck() {
    if (composeCheckQueued_) return;
    composeCheckQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            composeCheckQueued_ = false;
            rebuildComposeIndex();
        },
        Qt::QueuedConnection);
}

void MacModel::rebuildComposeIndex() {
    // The people rows are taken (the orbit's shared copy) only when the orbit says they were
    // loaded or edited since the last look (a tick or a toast leaves them as they were), and
    // never compared here: the worker compares the new inputs with the index's, and a reload
    // that read the same people builds nothing. The other inputs are small and compared where
    // they live.
    static const std::vector<MacCrewChoice> noCrews;
    const std::optional<std::uint64_t> people =
        orbit_ ? std::optional<std::uint64_t>(orbit_->peopleRevision()) : std::nullopt;
    const bool peopleMoved = people != composePeopleRevision_;
    composePeopleRevision_ = people;
    const std::vector<MacCrewChoice>& crews = orbit_ ? orbit_->crewChoices() : noCrews;
    if (!peopleMoved && crews == composeWanted_->crews && threadList_.shown == composeWanted_->threads &&
        localNames_ == composeWanted_->localNames)
        return;
    if (peopleMoved) {
        ++composeRowChecks_;
        // The rows let go may be the last hold on a whole made vector: freed on the pool.
        readers_.start([old = std::exchange(composeRows_, orbit_ ? orbit_->sharedPeople()
                                                                 : MacSharedRows::of(nullptr))]() mutable {
            old.reset();
        });
    }
    auto wanted = std::make_shared<MacComposeInputs>();
    wanted->crews = crews;
    wanted->threads = threadList_.shown;
    wanted->localNames = localNames_;
    composeWanted_ = wanted;
    const std::int64_t revision = ++composeRevision_;
    using Index = std::shared_ptr<const MacComposeIndex>;
    BackgroundQueue::runOnPool<Index>(
        readers_, relay_,
        [rows = composeRows_, parts = std::shared_ptr<const MacComposeInputs>(wanted), shown = composeIndex_,
         revision]() -> Index {
            MacComposeInputs inputs;
            inputs.rows = *rows->rows();
            inputs.crews = parts->crews;
            inputs.threads = parts->threads;
            inputs.localNames = parts->localNames;
            if (shown && shown->inputs() == inputs) return nullptr;  // nothing really moved
            return std::make_shared<const MacComposeIndex>(std::move(inputs), revision);
        },
        [this, revision](Index index) {
            if (!index) return;  // nothing moved
            // An index let go here goes on the pool: a whole index is many small allocations.
            if (revision == composeRevision_) {
                std::swap(composeIndex_, index);
                Q_EMIT composeIndexChanged();
            }  // else the inputs moved on meanwhile
            readers_.start([old = std::move(index)]() mutable { old.reset(); });
        });
}

}  // namespace plimsy

// The app model's Composer index: it follows the orbit's people and crews (loads, and the ring,
// tag and kind edits made on People and Orbit), the group threads and the contact names, and is rebuilt off
// this thread once per real change of them; an index built for inputs that have since changed again is thrown
// away.
#include "app/model/mac_model.h"

namespace plimsy {

MacComposeInputs MacModel::composeInputs() const {
    MacComposeInputs inputs;
    if (orbit_) {
        inputs.rows = orbit_->rows();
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
                     orbit_->crewChoices() != composeWanted_.crews))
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
    // Compared where they live first: copying every person row only to find them unchanged
    // cost the window a frame each time a page entered the threads.
    // The people rows are compared only when the orbit says they were loaded or edited since
    // the last look: a tick or a toast leaves them as they were.
    static const std::vector<MacPersonRow> noRows;
    static const std::vector<MacCrewChoice> noCrews;
    const std::optional<std::uint64_t> people =
        orbit_ ? std::optional<std::uint64_t>(orbit_->peopleRevision()) : std::nullopt;
    const bool rowsSame = people == composePeopleRevision_ ||
                          (++composeRowChecks_, (orbit_ ? orbit_->rows() : noRows) == composeWanted_.rows);
    composePeopleRevision_ = people;
    if (rowsSame && (orbit_ ? orbit_->crewChoices() : noCrews) == composeWanted_.crews &&
        threadList_.shown == composeWanted_.threads && localNames_ == composeWanted_.localNames)
        return;
    MacComposeInputs inputs = composeInputs();
    composeWanted_ = inputs;
    const std::int64_t revision = ++composeRevision_;
    using Index = std::shared_ptr<const MacComposeIndex>;
    BackgroundQueue::runOnPool<Index>(
        readers_, relay_,
        [inputs = std::move(inputs), revision]() -> Index {
            return std::make_shared<const MacComposeIndex>(inputs, revision);
        },
        [this, revision](Index index) {
            if (revision != composeRevision_) return;  // the inputs moved on meanwhile
            composeIndex_ = std::move(index);
            Q_EMIT composeIndexChanged();
        });
}

}  // namespace plimsy

// The app model's Composer index: it follows the orbit's people and crews, the group threads
// and the contact names, and is rebuilt off this thread once per real change of them; an index
// built for inputs that have since changed again is thrown away.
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
    auto check = [this] { QMetaObject::invokeMethod(this, &MacModel::rebuildComposeIndex, Qt::QueuedConnection); };
    for (auto changed : {&MacModel::orbitChanged, &MacModel::threadListChanged, &MacModel::localNamesChanged})
        connect(this, changed, this, check);
    rebuildComposeIndex();
}

void MacModel::rebuildComposeIndex() {
    MacComposeInputs inputs = composeInputs();
    if (inputs == composeWanted_) return;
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

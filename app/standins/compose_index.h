// Stand-in for the Composer's target index until the Composer arrives: the inputs it is built
// from and the revision it was built at.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The people headers name members "signals", which Qt's keyword macro would rewrite.
#pragma push_macro("signals")
#undef signals
#include "signals/cards/mac_person_card.h"
#pragma pop_macro("signals")
#include "signals/reading/column_policy.h"
#include "signals/reading/group_threads.h"
#include "signals/synchost/mac_crew_choice.h"

namespace plimsy {

// What the Composer's targets come from: the orbit's people and crews, the group threads shown
// and the contact names that title them.
struct MacComposeInputs {
    std::vector<MacPersonRow> rows;
    std::vector<MacCrewChoice> crews;
    std::vector<MacGroupThread> threads;
    MacLocalNames localNames;

    bool operator==(const MacComposeInputs&) const = default;
};

class MacComposeIndex {
public:
    MacComposeIndex(MacComposeInputs inputs, std::int64_t revision)
        : inputs_(std::move(inputs)), revision_(revision) {}
    // The one shared empty index.
    static std::shared_ptr<const MacComposeIndex> empty() {
        static const auto shared = std::make_shared<const MacComposeIndex>(MacComposeInputs{}, 0);
        return shared;
    }

    const MacComposeInputs& inputs() const { return inputs_; }
    std::int64_t revision() const { return revision_; }

private:
    MacComposeInputs inputs_;
    std::int64_t revision_;
};

}  // namespace plimsy

// Stand-in for the Composer's target index until the Composer arrives: the inputs it is built
// from and the revision it was built at.
#pragma once

#include <cstdint>
#include <memory>

namespace plimsy {

// Rows, crews, threads and local names once the Composer reads them; nothing yet.
struct MacComposeInputs {
    bool operator==(const MacComposeInputs&) const = default;
};

class MacComposeIndex {
public:
    MacComposeIndex(MacComposeInputs inputs, std::int64_t revision) : inputs_(inputs), revision_(revision) {}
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

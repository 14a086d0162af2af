// A value the LinkedIn page's model builds off the window's thread, with its equality to the
// value it was built against worked out there too: the window's thread compares again only when
// the field it replaces changed meanwhile.
#pragma once

#include <memory>
#include <utility>

namespace plimsy {

template <typename T>
struct LinkedInCompared {
    std::shared_ptr<const T> value;
    std::shared_ptr<const T> against;
    bool same = false;

    static LinkedInCompared of(T value, std::shared_ptr<const T> against) {
        LinkedInCompared result;
        result.same = against && *against == value;
        result.value = std::make_shared<const T>(std::move(value));
        result.against = std::move(against);
        return result;
    }
    // Whether the value differs from `held`, the field it replaces.
    bool differsFrom(const std::shared_ptr<const T>& held) const {
        return !(against == held ? same : *held == *value);
    }
};

}  // namespace plimsy

// How the LinkedIn page model's pieces keep a field: a value equal to the one held is stored
// silently, any other is stored and then told.
#pragma once

#include <utility>

namespace plimsy {

// Stores `value` in `field`; calls `changed` only when it differs from what was held.
template <typename T, typename Changed>
void storeField(T& field, T value, const Changed& changed) {
    if (field == value) {
        field = std::move(value);
        return;
    }
    field = std::move(value);
    changed();
}

}  // namespace plimsy

// A count as a page draws or speaks it: the one rule every view's numbers go through, the whole
// number with the user's locale's digit grouping ("4,834"), as the Qt-free code writes its counts.
#pragma once

#include <QString>

#include <cstdint>

#include "app/core/qt_text.h"
#include "people/base/number_format.h"

namespace plimsy::QtText {

inline QString count(std::int64_t value) {
    return of(formatWholeNumber(value));
}

}  // namespace plimsy::QtText

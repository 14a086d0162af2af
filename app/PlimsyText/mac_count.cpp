/*
 * Passes the whole number to QtText::count and returns its text unchanged.
 */
#include "app/PlimsyText/mac_count.h"

#include "app/core/qt_count.h"

namespace plimsy {

QString MacCount::of(qint64 value) const {
    return QtText::count(value);
}

}  // namespace plimsy

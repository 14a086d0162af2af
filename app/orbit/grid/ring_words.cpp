/*
 * Builds the ring word lists by one shared walk over allRings, so the same index means the same
 * ring in all three.
 */
#include "app/orbit/grid/ring_words.h"

#include <string_view>

#include "people/model/placement.h"

namespace plimsy {

namespace {

template <class Word>
QStringList everyRing(Word word) {
    QStringList out;
    for (Ring ring : allRings) {
        const std::string_view text = word(ring);
        // A string_view need not end in a null, so its size is passed along.
        out.append(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    return out;
}

}  // namespace

QStringList RingWords::rawValues() {
    return everyRing([](Ring ring) { return rawValue(ring); });
}

QStringList RingWords::names() {
    return everyRing([](Ring ring) { return name(ring); });
}

QStringList RingWords::shortNames() {
    return everyRing([](Ring ring) { return filterName(ring); });
}

}  // namespace plimsy

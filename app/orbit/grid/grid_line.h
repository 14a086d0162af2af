// A grid row's placement line packed in one int, so a row's lines reach the view as plain
// numbers: no strings or lists for the script engine to make and collect on every rebind. The
// Type's raw value (bits 0-3), ring + 1 (bits 4-7, 0 unplaced), pull + 1 (bits 8-11, 0 none), the
// pull cell (bits 12-13) and whether the line has the placing keys' focus (bit 14).
#pragma once

#include <QColor>
#include <QString>

#include "people/model/placement.h"

namespace plimsy {

struct MacLine;

struct GridLine {
    // What the pull cell shows.
    enum class PullCell { chip = 0, noPull = 1, pickARing = 2 };

    Layer layer = Layer::family;
    int ring = -1;  // 0 the inner to 4 the outer; -1 for none
    int pull = 0;   // pull + 1; 0 for none
    PullCell pullCell = PullCell::noPull;
    bool focused = false;

    static int pack(const MacLine& line, bool focused);
    static GridLine unpack(int packed);

    // The Type's raw value, its word and its colour.
    QString layerName() const;
    QString typeWord() const;
    QColor layerColor() const;
    // What the pull cell says: the pull's word on the chip, else why there is no chip.
    QString pullWord() const;
};

}  // namespace plimsy

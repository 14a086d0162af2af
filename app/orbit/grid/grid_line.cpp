/*
 * Packs a placement line into an int and reads it back, then answers for its words and colour from
 * tables made on first use. pack and unpack must agree on the place of each field, so a change to
 * one needs the same change in the other. unpack also bounds the layer and the pull, because the
 * name and colour methods use them as table positions without a check.
 */
#include "app/orbit/grid/grid_line.h"
#include "app/core/qt_text.h"

#include <algorithm>
#include <array>

#include "app/orbit/layer_color.h"
#include "signals/cards/mac_line.h"
#include "signals/cards/mac_people_copy.h"

namespace plimsy {

namespace {

// The words and colours a packed line points at, made once: a rebind copies shared strings.
struct LineWords {
    // Indexed by the layer's numeric value, so the values in allLayers must all lie below its
    // size.
    std::array<QString, allLayers.size()> layers;
    std::array<QString, allLayers.size()> words;
    std::array<QColor, allLayers.size()> colors;
    std::array<QString, allPulls.size() + 1> pulls;  // by pull + 1
    QString noPull = QStringLiteral("no pull");
    QString pickARing = QStringLiteral("pick a ring");
};

const LineWords& lineWords() {
    // Made on the first call and kept until the program ends; C++ lets only one thread build it.
    static const LineWords made = [] {
        LineWords words;
        for (Layer layer : allLayers) {
            const auto at = static_cast<std::size_t>(layer);
            words.layers[at] = QtText::of(rawValue(layer));
            words.words[at] = QtText::of(plimsy::name(layer));
            words.colors[at] = layerColor(layer);
        }
        // Place 0 holds the word for no pull, so a line's pull field, already one higher than the
        // enum, is the index as it stands.
        words.pulls[0] = QString::fromStdString(MacPeopleCopy::pull(std::nullopt));
        for (Pull pull : allPulls)
            words.pulls[static_cast<std::size_t>(pull) + 1] =
                QString::fromStdString(MacPeopleCopy::pull(pull));
        return words;
    }();
    return made;
}

}  // namespace

int GridLine::pack(const MacLine& line, bool focused) {
    // The providers layer is asked first: its lines show no pull even when they have a ring.
    const PullCell cell = line.layer == Layer::providers ? PullCell::noPull
                          : line.ring                    ? PullCell::chip
                                                         : PullCell::pickARing;
    // Layer 2 (if not providers), ring 1 and pull 0, focused, with a chip: 2 + (2 << 4) + (1 << 8)
    // + (0 << 12) + (1 << 14) = 16674. The added 1 keeps a ring or pull of value 0 apart from
    // none.
    return static_cast<int>(line.layer) | (line.ring ? static_cast<int>(*line.ring) + 1 : 0) << 4 |
           (line.pull ? static_cast<int>(*line.pull) + 1 : 0) << 8 | static_cast<int>(cell) << 12 |
           (focused ? 1 : 0) << 14;
}

GridLine GridLine::unpack(int packed) {
    GridLine line;
    const int layer = packed & 0xF;
    // A number that is no layer becomes family. The -1 of an empty line slot has every bit set and
    // would unpack as an ordinary focused line, so it has to be told apart before this call.
    line.layer = layer < static_cast<int>(allLayers.size()) ? static_cast<Layer>(layer) : Layer::family;
    line.ring = ((packed >> 4) & 0xF) - 1;
    line.pull = (packed >> 8) & 0xF;
    if (line.pull > static_cast<int>(allPulls.size())) line.pull = 0;
    // Two bits can also hold 3, which no PullCell has; it is read as 2, pickARing.
    line.pullCell = static_cast<PullCell>(std::min((packed >> 12) & 0x3, 2));
    line.focused = (packed & 0x4000) != 0;
    return line;
}

QString GridLine::layerName() const {
    return lineWords().layers[static_cast<std::size_t>(layer)];
}

QString GridLine::typeWord() const {
    return lineWords().words[static_cast<std::size_t>(layer)];
}

QColor GridLine::layerColor() const {
    return lineWords().colors[static_cast<std::size_t>(layer)];
}

QString GridLine::pullWord() const {
    switch (pullCell) {
        case PullCell::chip:
            // A chip without a pull has index 0 and shows the table's word for that, not the
            // noPull text.
            return lineWords().pulls[static_cast<std::size_t>(pull)];
        case PullCell::noPull:
            return lineWords().noPull;
        case PullCell::pickARing:
            return lineWords().pickARing;
    }
    return {};
}

}  // namespace plimsy

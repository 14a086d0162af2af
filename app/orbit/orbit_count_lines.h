// The count lines over the People and Orbit pages: the People subtitle, the grid's and the map's
// "N of M" lines and the Place button's words, worked out from the page's rows, what it shows,
// its totals and its ticks. A piece of the page's model (its `counts`), on the window's thread;
// the page's model tells it when the rows shown or the ticks change.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

#include "signals/cards/mac_person_row.h"
#include "signals/grid/mac_grid_filter.h"

namespace plimsy {

class MacPlacing;

class OrbitCountLines : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString peopleSubtitle READ peopleSubtitle NOTIFY shownChanged)
    Q_PROPERTY(QString peopleCountLine READ peopleCountLine NOTIFY shownChanged)
    Q_PROPERTY(QString mapCountLine READ mapCountLine NOTIFY shownChanged)
    Q_PROPERTY(QString placeLabel READ placeLabel NOTIFY placingChanged)

public:
    // All of them the page's own, which outlive the lines.
    struct Needs {
        const MacPlacing* placing = nullptr;  // its rows and ticks
        const std::vector<std::size_t>* shown = nullptr;
        const std::vector<std::size_t>* mapShown = nullptr;
        const std::int64_t* unplacedTotal = nullptr;
        const std::int64_t* addedTotal = nullptr;
        const MacGridFilter* filter = nullptr;
    };

    explicit OrbitCountLines(Needs needs, QObject* parent = nullptr);

    QString peopleSubtitle() const;
    QString peopleCountLine() const;
    QString mapCountLine() const;
    QString placeLabel() const;

Q_SIGNALS:
    // The rows shown changed (their token).
    void shownChanged();
    // The placing state changed: the ticks among it.
    void placingChanged();

private:
    Needs needs_;
};

}  // namespace plimsy

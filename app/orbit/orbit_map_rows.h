// The Orbit map's view of the page's rows: the cell open on it, light copies of the map's rows for
// the cells' lists, the layout at a size, a cell's people and the side list's names, each kept
// until the map's rows (by their token), the cell or what the layout depends on change. A piece of
// the page's model (its `map`), on the window's thread.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "signals/cards/mac_person_row.h"
#include "signals/grid/mac_grid_filter.h"
#include "signals/orbit-map/mac_map_cell.h"
#include "signals/orbit-map/mac_map_cell_people_cache.h"
#include "signals/orbit-map/mac_orbit_map_layout_cache.h"

namespace plimsy {

class OrbitMapRows : public QObject {
    Q_OBJECT
    // Whether the map shows a cell's list (which carries its own bulk actions).
    Q_PROPERTY(bool mapCellOpen READ mapCellOpen NOTIFY mapCellChanged)

public:
    struct Needs {
        // The page's rows, the positions among them the map shows, the token of that list and
        // the filter (its single Type or Ring); all outlive the map.
        const std::vector<MacPersonRow>* people = nullptr;
        const std::vector<std::size_t>* shown = nullptr;
        const std::string* shownToken = nullptr;
        const MacGridFilter* filter = nullptr;
        // A copy of the row at a position without its photo's bytes.
        std::function<MacPersonRow(std::size_t)> lightCopy;
        // Empties the page's ticks, when any.
        std::function<void()> clearSelection;
    };

    explicit OrbitMapRows(Needs needs, QObject* parent = nullptr);

    // The open cell; a change with people ticked empties the selection.
    const std::optional<MacMapCell>& mapCell() const { return cell_; }
    bool mapCellOpen() const { return cell_.has_value(); }
    void setMapCell(const std::optional<MacMapCell>& cell);
    // The map's rows in order, as light copies without their photos' bytes (a photo shows as an
    // empty one); rebuilt when the map rows' token changes. The cells' lists read them; the
    // layout reads the page's rows themselves.
    const std::vector<MacPersonRow>& mapRows();
    // The map laid out at the size, kept until the rows, the single filtered Type or Ring, the
    // size or the metrics change.
    const MacOrbitMapLayout& mapLayout(double width, double height, const MacOrbitMapMetrics& metrics);
    std::int64_t mapLayoutBuilds() const { return layouts_.builds(); }
    // The rows of one cell among the map's rows.
    const std::vector<MacPersonRow>& cellPeople(const MacMapCell& cell);
    // The 8 longest names the map's side list shows: the open cell's people, else the unplaced.
    const std::vector<std::string>& mapListNames();

Q_SIGNALS:
    void mapCellChanged();

private:
    Needs needs_;
    std::optional<MacMapCell> cell_;
    std::vector<MacPersonRow> rows_;
    std::string rowsToken_;
    MacOrbitMapLayoutCache layouts_;
    MacMapCellPeopleCache cells_;
    std::optional<std::pair<std::string, std::optional<MacMapCell>>> namesKey_;
    std::vector<std::string> names_;
};

}  // namespace plimsy

/*
 * Presents the open map cell as a title, a tint and a list of people, and turns the panel's clicks
 * into calls on the page model. The cell's data is not cached: the getters read it from the map
 * and the placing each time, and four signals of the page and its map are passed on as the one
 * changed signal that makes bindings read again. The ticked count and compose go by the page's
 * whole selection, which can reach beyond the cell.
 */
#include "app/orbit/map/cell_panel.h"
#include "app/core/qt_name.h"

#include <QVariantMap>

#include "app/orbit/layer_color.h"
#include "signals/compose/compose_copy.h"
#include "signals/grid/mac_grid_copy.h"
#include "signals/orbit-map/mac_orbit_map_copy.h"

namespace plimsy {

CellPanel::CellPanel(QObject* parent) : QObject(parent) {}

void CellPanel::setPage(MacOrbitModel* page) {
    if (page_ == page) return;
    if (page_) {
        // Connections were made to both the page and its map, so both have to be dropped, or the
        // former map would still signal this panel.
        disconnect(page_, nullptr, this, nullptr);
        disconnect(page_->map(), nullptr, this, nullptr);
    }
    page_ = page;
    if (page_) {
        connect(page_, &MacOrbitModel::placingChanged, this, &CellPanel::changed);
        connect(page_->map(), &OrbitMapRows::mapCellChanged, this, &CellPanel::changed);
        connect(page_, &MacOrbitModel::openPersonChanged, this, &CellPanel::changed);
        connect(page_, &MacOrbitModel::shownTokenChanged, this, &CellPanel::changed);
    }
    Q_EMIT changed();
}

std::vector<std::string> CellPanel::ids() const {
    std::vector<std::string> ids;
    // open() has to hold before mapCell is dereferenced, because the optional is empty while no
    // cell is open.
    if (!open()) return ids;
    for (const MacPersonRow& row : page_->map()->cellPeople(*page_->map()->mapCell())) ids.push_back(row.id);
    return ids;
}

QString CellPanel::title() const {
    if (!open()) return {};
    const auto count = static_cast<std::int64_t>(page_->map()->cellPeople(*page_->map()->mapCell()).size());
    return QString::fromStdString(MacOrbitMapCopy::cellTitle(*page_->map()->mapCell(), count));
}

QColor CellPanel::tint() const {
    // With no open cell the colour is a default QColor, which is invalid.
    return open() ? layerColor(page_->map()->mapCell()->layer) : QColor();
}

QVariantList CellPanel::people() const {
    QVariantList people;
    if (!open()) return people;
    // With no person open this is empty, so no row that has an id is marked open.
    const std::string openID = page_->openPerson().value_or("");
    for (const MacPersonRow& row : page_->map()->cellPeople(*page_->map()->mapCell())) {
        people.push_back(QVariantMap{{"id", QString::fromStdString(row.id)},
                                     {"name", QtText::drawnName(row.name)},
                                     {"company", QString::fromStdString(row.company)},
                                     {"ticked", page_->placing().selection().contains(row.id)},
                                     {"open", row.id == openID}});
    }
    return people;
}

QString CellPanel::allLabel() const {
    return QString::fromStdString(MacOrbitMapCopy::cellAll(static_cast<std::int64_t>(ids().size())));
}

bool CellPanel::allTicked() const {
    // Asks about the cell's people only; ticks elsewhere on the page do not count here.
    return page_ && page_->placing().allSelected(ids());
}

QString CellPanel::checkedLine() const {
    return QString::fromStdString(MacOrbitMapCopy::cellChecked(checked()));
}

QString CellPanel::composeTitle() const {
    return QString::fromStdString(MacComposeCopy::dockCompose(checked()));
}

QString CellPanel::composeHelp() const {
    return QString::fromStdString(MacComposeCopy::dockComposeTooltip(checked()));
}

QString CellPanel::emptyLine() {
    return QtText::of(MacOrbitMapCopy::cellEmpty);
}
QString CellPanel::closeWord() {
    return QtText::of(MacOrbitMapCopy::cellClose);
}
QString CellPanel::closeHelp() {
    return QtText::of(MacOrbitMapCopy::cellCloseHelp);
}
QString CellPanel::tagWord() {
    return QtText::of(MacGridCopy::dockTag);
}
QString CellPanel::cityWord() {
    return QtText::of(MacGridCopy::dockCity);
}

void CellPanel::toggleAll() {
    if (!page_) return;
    // The ids are gathered before the edit begins, so the toggle works on one fixed list.
    const std::vector<std::string> cell = ids();
    page_->editPlacing([&](MacPlacing& placing) { placing.toggleSelectAll(cell); });
}

void CellPanel::toggle(const QString& id) {
    if (!page_) return;
    page_->editPlacing([&](MacPlacing& placing) { placing.toggleSelect(id.toStdString()); });
}

void CellPanel::openPerson(const QString& id) {
    // Sets the person on the page only; the list's open mark follows when openPersonChanged comes
    // back as changed.
    if (page_) page_->setOpenPerson(id.toStdString());
}

void CellPanel::compose() {
    // Covers a missing page as well as a page whose composeFromOrbit is not set.
    if (!canCompose()) return;
    std::vector<MacComposePerson> people;
    // The selection is a sorted set: ascending ids already.
    for (const std::string& id : page_->placing().selection()) {
        // A ticked id without a row is passed over, so with three ticked and one of them lacking a
        // row, two people are handed on.
        if (const MacPersonRow* row = page_->placing().row(id)) people.emplace_back(*row);
    }
    page_->composeFromOrbit(people);
}

}  // namespace plimsy

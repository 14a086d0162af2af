/*
 * Keeps the page pointer and an ordered list of ids; names and initials are looked up on the page
 * model each time a view asks for a row. show() sets the list and data() reads through it, so a
 * person who leaves the page between two calls of show() keeps a row that answers with nothing
 * until the next call.
 */
#include "app/orbit/map/map_tray_rows.h"

#include "app/core/qt_name.h"
#include "signals/orbit-map/mac_orbit_map_layout.h"

namespace plimsy {

MapTrayRows::MapTrayRows(QObject* parent) : QAbstractListModel(parent) {}

void MapTrayRows::show(MacOrbitModel* page, const std::vector<std::string>& ids) {
    std::vector<std::string> kept;
    if (page) {
        kept.reserve(ids.size());
        for (const std::string& id : ids) {
            if (page->placing().row(id)) kept.push_back(id);
        }
    }
    if (page == page_ && kept == ids_) {
        // An empty list has no last row to name, so nothing is sent.
        if (!ids_.empty()) Q_EMIT dataChanged(index(0), index(static_cast<int>(ids_.size()) - 1));
        return;
    }
    // The ids change between the begin and end calls, so views drop their old rows and read the
    // new count.
    beginResetModel();
    page_ = page;
    ids_ = std::move(kept);
    endResetModel();
}

int MapTrayRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(ids_.size());
}

int MapTrayRows::indexOf(const QString& rowId) const {
    const std::string id = rowId.toStdString();
    for (std::size_t at = 0; at < ids_.size(); ++at)
        if (ids_[at] == id) return static_cast<int>(at);
    return -1;
}

QVariant MapTrayRows::data(const QModelIndex& index, int role) const {
    // Turns away a row past the end, or another model's index, before ids_ is indexed with it.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const std::string& id = ids_[static_cast<std::size_t>(index.row())];
    const MacPersonRow* person = page_ ? page_->placing().row(id) : nullptr;
    if (!person) return {};
    switch (role) {
        case rowIdRole:
            return QString::fromStdString(id);
        case personNameRole:
            return QtText::drawnName(person->name);
        case initialsRole:
            return QString::fromStdString(MacOrbitMapLayout::initials(person->name));
        default:
            return {};
    }
}

QHash<int, QByteArray> MapTrayRows::roleNames() const {
    return {{rowIdRole, "rowId"}, {personNameRole, "personName"}, {initialsRole, "initials"}};
}

}  // namespace plimsy

/*
 * Compares the lines given to show() with the slots held and tells the view only of those that
 * differ. The list of slots grows but never shrinks, so the view is never told to remove a line's
 * delegate.
 */
#include "app/orbit/grid/line_slots_model.h"

namespace plimsy {

LineSlotsModel::LineSlotsModel(QObject* parent) : QAbstractListModel(parent) {}

void LineSlotsModel::show(const QList<int>& lines) {
    const qsizetype kept = entries_.size();
    for (qsizetype slot = 0; slot < kept; ++slot) {
        // Held 5, 9 and given 5: slot 1 turns to -1 and stays. Given 5, 7, 8 next, slot 1 is
        // rewritten and slot 2 inserted.
        const int entry = slot < lines.size() ? lines[slot] : -1;
        if (entries_[slot] == entry) continue;
        entries_[slot] = entry;
        const QModelIndex changed = index(static_cast<int>(slot));
        Q_EMIT dataChanged(changed, changed, {EntryRole});
    }
    if (lines.size() > kept) {
        beginInsertRows({}, static_cast<int>(kept), static_cast<int>(lines.size() - 1));
        entries_.append(lines.mid(kept));
        endInsertRows();
    }
}

int LineSlotsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant LineSlotsModel::data(const QModelIndex& index, int role) const {
    // The check turns away indexes of other models and rows out of range, so the lookup below
    // needs no bounds test.
    if (role != EntryRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return entries_[index.row()];
}

QHash<int, QByteArray> LineSlotsModel::roleNames() const {
    return {{EntryRole, "entry"}};
}

}  // namespace plimsy

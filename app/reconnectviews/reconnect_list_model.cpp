#include "app/reconnectviews/reconnect_list_model.h"

namespace plimsy {

ReconnectListModel::ReconnectListModel(const QList<QByteArray>& roles, QObject* parent)
    : QAbstractListModel(parent) {
    int role = Qt::UserRole + 1;
    for (const QByteArray& name : roles) roles_.insert(role++, name);
}

int ReconnectListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ReconnectListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    auto name = roles_.find(role);
    if (name == roles_.end()) return {};
    return rows_[index.row()].value(QString::fromUtf8(*name));
}

void ReconnectListModel::replace(QList<QVariantMap> rows, const QString& key) {
    bool sameKeys = rows.size() == rows_.size();
    for (qsizetype i = 0; sameKeys && i < rows.size(); ++i)
        sameKeys = rows[i].value(key) == rows_[i].value(key);
    if (!sameKeys) {
        const bool countChanges = rows.size() != rows_.size();
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        if (countChanges) Q_EMIT countChanged();
        return;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i] == rows_[i]) continue;
        QList<int> changed;
        for (auto it = roles_.cbegin(); it != roles_.cend(); ++it) {
            const QString name = QString::fromUtf8(it.value());
            if (rows[i].value(name) != rows_[i].value(name)) changed << it.key();
        }
        rows_[i] = std::move(rows[i]);
        Q_EMIT dataChanged(index(static_cast<int>(i)), index(static_cast<int>(i)), changed);
    }
}

}  // namespace plimsy

// The unplaced people of the map's side list, read from the page model as the list asks for
// them: a tray of a thousand people makes only the rows it shows. Window's thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>

#include <string>
#include <vector>

#include "app/orbit/orbit_page_model.h"

namespace plimsy {

class MapTrayRows : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { rowIdRole = Qt::UserRole + 1, personNameRole, initialsRole };

    explicit MapTrayRows(QObject* parent = nullptr);

    // The people of the ids that the page has, in order. The list starts again when they are
    // not the people it shows; else its rows are only told that their names may have changed
    // (new rows of the same people), so the list keeps the items it made.
    void show(MacOrbitModel* page, const std::vector<std::string>& ids);

    int rowCount(const QModelIndex& parent = {}) const override;
    // Where the person is in the list; -1 when it does not hold them.
    Q_INVOKABLE int indexOf(const QString& rowId) const;
    // The row's id, name and initials; nothing once the page no longer has the person.
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QPointer<MacOrbitModel> page_;
    std::vector<std::string> ids_;
};

}  // namespace plimsy

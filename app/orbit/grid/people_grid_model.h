// The People grid's rows as a list model over the orbit page model's shown rows: small roles
// read from the row in place (never a copy of the row or its photo per read). A refresh that
// keeps the order updates only the rows whose shown values changed; a new order resets.
#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <string>
#include <vector>

#include "app/orbit/orbit_page_model.h"

namespace plimsy {

class PeopleGridModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(plimsy::MacOrbitModel* page READ page WRITE setPage NOTIFY pageChanged)

public:
    enum Role {
        RowIdRole = Qt::UserRole + 1,
        NameRole,
        SubtitleRole,
        TickedRole,
        FocusedRole,
        // One map per line: layer, word, color, ring (0-4, -1 unplaced), pull word, pullTone
        // ("lean", "drift", "muted"), pullCell ("pull", "noPull", "pickARing"), focused.
        LinesRole,
        CanAddTypeRole,
        // "place" or "add" while the Type picker is open on this row, else empty.
        PickerRole,
        KindAskRole,
        KindRole,
        TagsRole,
        CityRole,
        CrewsRole,
        AddedRole,
        LastRole,
        ContextRole,
        // "confirmed" or "pending" for a person with a LinkedIn match; empty otherwise.
        LinkedInRole,
    };
    Q_ENUM(Role)

    explicit PeopleGridModel(QObject* parent = nullptr);

    MacOrbitModel* page() const { return page_; }
    void setPage(MacOrbitModel* page);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The position of a row id among the rows, or -1.
    Q_INVOKABLE int indexOf(const QString& id) const;

Q_SIGNALS:
    void pageChanged();
    // After a new order: the row the list should keep at its top.
    void reordered();

private:
    void follow();
    // Everything a row shows, hashed: a changed hash is a changed row.
    std::size_t shownHash(const MacPersonRow& row) const;

    QPointer<MacOrbitModel> page_;
    std::vector<std::string> ids_;
    std::vector<std::size_t> hashes_;
};

}  // namespace plimsy

// The People grid's rows as a list model over the orbit page model's shown rows: small roles
// read from the row in place (never a copy of the row or its photo per read). A refresh that
// keeps the order updates only the rows whose shown values changed. A new order or a new set
// of rows never resets: rows are added or taken away at the end and the rows in between whose
// person changed are updated, so the list keeps its row items and rebinds only those it shows.
// A new order that moves one row (an edit re-sorting its own row) is told as that row's move.
// Held (its grid hidden), it follows none of the page's changes and catches up as it is let go.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>
#include <QVariantMap>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/orbit/grid/people_grid_memory.h"
#include "app/orbit/orbit_page_model.h"

namespace plimsy {

class PeopleGridModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(plimsy::MacOrbitModel* page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool held READ held WRITE setHeld NOTIFY heldChanged)

public:
    enum Role {
        RowIdRole = Qt::UserRole + 1,
        NameRole,
        SubtitleRole,
        TickedRole,
        FocusedRole,
        // One int per line, packed as GridLine packs it.
        LinesRole,
        CanAddTypeRole,
        // "place" or "add" while the Type picker is open on this row, else empty.
        PickerRole,
        KindAskRole,
        KindRole,
        // The tags and the crews as the row shows them, joined by " · "; empty for none.
        TagsRole,
        // The city in the city book's spelling; and, when this Mac's card names another city,
        // "This Mac's card: " and that city, else empty.
        CityRole,
        CityCardRole,
        CrewsRole,
        AddedRole,
        LastRole,
        ContextRole,
        // "confirmed" or "pending" for a person with a LinkedIn match; empty otherwise.
        LinkedInRole,
        // Why the person's labels cannot be edited here; empty when they can.
        LabelsWhyRole,
    };
    Q_ENUM(Role)

    explicit PeopleGridModel(QObject* parent = nullptr);
    ~PeopleGridModel() override;

    MacOrbitModel* page() const { return page_; }
    void setPage(MacOrbitModel* page);
    bool held() const { return held_; }
    void setHeld(bool held);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The position of a row id among the rows, or -1.
    Q_INVOKABLE int indexOf(const QString& id) const;
    // The id of the row at a position as the list last learned it (until `reordered`, the
    // order before the change), or empty.
    Q_INVOKABLE QString idAt(int row) const;
    // During `reordering`: whether the person at a position in the order before shows something
    // new after the change (the row an edit changed, which the new order may take elsewhere).
    // False at any other time.
    Q_INVOKABLE bool changedAt(int row) const;
    // How many people's rows the refreshes since the page was set hashed: a grid made again
    // for a page whose rows did not change hashes none.
    std::size_t rowsHashed() const { return rowsHashed_; }
    // How many rows' texts it hashed itself, on the window's thread; a load's rows come hashed.
    std::size_t textsHashed() const { return textsHashed_; }

Q_SIGNALS:
    void pageChanged();
    void heldChanged();
    // Before and after a new order or set of rows: the list keeps its top row in view. The rows
    // read during `reordered` (the row items the list builds as it moves) are taken to show the
    // new order; the changed rows among the others are updated after it.
    void reordering();
    void reordered();

private:
    void follow();
    // Takes a new order that is the last one with one row moved, from `firstMoved` on, as that
    // row's move; false, with nothing told, for any other new order. `samePerson` tells whether
    // a position in the new order holds the person of a position in the last, `hashes` are the
    // new order's rows' hashes.
    bool moveOneRow(std::size_t firstMoved, const std::function<bool(std::size_t, std::size_t)>& samePerson,
                    std::vector<std::size_t>& hashes);
    // Leaves the rows' ids and hashes with the page for the next grid that shows it.
    void leaveWithPage();
    // The row's texts and LinkedIn mark as it shows them, hashed (orbitRowTextsHash); never 0.
    std::size_t textsHash(const MacPersonRow& row);
    // Everything a row shows, hashed from its `textsHash`: a changed hash is a changed row.
    // Never 0. `editsUnplaced` is the label sink's, asked once for all rows.
    std::size_t shownHash(const MacPersonRow& row, std::size_t texts, bool editsUnplaced) const;

    QPointer<MacOrbitModel> page_;
    // The machine's time zone by name, looked up at each refresh: the Added and Last cells
    // format in a named zone, whose calendar and formatter are made once, not once per cell.
    std::string zone_;
    // The rows' ids as shown and their hashes.
    PeopleGridWork work_;
    std::size_t rowsHashed_ = 0;
    std::size_t textsHashed_ = 0;
    // While the list takes a new order (during `reordered`): the rows it read, by position.
    mutable std::vector<bool> readInNewOrder_;
    // While `reordering` is told.
    bool reordering_ = false;
    bool held_ = false;
    // Whether the page changed while the rows were held.
    bool missed_ = false;
};

}  // namespace plimsy

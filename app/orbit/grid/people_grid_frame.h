// The People grid's frame: the rounded ground the grid is drawn on, and the table a screen reader
// reads (app/core/lazy_table_accessible.h): it counts the model's rows and the columns drawn, and
// the row the placing keys are on is its selected row. Its cells are read from the model, so a row
// the list has not built has them too. Each built row is an accessible row named by the person and
// their placing.
//
// Built on Qt Quick's Rectangle class itself (a private class, bound to the Qt version the build
// finds), so the frame keeps the Rectangle's look and QML interface.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtQuick/private/qquickrectangle_p.h>
#include <QPointer>
#include <QStringList>

namespace plimsy {

class PeopleGridModel;

class PeopleGridFrame : public QQuickRectangle {
    Q_OBJECT
    QML_ELEMENT
    // The rows, one a person.
    Q_PROPERTY(plimsy::PeopleGridModel* model READ model WRITE setModel NOTIFY modelChanged FINAL)
    // The optional columns drawn after the tick, the person and their Type, by raw value.
    Q_PROPERTY(
        QStringList drawnColumns READ drawnColumns WRITE setDrawnColumns NOTIFY drawnColumnsChanged FINAL)

public:
    explicit PeopleGridFrame(QQuickItem* parent = nullptr);

    PeopleGridModel* model() const { return model_; }
    void setModel(PeopleGridModel* model);
    QStringList drawnColumns() const { return columns_; }
    void setDrawnColumns(const QStringList& columns);

    // The table's rows, one a person.
    int rowCount() const;
    // The table's columns: the tick, the person, their Type, then the optional ones.
    int columnCount() const { return 3 + static_cast<int>(columns_.size()); }
    // A column's title, as the header shows it.
    QString columnTitle(int column) const;
    // What a cell says, read from the model.
    QString cellWords(int row, int column) const;
    bool ticked(int row) const;
    // The row the placing keys are on, or -1.
    int focusedRow() const;

Q_SIGNALS:
    void modelChanged();
    void drawnColumnsChanged();
    // The rows or columns are others: a cell of before may be gone.
    void layoutChanged();
    // The keys came to the grid by Tab from the stop before it.
    void keysCameByTab();
    // The keys came to the grid by Shift+Tab from the stop after it.
    void keysCameBackByTab();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QPointer<PeopleGridModel> model_;
    QStringList columns_;
};

// A person's placing as a screen reader hears it: each line's Type, ring and pull, or
// "unplaced"; a placed Business line also its kind (`businessKind`, the kind cell's word, "—"
// without one). `lines` are packed as GridLine packs them.
QString placingWords(const QList<int>& lines, const QString& businessKind = {});

}  // namespace plimsy

// Lays the cells of one grid header or row into the slots of the grid's column plan: the n-th
// child into the n-th slot, the person slot taking what width is left over and only the Tags
// slot giving way when the row is narrow. Rows hang their cells from the top; the header centres
// them on its middle line. Every width of the plan grows with the text size (`zoom`).
//
// The cells are laid out as soon as a cell's height, a cell's visibility or the width changes, not
// at the next polish: a list sizes a row it builds or hands a new person by the row's height then,
// and a row that grows or shrinks only at polish makes the list lay out and fill itself again.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <QStringList>

#include "signals/grid/mac_grid_column_plan.h"

namespace plimsy {

class OrbitColumnsLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The optional columns drawn, by raw value, in display order.
    Q_PROPERTY(QStringList columns READ columns WRITE setColumns NOTIFY columnsChanged)
    // True for the header.
    Q_PROPERTY(bool centered READ centered WRITE setCentered NOTIFY centeredChanged)
    // The text size the widths follow: 1 draws the plan as it stands.
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY columnsChanged)
    // The width a row needs including both sides and the room.
    Q_PROPERTY(double leastWidth READ leastWidth NOTIFY columnsChanged)

public:
    explicit OrbitColumnsLayout(QQuickItem* parent = nullptr);

    QStringList columns() const { return columns_; }
    void setColumns(const QStringList& columns);
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    bool centered() const { return centered_; }
    void setCentered(bool centered);
    double leastWidth() const { return plan_.leastWidth(); }
    const MacGridColumnPlan& plan() const { return plan_; }

    // The plan for the drawn columns given by raw value; unknown names are left out. At a
    // zoom other than 1 every width but the sides and gaps is that many times wider.
    static MacGridColumnPlan planFor(const QStringList& columns, double zoom = 1);

Q_SIGNALS:
    void columnsChanged();
    void centeredChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& next, const QRectF& old) override;
    void componentComplete() override;

private:
    void watch(QQuickItem* child);
    void replan();
    // Lays the cells out now, once the item is complete; a change made while it lays out (a cell
    // that wraps to a new height at its new width) lays it out once more.
    void layOut();
    void layOutOnce();

    bool layingOut_ = false;
    bool layOutAgain_ = false;
    QStringList columns_;
    double zoom_ = 1;
    bool centered_ = false;
    MacGridColumnPlan plan_;
};

}  // namespace plimsy

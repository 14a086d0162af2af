// A table a screen reader reads, for a Qt Quick list that builds only the rows it shows (the People
// grid, the LinkedIn table): Qt Quick gives a QML item no table of its own, so the item that frames
// the list gets this accessible object. Its rows are the model's, built or not; its columns those
// drawn, with their titles; its selected row the one the keys are on. Its cells are read from the
// model when asked; its children stay the items the list has built, the rows among them.
//
// `Frame` is the framing QQuickItem. It provides
//   int rowCount() const; int columnCount() const;
//   QString columnTitle(int column) const;        // as the header shows it
//   QString cellWords(int row, int column) const; // what the cell says
//   bool ticked(int row) const;                   // the first column's tick
//   int focusedRow() const;                       // the row the keys are on, or -1
// and the signal layoutChanged(), emitted when the rows or columns are others.
//
// Built on Qt Quick's own accessible item (a private class, bound to the Qt version the build
// finds), so the frame keeps every other part of an item's accessible object.
#pragma once

#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QAccessible>
#include <QHash>
#include <QPointer>
#include <QQuickWindow>
#include <algorithm>
#include <utility>

namespace plimsy {

// One cell: not an item of its own (the list builds only the rows it shows), but a place in the
// model, read when asked.
template <class Frame>
class LazyTableCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    LazyTableCellAccessible(Frame* frame, int row, int column) : frame_(frame), row_(row), column_(column) {}

    bool isValid() const override { return frame_ && row_ < rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return frame_ ? frame_->window() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return table(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!frame_ || row_ >= rowCount()) return {};
        if (t == QAccessible::Name) return frame_->cellWords(row_, column_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.selected = isSelected();
        if (column_ == 0 && frame_) {
            state.checkable = true;
            state.checked = frame_->ticked(row_);
        }
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                       : nullptr;
    }

    bool isSelected() const override { return frame_ && row_ == frame_->focusedRow(); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override {
        return frame_ ? QAccessible::queryAccessibleInterface(frame_.data()) : nullptr;
    }

private:
    int rowCount() const { return frame_ ? frame_->rowCount() : 0; }

    QPointer<Frame> frame_;
    int row_;
    int column_;
};

// The frame as a table. The second column names a row.
template <class Frame>
class LazyTableAccessible : public QAccessibleQuickItem, public QAccessibleTableInterface {
public:
    explicit LazyTableAccessible(Frame* frame)
        : QAccessibleQuickItem(frame),
          frame_(frame),
          layout_(QObject::connect(frame, &Frame::layoutChanged, frame, [this] { dropCells(); })) {}
    ~LazyTableAccessible() override {
        QObject::disconnect(layout_);
        dropCells();
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    int rowCount() const override { return frame_ ? frame_->rowCount() : 0; }
    int columnCount() const override { return frame_ ? frame_->columnCount() : 0; }
    QString columnDescription(int column) const override {
        return frame_ ? frame_->columnTitle(column) : QString();
    }
    QString rowDescription(int row) const override { return frame_ ? frame_->cellWords(row, 1) : QString(); }
    int selectedCellCount() const override { return selectedRowCount() * columnCount(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return frame_ && frame_->focusedRow() >= 0 ? 1 : 0; }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        const int row = frame_ ? frame_->focusedRow() : -1;
        if (row < 0) return cells;
        for (int column = 0; column < columnCount(); ++column) cells << cellAt(row, column);
        return cells;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override {
        const int row = frame_ ? frame_->focusedRow() : -1;
        return row < 0 ? QList<int>() : QList<int>{row};
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return frame_ && row >= 0 && row == frame_->focusedRow(); }
    // The keys choose the row; a screen reader only reads it.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override { dropCells(); }

    // Never none, even for a place outside the table: the bridge reads some cells' extents
    // without looking. A place outside is taken to the nearest cell.
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (!frame_) return nullptr;
        row = std::clamp(row, 0, std::max(0, rowCount() - 1));
        column = std::clamp(column, 0, std::max(0, columnCount() - 1));
        const qint64 key = static_cast<qint64>(row) * 1024 + column;
        if (const auto found = cells_.constFind(key); found != cells_.constEnd())
            if (QAccessibleInterface* cell = QAccessible::accessibleInterface(*found)) return cell;
        auto* cell = new LazyTableCellAccessible<Frame>(frame_, row, column);
        cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

protected:
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleQuickItem::interface_cast(type);
    }

private:
    void dropCells() {
        const QHash<qint64, QAccessible::Id> cells = std::exchange(cells_, {});
        for (const QAccessible::Id id : cells) QAccessible::deleteAccessibleInterface(id);
    }

    QPointer<Frame> frame_;
    QMetaObject::Connection layout_;
    mutable QHash<qint64, QAccessible::Id> cells_;
};

}  // namespace plimsy

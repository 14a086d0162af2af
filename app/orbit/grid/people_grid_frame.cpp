#include "app/orbit/grid/people_grid_frame.h"

#include <QAccessible>
#include <QHash>

#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QQuickWindow>
#include <algorithm>
#include <utility>

#include "app/core/qt_text.h"
#include "app/orbit/grid/grid_line.h"
#include "app/orbit/grid/people_grid_model.h"
#include "app/orbit/grid/people_grid_row.h"
#include "app/orbit/orbit_page_model.h"
#include "people/model/placement.h"

namespace plimsy {

namespace {

const QString kGridDot = QStringLiteral(" \u00b7 ");

// The model's role each optional column shows.
int roleOfColumn(const QString& column) {
    static const QHash<QString, int> roles{{QStringLiteral("kind"), PeopleGridModel::KindRole},
                                           {QStringLiteral("tags"), PeopleGridModel::TagsRole},
                                           {QStringLiteral("city"), PeopleGridModel::CityRole},
                                           {QStringLiteral("crews"), PeopleGridModel::CrewsRole},
                                           {QStringLiteral("added"), PeopleGridModel::AddedRole},
                                           {QStringLiteral("last"), PeopleGridModel::LastRole},
                                           {QStringLiteral("context"), PeopleGridModel::ContextRole}};
    return roles.value(column, -1);
}

class GridTableAccessible;

// One cell of the grid's table: not an item of its own (the list builds only the rows it shows),
// but a place in the model, read when asked.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCellAccessible(PeopleGridFrame* frame, int row, int column)
        : frame_(frame), row_(row), column_(column) {}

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
    int rowCount() const { return frame_ && frame_->model() ? frame_->model()->rowCount() : 0; }

    QPointer<PeopleGridFrame> frame_;
    int row_;
    int column_;
};

// The grid as a table: its rows are the model's, its columns those drawn, its selected row the
// one the placing keys are on. Its children stay the items the list has built, the rows among them.
class GridTableAccessible : public QAccessibleQuickItem, public QAccessibleTableInterface {
public:
    explicit GridTableAccessible(PeopleGridFrame* frame)
        : QAccessibleQuickItem(frame),
          frame_(frame),
          layout_(QObject::connect(frame, &PeopleGridFrame::layoutChanged, frame, [this] { dropCells(); })) {}
    ~GridTableAccessible() override {
        QObject::disconnect(layout_);
        dropCells();
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    int rowCount() const override { return frame_ && frame_->model() ? frame_->model()->rowCount() : 0; }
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
    // The placing keys choose the row; a screen reader only reads it.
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
        auto* cell = new GridCellAccessible(frame_, row, column);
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

    QPointer<PeopleGridFrame> frame_;
    QMetaObject::Connection layout_;
    mutable QHash<qint64, QAccessible::Id> cells_;
};

// A built row of the grid: named by the person and their placing.
class GridRowAccessible : public QAccessibleQuickItem {
public:
    explicit GridRowAccessible(PeopleGridRow* row) : QAccessibleQuickItem(row) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleQuickItem::text(t);
        // The line with the keys first, so a move between the row's lines is heard by its line.
        const auto* row = static_cast<const PeopleGridRow*>(item());
        QList<int> lines = row->lines();
        if (const int focused = row->focusedLine(); focused > 0) lines.move(focused, 0);
        return row->property("name").toString() + kGridDot + placingWords(lines);
    }
    // The focused line's row is the selected one, and where the keys are while the grid has them.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleQuickItem::state();
        const auto* row = static_cast<const PeopleGridRow*>(item());
        if (!row->property("focused").toBool()) return state;
        state.selected = true;
        if (row->holdsGridKeys()) {
            state.focusable = true;
            state.focused = true;
        }
        return state;
    }
};

QAccessibleInterface* gridAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("plimsy::PeopleGridFrame"))
        return new GridTableAccessible(static_cast<PeopleGridFrame*>(object));
    if (className == QLatin1String("plimsy::PeopleGridRow"))
        return new GridRowAccessible(static_cast<PeopleGridRow*>(object));
    return nullptr;
}

}  // namespace

QString placingWords(const QList<int>& lines) {
    if (lines.isEmpty()) return QStringLiteral("unplaced");
    QStringList said;
    for (const int packed : lines) {
        const GridLine line = GridLine::unpack(packed);
        QString words = line.typeWord();
        if (line.ring >= 0) words += kGridDot + QtText::of(filterName(static_cast<Ring>(line.ring)));
        if (line.pullCell == GridLine::PullCell::pickARing ||
            (line.pullCell == GridLine::PullCell::chip && line.pull > 0))
            words += kGridDot + line.pullWord();
        said << words;
    }
    return said.join(QStringLiteral(", "));
}

PeopleGridFrame::PeopleGridFrame(QQuickItem* parent) : QQuickRectangle(parent) {
    // Before any of the grid's items is asked for its accessible object.
    static const bool installed = [] {
        QAccessible::installFactory(&gridAccessible);
        return true;
    }();
    (void)installed;
}

void PeopleGridFrame::setModel(PeopleGridModel* model) {
    if (model_ == model) return;
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) {
        connect(model_, &QAbstractItemModel::rowsInserted, this, &PeopleGridFrame::layoutChanged);
        connect(model_, &QAbstractItemModel::rowsRemoved, this, &PeopleGridFrame::layoutChanged);
        connect(model_, &QAbstractItemModel::modelReset, this, &PeopleGridFrame::layoutChanged);
        connect(model_, &QAbstractItemModel::layoutChanged, this, &PeopleGridFrame::layoutChanged);
    }
    Q_EMIT modelChanged();
    Q_EMIT layoutChanged();
}

void PeopleGridFrame::setDrawnColumns(const QStringList& columns) {
    if (columns_ == columns) return;
    columns_ = columns;
    Q_EMIT drawnColumnsChanged();
    Q_EMIT layoutChanged();
}

QString PeopleGridFrame::columnTitle(int column) const {
    static const QHash<QString, QString> titles{{QStringLiteral("kind"), QStringLiteral("Kind")},
                                                {QStringLiteral("tags"), QStringLiteral("Tags")},
                                                {QStringLiteral("city"), QStringLiteral("City")},
                                                {QStringLiteral("crews"), QStringLiteral("Crews")},
                                                {QStringLiteral("added"), QStringLiteral("Added")},
                                                {QStringLiteral("last"), QStringLiteral("Last")},
                                                {QStringLiteral("context"), QStringLiteral("Context")}};
    if (column == 1) return QStringLiteral("Person");
    if (column == 2) return QStringLiteral("Type");
    if (column >= 3 && column < columnCount()) return titles.value(columns_[column - 3]);
    return {};
}

QString PeopleGridFrame::cellWords(int row, int column) const {
    if (!model_ || row < 0 || row >= model_->rowCount() || column < 0 || column >= columnCount()) return {};
    const QModelIndex at = model_->index(row);
    if (column <= 1) return model_->data(at, PeopleGridModel::NameRole).toString();
    if (column == 2) return placingWords(model_->data(at, PeopleGridModel::LinesRole).value<QList<int>>());
    return model_->data(at, roleOfColumn(columns_[column - 3])).toString();
}

bool PeopleGridFrame::ticked(int row) const {
    if (!model_ || row < 0 || row >= model_->rowCount()) return false;
    return model_->data(model_->index(row), PeopleGridModel::TickedRole).toBool();
}

int PeopleGridFrame::focusedRow() const {
    if (!model_ || !model_->page()) return -1;
    const QString id = model_->page()->focusedRow();
    return id.isEmpty() ? -1 : model_->indexOf(id);
}

}  // namespace plimsy

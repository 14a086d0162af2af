/*
 * Speaks the People grid to a screen reader and keeps the frame's link to its model. An
 * accessibility factory gives the frame a table interface and each built row one of its own. The
 * table's cells are read from the model on demand, while a built row answers from its own
 * properties; both word a placing through the same function. Changes of the model or the drawn
 * columns go out as one signal telling that cells known before may be gone.
 */
#include "app/orbit/grid/people_grid_frame.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QHash>

#include <QtQuick/private/qaccessiblequickitem_p.h>

#include "app/core/lazy_table_accessible.h"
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
    // The keys are the columns' raw values, the same ones columnTitle looks up, so a new column
    // needs an entry in both tables.
    static const QHash<QString, int> roles{{QStringLiteral("kind"), PeopleGridModel::KindRole},
                                           {QStringLiteral("tags"), PeopleGridModel::TagsRole},
                                           {QStringLiteral("city"), PeopleGridModel::CityRole},
                                           {QStringLiteral("crews"), PeopleGridModel::CrewsRole},
                                           {QStringLiteral("added"), PeopleGridModel::AddedRole},
                                           {QStringLiteral("last"), PeopleGridModel::LastRole},
                                           {QStringLiteral("context"), PeopleGridModel::ContextRole}};
    // -1 is no role of the model, whose data() answers it with an empty value, so an unknown
    // column reads as empty text.
    return roles.value(column, -1);
}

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
        return row->property("name").toString() + kGridDot +
               placingWords(lines, row->property("kind").toString());
    }
    // The focused line's row is the selected one, and where the keys are while the grid has them;
    // a ticked person's row is checked, so a tick is heard where the keys are.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleQuickItem::state();
        const auto* row = static_cast<const PeopleGridRow*>(item());
        state.checkable = true;
        state.checked = row->property("ticked").toBool();
        if (!row->property("focused").toBool()) return state;
        state.selected = true;
        // A focused row stays selected when the keys are elsewhere, but reports focus only while
        // the grid holds them.
        if (row->holdsGridKeys()) {
            state.focusable = true;
            state.focused = true;
        }
        return state;
    }
};

// Qt asks with the class names of an object from the most derived upwards, so a matching name is
// what makes each cast valid. The names are compared as text with their namespace: renaming a
// class without changing its string loses its interface with no compile error. Null leaves the
// object to other factories.
QAccessibleInterface* gridAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("plimsy::PeopleGridFrame"))
        return new LazyTableAccessible<PeopleGridFrame>(static_cast<PeopleGridFrame*>(object));
    if (className == QLatin1String("plimsy::PeopleGridRow"))
        return new GridRowAccessible(static_cast<PeopleGridRow*>(object));
    return nullptr;
}

}  // namespace

QString placingWords(const QList<int>& lines, const QString& businessKind) {
    if (lines.isEmpty()) return QStringLiteral("unplaced");
    // Both an empty kind and the word the model gives for no kind count as unset, so the dash is
    // not read out.
    const bool kindSet = !businessKind.isEmpty() && businessKind != QtText::of(MacPeopleCopy::none);
    QStringList said;
    for (const int packed : lines) {
        const GridLine line = GridLine::unpack(packed);
        QString words = line.typeWord();
        if (line.ring >= 0) words += kGridDot + QtText::of(filterName(static_cast<Ring>(line.ring)));
        if (line.layer == Layer::business && line.ring >= 0 && kindSet) words += kGridDot + businessKind;
        // A line that asks for a ring says its pull word whatever the pull's value; a chip says it
        // only above 0. A placed Business line with a kind and a chip at pull 2 thus reads type,
        // ring, kind, pull, parted by dots.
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
        // Runs once, when the first frame is made; later frames find the static already set.
        QAccessible::installFactory(&gridAccessible);
        return true;
    }();
    (void)installed;
}

void PeopleGridFrame::focusInEvent(QFocusEvent* event) {
    QQuickRectangle::focusInEvent(event);
    // Focus that comes for another reason, such as a click, emits neither signal.
    if (event->reason() == Qt::TabFocusReason) Q_EMIT keysCameByTab();
    if (event->reason() == Qt::BacktabFocusReason) Q_EMIT keysCameBackByTab();
}

void PeopleGridFrame::setModel(PeopleGridModel* model) {
    if (model_ == model) return;
    // Without this the former model would go on announcing layout changes for a table that no
    // longer shows it.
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
    // The new columns are stored before either signal, so a handler that asks for the column count
    // or a title gets the new answer.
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
    // The first three columns are fixed, so drawn columns start at index 3: with "city" and
    // "added" drawn there are five columns, and column 4 takes entry 1, "Added". Column 0, the
    // tick, falls through to an empty title.
    if (column >= 3 && column < columnCount()) return titles.value(columns_[column - 3]);
    return {};
}

QString PeopleGridFrame::cellWords(int row, int column) const {
    // The model's data() asserts a valid index, so a row or column outside the table is answered
    // here with empty text.
    if (!model_ || row < 0 || row >= model_->rowCount() || column < 0 || column >= columnCount()) return {};
    const QModelIndex at = model_->index(row);
    // The tick's cell says the person's name too, so a reader on it hears whose tick it is.
    if (column <= 1) return model_->data(at, PeopleGridModel::NameRole).toString();
    if (column == 2)
        return placingWords(model_->data(at, PeopleGridModel::LinesRole).value<QList<int>>(),
                            model_->data(at, PeopleGridModel::KindRole).toString());
    return model_->data(at, roleOfColumn(columns_[column - 3])).toString();
}

int PeopleGridFrame::rowCount() const {
    return model_ ? model_->rowCount() : 0;
}

bool PeopleGridFrame::ticked(int row) const {
    if (!model_ || row < 0 || row >= model_->rowCount()) return false;
    return model_->data(model_->index(row), PeopleGridModel::TickedRole).toBool();
}

int PeopleGridFrame::focusedRow() const {
    if (!model_ || !model_->page()) return -1;
    const QString id = model_->page()->focusedRow();
    // The page names the focused row by id; indexOf finds its place among the rows shown and also
    // gives -1 when the person is not among them.
    return id.isEmpty() ? -1 : model_->indexOf(id);
}

}  // namespace plimsy

/*
 * Answers a screen reader's questions about the table from the page view and its row model, so a
 * cell's words do not depend on a built row item. Setting the page view ties its layout signal and
 * its rows' structural signals to one layoutChanged, while the window's focus signal moves the key
 * row. Words and counts are read afresh from the view at every call, with table column 0 for the
 * tick and view column n - 1 behind table column n. Without a page view the counts are zero, the
 * words empty and nothing is ticked.
 */
#include "app/linkedinviews/linkedin_table_frame.h"

#include <QQuickWindow>
#include <QVariantMap>

#include "app/core/lazy_table_accessible.h"
#include "app/linkedinviews/linkedin_page_view.h"
#include "app/linkedinviews/linkedin_table_rows.h"

namespace plimsy {

namespace {

// Qt offers a factory the object's class name and then those of its base classes. The static_cast
// rests on this exact match, so the string must follow a rename of the class or namespace; null
// leaves the object to other factories.
QAccessibleInterface* tableAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("plimsy::LinkedInTableFrame"))
        return new LazyTableAccessible<LinkedInTableFrame>(static_cast<LinkedInTableFrame*>(object));
    return nullptr;
}

}  // namespace

LinkedInTableFrame::LinkedInTableFrame(QQuickItem* parent) : QQuickItem(parent) {
    // Before the table is asked for its accessible object.
    static const bool installed = [] {
        // Factories are global to the process; the static initialiser adds this one with the first
        // frame made and not again.
        QAccessible::installFactory(&tableAccessible);
        return true;
    }();
    (void)installed;
}

QObject* LinkedInTableFrame::pageView() const {
    return view_;
}

void LinkedInTableFrame::setPageView(QObject* view) {
    // An object of another type casts to null and so clears the view.
    auto* pageView = qobject_cast<LinkedInPageView*>(view);
    if (view_ == pageView) return;
    // Done while view_ still names the old view, because the old rows are reached through it.
    if (view_) {
        disconnect(view_, nullptr, this, nullptr);
        if (auto* rows = qobject_cast<LinkedInTableRows*>(view_->rows()))
            disconnect(rows, nullptr, this, nullptr);
    }
    view_ = pageView;
    if (view_) {
        connect(view_, &LinkedInPageView::layoutChanged, this, &LinkedInTableFrame::layoutChanged);
        if (auto* rows = qobject_cast<LinkedInTableRows*>(view_->rows())) {
            // Only changes in which rows there are, or their order, count here. New words in a
            // cell arrive as dataChanged, which leaves every cell in place.
            connect(rows, &QAbstractItemModel::rowsInserted, this, &LinkedInTableFrame::layoutChanged);
            connect(rows, &QAbstractItemModel::rowsRemoved, this, &LinkedInTableFrame::layoutChanged);
            connect(rows, &QAbstractItemModel::modelReset, this, &LinkedInTableFrame::layoutChanged);
            connect(rows, &QAbstractItemModel::layoutChanged, this, &LinkedInTableFrame::layoutChanged);
        }
    }
    Q_EMIT pageViewChanged();
    Q_EMIT layoutChanged();
}

void LinkedInTableFrame::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange) return;
    // Dropped first, so a frame moved between windows does not follow the old one's focus. On
    // leaving a window value.window is null, and followKeys() then falls back to -1.
    disconnect(windowFocus_);
    if (value.window)
        windowFocus_ = connect(value.window, &QQuickWindow::activeFocusItemChanged, this,
                               &LinkedInTableFrame::followKeys);
    followKeys();
}

// The keys are on a row while the focused item lies inside one of the list's row items.
void LinkedInTableFrame::followKeys() {
    int row = -1;
    // The climb from the focused item ends at the first row item or at the frame: a button inside
    // row 4 gives 4, a header control gives -1.
    QQuickItem* at = window() ? window()->activeFocusItem() : nullptr;
    if (at && isAncestorOf(at))
        for (; at && at != this; at = at->parentItem())
            if (at->objectName() == QLatin1String("mac.linkedin.row")) {
                row = at->property("index").toInt();
                break;
            }
    if (row == keyRow_) return;
    keyRow_ = row;
    Q_EMIT keyRowChanged();
}

int LinkedInTableFrame::rowCount() const {
    return view_ ? qobject_cast<LinkedInTableRows*>(view_->rows())->rowCount() : 0;
}

int LinkedInTableFrame::columnCount() const {
    return view_ ? 1 + static_cast<int>(view_->columns().size()) : 0;
}

// Table column 1 is columns[0]; with seven view columns, 7 is columns[6], and both 0 and 8 give an
// empty id.
QString LinkedInTableFrame::columnId(int column) const {
    if (!view_ || column < 1) return {};
    const QVariantList columns = view_->columns();
    return column <= columns.size() ? columns[column - 1].toMap().value("id").toString() : QString();
}

QString LinkedInTableFrame::columnTitle(int column) const {
    if (!view_ || column < 0 || column >= columnCount()) return {};
    // One ticked row is enough to turn the title to unchecking.
    if (column == 0) return view_->word(view_->tickedCount() > 0 ? "uncheckAll" : "checkAll");
    return view_->columns()[column - 1].toMap().value("spoken").toString();
}

QString LinkedInTableFrame::cellWords(int row, int column) const {
    if (!view_ || row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
    auto* rows = qobject_cast<LinkedInTableRows*>(view_->rows());
    const QModelIndex at = rows->index(row);
    const auto role = [&](LinkedInTableRows::Role r) { return rows->data(at, r).toString(); };
    // Said in words where the cell draws a dash.
    const auto orNone = [&](LinkedInTableRows::Role r, const char* none) {
        const QString words = role(r);
        return words.isEmpty() || words == view_->word("none") ? view_->word(none) : words;
    };
    const QString name = role(LinkedInTableRows::nameRole);
    // The tick's cell says whose tick it is; its state comes from ticked().
    if (column == 0) return name;
    const QString id = columnId(column);
    const auto joined = [](const QStringList& parts) {
        QStringList said;
        for (const QString& part : parts)
            if (!part.isEmpty()) said << part;
        return said.join(QStringLiteral(", "));
    };
    if (id == QLatin1String("person")) return joined({name, role(LinkedInTableRows::companyTitleRole)});
    if (id == QLatin1String("phone")) {
        const QString state = role(LinkedInTableRows::phoneStateRole);
        if (state == QLatin1String("notInPhone")) return view_->word("phoneNone");
        // Several cards are said as their title alone. A row to confirm without other cards goes
        // on to the name and line below.
        if (state == QLatin1String("toConfirm") && !role(LinkedInTableRows::cardsTitleRole).isEmpty())
            return role(LinkedInTableRows::cardsTitleRole);
        return joined({role(LinkedInTableRows::phoneNameRole), role(LinkedInTableRows::phoneLineRole),
                       role(LinkedInTableRows::updateStatusTextRole)});
    }
    // The form decides whether there is a place, not the drawn text.
    if (id == QLatin1String("place"))
        return role(LinkedInTableRows::placeFormRole).isEmpty() ? view_->word("placeNone")
                                                                : role(LinkedInTableRows::placeRole);
    if (id == QLatin1String("known")) return orNone(LinkedInTableRows::knownRole, "knownNone");
    if (id == QLatin1String("signals")) {
        // Read as a list, since QVariant turns a string list into a string only when it holds
        // exactly one entry.
        return joined(rows->data(at, LinkedInTableRows::pillsSpokenRole).toStringList());
    }
    if (id == QLatin1String("reconnect")) return orNone(LinkedInTableRows::reasonRole, "reasonNone");
    if (id == QLatin1String("last")) return orNone(LinkedInTableRows::lastRole, "lastNone");
    return {};
}

bool LinkedInTableFrame::ticked(int row) const {
    if (!view_ || row < 0 || row >= rowCount()) return false;
    auto* rows = qobject_cast<LinkedInTableRows*>(view_->rows());
    return rows->data(rows->index(row), LinkedInTableRows::tickedRole).toBool();
}

}  // namespace plimsy

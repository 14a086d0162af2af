// The views' keyed list model: a new list changes the rows in place, by key or by place, so the
// delegates of the rows kept stay (a view's persistent index of a kept row follows it), and the
// list starts again only where it is asked to.
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <vector>

#include "app/orbit/grid/keyed_rows.h"

namespace plimsy {
namespace keyed_rows_test {

QVariantList chips(const std::vector<std::pair<const char*, bool>>& tags) {
    QVariantList rows;
    for (const auto& [tag, on] : tags)
        rows.append(QVariantMap{{"tag", QString::fromLatin1(tag)}, {"on", on}});
    return rows;
}

QVariant rowAt(const KeyedRows& model, int at) {
    return model.data(model.index(at), model.roleNames().key("row"));
}

TEST(KeyedRows, ANewListKeepsTheRowsItCanAndStartsAgainOnlyWhereAsked) {
    struct Case {
        const char* what;
        const char* key;
        bool moves;
        QVariantList from, to;
        int follows;    // the row of `from` watched
        int followsTo;  // where it is after the change; -1: the list started again
    };
    const std::vector<Case> cases = {
        {"by place: the first rows change in place, the rest are added", "", false,
         chips({{"a", true}, {"b", false}}), chips({{"x", false}, {"y", true}, {"z", false}}), 1, 1},
        {"by place: the rows past the new end go", "", false,
         chips({{"a", true}, {"b", false}, {"c", false}}), chips({{"x", false}}), 0, 0},
        {"by place: plain words too", "", false, QVariantList{"climbing", "books"}, QVariantList{"chess"}, 0,
         0},
        {"by key, in order: a new row goes in where it stands", "tag", false,
         chips({{"a", true}, {"c", false}}), chips({{"a", false}, {"b", true}, {"c", false}}), 1, 2},
        {"by key, out of order: the list starts again", "tag", false, chips({{"a", true}, {"b", false}}),
         chips({{"b", true}, {"a", false}}), 0, -1},
        {"by key with moves: a row whose place changed moves", "tag", true,
         chips({{"a", true}, {"b", false}, {"c", false}}), chips({{"c", true}, {"a", false}, {"b", false}}),
         2, 0},
        {"by key with moves: gone, new and moved at once", "tag", true,
         chips({{"a", true}, {"b", false}, {"c", false}}), chips({{"d", true}, {"c", false}, {"a", false}}),
         0, 2},
        {"by key with moves: a key twice keeps one row of it", "tag", true,
         chips({{"a", true}, {"b", false}}), chips({{"b", true}, {"b", false}, {"a", false}}), 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyedRows model;
        model.setKey(QString::fromLatin1(c.key));
        model.setMoves(c.moves);
        model.setRows(c.from);
        const QPersistentModelIndex watched(model.index(c.follows));
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.setRows(c.to);

        ASSERT_EQ(model.count(), c.to.size());
        for (int at = 0; at < c.to.size(); ++at) EXPECT_EQ(rowAt(model, at), c.to[at]) << "row " << at;
        if (c.followsTo < 0) {
            EXPECT_EQ(reset.count(), 1);
        } else {
            EXPECT_EQ(reset.count(), 0);
            ASSERT_TRUE(watched.isValid()) << "the watched row was dropped";
            EXPECT_EQ(watched.row(), c.followsTo);
        }
    }
}

}  // namespace keyed_rows_test
}  // namespace plimsy

// The Reconnect views' list model: a replacement tells a view the rows that went, moved, came and
// changed, so that the view keeps the items of the rows it still shows.
#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <string>
#include <vector>

#include "app/reconnectviews/reconnect_list_model.h"

namespace plimsy::testing {
namespace reconnect_list_model_test {

// Rows keyed by the letters of `keys`; each titled by its key and `title`.
QList<QVariantMap> rowsOf(const std::string& keys, const QString& title = QStringLiteral("")) {
    QList<QVariantMap> rows;
    for (char key : keys) {
        const QString text(QChar::fromLatin1(key));
        rows.append(QVariantMap{{"key", text}, {"title", text + title}});
    }
    return rows;
}

std::string keysOf(const ReconnectListModel& model) {
    std::string keys;
    for (const QVariantMap& row : model.rows()) keys += row.value("key").toString().toStdString();
    return keys;
}

struct Change {
    std::string before;
    std::string after;
    bool resets;  // only keys that are not each a row's own reset the list
};

TEST(ReconnectListModel, ReplacingKeepsTheRowsStillListedAndResetsOnlyOverRepeatedKeys) {
    const std::vector<Change> changes = {
        {"abc", "abc", false},  {"abc", "ab", false},    {"abc", "bc", false},     {"abc", "abcd", false},
        {"abc", "xabc", false}, {"abcd", "dcba", false}, {"abcde", "eaxc", false}, {"", "abc", false},
        {"abc", "", false},     {"abc", "xyz", false},   {"abc", "aab", true},     {"aab", "abc", true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.before + " -> " + change.after);
        ReconnectListModel model({"key", "title"});
        model.replace(rowsOf(change.before));
        // The tester checks every signal against the rows as they are told.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        std::vector<QPersistentModelIndex> kept;
        for (int row = 0; row < model.count(); ++row) kept.emplace_back(model.index(row));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&model, &ReconnectListModel::countChanged);

        model.replace(rowsOf(change.after, QStringLiteral(" again")));

        EXPECT_EQ(keysOf(model), change.after);
        for (int row = 0; row < model.count(); ++row)
            EXPECT_EQ(model.data(model.index(row), Qt::UserRole + 2).toString(),
                      model.rows()[row].value("key").toString() + " again");
        EXPECT_EQ(resets.size(), change.resets ? 1 : 0);
        EXPECT_EQ(counts.size(), change.before.size() != change.after.size() ? 1 : 0);
        if (change.resets) continue;
        // An index held on a row still listed follows it to its new place.
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const QString key(QChar::fromLatin1(change.before[i]));
            if (change.after.find(change.before[i]) == std::string::npos) {
                EXPECT_FALSE(kept[i].isValid());
            } else {
                ASSERT_TRUE(kept[i].isValid());
                EXPECT_EQ(model.rows()[kept[i].row()].value("key").toString(), key);
            }
        }
    }
}

TEST(ReconnectListModel, ARowThatChangedTellsOnlyItsChangedValues) {
    ReconnectListModel model({"key", "title"});
    model.replace(rowsOf("abc"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QList<QVariantMap> rows = rowsOf("cab");
    rows[0]["title"] = QStringLiteral("c renamed");

    model.replace(rows);

    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{Qt::UserRole + 2});
    EXPECT_EQ(keysOf(model), "cab");
}

}  // namespace reconnect_list_model_test
}  // namespace plimsy::testing

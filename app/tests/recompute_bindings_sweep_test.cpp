// A binding that reads its value through a call the engine cannot see into (`page.labels.
// canEditLabels(rowId)`) names what it is read again on with `Recompute.on(change, value)`: never
// with the comma operator, `(page.placingRevision, page.labels.canEditLabels(rowId))`, nor with a
// read alone at the head of a block. The QML compiler of the release build drops a read whose value
// nothing uses, and the binding with it lost its reason to be read again: the dock's City popup
// kept the empty rail it had before the people's cities came in, and its cities took no keys. The
// sweep reads every QML file of app/ and design-tokens/; the table beside it shows what it tells
// apart.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "tools/testsupport/test_support.h"

namespace plimsy::testing {
namespace recompute_bindings_sweep_test {

// Whether a line names a change to be read again on by a read whose value nothing uses: a
// property bound to a parenthesised list that begins with plain reads (the comma operator), or a
// statement that is a read alone (`wordMetrics.font` at the head of a block). Arrow functions'
// parameters (`(index, item) => …`) are not such lists.
bool namesAChangeByAnUnusedRead(const QString& line) {
    static const QRegularExpression commaList(
        QStringLiteral(R"(:\s*\(\s*[A-Za-z_][\w.]*\s*(,\s*[A-Za-z_][\w.]*\s*)*,)"));
    static const QRegularExpression readAlone(
        QStringLiteral(R"(^\s*[A-Za-z_]\w*(\.[A-Za-z_]\w*)+\s*;?\s*$)"));
    return (commaList.match(line).hasMatch() && !line.contains(QStringLiteral("=>"))) ||
           readAlone.match(line).hasMatch();
}

TEST(RecomputeBindings, TheSweepTellsAnUnusedReadFromOtherBindings) {
    struct Case {
        const char* line;
        bool flagged;
    };
    const Case cases[] = {
        {"    readonly property var rail: (bulk.revision, bulk.rail(query))", true},
        {"    why: (names, page.canPlace, page.labels.labelsWhy(rowId))", true},
        {"    readonly property var zoomColumnAt: (stage.layoutRevision, zs, zx, zy,", true},
        {"    readonly property var rail: Recompute.on(bulk.revision, bulk.rail(query))", false},
        {"    why: Recompute.on([names, page.canPlace], page.labels.labelsWhy(rowId))", false},
        {"    onObjectAdded: (index, object) => menu.insertItem(index, object)", false},
        {"    width: Math.max(label.implicitWidth, 40)", false},
        {"    height: (rows + 1) * 32", false},
        {"        wordMetrics.font", true},
        {"        return Recompute.on(wordMetrics.font, longest)", false},
        {"    anchors.fill: parent", false},
        {"        root.forceActiveFocus()", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesAChangeByAnUnusedRead(QString::fromUtf8(c.line)), c.flagged) << c.line;
}

TEST(RecomputeBindings, NoViewNamesItsChangeByAReadItDoesNotUse) {
    QStringList found;
    int files = 0;
    for (const char* folder : {"app", "design-tokens"}) {
        const QString root = QString::fromStdString((sourceDir() / folder).string());
        QDirIterator each(root, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (each.hasNext()) {
            QFile file(each.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            ++files;
            const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
            for (qsizetype at = 0; at < lines.size(); ++at)
                if (namesAChangeByAnUnusedRead(lines[at]))
                    found << QStringLiteral("%1:%2: %3")
                                 .arg(file.fileName())
                                 .arg(at + 1)
                                 .arg(lines[at].trimmed());
        }
    }
    EXPECT_GT(files, 100) << "the views were not found under " << sourceDir().string();
    EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
}

}  // namespace recompute_bindings_sweep_test
}  // namespace plimsy::testing

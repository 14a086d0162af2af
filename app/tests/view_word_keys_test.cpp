// Every fixed word a view asks for by name (`….word("name")` in the QML of app/) is one its word
// map knows: a misspelt name would draw an empty label and say nothing to a screen reader. The
// receiver's type is read from the file's own property declaration (`property LinkedInSheetsView
// sheets`), so a lookup added later is checked with the others, and one whose map cannot be told
// fails.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

#include "app/composeviews/compose_words.h"
#include "app/linkedinviews/linkedin_page_view.h"
#include "app/linkedinviews/linkedin_sheets_view.h"
#include "app/reconnectviews/reconnect_page_view.h"
#include "app/reconnectviews/reconnect_picker_view.h"
#include "tools/testsupport/test_support.h"

namespace plimsy::testing {
namespace view_word_keys_test {

struct Lookup {
    QString where;  // the file and line
    QString type;   // the receiver's type, empty when the file does not say
    QString name;
};

// The lookups with a literal name in every QML file under app/.
QList<Lookup> lookupsInTheViews() {
    static const QRegularExpression declared(QStringLiteral(R"(property\s+([A-Za-z_][\w.]*)\s+(\w+)\b)"));
    static const QRegularExpression asked(QStringLiteral(R"((\w+)\.word\(\s*"([^"]*)\")"));
    QList<Lookup> lookups;
    const QString root = QString::fromStdString((sourceDir() / "app").string());
    QDirIterator files(root, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(file.readAll());
        QHash<QString, QString> types;
        for (auto each = declared.globalMatch(text); each.hasNext();) {
            const auto match = each.next();
            types.insert(match.captured(2), match.captured(1));
        }
        for (auto each = asked.globalMatch(text); each.hasNext();) {
            const auto match = each.next();
            const QString receiver = match.captured(1);
            const int line = static_cast<int>(text.left(match.capturedStart()).count('\n')) + 1;
            lookups << Lookup{file.fileName().mid(root.size() + 1) + ":" + QString::number(line),
                              receiver == "ComposeWords" ? receiver : types.value(receiver),
                              match.captured(2)};
        }
    }
    return lookups;
}

TEST(ViewWordKeys, EveryNameAViewAsksForIsInItsWordMap) {
    const ComposeWords composeWords;
    const QHash<QString, std::function<QString(const QString&)>> maps{
        {"LinkedInSheetsView", &LinkedInSheetsView::wordNamed},
        {"LinkedInPageView", &LinkedInPageView::wordNamed},
        {"ReconnectPageView", &ReconnectPageView::wordNamed},
        {"ReconnectPickerView", &ReconnectPickerView::wordNamed},
        {"ComposeWords", [&](const QString& name) { return composeWords.word(name); }},
    };
    const QList<Lookup> lookups = lookupsInTheViews();
    QHash<QString, int> perMap;
    QStringList faults;
    for (const Lookup& lookup : lookups) {
        const auto map = maps.find(lookup.type);
        if (map == maps.end()) {
            faults << lookup.where + ": no word map known for \"" + lookup.name + "\" (receiver of type \"" +
                          lookup.type + "\")";
            continue;
        }
        ++perMap[lookup.type];
        if ((*map)(lookup.name).isEmpty())
            faults << lookup.where + ": " + lookup.type + " has no word \"" + lookup.name + "\"";
    }
    // The sweep reads what it should: every map is asked, and a lookup known to be there is found.
    for (auto map = maps.begin(); map != maps.end(); ++map)
        EXPECT_GT(perMap.value(map.key()), 0) << "no lookup of " << map.key().toStdString() << " found";
    EXPECT_TRUE(std::any_of(lookups.begin(), lookups.end(), [](const Lookup& lookup) {
        return lookup.where.startsWith("linkedinviews/PlimsyLinkedInViews/LinkedInMatchUpdateRound.qml:") &&
               lookup.name == "matchUpdateTitle";
    }));
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

}  // namespace view_word_keys_test
}  // namespace plimsy::testing

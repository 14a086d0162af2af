// Every fixed word a view asks for by name (`….word("name")` in the QML of app/) is one its word
// map knows: a misspelt name would draw an empty label and say nothing to a screen reader. The
// receiver's type is read from the file's own property declaration (`property LinkedInSheetsView
// sheets`), so a lookup added later is checked with the others, and one whose map cannot be told
// fails. A name a delegate reads from its model (`word(modelData)`, `word(row.modelData[1])`) is
// read from the array the nearest `model:` above it gives, element by element; a name the test
// cannot read that way fails too.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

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

// The names of a delegate's lookup `word(modelData[column])` (column -1: `word(modelData)`), read
// from the nearest `model:` before `at`, which must be an array literal; an error when it is
// not, or an element is no name.
struct ModelNames {
    QStringList names;
    QString error;
};

ModelNames namesFromTheModelAbove(const QString& text, qsizetype at, int column) {
    static const QRegularExpression model(QStringLiteral(R"(\bmodel\s*:\s*(\[)?)"));
    qsizetype start = -1;
    bool anArray = false;
    for (auto each = model.globalMatch(text); each.hasNext();) {
        const auto match = each.next();
        if (match.capturedStart() >= at) break;
        start = match.capturedStart(1);
        anArray = match.hasCaptured(1);
    }
    if (!anArray) return {{}, QStringLiteral("the nearest model above it is no array of names")};
    // The array's end is where its brackets close; the names hold no bracket.
    int depth = 0;
    qsizetype end = start;
    for (; end < text.size(); ++end) {
        if (text[end] == '[') ++depth;
        if (text[end] == ']' && --depth == 0) break;
    }
    const QJsonDocument array = QJsonDocument::fromJson(text.mid(start, end - start + 1).toUtf8());
    if (!array.isArray()) return {{}, QStringLiteral("the model above it is no array of names")};
    ModelNames found;
    for (const QJsonValue& element : array.array()) {
        const QJsonValue name = column < 0 ? element : element.toArray().at(column);
        if (!name.isString())
            return {{}, QStringLiteral("the model above it has an element with no name there")};
        found.names << name.toString();
    }
    return found;
}

// The lookups in every QML file under app/: each literal name, and each name a delegate reads
// from its model's array.
QList<Lookup> lookupsInTheViews(QStringList& unreadable) {
    static const QRegularExpression declared(QStringLiteral(R"(property\s+([A-Za-z_][\w.]*)\s+(\w+)\b)"));
    static const QRegularExpression asked(QStringLiteral(R"((\w+)\.word\(\s*"([^"]*)\")"));
    static const QRegularExpression askedByModel(
        QStringLiteral(R"((\w+)\.word\(\s*(?:\w+\.)?modelData\s*(?:\[\s*(\d+)\s*\])?\s*\))"));
    static const QRegularExpression askedOtherwise(QStringLiteral(R"((\w+)\.word\(\s*[^"\s)])"));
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
        const auto where = [&](qsizetype at) {
            const int line = static_cast<int>(text.left(at).count('\n')) + 1;
            return file.fileName().mid(root.size() + 1) + ":" + QString::number(line);
        };
        const auto typeOf = [&](const QString& receiver) {
            return receiver == "ComposeWords" ? receiver : types.value(receiver);
        };
        for (auto each = asked.globalMatch(text); each.hasNext();) {
            const auto match = each.next();
            lookups << Lookup{where(match.capturedStart()), typeOf(match.captured(1)), match.captured(2)};
        }
        QSet<qsizetype> read;
        for (auto each = askedByModel.globalMatch(text); each.hasNext();) {
            const auto match = each.next();
            read.insert(match.capturedStart());
            const int column = match.captured(2).isEmpty() ? -1 : match.captured(2).toInt();
            const ModelNames names = namesFromTheModelAbove(text, match.capturedStart(), column);
            if (!names.error.isEmpty()) unreadable << where(match.capturedStart()) + ": " + names.error;
            for (const QString& name : names.names)
                lookups << Lookup{where(match.capturedStart()), typeOf(match.captured(1)), name};
        }
        for (auto each = askedOtherwise.globalMatch(text); each.hasNext();) {
            const auto match = each.next();
            if (!read.contains(match.capturedStart()))
                unreadable << where(match.capturedStart()) + ": a name the test cannot read";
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
    QStringList faults;
    const QList<Lookup> lookups = lookupsInTheViews(faults);
    QHash<QString, int> perMap;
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
    EXPECT_TRUE(std::any_of(lookups.begin(), lookups.end(), [](const Lookup& lookup) {
        return lookup.where.startsWith("linkedinviews/PlimsyLinkedInViews/LinkedInPhoneCell.qml:") &&
               lookup.name == "helpUnsure";
    })) << "a name read from a model's array";
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

}  // namespace view_word_keys_test
}  // namespace plimsy::testing

// Every act the application's sources name is on the act door's list (app/core/act_names.h): the
// door refuses an act by another name in every build, so a misspelt name would leave its control
// doing nothing. The names are read as the code spells them, a literal "<area>.<what>" of one of
// the list's areas, in every C++ file of app/ outside the tests.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <string>

#include "app/core/act_door.h"
#include "app/core/act_names.h"
#include "people/handoff/mac_handoff.h"
#include "tools/testsupport/test_support.h"

namespace plimsy::testing {
namespace act_names_test {

struct Named {
    QString where;  // the file and line
    QString act;
};

QSet<QString> areasOfTheList() {
    QSet<QString> areas;
    for (const std::string_view name : act_names::all())
        areas.insert(QString::fromLatin1(name.substr(0, name.find('.'))));
    return areas;
}

// The literals shaped as an act name of one of `areas` in `text`.
QList<Named> actsNamedIn(const QString& text, const QString& file, const QSet<QString>& areas) {
    static const QRegularExpression literal(QStringLiteral(R"re("([a-z]+)\.([a-z][A-Za-z]*)")re"));
    QList<Named> named;
    for (auto each = literal.globalMatch(text); each.hasNext();) {
        const auto match = each.next();
        if (!areas.contains(match.captured(1))) continue;
        const int line = static_cast<int>(text.left(match.capturedStart()).count('\n')) + 1;
        named << Named{file + ":" + QString::number(line), match.captured(1) + "." + match.captured(2)};
    }
    return named;
}

QList<Named> actsTheSourcesName(const QSet<QString>& areas) {
    QList<Named> named;
    const QString root = QString::fromStdString((sourceDir() / "app").string());
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString file = path.mid(root.size() + 1);
        if (file.contains(QStringLiteral("/tests/")) || file.startsWith(QStringLiteral("tests/")) ||
            file == QStringLiteral("core/act_names.cpp"))
            continue;
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly)) continue;
        named << actsNamedIn(QString::fromUtf8(source.readAll()), file, areas);
    }
    return named;
}

TEST(ActNames, EveryActTheSourcesNameIsOnTheList) {
    const QSet<QString> areas = areasOfTheList();
    // The reading itself: a misspelt act is found, another word of the same shape only if its area
    // is an act's.
    const QList<Named> sample = actsNamedIn(
        QStringLiteral(R"code(enter("placing.rnig", id); enter("placing.ring", id); open("mac.crews");)code"),
        QStringLiteral("sample.cpp"), areas);
    ASSERT_EQ(sample.size(), 2);
    EXPECT_FALSE(act_names::known(sample[0].act.toStdString())) << "the misspelt one";
    EXPECT_TRUE(act_names::known(sample[1].act.toStdString()));

    const QList<Named> named = actsTheSourcesName(areas);
    QSet<QString> seen;
    QStringList faults;
    for (const Named& each : named) {
        seen.insert(each.act);
        if (!act_names::known(each.act.toStdString()))
            faults << each.where + ": the act \"" + each.act + "\" is not on app/core/act_names.cpp's list";
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    // The sweep reads what it should: acts spelt in each of their ways are found.
    for (const char* act : {"placing.ring", "handoff.call", "linkedin.answer", "reconnect.snooze"})
        EXPECT_TRUE(seen.contains(QString::fromLatin1(act))) << act;
}

TEST(ActNames, TheDoorRefusesAnActByANameOffTheListInEveryBuild) {
    ActDoor& door = ActDoor::shared();
    struct Case {
        const char* act;
        bool letIn;
    };
    const Case cases[] = {
        {"reconnect.note", true},
        {"reconnect.nots", false},  // misspelt
        {"reconnect", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const std::optional<ActDoor::Ticket> ticket = door.enter(c.act, "act-names-test");
        EXPECT_EQ(ticket.has_value(), c.letIn) << c.act;
        EXPECT_EQ(door.outstanding(c.act, "act-names-test"), c.letIn) << c.act;
    }
}

// Every scheme a link is handed off by is one act the door lets in, whoever hands it over; a
// scheme no hand-off takes is none.
TEST(ActNames, EveryHandoffSchemeNamesAnActTheDoorLetsIn) {
    for (const std::string& scheme : Handoff::schemes()) {
        const std::string_view act = act_names::handoffOf(scheme);
        EXPECT_TRUE(act_names::known(act)) << scheme << ": \"" << act << "\"";
    }
    const std::pair<const char*, const char*> cases[] = {{"mailto", "handoff.mail"},
                                                         {"sms", "handoff.message"},
                                                         {"tel", "handoff.call"},
                                                         {"facetime", "handoff.facetime"},
                                                         {"https", ""},
                                                         {"TEL", ""},
                                                         {"", ""}};
    for (const auto& [scheme, act] : cases) EXPECT_EQ(act_names::handoffOf(scheme), act) << scheme;
}

}  // namespace act_names_test
}  // namespace plimsy::testing

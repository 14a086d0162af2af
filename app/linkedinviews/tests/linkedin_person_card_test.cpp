// The LinkedIn person card with a name far wider than the window: one line within the card,
// ending in an ellipsis, the mark beside it.
#include <gtest/gtest.h>

#include <QQuickItem>

#include "tools/testsupport/quick_host.h"

namespace plimsy::testing {
namespace linkedin_person_card_test {

TEST(LinkedInPersonCard, AVeryLongNameStaysOnOneLineInsideTheCard) {
    QString name;
    while (name.size() < 10000) name += QStringLiteral("Bartholomew ");
    name.truncate(10000);
    QuickHost host(QuickScene{
        .modules = {QStringLiteral("PlimsyLinkedInViews")},
        .body = QStringLiteral(
            "  Rectangle { anchors.fill: parent; color: Color.bg }\n"
            // Made once the host is in its window, which the sheet opens in.
            "  Loader { active: host.Window.window !== null; sourceComponent: LinkedInPersonCard {\n"
            "    sheets: QtObject { function word(key) { return \"Close\" } }\n"
            "    person: QtObject {\n"
            "      property string name: host.name\n"
            "      property string companyTitle: \"Engineer \\u00b7 Acme\"\n"
            "      property string known: \"Connected May 2019\"\n"
            "      property var pills: []\n"
            "      property string about: \"\"\n"
            "      property string tags: \"\"\n"
            "      property var actions: []\n"
            "      property var placer: null\n"
            "      function close() {}\n"
            "      function showLegend() {}\n"
            "      function act(item) {}\n"
            "    }\n"
            "  } }"),
        .properties = {{QStringLiteral("name"), name}},
        .size = {1280, 800},
        .visibleOnly = true});
    QQuickItem* card = host.find(QStringLiteral("mac.linkedin.person"));
    QQuickItem* shown = host.find(QStringLiteral("mac.linkedin.person.name"));
    ASSERT_NE(card, nullptr);
    ASSERT_NE(shown, nullptr);
    const double right = card->mapToScene(QPointF(card->width(), 0)).x();
    EXPECT_LE(shown->mapToScene(QPointF(shown->width(), 0)).x(), right + 0.5);
    EXPECT_LE(right, 1280.5);
    EXPECT_TRUE(shown->property("truncated").toBool());
    EXPECT_EQ(shown->property("lineCount").toInt(), 1);
    EXPECT_EQ(shown->property("text").toString().size(), 10000) << "the whole name, for the screen reader";
    host.shoot(QStringLiteral("linkedin-person-long-name"));
}

}  // namespace linkedin_person_card_test
}  // namespace plimsy::testing

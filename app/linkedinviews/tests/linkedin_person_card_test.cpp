// The LinkedIn person card with a name far wider than the window: one line within the card,
// ending in an ellipsis, the mark beside it.
#include <gtest/gtest.h>

#include <QQuickItem>

#include "app/core/qt_name.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedinviews/linkedin_person_view.h"
#include "app/linkedinviews/linkedin_sheets_view.h"
#include "app/tests/app_test_support.h"
#include "tools/testsupport/quick_host.h"
#include "tools/testsupport/test_support.h"

namespace plimsy::testing {
namespace linkedin_person_card_test {

// Builds a card from a record made by hand, with no import, draws it in a 1280 by 800 scene, then
// compares the edges of card and name and reads the text item's own layout properties.
TEST(LinkedInPersonCard, AVeryLongNameStaysOnOneLineInsideTheCard) {
    std::string name;
    while (name.size() < 10000) name += "Bartholomew ";
    // The loop stops at 834 repeats, 10008 characters; the cut to 10000 leaves the name ending in
    // "Bart", not in a space.
    name.resize(10000);
    ScratchDir dir;
    LinkedInMacModel model(LinkedInMacModel::Environment{
        dir / "state", dir / "work", memorySettings(), {}, {}, dir / "cache" / "AddToContacts"});
    LinkedInSheetsView sheets(&model);
    LinkedInRecord record;
    record.row.profileURL = "https://www.linkedin.com/in/long-name";
    record.row.name = name;
    LinkedInPersonView person(&model, LinkedInListRow(record));
    // Declared after the two views, so it is destroyed before them: the scene holds plain pointers
    // to both.
    QuickHost host(QuickScene{
        .modules = {QStringLiteral("PlimsyLinkedInViews")},
        .body = QStringLiteral(
            "  Rectangle { anchors.fill: parent; color: Color.bg }\n"
            // Made once the host is in its window, which the sheet opens in.
            "  Loader { active: host.Window.window !== null; sourceComponent: LinkedInPersonCard {\n"
            "    sheets: host.sheets; person: host.person } }"),
        .properties = {{QStringLiteral("sheets"), QVariant::fromValue<QObject*>(&sheets)},
                       {QStringLiteral("person"), QVariant::fromValue<QObject*>(&person)}},
        .size = {1280, 800},
        .visibleOnly = true});
    QQuickItem* card = host.find(QStringLiteral("mac.linkedin.person"));
    QQuickItem* shown = host.find(QStringLiteral("mac.linkedin.person.name"));
    ASSERT_NE(card, nullptr);
    ASSERT_NE(shown, nullptr);
    // Both right edges are mapped to the scene, as each item's own x counts from its parent; the
    // extra 0.5 allows for fractional layout.
    const double right = card->mapToScene(QPointF(card->width(), 0)).x();
    EXPECT_LE(shown->mapToScene(QPointF(shown->width(), 0)).x(), right + 0.5);
    // Without this, a card that had grown as wide as the name would pass the check above.
    EXPECT_LE(right, 1280.5);
    EXPECT_TRUE(shown->property("truncated").toBool());
    // Text wrapped over several lines can be truncated too, so the line count is checked
    // separately.
    EXPECT_EQ(shown->property("lineCount").toInt(), 1);
    EXPECT_EQ(shown->property("text").toString(), QtText::drawnName(name))
        << "the whole name, for the screen reader";
    host.shoot(QStringLiteral("linkedin-person-long-name"));
    model.waitForWork();
}

}  // namespace linkedin_person_card_test
}  // namespace plimsy::testing

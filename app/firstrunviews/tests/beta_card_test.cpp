// The beta card and the phone-only line over a started app model: the card only on the alone
// screen until dismissed, the dismissal kept across a restart and undone by the phone-only
// line's link, Pair now opening the pairing flow once, and Request opening the form.
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <fstream>

#include "app/firstrunviews/first_run_model.h"
#include "app/firstrunviews/tests/first_run_host.h"
#include "app/tests/model_fixture.h"

namespace plimsy::testing {
namespace beta_card_test {

const QString cardAndLine = QStringLiteral(
    "Column { width: parent.width - 44; x: 22; y: 22; spacing: 12\n"
    "  MacBetaCardIfShown { objectName: \"guard\"; width: parent.width; firstRun: host.model }\n"
    "  Rectangle { objectName: \"below\"; width: parent.width; height: 20; color: \"transparent\" }\n"
    "  MacPhoneOnlyLine { firstRun: host.model } }");

TEST(BetaCard, ShowsOnlyOnTheAloneScreenUntilDismissedAcrossARestart) {
    ModelFixture fixture;
    auto model = fixture.start();
    {
        MacFirstRunModel firstRun(model.get());
        FirstRunHost host(&firstRun, cardAndLine);
        // Access granted, the reading not done yet: the reading screen, no card.
        EXPECT_EQ(firstRun.screen(), "reading");
        EXPECT_FALSE(host.shows("mac.first.card"));
        EXPECT_EQ(host.find("below")->y(), 0) << "a hidden card takes no space";

        model->finishReading();
        EXPECT_TRUE(waitForFrames());
        EXPECT_EQ(firstRun.screen(), "alone");
        ASSERT_TRUE(host.shows("mac.first.card"));
        EXPECT_TRUE(host.shows("mac.first.card.request"));
        EXPECT_TRUE(host.shows("mac.first.phoneOnly"));
        host.shoot("first-card");

        host.click("mac.first.card.notNow");
        EXPECT_FALSE(host.shows("mac.first.card"));
        EXPECT_TRUE(model->first().cardDismissed);
    }
    model.reset();

    model = fixture.start();
    MacFirstRunModel firstRun(model.get());
    FirstRunHost host(&firstRun, cardAndLine);
    EXPECT_EQ(firstRun.screen(), "alone");
    EXPECT_FALSE(host.shows("mac.first.card")) << "the dismissal outlives the restart";

    // The phone-only line's link: the card is back, on the People page.
    host.click("mac.first.phoneOnly.request");
    EXPECT_TRUE(host.shows("mac.first.card"));
    EXPECT_EQ(model->selection(), MacPage::people);
    EXPECT_FALSE(model->first().cardDismissed);
}

TEST(BetaCard, NoCardOnTheOtherScreensWhateverTheDismissal) {
    ModelFixture fixture;
    fixture.arguments += {"-PlimsyMacPretendNoAccess", "YES"};
    auto model = fixture.start();
    MacFirstRunModel firstRun(model.get());
    FirstRunHost host(&firstRun, cardAndLine);
    for (bool dismissed : {false, true}) {
        if (dismissed)
            model->dismissBetaCard();
        else
            model->showBetaCard();
        EXPECT_TRUE(waitForFrames());
        EXPECT_EQ(firstRun.screen(), "access");
        EXPECT_FALSE(host.shows("mac.first.card")) << dismissed;
        EXPECT_FALSE(firstRun.phoneOnly());
    }
}

TEST(BetaCard, PairNowOpensTheFlowOnceAndRequestOpensTheForm) {
    ModelFixture fixture;
    fixture.arguments += {"-PlimsyMacBetaForm", "https://forms.example.org/plimsy-beta"};
    auto model = fixture.start();
    model->finishReading();
    MacFirstRunModel firstRun(model.get());
    QList<QUrl> opened;
    firstRun.setOpenLink([&](const QUrl& url) { opened << url; });
    // A narrow window: the actions keep their width and the words wrap.
    FirstRunHost host(&firstRun, cardAndLine, {560, 520});
    host.shoot("first-card-narrow");
    EXPECT_EQ(host.find("mac.first.card.request")->width(), 236);

    QSignalSpy flow(model.get(), &MacModel::pairFlowOpenChanged);
    host.click("mac.first.card.pair");
    EXPECT_TRUE(model->pairFlowOpen());
    firstRun.pairNow();
    EXPECT_EQ(flow.count(), 1);
    EXPECT_TRUE(host.shows("mac.first.card")) << "the card stays until a phone is paired";

    QSignalSpy first(model.get(), &MacModel::firstChanged);
    host.click("mac.first.card.request");
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://forms.example.org/plimsy-beta")});
    EXPECT_EQ(first.count(), 0);
}

}  // namespace beta_card_test
}  // namespace plimsy::testing

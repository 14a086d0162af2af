// The window's notices as a screen reader's user hears them and anyone sees them: every page model
// that speaks says its notice twice and is heard twice (the same words said again are a new
// saying); a notice brought back into view with its page is shown without being told again; and
// each notice that names an end goes when that end comes (the change written at last, the pairing
// forgotten), while one said after it, whose end has not come, stays.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/compose/compose_model.h"
#include "app/compose/compose_window.h"
#include "app/compose/group_actions.h"
#include "app/handoff/web_page_opener.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedinviews/linkedin_page_view.h"
#include "app/orbit/orbit_page_model.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "app/reconnectviews/reconnect_page_view.h"
#include "app/sync/mac_sync.h"
#include "app/tests/alerts_shown.h"
#include "app/tests/desktop_with_no_handlers.h"
#include "app/tests/paired_sample_window.h"
#include "app/tests/reconnect_with_a_phone.h"
#include "app/tests/window_fixture.h"
#include "people/handoff/desktop_apps.h"
#include "signals/compose/compose_copy.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/orbit-map/mac_orbit_map_copy.h"
#include "signals/synchost/mac_sync_host.h"
#include "signals/synchost/mac_sync_status.h"
#include "tools/testsupport/faults/write_faults.h"

using namespace plimsy;
using namespace plimsy::testing;
namespace fs = std::filesystem;

namespace notice_sweep_test {

std::unique_ptr<WindowFixture> pairedWindow() {
    return openPairedWithExport(SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny(), {}, nullptr,
                                [](ModelFixture& fixture, const SamplePhoneSide& phone) {
                                    fixture.env.desktop = std::make_shared<DesktopWithNoHandlers>();
                                    // The Composer's toast goes by itself after a while: not
                                    // while the sweep looks at it.
                                    ComposeWindow::Parts composer = ComposeWindow::standard();
                                    composer.timing.toastMs = 10 * 60 * 1000;
                                    fixture.composer = composer;
                                    LinkedInMacStore(fixture.state())
                                        .mergeOutreachBook(phone.push.reconnect->book, fixture.now,
                                                           Calendar::inZone("UTC"));
                                });
}

QString notOpened(const char* scheme) {
    return QString::fromUtf8(MacOrbitMapCopy::handoffNotOpened(scheme).data());
}

// The crew's Message on the Crews page, drawn and pressable; null when none shows.
QQuickItem* crewMessage(WindowFixture& w) {
    QQuickItem* message = nullptr;
    waitUntil([&] {
        QQuickItem* crew = w.find("mac.crews.crew");
        message = crew ? WindowFixture::findIn(crew, "mac.group.messages") : nullptr;
        return message && message->isVisible() && message->isEnabled();
    });
    return message;
}

// One page model that speaks: the page it speaks on, the notice's view, its words and what makes
// it say them.
struct Source {
    const char* name;
    const char* page;
    const char* view;
    QString words;
    std::function<void(WindowFixture&)> say;
};

std::vector<Source> sources() {
    return {
        {"orbit", "people", "mac.orbit.toast", notOpened("sms"),
         [](WindowFixture& w) {
             w.model->orbit()->notice()->reportNotOpened(QStringLiteral("sms:+15550100"));
         }},
        {"reconnect", "reconnect", "mac.reconnect.toast", notOpened("sms"),
         [](WindowFixture& w) { w.context()->reconnectObject()->handOff(QStringLiteral("message")); }},
        {"linkedIn", "linkedIn", "mac.linkedin.toast", notOpened("tel"),
         [](WindowFixture& w) {
             w.context()->linkedInTableObject()->reportNotOpened(QStringLiteral("tel:+15550100"));
         }},
        {"compose", "compose", "mac.compose.toast", QString::fromUtf8(MacComposeCopy::copiedInstead),
         [](WindowFixture& w) {
             w.context()->composeWindow()->composer()->showToast(
                 QString::fromUtf8(MacComposeCopy::copiedInstead));
         }},
        {"group", "crews", "mac.group.notice", QString(),
         [](WindowFixture& w) {
             QQuickItem* message = crewMessage(w);
             ASSERT_NE(message, nullptr) << "no crew to message";
             EXPECT_TRUE(waitForFrames());
             GroupActions* groups = w.context()->groupActionsObject();
             const int before = groups->noticeSerial();
             w.click(message);
             // Once the Message has copied the addresses: all it says is said.
             EXPECT_TRUE(waitUntil([&] { return groups->noticeSerial() > before; }))
                 << "the Message copied nothing";
         }},
        {"web", "me", "mac.web.notice", notOpened("https"),
         [](WindowFixture& w) {
             w.context()->webPagesObject()->open(QUrl(QStringLiteral("https://example.com/")));
         }},
    };
}

// Every source the window's notices take, said twice on its page without a word in between, is
// heard twice; then, brought back into view with its page after another page, it shows again
// and is not told again.
TEST(NoticeSweep, EverySourceSaidTwiceIsHeardTwiceAndNotAgainOnComingBack) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = pairedWindow();
    WindowFixture& w = *window;
    ASSERT_TRUE(waitUntil([&] { return w.model->orbit() && w.model->orbit()->ready(); }));
    AlertsShown alerts(AlertsShown::Bus::whenThere);
    for (const Source& source : sources()) {
        SCOPED_TRACE(source.name);
        w.context()->selectItem(source.page);
        if (std::string(source.name) == "reconnect")
            ASSERT_TRUE(reconnectOnSomeoneWithAPhone(w)) << "no one on the Reconnect page has a phone";
        EXPECT_TRUE(waitForFrames());
        alerts.mark();
        source.say(w);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(waitUntil([&] { return w.shows(source.view); })) << "the window shows no " << source.view;
        const QString words =
            source.words.isEmpty() ? w.context()->groupActionsObject()->notice() : source.words;
        EXPECT_TRUE(alerts.heardSince(words, 1)) << "heard: " << alerts.summary();
        EXPECT_TRUE(waitForFrames());
        alerts.settle();
        EXPECT_EQ(alerts.timesHeardSince(words), 1) << "said once, heard more; heard: " << alerts.summary();
        const QPointer<QQuickItem> drawn = w.find(source.view);
        source.say(w);
        EXPECT_TRUE(alerts.heardSince(words, 2))
            << "said again, not heard again; heard: " << alerts.summary();
        // Told again by the view that showed it: a saying made the notice's items anew, nearly half
        // of a click's work on the window's thread.
        EXPECT_TRUE(drawn && w.find(source.view) == drawn.data()) << "said again, the notice was made anew";

        // Another page, and back: it shows, told already.
        w.context()->selectItem(std::string(source.page) == "me" ? "compose" : "me");
        EXPECT_TRUE(waitUntil([&] { return !w.shows(source.view); }));
        EXPECT_TRUE(waitForFrames());
        alerts.settle();
        alerts.mark();
        w.context()->selectItem(source.page);
        EXPECT_TRUE(waitUntil([&] { return w.shows(source.view); }))
            << "a standing notice did not come back with its page";
        EXPECT_TRUE(waitForFrames());
        alerts.settle();
        EXPECT_EQ(alerts.timesHeardSince(words), 0)
            << "told again on coming back; heard: " << alerts.summary();
    }
}

// Has the mirror written the edit it holds now that its folder can be written.
void landHeldEdit(WindowFixture& w) {
    const std::shared_ptr<MacSyncHost> host = w.model->sync()->host();
    std::future<bool> landed = std::async(std::launch::async, [host] { return host->flushMirror(); });
    EXPECT_TRUE(
        waitUntil([&] { return landed.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_TRUE(landed.get()) << "the held edit was not written once its folder could be";
}

// A person with a placed line, by id, Type (raw value) and ring.
struct Placed {
    QString id;
    QString layer;
    int ring = 0;
};
std::optional<Placed> someonePlaced(MacOrbitModel& orbit) {
    for (const MacPersonRow& row : orbit.rows())
        for (const MacLine& line : row.lines)
            if (line.ring)
                return Placed{QString::fromStdString(row.id),
                              QString::fromStdString(std::string(rawValue(line.layer))),
                              static_cast<int>(*line.ring)};
    return std::nullopt;
}

// "That change isn't saved yet" is said while the state folder refuses the mirror's write, and
// goes once the change is written; a notice said after it (a hand-off nothing opened) is another
// saying, whose end has not come, and the write leaves it standing.
TEST(NoticeSweep, ANoticeGoesWhenItsEndComesAndNoOtherDoes) {
    for (const bool saidAfter : {false, true}) {
        SCOPED_TRACE(saidAfter ? "a hand-off refused after it" : "alone");
        const std::unique_ptr<WindowFixture> window = pairedWindow();
        WindowFixture& w = *window;
        MacOrbitModel* orbit = w.model->orbit();
        ASSERT_TRUE(waitUntil([&] { return orbit && orbit->ready() && orbit->canPlace(); }));
        w.context()->selectItem("people");
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.grid"); }));
        const std::optional<Placed> placed = someonePlaced(*orbit);
        ASSERT_TRUE(placed) << "no one placed";
        std::optional<faults::WriteFaults> full(std::in_place, w.fixture.state(),
                                                faults::WriteFault::diskFull);
        orbit->setRing(placed->id, placed->layer, placed->ring == 0 ? 1 : 0);
        const QString notSaved = QString::fromUtf8(MacSyncCopy::notSavedYet);
        ASSERT_TRUE(waitUntil([&] { return orbit->notice()->text() == notSaved; }))
            << "the refused write was not said; the toast: " << orbit->notice()->text().toStdString();
        if (saidAfter) orbit->notice()->reportNotOpened(QStringLiteral("sms:+15550100"));
        full.reset();
        landHeldEdit(w);
        ASSERT_TRUE(waitUntil([&] { return !w.model->sync()->status().mirrorNotSavedIn; }))
            << "the status still says the change is not saved";
        if (saidAfter) {
            EXPECT_TRUE(waitForQueued());
            EXPECT_EQ(orbit->notice()->text(), notOpened("sms"))
                << "the write took away what was said after it";
            EXPECT_TRUE(w.shows("mac.orbit.toast"));
        } else {
            EXPECT_TRUE(waitUntil([&] { return !orbit->notice()->shown(); }))
                << "still said once written: " << orbit->notice()->text().toStdString();
            EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.orbit.toast"); }));
        }
    }
}

// Unpairing ends what the pages said of the pairing: the People page's refusal, Reconnect's and
// the LinkedIn page's are gone from the models and the window, on the list before pairing too.
TEST(NoticeSweep, UnpairingEndsWhatThePagesSaid) {
    const std::unique_ptr<WindowFixture> window = pairedWindow();
    WindowFixture& w = *window;
    MacOrbitModel* orbit = w.model->orbit();
    ASSERT_TRUE(waitUntil([&] { return orbit && orbit->ready(); }));
    w.context()->selectItem("reconnect");
    ASSERT_TRUE(reconnectOnSomeoneWithAPhone(w));
    w.context()->reconnectObject()->handOff(QStringLiteral("message"));
    ASSERT_TRUE(waitUntil([&] { return w.model->reconnect()->toast().has_value(); }));
    w.context()->selectItem("linkedIn");
    w.context()->linkedInTableObject()->reportNotOpened(QStringLiteral("tel:+15550100"));
    ASSERT_TRUE(w.model->linkedIn()->toast().has_value());
    w.context()->selectItem("people");
    orbit->notice()->reportNotOpened(QStringLiteral("sms:+15550100"));
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.toast"); }));

    w.model->unpair();
    ASSERT_TRUE(waitUntil([&] { return !w.model->sync()->status().paired; }))
        << "the unpairing did not go through";
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.alone"); })) << "no list before pairing";
    EXPECT_TRUE(waitForQueued());
    EXPECT_FALSE(orbit->notice()->shown()) << orbit->notice()->text().toStdString();
    EXPECT_FALSE(w.model->reconnect()->toast().has_value());
    EXPECT_FALSE(w.model->linkedIn()->toast().has_value());
    EXPECT_FALSE(w.shows("mac.notice"));
    for (const char* page : {"reconnect", "linkedIn"}) {
        w.context()->selectItem(page);
        EXPECT_TRUE(waitForFrames());
        EXPECT_FALSE(w.shows("mac.notice")) << page;
    }
}

}  // namespace notice_sweep_test

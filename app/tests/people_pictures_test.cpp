// Pictures of People, Orbit and Home in the paired window at the default 1280 x 800, for looking
// at; written only when PLIMSY_SHOTS_DIR is set: Home before and after its people read, People
// with two people ticked and with a search typed, and Orbit at the largest text size.
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "app/orbit/orbit_page_model.h"
#include "app/tests/window_fixture.h"
#include "tools/testsupport/quick_wait.h"

namespace plimsy::testing {
namespace people_pictures_test {

void typeInto(const WindowFixture& w, const QString& field, const char* text) {
    QQuickItem* item = w.find(field);
    ASSERT_NE(item, nullptr) << field.toStdString();
    item->forceActiveFocus(Qt::MouseFocusReason);
    for (const char* c = text; *c; ++c) QTest::keyClick(w.window(), *c);
}

TEST(PeoplePictures, PeopleOrbitAndHomeAtTheDefaultWindow) {
    const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "PLIMSY_SHOTS_DIR is not set";
    WindowFixture w({}, pairPastFirstRun);
    w.window()->resize(1280, 800);
    const auto shoot = [&](const char* name) {
        EXPECT_TRUE(waitForFrames());
        EXPECT_TRUE(w.window()->grabWindow().save(dir + "/" + name + ".png"));
    };
    w.context()->selectItem("home");
    shoot("home-at-start");
    MacOrbitModel* orbit = w.model->orbitModel();
    ASSERT_TRUE(waitUntil([&] { return orbit->ready() && !orbit->loading() && !orbit->rows().empty(); }));
    settle(*w.model);
    shoot("home-after-people-read");

    w.context()->selectItem("people");
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.grid"); }));
    const std::vector<std::string> ids = orbit->shownIDs();
    ASSERT_GE(ids.size(), 2U);
    orbit->toggleSelect(QString::fromStdString(ids[0]));
    orbit->toggleSelect(QString::fromStdString(ids[1]));
    shoot("people-two-ticked");
    orbit->clearSelection();
    typeInto(w, "mac.orbit.search", "an");
    shoot("people-search-typed");
    orbit->setSearchText(QString());

    // This window is paired without the phone's mirror: nobody's labels can be edited, so the
    // card offers no City editor (a field opened all the same is disabled and takes no typing).
    // The card's City editor with a city typed is pictured by PersonCardView.

    while (w.zoom->canMakeBigger()) w.zoom->bigger();
    w.context()->selectItem("orbit");
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.map"); }));
    shoot("orbit-largest-text");
    w.zoom->reset();
}

}  // namespace people_pictures_test
}  // namespace plimsy::testing

// The person's card opened from People's grid by the keys and closed by Escape, as a screen
// reader hears it on the accessibility bus: the keys come back to the person's row.
#include <gtest/gtest.h>

#include <QAccessible>

#include <optional>

#include "app/orbit/orbit_page_model.h"
#include "app/tests/app_test_support.h"
#include "app/tests/bus/screen_reader_on_bus.h"
#include "app/tests/paired_sample_window.h"
#include "app/tests/window_fixture.h"
#include "tools/testsupport/quick_wait.h"

namespace plimsy::testing {
namespace card_close_heard_test {

bool within(QQuickItem* item, const QString& ancestor) {
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (at->objectName() == ancestor) return true;
    return false;
}

// Return on the grid's focused line opens the person's card with the keys in it; Escape closes
// it, and the keys are heard back on the row of that person, not only on the table around it.
TEST(CardOnTheBus, EscapeFromTheCardIsHeardOnThePersonsRow) {
    if (const QString why = ScreenReaderOnBus::unavailable(); !why.isEmpty()) {
        if (ScreenReaderOnBus::asked()) FAIL() << why.toStdString();
        GTEST_SKIP() << why.toStdString();
    }
    const std::unique_ptr<WindowFixture> window =
        openPairedWithExport(SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny());
    WindowFixture& w = *window;
    if (HasFailure()) return;
    MacOrbitModel* orbit = w.model->orbit();
    w.context()->selectItem("people");
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.grid") && orbit->rows().size() > 2; }));
    EXPECT_TRUE(waitForFrames());
    ScreenReaderOnBus bus;
    ASSERT_TRUE(bus.ready());
    // Tab from where the page left the keys until the grid has them.
    for (int press = 0; press < 40 && w.window()->activeFocusItem() != w.find("mac.orbit.grid"); ++press)
        pressKey(w.window(), Qt::Key_Tab);
    ASSERT_EQ(w.window()->activeFocusItem(), w.find("mac.orbit.grid")) << "Tab never reached the grid";
    // Tab in the grid goes to its first person's line.
    pressKey(w.window(), Qt::Key_Tab);
    const QString person = orbit->focusedRow();
    ASSERT_FALSE(person.isEmpty()) << "Tab in the grid did not reach a person";
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] {
        return w.shows("mac.orbit.drawer") && within(w.window()->activeFocusItem(), "mac.orbit.drawer");
    })) << "Return did not open the card with the keys in it";
    EXPECT_TRUE(waitForFrames());
    const int from = bus.mark();
    pressKey(w.window(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.orbit.drawer"); })) << "Escape did not close the card";
    EXPECT_EQ(orbit->focusedRow(), person);
    EXPECT_TRUE(waitForFrames());
    bus.settle();
    // The row says the person's name first; the table is "People".
    const QString name = [&] {
        for (const MacPersonRow& row : orbit->rows())
            if (QString::fromStdString(row.id) == person) return QString::fromStdString(row.name);
        return QString();
    }();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_GE(bus.waitFor(
                  [&](const BusHeard& heard) {
                      if (heard.key || heard.type != "focus:") return false;
                      QString said = heard.name;
                      said.remove(QChar(0x2068)).remove(QChar(0x2069));
                      return said.contains(name);
                  },
                  from),
              0)
        << "the keys are not heard back on " << name.toStdString() << "'s row; heard:\n"
        << bus.summary(from);
}

}  // namespace card_close_heard_test
}  // namespace plimsy::testing

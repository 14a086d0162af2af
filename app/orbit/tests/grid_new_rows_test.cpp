// Where the People grid stands as its rows come anew: a load that brings a new set of rows (the
// phone's first placements, an unpair) opens it at its first row; the same people read again in a
// new order keep the row the user had at the top.
#include <gtest/gtest.h>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/orbit/orbit_page_model.h"
#include "app/orbit/tests/orbit_rows.h"
#include "app/tests/app_test_support.h"
#include "tools/testsupport/quick_wait.h"

namespace plimsy {
namespace grid_new_rows_test {

using testing::orbitRow;
using testing::placed;
using testing::waitUntil;

// Zero padding makes text order follow number order: 7 gives "p007", which sorts before "p010".
// The buffer holds the letter, six digits and the terminator.
std::string personId(int at) {
    char id[8];
    std::snprintf(id, sizeof id, "p%03d", at);
    return id;
}

// Three hundred people A to Z; with the phone's placements, those from `placedFrom` on are placed
// and sort first.
MacOrbitLoad bookOf(bool withMirror, int placedFrom) {
    MacOrbitLoad load;
    load.withSignals = true;
    load.withMirror = withMirror;
    load.withPush = withMirror;
    for (int at = 0; at < 300; ++at) {
        std::vector<MacLine> lines;
        // With placedFrom 250, p250 to p299 get a line, fifty people; 300 places nobody.
        if (withMirror && at >= placedFrom) lines.push_back(placed(Layer::family, Ring::inner));
        load.people.push_back(orbitRow(personId(at), "Name " + personId(at).substr(1), std::move(lines)));
    }
    if (withMirror) {
        load.sink = std::make_shared<MacPreviewSink>();
        load.labelSink = std::make_shared<MacPreviewLabelSink>(MacPlacingAvailability::live, true, true);
    }
    return load;
}

// Member order matters: the model's loader captures `next`, and the view, declared last, is
// destroyed first, while the model its page points to still lives.
struct GridPage {
    std::shared_ptr<MacOrbitLoad> next = std::make_shared<MacOrbitLoad>(bookOf(false, 300));
    // The loader holds the same shared load and returns a copy on each read, so replacing what
    // `next` points to changes what the following reload brings.
    MacOrbitModel model{[next = next] { return *next; }};
    QQuickView view;

    GridPage() {
        model.reload();
        EXPECT_TRUE(waitUntil([&] { return model.ready(); }));
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view.setInitialProperties(
            {{"page", QVariant::fromValue(static_cast<QObject*>(&model))}, {"pinned", "grid"}});
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1280, 800);
        view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/PlimsyOrbitViews/OrbitPage.qml")));
        EXPECT_EQ(view.status(), QQuickView::Ready);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view, testing::waitDeadlineMs()));
        EXPECT_TRUE(testing::waitForFrame(view));
    }
    QQuickItem* grid() const { return view.rootObject()->findChild<QQuickItem*>("mac.orbit.grid"); }
    // If the call into the grid fails, the id stays an invalid QVariant and this returns an empty
    // string, which the test checks for.
    QString topRow() const {
        QVariant id;
        QMetaObject::invokeMethod(grid(), "topRowId", Q_RETURN_ARG(QVariant, id));
        return id.toString();
    }
    void scrollTo(int row) {
        QMetaObject::invokeMethod(grid(), "showAtTop", Q_ARG(QVariant, row));
        EXPECT_TRUE(testing::waitForFrame(view));
    }
    // Replaces the load in place, so no read may be running when it is called; waiting for
    // loading() to end keeps that true for the next call.
    void load(MacOrbitLoad load) {
        *next = std::move(load);
        // Counted before the reload, because ready() already holds from the first load and could
        // not tell a new one.
        const int before = model.loads();
        model.reload();
        ASSERT_TRUE(waitUntil([&] { return model.loads() > before && !model.loading(); }));
        EXPECT_TRUE(testing::waitForFrame(view));
    }
};

TEST(GridNewRows, ANewSetOfRowsOpensAtItsFirstRowAndTheSamePeopleKeepTheTopRow) {
    GridPage page;
    ASSERT_NE(page.grid(), nullptr);
    // The cases run in order on one page, each starting from the rows the one before left. In the
    // second, fifty placed people come first, so row 150 is p100; with sixty placed p100 moves to
    // row 160, and a grid that kept only its position would show p090.
    const struct {
        const char* what;
        MacOrbitLoad load;
        bool opensAtTheTop;
    } loads[] = {
        {"the phone's first placements", bookOf(true, 250), true},
        {"the same people read again, one more placed", bookOf(true, 240), false},
        {"unpaired", bookOf(false, 300), true},
    };
    for (const auto& next : loads) {
        SCOPED_TRACE(next.what);
        // Scrolled anew each time, since a load that opens at the top leaves the grid there.
        page.scrollTo(150);
        const QString before = page.topRow();
        ASSERT_FALSE(before.isEmpty());
        // Had the grid stayed at its first row, a case expecting the top could pass without
        // proving anything.
        ASSERT_NE(before.toStdString(), page.model.shownIDs().front()) << "the grid did not scroll";
        page.load(next.load);
        const std::string first = page.model.shownIDs().front();
        if (next.opensAtTheTop)
            EXPECT_EQ(page.topRow().toStdString(), first) << "kept " << before.toStdString() << " at the top";
        else
            EXPECT_EQ(page.topRow(), before) << "opened at " << first;
    }
}

}  // namespace grid_new_rows_test
}  // namespace plimsy

// The page states the layout tests look at: a page chosen from the sidebar as it shows then, the
// Composer with a group drafted, and People and Orbit with a card open, a cell open or people
// ticked.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "app/PlimsyWindow/pane_state.h"
#include "app/PlimsyWindow/window_context.h"
#include "app/composeviews/compose_page_model.h"
#include "app/composeviews/compose_targets_model.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/tests/sidebar_pages.h"
#include "app/tests/window_fixture.h"
#include "tools/testsupport/qt_wait.h"

namespace plimsy::testing::layout_page_states {

// What the page of the sidebar row shows once built: before pairing, People and Orbit show the
// list A to Z, and LinkedIn with no export read shows its guide.
inline QString pageShownBy(WindowFixture& w, const QString& row) {
    if ((row == "people" || row == "orbit") && !w.model->orbit()->canPlace()) return "mac.orbit.alone";
    if (row == "linkedIn" && w.model->linkedIn()->snapshot().rows.empty()) return "mac.linkedin.guide";
    return sidebar_pages::pageShownBy(row);
}

// The map's cell with the most people, all of them ticked.
inline void openFullestCell(MacOrbitModel& orbit) {
    // Counted in one pass over the rows: a person is in the cell of their first line of a Type.
    std::map<std::pair<Layer, Ring>, std::size_t> counts;
    for (const MacPersonRow& at : orbit.rows()) {
        std::set<Layer> seen;
        for (const MacLine& line : at.lines)
            if (seen.insert(line.layer).second && line.ring) ++counts[{line.layer, *line.ring}];
    }
    const auto fullest = std::ranges::max_element(counts, {}, [](const auto& cell) { return cell.second; });
    ASSERT_NE(fullest, counts.end()) << "no one is placed";
    const MacMapCell cell{fullest->first.first, fullest->first.second};
    orbit.map()->setMapCell(cell);
    // All at once, as the panel's "All" ticks them: one by one, each tick makes the map again.
    std::vector<std::string> ids;
    for (const MacPersonRow& at : orbit.map()->cellPeople(cell)) ids.push_back(at.id);
    orbit.editPlacing([&](MacPlacing& placing) { placing.toggleSelectAll(ids); });
}

// The Composer's draft holding one group of several people, whose line and send buttons are the
// widest the draft pane draws: "1 message · 4 people", "Send to all 4 separately".
inline void draftAGroup(WindowFixture& w) {
    ComposePageModel* compose = w.context()->composePage();
    ASSERT_TRUE(compose);
    if (compose->hasRows()) return;
    ComposeTargetsModel* targets = compose->targets();
    // The page shows before its groups have landed from the people's read.
    const auto groupsLanded = [targets] {
        for (int row = 0; row < targets->rowCount(); ++row) {
            const QModelIndex at = targets->index(row);
            if (!at.data(ComposeTargetsModel::PersonRole).toBool() &&
                at.data(ComposeTargetsModel::CanAddRole).toBool())
                return true;
        }
        return false;
    };
    ASSERT_TRUE(waitUntil(groupsLanded)) << "no group to add to the draft";
    for (int row = 0; row < targets->rowCount(); ++row) {
        const QModelIndex at = targets->index(row);
        if (at.data(ComposeTargetsModel::PersonRole).toBool() ||
            !at.data(ComposeTargetsModel::CanAddRole).toBool())
            continue;
        compose->toggleTarget(at.data(ComposeTargetsModel::TargetIDRole).toString());
        if (compose->showsSeparately()) break;
        compose->toggleTarget(at.data(ComposeTargetsModel::TargetIDRole).toString());
    }
    ASSERT_TRUE(compose->showsSeparately()) << "no group to send to separately";
    compose->setText(QStringLiteral("Pizza at ours on Sunday?"));
}

// Shows the page of the sidebar row; on the Composer with "drafted", a group in the draft; on
// People and Orbit, as `with` says: the card of the first
// placed person open ("card", or "narrowcard" below), the map's fullest cell open with its people ticked
// ("cell"), a few people ticked, the placing dock shown ("ticked"), or both the card and the dock
// ("cardticked").
inline void showPage(WindowFixture& w, const QString& row, const QString& with) {
    // As the page shows when chosen from the sidebar, the keys on its list: where the keys
    // were left on the last view is not what this view is.
    w.find("mac.sidebar.keys")->forceActiveFocus(Qt::TabFocusReason);
    w.context()->selectItem(row);
    const QString shownBy = pageShownBy(w, row);
    ASSERT_TRUE(waitUntil([&] { return w.shows(shownBy); })) << shownBy.toStdString();
    if (row == "compose" && with == "drafted") draftAGroup(w);
    if (row != "people" && row != "orbit") return;
    MacOrbitModel* orbit = w.model->orbit();
    orbit->clearSelection();
    orbit->map()->setMapCell(std::nullopt);
    QString person;
    for (const MacPersonRow& at : orbit->rows())
        if (person.isEmpty() && !at.isUnplaced()) person = QString::fromStdString(at.id);
    // The card narrowed by the user to the narrowest its divider gives, which it keeps at any
    // text size ("narrowcard"); else as wide as the text size makes it.
    const bool card = with == "card" || with == "narrowcard" || with == "cardticked";
    PaneState* panes = w.context()->panes();
    if (with == "narrowcard")
        panes->setWidth("card", 260);
    else if (panes->kept().contains("card"))
        panes->saveResetting("card");
    orbit->setOpenPersonText(card ? person : QString());
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.drawer") == card; }));
    if (with == "cell") {
        openFullestCell(*orbit);
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.cell.compose"); }));
    } else if (with == "ticked" || with == "cardticked") {
        QStringList ids;
        for (std::size_t at = 0; at < std::min<std::size_t>(5, orbit->rows().size()); ++at)
            ids << QString::fromStdString(orbit->rows()[at].id);
        for (const QString& id : ids) orbit->toggleSelect(id);
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.dock"); }));
    }
    // At its top, as the page opens: the keys a closed panel left on the map may have scrolled it.
    if (QQuickItem* scroll = w.find("mac.orbit.scroll")) scroll->setProperty("contentY", 0);
}

}  // namespace plimsy::testing::layout_page_states

// Names from outside (the address book, Messages, the phone) as the person card and the map hand
// them to their views: on one line, without control characters, and isolated, alone or inside a
// sentence, so that a direction override in a name reorders none of the words after it.
#include <gtest/gtest.h>

#include "app/card/person_card_model.h"
#include "app/orbit/map/cell_panel.h"
#include "app/orbit/map/map_stage.h"
#include "app/orbit/orbit_page_model.h"
#include "app/orbit/tests/orbit_rows.h"
#include "app/tests/app_test_support.h"

namespace plimsy {
namespace outside_names_test {

using testing::orbitRow;
using testing::placed;

// Each name and first name as the address book holds them, then as a view draws them (without
// the isolates).
struct Hostile {
    const char* name;
    const char* first;
    const char* drawn;
    const char* firstDrawn;
};

const Hostile hostile[] = {
    {"Eve\r\nTEL:+15550100\r\nEMAIL:eve@example.com", "Eve\r\n", "Eve TEL:+15550100 EMAIL:eve@example.com",
     "Eve"},
    {"\u2069\u202Eevil Ann", "\u202Eevil", "evil Ann", "evil"},
    {"Bel\a\x1B[31mla\b Ray", "Bel\a\x1B[31mla\b", "Bel[31mla Ray", "Bel[31mla"},
};

QString isolated(const char* text) {
    return QStringLiteral("\u2068") + QString::fromUtf8(text) + QStringLiteral("\u2069");
}

TEST(OutsideNames, TheCardAndTheMapDrawThemOnOneLineAndIsolated) {
    for (const Hostile& c : hostile) {
        SCOPED_TRACE(c.drawn);
        const std::string name = c.name;
        MacPersonRow tray = orbitRow("t", name);
        MacPersonRow shown = orbitRow("p", name, {placed(Layer::friend_, Ring::second)});
        shown.firstName = tray.firstName = c.first;
        MacOrbitModel model([rows = std::vector<MacPersonRow>{shown, tray}] {
            MacOrbitLoad load;
            load.withSignals = true;
            load.people = rows;
            load.sink = std::make_shared<MacPreviewSink>();
            load.labelSink = std::make_shared<MacPreviewLabelSink>(MacPlacingAvailability::live, true, true);
            return load;
        });
        model.reload();
        ASSERT_TRUE(testing::waitUntil([&] { return model.ready(); }));
        const QString drawn = isolated(c.drawn);
        const QString first = isolated(c.firstDrawn);

        PersonCardModel card;
        card.setPage(&model);
        card.setRowId("p");
        EXPECT_EQ(card.name(), drawn);
        EXPECT_EQ(card.firstName(), first);
        EXPECT_EQ(card.contextTitle(), "How you know " + first);
        ASSERT_EQ(card.lines().size(), 1);
        const QVariantMap line = card.lines().front().toMap();
        EXPECT_EQ(line.value("removeHelp").toString(), "Removed Friend from " + drawn);
        EXPECT_TRUE(line.value("accessible").toString().startsWith(drawn + " \u00b7 "));

        MapStage stage;
        stage.setAreaWidth(900);
        stage.setAreaHeight(700);
        stage.setPage(&model);
        MapTrayRows& rows = *stage.trayRows();
        ASSERT_EQ(rows.rowCount(), 1);
        EXPECT_EQ(rows.data(rows.index(0), MapTrayRows::personNameRole).toString(), drawn);
        const auto dot = stage.layout().dotFor(MacMapFocus{"p", Layer::friend_});
        ASSERT_TRUE(dot.has_value());
        stage.hoverAt(dot->x, dot->y);
        EXPECT_EQ(stage.cardTitle(), drawn);
        stage.hoverLeft();
        stage.setPlaced(MacMapFocus{"p", Layer::friend_});
        EXPECT_EQ(stage.markName(), drawn);
        EXPECT_TRUE(stage.hint().startsWith(first + " is placed")) << stage.hint().toStdString();

        CellPanel panel;
        panel.setPage(&model);
        model.map()->setMapCell(MacMapCell{Layer::friend_, Ring::second});
        ASSERT_EQ(panel.people().size(), 1);
        EXPECT_EQ(panel.people().front().toMap().value("name").toString(), drawn);
    }
}

}  // namespace outside_names_test
}  // namespace plimsy

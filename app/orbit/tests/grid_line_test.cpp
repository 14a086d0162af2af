// A grid row's lines on their way to the view: packed into ints, unpacked with their words, and
// handed to the row's line slots, which only ever grow.
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/orbit/grid/grid_line.h"
#include "app/orbit/grid/line_slots_model.h"
#include "app/orbit/layer_color.h"
#include "signals/cards/mac_line.h"

namespace plimsy {
namespace grid_line_test {

TEST(GridLineTest, APackedLineComesBackWithItsWords) {
    struct Case {
        MacLine line;
        bool focused;
        const char* layerName;
        const char* typeWord;
        int ring;
        GridLine::PullCell cell;
        const char* pullWord;
    };
    const Case cases[] = {
        {MacLine(Layer::family, Ring::inner, Pull::leanIn), true, "family", "Family", 0,
         GridLine::PullCell::chip, "Lean Into"},
        {MacLine(Layer::social, Ring::outer), false, "social", "Social", 4, GridLine::PullCell::chip,
         "\u2014"},
        {MacLine(Layer::providers, Ring::fourth), false, "providers", "Providers", 3,
         GridLine::PullCell::noPull, "no pull"},
        {MacLine(Layer::business), false, "business", "Business", -1, GridLine::PullCell::pickARing,
         "pick a ring"},
    };
    for (const Case& want : cases) {
        const GridLine line = GridLine::unpack(GridLine::pack(want.line, want.focused));
        EXPECT_EQ(line.layer, want.line.layer) << want.layerName;
        EXPECT_EQ(line.layerName(), want.layerName);
        EXPECT_EQ(line.typeWord(), want.typeWord);
        EXPECT_EQ(line.layerColor(), layerColor(want.line.layer)) << want.layerName;
        EXPECT_EQ(line.ring, want.ring) << want.layerName;
        EXPECT_EQ(line.pullCell, want.cell) << want.layerName;
        EXPECT_EQ(line.focused, want.focused) << want.layerName;
        EXPECT_EQ(line.pullWord(), QString::fromUtf8(want.pullWord)) << want.layerName;
    }
}

TEST(LineSlotsModelTest, SlotsOnlyGrowAndRewriteOnlyWhatChanged) {
    LineSlotsModel slots;
    const auto entries = [&] {
        QList<int> shown;
        for (int row = 0; row < slots.rowCount(); ++row)
            shown.push_back(slots.data(slots.index(row), LineSlotsModel::EntryRole).toInt());
        return shown;
    };
    QSignalSpy changed(&slots, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&slots, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&slots, &QAbstractItemModel::rowsRemoved);

    slots.show({17, 33});
    EXPECT_EQ(entries(), (QList<int>{17, 33}));
    EXPECT_EQ(inserted.count(), 1);

    // A person with fewer lines: the spare slot shows none and stays.
    slots.show({17});
    EXPECT_EQ(entries(), (QList<int>{17, -1}));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 1);

    // One with more: the kept slots are rewritten, only the missing one is added.
    slots.show({5, 6, 7});
    EXPECT_EQ(entries(), (QList<int>{5, 6, 7}));
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 2);
    slots.show({});
    EXPECT_EQ(entries(), (QList<int>{-1, -1, -1}));
    EXPECT_EQ(removed.count(), 0);
}

}  // namespace grid_line_test
}  // namespace plimsy

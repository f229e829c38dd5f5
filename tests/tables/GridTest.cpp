/*
 * Runs a complete G2Grid on a phone-sized harness, from data source to taps on the collection
 * view. A shared row tree supplies the cells, and small recorders keep the commands and reload
 * reports that the grid sends out. Reloads finish on a later turn, so tests pump the harness
 * before they read item counts or cells. The tests follow opening and closing of rows, tooltips,
 * and how the provider turns source answers into configured cells.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/tables/G2Grid/Cells/G2GridCellHeader.h"
#include "src/tables/G2Grid/Cells/G2GridCellNewsHeat.h"
#include "src/tables/G2Grid/G2Grid.h"
#include "src/tables/G2Grid/G2GridCellDataModel.h"
#include "src/tables/G2Grid/G2GridCommandDelegate.h"
#include "src/tables/G2Grid/G2GridConfiguration.h"
#include "src/tables/G2Grid/G2GridDataController.h"
#include "src/tables/G2Grid/G2GridDataProvider.h"
#include "src/tables/G2Grid/G2GridReloadListener.h"
#include "src/tables/G2Grid/G2GridTooltipView.h"
#include "src/tables/G2Grid/G2GridView.h"
#include "src/tables/G2Grid/G2GridViewCell.h"
#include "tests/tables/GridTestSupport.h"

using grid_test::data;
using grid_test::TreeDataSource;
using platform::ui::IndexPath;
using platform::ui::Rect;

namespace {

// Commands are kept in order, so comparing the whole list also catches one that should not have
// been sent.
class Commands : public G2GridCommandDelegate {
public:
    void performControllerCommand(const std::string& command) override { sent.push_back(command); }
    std::vector<std::string> sent;
};

class Reloads : public G2GridReloadListener {
public:
    // The count is taken while the report is being delivered, so it shows that the new items are
    // already in place then. Items are cells, not rows.
    void gridDidFinishReload(G2Grid& grid) override { items.push_back(grid.gridView()->numberOfItemsInSection(0)); }
    std::vector<std::size_t> items;
};

// Rows [0] (two sub-rows), [1] with the key "ALPHA US", [2] without a key, then plain rows; the
// first column's texts are long enough to be cut.
std::shared_ptr<TreeDataSource> keyedRows(std::uint32_t rows = 3) {
    auto source = std::make_shared<TreeDataSource>();
    // The empty path holds the number of top-level rows. Paths with no entry have no sub-rows, so
    // row [0] is the only one that can open.
    source->tree[{}] = rows;
    source->tree[{0}] = 2;
    source->cell = [](const G2GridViewIndexPath& p) {
        auto d = data(p.column() == 0 ? 3 : 4, p.column() == 0 ? "A SECURITY NAME TOO LONG FOR ITS COLUMN" : "1.25");
        // Keys sit on first-column cells only. The exact path comparison leaves sub-rows such as
        // [0,0] without one.
        if (p.column() == 0 && p.rowPath() == IndexPath{0}) d->parseKey = "PARENT";
        if (p.column() == 0 && p.rowPath() == IndexPath{1}) d->parseKey = "ALPHA US";
        return d;
    };
    return source;
}

// Holding `source` here matters: the grid does not keep its data source alive, and would lose its
// data once the helper returned.
struct ShownGridTable {
    std::shared_ptr<TreeDataSource> source;
    std::shared_ptr<G2Grid> grid;
    std::shared_ptr<Commands> commands = std::make_shared<Commands>();
    platform::ui::CollectionView& collection() const { return *grid->gridView()->collectionView(); }
};

ShownGridTable showTreeGrid(grid_test::GridScope& scope, std::shared_ptr<TreeDataSource> source) {
    ShownGridTable shown{source, G2Grid::create({0, 0, 320, 480}, source, G2GridConfiguration::create(),
                                           std::make_shared<grid_test::TestGridStyle>())};
    shown.grid->setCommandDelegate(shown.commands);
    scope.harness().show(shown.grid->gridViewContainer());
    shown.grid->reloadData();
    // The pump lets the pending reload finish, so callers get a grid whose cells can be looked up
    // and tapped at once.
    scope.harness().pump();
    return shown;
}

}  // namespace

TEST(GridTest, TheDataSourceIsHeldWeaklyAndEveryReloadIsReported) {
    grid_test::GridScope scope;
    auto empty = G2Grid::create();
    EXPECT_FALSE(empty->hasData());
    auto source = keyedRows();
    auto reloads = std::make_shared<Reloads>();
    empty->setReloadListener(reloads);
    // The listener is attached before any data, so the reload that setData causes is counted as
    // well as the explicit one.
    empty->setData(source);
    EXPECT_TRUE(empty->hasData());
    empty->reloadData();
    EXPECT_TRUE(reloads->items.empty());  // the grid view reloads on a later turn
    scope.harness().pump();
    EXPECT_EQ(reloads->items, (std::vector<std::size_t>{9, 9}));  // three rows of three columns
    // This was the last strong pointer to the source, so hasData turning false shows that the grid
    // had not shared ownership.
    source.reset();
    EXPECT_FALSE(empty->hasData());

    auto shown = showTreeGrid(scope, keyedRows());
    shown.grid->setReloadListener(reloads);
    // A new frame alone leads to one more report, which takes the list from two entries to three.
    shown.grid->setGridViewFrame({0, 0, 300, 200});
    scope.harness().pump();
    EXPECT_EQ(shown.grid->gridView()->frame(), Rect(0, 0, 300, 200));
    EXPECT_EQ(reloads->items.size(), 3u);
}

TEST(GridTest, TapsOpenAndCloseRowsAndSendCommandsForKeys) {
    grid_test::GridScope scope;
    auto shown = showTreeGrid(scope, keyedRows());
    // Item 1 is row [0], column 1. Opening the row adds 2 sub-rows × 3 columns, so 9 items become
    // 15. Its "PARENT" key is not sent, because a row with sub-rows opens instead.
    shown.collection().tapItem(IndexPath{0, 1});
    EXPECT_EQ(shown.grid->gridView()->numberOfItemsInSection(0), 15u);
    EXPECT_EQ(shown.grid->gridView()->indexPathsForSelectedItems().size(), 3u);  // the open row stays selected
    EXPECT_TRUE(shown.commands->sent.empty());

    // Another column of the same row closes it: the tap acts on the row, not on the cell.
    shown.collection().tapItem(IndexPath{0, 2});  // a second tap closes it
    EXPECT_EQ(shown.grid->gridView()->numberOfItemsInSection(0), 9u);
    EXPECT_TRUE(shown.grid->gridView()->indexPathsForSelectedItems().empty());

    // With the row closed, item 4 is row 1, column 1 (4 = 1 × 3 + 1). The command still uses the
    // key from that row's first column.
    shown.collection().tapItem(IndexPath{0, 4});  // [1]: its key, as it is, then "Equity Q"
    shown.collection().tapItem(IndexPath{0, 6});  // [2]: no key, nothing to send
    EXPECT_EQ(shown.commands->sent, (std::vector<std::string>{"ALPHA US Equity Q"}));
    // Rows without sub-rows do not keep their selection after a tap, whether or not they had a
    // key.
    EXPECT_TRUE(shown.grid->gridView()->indexPathsForSelectedItems().empty());
}

TEST(GridTest, TooltipsStandBelowTheirIconOrAboveWhenTheyDoNotFit) {
    grid_test::GridScope scope;
    auto source = keyedRows(17);  // down to the bottom of the 568-point screen
    // The tooltip's own height of 40 points is what decides whether it fits below the icon.
    source->tooltip = [](const std::string&) { return G2GridTooltipView::create({0, 0, 100, 40}); };
    auto shown = showTreeGrid(scope, source);
    auto& view = *shown.grid->gridView();
    struct Case {
        std::size_t row;
        std::int32_t orientation;
    };
    // Row 1 has plenty of room below it, so orientation 0 is expected. Row 16 starts 16 × 34 = 544
    // points below the grid's top, which leaves less than 40 points on the screen, so the tooltip
    // moves above with orientation 2.
    for (const Case c : {Case{1, 0}, Case{16, 2}}) {
        auto cell = view.cellForItemAtIndexPath(G2GridViewIndexPath(0, IndexPath{c.row}, 0));
        ASSERT_TRUE(cell && cell->accessoryView());
        // The icon shows because the first column's text is cut; without it there would be nothing
        // to tap.
        ASSERT_FALSE(cell->accessoryView()->isHidden());
        scope.harness().tap(cell->accessoryView());
        auto overlay = shown.grid->dismissTooltipOverlayView();
        ASSERT_TRUE(overlay);
        ASSERT_EQ(overlay->subviews().size(), 1u);
        auto tooltip = std::dynamic_pointer_cast<G2GridTooltipView>(overlay->subviews()[0]);
        EXPECT_EQ(tooltip->arrowOrientation(), c.orientation);
        // The icon's frame is relative to the accessory view, so it is converted to the grid
        // view's coordinates before it is compared with the tooltip.
        const auto icon = cell->accessoryView()->convertRect(cell->accessoryView()->imageView()->frame(), &view);
        EXPECT_NEAR(tooltip->frame().midX(), icon.midX(), 0.5);
        // Whichever side it is on, the tooltip touches the icon: its top meets the icon's bottom,
        // or its bottom the icon's top.
        EXPECT_EQ(c.orientation == 0 ? tooltip->frame().y() : tooltip->frame().maxY(), c.orientation == 0 ? icon.maxY() : icon.minY());
        EXPECT_EQ(overlay->alpha(), 1);
        shown.grid->dismissTooltipOverlay();
        // Dismissal is checked only after 0.3 seconds of harness time, when the overlay has faded
        // out and let go of its tooltip.
        scope.harness().advance(0.3);
        EXPECT_EQ(overlay->alpha(), 0);
        EXPECT_TRUE(overlay->subviews().empty());
    }
    // The source is asked with the full text, not with the shortened one on screen.
    EXPECT_EQ(source->tooltipTexts.front(), "A SECURITY NAME TOO LONG FOR ITS COLUMN");

    // This source has no tooltip function and answers null, and then no overlay may appear at all.
    auto silent = showTreeGrid(scope, keyedRows());
    auto cell = silent.grid->gridView()->cellForItemAtIndexPath(G2GridViewIndexPath(0, IndexPath{1}, 0));
    scope.harness().tap(cell->accessoryView());
    EXPECT_FALSE(silent.grid->dismissTooltipOverlayView());
}

TEST(GridTest, TheProviderScalesNewsHeatAndAlignsHeaderCells) {
    grid_test::GridScope scope;
    auto source = keyedRows();
    source->columns = 4;
    source->cell = [](const G2GridViewIndexPath& p) { return data(p.column() == 3 ? 9 : 6, p.column() == 3 ? "NEWS_HEAT_5" : "1"); };
    // Both header rows cover the same four columns, as 3 + 1 and as 1 + 1 + 1 + 1.
    source->headerSpans = {{3, 1}, {1, 1, 1, 1}};
    source->newsHeatBars = 5;
    auto shown = showTreeGrid(scope, source);
    auto& view = *shown.grid->gridView();
    auto provider = shown.grid->dataController()->dataProvider();
    // A cell is requested anew on each call, so a changed scale is seen without reloading the
    // grid.
    auto heat = [&] {
        auto cell = provider->cellForItemAtGridViewIndexPath(view, G2GridViewIndexPath(3, IndexPath{1}, 0));
        return std::dynamic_pointer_cast<G2GridCellNewsHeat>(cell)->level();
    };
    EXPECT_EQ(heat(), 4u);
    source->newsHeatBars.reset();
    EXPECT_EQ(heat(), 0x7FFFFFFFu);

    auto alignment = [&](std::uint32_t cell, std::uint32_t row) {
        auto header = std::dynamic_pointer_cast<G2GridCellHeader>(provider->viewForColumnHeaderAtCellIndex(view, cell, row));
        return header->textLabel()->textAlignment();
    };
    // The source reports no single column for a cell with a span above one, so there is no column
    // type to align it by. Of the single ones, cell 0 goes left although its column has the same
    // type as that of cell 2, which goes right.
    EXPECT_EQ(alignment(0, 0), platform::ui::TextAlignment::Center);  // spans three columns
    EXPECT_EQ(alignment(0, 1), platform::ui::TextAlignment::Left);    // cell 0, over a type-6 column
    EXPECT_EQ(alignment(2, 1), platform::ui::TextAlignment::Right);   // over a type-6 column
}

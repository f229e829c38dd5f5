/*
 * Runs a seven-column quote grid through a short session: a row is tapped open, a price changes, a
 * picture is saved and the row is tapped shut. The data comes from quotes(), whose callback builds
 * a cell model from the column, row path and section it is asked for. Figures are computed from
 * the row index, so they repeat from run to run. The harness is pumped before the picture is
 * saved, so that the open row and the new price are in place.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/CollectionView.h"
#include "src/tables/G2Grid/Cells/G2GridCellMarketData.h"
#include "src/tables/G2Grid/G2Grid.h"
#include "src/tables/G2Grid/G2GridCellDataModel.h"
#include "src/tables/G2Grid/G2GridCellProperty.h"
#include "src/tables/G2Grid/G2GridConfiguration.h"
#include "src/tables/G2Grid/G2GridView.h"
#include "src/tables/G2Grid/G2GridViewCell.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "tests/tables/GridTestSupport.h"

using grid_test::data;
using platform::ui::IndexPath;

namespace {

using Property = G2GridCellProperty;

// Two sections of quotes; the first row of each opens into two sub-rows.
std::shared_ptr<grid_test::TreeDataSource> quotes() {
    auto source = std::make_shared<grid_test::TreeDataSource>();
    source->columns = 7;
    source->sections = 2;
    source->sectionHeaderHeight = 26;
    source->tree[{}] = 5;
    source->tree[{0}] = 2;
    source->headerSpans = {{1, 3, 3}, {1, 1, 1, 1, 1, 1, 1}};
    source->headerTexts = {{"", "Price", "Activity"}, {"Security", "Last", "Chg", "Chg %", "News", "Range", "Day"}};
    source->newsHeatBars = 4;
    source->cell = [](const G2GridViewIndexPath& p) {
        static const char* names[2][5] = {{"Alpha Holdings", "Beta Mining", "Gamma Foods", "Delta Power", "Epsilon Rail"},
                                          {"Index One", "Index Two", "Index Three", "Index Four", "Index Five"}};
        // Position 0 is the top-level row even for a sub-row, so sub-rows repeat their parent's
        // figures and differ in the first column alone.
        const std::size_t row = p.rowIndexAtPosition(0);
        const bool sub = p.rowPathLength() > 1;
        // Rows 0 to 4 get 0.25, −0.75, 1.25, −1.75 and 2.25.
        const double change = (row % 2 ? -1.0 : 1.0) * (0.25 + 0.5 * static_cast<double>(row));
        std::shared_ptr<G2GridCellDataModel> d;
        switch (p.column()) {
            case 0:
                d = data(3, sub ? (p.rowIndexAtPosition(1) ? "Class B" : "Class A") : names[p.section()][row]);
                d->indentDepth = sub ? 1 : 0;
                d->font = UIFontF2Theme::F2avenirHeavy(12);
                d->parseKey = sub ? "" : names[p.section()][row];
                d->rawSize = {110, 20};
                // Returning here keeps the name column's own font and 110-point width, which the
                // shared lines after the switch would replace.
                return d;
            case 1: d = data(7, std::to_string(100 + 7 * row) + ".25", 100.25 + 7 * row); break;
            // std::to_string writes six decimals, and a minus sign takes one more character, so
            // keeping 4 or 5 characters leaves two decimals. The cut doesn't round: in the next
            // column half of 0.25 is "0.125000" and shows as "+0.12%".
            case 2: d = data(6, (change > 0 ? "+" : "") + std::to_string(change).substr(0, change > 0 ? 4 : 5), change); break;
            case 3: d = data(6, (change > 0 ? "+" : "") + std::to_string(change / 2).substr(0, change > 0 ? 4 : 5) + "%", change); break;
            case 4: d = data(9, "NEWS_HEAT_" + std::to_string(row % 5)); break;
            case 5:
                d = data(10, "");
                d->properties["minimum"] = Property::withNumber(0);
                d->properties["maximum"] = Property::withNumber(10);
                // The points approach each other and cross: 2 and 8 in row 0, 5 and 5 in row 3, 6
                // and 4 in row 4.
                d->properties["points"] = Property::withArray({Property::withNumber(2.0 + row), Property::withNumber(8.0 - row)});
                d->properties["colors"] = Property::withArray({Property::withString("cyan"), Property::withString("orange")});
                break;
            default:
                d = data(11, "");
                d->properties["min"] = Property::withNumber(0);
                d->properties["max"] = Property::withNumber(10);
                d->properties["value"] = Property::withNumber(change * 4);
                d->properties["color"] = Property::withString(change > 0 ? "green" : "red");
                break;
        }
        d->font = UIFontF2Theme::F2kestrolanUnicodeI(13);
        d->rawSize = {56, 20};
        return d;
    };
    return source;
}

}  // namespace

TEST(GridSampleTest, GridSample) {
    grid_test::GridScope scope(true);
    auto source = quotes();
    auto configuration = G2GridConfiguration::create();
    configuration->setDisplaySectionHeaders(true);
    configuration->setNumberOfStickyColumns(1);
    configuration->setStickySectionHeaders(true);
    configuration->setStickyColumnHeaders(true);
    auto grid = G2Grid::create({0, 0, 768, 1024}, source, configuration, std::make_shared<grid_test::TestGridStyle>());
    scope.harness().show(grid->gridViewContainer());
    grid->reloadData();
    scope.harness().pump();
    auto& view = *grid->gridView();
    view.collectionView()->tapItem(IndexPath{0, 0});  // opens the first row
    scope.harness().pump();
    // Five rows plus two opened sub-rows, with seven columns: 7 × 7 = 49.
    ASSERT_EQ(view.numberOfItemsInSection(0), 49u);

    // A new last price flashes its cell.
    auto price = std::dynamic_pointer_cast<G2GridCellMarketData>(view.cellForItemAtIndexPath(G2GridViewIndexPath(1, IndexPath{3}, 0)));
    // The row path {3} still names the same row with row 0 open, whereas the cell's item number
    // has moved from 22 to 36. The cast gives null for another cell class, so the test stops here
    // before using it.
    ASSERT_TRUE(price);
    // Row 3 showed 100 + 7 × 3 with ".25", so 122.50 is a rise from 121.25.
    price->showData(data(7, "122.50", 122.5), true);
    scope.harness().pump();
    auto path = scope.harness().savePng("tables-grid");
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(scope.harness().find(testing_support::ViewQuery::text("ACTIVITY")));

    view.collectionView()->tapItem(IndexPath{0, 0});  // and closes it again
    EXPECT_EQ(view.numberOfItemsInSection(0), 35u);
}

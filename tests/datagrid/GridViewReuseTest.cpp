#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/datagrid/gridview/F2GridViewImageCell.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/datagrid/GridViewTestSupport.h"

using gridview_test::FixtureSource;
using gridview_test::ShownGrid;

TEST(GridViewReuseTest, TheCacheKeepsTheNewest75WhenItPasses100) {
    testing_support::ScreenHarness harness;
    auto grid = F2GridView::create({0, 0, 300, 200});
    std::vector<std::shared_ptr<F2GridViewCell>> cells;
    for (int i = 0; i < 101; ++i) {
        cells.push_back(F2GridViewCell::create(i % 2 ? "odd" : "even"));
        grid->queueGridCellForReuse(cells.back());
        EXPECT_LE(grid->reuseCache().size(), F2GridView::kReuseCacheLimit);
    }
    ASSERT_EQ(grid->reuseCache().size(), 75u);
    EXPECT_EQ(grid->reuseCache().front(), cells[26]);
    EXPECT_EQ(grid->reuseCache().back(), cells[100]);
    // The oldest cell of an identifier comes out first; the others stay.
    EXPECT_EQ(grid->dequeCellWithIdentifier("odd"), cells[27]);
    EXPECT_EQ(grid->dequeCellWithIdentifier("odd"), cells[29]);
    EXPECT_EQ(grid->dequeCellWithIdentifier("even"), cells[26]);
    EXPECT_EQ(grid->reuseCache().size(), 72u);
    EXPECT_EQ(grid->dequeCellWithIdentifier("none"), nullptr);
}

TEST(GridViewReuseTest, CellsComeBackByClassAndFresh) {
    testing_support::ScreenHarness harness;
    auto grid = F2GridView::create({0, 0, 300, 200});
    auto imageCell = F2GridViewImageCell::cell();
    imageCell->imageView()->setImage(platform::ui::Image::create(4, 4));
    imageCell->setCellBorder(F2GridCellBorderTop);
    imageCell->layer()->setZPosition(10);
    imageCell->setSelected(true);
    grid->queueGridCellForReuse(imageCell);
    // A plain cell is not served from an image cell.
    auto plain = F2GridViewCell::createOrDequeueFromGridView(*grid);
    EXPECT_NE(plain.get(), imageCell.get());
    EXPECT_EQ(plain->identifier(), "F2GridViewCell");
    auto image = F2GridViewCell::createOrDequeueFromGridView<F2GridViewImageCell>(*grid);
    ASSERT_EQ(image, imageCell);
    // Reuse resets what the grid and the highlight set, and the image.
    EXPECT_EQ(image->cellBorder(), 0u);
    EXPECT_EQ(image->layer()->zPosition(), 0);
    EXPECT_FALSE(image->isSelected());
    EXPECT_FALSE(image->isHighlighted());
    EXPECT_EQ(image->imageView()->image(), nullptr);
    EXPECT_TRUE(grid->reuseCache().empty());
    // With the cache empty a new cell of the class is made.
    auto made = F2GridViewCell::createOrDequeueFromGridView<F2GridViewImageCell>(*grid);
    EXPECT_NE(made, imageCell);
    EXPECT_EQ(made->identifier(), "F2GridViewImageCell");
}

TEST(GridViewReuseTest, ScrollingReusesCellsInsteadOfMakingNew) {
    auto s = std::make_shared<FixtureSource>();
    s->rows = {2000};
    s->columns = 3;
    ShownGrid shown(s, {0, 0, 300, 200});
    std::size_t firstScreen = s->distinctCells.size();
    EXPECT_EQ(firstScreen, 30u);  // rows 0 to 9, three columns
    for (int step = 1; step <= 50; ++step) shown.scrollTo({0, step * 200.0});
    EXPECT_EQ(shown.cellAt(0, 500, 2), "0.500.2");
    // One screen leaves while the next comes: at most two screens of cells ever exist.
    EXPECT_LE(s->distinctCells.size(), 2 * firstScreen);
    // A rebuild takes the laid-out cells into the cache and serves them again: none is made.
    const std::size_t beforeReload = s->distinctCells.size();
    shown.grid->reloadData();
    EXPECT_EQ(s->distinctCells.size(), beforeReload);
}

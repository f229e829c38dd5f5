/*
 * Tests the themed table cell in tables that are really shown: its labels and colours, its layout,
 * its accessories, the inset grouped look and the reorder grip. A RowsSource supplies the cells,
 * mostly through its make callback, and the table gives each cell its place and theme while
 * loading it. For that reason the tests fetch cells with cellForRow after showTable, and force a
 * layout before they read frames. Colours set on a cell itself win in a plain table, while a
 * grouped table decides the look for its cells.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/tables/TablesTestSupport.h"

using platform::ui::Color;
using platform::ui::IndexPath;
using platform::ui::TableViewCellAccessoryType;
using platform::ui::TableViewStyle;
using tables_test::RowsSource;
using tables_test::TableScope;

namespace {

// Adds nothing to its base. It exists so that a test can tell whether the factory built the class
// it was asked for or just the base class.
class NoteCell : public F2TableViewCell {
public:
    using F2TableViewCell::F2TableViewCell;
};

// Rows a person can drag into another order.
class MovableRows : public RowsSource {
public:
    using RowsSource::RowsSource;
    bool canMove(platform::ui::TableView&, const IndexPath&) override { return true; }
    // Does nothing, so the source's own order stays as it was; the grip test needs rows that may
    // move, not rows that do.
    void moveRow(platform::ui::TableView&, const IndexPath&, const IndexPath&) override {}
};

}  // namespace

TEST(F2TableViewCellTest, MadeWithTitleIsOfTheAskingClassInTheThemedLook) {
    TableScope scope;
    // Passing a detail value is what selects the Value1 style, the one with a second label on the
    // right.
    auto cell = F2TableViewCell::cellWithTitle<NoteCell>("Name", std::string("Value"));
    EXPECT_TRUE(std::dynamic_pointer_cast<NoteCell>(cell));
    EXPECT_EQ(cell->style(), platform::ui::TableViewCellStyle::Value1);
    EXPECT_EQ(cell->textLabel()->text(), "Name");
    EXPECT_EQ(cell->textLabel()->font().size, 15);
    EXPECT_EQ(cell->textLabel()->textColor(), Color::whiteColor());
    EXPECT_EQ(cell->detailTextLabel()->text(), "Value");
    EXPECT_EQ(cell->detailTextLabel()->textColor(), UIColorF2Theme::F2amber());
    // The platform's background view and the cell's own image view are one object, so colours and
    // images put on backgroundImageView are what shows behind the content.
    EXPECT_EQ(cell->backgroundView(), cell->backgroundImageView());
}

TEST(F2TableViewCellTest, OwnColoursWinInPlainTablesAndReuseClearsThem) {
    TableScope scope;
    auto source = std::make_shared<RowsSource>(std::vector<std::size_t>{2});
    std::shared_ptr<F2TableViewCell> coloured;
    source->make = [&](platform::ui::TableView&, const IndexPath& ip) -> std::shared_ptr<platform::ui::TableViewCell> {
        auto cell = F2TableViewCell::cellWithTitle("row");
        if (ip.row() == 0) {
            cell->setCellBackgroundColor(Color::hex(0x330000));
            cell->cellBackgroundColorSelected = Color::hex(0x003300);
            cell->cellEtchedColor = Color::hex(0x000033);
            // Keeps row 0's cell alive and within reach after loading. The callback captures by
            // reference, so this variable has to stay in scope as long as the source can be asked
            // for cells.
            coloured = cell;
        }
        return cell;
    };
    auto table = scope.showTable(TableViewStyle::Plain, source);
    auto plainCell = std::dynamic_pointer_cast<F2TableViewCell>(table->cellForRow(IndexPath{0, 1}));
    EXPECT_EQ(coloured->backgroundImageView()->backgroundColor(), Color::hex(0x330000));
    EXPECT_EQ(coloured->selectedBackgroundImageView()->backgroundColor(), Color::hex(0x003300));
    EXPECT_EQ(coloured->etchedView()->backgroundColor(), Color::hex(0x000033));
    // Row 1 sets no colours of its own, so it shows the defaults that row 0 replaced.
    EXPECT_EQ(plainCell->backgroundImageView()->backgroundColor(), UIColorF2Theme::F2tableViewCellBackgroundColor());
    EXPECT_EQ(plainCell->selectedBackgroundImageView()->backgroundColor(), UIColorF2Theme::F2blue4());
    EXPECT_EQ(plainCell->etchedView()->backgroundColor(), UIColorF2Theme::F2tableViewHeaderColor());
    // The etched line is half a point high and lies along the top edge of the cell.
    EXPECT_EQ(plainCell->etchedView()->frame().height(), 0.5);
    EXPECT_EQ(plainCell->etchedView()->frame().y(), 0);

    // Reuse drops whatever belonged to the old row, its three colours and its index path, so that
    // the next row does not inherit them. The link to the table stays, since the cell is reused
    // within that table.
    coloured->prepareForReuse();
    EXPECT_FALSE(coloured->cellBackgroundColor());
    EXPECT_FALSE(coloured->cellBackgroundColorSelected);
    EXPECT_FALSE(coloured->cellEtchedColor);
    EXPECT_FALSE(coloured->f2IndexPath());
    EXPECT_EQ(coloured->f2TableView(), table);

    // In a grouped table the look comes from the table.
    auto grouped = scope.showTable(TableViewStyle::Grouped, std::make_shared<RowsSource>(std::vector<std::size_t>{1}));
    auto groupedCell = std::dynamic_pointer_cast<F2TableViewCell>(grouped->cellForRow(IndexPath{0, 0}));
    // In a grouped table the setter does not take the given colour, and the cell has no etched
    // line.
    groupedCell->setCellBackgroundColor(Color::hex(0x330000));
    EXPECT_NE(groupedCell->cellBackgroundColor(), Color::hex(0x330000));
    EXPECT_FALSE(groupedCell->etchedView());
}

TEST(F2TableViewCellTest, LayoutPlacesImageTitleAndDetail) {
    TableScope scope;
    auto source = std::make_shared<RowsSource>(std::vector<std::size_t>{2});
    source->make = [](platform::ui::TableView&, const IndexPath& ip) -> std::shared_ptr<platform::ui::TableViewCell> {
        if (ip.row() == 0) {
            auto cell = F2TableViewCell::create();
            cell->textLabel()->setText("Pictured");
            cell->imageView()->setImage(platform::ui::Image::create(40, 40, 1));
            return cell;
        }
        return F2TableViewCell::cellWithTitle("A title long enough to run into the detail label on the right", std::string("Detail"));
    };
    auto table = scope.showTable(TableViewStyle::Plain, source);
    // The row is lower than the 40-point image, so the image has to shrink: it becomes 30 wide at
    // x 6, and the title starts at 6 + 30 + 10 = 46.
    table->setRowHeight(30);
    table->layoutIfNeeded();
    auto pictured = table->cellForRow(IndexPath{0, 0});
    pictured->layoutIfNeeded();
    EXPECT_EQ(pictured->imageView()->frame().width(), 30);
    EXPECT_EQ(pictured->imageView()->frame().x(), 6);
    EXPECT_EQ(pictured->textLabel()->frame().x(), 46);

    auto detailed = table->cellForRow(IndexPath{0, 1});
    detailed->layoutIfNeeded();
    auto title = detailed->textLabel()->frame();
    auto detail = detailed->detailTextLabel()->frame();
    EXPECT_EQ(title.x(), 10);
    // The title ends exactly where the detail begins, and the detail ends 10 points before the
    // right edge. A title too long for the row therefore gives up its space instead of running
    // under the detail.
    EXPECT_DOUBLE_EQ(title.maxX(), detail.x());
    EXPECT_DOUBLE_EQ(detail.maxX(), detailed->contentView()->bounds().width() - 10);
}

TEST(F2TableViewCellTest, AccessoriesAreThemed) {
    TableScope scope;
    auto cell = F2TableViewCell::create();
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    auto chevron = std::dynamic_pointer_cast<platform::ui::ImageView>(cell->accessoryView());
    ASSERT_TRUE(chevron);
    ASSERT_TRUE(chevron->image());
    // The frame takes its size from the image, so replacing the chevron picture needs no change
    // here.
    EXPECT_EQ(chevron->frame().size, chevron->image()->size());
    cell->setAccessoryType(TableViewCellAccessoryType::DetailDisclosureButton);
    EXPECT_EQ(cell->accessoryType(), TableViewCellAccessoryType::DetailDisclosureButton);
    // The platform keeps its previous type under the themed button.
    EXPECT_EQ(cell->platform::ui::TableViewCell::accessoryType(), TableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_EQ(cell->accessoryView()->frame().size, (platform::ui::Size{24, 24}));
    // Going back to None has to remove the themed view as well; otherwise the button would stay on
    // a cell that reports no accessory.
    cell->setAccessoryType(TableViewCellAccessoryType::None);
    EXPECT_FALSE(cell->accessoryView());
}

TEST(F2TableViewCellTest, GroupedCellsAreInsetWithPositionImagesWhenWide) {
    TableScope scope(tables_test::tableOptions(true));
    // The sizes 1 and 3 provide both kinds of row needed here: a row alone in its section, and row
    // 1 of 3 with neighbours above and below.
    auto table = scope.showTable(TableViewStyle::Grouped, std::make_shared<RowsSource>(std::vector<std::size_t>{1, 3}));
    auto single = std::dynamic_pointer_cast<F2TableViewCell>(table->cellForRow(IndexPath{0, 0}));
    auto middle = std::dynamic_pointer_cast<F2TableViewCell>(table->cellForRow(IndexPath{1, 1}));
    single->layoutIfNeeded();
    middle->layoutIfNeeded();
    EXPECT_EQ(single->backgroundImageView()->frame().x(), 45);
    // The inset of 45 applies on both sides of the 768-point table, leaving 678 for the
    // background.
    EXPECT_EQ(single->backgroundImageView()->frame().width(), 768 - 90);
    // Two empty images would compare equal, so the table's images are also checked for being
    // there.
    EXPECT_TRUE(table->cellBackgroundImage);
    EXPECT_EQ(single->backgroundImageView()->image(), table->cellBackgroundImage);
    EXPECT_EQ(middle->backgroundImageView()->image(), table->cellBackgroundImageMiddle);
    EXPECT_TRUE(table->cellBackgroundImageMiddle);
    EXPECT_EQ(middle->contentView()->frame().x(), 45);
}

// A list put into editing shows the themed three-bar grip on every row that can be moved, also on
// rows that come into view while editing.
TEST(F2TableViewCellTest, EditingShowsTheThemedReorderGrip) {
    for (bool pad : {false, true}) {
        TableScope scope(tables_test::tableOptions(pad));
        auto source = std::make_shared<MovableRows>(std::vector<std::size_t>{3});
        source->make = [](platform::ui::TableView&, const IndexPath& ip) {
            auto cell = F2TableViewCell::cellWithTitle("Watch list " + std::to_string(ip.row() + 1));
            // The platform shows a reorder control only for a cell that asks for it and a row its
            // data source lets move, so this flag and MovableRows are both needed.
            cell->setShowsReorderControl(true);
            return std::static_pointer_cast<platform::ui::TableViewCell>(cell);
        };
        auto table = scope.showTable(TableViewStyle::Plain, source);
        table->setEditing(true, false);
        // The grips are looked up only after a layout pass and a turn of the harness, when the
        // change to editing has taken effect.
        table->superview()->layoutIfNeeded();
        scope.harness().pump();
        const auto bars = platform::ui::Image::named("settings_three_bars");
        // Without this check a missing picture would make both sides of the comparison empty, and
        // the test would pass with no grip drawn.
        ASSERT_TRUE(bars);
        for (std::size_t r = 0; r < 3; ++r) {
            auto cell = std::dynamic_pointer_cast<F2TableViewCell>(table->cellForRow(IndexPath{0, r}));
            ASSERT_TRUE(cell) << r;
            auto grip = std::dynamic_pointer_cast<platform::ui::ImageView>(cell->reorderControl());
            ASSERT_TRUE(grip) << r;
            EXPECT_EQ(grip->image(), bars) << pad << " row " << r;
        }
        scope.harness().savePng(pad ? "tables-reorder-grip-pad" : "tables-reorder-grip-phone");
        // The table is still editing, so the cells loaded by this reload stand for rows that come
        // into view later; they must get the grip without a new setEditing call.
        table->reloadData();
        table->superview()->layoutIfNeeded();
        auto again = std::dynamic_pointer_cast<platform::ui::ImageView>(table->cellForRow(IndexPath{0, 1})->reorderControl());
        ASSERT_TRUE(again);
        EXPECT_EQ(again->image(), bars) << pad;
    }
}

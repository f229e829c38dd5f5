// The option cells of "Customize Home", made from its layout file.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/home/ui/Customize/F2HomeCenteredImageTableCell.h"
#include "src/home/ui/Customize/F2HomeWithBannerCell.h"
#include "src/tables/F2TableView/F2TableView.h"

namespace {
// Checks the two option cells and the centred image cell by loading or creating them directly,
// without the Customize screen around them. This delegate counts how often the banner cell reports
// a tap on its content row. Where geometry or rows are read, a layout call comes first.
struct Recorder : F2HomeWithBannerCellDelegate {
    int calls = 0;
    void homeBannerCellDidSelectMessageFolder(F2HomeWithBannerCell&) override { ++calls; }
};
}  // namespace

TEST(HomeOptionCell, LoadsFromItsLayoutAndShowsTheCheckboxOfItsState) {
    auto cell = F2HomeWithoutBannerCell::loadFromLayout();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "F2HomeWithoutBannerCell");
    EXPECT_TRUE(cell->preview() && cell->preview()->image());
    EXPECT_FALSE(cell->checked());
    // The image of the unchecked state is kept so that the checked one can be shown to differ from
    // it.
    const auto empty = cell->imageView()->image();
    cell->toggleChecked();
    EXPECT_TRUE(cell->checked());
    ASSERT_TRUE(cell->imageView()->image());
    EXPECT_NE(cell->imageView()->image(), empty);
    cell->setChecked(false);
    EXPECT_FALSE(cell->checked());
}

TEST(HomeOptionCell, BannerCellShowsItsContentRowAndReportsItsChoice) {
    auto cell = F2HomeWithBannerCell::loadFromLayout();
    ASSERT_TRUE(cell && cell->tableView());
    EXPECT_EQ(cell->reuseIdentifier(), "F2HomeWithBannerCell");
    auto& table = *cell->tableView();
    cell->setText("Top News");
    cell->setDetailText("World");
    // Both texts are set first and then carried into the table by one refresh; the layout call
    // lets the table take them up before it is read.
    cell->refresh();
    table.layoutIfNeeded();
    EXPECT_EQ(table.numberOfSections(), 1u);
    EXPECT_EQ(cell->titleForHeader(table, 0), std::optional<std::string>("Content"));
    // The row is asked of the cell itself, which serves as its table's data source.
    auto row = cell->cellForRow(table, platform::ui::IndexPath::forRow(0, 0));
    EXPECT_EQ(row->textLabel()->text(), "Top News");
    EXPECT_EQ(row->detailTextLabel()->text(), "World");

    table.tapRow(platform::ui::IndexPath::forRow(0, 0));  // no delegate: nothing happens
    auto recorder = std::make_shared<Recorder>();
    cell->setDelegate(recorder);
    table.tapRow(platform::ui::IndexPath::forRow(0, 0));
    // One call, not two: the tap made before the delegate was set is not delivered later.
    EXPECT_EQ(recorder->calls, 1);
}

TEST(HomeOptionCell, CentredCellCentresImageAndTextAsOneGroup) {
    auto cell = F2HomeCenteredImageTableCell::create("add");
    cell->textLabel()->setText("Add New");
    // 40 points leave little or no room for the group, which tests the layout when the left edge
    // may turn negative.
    for (const double width : {320.0, 379.0, 40.0}) {
        cell->setFrame({0, 0, width, 45});
        cell->layoutIfNeeded();
        const auto image = cell->imageView()->frame();
        const auto label = cell->textLabel()->frame();
        // The group is image, a gap of 7 and label, cut to whole points.
        const auto group = static_cast<long>(image.width() + label.width() + 7);
        // The left edge is cut to whole points as well. With a content width of 379 and a group of
        // 100, 139.5 becomes 139. The cast cuts towards zero, so -10.5 would become -10 and not
        // -11.
        const auto left = static_cast<long>((cell->contentView()->bounds().width() - static_cast<double>(group)) / 2);
        SCOPED_TRACE(width);
        ASSERT_TRUE(cell->imageView()->image());
        EXPECT_DOUBLE_EQ(image.x(), static_cast<double>(left));
        EXPECT_DOUBLE_EQ(label.x(), static_cast<double>(left) + image.width() + 7);
        // The exact middle of the 45 point row is 22.5. The label is centred there, while the
        // image is centred half a point higher.
        EXPECT_DOUBLE_EQ(cell->imageView()->center().y, 22.0);
        EXPECT_DOUBLE_EQ(cell->textLabel()->center().y, 22.5);
    }
}

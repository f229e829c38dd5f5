#include <gtest/gtest.h>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewRenderer.h"
#include "src/datagrid/gridview/F2GridColumn.h"
#include "src/datagrid/gridview/F2GridRow.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/datagrid/gridview/F2GridViewImageCell.h"
#include "testing/harness/ScreenHarness.h"

using platform::ui::Color;
using platform::ui::Rect;

TEST(GridViewCellTest, ContentViewIsInsetByTheBorderWidth) {
    testing_support::ScreenHarness harness;
    auto cell = F2GridViewCell::create("c");
    EXPECT_EQ(cell->frame(), (Rect{0, 0, 65, 45}));
    EXPECT_EQ(F2GridViewCell::cell()->frame(), (Rect{0, 0, 50, 45}));
    cell->setFrame({10, 10, 3, 45});
    EXPECT_EQ(cell->contentView()->frame(), (Rect{1, 1, 1, 43}));
    // Not wider than twice the border: the content view only follows by stretching, and keeps
    // the inset of the border it was placed with.
    cell->setFrame({0, 0, 100, 45});
    cell->setCellBorderWidth(2);
    cell->setFrame({0, 0, 4, 45});
    EXPECT_EQ(cell->contentView()->frame(), (Rect{1, 1, 2, 43}));
    cell->setFrame({0, 0, 5, 45});
    EXPECT_EQ(cell->contentView()->frame(), (Rect{2, 2, 1, 41})) << "wide enough: inset by the new border";
    cell->setCellBorderWidth(1);
    cell->setFrame({0, 0, 100, 20});
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->textLabel()->frame(), (Rect{5, 0, 88, 18}));
}

TEST(GridViewCellTest, BordersAreDrawnOnTheChosenSidesUnlessHighlighted) {
    testing_support::ScreenHarness harness;
    auto cell = F2GridViewCell::create({0, 0, 20, 10}, "c");
    cell->setCellBorderColor(Color::rgb(1, 0, 0));
    auto pixelRed = [&](int x, int y) {
        auto context = platform::ui::GraphicsContext::createBitmap({20, 10});
        cell->drawCellBorder(*context);
        auto pixel = context->makeImage()->pixel(x, y);
        return pixel.red > 0.5 && pixel.alpha > 0.5;
    };
    struct Case {
        unsigned border;
        bool left, right, top, bottom;
    };
    const Case cases[] = {
        {F2GridCellBorderNone, false, false, false, false},
        {F2GridCellBorderLeft | F2GridCellBorderRight | F2GridCellBorderBottom, true, true, false, true},
        {F2GridCellBorderTop, false, false, true, false},
    };
    for (const auto& c : cases) {
        cell->setCellBorder(c.border);
        EXPECT_EQ(pixelRed(0, 5), c.left) << c.border;
        EXPECT_EQ(pixelRed(19, 5), c.right) << c.border;
        EXPECT_EQ(pixelRed(10, 0), c.top) << c.border;
        EXPECT_EQ(pixelRed(10, 9), c.bottom) << c.border;
    }

    // As the cell draws itself: a highlighted cell draws no border (the selection's own
    // background is made clear here so that only the cell's drawing shows).
    cell->setCellBorder(F2GridCellBorderLeft);
    cell->selectedBackground()->setBackgroundColor(Color::clear());
    auto drawnRed = [&] {
        auto pixel = platform::ui::ViewRenderer::snapshot(*cell, 1)->pixel(0, 5);
        return pixel.red > 0.5 && pixel.alpha > 0.5;
    };
    EXPECT_TRUE(drawnRed());
    cell->setHighlighted(true, false);
    EXPECT_FALSE(drawnRed());
    cell->setHighlighted(false, false);
    EXPECT_TRUE(drawnRed());
}

TEST(GridViewCellTest, SelectionShowsAsHighlight) {
    testing_support::ScreenHarness harness;
    auto cell = F2GridViewCell::create("c");
    cell->setSelected(true);
    EXPECT_TRUE(cell->isHighlighted());
    EXPECT_EQ(cell->selectedBackground()->alpha(), 1);
    EXPECT_TRUE(cell->textLabel()->isHighlighted());
    cell->setHighlighted(false);
    EXPECT_TRUE(cell->isSelected());
    EXPECT_EQ(cell->selectedBackground()->alpha(), 0);
    cell->prepareForReuse();
    EXPECT_FALSE(cell->isSelected());

    // The accessibility value: set, else the text, else the label's text.
    cell->textLabel()->setText("label");
    EXPECT_EQ(cell->accessibilityValue(), "label");
    cell->setText("text");
    EXPECT_EQ(cell->accessibilityValue(), "text");
    cell->setAccessibilityValue("value");
    EXPECT_EQ(cell->accessibilityValue(), "value");
}

TEST(GridViewCellTest, AnImageCellTintsItsImageOnceWhileHighlighted) {
    testing_support::ScreenHarness harness;
    auto cell = F2GridViewImageCell::cell();
    EXPECT_EQ(cell->identifier(), "F2GridViewImageCell");
    auto given = platform::ui::Image::create(4, 4);
    cell->imageView()->setImage(platform::ui::Image::create(4, 4));
    cell->imageView()->setHighlightedImage(given);
    cell->setHighlightedOverlayColor(Color::rgb(0, 1, 0));
    cell->setHighlighted(true);
    EXPECT_EQ(cell->imageView()->highlightedImage(), given);
    EXPECT_TRUE(cell->imageView()->isHighlighted());
    cell->setHighlighted(false);
    cell->imageView()->setHighlightedImage(nullptr);
    cell->setHighlighted(true);
    EXPECT_NE(cell->imageView()->highlightedImage(), nullptr);
    cell->prepareForReuse();
    EXPECT_EQ(cell->imageView()->image(), nullptr);
    EXPECT_EQ(cell->imageView()->highlightedImage(), nullptr);
    EXPECT_EQ(cell->highlightedOverlayColor(), Color::black());
}

TEST(GridViewCellTest, FramesLinkTheirCells) {
    testing_support::ScreenHarness harness;
    F2GridRow row({0, 40, 300, 20});
    row.setNumber(3);
    F2GridColumn column;
    column.setNumber(2);
    auto a = F2GridViewCell::create("a");
    auto b = F2GridViewCell::create("b");
    auto c = F2GridViewCell::create("c");
    for (const auto& cell : {a, b, c}) row.addCell(cell);
    column.addCell(a);
    EXPECT_EQ(a->row(), &row);
    EXPECT_EQ(a->description(), "cell: 3 2");
    EXPECT_EQ(b->columnNumber(), 0u);
    // Cells are offered last added first.
    EXPECT_EQ(row.accessibilityElementAtIndex(0).view, c);
    EXPECT_EQ(row.accessibilityElementAtIndex(2).view, a);
    EXPECT_EQ(row.indexOfAccessibilityElement({a, nullptr}), 2u);
    EXPECT_EQ(row.indexOfAccessibilityElement({F2GridViewCell::create("x"), nullptr}), std::nullopt);
    // Removing a cell that is not on the frame touches nothing.
    F2GridRow other;
    other.removeCell(a);
    EXPECT_EQ(a->row(), &row);
    row.removeCell(a);
    EXPECT_EQ(a->row(), nullptr);
    EXPECT_EQ(a->column(), &column);
    EXPECT_EQ(row.cells().size(), 2u);

    row.setRight(100);
    EXPECT_EQ(row.left(), -200);
    EXPECT_EQ(row.width(), 300);
    row.setBottom(100);
    EXPECT_EQ(row.top(), 80);
    EXPECT_EQ(row.description(), "(Row 3) w:300.000000 h:20.000000 x:-200.000000 y:80.000000");
    EXPECT_EQ(column.description(), "(Col 2)");
    EXPECT_EQ(column.accessibilityIdentifier(), "Column");
}

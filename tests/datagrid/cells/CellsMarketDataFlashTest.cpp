// The market data cell's flash: which changes flash in rise, fall or white colours, the hold
// from the seeded random source, overlapping flashes, and what a reuse keeps.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "platform/ui/Layer.h"
#include "src/datagrid/cells/F2FlashRandom.h"
#include "src/datagrid/cells/F2MarketCellContentLayer.h"
#include "src/datagrid/cells/F2MarketDataGridCell.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::Color;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string hex(const std::optional<Color>& color) { return color ? UIColorF2Theme::hexString(*color) : "none"; }

// What the cell shows now: "rise", "fall", "white" or "plain".
std::string flashShown(const F2MarketDataGridCell& cell) {
    const std::string text = hex(cell.cellTextColor());
    const std::string background = hex(cell.backgroundColor());
    if (text == "#7eca09" && background == "#124d13") return "rise";
    if (text == "#ff211e" && background == "#741919") return "fall";
    if (text == "#ffffff" && background == "#101010") return "white";
    return "plain";
}

std::shared_ptr<DataCell> dataCell(Column::Type type, const std::string& text, double value) {
    auto cell = DataCell::createDataCell();
    cell->setType(type);
    cell->setDisplayString(text);
    cell->setNumericValue(value);
    return cell;
}

class CellsMarketDataFlashTest : public ::testing::Test {
protected:
    void SetUp() override {
        cell_ = F2MarketDataGridCell::cell();
        resetColours();
    }
    void resetColours() {
        cell_->setBackgroundColor(Color::hex(0x101010));
        cell_->setCellTextColor(UIColorF2Theme::F2amber());
    }
    // Lets every pending restore run.
    void settle() { harness_.advance(1.0); }

    testing_support::ScreenHarness harness_;
    std::shared_ptr<F2MarketDataGridCell> cell_;
};

TEST_F(CellsMarketDataFlashTest, ServerValuesFlashByTypeAndTextChange) {
    struct Case {
        const char* why;
        Column::Type type;
        std::string before;
        double beforeValue;
        std::string after;
        double afterValue;
        std::string flash;
    };
    const Case cases[] = {
        {"same text never flashes", Column::CHANGE, "+1.00", 1.0, "+1.00", 2.0, "plain"},
        {"change rising", Column::CHANGE, "+1.00", 1.0, "+1.50", 1.5, "rise"},
        {"change falling", Column::CHANGE, "+1.50", 1.5, "+1.00", 1.0, "fall"},
        {"change to zero has no direction", Column::CHANGE, "+1.00", 1.0, "0.00", 0.0, "white"},
        {"negative change falling", Column::NEGATIVE_CHANGE, "-1.00", -1.0, "-2.00", -2.0, "fall"},
        {"unsigned price flashes white", Column::PRICE, "1.20", 1.2, "1.25", 1.25, "white"},
        {"signed price flashes in colour", Column::PRICE, "+1.20", 1.2, "+1.25", 1.25, "rise"},
        {"signed real falling", Column::REAL, "-0.10", -0.1, "-0.20", -0.2, "fall"},
        {"time flashes white", Column::TIME, "10:00", 1.0, "10:01", 2.0, "white"},
        {"no known past counts as a rise", Column::CHANGE, "", kNaN, "+1.00", 1.0, "rise"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        cell_->prepareForReuse();
        resetColours();
        if (!c.before.empty()) cell_->showData(dataCell(c.type, c.before, c.beforeValue), false);
        EXPECT_EQ(flashShown(*cell_), "plain");
        cell_->showData(dataCell(c.type, c.after, c.afterValue), true);
        EXPECT_EQ(flashShown(*cell_), c.flash);
        EXPECT_EQ(cell_->contentLayer()->text(), c.after);
        EXPECT_EQ(cell_->numericValue(), c.afterValue);
        settle();
    }
}

TEST_F(CellsMarketDataFlashTest, CallerValuesFlashOnlyForAChangedNumber) {
    struct Case {
        const char* why;
        std::string before;
        double beforeValue;
        std::string after;
        double afterValue;
        std::string flash;
    };
    const Case cases[] = {
        {"equal values, other text", "5", 5, "5.0", 5, "plain"},
        {"up", "5", 5, "6", 6, "rise"},
        {"down", "5", 5, "4", 4, "fall"},
        {"to NaN with a new text", "5", 5, "n/a", kNaN, "white"},
        {"to NaN with the same text", "5", 5, "5", kNaN, "plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        cell_->prepareForReuse();
        resetColours();
        cell_->showText(c.before, UIColorF2Theme::F2amber(), c.beforeValue, false);
        cell_->showText(c.after, UIColorF2Theme::F2amber(), c.afterValue, true);
        EXPECT_EQ(flashShown(*cell_), c.flash);
        EXPECT_EQ(cell_->text(), c.after) << "the base cell's value follows";
        settle();
    }
}

TEST_F(CellsMarketDataFlashTest, FlashHoldsForTheSeededRandomTimeThenFadesBack) {
    F2FlashRandom::seed(1234);
    std::minstd_rand expected(1234);
    const double hold = 0.33333 + 0.3 * (static_cast<double>(expected()) / 2147483647.0);

    cell_->showText("5", UIColorF2Theme::F2amber(), 5.0, false);
    cell_->showText("6", UIColorF2Theme::F2amber(), 6.0, true);
    EXPECT_EQ(flashShown(*cell_), "rise");
    EXPECT_TRUE(cell_->layer()->animationForKey("fade"));
    harness_.advance(hold - 0.01);
    EXPECT_EQ(flashShown(*cell_), "rise") << "still holding";
    harness_.advance(0.02);
    EXPECT_EQ(flashShown(*cell_), "plain");
    EXPECT_EQ(hex(cell_->cellTextColor()), "#ff9f0f") << "the colour from before the flash";
    EXPECT_EQ(hex(cell_->backgroundColor()), "#101010");
    EXPECT_FALSE(cell_->originalTextColor());
}

TEST_F(CellsMarketDataFlashTest, OverlappingFlashesReturnToTheColoursBeforeTheFirst) {
    F2FlashRandom::seed(99);
    std::minstd_rand expected(99);
    const double hold1 = 0.33333 + 0.3 * (static_cast<double>(expected()) / 2147483647.0);
    const double hold2 = 0.33333 + 0.3 * (static_cast<double>(expected()) / 2147483647.0);
    ASSERT_LT(hold1 + 0.01, 0.1 + hold2) << "the second restore is still pending after the first";

    cell_->showText("5", UIColorF2Theme::F2amber(), 5.0, false);
    cell_->showText("6", UIColorF2Theme::F2amber(), 6.0, true);
    harness_.advance(0.1);
    cell_->showText("4", UIColorF2Theme::F2amber(), 4.0, true);
    EXPECT_EQ(flashShown(*cell_), "fall");
    harness_.advance(hold1 + 0.01 - 0.1);
    EXPECT_EQ(flashShown(*cell_), "plain");
    EXPECT_EQ(hex(cell_->backgroundColor()), "#101010");
    EXPECT_EQ(hex(cell_->cellTextColor()), "#ff9f0f");
    cell_->setCellTextColor(UIColorF2Theme::F2green());
    harness_.advance(1.0);
    EXPECT_EQ(hex(cell_->cellTextColor()), "#7eca09") << "the second restore finds nothing to put back";
}

TEST_F(CellsMarketDataFlashTest, ColoursHeldDuringAFlashCanBeReplacedBeforeItsRestore) {
    cell_->showText("5", UIColorF2Theme::F2amber(), 5.0, false);
    cell_->showText("6", UIColorF2Theme::F2amber(), 6.0, true);
    ASSERT_EQ(flashShown(*cell_), "rise");
    cell_->setOriginalBackgroundColor(std::optional<Color>(Color::hex(0x202020)));
    cell_->setOriginalTextColor(std::optional<Color>(UIColorF2Theme::F2white()));
    EXPECT_EQ(flashShown(*cell_), "rise") << "the flash itself is left alone";
    settle();
    EXPECT_EQ(hex(cell_->backgroundColor()), "#202020");
    EXPECT_EQ(hex(cell_->cellTextColor()), "#ffffff");
    EXPECT_FALSE(cell_->originalBackgroundColor());
}

TEST_F(CellsMarketDataFlashTest, FlashWithoutBackgroundKeepsItAndReuseKeepsOnlyTheFont) {
    cell_->flashBackgroundColor(std::nullopt, UIColorF2Theme::F2white());
    EXPECT_EQ(hex(cell_->backgroundColor()), "#101010");
    EXPECT_EQ(hex(cell_->cellTextColor()), "#ffffff");

    const auto font = platform::ui::Font::systemFont(13);
    cell_->setFont(font);
    cell_->setContentAlignment(platform::ui::TextAlignment::Right);
    cell_->setPaddingHorizontalLeft(7);
    cell_->showText("1.00", UIColorF2Theme::F2amber(), 1.0, false);
    auto before = cell_->contentLayer();
    cell_->prepareForReuse();
    EXPECT_NE(cell_->contentLayer(), before) << "a new layer";
    EXPECT_EQ(before->superlayer(), nullptr);
    EXPECT_EQ(cell_->contentLayer()->superlayer().get(), cell_->contentView()->layer().get());
    EXPECT_EQ(cell_->font(), font);
    EXPECT_EQ(cell_->cellTextColor(), std::nullopt);
    EXPECT_EQ(cell_->contentAlignment(), platform::ui::TextAlignment::Left);
    EXPECT_EQ(cell_->contentLayer()->text(), std::nullopt);
    EXPECT_EQ(cell_->contentLayer()->paddingHorizontalLeft(), 0.0);
    EXPECT_TRUE(std::isnan(cell_->numericValue()));
    EXPECT_FALSE(cell_->originalTextColor()) << "held colours let go";
    EXPECT_EQ(cell_->paddingImageRight(), 5.0);
    harness_.advance(1.0);
    EXPECT_EQ(cell_->cellTextColor(), std::nullopt) << "a restore after reuse does nothing";
}

}  // namespace

// The column widths a market data source keeps from reply to reply (only changed cells measured
// again) against measuring every cell afresh, through random replies: figures moving, the widest
// cell growing and shrinking, words among the figures, rows added and dropped, sorting that moves
// rows of different widths into each other's places. And the text size cache under them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "src/datagrid/gridview/F2GridTextSizes.h"
#include "src/datagrid/gridview/F2GridUI.h"
#include "src/datagrid/market/F2MarketDataSource.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/datagrid/MarketTestSupport.h"

namespace {

using market_test::deliverView;
using market_test::FixtureCell;
using market_test::FixtureGroup;
using market_test::FixtureTable;
using market_test::fixtureView;

std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Random cell texts of the kinds a monitor shows, now and then a word or a very wide figure.
class RandomTexts {
public:
    explicit RandomTexts(unsigned seed) : random_(seed) {}

    std::string text(std::size_t column) {
        const int pick = below(100);
        if (pick < 3) return words_[static_cast<std::size_t>(below(static_cast<int>(words_.size())))];
        if (pick < 5) return formatted("%.2f", 1e7 + below(1000000));  // wider than the rest
        const double value = std::uniform_real_distribution<double>(-500, 20000)(random_);
        switch (column % 5) {
            case 0: return "S" + std::to_string(below(3000)) + " US Equity";
            case 1: return formatted("%.2f", std::abs(value));
            case 2: return formatted("%+.2f", value / 100);
            case 3: return formatted("%+.2f%%", value / 1000);
            default: {
                char clock[16];
                const int seconds = below(86400);
                std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
                return clock;
            }
        }
    }
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

private:
    std::mt19937 random_;
    std::vector<std::string> words_ = {"N/A", "Halted", "Suspended trading", "", "WWW", "1/2", "(3.50)", "- -"};
};

class MarketCellSizesTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>();
        source_ = F2MarketDataSource::create("FIXTURE", 117, {});
        harness_->pump();  // the offline first load fails: nothing in place
    }
    void TearDown() override {
        source_.reset();
        harness_.reset();
    }

    // What measuring every cell of the column gives, as the sizes were worked out before any
    // were kept: the widest and tallest text rounded up, the header title's width at least.
    platform::ui::Size fullMeasure(std::size_t column) const {
        double width = 0;
        double height = 0;
        for (const auto& list : source_->rows()) {
            for (const auto& row : list) {
                if (column >= static_cast<std::size_t>(row->dataCellCount())) continue;
                const auto size = F2GridUI::sizeWithFont(source_->fontForColumn(column),
                                                         row->dataCellAt(static_cast<int>(column))->displayString());
                width = std::max(width, std::ceil(size.width));
                height = std::max(height, std::ceil(size.height));
            }
        }
        const auto headerRows = source_->numberOfHeaderRows().value_or(0);
        if (headerRows > 0) width = std::max(width, source_->realWidthForHeaderColumn(column, headerRows - 1));
        return {width, height};
    }

    void expectFullMeasure(const std::string& when) const {
        SCOPED_TRACE(when);
        for (std::size_t column = 0; column < 7; ++column) {
            const auto kept = source_->calculateRealSizeForColumn(column);
            const auto full = fullMeasure(column);
            EXPECT_EQ(kept.width, full.width) << "column " << column;
            EXPECT_EQ(kept.height, full.height) << "column " << column;
        }
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<F2MarketDataSource> source_;
};

TEST_F(MarketCellSizesTest, KeptSizesEqualAFullMeasureThroughRandomReplies) {
    RandomTexts random(20261229);
    // Two tables of five and three columns; the first in two groups whose sizes change at times.
    const std::vector<Column::Type> wide = {Column::SECURITY, Column::PRICE, Column::CHANGE, Column::CHANGE, Column::TIME};
    const std::vector<Column::Type> narrow = {Column::SECURITY, Column::PRICE, Column::CHANGE};
    std::vector<std::vector<std::string>> first(24, std::vector<std::string>(5));
    std::vector<std::vector<std::string>> second(9, std::vector<std::string>(3));
    for (auto* table : {&first, &second}) {
        for (auto& row : *table) {
            for (std::size_t column = 0; column < row.size(); ++column) row[column] = random.text(column);
        }
    }
    const auto toTable = [](const std::vector<std::vector<std::string>>& texts, std::vector<Column::Type> types,
                            std::vector<FixtureGroup> groups) {
        FixtureTable table{std::move(types), {}, std::move(groups), {}};
        for (const auto& row : texts) {
            std::vector<FixtureCell> cells;
            for (std::size_t column = 0; column < row.size(); ++column) {
                cells.push_back({row[column], static_cast<double>(row[column].size()) * (column % 2 ? 1 : -1)});
            }
            table.rows.push_back(std::move(cells));
        }
        return table;
    };

    for (int step = 0; step < 60; ++step) {
        // About half the cells change, as in a live monitor.
        for (auto* table : {&first, &second}) {
            for (auto& row : *table) {
                for (std::size_t column = 0; column < row.size(); ++column) {
                    if (random.below(2) == 0) row[column] = random.text(column);
                }
            }
        }
        if (step % 11 == 5) first.pop_back();                                     // a row fewer
        if (step % 11 == 8) first.push_back(std::vector<std::string>(5, "7.5"));  // and back
        const int split = step % 9 == 4 ? 10 : 12;
        const auto groups = std::vector<FixtureGroup>{{"One", "", 0, split}, {"Two", "", split, 24 - split}};
        if (step == 20) {
            GridSortOptions options;
            options.sortColumn = 1;
            options.sortOption = GridSortOptionAllRows;
            options.sortType = GridSortTypeRelativeDescending;
            source_->setSortOptions(options);  // rows of both tables now share places
            expectFullMeasure("sorted at once");
        }
        if (step == 40) source_->setSortOptions(GridSortOptions{});
        deliverView(*source_->rawData(), fixtureView({toTable(first, wide, groups), toTable(second, narrow, {})}),
                    1000 + step);
        expectFullMeasure("reply " + std::to_string(step));
        if (HasFailure()) return;
    }
}

TEST_F(MarketCellSizesTest, FiguresOfAShapeAlreadyMeasuredAreNotLaidOutAgain) {
    const auto font = source_->fontForColumn(1);
    F2GridTextSizes sizes(font);
    RandomTexts random(7);
    // Every text measures as the grid's own measure does, figures, words and long texts alike.
    std::vector<std::string> texts = {"12.34", "98.76", "+0.05%", "-1,234.50", "12:34:56", "N/A", "Suspended",
                                      "1e5",   "",      " 7 ",    std::string(80, '9')};
    for (int i = 0; i < 200; ++i) texts.push_back(random.text(static_cast<std::size_t>(i)));
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(sizes.sizeOf(text), F2GridUI::sizeWithFont(font, text));
    }
    // The figures of one shape: one layout for all of them.
    const auto before = sizes.measuredCount();
    for (int i = 0; i < 300; ++i) sizes.sizeOf(formatted("%.2f", 1000 + random.below(9000) + random.below(100) / 100.0));
    EXPECT_LE(sizes.measuredCount() - before, 1u);
    EXPECT_TRUE(sizes.measuresAlike("12.34", "98.70"));
    EXPECT_FALSE(sizes.measuresAlike("12.34", "123.4"));
    EXPECT_FALSE(sizes.measuresAlike("N/A", "N/B"));  // words are not read by shape
    EXPECT_FALSE(sizes.remembersByShape("12 US Equity"));
}

}  // namespace

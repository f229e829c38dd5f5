// The consensus model: six dated series merged into one node per common date with valid values,
// and the price range the chart must cover.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "src/analysts/F2ANRDataChartModel.h"

namespace {

using platform::Value;

// One field of the input: its id, its dates and its values, paired by index. Nothing makes the two
// vectors equally long, which the short value array case uses. Dates are Values rather than
// numbers so that a case can give them as integers or as text. six() builds the usual set of
// these, fieldData() turns them into the model's input, and daysOf() reads back which dates became
// nodes.
struct Series {
    std::string id;
    std::vector<Value> dates;
    std::vector<double> values;
};

// Copies the series as they come: order, repeated ids, empty arrays and unequal lengths all reach
// the model, since the cases below depend on them.
Value fieldData(const std::vector<Series>& all) {
    Value out = Value::array();
    for (const auto& s : all) {
        Value dates = Value::array(), values = Value::array();
        for (const auto& d : s.dates) dates.append(d);
        for (double v : s.values) values.append(Value(v));
        out.append(Value::dictionary({{"fieldId", Value(s.id)}, {"date", dates}, {"value", values}}));
    }
    return out;
}

// The numbers are not checked as dates, so 20141345 passes through and it is left to the model to
// drop it.
std::vector<Value> days(std::initializer_list<int> numbers) {
    std::vector<Value> out;
    for (int n : numbers) out.emplace_back(n);
    return out;
}

// Price, target, total, buys, holds, sells over the same dates.
std::vector<Series> six(const std::vector<Value>& dates, std::vector<double> price, std::vector<double> target,
                        std::vector<double> total, std::vector<double> buy, std::vector<double> hold, std::vector<double> sell) {
    // The tests index into this order: 0 is the price, 1 the target, 2 the total, 3 to 5 the buys,
    // holds and sells. Moving an entry would change which field the missing, swapped and shortened
    // cases touch.
    return {{"PR005", dates, price}, {"BE090", dates, target}, {"EE202", dates, total},
            {"EE203", dates, buy},   {"EE204", dates, hold},   {"EE205", dates, sell}};
}

// Formats in the local zone because the model's dates are local midnights; the fixed locale keeps
// the digits and year independent of the user's settings. The time is included so that a test can
// check for 00:00.
std::string day(platform::Date date) {
    auto formatter = platform::text::DateFormatter::create();
    formatter->setLocale(platform::text::Locale::posix());
    formatter->setTimeZone(platform::text::TimeZone::local());
    formatter->setDateFormat("yyyyMMdd HH:mm");
    return formatter->string(date);
}

// Keeps the first 8 characters of day(), the yyyyMMdd part, in node order with single spaces
// between. No nodes give an empty string, which the cases use to mean that nothing was merged.
std::string daysOf(const F2ANRDataChartModel& model) {
    std::string out;
    for (const auto& node : model.nodes()) out += (out.empty() ? "" : " ") + day(node.date).substr(0, 8);
    return out;
}

// Divides in single precision and widens afterwards, as the expected shares need: 6 / 10 becomes
// about 0.600000024, so the result is about 60.0000024 and not 60. Dividing in double would break
// the exact comparisons below.
double percent(float count, float total) { return static_cast<double>(count / total) * 100.0; }

TEST(ANRConsensusModelTest, MergeCases) {
    const auto d3 = days({20140103, 20140110, 20140117});
    const auto valid = six(d3, {50, 51, 52}, {60, 61, 62}, {10, 10, 10}, {6, 6, 6}, {3, 3, 3}, {1, 1, 1});
    struct Case {
        const char* name;
        std::vector<Series> input;
        std::string days;
    };
    // In the partial overlap, 3 January lacks BE090 and EE204, 10 January lacks EE202, EE204 and
    // EE205, and 31 January is in EE205 alone. That leaves 17 and 24 January, the two dates found
    // in all six series.
    std::vector<Case> cases{
        {"three common dates", valid, "20140103 20140110 20140117"},
        {"partial overlap", {{"PR005", days({20140103, 20140110, 20140117, 20140124}), {50, 51, 52, 53}},
                             {"BE090", days({20140110, 20140117, 20140124}), {60, 61, 62}},
                             {"EE202", days({20140103, 20140117, 20140124}), {10, 10, 10}},
                             {"EE203", days({20140103, 20140110, 20140117, 20140124}), {6, 6, 6, 6}},
                             {"EE204", days({20140117, 20140124}), {3, 3}},
                             {"EE205", days({20140103, 20140117, 20140124, 20140131}), {1, 1, 1, 1}}},
         "20140117 20140124"},
        {"negative price dropped", six(d3, {50, -1, 52}, {60, 61, 62}, {10, 10, 10}, {6, 6, 6}, {3, 3, 3}, {1, 1, 1}), "20140103 20140117"},
        {"negative target dropped", six(d3, {50, 51, 52}, {60, 61, -62}, {10, 10, 10}, {6, 6, 6}, {3, 3, 3}, {1, 1, 1}), "20140103 20140110"},
        {"negative count dropped", six(d3, {50, 51, 52}, {60, 61, 62}, {10, 10, 10}, {6, 6, 6}, {-3, 3, 3}, {1, 1, 1}), "20140110 20140117"},
        {"negative total dropped", six(d3, {50, 51, 52}, {60, 61, 62}, {10, -10, 10}, {6, 6, 6}, {3, 3, 3}, {1, 1, 1}), "20140103 20140117"},
        {"a missing field", {valid[0], valid[1], valid[2], valid[3], valid[4]}, ""},
        {"an empty field", {valid[0], valid[1], valid[2], valid[3], valid[4], {"EE205", {}, {}}}, ""},
        {"dates as text", six({Value("20140103"), Value("20140110")}, {50, 51}, {60, 61}, {10, 10}, {6, 6}, {3, 3}, {1, 1}),
         "20140103 20140110"},
        {"a day that does not exist", six(days({20140103, 20141345}), {50, 51}, {60, 61}, {10, 10}, {6, 6}, {3, 3}, {1, 1}), "20140103"},
    };
    // Extra fields, the six in another order, and a field given twice (the later holds).
    auto shuffled = valid;
    // Price and sells change places, so a model that went by position instead of by fieldId would
    // mix them up.
    std::swap(shuffled[0], shuffled[5]);
    shuffled.insert(shuffled.begin() + 2, Series{"PR296", d3, {1, 2, 3}});
    // The repeated target goes in front and is negative throughout. Were the first one to hold,
    // all three dates would be dropped, so the expected three days prove that the later one wins.
    shuffled.insert(shuffled.begin(), Series{"BE090", d3, {-1, -1, -1}});
    cases.push_back({"extra, shuffled and repeated fields", shuffled, "20140103 20140110 20140117"});
    // Dates and values of different lengths: read up to the shorter end.
    auto uneven = valid;
    // Index 1 is the target: three dates but now two values. 20140117 is left without a target and
    // drops out, although the other five series still have it.
    uneven[1].values.pop_back();
    cases.push_back({"a short value array", uneven, "20140103 20140110"});

    for (const auto& c : cases) {
        F2ANRDataChartModel model;
        model.initFromModel(fieldData(c.input));
        // Holds for the cases without nodes too: filled means that the model was given data, not
        // that something was merged.
        EXPECT_TRUE(model.isFilled());
        EXPECT_EQ(daysOf(model), c.days) << c.name;
        // With no nodes the range keeps its starting ends, the minimum far above the maximum. Code
        // that scales a chart must therefore look at the nodes before it uses the range.
        if (c.days.empty()) {
            EXPECT_EQ(model.minValue(), 1.7976931348623157e308) << c.name;
            EXPECT_EQ(model.maxValue(), 2.2250738585072014e-308) << c.name;
        }
    }
}

TEST(ANRConsensusModelTest, NodeValuesInSinglePrecisionAndTheRange) {
    F2ANRDataChartModel model;
    // Before the first fill the minimum is 0, unlike the huge value that a fill without nodes
    // leaves.
    EXPECT_FALSE(model.isFilled());
    EXPECT_EQ(model.minValue(), 0);
    const auto dates = days({20140103, 20140110, 20140117, 20140124});
    // Read down the columns for one date: 10 January has price 48.3, target 58, total 7.9, buys 7,
    // holds 0 and sells 0.5.
    model.initFromModel(fieldData(six(dates, {50, 48.3, 55, 40}, {60, 58, 90, 30}, {10, 7.9, 0, 20}, {6, 7, 3, 5}, {3, 0, 2, 5}, {1, 0.5, 1, 10})));
    ASSERT_EQ(model.nodes().size(), 4u);
    const auto& first = model.nodes()[0];
    EXPECT_EQ(day(first.date), "20140103 00:00");  // local midnight
    EXPECT_EQ(first.price, 50);
    EXPECT_EQ(first.targetPrice, 60);
    EXPECT_EQ(first.priceSpread, 10);
    EXPECT_EQ(first.recommendation.buyPercentage, percent(6, 10));  // the single-precision 0.6, times 100
    EXPECT_NE(first.recommendation.buyPercentage, 60.0);
    EXPECT_EQ(first.recommendation.holdPercentage, percent(3, 10));
    EXPECT_EQ(first.recommendation.sellPercentage, percent(1, 10));
    const auto& second = model.nodes()[1];
    // 48.3 has no exact binary form, so its trip through float shows: about 48.2999992 comes back.
    // A price such as 50 would look the same either way.
    EXPECT_EQ(second.price, static_cast<double>(48.3f));
    EXPECT_EQ(second.recommendation.buyPercentage, 100.0);  // a total of 7.9 counts 7
    // The total is cut to a whole number but the count is not: 0.5 / 7 gives about 7.14, where a
    // truncated count would give 0.
    EXPECT_EQ(second.recommendation.sellPercentage, percent(0.5f, 7));
    // A total of 0: the date keeps its prices, with shares of 0.
    const auto& third = model.nodes()[2];
    // Dividing by this total would give no usable share, so the shares are set to 0 and the date
    // stays for its prices.
    EXPECT_EQ(third.targetPrice, 90);
    EXPECT_EQ(third.recommendation.buyPercentage, 0);
    EXPECT_EQ(third.recommendation.holdPercentage, 0);
    // The price above the target: a negative spread.
    EXPECT_EQ(model.nodes()[3].priceSpread, -10);
    // The range covers targets as well as prices.
    EXPECT_EQ(model.minValue(), 30);
    // Both ends come from targets here: 30 on the fourth date, whose price is 40, and 90 on the
    // third, whose price is 55. Prices alone would give 40 to 55.
    EXPECT_EQ(model.maxValue(), 90);
    // Filling again starts afresh.
    model.initFromModel(Value::array());
    EXPECT_TRUE(model.nodes().empty());
    // The earlier maximum of 90 must not survive the second fill, or an old range would stay with
    // an empty chart.
    EXPECT_EQ(model.maxValue(), 2.2250738585072014e-308);
}

// The total is truncated toward zero before it is judged: a total between -1 and 0 counts as 0
// and keeps its date (with shares of 0); -1 itself is below 0 and drops it.
TEST(ANRConsensusModelTest, ATotalBetweenMinusOneAndZeroKeepsItsDate) {
    const auto d3 = days({20140103, 20140110, 20140117});
    F2ANRDataChartModel model;
    // The totals come out as 10, 0 and -1 once truncated, so the third date is the one to go.
    model.initFromModel(fieldData(six(d3, {50, 51, 52}, {60, 61, 62}, {10, -0.5, -1}, {6, 6, 6}, {3, 3, 3}, {1, 1, 1})));
    EXPECT_EQ(daysOf(model), "20140103 20140110");
    ASSERT_EQ(model.nodes().size(), 2u);
    EXPECT_EQ(model.nodes()[1].price, 51);
    // Left untruncated, 6 buys over -0.5 would be a share of -1200; the truncated total of 0 takes
    // the path that sets the shares to 0.
    EXPECT_EQ(model.nodes()[1].recommendation.buyPercentage, 0);
}

}  // namespace

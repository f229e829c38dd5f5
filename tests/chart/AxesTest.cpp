// Axes, legends and formatters: padded ranges and ticks, tags, the legend grid and sort order,
// labeller choice, number and date texts, and the chart time locale.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/text/TimeZone.h"
#include "src/chart/axes/DateTimeAxis.h"
#include "src/chart/axes/PriceTag.h"
#include "src/chart/formatters/ChartTimeLocale.h"
#include "src/chart/formatters/DateTime.h"
#include "src/chart/formatters/DateTimeFormatter.h"
#include "src/chart/formatters/NumberFormatter.h"
#include "src/chart/legends/LegendAxis.h"
#include "src/chart/legends/LegendCell.h"
#include "src/chart/plots/Line.h"
#include "testing/support/TempDir.h"
#include "tests/chart/ChartTestSupport.h"

namespace chart_test {
namespace {

using namespace Kestrolan::Mobile::Util;

// A value axis over exactly the range given (no padding), to check the tick rules.
class BareValueAxis : public ValueAxis {
public:
    // The base constructor pads the range it is given, so it gets a throwaway range of 0 to 1, and
    // the real limits are written over the padded ones afterwards. The tests set the area on the
    // finished axis, so the ticks come from these limits.
    BareValueAxis(Orientation o, double minimum, double maximum) : ValueAxis(o, Font(), 1, 0, 1, true) {
        minimum_ = minimum;
        maximum_ = maximum;
    }
};

// The separator goes in only once there is text, so an empty list gives an empty string. The tick
// case with the range 5 to 5 compares against that to say that no tick is made.
std::string Joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& t : texts) out += (out.empty() ? "" : " ") + t;
    return out;
}

TEST(ChartAxes, ValueAxisPadsItsRange) {
    struct Case {
        double minimum, maximum;
        bool allowNegative;
        double paddedMinimum, paddedMaximum;
    };
    // Each side is padded by 5% of the span: 10 to 110 spans 100 and becomes 5 to 115. Where
    // negatives are not allowed and the padding would pass below zero, the minimum stays as given
    // and is not moved to 0: 2 to 102 keeps its 2, but becomes -3 when negatives are allowed.
    const Case cases[] = {{0, 100, false, 0, 105}, {10, 110, false, 5, 115}, {2, 102, true, -3, 107},
                          {2, 102, false, 2, 107}, {100, 1000, false, 55, 1045}, {0, 1000, false, 0, 1050}};
    for (const auto& c : cases) {
        ValueAxis axis(Axis::Right, Font(), 1, c.minimum, c.maximum, c.allowNegative);
        EXPECT_DOUBLE_EQ(axis.GetMinimum(), c.paddedMinimum) << c.minimum << " " << c.maximum;
        EXPECT_DOUBLE_EQ(axis.GetMaximum(), c.paddedMaximum) << c.minimum << " " << c.maximum;
    }
}

TEST(ChartAxes, TickStepsAndLabels) {
    // Font total height 14: an area 140 high has room for 5 ticks, 112 for 4.
    struct Case {
        double minimum, maximum;
        float height;
        const char* labels;
    };
    // The labels of one axis share a suffix and a number of decimals, zero included ("0.0k"). For
    // 0 to 105 the step is 50, since steps of 20 would need six ticks where five fit. A larger
    // range can show fewer labels: at height 112, 45000 is cut in steps of 20k but 50000 in steps
    // of 50k. An empty range has no ticks.
    const Case cases[] = {
        {0, 105, 140, "0 50 100"},
        {1.0, 1.1, 140, "1.00 1.05 1.10"},
        {0, 3000000, 112, "0M 1M 2M 3M"},
        {0, 1500, 140, "0.0k 0.5k 1.0k 1.5k"},
        {0, 50000, 112, "0k 50k"},
        {0, 45000, 112, "0k 20k 40k"},
        {0, 1000000, 140, "0M 1M"},
        {0.9, 1.3, 140, "0.9 1.0 1.1 1.2 1.3"},
        {5, 5, 140, ""},
    };
    for (const auto& c : cases) {
        BareValueAxis axis(Axis::Right, c.minimum, c.maximum);
        // The far edges of an area are its last pixels, so an area 140 high runs from 0 to 139.
        axis.SetArea(Rectangle(0, 0, 39, c.height - 1));
        EXPECT_EQ(Joined(axis.GetTickLabels()), c.labels) << c.minimum << "..." << c.maximum;
    }
    BareValueAxis axis(Axis::Right, 0, 105);
    axis.SetView(Rectangle(0, 0, 39, 139));
    axis.SetArea(Rectangle(0, 0, 39, 139));
    ASSERT_EQ(axis.GetTickPositions().size(), 3u);
    // 105 units over 140 pixels are 1.33 pixels a unit, which puts the tick of 50 at 66.67.
    EXPECT_FLOAT_EQ(axis.GetTickPositions()[1], 50 * (140.0f / 105));
    // The widest label, "100", has three characters of 6, with 6 more on each side: 30.
    EXPECT_EQ(axis.GetPreferredWidth(), 6 + 3 * 6 + 6);
    for (auto o : {Axis::Left, Axis::Right}) {
        BareValueAxis side(o, 0, 105);
        side.SetArea(Rectangle(0, 0, 39, 139));
        side.SetView(Rectangle(0, 0, 39, 139));
        RecordingRenderer r;
        side.Render(r);
        const auto texts = r.Only("DrawString '50'");
        ASSERT_EQ(texts.size(), 1u);
        // On a left axis the text ends 6 before the far edge: 39 - 6 - 12 = 21. On a right axis it
        // starts 6 from the near edge. The 18 characters compared end just after x, and the space
        // after the 6 keeps a value such as 60 from matching.
        EXPECT_EQ(texts[0].substr(0, 18), o == Axis::Left ? "DrawString '50' 21" : "DrawString '50' 6 ");
    }
}

TEST(ChartAxes, ContainersPaddingAndDateTags) {
    PaddingAxis padding(Axis::Bottom, 10);
    // A padding axis takes up room only across its own direction: a bottom axis has height and no
    // width.
    EXPECT_EQ(padding.GetPreferredHeight(), 10);
    EXPECT_EQ(padding.GetPreferredWidth(), 0);
    MultipleAxisAxis container(Axis::Right);
    auto inner = std::make_shared<PaddingAxis>(Axis::Right, 40);
    auto second = std::make_shared<PaddingAxis>(Axis::Right, 55);
    container.AddAxis(inner);
    container.AddAxis(second);
    EXPECT_EQ(container.GetPreferredWidth(), 95);
    // The container is 95 wide, from 100 to 194. The first axis takes 40 of it, 100 to 139, so the
    // second starts at 140 and its 55 pixels end exactly at the container's edge.
    container.SetView(Rectangle(100, 0, 194, 50));
    EXPECT_EQ(second->GetView(), Rectangle(140, 0, 194, 50));

    // The local zone is shared by the whole process and decides the tag's text, so it is fixed to
    // UTC here and given back at the end of the test.
    platform::text::TimeZone::setLocal(platform::text::TimeZone::utc());
    DateTimeTag tag(Axis::Bottom, Font(), 5, Series({0, 60, 120, 180}));
    tag.SetArea(Rectangle(0, 0, 39, 30));
    tag.SetView(Rectangle(0, 0, 99, 30));
    RecordingRenderer r;
    tag.Render(r);
    EXPECT_TRUE(r.calls.empty()) << "nothing selected";
    // The selection is a bar index, not a pixel. Until one is made the tag has no bar to point at,
    // which is why the first render leaves the renderer's call list empty.
    tag.SelectA(0);
    tag.Render(r);
    const auto path = r.Only("FillPath");
    ASSERT_EQ(path.size(), 1u);
    // " 00:01 " is 42 wide: the body keeps inside the view, the pointer at the bar (x 5.5).
    EXPECT_EQ(path[0], "FillPath 00000005 5.5,0 11.5,7 42,7 42,21 0,21 0,7 0,7 Z");
    // Seven characters of 6 make 42. Centred on the bar at 5.5 the text would start at -15.5, so
    // it is moved to the view's left edge together with the body. Its y of 21 is the bottom of the
    // body, which starts at 7 and is 14 high.
    EXPECT_EQ(r.Only("DrawString").back(), "DrawString ' 00:00 ' 0 21");
    platform::text::TimeZone::setLocal(std::nullopt);
}

// A cell whose preferred width is given.
class SizedCell : public LegendCell {
public:
    SizedCell(std::string name, float width, bool sorted = false)
        : LegendCell(std::move(name), Font(), Series({1}), nullptr, 1, sorted) {
        preferredWidth_ = width;
    }
    // Left empty so that the width set in the constructor survives a layout; the inherited
    // calculation would replace it with one measured from the texts.
    void CalculatePreferredWidth() override {}
};

std::string Names(const Legend& legend) {
    std::string out;
    for (const auto& [name, cell] : legend.GetCells()) out += (out.empty() ? "" : " ") + name;
    return out;
}

TEST(ChartLegend, GridSortOrderAndSelection) {
    LegendAxis legend(Font(), 1);
    for (auto [name, width] : {std::pair{"A", 40.f}, {"B", 60.f}, {"C", 50.f}})
        legend.AddCell(std::make_shared<SizedCell>(name, width));
    // The view is 130 wide and the widest cell 60, so two columns fit, each stretched to 65. The
    // third cell wraps to a second row, 14 lower.
    legend.SetView(Rectangle(0, 0, 129, 27));
    EXPECT_EQ(legend.GetCells()[1].second->GetView(), Rectangle(65, 0, 130, 14));
    EXPECT_EQ(legend.GetCells()[2].second->GetView(), Rectangle(0, 14, 65, 28));
    // Three cells in two columns need two rows of 14. At width 30 the same cells stand in one
    // column, three rows, 42.
    EXPECT_EQ(legend.GetPreferredHeightForWidth(130), 28);
    // Narrower than the widest cell: one column, not a division by zero.
    EXPECT_EQ(legend.GetPreferredHeightForWidth(30), 42);
    LegendAxis empty(Font(), 1);
    // A legend without cells still asks for the height of one row.
    EXPECT_EQ(empty.GetPreferredHeightForWidth(100), 14);

    LegendAxis sorted(Font(), 1);
    for (const char* name : {"Cx", "Ax", "Bx"}) sorted.AddCell(std::make_shared<SizedCell>(name, 10, true));
    EXPECT_EQ(Names(sorted), "Ax Bx Cx");
    // An unsorted cell goes to the end and closes the sorted run before it. Sorted cells added
    // later are ordered among themselves behind it, so "Aa" lands after "Plain" and before "Zz",
    // not in front of "Ax".
    sorted.AddCell(std::make_shared<SizedCell>("Plain", 10));
    sorted.AddCell(std::make_shared<SizedCell>("Zz", 10, true));
    sorted.AddCell(std::make_shared<SizedCell>("Aa", 10, true));
    EXPECT_EQ(Names(sorted), "Ax Bx Cx Plain Aa Zz");
    sorted.AddCell(std::make_shared<SizedCell>("Aa", 10));
    // The name was added twice, once sorted and once not; after one removal by name no cell called
    // "Aa" is left.
    sorted.RemoveCell("Aa");
    EXPECT_EQ(Names(sorted), "Ax Bx Cx Plain Zz");

    auto formatter = std::make_shared<DecimalNumberFormatter>(2, 2);
    auto closes = Series({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    auto line = std::make_shared<Line>(-1, closes, 0, 10);
    // Panned and zoomed: positions 2 to 7 are in view, so the visible close (8) is not the newest (10).
    line->SetArea(Rectangle(-50, 0, 149, 99));
    // Ten bars over an area 200 wide take 20 pixels each. The view starts 50 pixels into the area
    // and ends at 149, so it runs from bar 2 (50 / 20) to bar 7 (149 / 20), whose values are 3 and
    // 8.
    line->SetView(Rectangle(0, 0, 99, 99));
    auto close = std::make_shared<SelectedValueOrClose>("Close", Font(), formatter, -1, closes, line);
    auto open = std::make_shared<OpenCell>("Open", Font(), formatter, -1, line);
    LegendAxis cells(Font(), 1);
    cells.AddCell(close);
    cells.AddCell(open);
    EXPECT_EQ(close->GetValue(), 8);
    // The axis passes the selection on to its cells. The close cell then reads its series at index
    // 5, which holds 6, while the open cell takes no notice of it.
    cells.SelectA(5);
    EXPECT_EQ(close->GetValue(), 6);
    EXPECT_EQ(open->GetValue(), 3) << "the open stays the visible range's";
    cells.Unselect();
    EXPECT_EQ(close->GetValue(), 8) << "back to the visible range's close";
    LegendCell past("X", Font(), closes, formatter, 1, false);
    // An index past the end falls back to the last value, so a selection beyond a shorter series
    // still shows a number. An empty series has nothing to fall back to and gives NaN.
    past.Select(99);
    EXPECT_EQ(past.GetValue(), 10);
    LegendCell none("X", Font(), Series({}), formatter, 1, false);
    EXPECT_TRUE(std::isnan(none.GetValue()));
    LegendCell nameOnly("abc", Font(), formatter, 1);
    nameOnly.CalculatePreferredWidth();
    // Three letters and two more characters of 6, plus a fixed 7.
    EXPECT_EQ(nameOnly.GetPreferredWidth(), 5 * 6 + 7);
    LegendCell valued("Close", Font(), Series({1.5, 22.75}), formatter, 1, false);
    valued.CalculatePreferredWidth();
    // The name takes five characters and the value "22.75" five more, not the four of "1.50";
    // another four and the fixed 7 come on top.
    EXPECT_EQ(valued.GetPreferredWidth(), 14 * 6 + 7);
}

TEST(ChartFormatters, DecimalNumbers) {
    struct Case {
        int minimum, maximum;
        double value;
        const char* text;
    };
    // A suffix needs a value strictly above its limit: 1500000 is "1.5M", but 1e6 is written out
    // and 1e9 is still "1000M". Negative values are not shortened. With 5 and 1 the minimum drops
    // to 1, and 2.25, which a double holds exactly, rounds to the even "2.2".
    const Case cases[] = {
        {2, 4, 1.5, "1.50"},   {2, 4, 1.23456, "1.2346"}, {2, 4, 3, "3.00"},
        {0, 2, 3, "3"},        {0, 2, 2.5, "2.5"},        {0, 2, 1500000, "1.5M"},
        {0, 2, 2e12, "2T"},    {0, 2, 1e6, "1000000"},    {0, 2, -5e6, "-5000000"},
        {0, 2, 2.5e9, "2.5B"}, {0, 2, 1e9, "1000M"},      {0, 2, 1e12, "1000B"},
        {0, 2, kNaN, "N/A"},   {4, 5, 123.4567, "123.4567"},
        // Decimal places from quote data stay within 0...10, the minimum at most the maximum.
        {-3, 99, 0.5, "0.5"}, {12, 12, 0.5, "0.5000000000"}, {5, 1, 2.25, "2.2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalNumberFormatter(c.minimum, c.maximum).Format(c.value), c.text) << c.value;
}

TEST(ChartFormatters, DatesAndLabellerChoice) {
    platform::text::TimeZone::setLocal(platform::text::TimeZone::utc());
    // The formatters take their month names from this shared setting, so it is set before the
    // first text is made.
    ChartTimeLocale::Set("en_US");
    const DateTime march(1363046400);  // 12 March 2013
    EXPECT_EQ(ShortMonthFormatter().Format(march), "M");
    EXPECT_EQ(ShortYearFormatter().Format(march), "'13");
    EXPECT_EQ(NullFormatter().Format(march), "");
    // The padding stays even when the wrapped formatter returns nothing, which leaves the two
    // spaces.
    EXPECT_EQ(PaddedDateTimeFormatter::Wrap(" ", " ", std::make_shared<NullFormatter>())->Format(march), "  ");
    EXPECT_EQ(TimeFormatter().Format(march), "00:00");
    EXPECT_EQ(MonthAndYearFormatter().Format(march), "March 2013");
    // The device's zone names itself, not the host's.
    platform::text::TimeZone::setLocal(platform::text::TimeZone::named("America/New_York"));
    // Midnight UTC is 20:00 of the day before in New York, where summer time had already begun on
    // that date.
    EXPECT_EQ(DateTimeFormatter("%H:%M %Z").Format(DateTime(1363046400)), "20:00 EDT");
    platform::text::TimeZone::setLocal(platform::text::TimeZone::utc());
    // Past what 32 bits hold: the bar's own day, not one in 1901.
    const DateTime later(2182573200.5);  // 1 March 2039 06:20 UTC
    // A series holds its times as doubles; the half second is cut off, not rounded up.
    EXPECT_EQ(later.time, 2182573200);
    EXPECT_EQ(MonthAndYearFormatter().Format(later), "March 2039");
    EXPECT_EQ(TimeFormatter().Format(later), "06:20");

    // Font advance 6: "00:00" 30, "00" 12, " 33 " and " M  " 24, " Sept " 36, " September " 66.
    struct Case {
        const char* what;
        int bars;
        double spacing;
        float width;
        bool laidOut;  // without, the axis has only its view
        const char* labeller;
    };
    // The finest marks whose labels fit are chosen. Ten bars in 400 pixels have 40 each, enough
    // for the 30 of "00:00"; in 250 they have 25, so marks go to every third bar, 75 apart. For
    // two years in 800 pixels a month is about 33 wide: room for an initial (24) but not for a
    // short name (36).
    const Case cases[] = {
        {"five-minute bars, room for every mark", 10, 300, 400, true, "FiveMinute"},
        {"five-minute bars, crowded", 10, 300, 250, true, "FifteenMinute"},
        {"three hours of five-minute bars", 37, 300, 300, true, "HalfHour"},
        {"three hours of five-minute bars, narrow", 37, 300, 120, true, "Hour"},
        {"five-minute bars before any layout: days from the view", 10, 300, 400, false, "DayAndMonth"},
        {"ten days", 11, 86400, 300, true, "DayAndMonth"},
        {"two years", 731, 86400, 300, true, "QuarterAndYear"},
        {"two years, room for initials", 731, 86400, 800, true, "MonthAndYear M"},
        {"two years, room for short names", 731, 86400, 1500, true, "MonthAndYear Mar"},
        {"two years, wide", 731, 86400, 3000, true, "MonthAndYear March"},
    };
    for (const auto& c : cases) {
        auto times = std::make_shared<Timeseries>();
        for (int i = 0; i < c.bars; ++i) times->Add(1363046400 + c.spacing * i);
        DateTimeAxis axis(Axis::Bottom, Font(), 1, times);
        axis.SetView(Rectangle(0, 0, c.width - 1, 40));
        // The bar spacing comes from the area, so without one the choice cannot measure intraday
        // labels and falls to days.
        if (c.laidOut) axis.SetArea(Rectangle(0, 0, c.width - 1, 40));
        axis.ChooseLabeller();
        const auto* l = axis.GetLabeller().get();
        std::string kind = dynamic_cast<const FiveMinuteAndDayLabeller*>(l)      ? "FiveMinute"
                           : dynamic_cast<const FifteenMinuteAndDayLabeller*>(l) ? "FifteenMinute"
                           : dynamic_cast<const HalfHourAndDayLabeller*>(l)      ? "HalfHour"
                           : dynamic_cast<const HourAndDayLabeller*>(l)          ? "Hour"
                           : dynamic_cast<const DayAndMonthLabeller*>(l)         ? "DayAndMonth"
                           : dynamic_cast<const QuarterAndYearLabeller*>(l)      ? "QuarterAndYear"
                                                                                  : "other";
        if (const auto* months = dynamic_cast<const MonthAndYearLabeller*>(l)) {
            // The labeller's type is the same for initials, short and full names, so a March date
            // is put through its own month formatter to tell them apart.
            std::string month = months->GetMonthFormatter()->Format(march);
            kind = "MonthAndYear " + month.substr(1, month.size() - 2);  // without its padding
        }
        EXPECT_EQ(kind, c.labeller) << c.what;
    }
    // A new area width chooses again (panning is the chart's, ChartControllerTest); an empty
    // series draws nothing.
    DateTimeAxis axis(Axis::Bottom, Font(), 1, Series({1363046400, 1363132800, 1363219200}));
    axis.SetArea(Rectangle(0, 0, 299, 40));
    axis.SetView(Rectangle(0, 0, 299, 40));
    RecordingRenderer r;
    // No labeller was asked for here: rendering chooses one when there is none yet.
    axis.Render(r);
    EXPECT_TRUE(axis.GetLabeller());
    axis.SetArea(Rectangle(0, 0, 599, 40));
    // The wider area drops the old choice at once, and the labeller stays null until it is next
    // needed.
    EXPECT_EQ(axis.GetLabeller(), nullptr);
    EXPECT_FALSE(r.calls.empty()) << "three days draw their marks";
    DateTimeAxis empty(Axis::Bottom, Font(), 1, Series({}));
    empty.SetArea(Rectangle(0, 0, 299, 40));
    empty.SetView(Rectangle(0, 0, 299, 40));
    RecordingRenderer nothing;
    empty.Render(nothing);
    EXPECT_TRUE(nothing.calls.empty());
    EXPECT_EQ(empty.GetLabeller(), nullptr);
    platform::text::TimeZone::setLocal(std::nullopt);
}

// What a date axis draws, rendered as a chart renders it. Font: leading 6, total height 14, every
// character 6 wide; the view is 40 high, so the top row's ticks run 0...6 (time ticks 1...3),
// intraday day ticks 21...34 and year ticks 31 up to 21.
TEST(ChartAxes, DateLabellersDrawTheirMarks) {
    platform::text::TimeZone::setLocal(platform::text::TimeZone::utc());
    ChartTimeLocale::Set("en_US");
    const auto monthly = [] {  // the 15th of every month of 2013 and 2014
        auto times = std::make_shared<Timeseries>();
        for (int m = 0; m < 24; ++m) {
            std::tm t{};
            // tm_year counts from 1900 and tm_mon from 0, so month 23 gives year 114 and month 11,
            // December 2014. timegm reads the fields as UTC, whatever zone the host has.
            t.tm_year = 113 + m / 12;
            t.tm_mon = m % 12;
            t.tm_mday = 15;
            times->Add(static_cast<double>(timegm(&t)));
        }
        return times;
    };
    struct Case {
        const char* what;
        std::shared_ptr<Timeseries> times;
        float width;
        const char* lines;  // x:from-to of each tick
        const char* texts;
        const char* ticks;  // the coarse, then the fine tick list
    };
    // In the first case a bar is 100 wide: time ticks stand at bar centres (150, 350), the day
    // tick at the edge between two bars (200). Each text is centred on its span: " 03/11/13 " is
    // 60 wide and its day runs from 0 to 200, so it starts at 70. In the yearly cases a quarter is
    // 6 or 30 pixels, and a year of 24 pixels has no room for the 36 of " 2013 ".
    const Case cases[] = {
        {"five-minute bars over midnight: the day tick and no time tick at 00:00",
         Series({1363045800, 1363046100, 1363046400, 1363046700}), 400, "150:1-3 200:0-6 200:21-34 350:1-3",
         "' 23:55 ' 129 14|' 03/11/13 ' 70 34|' 00:05 ' 329 14|' 03/12/13 ' 269.5 34", "|"},
        {"two years, narrow: half-length quarter ticks, the short year", monthly(), 48,
         "6:0-3 12:0-3 18:0-3 24:0-6 24:31-21 30:0-3 36:0-3 42:0-3", "''13' 3 34", "24|6 12 18 30 36 42"},
        {"two years, wide: the padded years", monthly(), 240,
         "30:0-3 60:0-3 90:0-3 120:0-6 120:31-21 150:0-3 180:0-3 210:0-3", "' 2013 ' 42 34|' 2014 ' 161.5 34",
         "120|30 60 90 150 180 210"},
    };
    const auto joined = [](const std::vector<float>& v) {
        std::string out;
        for (float x : v) out += (out.empty() ? "" : " ") + Num(x);
        return out;
    };
    for (const auto& c : cases) {
        DateTimeAxis axis(Axis::Bottom, Font(), 1, c.times);
        axis.SetArea(Rectangle(0, 0, c.width - 1, 40));
        axis.SetView(Rectangle(0, 0, c.width - 1, 40));
        RecordingRenderer r;
        axis.Render(r);
        std::string lines, texts;
        for (const auto& call : r.Only("DrawLine ")) {
            float x1, y1, x2, y2;
            // The first argument is read but not stored, so a full match counts four, the
            // coordinates. Equal x values then show that the tick is vertical.
            ASSERT_EQ(std::sscanf(call.c_str(), "DrawLine %*s %f %f %f %f", &x1, &y1, &x2, &y2), 4) << call;
            EXPECT_EQ(x1, x2) << call;
            lines += (lines.empty() ? "" : " ") + Num(x1) + ":" + Num(y1) + "-" + Num(y2);
        }
        for (const auto& call : r.Only("DrawString "))
            texts += (texts.empty() ? "" : "|") + call.substr(std::string("DrawString ").size());
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(texts, c.texts) << c.what;
        EXPECT_EQ(joined(axis.GetCoarseTicks()) + "|" + joined(axis.GetFineTicks()), c.ticks) << c.what;
    }
    platform::text::TimeZone::setLocal(std::nullopt);
}

// glibc's newlocale keeps its copy of LOCPATH for good; that is not this code's leak.
void SetLocaleUnderLocPath(const std::string& identifier) {
#if defined(__SANITIZE_ADDRESS__)
    // Allocations made until the matching enable are left out of the leak check. The pair encloses
    // just the one call, so leaks elsewhere in the test are still reported.
    __lsan_disable();
#endif
    ChartTimeLocale::Set(identifier);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}

TEST(ChartFormatters, AUserLocaleNamesMonthsWithoutTouchingTheProcessLocale) {
    // glibc reads compiled locales from LOCPATH; compile French into a temporary folder.
    testing_support::TempDir dir;
    const std::string command = "localedef -i fr_FR -f UTF-8 " + (dir.path() / "fr_FR.UTF-8").string() +
                                " >/dev/null 2>&1";
    // A missing tool or missing locale sources give a non-zero status; the test is then skipped,
    // as it has no French names to compare with.
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "localedef cannot build fr_FR here";
    setenv("LOCPATH", dir.path().c_str(), 1);
    // Copied into a string because a later setlocale call may overwrite the buffer it returns.
    const std::string before = std::setlocale(LC_TIME, nullptr);
    platform::text::TimeZone::setLocal(platform::text::TimeZone::utc());
    SetLocaleUnderLocPath("fr_FR");
    EXPECT_EQ(LongMonthFormatter().Format(DateTime(1363046400)), "mars");
    EXPECT_EQ(std::setlocale(LC_TIME, nullptr), before);
    // An identifier that cannot be loaded falls back to the C names and does not keep the French
    // ones from the call before.
    SetLocaleUnderLocPath("xx_NOWHERE");
    EXPECT_EQ(ChartTimeLocale::Current(), "C.UTF-8");
    EXPECT_EQ(LongMonthFormatter().Format(DateTime(1363046400)), "March");
    unsetenv("LOCPATH");
    platform::text::TimeZone::setLocal(std::nullopt);
}

}  // namespace
}  // namespace chart_test

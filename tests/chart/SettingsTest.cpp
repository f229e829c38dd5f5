// Chart settings in the key-value store and the chart range, on a fixed clock and zone.
#include "platform/foundation/Clock.h"
#include "platform/text/Calendar.h"
#include "platform/text/TimeZone.h"
#include "src/chart/builder/F2ChartBuilder.h"
#include "src/chart/settings/F2ChartRange.h"
#include "src/chart/settings/F2ChartSettings.h"
#include "src/chart/settings/MovingAverage.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "tests/chart/ChartTestSupport.h"
#include "tests/datacore/DataCoreTestSupport.h"

namespace chart_test {
namespace {

using platform::Date;
using platform::Value;
using platform::text::Calendar;
using platform::text::DateComponents;
using platform::text::TimeZone;

// Keeps the list's own order, so the comparisons below check sorting as well as the values.
std::vector<int> Periods(const F2ChartSettings::MovingAverages& list) {
    std::vector<int> out;
    for (const auto& ma : list) out.push_back(ma->period());
    return out;
}

// Gives the tests a key-value store on top of an unlocked key store. Tests may also change the
// process-wide clock and zone, so TearDown puts both back whether or not a test touched them.
class ChartSettingsTest : public datacore_test::DataCoreTest {
protected:
    void SetUp() override {
        DataCoreTest::SetUp();
        keyStore_ = Tarvo::Key::Store::create(77);
        // A fatal failure here leaves SetUp at once and the test body is skipped, but TearDown
        // still runs, with store_ null. Its reset() accepts that.
        ASSERT_TRUE(keyStore_->unlock());
        store_ = F2KeyValueStore::create(keyStore_);
    }
    void TearDown() override {
        // The fixture drops its own reference before the stored data is wiped. The base class is
        // torn down last, the reverse of SetUp.
        store_.reset();
        F2KeyValueStore::wipeData();
        platform::Clock::useReal();
        TimeZone::setLocal(std::nullopt);
        DataCoreTest::TearDown();
    }
    // Reads a new settings object from store_, so calling it again after a save shows what went
    // through the store and not what the first object still holds in memory.
    std::shared_ptr<F2ChartSettings> Loaded(const std::string& ticker) {
        auto s = F2ChartSettings::create(ticker);
        s->loadFromKeyValueStore(*store_);
        return s;
    }
    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<F2KeyValueStore> store_;
};

TEST_F(ChartSettingsTest, DefaultsAndSectorContexts) {
    // Loading and saving keep the context to the device: it is never mirrored to the server.
    store_->setContextToBeServerSynced("chartSettingsProvider_EQUITY", true);
    // The sync flag was set to true just above, so the next check shows that loading alone clears
    // it.
    auto s = Loaded("ABC US Equity");
    EXPECT_FALSE(store_->contextIsServerSynced("chartSettingsProvider_EQUITY"));
    // The context name ends in the ticker's sector in capitals: "ABC US Equity" gives EQUITY. A
    // ticker of one word has no sector, and the prefix then stands alone.
    EXPECT_EQ(s->keyValueStoreContextForTicker(), "chartSettingsProvider_EQUITY");
    EXPECT_EQ(F2ChartSettings::create("NOSECTOR")->keyValueStoreContextForTicker(), "chartSettingsProvider_");
    EXPECT_EQ(s->chartType, 0);
    EXPECT_EQ(s->range, 7);
    EXPECT_TRUE(s->showVolume && s->showGridlines && s->showOutOfSession);
    EXPECT_EQ(s->movingAverages, 1);
    EXPECT_EQ(Periods(s->simpleMovingAverages()), (std::vector<int>{5, 15, 45}));
    EXPECT_EQ(Periods(s->exponentialMovingAverages()), (std::vector<int>{5, 15, 45}));
    EXPECT_EQ(s->colorMode, 1);
    EXPECT_EQ(s->study, 0);
    EXPECT_EQ(std::vector<int>({s->macdSlowPeriod, s->macdFastPeriod, s->macdSignalPeriod, s->dmiPeriod}),
              std::vector<int>({26, 12, 9, 14}));
    EXPECT_TRUE(s->dmiShowADX && s->dmiShowADXR);
    EXPECT_EQ(s->bollingerBandPeriod, 20);
    // Exact comparison works because 2.0 has an exact float form.
    EXPECT_EQ(s->bollingerBandUpperBandMultiplier, 2.0f);
    EXPECT_EQ(s->bollingerBandLowerBandMultiplier, 2.0f);
    EXPECT_TRUE(s->bollingerBandShowBandwidth && s->bollingerBandShowPercentB && s->bollingerBandShowShading);
    EXPECT_EQ(std::vector<int>({s->rsiPeriod, s->rsiOverBought, s->rsiOverSold}), std::vector<int>({14, 70, 30}));
    // Pins the number of default entries, so adding or removing a default means changing this
    // count too.
    EXPECT_EQ(F2ChartSettings::defaultSettings().size(), 25u);

    s->study = 2;
    // Set again because the load above cleared it. Otherwise the check after the save would pass
    // even if saving did nothing to the flag.
    store_->setContextToBeServerSynced("chartSettingsProvider_EQUITY", true);
    s->saveTokeyValueStore(*store_);
    EXPECT_FALSE(store_->contextIsServerSynced("chartSettingsProvider_EQUITY"));
    EXPECT_EQ(Loaded("XYZ US Equity")->study, 2) << "one sector shares its settings";
    // EUR Curncy belongs to another sector and so reads another context, where the study of 2 was
    // not saved.
    EXPECT_EQ(Loaded("EUR Curncy")->study, 0);
}

TEST_F(ChartSettingsTest, SavingSortsPeriodsAndDropsACustomRange) {
    auto s = Loaded("ABC US Equity");
    // Adds to the loaded 5, 15, 45, so the list holds 20 twice and 5 twice before the save. Sorted
    // and without repeats, that gives 5, 15, 20, 45.
    for (int p : {20, 5, 20}) s->addSimpleMovingAverage(p);
    // A range saved before: the custom range's save must not leave it behind.
    s->range = 3;
    s->saveTokeyValueStore(*store_);
    ASSERT_EQ(store_->contextWithName("chartSettingsProvider_EQUITY")["period"], Value(3));
    // 9 is the custom range. It is stored as a null "period", which replaces the 3 saved a moment
    // ago, and the next load then falls back to the default of 7.
    s->range = 9;
    s->saveTokeyValueStore(*store_);
    // Read from the object that was saved, not from a new one: saving tidies the live list as well
    // as the stored one.
    EXPECT_EQ(Periods(s->simpleMovingAverages()), (std::vector<int>{5, 15, 20, 45}));
    const Value stored = store_->contextWithName("chartSettingsProvider_EQUITY");
    EXPECT_TRUE(stored["period"].isNull());
    // A stored average is a dictionary with the one key "Period". The smallest comes first because
    // the list was sorted before it was written.
    EXPECT_EQ(stored["chartSMAs"][0], Value::dictionary({{"Period", 5}}));
    auto again = Loaded("ABC US Equity");
    EXPECT_EQ(again->range, 7);
    EXPECT_EQ(Periods(again->simpleMovingAverages()), (std::vector<int>{5, 15, 20, 45}));
    // The test never sets custom dates, so what loads is the default span, 1 to 30 June 2012 in
    // UTC, with a custom period of 3.
    EXPECT_EQ(again->customRangeFrom->secondsSince1970, Calendar::date(DateComponents{2012, 6, 1}, TimeZone::utc()).secondsSince1970);
    EXPECT_EQ(again->customRangeTo->secondsSince1970, Calendar::date(DateComponents{2012, 6, 30}, TimeZone::utc()).secondsSince1970);
    EXPECT_EQ(again->customPeriod, 3);
}

TEST_F(ChartSettingsTest, StoredValuesLoadAsTheyAreButAnUnknownTypeOrRangeTakesItsDefault) {
    // Writes the raw dictionary straight into the context, so the values reach the load without
    // passing through a settings object first.
    store_->updateContext("chartSettingsProvider_EQUITY",
                          Value::dictionary({{"type", 7},
                                             {"period", 0},
                                             {"rsiPeriod", 0},
                                             {"rsiOverBought", 85},
                                             {"macdSlowPeriod", -4},
                                             {"dmiPeriod", 100000},
                                             {"bbUpperBand", 9.5},
                                             {"bbLowerBand", 1.5},
                                             {"colorMode", 12},
                                             {"chartStudy", 9},
                                             {"chartSMAs", Value::array({Value::dictionary({{"Period", 0}}),
                                                                         Value::dictionary({{"Period", 20}}), "junk"})},
                                             {"chartEMAs", "not a list"}}));
    auto s = Loaded("ABC US Equity");
    // Type 7 and range 0 are the two values replaced, by 0 and 7. The numbers checked after them
    // come back unchanged, even a period of 0 or -4.
    EXPECT_EQ(s->chartType, 0);
    EXPECT_EQ(s->range, 7);
    EXPECT_EQ(std::vector<int>({s->rsiPeriod, s->rsiOverBought, s->macdSlowPeriod, s->dmiPeriod, s->colorMode, s->study}),
              std::vector<int>({0, 85, -4, 100000, 12, 9}));
    // 9.5 and 1.5 are exact in binary, so reading them back as floats loses nothing and equality
    // holds.
    EXPECT_EQ(s->bollingerBandUpperBandMultiplier, 9.5f);
    EXPECT_EQ(s->bollingerBandLowerBandMultiplier, 1.5f);
    // What cannot be a moving average is left out; a list that is not one gives the default.
    EXPECT_EQ(Periods(s->simpleMovingAverages()), (std::vector<int>{0, 20}));
    EXPECT_EQ(Periods(s->exponentialMovingAverages()), (std::vector<int>{5, 15, 45}));
    // The chart is still built from them.
    s->study = 1;
    const BarSeries b = SeededBars(60);
    F2ChartBuilder builder(s, Font());
    EXPECT_TRUE(builder.buildWithOpens(b.opens, b.highs, b.lows, b.closes, b.volumes, b.times, 2, 2));
}

TEST_F(ChartSettingsTest, CopiesComparisonsAndPeriods) {
    auto s = Loaded("ABC US Equity");
    // Away from the values a new object has, so that a copy which left them out would show.
    s->showLegends = false;
    s->showAnnotations = false;
    s->chartWeight = 150;
    auto copy = s->copy();
    // The averages are held by pointer. If copy() duplicated only the list, both objects would
    // share this average and 99 would show up in s as well.
    copy->simpleMovingAverages().front()->setPeriod(99);
    EXPECT_EQ(s->simpleMovingAverages().front()->period(), 5) << "a cancelled edit leaves the live settings alone";
    EXPECT_FALSE(copy->showLegends);
    EXPECT_FALSE(copy->showAnnotations);
    EXPECT_EQ(copy->chartWeight, 150);
    // Builds a row from just a keyword and fixed filler. Adding and removing use rows from
    // separate calls, so comparisons have to be matched by content.
    auto row = [](const char* keyword) {
        return F2AutoCompleteRow::createFromValue(
            Value::dictionary({{"sectionHeading", "SECURITIES"}, {"keyword", keyword}, {"userDescription", "d"}}));
    };
    EXPECT_EQ(s->comparisonsStringValue(), "None");
    s->addComparison(row("ZZZ US Equity"));
    s->addComparison(row("AAA US Equity"));
    s->addComparison(row("ZZZ US Equity"));
    // Three rows were added as ZZZ, AAA, ZZZ. The text is in alphabetical order and names the
    // repeated one once.
    EXPECT_EQ(s->comparisonsStringValue(), "AAA US Equity, ZZZ US Equity");
    s->removeComparison(row("AAA US Equity"));
    EXPECT_EQ(s->comparisonsStringValue(), "ZZZ US Equity");
    // Two averages now share the period 7, and only the first is handed to the removal. Matching
    // by period could take the wrong one or both; one 7 has to remain. It stands after 45 because
    // adding appends, and sorting waits for a save.
    auto ma = s->addExponentialMovingAverage(7);
    s->addExponentialMovingAverage(7);
    s->removeExponentialMovingAverage(ma);
    EXPECT_EQ(Periods(s->exponentialMovingAverages()), (std::vector<int>{5, 15, 45, 7})) << "by identity";
}

TEST_F(ChartSettingsTest, PeriodTablesAndValidPeriods) {
    // 14 is not in the period tables. The lookups answer with an empty name and a length of 0
    // instead of failing.
    EXPECT_EQ(F2ChartSettings::periodStringFromPeriod(14), "");
    EXPECT_EQ(F2ChartSettings::lengthForPeriod(14), 0);
    EXPECT_EQ(F2ChartSettings::periodStringFromPeriod(7), "Half Yearly");
    // Joins the names in the order validPeriodsFromDate returns them, so the full-string
    // comparison checks order too. No valid periods give an empty string.
    auto names = [](Date from, Date to) {
        std::string out;
        for (int p : F2ChartSettings::validPeriodsFromDate(from, to))
            out += (out.empty() ? "" : ", ") + F2ChartSettings::periodStringFromPeriod(p);
        return out;
    };
    const Date start{1.7e9};
    // A one-day span offers intraday periods only, up to 4 Hourly.
    EXPECT_EQ(names(start, start.addingTimeInterval(86400)),
              "1 Minute, 5 Minutes, 15 Minutes, 30 Minutes, Hourly, 2 Hourly, 4 Hourly");
    // A substring search, so it rules out any name that contains "Daily". Five days are still too
    // short for it.
    EXPECT_EQ(names(start, start.addingTimeInterval(5 * 86400)).find("Daily"), std::string::npos);
    EXPECT_EQ(names(start, start), "");
    // The start lies ten seconds after the end. A reversed span gives no periods, the same as an
    // empty one.
    EXPECT_EQ(names(start.addingTimeInterval(10), start), "");
}

// Turns a wall-clock hour in a zone into an instant. The zone matters: midnight on 1 January 2024
// in Paris comes 3600 seconds before midnight in UTC.
Date At(int year, int month, int day, int hour, const TimeZone& zone) {
    DateComponents c;
    c.year = year;
    c.month = month;
    c.day = day;
    c.hour = hour;
    return Calendar::date(c, zone);
}

TEST_F(ChartSettingsTest, RangesOnAFixedClockAndZone) {
    const TimeZone paris = *TimeZone::named("Europe/Paris");
    TimeZone::setLocal(paris);
    // Paris moves to summer time on this very day. The clock is then two hours ahead of UTC while
    // 29 February was one hour ahead, so counting back in blocks of 86400 seconds would miss local
    // midnight by an hour.
    platform::Clock::useVirtual(At(2024, 3, 31, 15, paris));
    auto one = F2ChartFetcherRange::rangeWithRange(F2ChartRangeOneDay);
    // The one-day and five-day ranges are expressed as a number of days and leave earliestTick at
    // 0. The longer ranges below carry a start time instead.
    EXPECT_EQ(std::vector<long long>({one->period(), one->numberOfDays(), one->earliestTick()}),
              std::vector<long long>({1, 1, 0}));
    auto five = F2ChartFetcherRange::rangeWithRange(F2ChartRangeFiveDays);
    EXPECT_EQ(std::vector<long long>({five->period(), five->numberOfDays(), five->earliestTick()}),
              std::vector<long long>({9, 5, 0}));
    auto month = F2ChartFetcherRange::rangeWithRange(F2ChartRangeOneMonth);
    EXPECT_EQ(month->earliestTick(), static_cast<long long>(At(2024, 2, 29, 0, paris).secondsSince1970))
        << "31 March back one month is 29 February in a leap year";
    // The window starts at local midnight but ends at the current time, 15:00 here, not at the end
    // of the day.
    EXPECT_EQ(month->latestTick(), static_cast<long long>(platform::Clock::now().secondsSince1970));
    // Three and six months back, both daily: 31 December and 30 September.
    for (const auto& [range, start] : {std::pair{F2ChartRangeThreeMonths, At(2023, 12, 31, 0, paris)},
                                       std::pair{F2ChartRangeSixMonths, At(2023, 9, 30, 0, paris)}}) {
        auto r = F2ChartFetcherRange::rangeWithRange(range);
        EXPECT_EQ(r->period(), 3) << range;
        EXPECT_EQ(r->earliestTick(), static_cast<long long>(start.secondsSince1970)) << range;
    }
    // 0 is no preset: period and both ticks stay 0, and the day count is -1, as it also is for a
    // custom range.
    auto none = F2ChartFetcherRange::rangeWithRange(0);
    EXPECT_EQ(std::vector<long long>({none->period(), none->numberOfDays(), none->earliestTick(), none->latestTick()}),
              std::vector<long long>({0, -1, 0, 0}));
    // The from date is later than the to date on purpose: the two are not swapped. Fractions are
    // cut off, not rounded, so 2000.75 becomes 2000.
    auto custom = F2ChartFetcherRange::rangeWithFromDate(Date{2000.75}, Date{1000.5}, 5);
    EXPECT_EQ(std::vector<long long>({custom->period(), custom->numberOfDays(), custom->earliestTick(),
                                      custom->latestTick()}),
              std::vector<long long>({5, -1, 2000, 1000}));
    platform::Clock::set(At(2024, 1, 1, 10, paris));
    EXPECT_EQ(F2ChartFetcherRange::rangeWithRange(F2ChartRangeYearToDate)->earliestTick(),
              static_cast<long long>(At(2024, 1, 1, 0, paris).secondsSince1970));
    // The same question in another zone moves the window start by the zones' offset.
    TimeZone::setLocal(TimeZone::utc());
    // The clock still stands at 10:00 in Paris, which is 09:00 UTC on the same date. Only the
    // midnight that starts the year moves, 3600 seconds later in UTC.
    EXPECT_EQ(F2ChartFetcherRange::rangeWithRange(F2ChartRangeYearToDate)->earliestTick() -
                  static_cast<long long>(At(2024, 1, 1, 0, paris).secondsSince1970),
              3600);
    // The settings compute their custom range in UTC, from the preset range.
    platform::Clock::set(At(2024, 3, 31, 15, TimeZone::utc()));
    // Older than any start the presets below produce, so a from date left untouched cannot pass
    // for a computed one.
    const Date kept = At(2012, 6, 1, 0, TimeZone::utc());
    struct Case {
        int range;
        Date from;
        int period;
    };
    // Each row gives the range, the expected from date and the expected period. Range 3 goes from
    // 31 March to 29 February, as February has no 31st; range 0 keeps the from date it had.
    const Case cases[] = {
        {1, At(2024, 3, 30, 0, TimeZone::utc()), 1},  {2, At(2024, 3, 26, 0, TimeZone::utc()), 9},
        {3, At(2024, 2, 29, 0, TimeZone::utc()), 2},  {4, At(2023, 12, 31, 0, TimeZone::utc()), 3},
        {5, At(2023, 9, 30, 0, TimeZone::utc()), 13}, {6, At(2024, 1, 1, 0, TimeZone::utc()), 3},
        {7, At(2023, 3, 31, 0, TimeZone::utc()), 3},  {8, At(2019, 3, 31, 0, TimeZone::utc()), 4},
        {0, kept, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        auto s = F2ChartSettings::create("ABC US Equity");
        s->customRangeFrom = kept;
        s->range = c.range;
        s->updateCustomDateRangeIfRequired();
        EXPECT_EQ(s->customRangeFrom->secondsSince1970, c.from.secondsSince1970);
        // The end moves to the current time for the 0 row too, although its start is kept.
        EXPECT_EQ(s->customRangeTo->secondsSince1970, platform::Clock::now().secondsSince1970);
        EXPECT_EQ(s->customPeriod, c.period);
    }
    // A custom range stays as it is.
    auto s = F2ChartSettings::create("ABC US Equity");
    s->range = 9;
    s->customRangeFrom = kept;
    s->customRangeTo = kept.addingTimeInterval(86400);
    // None of the presets above gives a period of 10 or an end one day after the start, so an
    // unwanted update would show in these values.
    s->customPeriod = 10;
    s->updateCustomDateRangeIfRequired();
    EXPECT_EQ(s->customRangeFrom->secondsSince1970, kept.secondsSince1970);
    EXPECT_EQ(s->customRangeTo->secondsSince1970, kept.secondsSince1970 + 86400);
    EXPECT_EQ(s->customPeriod, 10);
}

}  // namespace
}  // namespace chart_test

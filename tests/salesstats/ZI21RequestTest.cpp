#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "src/dataservices/Request/F2TransactionPipeDelimitedArgs.h"
#include "src/salesstats/API/F2ZI21Request.h"
#include "src/salesstats/Model/F2ZI21Data.h"

using Pairs = std::vector<std::pair<std::string, std::string>>;

namespace {

platform::Date utc(int year, int month, int day, int hour = 0, int minute = 0) {
    // Days from civil, as a reference independent of the code under test (valid 1970–2099).
    static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    long days = (year - 1970) * 365 + (year - 1969) / 4 + before[month - 1] + day - 1;
    if (month > 2 && year % 4 == 0) ++days;
    return platform::Date{static_cast<double>(days) * 86400 + hour * 3600 + minute * 60};
}

}  // namespace

// The areas of the week of Saturday 8 June 2013, without cancellations applied, as the service
// reads it; the orders page names its area and team and does not sort.
TEST(ZI21RequestTest, RequestBodies) {
    const auto top = F2ZI21Request::argsFor(4, "WEEK", utc(2013, 6, 12, 15), 1, 1000, false, std::nullopt, std::nullopt);
    EXPECT_EQ(top->body(),
              "4|PageInfo/PageNum|1|1|PageInfo/PageLines|4|1000|TransactionDate|10|2013-06-08|DateType|4|WEEK|"
              "ApplyCancelsInMonthOfSale|5|false|SortType|11|NET_PERCENT");
    EXPECT_EQ(top->appId(), 111);
    EXPECT_EQ(top->cacheTime(), 0);
    const auto region = F2ZI21Request::argsFor(5, "MONTH", utc(2013, 6, 12), 1, 1000, true, std::string("AMER"), std::nullopt);
    EXPECT_EQ(region->body(),
              "5|PageInfo/PageNum|1|1|PageInfo/PageLines|4|1000|TransactionDate|10|2013-06-01|DateType|5|MONTH|"
              "ApplyCancelsInMonthOfSale|4|true|GlobalRegionIds|4|AMER|SortType|11|NET_PERCENT");
    const auto team = F2ZI21Request::argsFor(2, "WEEK", utc(2013, 6, 8), 3, 20, false, std::string("AMER"), std::string("NY-7"));
    EXPECT_EQ(team->body(),
              "2|PageInfo/PageNum|1|3|PageInfo/PageLines|2|20|TransactionDate|10|2013-06-08|DateType|4|WEEK|"
              "ApplyCancelsInMonthOfSale|5|false|GlobalRegion|4|AMER|SalesTeam|4|NY-7");
}

// Weeks start on Saturday 00:00 UTC, months on the first.
TEST(ZI21RequestTest, PeriodStarts) {
    struct Case {
        platform::Date date;
        const char* type;
        const char* day;
    };
    for (const Case& c : {Case{utc(2013, 6, 8), "WEEK", "2013-06-08"}, Case{utc(2013, 6, 14, 23, 59), "WEEK", "2013-06-08"},
                          Case{utc(2013, 6, 15), "WEEK", "2013-06-15"}, Case{utc(2013, 5, 31, 23), "MONTH", "2013-05-01"},
                          Case{utc(2024, 2, 29, 12), "MONTH", "2024-02-01"}, Case{utc(2024, 1, 1), "WEEK", "2023-12-30"}}) {
        EXPECT_EQ(F2ZI21Request::formatDay(F2ZI21Request::requestDateForDate(c.date, c.type)), c.day) << c.type << " " << c.day;
    }
}

// Rows start at their first keys, totals replace earlier totals, column keys are matched in their
// order (a cancel count is not a new-add count), the net percentage keeps one decimal, values
// ahead of the first row are lost, and the page counts are clamped.
TEST(ZI21RequestTest, ReplyTable) {
    const Pairs pairs = {
        {"NewCount", "99"},  // ahead of any record: lost
        {"DataLoadedDate", "2013-06-10T08:30:00Z"},
        {"StartDate", "2013-06-08-04:00"},
        {"EndDate", "2013-06-14-04:00"},
        {"RegionTable/GlobalRegionCode", "AMER"},
        {"RegionTable/CancelNewAddCount", "4"},
        {"RegionTable/NewAddCount", "12"},
        {"RegionTable/ReloAddCount", "2"},
        {"RegionTable/NetPercent", "12.345"},
        {"RegionTable/RspHash", "x"},
        {"RegionTable/GlobalRegionCode", "EMEA"},
        {"RegionTable/NetCount", "7"},
        {"RegionTotalTable/NewAddCount", "1"},
        {"RegionTotalTable/NewAddCount", "20"},
        {"RegionTotalTable/NetPercent", "9.96"},
        {"PageNum", "0"},
        {"TotalPages", "-3"},
        {"RecsOnPage", "2"},
        {"ErrorCode", "0"},
    };
    const auto parsed = F2ZI21Request::parsePairs(pairs, true, false, {"GlobalRegionCode", "NetCount"}, "WEEK");
    ASSERT_FALSE(parsed.failed);
    const auto& table = *parsed.table;
    ASSERT_EQ(table.regionData.size(), 2u);
    const auto& amer = table.regionData[0]->dataPairs;
    EXPECT_EQ(amer.at("GlobalRegionCode"), "AMER");
    EXPECT_EQ(amer.at("CancelNewAddCount"), "4");
    EXPECT_EQ(amer.at("NewAddCount"), "12");
    EXPECT_EQ(amer.at("ReloAddCount"), "2");
    EXPECT_FALSE(amer.count("AddCount"));
    EXPECT_EQ(amer.at("NetPercent"), "12.3");
    EXPECT_EQ(amer.size(), 5u);
    EXPECT_FALSE(table.regionData[1]->dataPairs.count("NetPercent"));
    ASSERT_TRUE(table.totalsData);
    EXPECT_EQ(table.totalsData->dataPairs.at("NewAddCount"), "20");
    EXPECT_EQ(table.totalsData->dataPairs.at("NetPercent"), "10.0");
    ASSERT_TRUE(table.startDate);
    EXPECT_EQ(table.startDate->secondsSince1970, utc(2013, 6, 8, 4).secondsSince1970);
    ASSERT_TRUE(table.dateLoaded);
    EXPECT_EQ(table.pageNumber, 0) << "as sent";
    EXPECT_EQ(table.totalPages, -3) << "as sent";
    EXPECT_EQ(table.totalRecords, 2);
    EXPECT_TRUE(table.summary);
    EXPECT_EQ(table.dateType, "WEEK");

    const auto empty = F2ZI21Request::parsePairs({}, false, false, {}, "MONTH");
    ASSERT_TRUE(empty.table);
    EXPECT_TRUE(empty.table->regionData.empty());
    EXPECT_FALSE(empty.table->totalsData);
    EXPECT_EQ(empty.table->pageNumber, 1);
    EXPECT_EQ(empty.table->totalPages, 1);

    const auto none = F2ZI21Request::parsePairs({{"PageNum", "1"}, {"TotalPages", "0"}, {"RecsOnPage", "0"}}, false, false, {}, "WEEK");
    EXPECT_EQ(none.table->pageNumber, 1);
    EXPECT_EQ(none.table->totalPages, 0) << "a reply of no pages";
    EXPECT_EQ(none.table->totalRecords, 0);

    EXPECT_TRUE(F2ZI21Request::parsePairs({{"ErrorCode", "5"}, {"ErrorMessage", "down"}}, false, false, {}, "WEEK").failed);
}

// Results reach the delegate on the main thread, a missing message becomes the default text, and a
// delegate that is gone hears nothing.
TEST(ZI21RequestTest, DelegateCallsArriveOnTheMainThread) {
    struct Recorder : F2ZI21RequestDelegate {
        void error(std::int32_t c, const std::string& m) override {
            code = c;
            message = m;
            onMain = platform::isMainThread();
        }
        std::int32_t code = 0;
        std::string message;
        bool onMain = false;
    };
    auto recorder = std::make_shared<Recorder>();
    std::thread worker([weak = std::weak_ptr<F2ZI21RequestDelegate>(recorder)] { F2ZI21Request::dispatchError(weak, -1, std::nullopt); });
    worker.join();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return recorder->code != 0; }, 5));
    EXPECT_EQ(recorder->code, -1);
    EXPECT_EQ(recorder->message, "Unable to fetch ZI21 data.");
    EXPECT_TRUE(recorder->onMain);

    // A delegate that goes while its calls wait for the main thread hears none of them; one that
    // stays hears its own, queued after them.
    struct Counter : F2ZI21RequestDelegate {
        explicit Counter(int& count) : heard(count) {}
        void response(const std::shared_ptr<F2TransactionResponse>&, const std::shared_ptr<F2ZI21TableData>&) override { ++heard; }
        void error(std::int32_t, const std::string&) override { ++heard; }
        int& heard;
    };
    int leftHeard = 0, stayedHeard = 0;
    auto leaving = std::make_shared<Counter>(leftHeard);
    auto staying = std::make_shared<Counter>(stayedHeard);
    std::thread([left = std::weak_ptr<F2ZI21RequestDelegate>(leaving), stays = std::weak_ptr<F2ZI21RequestDelegate>(staying)] {
        F2ZI21Request::dispatch(left, nullptr, std::make_shared<F2ZI21TableData>());
        F2ZI21Request::dispatchError(left, 3, std::string("refused"));
        F2ZI21Request::dispatch(stays, nullptr, std::make_shared<F2ZI21TableData>());
    }).join();
    leaving.reset();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return stayedHeard == 1; }, 5));
    EXPECT_EQ(leftHeard, 0);
}

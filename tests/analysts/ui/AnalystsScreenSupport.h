/*
 * Builds the input and surroundings for tests of the analysts' chart and screens. Consensus points
 * are turned into field columns and loaded into a chart model, while a recording host keeps the
 * chart's callbacks as strings in the order they came. The fixture puts up the screen harness and
 * theme first, then the base scenario, then the demo services, and last a user context that ties
 * the stores, metrics, hints and locks together. Teardown lets go of the context before the things
 * it was built from.
 */
#pragma once

// The analysts' screens on the screen harness against the demo services of the test gateway: a
// logged-in user context with its key-value store, the demo history (355), consensus data made
// by hand, and a recorder of what the chart tells its host.

#include <functional>
#include <initializer_list>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/text/Calendar.h"
#include "src/analysts/F2ANRDataChartModel.h"
#include "src/analysts/ui/F2ANRChartProtocol.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/MetricDatabase.h"
#include "src/diagnostics/metrics/MetricManager.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/User/F2UserContext.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "testing/gateway/analysts/AnalystServices.h"
#include "testing/gateway/markets/MonitorServices.h"
#include "testing/harness/ScreenHarness.h"
#include "testing/support/TestOutput.h"
#include "tests/analysts/AnalystsTestSupport.h"

namespace analysts_ui_test {

// "update first" / "update later" / "fail <code> first" / "fail <code> later".
class RecordingChartHost : public F2ANRChartProtocol {
public:
    // Each call adds one string to the same list as the failures, so a test can compare the whole
    // sequence, for example "fail 3 first" followed by "update later".
    void chartDidUpdate(bool firstTime) override { heard.push_back(std::string("update ") + (firstTime ? "first" : "later")); }
    void chartDidNotUpdate(std::int32_t failCode, bool firstTime) override {
        heard.push_back("fail " + std::to_string(failCode) + (firstTime ? " first" : " later"));
    }
    std::vector<std::string> heard;
};

// A day at noon in the device's time zone.
inline platform::Date day(int year, int month, int d) {
    // Noon leaves room on both sides: a change of the zone's offset by an hour or two can't move
    // the result to a neighbouring day.
    platform::text::DateComponents c;
    c.year = year;
    c.month = month;
    c.day = d;
    c.hour = 12;
    return platform::text::Calendar::date(c);
}

// The 15th of this month a year back: a day every as-of range of the demo services holds (they
// reach two years back from today), whatever today is.
inline platform::Date dayAYearBack() {
    const auto today = platform::text::Calendar::components(platform::Date::now());
    // Day 15 exists in each month, so going back one year needs no clamping, even when today is 29
    // February.
    return day(today.year - 1, today.month, 15);
}

// One consensus date: its date number, price, target and counts.
struct Consensus {
    // A calendar day written as one integer, year * 10000 + month * 100 + day, so 15 January 2014
    // is 20140115.
    int date;
    // The counts are doubles like the prices so that one pointer-to-member type can select any of
    // the six in fieldData.
    double price, target, total, buy, hold, sell;
};

// Turns rows into columns: one dictionary per field, each with its own date array running parallel
// to its values. For months(2), PR005 gets dates 20140115 and 20140215 with values 47 and 51.4.
// Points keep the order given, without sorting or removing duplicates, and an empty list still
// yields all six fields with empty arrays.
inline platform::Value fieldData(const std::vector<Consensus>& points) {
    platform::Value out = platform::Value::array();
    // The member pointer picks the column. Date and value are appended in the same pass, which
    // keeps index i of both arrays on the same point.
    auto add = [&](const char* id, double Consensus::*member) {
        platform::Value dates = platform::Value::array(), values = platform::Value::array();
        for (const auto& p : points) {
            dates.append(platform::Value(p.date));
            values.append(platform::Value(p.*member));
        }
        out.append(platform::Value::dictionary({{"fieldId", platform::Value(id)}, {"date", dates}, {"value", values}}));
    };
    add("PR005", &Consensus::price);
    add("BE090", &Consensus::target);
    add("EE202", &Consensus::total);
    add("EE203", &Consensus::buy);
    add("EE204", &Consensus::hold);
    add("EE205", &Consensus::sell);
    return out;
}

inline std::shared_ptr<F2ANRDataChartModel> model(const std::vector<Consensus>& points) {
    auto m = std::make_shared<F2ANRDataChartModel>();
    m->initFromModel(fieldData(points));
    return m;
}

// Monthly points on the 15th from January 2014, the price walking up and down around 50.
inline std::shared_ptr<F2ANRDataChartModel> months(int count) {
    std::vector<Consensus> points;
    for (int i = 0; i < count; ++i) {
        // The index rolls over into years: i = 13 gives 2015 and month 2, hence date 20150215.
        const int year = 2014 + i / 12, month = 1 + i % 12;
        // Since 7 and 11 share no factor, the remainder takes all values from 0 to 10 before it
        // repeats, moving the price between -3 and +3. The last term adds a drift of 0.2 a month,
        // so i = 0 gives 47 and i = 13 gives 50 + 1.8 - 3 + 2.6 = 51.4.
        const double price = 50 + 6 * ((i * 7) % 11) / 10.0 - 3 + i * 0.2;
        // Buy stays within 10 to 14 and sell within 2 to 4, so hold, the rest of 20, is never
        // below 2 and the three counts add up to the total.
        const double buy = 10 + (i % 5), sell = 2 + (i % 3);
        points.push_back({year * 10000 + month * 100 + 15, price, price * 1.12, 20, buy, 20 - buy - sell, sell});
    }
    return model(points);
}

class AnalystsScreenScenario : public analysts_test::HistoryScenario {
protected:
    // Override this to run on another device. SetUp calls it, not the constructor, so the derived
    // version is the one used.
    virtual testing_support::ScreenHarness::Options deviceOptions() const {
        return testing_support::ScreenHarness::Options::phone();
    }
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>(deviceOptions());
        KXTheme::setTheme(F2Theme::create());
        // Has to come before the lines below, which use the inherited gateway_, owner_ and
        // transport_.
        HistoryScenario::SetUp();
        monitor_ = testgateway::MonitorServices::install(*gateway_);
        analysts_ = testgateway::AnalystServices::install(monitor_);
        // A failure here leaves SetUp at once with the later members still null. GoogleTest then
        // skips the test body but still runs TearDown.
        ASSERT_TRUE(owner_->keyStore()->unlock());
        keyValueStore_ = F2KeyValueStore::create(owner_->keyStore());
        services_ = std::make_shared<KXAUserServiceRegistry>();
        // The context receives its key-value store through this registry, not as a field of its
        // own.
        services_->add(KXAObjectUserService<F2KeyValueStore>::create("key-value store", keyValueStore_, {}));
        metrics_ = F2Metrics::initWithUserTransport(nullptr, nullptr, std::string(32, '\x42'));
        hintsRoot_ = platform::ui::View::create({0, 0, 320, 568});
        hints_ = F2EducationPopoverManager::create(hintsRoot_);
        locks_ = F2MarketDataLockManager::create(nullptr);
        context_ = F2UserContext::create({.metrics = metrics_,
                                          .marketDataLockManager = locks_,
                                          .transport = transport_,
                                          .tarvoManager = owner_,
                                          .educationPopoverManager = hints_,
                                          .userServices = services_},
                                         {.appClasses = F2AppClassRegistry::create()});
    }
    void TearDown() override {
        // Goes first because it was created from the metrics, hints, locks and services released
        // after it.
        context_.reset();
        hints_.reset();
        // Lets queued metric work finish before the reference is dropped. The check covers a SetUp
        // that stopped before metrics_ was made.
        if (metrics_) metrics_->waitForQueue();
        metrics_.reset();
        services_.reset();
        keyValueStore_.reset();
        HistoryScenario::TearDown();
        harness_.reset();
        KXTheme::setTheme(nullptr);
    }
    bool waitUntil(const std::function<bool()>& pred, double seconds = 10) { return harness_->runUntil(pred, seconds); }
    // How many times the usage event was counted.
    std::size_t events(const std::string& name) {
        // Events are recorded through a queue, so it is drained before the database is read;
        // otherwise a count could miss the latest ones.
        metrics_->waitForQueue();
        std::list<std::shared_ptr<F2Metric::MetricEventGroup>> groups;
        metrics_->manager()->database().groupEvents(groups, F2Metric::Unsent, 1000);
        std::size_t count = 0;
        // One name may appear in several groups, each with a list of times: groups of two and one
        // give 3. Only unsent events are asked for, and an unknown name gives 0.
        for (const auto& group : groups)
            if (group->metricName == name) count += group->times.size();
        return count;
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<testgateway::MonitorServices> monitor_;
    std::shared_ptr<testgateway::AnalystServices> analysts_;
    std::shared_ptr<F2KeyValueStore> keyValueStore_;
    std::shared_ptr<KXAUserServiceRegistry> services_;
    std::shared_ptr<F2Metrics> metrics_;
    std::shared_ptr<F2MarketDataLockManager> locks_;
    std::shared_ptr<platform::ui::View> hintsRoot_;
    std::shared_ptr<F2EducationPopoverManager> hints_;
    std::shared_ptr<F2UserContext> context_;
};

}  // namespace analysts_ui_test

// The release's display texts at a fixed locale and zone: time, day and month in the region's
// order, "--" for what is missing, the surprise only for alert subscriptions of type 4.

#include <gtest/gtest.h>

#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "src/economic/ViewModels/F2ECOStaticEventDetailViewModel.h"
#include "src/shell/core/F2ECOEventDetailModel.h"

namespace {

// The texts depend on the global locale and zone, so both are pinned for each test and cleared
// afterwards. Tests may change them freely in between.
class EventDetailViewModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::text::Locale::setCurrent(platform::text::Locale("en_US"));
        platform::text::TimeZone::setLocal(platform::text::TimeZone::named("Europe/London"));
    }
    void TearDown() override {
        platform::text::Locale::setCurrent(std::nullopt);
        platform::text::TimeZone::setLocal(std::nullopt);
    }
};

TEST_F(EventDetailViewModelTest, DerivedTexts) {
    using Text = F2ECOEventDetailModel::Text;
    // A text given as {} is absent, which is not the same as "" or "--"; several rows depend on
    // that difference.
    struct Case {
        const char* name;
        Text survey, median, high, low, actual, surprise, oneStdDev;
        int type;
        const char* stats;
        bool statsVisible;
        const char* actualText;
        const char* surpriseValue;
        const char* surpriseStats;
        bool surpriseVisible;
    };
    // Absent statistics print as "--" but still show when there is a survey, as in the command
    // form; three literal "--" texts print the same and hide the line. An absent actual becomes
    // "--", an empty one stays empty. For type 4 the deviation text appears even without a
    // surprise, yet the row is visible only with one. Type 2 with the same values shows neither.
    const Case cases[] = {
        {"command form", "185K", {}, {}, {}, "210K", {}, {}, 0, "(M:--, H:--, L:--)", true, "210K", "", "", false},
        {"no survey", {}, "1", "2", "3", {}, {}, {}, 0, "(M:1, H:2, L:3)", false, "--", "", "", false},
        {"all three are dashes", "1", "--", "--", "--", "", {}, {}, 0, "(M:--, H:--, L:--)", false, "", "", "", false},
        {"only the high", "1", {}, "1.5", {}, "2", {}, {}, 0, "(M:--, H:1.5, L:--)", true, "2", "", "", false},
        {"alert with surprise", "1", {}, {}, {}, "2", "2.1", "0.3", 4, "(M:--, H:--, L:--)", true, "2", "2.1 Std Devs",
         "(1 Std Dev = 0.3)", true},
        {"alert without surprise", "1", {}, {}, {}, "2", {}, "0.3", 4, "(M:--, H:--, L:--)", true, "2", "", "(1 Std Dev = 0.3)", false},
        {"surprise of another type", "1", {}, {}, {}, "2", "2.1", "0.3", 2, "(M:--, H:--, L:--)", true, "2", "", "", false},
    };
    for (const auto& c : cases) {
        auto model = std::make_shared<F2ECOEventDetailModel>();
        model->survey = c.survey;
        model->surveyMedian = c.median;
        model->surveyHigh = c.high;
        model->surveyLow = c.low;
        model->actual = c.actual;
        model->surprise = c.surprise;
        model->surpriseOneStdDev = c.oneStdDev;
        model->subscriptionType = c.type;
        auto viewModel = F2ECOStaticEventDetailViewModel::initWithEventDetails(model);
        EXPECT_EQ(viewModel->surveyStats(), c.stats) << c.name;
        EXPECT_EQ(viewModel->surveyStatisticsVisible(), c.statsVisible) << c.name;
        EXPECT_EQ(viewModel->actual(), c.actualText) << c.name;
        EXPECT_EQ(viewModel->surpriseValue(), c.surpriseValue) << c.name;
        EXPECT_EQ(viewModel->surpriseStats(), c.surpriseStats) << c.name;
        EXPECT_EQ(viewModel->surpriseVisible(), c.surpriseVisible) << c.name;
        // None of these models has a time, and the view model then gives no text at all instead of
        // "--".
        EXPECT_FALSE(viewModel->time()) << c.name;
    }
}

TEST_F(EventDetailViewModelTest, TimeAndDayMonthInTheRegionsOrderAndRefreshAnnounces) {
    auto model = std::make_shared<F2ECOEventDetailModel>();
    model->time = platform::Date{1764927000};  // 2025-12-05 09:30 UTC, 09:30 in London
    auto viewModel = F2ECOStaticEventDetailViewModel::initWithEventDetails(model);
    EXPECT_EQ(viewModel->time(), std::optional<std::string>("09:30"));
    EXPECT_EQ(viewModel->date(), std::optional<std::string>("12/05"));
    // A new view model is made after the switch, so its date is formed under the new locale: 12/05
    // turns into 05/12. The locale stays en_GB for the zone checks below, which therefore expect
    // the day first.
    platform::text::Locale::setCurrent(platform::text::Locale("en_GB"));
    EXPECT_EQ(F2ECOStaticEventDetailViewModel::initWithEventDetails(model)->date(), std::optional<std::string>("05/12"));
    // The device's own zone: 01:30 UTC is still the evening before in New York, the next morning in Tokyo.
    model->time = platform::Date{1764898200};  // 2025-12-05 01:30 UTC
    // New York is at UTC-5, so 01:30 becomes 20:30 on 4 December; Tokyo at UTC+9 gives 10:30 on
    // the 5th. Checking time and date together shows that both use the same zone.
    const std::pair<const char*, std::pair<const char*, const char*>> zones[] = {
        {"America/New_York", {"20:30", "04/12"}}, {"Asia/Tokyo", {"10:30", "05/12"}}};
    for (const auto& [zone, texts] : zones) {
        platform::text::TimeZone::setLocal(platform::text::TimeZone::named(zone));
        auto local = F2ECOStaticEventDetailViewModel::initWithEventDetails(model);
        EXPECT_EQ(local->time(), std::optional<std::string>(texts.first)) << zone;
        EXPECT_EQ(local->date(), std::optional<std::string>(texts.second)) << zone;
    }
    model->time = platform::Date{1764927000};

    // Counts change notices for the model key. Both refresh(false) and refresh(true) must send one
    // although the model object stays the same, so observers redraw after a refresh even when
    // nothing was replaced.
    int announced = 0;
    auto token = viewModel->keyValueObservable().observe(F2ECOEventDetailViewModel::kDetailModelKey,
                                                         [&](const platform::KeyValueChange&) { ++announced; });
    viewModel->refresh(false);
    viewModel->refresh(true);
    EXPECT_EQ(announced, 2);
    // Compares pointers: the view model keeps the caller's object, so a change made to that model
    // is seen through it.
    EXPECT_EQ(viewModel->detailModel(), model);
}

}  // namespace

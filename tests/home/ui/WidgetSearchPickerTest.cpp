// The widget pickers' search: one request half a second after the last keystroke, the settings of
// the security and news searches, and a chosen security becoming a quote widget once.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/NavigationController.h"
#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/home/autocomplete/F2RecentAutoCompleteModel.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Customize/F2HomeCustomizeProtocol.h"
#include "src/home/ui/Search/F2HomeNewsSearchWidgetSearchController.h"
#include "src/home/ui/Search/F2HomeQuoteWidgetSearchController.h"
#include "src/home/ui/Search/F2HomeQuoteWidgetsViewController.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/uihelpers/SearchDisplay/F2SearchDisplayController.h"
#include "tests/home/ui/AutoCompleteScreenTestSupport.h"
#include "tests/home/ui/HomeFixture.h"

namespace autocomplete_screen_test {
namespace {

using testing_support::ScreenHarness;

// The "Add New" screen's part: a widget is on screen when the configuration holds its data.
class WidgetPickerParent : public F2HomeCustomizeProtocol {
public:
    explicit WidgetPickerParent(std::shared_ptr<F2WidgetConfiguration> configuration) : configuration_(std::move(configuration)) {}
    bool isWidgetOnScreen(const std::shared_ptr<F2WidgetData>& data) override {
        for (const auto& widget : *configuration_)
            if (widget->isEqualToWidgetData(data)) return true;
        return false;
    }
    bool addWidget(const std::shared_ptr<F2WidgetController>&) override { return false; }
    bool removeWidget(const std::shared_ptr<F2WidgetController>&) override { return false; }

private:
    std::shared_ptr<F2WidgetConfiguration> configuration_;
};

class WidgetSearchPickerTest : public ScreenFixture {
protected:
    WidgetSearchPickerTest() : ScreenFixture(ScreenHarness::Options::pad()) {}

    void SetUp() override {
        ScreenFixture::SetUp();
        context_->appRegistry()->registerApp(std::make_shared<home_test::WidgetApp>(context_, "Security"));
        configuration_ = F2WidgetConfiguration::create();
        parent_ = std::make_shared<WidgetPickerParent>(configuration_);
        picker_ = F2HomeQuoteWidgetsViewController::initWithUserContext(context_, configuration_);
        picker_->setDelegate(parent_);
        harness_.show(platform::ui::NavigationController::create(picker_));
        harness_.pump();
    }
    void TearDown() override {
        picker_.reset();
        ScreenFixture::TearDown();
    }

    void type(const std::string& text) {
        picker_->searchBar()->setText(text);
        picker_->searchDisplayController()->searchBarTextDidChange(*picker_->searchBar(), text);
    }
    // Searches for the text, answers, and chooses the first result.
    void choose(const std::string& text) {
        const auto sent = transport_->entries().size();
        picker_->searchDisplayController()->setActive(true);
        type(text);
        harness_.advance(F2HomeAutoCompleteSearchController::kQueryDelay + 0.05);
        // The same text again is answered from the rows the model holds.
        if (transport_->entries().size() > sent) transport_->answer(sent);
        harness_.pump();
        auto& results = *picker_->searchDisplayController()->tableView();
        ASSERT_GT(results.numberOfRows(0), 0u);
        picker_->searchController()->didSelect(results, platform::ui::IndexPath::forRow(0, 0));
    }

    std::shared_ptr<F2WidgetConfiguration> configuration_;
    std::shared_ptr<WidgetPickerParent> parent_;
    std::shared_ptr<F2HomeQuoteWidgetsViewController> picker_;
};

TEST_F(WidgetSearchPickerTest, ABurstOfKeystrokesSendsOneRequestAndClearingSendsNone) {
    EXPECT_EQ(picker_->searchBar()->placeholderText(), "Search Securities");
    for (const char* text : {"A", "AA", "AAP", "AAPL"}) {
        type(text);
        harness_.advance(0.1);
    }
    harness_.advance(0.35);  // 0.45 s after the fourth keystroke
    EXPECT_TRUE(transport_->entries().empty());
    harness_.advance(0.1);
    EXPECT_EQ(transport_->entries(), std::vector<std::string>{"AAPL"});

    type("ACM");
    harness_.advance(0.2);
    type("");
    harness_.advance(1);
    EXPECT_EQ(transport_->entries(), std::vector<std::string>{"AAPL"});
}

TEST_F(WidgetSearchPickerTest, AChosenSecurityIsAppendedOnceAndRemembered) {
    choose("AAPL");
    EXPECT_FALSE(picker_->searchDisplayController()->isActive());
    ASSERT_EQ(configuration_->count(), 1);
    const auto& data = configuration_->widgetAtIndex(0)->widgetData();
    EXPECT_EQ(data->app(), "Security");
    EXPECT_EQ(data->key(), "Quote");
    EXPECT_EQ(data->version(), 1);
    EXPECT_EQ((*data->properties())["tickerString"].stringValue(), "AAPL US Equity");
    EXPECT_EQ(picker_->searchController()->recentModel()->numberOfSections(), 1u);
    const auto events = metricEvents();
    ASSERT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("WIDGET_ADDED ", 0) == 0; }), 1)
        << testing::PrintToString(events);

    choose("AAPL");  // already on the home screen: shown there, not added again
    EXPECT_EQ(configuration_->count(), 1);
    EXPECT_FALSE(picker_->searchDisplayController()->isActive());
}

TEST_F(WidgetSearchPickerTest, ARowNamingNoSecurityAddsNothing) {
    picker_->autoCompleteSearchDidSelectAutoCompleteRow(*picker_->searchController(), makeRow("FUNCTIONS", "WEI"));
    EXPECT_EQ(configuration_->count(), 0);
}

TEST_F(WidgetSearchPickerTest, TheSecurityAndNewsSearchesAreSetUpForTheirResults) {
    const auto quote = F2HomeQuoteWidgetSearchController::initWithUserContext(context_)->autoCompleteModel();
    EXPECT_TRUE(quote->ignoreFunctions());
    EXPECT_FALSE(quote->searchContext());
    const auto news = F2HomeNewsSearchWidgetSearchController::initWithUserContext(context_)->autoCompleteModel();
    EXPECT_FALSE(news->ignoreFunctions());
    EXPECT_EQ(news->searchContext(), "NSE");
    EXPECT_FALSE(news->parsingCheckEnabled());
}

}  // namespace
}  // namespace autocomplete_screen_test

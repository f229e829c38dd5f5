// The widget pickers' search: one request half a second after the last keystroke, the settings of
// the security and news searches, and a chosen security becoming a quote widget once, remembered
// among the app "Security"'s recent securities.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/NavigationController.h"
#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/home/autocomplete/F2RecentAutoCompleteModel.h"
#include "src/home/autocomplete/F2RecentAutoCompleteModelOwner.h"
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

// The app "Security" with the recent securities it keeps in memory.
class SecurityApp : public home_test::WidgetApp, public F2RecentAutoCompleteModelOwner {
public:
    explicit SecurityApp(const std::shared_ptr<F2UserContext>& context) : WidgetApp(context, "Security") {}
    const std::shared_ptr<F2RecentAutoCompleteModel>& recentAutoCompleteModel() const override { return recent_; }

private:
    std::shared_ptr<F2RecentAutoCompleteModel> recent_ = F2RecentAutoCompleteModel::create(nullptr, "QuoteSearch");
};

class WidgetSearchPickerTest : public ScreenFixture {
protected:
    WidgetSearchPickerTest() : ScreenFixture(ScreenHarness::Options::pad()) {}

    void SetUp() override {
        ScreenFixture::SetUp();
        security_ = std::make_shared<SecurityApp>(context_);
        context_->appRegistry()->registerApp(security_);
        context_->setURLSeguePerformer(performer_);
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

    // Taps the search bar and types into it, a keystroke at a time.
    void type(const std::string& text) {
        if (!picker_->searchBar()->isFirstResponder()) harness_.tap(picker_->searchBar());
        harness_.type(text);
    }
    void clear() { harness_.deleteBackward(picker_->searchBar()->text().size()); }
    // Searches for the text, answers, and taps the first result.
    void choose(const std::string& text) {
        const auto sent = transport_->entries().size();
        type(text);
        harness_.advance(F2HomeAutoCompleteSearchController::kQueryDelay + 0.05);
        // The same text again is answered from the rows the model holds.
        if (transport_->entries().size() > sent) transport_->answer(sent);
        harness_.pump();
        auto& results = *picker_->searchDisplayController()->tableView();
        ASSERT_GT(results.numberOfRows(0), 0u);
        const auto cell = results.cellForRow(platform::ui::IndexPath::forRow(0, 0));
        ASSERT_TRUE(cell);
        harness_.tap(cell);
        harness_.pump();
    }
    std::size_t recentSecurities() const {
        const auto& recent = *security_->recentAutoCompleteModel();
        return recent.numberOfSections() == 0 ? 0 : recent.numberOfRowsInSection(0);
    }

    std::shared_ptr<SecurityApp> security_;
    std::shared_ptr<RecordingPerformer> performer_ = std::make_shared<RecordingPerformer>();

    std::shared_ptr<F2WidgetConfiguration> configuration_;
    std::shared_ptr<WidgetPickerParent> parent_;
    std::shared_ptr<F2HomeQuoteWidgetsViewController> picker_;
};

TEST_F(WidgetSearchPickerTest, ABurstOfKeystrokesSendsOneRequestAndClearingSendsNone) {
    EXPECT_EQ(picker_->searchBar()->placeholderText(), "Search Securities");
    for (const char* key : {"A", "A", "P", "L"}) {
        type(key);
        harness_.advance(0.1);
    }
    harness_.advance(0.35);  // 0.45 s after the fourth keystroke
    EXPECT_TRUE(transport_->entries().empty());
    harness_.advance(0.1);
    EXPECT_EQ(transport_->entries(), std::vector<std::string>{"AAPL"});
    transport_->answer(0);
    harness_.pump();
    auto& results = *picker_->searchDisplayController()->tableView();
    ASSERT_GT(results.numberOfRows(0), 0u);

    // Cleared: nothing is asked and the results stay, so the same text again needs no request.
    clear();
    harness_.advance(1);
    EXPECT_EQ(picker_->searchBar()->text(), "");
    EXPECT_GT(results.numberOfRows(0), 0u);
    type("AAPL");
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
    // Among the security app's recent securities, which its ready-made list shows at once.
    ASSERT_EQ(recentSecurities(), 1u);
    EXPECT_EQ(security_->recentAutoCompleteModel()->rowAtPath(0, 0)->keyword(), "AAPL US Equity");
    const auto events = metricEvents();
    ASSERT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("WIDGET_ADDED ", 0) == 0; }), 1)
        << testing::PrintToString(events);
    EXPECT_TRUE(performer_->segues.empty());

    clear();
    choose("AAPL");  // already on the home screen: scrolled to there, not added again
    EXPECT_EQ(configuration_->count(), 1);
    EXPECT_EQ(performer_->segues, std::vector<std::string>{"Home animated"});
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

// The comparison picker searching the gateway's demo autocomplete service: the reply reaches the
// screen through the model it made, and the person adds a result and applies.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "src/chart/ui/F2SecurityComparisonController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2SearchBar/F2SearchBarTextField.h"
#include "src/theme/F2Theme/F2ThemePad.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "testing/gateway/home/AutoCompleteServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/chart/ui/ChartScreensTestSupport.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using Comparisons = F2SecurityComparisonController::Comparisons;
using transport_test::waitFor;

// Flattens comparisons to their keywords in list order, so that the checks below compare plain
// strings by value and not shared pointers. Each entry is dereferenced, so none may be null.
std::vector<std::string> Keywords(const Comparisons& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c->keyword());
    return out;
}

class ComparisonSearchTest : public dataservices_test::TransactionLayerScenario {
protected:
    // The base SetUp runs before anything uses gateway_ or login(), and the autocomplete service
    // is installed before the picker exists, so it is there for the first search. If login fails,
    // the fatal assertion leaves SetUp, googletest skips the test body and TearDown still runs,
    // with picker_ null.
    void SetUp() override {
        auto options = testing_support::ScreenHarness::Options::pad();
        // The gateway's certificate is checked against the real clock.
        options.start = platform::Date{static_cast<double>(std::time(nullptr))};
        harness_ = std::make_unique<testing_support::ScreenHarness>(options);
        KXTheme::setTheme(F2ThemePad::create());
        TransactionLayerScenario::SetUp();
        services_ = testgateway::AutoCompleteServices::install(*gateway_);
        ASSERT_TRUE(login());
        // The picker starts with one row, so the test can tell what was there before from what the
        // person adds. The callback captures the fixture and writes to applied_, so it must not be
        // called once the fixture is gone.
        picker_ = F2SecurityComparisonController::create(F2UserContext::create({}), {chart_screens_test::ComparisonRow("ABC US Equity")}, 1,
                                                         [this](const Comparisons& added, const Comparisons& removed) {
                                                             applied_.push_back({Keywords(added), Keywords(removed)});
                                                         });
        picker_->setSearchBarTitleView(true);
        harness_->show(platform::ui::NavigationController::create(picker_));
    }
    // Lets go in roughly the reverse order of SetUp: the fixture's hold on the picker, then the
    // base scenario, then the theme, and the harness last.
    void TearDown() override {
        picker_.reset();
        TransactionLayerScenario::TearDown();
        KXTheme::setTheme(nullptr);
        harness_.reset();
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<testgateway::AutoCompleteServices> services_;
    std::shared_ptr<F2SecurityComparisonController> picker_;
    // One entry per apply, with the added keywords first and the removed ones second. A callback
    // that ran twice would show as two entries.
    std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> applied_;
};

TEST_F(ComparisonSearchTest, TheServicesResultsReachTheListAndReturnAddsTheFirst) {
    // The tap comes before the typing so that the search field is the one to receive the text.
    harness_->tap(picker_->searchField());
    harness_->type("AC");
    auto table = picker_->tableView();
    // Searching shows the model's list, empty until its reply comes in.
    ASSERT_TRUE(waitFor([&] { return table->numberOfSections() == 1 && table->numberOfRows(0) > 0; }));
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(services_->autoCompleteRequests().empty());
    // Securities only: no functions are asked for.
    EXPECT_EQ(services_->autoCompleteRequests().back().find("FN|"), std::string::npos) << services_->autoCompleteRequests().back();
    auto first = table->cellForRow(platform::ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->textLabel()->text(), "ACME US Equity");

    // Return adds the first result behind the row that was already there; the change is reported
    // once Apply is tapped.
    harness_->pressReturn();
    EXPECT_EQ(Keywords(picker_->comparisons()), (std::vector<std::string>{"ABC US Equity", "ACME US Equity"}));
    harness_->tap(picker_->applyButtonPad());
    using Change = std::pair<std::vector<std::string>, std::vector<std::string>>;
    // One apply, reporting the difference alone: ACME was added, nothing was removed, and ABC,
    // present from the start, is in neither list.
    EXPECT_EQ(applied_, (std::vector<Change>{{{"ACME US Equity"}, {}}}));
}

}  // namespace

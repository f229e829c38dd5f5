#include <gtest/gtest.h>

#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"
#include "src/uihelpers/SearchDisplay/F2SearchDisplayController.h"
#include "src/uihelpers/SearchDisplay/F2SearchDisplayControllerDelegate.h"
#include "src/uihelpers/SearchDisplay/F2SearchDisplayView.h"

namespace {

// The hosting screen's side: results per text, and which texts reload.
class Results : public platform::ui::TableViewDataSource, public F2SearchDisplayControllerDelegate {
public:
    std::size_t numberOfSections(platform::ui::TableView&) override { return sections; }
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t) override { return rows; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return platform::ui::TableViewCell::create();
    }
    std::optional<bool> shouldReloadTableForSearchString(F2SearchDisplayController&, const std::string& text) override {
        asked.push_back(text);
        return text != "keep";
    }
    void searchDisplayControllerWillBeginSearch(F2SearchDisplayController&) override { ++begins; }

    std::size_t sections = 1, rows = 0;
    std::vector<std::string> asked;
    int begins = 0;
};

class SearchDisplayControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_->setRootViewController(screen_);
        window_->makeKeyAndVisible();
        bar_ = F2SearchBar::create(platform::ui::Rect(0, 100, 320, 44));
        header_ = platform::ui::View::create(platform::ui::Rect(0, 0, 320, 200));
        header_->addSubview(bar_);
        screen_->view()->addSubview(header_);
        search_ = F2SearchDisplayController::create(bar_, screen_);
        search_->setDelegate(results_);
        search_->setSearchResultsDataSource(results_);
    }

    bool tableShown() const { return !search_->tableView()->isHidden(); }
    bool noResultsShown() const { return !search_->searchDisplayView()->noResultsLabel()->isHidden(); }
    bool tapEnds() const { return search_->tapToDismissRecognizer()->isEnabled(); }

    std::shared_ptr<platform::ui::Window> window_ = platform::ui::Window::create(platform::ui::Rect(0, 0, 320, 480));
    std::shared_ptr<platform::ui::ViewController> screen_ = platform::ui::ViewController::create();
    std::shared_ptr<F2SearchBar> bar_;
    std::shared_ptr<platform::ui::View> header_;
    std::shared_ptr<Results> results_ = std::make_shared<Results>();
    std::shared_ptr<F2SearchDisplayController> search_;
};

TEST_F(SearchDisplayControllerTest, BeginningLiftsTheBarOnceAndEndingPutsItBack) {
    EXPECT_TRUE(search_->searchBarShouldBeginEditing(*bar_));
    EXPECT_TRUE(search_->searchBarShouldBeginEditing(*bar_));
    EXPECT_EQ(results_->begins, 2);
    EXPECT_TRUE(search_->isActive());
    EXPECT_EQ(bar_->superview(), search_->searchDisplayView());
    EXPECT_EQ(search_->searchDisplayView()->superview(), screen_->view());
    EXPECT_FALSE(tableShown());
    EXPECT_TRUE(tapEnds());

    bar_->setText("abc");
    search_->searchBarCancelButtonClicked(*bar_);
    EXPECT_FALSE(search_->isActive());
    EXPECT_EQ(bar_->superview(), header_);
    EXPECT_FALSE(search_->searchDisplayView()->superview());
    EXPECT_EQ(bar_->text(), "");
}

TEST_F(SearchDisplayControllerTest, TextShowsResultsOrNoResults) {
    search_->setActive(true);
    const struct {
        const char* text;
        std::size_t sections, rows;
        bool table, noResults, tap;
    } steps[] = {
        {"ib", 1, 3, true, false, false},
        {"keep", 1, 0, true, false, false},  // the screen declines: what was shown stays
        {"ibm", 2, 0, false, true, false},   // sections without rows
        {"", 1, 3, false, false, true},
        {"x", 0, 0, false, true, false},
    };
    for (const auto& step : steps) {
        results_->sections = step.sections;
        results_->rows = step.rows;
        search_->searchBarTextDidChange(*bar_, step.text);
        EXPECT_EQ(tableShown(), step.table) << step.text;
        EXPECT_EQ(noResultsShown(), step.noResults) << step.text;
        EXPECT_EQ(tapEnds(), step.tap) << step.text;
    }
    EXPECT_TRUE(search_->searchBarShouldClear(*bar_));
    EXPECT_FALSE(tableShown());
    EXPECT_FALSE(noResultsShown());
    EXPECT_TRUE(tapEnds());
}

}  // namespace

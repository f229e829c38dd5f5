/*
 * Runs a search controller that lifts a search bar out of its header into an overlay on the
 * hosting screen, and puts it back when the search ends. On a text change or the search key the
 * controller asks its delegate whether to reload, then shows the table, the "No Results" label or
 * neither. Where neither shows, a tap on the bare overlay ends the search. Some tests call the
 * controller's search bar callbacks directly, others go through taps and typing in the harness.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2SearchBar/F2SearchBarTextField.h"
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"
#include "src/uihelpers/SearchDisplay/F2SearchDisplayController.h"
#include "src/uihelpers/SearchDisplay/F2SearchDisplayControllerDelegate.h"
#include "src/uihelpers/SearchDisplay/F2SearchDisplayView.h"
#include "testing/harness/ScreenHarness.h"

namespace {

// The hosting screen's side: results per text, and which texts reload.
class Results : public platform::ui::TableViewDataSource, public F2SearchDisplayControllerDelegate {
public:
    std::size_t numberOfSections(platform::ui::TableView&) override { return sections; }
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t) override { return rows; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return platform::ui::TableViewCell::create();
    }
    // The answer has three forms: true reloads, false leaves what is shown, and an empty optional,
    // which this class does not return, means no answer. Every question is recorded, including the
    // declined ones.
    std::optional<bool> shouldReloadTableForSearchString(F2SearchDisplayController&, const std::string& text) override {
        asked.push_back(text);
        return !defers && text != "keep";
    }
    void searchDisplayControllerWillBeginSearch(F2SearchDisplayController&) override { ++begins; }
    void searchDisplayControllerWillEndSearch(F2SearchDisplayController&) override { ++willEnds; }
    void searchDisplayControllerDidEndSearch(F2SearchDisplayController&) override { ++didEnds; }

    std::size_t sections = 1, rows = 0;
    // Like the home pickers, which answer later from a timer.
    bool defers = false;
    // The texts in the order they were asked about, so back() is the latest question.
    std::vector<std::string> asked;
    int begins = 0, willEnds = 0, didEnds = 0;
};

// Answers nothing: results are never shown.
class Mute : public F2SearchDisplayControllerDelegate {};

class SearchDisplayControllerTest : public ::testing::Test {
protected:
    // The bar has to be inside the header before the search begins, because the header is where
    // the tests expect it to return. One results object serves as both delegate and data source.
    void SetUp() override {
        harness_.show(screen_);
        bar_ = F2SearchBar::create(platform::ui::Rect(0, 100, 320, 44));
        header_ = platform::ui::View::create(platform::ui::Rect(0, 0, 320, 200));
        header_->addSubview(bar_);
        screen_->view()->addSubview(header_);
        search_ = F2SearchDisplayController::create(bar_, screen_);
        search_->setDelegate(results_);
        search_->setSearchResultsDataSource(results_);
        harness_.pump();
    }

    bool tableShown() const { return !search_->tableView()->isHidden(); }
    bool noResultsShown() const { return !search_->searchDisplayView()->noResultsLabel()->isHidden(); }
    // Stands for the recognizer being enabled, that is, whether a tap on the overlay would end the
    // search.
    bool tapEnds() const { return search_->tapToDismissRecognizer()->isEnabled(); }

    // Declared first, so the harness is built before the screen and the fixture's own references
    // to the views go before it does.
    testing_support::ScreenHarness harness_{testing_support::ScreenHarness::Options::phone()};
    std::shared_ptr<platform::ui::ViewController> screen_ = platform::ui::ViewController::create();
    std::shared_ptr<F2SearchBar> bar_;
    std::shared_ptr<platform::ui::View> header_;
    std::shared_ptr<Results> results_ = std::make_shared<Results>();
    std::shared_ptr<F2SearchDisplayController> search_;
};

TEST_F(SearchDisplayControllerTest, BeginningLiftsTheBarOnceAndEndingPutsItBack) {
    EXPECT_TRUE(search_->searchBarShouldBeginEditing(*bar_));
    // A second begin is reported to the delegate again but must not lift the bar again. If the
    // overlay were then remembered as the bar's home, ending would not return it to the header.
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
    // Cancelling also throws away the typed text.
    EXPECT_EQ(bar_->text(), "");
}

TEST_F(SearchDisplayControllerTest, TextShowsResultsOrNoResults) {
    search_->setActive(true);
    // The order of the steps matters: "keep" expects a visible table with 0 rows to offer, which
    // holds only because "ib" showed it just before. The empty text has 3 rows to offer and still
    // shows neither table nor label.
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
        // The counts are set before the call, since the controller decides what to show while
        // handling the text change.
        results_->sections = step.sections;
        results_->rows = step.rows;
        search_->searchBarTextDidChange(*bar_, step.text);
        EXPECT_EQ(tableShown(), step.table) << step.text;
        EXPECT_EQ(noResultsShown(), step.noResults) << step.text;
        EXPECT_EQ(tapEnds(), step.tap) << step.text;
    }
    // The step before left "No Results" on screen, so clearing has to hide the label as well as
    // turn the tap back on.
    EXPECT_TRUE(search_->searchBarShouldClear(*bar_));
    EXPECT_FALSE(tableShown());
    EXPECT_FALSE(noResultsShown());
    EXPECT_TRUE(tapEnds());
}

TEST_F(SearchDisplayControllerTest, TapsOnTheBarKeepTheSearchTapsOnTheBareOverlayEndIt) {
    harness_.tap(bar_->textField());
    ASSERT_TRUE(search_->isActive());
    const auto overlay = search_->searchDisplayView();
    // The bar moves from y 100 in the header to the top of the overlay, and the table takes the
    // height left below its 44 points.
    EXPECT_EQ(bar_->frame(), platform::ui::Rect(0, 0, overlay->bounds().width(), 44));
    EXPECT_EQ(search_->tableView()->frame(),
              platform::ui::Rect(0, 44, overlay->bounds().width(), overlay->bounds().height() - 44));

    // Until the screen answers, the table stays hidden and a tap on the overlay would end the
    // search: taps on the field and its clear button must not.
    results_->defers = true;
    harness_.type("ib");
    ASSERT_FALSE(tableShown());
    ASSERT_TRUE(tapEnds());
    harness_.tap(bar_->textField());
    EXPECT_TRUE(search_->isActive());
    EXPECT_EQ(bar_->text(), "ib");
    harness_.tap(bar_->inputClearButton());
    // The clear button lies on the bar, which is inside the overlay while the search runs. It may
    // empty the text but must not count as a tap on the overlay.
    EXPECT_TRUE(search_->isActive());
    EXPECT_EQ(bar_->text(), "");

    results_->defers = false;
    results_->sections = 0;
    harness_.type("x");
    ASSERT_TRUE(noResultsShown());
    const auto label = overlay->noResultsLabel()->frame();
    // The label sits on a whole point, which can shift it slightly off centre, hence the tolerance
    // of 1 in the two checks that follow.
    EXPECT_EQ(label.x(), std::floor(label.x()));
    EXPECT_NEAR(label.midX(), search_->tableView()->frame().midX(), 1);
    EXPECT_NEAR(label.midY(), search_->tableView()->frame().midY(), 1);
    harness_.tapAt(overlay, {160, 120});
    EXPECT_TRUE(search_->isActive());  // "No Results" keeps the search

    harness_.tap(bar_->inputClearButton());
    // The same point as before now ends the search: with the text cleared neither label nor table
    // is up, so the tap is active again.
    harness_.tapAt(overlay, {160, 120});
    EXPECT_FALSE(search_->isActive());
    EXPECT_EQ(bar_->superview(), header_);
    EXPECT_EQ(bar_->text(), "");
}

TEST_F(SearchDisplayControllerTest, TheSearchKeyReloadsAndCancelEndsThroughTheBar) {
    harness_.tap(bar_->textField());
    // The screen declines while the text is typed and is ready by the time Return is pressed. The
    // table can therefore only come from the search key asking again with the same text.
    results_->defers = true;
    harness_.type("ib");
    results_->defers = false;
    results_->rows = 3;
    harness_.pressReturn();
    EXPECT_EQ(results_->asked.back(), "ib");
    EXPECT_TRUE(tableShown());
    EXPECT_FALSE(tapEnds());

    harness_.tap(bar_->cancelButton());
    EXPECT_FALSE(search_->isActive());
    EXPECT_EQ(bar_->superview(), header_);
    EXPECT_EQ(bar_->text(), "");
    // One cancel reports one end, however the tap travels from the button through the bar to the
    // controller.
    EXPECT_EQ(results_->willEnds, 1);
    EXPECT_EQ(results_->didEnds, 1);

    // A screen that never answers whether to reload never gets its results shown.
    auto mute = std::make_shared<Mute>();
    // Only the delegate is replaced. The data source still offers 3 rows, so the hidden table
    // comes down to the missing answer and not to a lack of results.
    search_->setDelegate(mute);
    harness_.tap(bar_->textField());
    harness_.type("ib");
    harness_.pressReturn();
    EXPECT_FALSE(tableShown());
}

}  // namespace

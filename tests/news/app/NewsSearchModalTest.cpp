/*
 * Checks the modal news search at two levels. A table of transitions is fed straight to the static
 * function that picks the next mode, with no screen at all. The remaining tests put a plain
 * controller on the News stack, open the modal over it and then act through taps and typed keys.
 * After a step they compare the modal's mode, its working search, the search its list was given
 * and the count of list requests. Replies and animations take time, so a step that depends on one
 * waits for it before it reads the result.
 */
#include <gtest/gtest.h>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/NewsSearch/F2NewsSearchModalController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2SearchBar/F2SearchBarTextField.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "src/uihelpers/MessageViews/F2MessageSearchBarView.h"
#include "tests/news/app/NewsAppTestSupport.h"

namespace news_app_test {
namespace {

// Turns items into plain strings so that a test can compare a whole list, order included, in one
// EXPECT_EQ. An item without a name gives "" and is not dropped, so the number of items is
// compared too.
std::vector<std::string> names(const F2NewsSearchParameters::Items& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item->name().value_or(""));
    return out;
}

// The modal search over a plain screen of the News stack, with the autocomplete and list services
// behind the transaction layer.
class NewsSearchModalTest : public NewsSearchAppTest {
protected:
    // The parent's SetUp runs first, because the stack, the harness and the user context used here
    // belong to it. The push is not animated, and the pump lets the base settle before a test
    // opens the modal over it.
    void SetUp() override {
        NewsSearchAppTest::SetUp();
        base_ = std::make_shared<F2ViewController>(userContext_);
        base_->setTitle("Base");
        stack().pushViewController(base_, false);
        harness_->pump();
    }
    // Releases in the reverse order of creation: the modal was made over the base, and both go
    // before the parent takes down what they were built on.
    void TearDown() override {
        modal_.reset();
        base_.reset();
        NewsSearchAppTest::TearDown();
    }

    // A null initial search opens the modal with no criteria. The four callbacks write to events_,
    // so a test can check their order as well as their number. They capture this, which is one
    // more reason for TearDown to release the modal. The style is set before showNewSearch(),
    // since the tests expect it to decide where the opening ends: Criteria for Search, Results for
    // Refine.
    void open(std::shared_ptr<F2NewsSearchParameters> initial, F2NewsSearchAnimationStyle style) {
        modal_ = F2NewsSearchModalController::create(base_, std::move(initial),
                                                     {.willShowNewsSearch = [this] { events_.push_back("willShow"); },
                                                      .willHideNewsSearch = [this] { events_.push_back("willHide"); },
                                                      .didShowNewsSearch = [this] { events_.push_back("didShow"); },
                                                      .didHideNewsSearch = [this] { events_.push_back("didHide"); }});
        modal_->setAnimationStyle(style);
        modal_->showNewSearch();
        harness_->pump();
    }
    F2SearchBar& bar() { return *modal_->searchBarView()->searchBar(); }
    // The search the results list holds, as opposed to the modal's working search from
    // searchParameters(). It is null while the list has no parameters, so the tests assert it
    // before they read through it.
    std::shared_ptr<F2NewsSearchParameters> shownSearch() {
        const auto& parameters = modal_->newsSearchViewController()->parameters();
        return parameters ? parameters->searchParameters() : nullptr;
    }
    // A tap on a row of the table, scrolled into view first as a person would.
    void tapRow(platform::ui::TableView& table, const platform::ui::IndexPath& path) {
        table.scrollToRow(path, platform::ui::TableViewScrollPosition::Middle, false);
        harness_->pump();
        const auto cell = table.cellForRow(path);
        // A null cell means that the row is not on screen. ASSERT returns from this helper alone,
        // so the calling test goes on with its next line, and the row and section in the message
        // tell which tap was missed.
        ASSERT_TRUE(cell) << "row " << path.row() << " of section " << path.section();
        harness_->tap(cell);
        harness_->pump();
    }
    // Until the close has finished (its animation) and the mode is Hidden.
    bool waitHidden() {
        // The mode is polled and not isActive(), which is already false while the close is still
        // running.
        return waitUntil([&] { return modal_->searchMode() == F2NewsSearchModeHidden; });
    }

    std::shared_ptr<F2ViewController> base_;
    std::shared_ptr<F2NewsSearchModalController> modal_;
    // Callback names in the order they came. The list is not cleared between steps, so a test
    // compares it with everything recorded since the modal was opened.
    std::vector<std::string> events_;
};

// Every transition of the table, and events that change nothing.
TEST(NewsSearchModalStateMachineTest, EveryModeAnswersItsEvents) {
    using M = F2NewsSearchMode;
    using E = F2NewsSearchEvent;
    // One call of nextMode and its answer. The initial flag decides a single pair here: Show in
    // Showing gives Criteria when it is false and Results when it is true. The other rows pass
    // false.
    struct Case {
        M from;
        E event;
        bool initial;
        M to;
    };
    // Opening takes two Show events: Hidden to Showing, then Showing to Criteria or Results.
    // Cancel depends on what lies beneath: from Criteria, Autocomplete or Results it leads to
    // Hiding, but from the two modes that edit over results it leads back to Results. Hide closes
    // from Results and leaves the editing modes as they are. A row whose two modes are equal
    // states that the event is ignored, so a new mode needs rows of both kinds.
    const Case cases[] = {
        {F2NewsSearchModeHidden, F2NewsSearchEventShow, false, F2NewsSearchModeShowing},
        {F2NewsSearchModeHidden, F2NewsSearchEventCancel, false, F2NewsSearchModeHidden},
        {F2NewsSearchModeHiding, F2NewsSearchEventHidden, false, F2NewsSearchModeHidden},
        {F2NewsSearchModeHiding, F2NewsSearchEventShow, false, F2NewsSearchModeHiding},
        {F2NewsSearchModeShowing, F2NewsSearchEventShow, false, F2NewsSearchModeCriteria},
        {F2NewsSearchModeShowing, F2NewsSearchEventShow, true, F2NewsSearchModeResults},
        {F2NewsSearchModeCriteria, F2NewsSearchEventTextEntered, false, F2NewsSearchModeAutocomplete},
        {F2NewsSearchModeCriteria, F2NewsSearchEventRowSelected, false, F2NewsSearchModeResults},
        {F2NewsSearchModeCriteria, F2NewsSearchEventSearchButton, false, F2NewsSearchModeResults},
        {F2NewsSearchModeCriteria, F2NewsSearchEventCancel, false, F2NewsSearchModeHiding},
        {F2NewsSearchModeCriteria, F2NewsSearchEventHide, false, F2NewsSearchModeCriteria},
        {F2NewsSearchModeAutocomplete, F2NewsSearchEventTextCleared, false, F2NewsSearchModeCriteria},
        {F2NewsSearchModeAutocomplete, F2NewsSearchEventRowSelected, false, F2NewsSearchModeResults},
        {F2NewsSearchModeAutocomplete, F2NewsSearchEventSearchButton, false, F2NewsSearchModeResults},
        {F2NewsSearchModeAutocomplete, F2NewsSearchEventCancel, false, F2NewsSearchModeHiding},
        {F2NewsSearchModeAutocomplete, F2NewsSearchEventHide, false, F2NewsSearchModeAutocomplete},
        {F2NewsSearchModeResults, F2NewsSearchEventBeginEditing, false, F2NewsSearchModeResultsOverlay},
        {F2NewsSearchModeResults, F2NewsSearchEventHide, false, F2NewsSearchModeHiding},
        {F2NewsSearchModeResults, F2NewsSearchEventCancel, false, F2NewsSearchModeHiding},
        {F2NewsSearchModeResults, F2NewsSearchEventTextEntered, false, F2NewsSearchModeResults},
        {F2NewsSearchModeResultsOverlay, F2NewsSearchEventTextEntered, false, F2NewsSearchModeResultsAutocomplete},
        {F2NewsSearchModeResultsOverlay, F2NewsSearchEventSearchButton, false, F2NewsSearchModeResults},
        {F2NewsSearchModeResultsOverlay, F2NewsSearchEventOverlayTapped, false, F2NewsSearchModeResults},
        {F2NewsSearchModeResultsOverlay, F2NewsSearchEventCancel, false, F2NewsSearchModeResults},
        {F2NewsSearchModeResultsOverlay, F2NewsSearchEventHide, false, F2NewsSearchModeResultsOverlay},
        {F2NewsSearchModeResultsAutocomplete, F2NewsSearchEventTextCleared, false, F2NewsSearchModeResultsOverlay},
        {F2NewsSearchModeResultsAutocomplete, F2NewsSearchEventRowSelected, false, F2NewsSearchModeResults},
        {F2NewsSearchModeResultsAutocomplete, F2NewsSearchEventSearchButton, false, F2NewsSearchModeResults},
        {F2NewsSearchModeResultsAutocomplete, F2NewsSearchEventCancel, false, F2NewsSearchModeResults},
        {F2NewsSearchModeResultsAutocomplete, F2NewsSearchEventHide, false, F2NewsSearchModeResultsAutocomplete},
    };
    // EXPECT lets the loop carry on after a mismatch, so one run lists all the wrong transitions,
    // each with the mode, event and flag that led to it.
    for (const auto& c : cases)
        EXPECT_EQ(F2NewsSearchModalController::nextMode(c.from, c.event, c.initial), c.to)
            << "mode " << c.from << " event " << c.event << " initial " << c.initial;
}

// Opened from a search bar: criteria, typing, the Search key, editing again over the dimmed list,
// the overlay, Cancel; closed, it is back to where it began.
TEST_F(NewsSearchModalTest, SearchStyleRunsFromCriteriaToResultsAndClosesAfresh) {
    // The name is set before the modal opens so that both halves can be seen: it reads "" while
    // the modal is up and "News" again after the close.
    base_->setSettingsAppName("News");
    open(nullptr, F2NewsSearchAnimationStyleSearch);
    EXPECT_EQ(modal_->searchMode(), F2NewsSearchModeCriteria);
    EXPECT_EQ(events_, (std::vector<std::string>{"willShow", "didShow"}));
    EXPECT_TRUE(bar().isFirstResponder());
    EXPECT_TRUE(bar().showCancelButton());
    EXPECT_EQ(bar().placeholderText(), "Search News");
    EXPECT_EQ(base_->settingsAppName(), "");
    EXPECT_TRUE(base_->stackItem()->hidesNavigationBar());
    // With no text typed, the table's header is the way into the ticker list picker. It goes away
    // once suggestions take over the same table.
    EXPECT_EQ(modal_->criteriaResultsTableView()->tableHeaderView(), modal_->tickerListHeaderView());
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("Ticker List")));
    modal_->hideNewsSearch();
    EXPECT_EQ(modal_->searchMode(), F2NewsSearchModeCriteria) << "Hide only closes the results";

    // The Search key with an empty bar searches nothing and shows the list as it is: the list
    // keeps the search it has (an empty one sends nothing to the service either way).
    const auto before = listRequestCount("NewsSqrlRequest");
    // Kept to compare by pointer after the Search key: the same object means that the list was not
    // handed a new search, which equal contents alone would not show.
    const auto listSearch = modal_->newsSearchViewController()->parameters();
    harness_->pressReturn();
    EXPECT_EQ(modal_->searchMode(), F2NewsSearchModeResults);
    EXPECT_EQ(modal_->newsSearchViewController()->parameters(), listSearch) << "no new search given to the list";
    EXPECT_TRUE(modal_->searchParameters()->criteriaItems().empty());
    EXPECT_FALSE(bar().isFirstResponder());

    // Typing over the results: the dimmed list, then suggestions; the Search key adds the text.
    harness_->tap(modal_->searchBarView()->searchBar()->textField());
    // The tap sends the begin-editing event, so Results becomes ResultsOverlay. The first typed
    // text then moves it on to ResultsAutocomplete, the mode in which suggestions are shown over
    // existing results.
    EXPECT_EQ(modal_->searchMode(), F2NewsSearchModeResultsOverlay);
    EXPECT_GT(modal_->overlayView()->alpha(), 0.0);
    harness_->type("oil");
    EXPECT_EQ(modal_->searchMode(), F2NewsSearchModeResultsAutocomplete);
    // The mode changes with the typing, but the suggestions come later from the service, so they
    // have to be waited for.
    ASSERT_TRUE(waitUntil([&] { return !modal_->autocompleteController()->sections().empty(); }));
    EXPECT_TRUE(modal_->criteriaResultsTableView()->tableHeaderView() == nullptr);
    harness_->pressReturn();
    EXPECT_EQ(modal_->searchMode(), F2NewsSearchModeResults);
    // Typed text that was not picked from a suggestion goes to the tail of the search. The working
    // search and the one in the list are both checked, since the text must reach the list to be
    // searched.
    EXPECT_EQ(names(modal_->searchParameters()->tail()), (std::vector<std::string>{"oil"}));
    ASSERT_TRUE(shownSearch());
    EXPECT_EQ(names(shownSearch()->tail()), (std::vector<std::string>{"oil"}));
    // The count was taken before the empty search, and any rise above it will do. The exact number
    // of requests is not part of what is checked here.
    EXPECT_TRUE(waitUntil([&] { return listRequestCount("NewsSqrlRequest") > before; }));
    // The text now lives in the search, so the bar is emptied for the next term, and its prompt
    // changes from "Search News" to "Narrow Search".
    EXPECT_EQ(bar().text(), "");
    EXPECT_EQ(bar().placeholderText(), "Narrow Search");
    ASSERT_TRUE(waitUntil([&] { return modal_->newsSearchViewController()->headlineList() != nullptr; }));
    harness_->pump();
    harness_->savePng("news-modal-search-results-phone");

    // A touch on the overlay lowers the keyboard and leaves the results as they are.
    harness_->tap(modal_->searchBarView()->searchBar()->textField());
    // ASSERT and not EXPECT: without the overlay up, the tap below would land on something else
    // and the later checks would mean little.
    ASSERT_EQ(modal_->searchMode(), F2NewsSearchModeResultsOverlay);
    harness_->tap(modal_->overlayView());
    EXPECT_EQ(modal_->searchMode(), F2NewsSearchModeResults);
    EXPECT_FALSE(bar().isFirstResponder());
    EXPECT_EQ(names(modal_->searchParameters()->tail()), (std::vector<std::string>{"oil"}));

    // Cancel over the results closes: the base gets its own things back, the search starts afresh.
    harness_->tap(bar().cancelButton());
    EXPECT_FALSE(modal_->isActive());
    // The modal stops being active at once, while the checks below are on the finished state, such
    // as didHide being recorded and the base having its name and navigation bar back.
    ASSERT_TRUE(waitHidden());
    EXPECT_EQ(events_, (std::vector<std::string>{"willShow", "didShow", "willHide", "didHide"}));
    EXPECT_EQ(base_->settingsAppName(), "News");
    EXPECT_FALSE(base_->stackItem()->hidesNavigationBar());
    EXPECT_TRUE(modal_->searchBarView()->isHidden());
    // This modal was opened without an initial search, so starting afresh means no criteria, both
    // in the working search and in the list. The "oil" of the last session must not show up at the
    // next opening.
    EXPECT_TRUE(modal_->searchParameters()->criteriaItems().empty());
    ASSERT_TRUE(shownSearch());
    EXPECT_TRUE(shownSearch()->criteriaItems().empty());

    // Hidden, a refresh does not reach the list.
    harness_->pump();
    // Counted after a pump, so that a request left over from the close is not taken for one caused
    // by the refresh.
    const auto settled = listRequestCount("NewsSqrlRequest");
    modal_->refresh(true);
    // The condition is never true, so this runs for the full 0.2. That something does not happen
    // can only be checked by giving it time to happen.
    harness_->runUntil([] { return false; }, 0.2);
    EXPECT_EQ(listRequestCount("NewsSqrlRequest"), settled);

    // Cancel in Criteria closes too; Cancel while editing over results only returns to them.
    modal_->showNewSearch();
    EXPECT_EQ(modal_->searchMode(), F2NewsSearchModeCriteria);
    // The same modal is used again after its close. One character and a backspace walk Criteria,
    // Autocomplete, Criteria: the text becoming empty is what brings the criteria back, with no
    // Cancel involved.
    harness_->type("x");
    EXPECT_EQ(modal_->searchMode(), F2NewsSearchModeAutocomplete);
    harness_->type("\b");
    EXPECT_EQ(modal_->searchMode(), F2NewsSearchModeCriteria);
    harness_->tap(bar().cancelButton());
    EXPECT_FALSE(modal_->isActive());
    ASSERT_TRUE(waitHidden());
}

// Opened from a list's Refine: straight to the results of the given search, keyboard down; the
// list's own changes become the working search; Cancel while editing returns to the results.
TEST_F(NewsSearchModalTest, RefineStyleOpensOnTheResultsOfTheGivenSearch) {
    auto initial = F2NewsSearchParameters::createWithDefaultParameters();
    initial->setKeywords({F2ListItem::itemWithName(std::string("Demo"), std::string("Demo"))});
    open(initial, F2NewsSearchAnimationStyleRefine);
    EXPECT_EQ(modal_->searchMode(), F2NewsSearchModeResults);
    EXPECT_FALSE(bar().isFirstResponder()) << "made first responder and resigned again";
    EXPECT_EQ(bar().placeholderText(), "Narrow Search");
    EXPECT_EQ(F2Utils::top(modal_->searchBarView().get()), 0.0);
    ASSERT_TRUE(shownSearch());
    // The pointers differ while the keywords agree, so narrowing the search inside the modal
    // leaves the caller's object as it was.
    EXPECT_NE(shownSearch(), initial) << "a copy";
    EXPECT_EQ(names(shownSearch()->keywords()), (std::vector<std::string>{"Demo"}));
    ASSERT_TRUE(waitUntil([&] { return modal_->newsSearchViewController()->headlineList() != nullptr; }));

    // A refresh while shown reaches the list.
    const auto before = listRequestCount("NewsSqrlRequest");
    // The first headlines were waited for before the count was taken, so a rise now comes from the
    // refresh and not from the opening search.
    modal_->refresh(true);
    EXPECT_TRUE(waitUntil([&] { return listRequestCount("NewsSqrlRequest") > before; }));

    // The list took other parameters (a pill taken away): they are the working ones now.
    auto changed = F2NewsSearchParameters::createWithDefaultParameters();
    changed->setKeywords({F2ListItem::itemWithName(std::string("Other"), std::string("Other"))});
    // Set on the list and not on the modal, to test the way back: the modal has to take over what
    // its list was given, or the next narrowing would start from "Demo" again.
    modal_->newsSearchViewController()->setParameters(F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(changed));
    EXPECT_EQ(names(modal_->searchParameters()->keywords()), (std::vector<std::string>{"Other"}));

    harness_->tap(bar().textField());
    // Two steps in one: the tap leads from Results to ResultsOverlay, and "gas" from there to
    // ResultsAutocomplete.
    harness_->type("gas");
    EXPECT_EQ(modal_->searchMode(), F2NewsSearchModeResultsAutocomplete);
    modal_->hideNewsSearch();
    EXPECT_EQ(modal_->searchMode(), F2NewsSearchModeResultsAutocomplete) << "Hide is not honoured while typing";
    harness_->tap(bar().cancelButton());
    EXPECT_EQ(modal_->searchMode(), F2NewsSearchModeResults);
    EXPECT_EQ(bar().text(), "");
    // Cancel drops the text, unlike the Search key, which would have left "gas" in the tail.
    EXPECT_TRUE(modal_->searchParameters()->tail().empty()) << "the typed text was not searched";

    modal_->hideNewsSearch();
    ASSERT_TRUE(waitHidden());
    ASSERT_TRUE(shownSearch());
    // The working keyword was "Other" by now. Closing throws that away and returns to the search
    // given at the opening, so "Demo" is expected and not an empty search.
    EXPECT_EQ(names(shownSearch()->keywords()), (std::vector<std::string>{"Demo"})) << "back to the initial search";
}

// A row of the suggestions runs the search; a see-more row opens its group, whose row pops it.
TEST_F(NewsSearchModalTest, SuggestionRowsAndTheirDrillDownRunTheSearch) {
    open(nullptr, F2NewsSearchAnimationStyleSearch);
    harness_->type("oil");
    auto& autocomplete = *modal_->autocompleteController();
    ASSERT_TRUE(waitUntil([&] { return autocomplete.sections().size() > 2; }));
    // Groups may still be coming in after the third one. The extra time lets them settle before a
    // section index is taken, as a late group could shift it and send the tap to the wrong row.
    harness_->runUntil([] { return false; }, 0.2);
    const auto& sections = autocomplete.sections();
    const auto topics = std::find(sections.begin(), sections.end(), "TOPICS");
    ASSERT_NE(topics, sections.end());
    // The section's number is its distance from the first title: if "TOPICS" stood third, the
    // result would be 2.
    const auto section = static_cast<std::size_t>(topics - sections.begin());
    auto& table = *modal_->criteriaResultsTableView();
    const auto rows = autocomplete.numberOfRows(table, section);
    // At least one suggestion plus the see-more row. The last index is rows - 1, so with four rows
    // the tap goes to row 3.
    ASSERT_GE(rows, 2u);

    // A tap on the see-more row (the last) pushes the group's list over the base.
    tapRow(table, platform::ui::IndexPath::forRow(rows - 1, section));
    auto drillDown = std::dynamic_pointer_cast<F2NewsAutocompleteViewController>(stack().topViewController());
    ASSERT_TRUE(drillDown);
    EXPECT_EQ(drillDown->title(), "Topics");
    EXPECT_EQ(drillDown->autocompleteController()->searchTerm(), "oil");
    // Opening a group is not yet a choice, so the modal stays in Autocomplete beneath the pushed
    // list.
    EXPECT_EQ(modal_->searchMode(), F2NewsSearchModeAutocomplete);
    // Waits for the group's rows and also for the base to be gone from view, so that the next tap
    // does not fall into the middle of the push.
    ASSERT_TRUE(waitUntil([&] { return !drillDown->autocompleteController()->sections().empty() && !base_->isVisible(); }));

    harness_->pump();
    tapRow(*drillDown->tableView(), platform::ui::IndexPath::forRow(0, 0));
    EXPECT_TRUE(waitUntil([&] { return stack().topViewController() == base_; })) << "the group's list is popped";
    EXPECT_EQ(modal_->searchMode(), F2NewsSearchModeResults);
    ASSERT_TRUE(shownSearch());
    // A chosen topic is stored among the subjects of the search and not as free text in the tail.
    EXPECT_EQ(shownSearch()->subjects().size(), 1u);

    // A ticker list chosen in the picker (opened from the criteria's header) runs at once.
    modal_->hideNewsSearch();
    // The picker is reached from the criteria's header, so the results are closed and the modal
    // opened anew to get back to Criteria.
    ASSERT_TRUE(waitHidden());
    modal_->showNewSearch();
    ASSERT_EQ(modal_->searchMode(), F2NewsSearchModeCriteria);
    // The criteria table, scrolled down above, back at its top where its header is.
    modal_->criteriaResultsTableView()->scrollToTop();
    harness_->pump();
    harness_->tap("Ticker List");
    harness_->pump();
    // The picker comes in a navigation controller of its own, presented over the base, so it takes
    // two casts to reach it. Each is asserted before it is used.
    auto presented = std::dynamic_pointer_cast<platform::ui::NavigationController>(base_->presentedViewController());
    ASSERT_TRUE(presented);
    auto picker = std::dynamic_pointer_cast<F2NewsTickerListViewController>(presented->topViewController());
    ASSERT_TRUE(picker);
    ASSERT_TRUE(picker->navigationItem()->leftBarButtonItem());
    EXPECT_EQ(picker->navigationItem()->leftBarButtonItem()->title(), "Cancel");
    // Plants a source list in the working search while the picker is open. Choosing a ticker list
    // has to clear it, which is checked at the end.
    modal_->searchParameters()->setSourceTickerList(F2PrambleItem::itemWithName(std::string("Src"), std::string("SRC-1")));
    // A source, then one of its lists.
    ASSERT_TRUE(waitUntil([&] { return harness_->find(testing_support::ViewQuery::text("Equity Indices")) != nullptr; }));
    harness_->tap("Equity Indices");
    ASSERT_TRUE(waitUntil([&] { return harness_->find(testing_support::ViewQuery::text("Asia Pacific")) != nullptr; }));
    harness_->tap("Asia Pacific");
    EXPECT_EQ(modal_->searchMode(), F2NewsSearchModeResults);
    // Both pointers are tested before the code is read through them. The choice goes straight to
    // Results, with no Search key in between.
    ASSERT_TRUE(shownSearch() && shownSearch()->tickerList());
    EXPECT_EQ(shownSearch()->tickerList()->code(), "IDX:3");
    EXPECT_FALSE(shownSearch()->sourceTickerList());
    EXPECT_TRUE(waitUntil([&] { return base_->presentedViewController() == nullptr; })) << "the picker is dismissed";
}

}  // namespace
}  // namespace news_app_test

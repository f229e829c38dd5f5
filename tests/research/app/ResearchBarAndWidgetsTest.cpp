// The research list's bar (the search field with its suggestions, pills, the filter, ticker
// lists and their sort rule, add to home) and the research app's home widgets (offered widgets,
// widgets made from data, the last viewed security's grid, data kept under the news app), against
// the test gateway, with pictures.
#include "tests/research/app/ResearchAppFixture.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/Widgets/F2WidgetMigrationContext.h"
#include "src/news/ui/Widgets/F2NewsWidgetMigrationCommandParser.h"
#include "src/news/ui/Slots/F2NewsResearchWidgetSlot.h"
#include "src/research/ui/KXAResearchModule.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/home/autocomplete/AutoCompleteRow.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/home/autocomplete/F2RecentAutoCompleteModel.h"
#include "src/home/ui/Appender/F2WidgetAppender.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Search/F2HomeSearchWidgetBuilder.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/ui/HeadlineList/Pickers/F2NewsTickerListViewController.h"
#include "src/news/ui/Widgets/AddSearch/F2NewsSearchWidgetAddViewController.h"
#include "src/research/ui/Widgets/F2ResearchCurrentCompanyHeadlineGridWidget.h"
#include "src/research/ui/Widgets/F2ResearchCurrentCompanyHeadlineWidget.h"
#include "src/research/ui/Widgets/F2ResearchHeadlineListLoader.h"
#include "src/research/ui/Widgets/F2ResearchWidgetCellFactory.h"
#include "src/research/ui/Widgets/F2ResearchHeadlineGridWidget.h"
#include "src/research/ui/Widgets/F2ResearchWidgetData.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2SearchPill/F2SearchPillView.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "testing/gateway/research/ResearchServices.h"

#include <map>
#include <set>

namespace {

using research_app_test::ResearchAppTest;

// Tests here share one pattern: note how many searches the gateway has recorded, act on the
// screen, wait until the count has grown and the refresh task is done, then look into the last
// request body. app_, lists_, harness_ and userContext_ come from the base fixture. Counts are
// compared with each other and not with fixed numbers, because opening the list may itself send a
// search.
class ResearchBarTest : public ResearchAppTest {
protected:
    // A failed expectation here is recorded but does not stop the test, so the returned screen can
    // be null. Callers check it with ASSERT before they use it.
    std::shared_ptr<F2ResearchHeadlineListViewController> openList() {
        perform(app_->launchSegue());
        EXPECT_TRUE(listed());
        return list();
    }
    std::size_t sent() const { return lists_->multiSearchRequests().size(); }
    // As the home screen shows a widget: its controller's view at the widget's height, with its widget view.
    void showWidget(const std::shared_ptr<F2WidgetController>& widget) {
        // The controller goes on the harness first, then gets its frame with the height it asks
        // for, and only then is its widget view made and attached. Nothing here starts a fetch:
        // callers refresh the widget or change the security afterwards.
        harness_->show(widget);
        widget->view()->setFrame(platform::ui::Rect(20, 10, 728, widget->recomendedWidgetHeight()));
        widget->setWidgetView(widget->createWidgetView());
        harness_->pump();
    }
    // Plain substring match on the newest request body only. It gives false when nothing was sent
    // at all, so a test that expects a text to be absent must first wait for a new request, or it
    // would pass without a search.
    bool lastSentHas(const std::string& text) const {
        const auto bodies = lists_->multiSearchRequests();
        return !bodies.empty() && bodies.back().find(text) != std::string::npos;
    }
};

// Three stages on one screen: typed text, a chosen suggestion, removal of the pills. Each takes
// its own baseline count, so a request of one stage can't satisfy the wait of the next.
TEST_F(ResearchBarTest, TypedWordsBecomePillsAndNewSearches) {
    const auto screen = openList();
    ASSERT_TRUE(screen && screen->searchBar() && screen->criteriaView());
    // Taken after the list has opened, so that the search made by opening doesn't count as the one
    // made by typing.
    const std::size_t before = sent();

    // Typing opens the suggestions; the search key adds the typed text to the search.
    harness_->tap(screen->searchBar());
    harness_->type("margins");
    harness_->pump();
    EXPECT_TRUE(screen->autocompleteController());
    EXPECT_TRUE(F2PopoverController::visiblePopover());
    harness_->pressReturn();
    // Both halves are needed. A larger count alone can be seen while the reply is still on its
    // way, and a finished task alone can be the one from the search before.
    ASSERT_TRUE(waitUntil([&] { return sent() > before && !screen->refreshTask()->isPending(); }));
    EXPECT_TRUE(lastSentHas("margins"));
    // The typed text moves out of the field: the field is emptied and the suggestions close, while
    // "margins" lives on as a criteria item, which a later search carries along until its pill is
    // removed.
    EXPECT_EQ(screen->searchBar()->text(), "");
    EXPECT_FALSE(screen->autocompleteController());
    ASSERT_FALSE(screen->criteriaView()->criteriaItems().empty());
    harness_->savePng("research-list-pills-pad");

    // A suggestion chosen: its drill-down page first, then a row of it makes the search.
    harness_->tap(screen->searchBar());
    harness_->type("oil");
    harness_->pump();
    ASSERT_TRUE(screen->autocompleteController());
    // The row is built by hand and given to the screen's delegate method, so the outcome doesn't
    // hang on which suggestions come back for "oil".
    AutoCompleteRow topics;
    topics.heading = "TOPICS";
    topics.keyword = "OIL";
    topics.runCmd = "OIL";
    const auto row = F2AutoCompleteRow::create(topics);
    // The last argument decides what a chosen row does. With true the screen pushes the group's
    // page and keeps the suggestions open; with false, as further down, the same row becomes a
    // search and the suggestions close.
    screen->autocompleteControllerDidSelectRow(*screen->autocompleteController(), row, true);
    harness_->pump();
    {
        // The block keeps these shared pointers short-lived: they are released before the row is
        // chosen, so the test itself doesn't keep the popover and its pages alive while the screen
        // closes them.
        const auto popover = F2PopoverController::visiblePopover();
        ASSERT_TRUE(popover);
        const auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(popover->contentViewController());
        ASSERT_TRUE(navigation && navigation->topViewController());
        EXPECT_EQ(navigation->viewControllers().size(), 2u) << "the group's page is pushed over the suggestions";
        // The row's heading "TOPICS" turns up as the page title in the form "Topics".
        EXPECT_EQ(navigation->topViewController()->title(), "Topics");
    }
    // Counted again after the drill-down, so only a search sent by the row choice itself ends the
    // wait below.
    const std::size_t beforeRow = sent();
    screen->autocompleteControllerDidSelectRow(*screen->autocompleteController(), row, false);
    EXPECT_FALSE(screen->autocompleteController());
    ASSERT_TRUE(waitUntil([&] { return sent() > beforeRow && !screen->refreshTask()->isPending(); }));
    EXPECT_TRUE(lastSentHas("OIL"));

    // Removing the pills searches again without them.
    const std::size_t withPill = sent();
    // This is a separate copy of the items. The loop below removes pills from the view, and
    // walking the view's own collection while it shrinks would be unsafe.
    const auto pills = screen->criteriaView()->criteriaItems();
    for (const auto& pill : pills) screen->searchPillViewDidRemoveItem(*screen->criteriaView(), pill);
    ASSERT_TRUE(waitUntil([&] { return sent() > withPill && !screen->refreshTask()->isPending(); }));
    EXPECT_FALSE(lastSentHas("margins"));
}

// Follows the parameters through three ways of changing them: the filter's edited copy, a list
// handed over by the picker, and whole new parameters passed to the screen.
TEST_F(ResearchBarTest, FilterAndTickerListsRefineTheSearch) {
    const auto screen = openList();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->filterItem()->isSelected());

    // The filter edits a copy; "Apply" makes it the search and marks the filter item.
    harness_->tap(screen->filterItem());
    harness_->pump();
    ASSERT_TRUE(F2PopoverController::visiblePopover());
    ASSERT_TRUE(screen->tempSearchParameters());
    // Compares object identity: the filter must work on parameters of its own, or an edit would
    // change the live search before it is applied.
    EXPECT_NE(screen->tempSearchParameters(), screen->searchParameters());
    // Takes the last page choice on offer. It must show up only in the copy; the live search still
    // has no minimum until the filter is applied.
    screen->tempSearchParameters()->setMinimumPages(F2NewsSearchParameters::pagesItems().back());
    EXPECT_FALSE(screen->searchParameters()->minimumPages());
    harness_->savePng("research-list-filter-pad");
    // Called directly in place of a tap on the button. The checks that follow need no waiting,
    // since the parameters, the item's mark and the closing of the popover are all settled when
    // the call returns.
    screen->didApplyFilter();
    ASSERT_TRUE(screen->searchParameters()->minimumPages());
    EXPECT_TRUE(screen->filterItem()->isSelected());
    EXPECT_FALSE(F2PopoverController::visiblePopover());

    // A ticker list is searched by date unless sorted otherwise; without one there is no sort.
    harness_->tap(screen->tickerListItem());
    harness_->pump();
    const auto popover = F2PopoverController::visiblePopover();
    ASSERT_TRUE(popover);
    const auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(popover->contentViewController());
    // Null when the popover holds no navigation controller or its top page is of another class, so
    // the single ASSERT below covers every step of the way.
    const auto picker =
        navigation ? std::dynamic_pointer_cast<F2NewsTickerListViewController>(navigation->topViewController()) : nullptr;
    ASSERT_TRUE(picker && picker->delegate());
    // The picker hands its chosen list to its delegate, as a tap on its row does: the list replaces
    // any source list and is searched by date, and the popover goes.
    auto source = screen->searchParameters()->copy();
    // A source list is put in first, so that the picker's choice has something to replace; without
    // it the later check for a missing source list would prove nothing.
    source->setSourceTickerList(F2PrambleItem::itemWithName(std::string("Source"), std::string("U1-9")));
    screen->performSearchWithParameters(source);
    // The source list's search is finished before the pick, so the last request body examined
    // afterwards belongs to the picked list.
    ASSERT_TRUE(waitUntil([&] { return !screen->refreshTask()->isPending(); }));
    auto chosen = F2PrambleItem::itemWithName(std::string("My Banks"), std::string("U1234-2"));
    picker->delegate()->newsTickerListViewControllerDidSelectPrambleItem(*picker, chosen);
    ASSERT_TRUE(waitUntil([&] { return !screen->refreshTask()->isPending(); }));
    EXPECT_FALSE(F2PopoverController::visiblePopover());
    // Pointer comparison: the search holds the very item the picker handed over, not one that
    // merely has the same name.
    EXPECT_EQ(screen->searchParameters()->tickerList(), chosen);
    EXPECT_FALSE(screen->searchParameters()->sourceTickerList());
    // The request is searched for the list's id, "U1234-2", not for its display name "My Banks".
    EXPECT_TRUE(lastSentHas("U1234-2"));
    EXPECT_TRUE(lastSentHas("DATE"));
    // Changes list and sort on a copy and runs it as a new search, so the screen applies its sort
    // rule to the values as passed in. An ASSERT that fails inside the lambda leaves only the
    // lambda; the test goes on after the call.
    const auto apply = [&](std::shared_ptr<F2PrambleItem> list, std::shared_ptr<F2ListItem> sort) {
        auto next = screen->searchParameters()->copy();
        next->setTickerList(std::move(list));
        next->setSort(std::move(sort));
        screen->performSearchWithParameters(next);
        ASSERT_TRUE(waitUntil([&] { return !screen->refreshTask()->isPending(); }));
    };
    auto first = F2PrambleItem::itemWithName(std::string("My Autos"), std::string("U1234-1"));
    // First of three cases of the sort rule. A list with no sort gets DATE; the same list with
    // RELEVANCE keeps RELEVANCE; no list with RELEVANCE ends up with no sort at all, so a sort is
    // dropped even when it was given.
    apply(first, nullptr);
    ASSERT_TRUE(screen->searchParameters()->sort());
    EXPECT_EQ(screen->searchParameters()->sort()->code(), "DATE");
    EXPECT_TRUE(lastSentHas("DATE"));
    auto relevance = F2ListItem::itemWithName("Relevance", "RELEVANCE");
    apply(first, relevance);
    EXPECT_EQ(screen->searchParameters()->sort()->code(), "RELEVANCE");
    apply(nullptr, relevance);
    EXPECT_FALSE(screen->searchParameters()->sort());
}

// First the generated name at its length limit, then the add screen before and after the search
// has become a widget.
TEST_F(ResearchBarTest, NamesAndAddingToHome) {
    const auto screen = openList();
    ASSERT_TRUE(screen);
    // A description of 32 characters is the name; one of 33 is cut to 29 and "...".
    std::string keyword = "x";
    // Keyed by description length, so the loop can stop as soon as both lengths, 32 and 33, have
    // been met.
    std::map<std::size_t, std::string> names;
    // The keyword grows by one letter a pass ("x", "xy", "xyy"), and the description grows with
    // it. This reaches the two lengths without fixing how much other text the description holds. A
    // continue still runs the loop's step, so the keyword grows on skipped passes as well.
    for (int i = 0; i < 60 && names.size() < 2; ++i, keyword += "y") {
        auto parameters = F2NewsSearchParameters::createWithDefaultResearchParameters();
        parameters->setKeywords({F2ListItem::itemWithName(keyword, keyword)});
        const auto length = parameters->parametersDescription().size();
        if (length != 32 && length != 33) continue;
        // The name is generated from the screen's current search, so the parameters have to be set
        // on the screen first. There is no wait for the reply because the name depends on the
        // parameters alone.
        screen->performSearchWithParameters(parameters);
        names[length] = screen->generateSavedSearchName();
        if (length == 32) {
            EXPECT_EQ(names[length], parameters->parametersDescription());
        } else {
            // 29 characters and three dots make 32, so a description of 33 is cut to a name
            // exactly at the limit.
            EXPECT_EQ(names[length], parameters->parametersDescription().substr(0, 29) + "...");
        }
    }
    // Fails if the loop ran out of its 60 passes without meeting both lengths, in which case the
    // checks inside it were skipped.
    EXPECT_EQ(names.size(), 2u);

    auto configuration = F2WidgetConfiguration::create();
    // The appender writes into this configuration, which the test keeps in order to count the
    // widgets added. It has to be in place before the add screen opens.
    userContext_->setWidgetAppender(F2WidgetAppender::create(userContext_, configuration));
    // Opens the add screen as the toolbar would, but without a sender, and unwraps it from the
    // popover. Gives null if any layer is missing. It is called twice because the screen's title
    // and button state are settled by whether the search is already among the widgets.
    const auto addScreen = [&] {
        screen->addWidget(nullptr);
        harness_->pump();
        const auto popover = F2PopoverController::visiblePopover();
        const auto navigation =
            popover ? std::dynamic_pointer_cast<platform::ui::NavigationController>(popover->contentViewController()) : nullptr;
        return navigation ? std::dynamic_pointer_cast<F2NewsSearchWidgetAddViewController>(navigation->topViewController()) : nullptr;
    };
    auto add = addScreen();
    ASSERT_TRUE(add);
    EXPECT_EQ(add->title(), "Add Research to Home");
    EXPECT_EQ(add->addToWidgetsButtonState(), F2WidgetAddViewController::kButtonEnabled);
    EXPECT_TRUE(add->allowSearchNameEntry());
    // The person names it otherwise before adding it.
    add->setSearchName("My autos research");
    // The add screen is passed along since the chosen name is read from it: "My autos research"
    // was set there and not on the search.
    screen->widgetAddViewControllerDidTapAddToWidgets(*add);
    ASSERT_EQ(configuration->widgets().size(), 1u);
    const auto widget = std::dynamic_pointer_cast<F2ResearchHeadlineGridWidget>(configuration->widgets().front());
    ASSERT_TRUE(widget);
    // Once on the home screen: its name, a done button, no name entry; adding again adds nothing.
    add = addScreen();
    ASSERT_TRUE(add);
    EXPECT_EQ(add->title(), "My autos research");
    EXPECT_EQ(add->searchName(), "My autos research");
    EXPECT_EQ(add->addToWidgetsButtonState(), F2WidgetAddViewController::kButtonDone);
    EXPECT_FALSE(add->allowSearchNameEntry());
    // The delegate method is called although the button now says done, to show that a duplicate is
    // refused by the add step itself and not only by the look of the button.
    screen->widgetAddViewControllerDidTapAddToWidgets(*add);
    EXPECT_EQ(configuration->widgets().size(), 1u);
    // The visible popover is found through a static call and not through this screen, so it is
    // closed here and not left for whatever runs next.
    if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(false);
}

// On the pad the toolbar's add-to-home button offers the shown search in a popover with its
// title on show; the popover's button puts it on the home screen, and the title then names it.
TEST_F(ResearchBarTest, TheToolbarsAddButtonOffersTheSearchUnderItsTitle) {
    using testing_support::ViewQuery;
    // Set on the user context before the app starts, so the add button finds an appender that
    // writes where the test can count.
    auto configuration = F2WidgetConfiguration::create();
    userContext_->setWidgetAppender(F2WidgetAppender::create(userContext_, configuration));
    // Unlike the other tests, this one launches the app inside the user's view controller, so that
    // the menu and the toolbar are there to be tapped. That is why the screen is fetched from the
    // app's stack below and openList is not used.
    const auto user = F2UserViewController::controllerWithUserContext(userContext_);
    harness_->show(user);
    user->performSegue(app_->launchSegue(), false);
    // The first app leaves the menu up until it is closed.
    harness_->advance(1);
    harness_->tap("Menu");
    harness_->advance(1);
    const auto screen = std::dynamic_pointer_cast<F2ResearchHeadlineListViewController>(app_->appStack()->topViewControllerForContext(1));
    ASSERT_TRUE(screen);
    // The task is tested for null first, since the screen may be on the stack before it has begun
    // its first refresh.
    ASSERT_TRUE(waitUntil([&] { return screen->refreshTask() && !screen->refreshTask()->isPending(); }));
    harness_->pump();

    harness_->tap(ViewQuery::label("Add To Home"));
    harness_->pump();
    EXPECT_TRUE(harness_->find(ViewQuery::text("Add Research to Home")));
    harness_->savePng("research-add-to-home-pad");
    harness_->tap("Save to Home Widgets");
    ASSERT_EQ(configuration->widgets().size(), 1u);

    // This tap on the screen comes between the two rounds; the button is then tapped again, and
    // the popover has to reflect the widget saved in the first round.
    harness_->tapAt(platform::ui::Point{700, 100});
    harness_->pump();
    harness_->tap(ViewQuery::label("Add To Home"));
    harness_->pump();
    EXPECT_FALSE(harness_->find(ViewQuery::text("Add Research to Home")));
    // No name was typed in this test, so the widget was saved under the generated name, and that
    // is the title to look for. The fixed offer title must be gone.
    EXPECT_TRUE(harness_->find(ViewQuery::text(screen->generateSavedSearchName()))) << "the title names the widget";
    harness_->savePng("research-add-to-home-again-pad");
    if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(false);
}

// Fills the recent securities, then reads what the app offers: one group whose section 0 is the
// last viewed security and whose section 1 has one widget for each recent equity.
TEST_F(ResearchBarTest, OfferedWidgets) {
    const auto recent = F2RecentAutoCompleteModel::create(userContext_->keyValueStore(), F2ResearchApp::kRecentContextName);
    // Two equities and one index. The index has to be left out of the offer, even though it shares
    // "ABC" with one of the equities.
    for (const char* ticker : {"ABC US Equity", "ABC Index", "XYZ US Equity"}) {
        AutoCompleteRow row;
        row.heading = kF2RecentAutoCompleteModelSectionHeadingSecurities;
        row.keyword = ticker;
        row.runCmd = ticker;
        recent->addRow(F2AutoCompleteRow::create(row));
    }
    // The rows have to be saved before the offer is read: appWidgets is given no model, so it
    // can't see rows that exist only in this one.
    recent->saveChanges();
    const auto offered = app_->appWidgets();
    ASSERT_EQ(offered.size(), 1u);
    const auto& widgets = *offered.front();
    ASSERT_EQ(widgets.sectionCount(), 2u);
    EXPECT_EQ(widgets.widgetForSection(0, 0)->title(), "Last Viewed Security");
    EXPECT_EQ(widgets.widgetForSection(0, 0)->data()->key(), "Last Security Research Widget");
    EXPECT_EQ(widgets.nameForSection(1), "Recent Equities");
    // A set, so the order in which the recent equities are offered doesn't matter to the test.
    std::set<std::string> titles;
    for (unsigned i = 0; i < widgets.widgetCountForSection(1); ++i) {
        const auto prototype = widgets.widgetForSection(1, i);
        // A widget without a title goes in as an empty string and makes the comparison below fail,
        // where reading a missing value could end the test run.
        titles.insert(prototype->title().value_or(""));
        EXPECT_TRUE(F2ResearchHeadlineGridWidget::isMyWidgetData(prototype->data()));
    }
    EXPECT_EQ(titles, (std::set<std::string>{"ABC US Equity", "XYZ US Equity"}));
}

TEST_F(ResearchBarTest, WidgetsFromData) {
    // Gives null both when the app makes no widget and when it makes one of another class, so one
    // check serves the refusals further down.
    const auto make = [&](const std::shared_ptr<F2WidgetData>& data) {
        return std::dynamic_pointer_cast<F2ResearchHeadlineGridWidget>(app_->createWidgetController(data, userContext_));
    };
    auto parameters = F2NewsSearchParameters::createWithDefaultResearchParameters();
    parameters->setCompanies({F2ListItem::itemWithName("IBM US Equity", "IBM US Equity")});
    // The search and its name are packed into widget data, the form a widget is rebuilt from. The
    // name comes back as the subtitle, while the title stays the fixed "RESEARCH".
    const auto data = F2ResearchHeadlineGridWidget::widgetDataWithSavedSearch(
        *F2NewsSavedSearch::savedSearchWithParameters(parameters, std::string("ABC research")));
    const auto widget = make(data);
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->title(), "RESEARCH");
    EXPECT_EQ(widget->subtitle(), "ABC research");
    // The same search under another name is the same widget.
    EXPECT_TRUE(widget->isEqualToWidgetData(F2ResearchHeadlineGridWidget::widgetDataWithSavedSearch(
        *F2NewsSavedSearch::savedSearchWithParameters(parameters, std::string("Other")))));
    showWidget(widget);
    widget->refreshWidget(false);
    // The model may not exist before the first reply, hence the null check ahead of the row count.
    // If the wait fails, the text the widget shows is printed to tell why.
    ASSERT_TRUE(waitUntil([&] { return widget->headlineListModel() && widget->headlineListModel()->numberOfRowsInSection(0) > 0; }))
        << widget->shownMessage().value_or("no message");
    // Rows can be there before the task has finished, so the picture waits for the task as well.
    ASSERT_TRUE(waitUntil([&] { return widget->refreshTask() && !widget->refreshTask()->isPending(); }));
    harness_->pump();
    harness_->savePng("research-grid-widget-pad", *widget->view());

    // No search in the data, or data of another kind: no widget.
    EXPECT_FALSE(make(F2WidgetData::dataWithApp(std::string("Research"), std::string("Research Widget"), 1,
                                               platform::Value::dictionary({{"Encoded Saved Search", "junk"}}))));
    EXPECT_FALSE(make(F2WidgetData::dataWithApp(std::string("Research"), std::string("Other"), 1, platform::Value::dictionary({}))));

    // Data kept under the news app by older installations comes back as the research widget.
    const auto legacy = F2WidgetData::dataWithApp(std::string("News"), data->key(), data->version(), data->properties());
    // Only the app label differs from the good data above; key, version and properties are the
    // same. The data is first recognised as research, then turned into the widget.
    EXPECT_TRUE(F2ResearchApp::isLegacyNewsLabeledResearchWidget(legacy));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2ResearchHeadlineGridWidget>(
        F2ResearchApp::widgetControllerUsingLegacyNewsLabeledResearchWidget(legacy, userContext_)));
}

TEST_F(ResearchBarTest, TheHomeSearchPickersRowBecomesAResearchSearchWidget) {
    // Looked up by type through the interface manager, as the home screen has to do, so this also
    // proves that the research app registered its builder.
    const auto builder = userContext_->interfaceManager()->providerForInterface<F2HomeResearchSearchWidgetBuilder>();
    ASSERT_TRUE(builder) << "registered at setup";
    const auto row = F2AutoCompleteRow::createFromValue(platform::Value::dictionary(
        {{"sectionHeading", "TOPICS"}, {"keyword", "OIL"}, {"runLine", "OIL"}, {"userDescription", "Crude oil"}}));
    const auto data = builder->widgetDataForRow(*row, false);
    ASSERT_TRUE(data);
    EXPECT_TRUE(F2ResearchWidgetData::isResearchData(data, F2ResearchWidgetData::kSearchWidgetKey, false));
    // The name is the keyword with the description in brackets: "OIL" and "Crude oil" give "OIL
    // (Crude oil)". The saved search inside the data has the same name.
    EXPECT_EQ(F2ResearchWidgetData::titleFromData(data), "OIL (Crude oil)");
    const auto search = F2ResearchWidgetData::savedSearchFromData(data);
    ASSERT_TRUE(search && search->searchParameters());
    EXPECT_EQ(search->name(), "OIL (Crude oil)");
    EXPECT_EQ(search->searchParameters()->researchType(), 1);
    // Completes the round: the data made by the builder is accepted by the app and gives the same
    // class of widget as a search saved from the list.
    EXPECT_TRUE(std::dynamic_pointer_cast<F2ResearchHeadlineGridWidget>(app_->createWidgetController(data, userContext_)));
}

TEST_F(ResearchBarTest, LastViewedSecurityWidget) {
    // Set before the widget exists, so the widget must read the current security when it starts
    // and not just listen for changes. An index has no research search, which leads to the
    // message.
    userContext_->lastViewedSecurity()->setTicker("ABC Index");
    const auto widget = std::dynamic_pointer_cast<F2ResearchCurrentCompanyHeadlineGridWidget>(app_->createWidgetController(
        F2ResearchWidgetData::emptyData(F2ResearchWidgetData::kLastSecurityWidgetKey), userContext_));
    ASSERT_TRUE(widget);
    showWidget(widget);
    widget->refreshWidget(false);
    EXPECT_EQ(widget->subtitle(), "Last Viewed Security");
    EXPECT_EQ(widget->info(), "ABC Index");
    EXPECT_FALSE(widget->savedSearch());
    ASSERT_TRUE(widget->shownMessage());
    EXPECT_NE(widget->shownMessage()->find("Could not load research articles for ABC Index"), std::string::npos);
    harness_->savePng("research-last-viewed-widget-index-pad", *widget->view());

    // An equity: the grid shows again and fetches at once; the same text again runs the update too.
    const std::size_t before = lists_->multiSearchRequests().size();
    userContext_->lastViewedSecurity()->setTicker("IBM US Equity");
    // Checked without waiting: the widget handles the change inside setTicker, so the new search
    // and text are in place when it returns. Only the reply takes time.
    ASSERT_TRUE(widget->savedSearch());
    EXPECT_EQ(widget->info(), "IBM US Equity");
    ASSERT_TRUE(waitUntil([&] { return widget->refreshTask() && !widget->refreshTask()->isPending(); }));
    EXPECT_GT(lists_->multiSearchRequests().size(), before);
    const std::size_t afterFirst = lists_->multiSearchRequests().size();
    // Calls the listener directly with the security unchanged. The count has to grow once more, so
    // the widget may not skip a fetch because the ticker is the same.
    widget->lastViewedSecurityDidChange(*userContext_->lastViewedSecurity());
    ASSERT_TRUE(waitUntil([&] { return lists_->multiSearchRequests().size() > afterFirst; }));
    ASSERT_TRUE(waitUntil([&] { return !widget->refreshTask()->isPending(); }));
    harness_->pump();
    EXPECT_FALSE(widget->shownMessage());
    harness_->savePng("research-last-viewed-widget-pad", *widget->view());

    // A currency: no search, the unsupported text again.
    userContext_->lastViewedSecurity()->setTicker("EUR Curncy");
    // Going from an equity to an unsupported security must clear the earlier search; otherwise the
    // widget would go on holding the IBM search under the currency's name.
    EXPECT_FALSE(widget->savedSearch());
    ASSERT_TRUE(widget->shownMessage());
    EXPECT_NE(widget->shownMessage()->find("EUR Curncy"), std::string::npos);
}

// A new last viewed security while the previous one's fetch is still under way: that fetch is
// dropped and the new security's is sent, in the grid form and in the list form.
TEST_F(ResearchBarTest, ANewLastViewedSecurityReplacesAPendingFetch) {
    // Each form with its own securities: an unanswered search stands for a like one sent later.
    struct Case {
        const char* what;
        const char* first;
        const char* next;
        // A function and not a finished widget, so that each widget is made inside the loop, after
        // the ticker has been reset for its case.
        std::function<std::shared_ptr<F2WidgetController>()> make;
    };
    const Case cases[] = {
        {"grid", "IBM US Equity", "MSFT US Equity",
         [&] {
             // The grid form comes from the app, chosen by the key in its data.
             return std::dynamic_pointer_cast<F2WidgetController>(app_->createWidgetController(
                 F2ResearchWidgetData::emptyData(F2ResearchWidgetData::kLastSecurityWidgetKey), userContext_));
         }},
        {"list", "AAPL US Equity", "VOD US Equity",
         [&] {
             // The list form is put together by hand with its own loader and cell factory, then
             // cast so that both forms can be driven through the common controller type.
             return std::static_pointer_cast<F2WidgetController>(F2ResearchCurrentCompanyHeadlineWidget::create(
                 F2ResearchCurrentCompanyHeadlineWidget::currentCompanyWidgetData(), userContext_, 0,
                 F2ResearchHeadlineListLoader::initWithResearchProvider(app_->provider(), nullptr), nullptr,
                 F2ResearchWidgetCellFactory::create()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset before the widget is made, so that a case doesn't start with the security the one
        // before it left behind.
        userContext_->lastViewedSecurity()->setTicker("");
        const auto widget = c.make();
        ASSERT_TRUE(widget);
        showWidget(widget);
        widget->setIsWidgetVisible(true);  // as the home screen marks a widget it shows
        // Reads the widget's current task at each call, because a new fetch brings a new task. The
        // two forms have no shared type here that exposes it, so each is tried in turn.
        const auto task = [&]() -> std::shared_ptr<F2AsyncTask> {
            if (auto grid = std::dynamic_pointer_cast<F2ResearchHeadlineGridWidget>(widget)) return grid->refreshTask();
            if (auto list = std::dynamic_pointer_cast<F2ResearchHeadlineWidget>(widget)) return list->refreshTask();
            return nullptr;
        };
        // In this mode the gateway records a request but doesn't answer it, which holds the first
        // fetch open for as long as the test needs.
        lists_->setMode(testgateway::NewsServices::Mode::Silent);
        const std::size_t before = sent();
        userContext_->lastViewedSecurity()->setTicker(c.first);
        ASSERT_TRUE(waitUntil([&] { return sent() > before; }));
        // Keeps hold of the first task itself. After the next change the widget points to another
        // task, and the fate of this one could no longer be asked for.
        const auto pending = task();
        ASSERT_TRUE(pending && pending->isPending());

        // Switched back before the next security is set; the second fetch would otherwise go
        // unanswered too. The first request stays without a reply, so its task can end only by
        // being dropped.
        lists_->setMode(testgateway::NewsServices::Mode::Answer);
        const std::size_t afterFirst = sent();
        userContext_->lastViewedSecurity()->setTicker(c.next);
        // No wait here: the old task has to be ended by the time setTicker returns, not at some
        // later turn.
        EXPECT_FALSE(pending->isPending());
        ASSERT_TRUE(waitUntil([&] { return sent() > afterFirst; }));
        // The first three letters are enough, "MSF" or "VOD". Neither occurs in the case's first
        // security, so a match means the new one was sent.
        EXPECT_TRUE(lastSentHas(std::string(c.next).substr(0, 3)));
        ASSERT_TRUE(waitUntil([&] { return task() && !task()->isPending(); }));
        EXPECT_EQ(widget->info(), c.next);
        harness_->pump();
        harness_->savePng(std::string("research-last-viewed-widget-replaced-") + c.what + "-pad", *widget->view());
        // Showing an empty controller takes this widget off the screen before the next case sets a
        // ticker.
        harness_->show(std::shared_ptr<platform::ui::ViewController>());
    }
}

// The demo broker reports: per company, none for an index, every header key, failures.
TEST_F(ResearchBarTest, DemoResearchServices) {
    const auto research = testgateway::ResearchServices::create();
    lists_->setResearchServices(research);
    const auto screen = openList();
    ASSERT_TRUE(screen);
    struct Case {
        const char* company;
        testgateway::ResearchServices::Mode mode;
        std::size_t documents;  // reports with a real document id
        const char* header;     // the list's header text, empty without one
    };
    // The order matters. The failing ABC search shows 2 reports only because the first row has
    // already fetched and cached the same search. QRS has never succeeded, so its failure has
    // nothing to fall back on and shows the header text.
    const Case cases[] = {
        {"ABC US Equity", testgateway::ResearchServices::Mode::Answer, 2, ""},
        {"XYZ US Equity", testgateway::ResearchServices::Mode::Answer, 1, ""},
        {"ABC Index", testgateway::ResearchServices::Mode::Answer, 0, "No results found"},
        // A failure shows the cached reply of the same search, else the failure header.
        {"ABC US Equity", testgateway::ResearchServices::Mode::Error, 2, ""},
        {"QRS US Equity", testgateway::ResearchServices::Mode::Error, 0, "The requested articles could not be downloaded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        research->setMode(c.mode);
        const std::size_t before = research->requests().size();
        auto parameters = F2NewsSearchParameters::createWithDefaultResearchParameters();
        parameters->setCompanies({F2ListItem::itemWithName(c.company, c.company)});
        screen->performSearchWithParameters(parameters);
        ASSERT_TRUE(waitUntil([&] { return !screen->refreshTask()->isPending(); }));
        harness_->pump();
        // Exactly one request in every case, failures included: the service is asked even when a
        // cached reply exists, and a failed request isn't sent again.
        EXPECT_EQ(research->requests().size(), before + 1);
        EXPECT_EQ(screen->documentCount(), c.documents);
        EXPECT_EQ(research_app_test::headerText(*screen), c.header);
        // Clears any alert a case has raised, so it doesn't lie over the list in the next one.
        platform::ui::AlertView::cancelAll();
    }
    lists_->setResearchServices(nullptr);
}

TEST_F(ResearchBarTest, OlderResearchEntriesThroughTheNewsWidgets) {
    // The module is registered before the parser is used, because the news side reaches research
    // through makers held in a static slot, the one emptied at the end of the test.
    KXAModuleRegistry modules;
    registerResearchModule(modules);
    F2NewsWidgetMigrationCommandParser parser(userContext_);
    struct Case {
        const char* command;
        const char* key;
    };
    // A command with a subject, either a topic after it or a security before it, becomes a search
    // widget. "BRC" with no security becomes the last viewed security's widget.
    const Case cases[] = {
        {"RSE OIL", "Research Widget"},
        {"RES OIL", "Research Widget"},
        {"ABC US Equity BRC", "Research Widget"},
        {"BRC", "Last Security Research Widget"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const auto data = parser.widgetDataForCommand(F2Command::create(c.command), F2WidgetMigrationContext::contextWithUserTitle("Mine"));
        ASSERT_TRUE(data);
        EXPECT_EQ(data->app(), "Research");
        EXPECT_EQ(data->key(), c.key);
        // The title given by the user, "Mine", is kept as the name of the saved search. It is
        // checked only for the search widget, since the other kind follows the last viewed
        // security.
        if (std::string(c.key) == "Research Widget") {
            const auto saved = F2ResearchHeadlineGridWidget::savedSearchFromWidgetData(data);
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->name(), "Mine");
        }
        EXPECT_TRUE(app_->createWidgetController(data, userContext_)) << "the research app makes the widget";
    }
    // Without a topic these two commands have nothing to search for, so no data is made, even with
    // a user title at hand.
    for (const char* alone : {"RSE", "RES"})
        EXPECT_FALSE(parser.widgetDataForCommand(F2Command::create(alone), F2WidgetMigrationContext::contextWithUserTitle("Mine"))) << alone;
    // Research data kept under the news app: the news widgets hand it to research.
    const auto data = parser.widgetDataForCommand(F2Command::create("RSE OIL"), nullptr);
    const auto legacy = F2WidgetData::dataWithApp(std::string("News"), data->key(), data->version(), data->properties());
    // Asks the news app and not the research app. Getting the research class back shows that the
    // hand-over through the slot works.
    EXPECT_TRUE(std::dynamic_pointer_cast<F2ResearchHeadlineGridWidget>(news_->createWidgetController(legacy, userContext_)));
    // The slot is static and would outlive this test, so its makers are emptied here.
    F2NewsResearchWidgetSlot::setMakers({}, {});
}

}  // namespace

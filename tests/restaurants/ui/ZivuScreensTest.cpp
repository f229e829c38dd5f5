/*
 * Drives the guide's screens the way a user does, through a screen harness that shows a
 * controller, taps, types and advances time, against scripted restaurant and autocomplete
 * services. The fixture for these tests logs in, builds the user context and shows a screen in a
 * navigation controller; a derived fixture opens the nearby map with a chosen device position.
 * Requests travel asynchronously, so a test acts, waits for a state that just the new reply can
 * produce, and then checks both the screen and the last body sent. Smaller tests work on single
 * views, the command grammar and the bundle without a service. Many steps also save a picture
 * under a fixed name.
 */
#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/foundation/Url.h"
#include "platform/location/LocationManager.h"
#include "platform/location/MapItem.h"
#include "platform/location/Placemark.h"
#include "platform/text/Locale.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/MapView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "src/restaurants/Model/F2ZivuCityAutocompleteEntry.h"
#include "src/restaurants/Model/F2ZivuListItem.h"
#include "src/restaurants/Model/F2ZivuRestaurantAutocompleteEntry.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/restaurants/Model/F2ZivuRestaurant.h"
#include "src/restaurants/Model/F2ZivuRestaurantList.h"
#include "src/restaurants/Model/F2ZivuSearch.h"
#include "src/restaurants/ui/App/F2ZivuApp.h"
#include "src/restaurants/ui/ViewControllers/F2ZivuRestaurantViewController.h"
#include "src/restaurants/ui/ViewControllers/F2ZivuReviewListViewController.h"
#include "src/restaurants/ui/ViewControllers/F2ZivuAddReviewViewController.h"
#include "src/restaurants/ui/ViewControllers/F2ZivuCityPickerViewController.h"
#include "src/restaurants/Model/F2ZivuReview.h"
#include "src/restaurants/Model/F2ZivuReviewList.h"
#include "src/restaurants/ui/ViewControllers/F2ZivuNearbyViewController.h"
#include "src/restaurants/ui/ViewControllers/F2ZivuViewController.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuCriteriaView.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantCell.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantDetailView.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantDetailViewOverviewCell.h"
#include "src/restaurants/ui/ViewControllers/F2ZivuItemSelectionViewController.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantMapView.h"
#include "src/restaurants/ui/F2ZivuUI.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2MessageAppInterface.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/tables/F2Table/F2TableDisplayModel.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableViewCells/F2LoadingCell.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "testing/gateway/home/AutoCompleteServices.h"
#include "testing/gateway/restaurants/RestaurantServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/dataservices/DataServicesTestSupport.h"

using platform::ui::input::ViewQuery;
using testgateway::RestaurantServices;

namespace {

// Runs each command text through the parser and, where it is accepted, performs the resulting
// segue on a fresh stack. The accepted forms are the bare ZIVU and ZIVU REST# with exactly one id,
// in either case. A REST# without an id or with two, an id without REST#, and ZIVU in second place
// are refused.
TEST(ZivuCommand, TheGrammar) {
    // The parser gets no context here: parsing does not need one, and the segue is given its
    // context separately below.
    F2ZivuParser parser(nullptr);
    const auto context = F2UserContext::create({});
    const auto app = std::make_shared<F2ZivuApp>(context);
    // `restaurant`: the id whose screen the command opens; none where it opens the search screen.
    const struct {
        const char* text;
        bool parsed;
        std::optional<std::string> restaurant;
    } cases[] = {{"ZIVU", true, std::nullopt},           {"zivu rest# 12345", true, "12345"}, {"ZIVU REST# 1001", true, "1001"},
                 {"ZIVU REST#", false, std::nullopt},    {"ZIVU REST# 1 2", false, std::nullopt}, {"ZIVU 12345", false, std::nullopt},
                 {"NSN ZIVU", false, std::nullopt}};
    for (const auto& c : cases) {
        auto command = F2Command::commandWithString(c.text);
        ASSERT_TRUE(command) << c.text;
        EXPECT_EQ(parser.canParseCommand(*command), c.parsed) << c.text;
        // A refused command is not asked for a segue.
        if (!c.parsed) continue;
        // The segue performed on a new stack of the guide, as the shell performs it.
        const auto segue = parser.segueForCommand(command);
        ASSERT_TRUE(segue) << c.text;
        EXPECT_EQ(segue->defaultApp(), kF2AppNameZivu) << c.text;
        segue->setUserContext(context);
        // Each row gets its own stack, so the one screen expected below cannot be left over from
        // the row before.
        const auto stack = F2AppStackControllerPhone::create(app, context);
        stack->performSegue(segue, false);
        const auto screens = stack->viewControllers();
        ASSERT_EQ(screens.size(), 1u) << c.text;
        // The cast gives null for the search screen, which is what the rows without an id go on to
        // check.
        const auto restaurant = std::dynamic_pointer_cast<F2ZivuRestaurantViewController>(screens.front());
        if (c.restaurant) {
            ASSERT_TRUE(restaurant) << c.text;
            EXPECT_EQ(restaurant->restaurantId(), *c.restaurant) << c.text;
        } else {
            EXPECT_TRUE(std::dynamic_pointer_cast<F2ZivuViewController>(screens.front())) << c.text;
        }
    }
    EXPECT_EQ(F2ZivuRestaurantViewController::websiteUrlText("WWW.X.example"), "http://www.x.example");
    EXPECT_EQ(F2ZivuRestaurantViewController::websiteUrlText("https://x.example"), "https://x.example");
    EXPECT_EQ(F2ZivuRestaurantViewController::websiteUrlText("HTTP://x.example"), "http://x.example");
}

// Base of the screen tests. It owns everything a screen needs to run: harness, services, user
// context, and the navigation controller and window that show() creates.
class ZivuScreens : public dataservices_test::TransactionLayerScenario {
protected:
    // Chooses the device for the harness and the ending of the picture names, so a derived fixture
    // could repeat tests on the larger device by overriding this alone.
    virtual bool pad() const { return false; }
    void SetUp() override {
        // Created before the rest of the set-up and released after the rest of the tear-down, so
        // the harness outlives every view and every request of the test.
        harness_ = std::make_unique<testing_support::ScreenHarness>(pad() ? testing_support::ScreenHarness::Options::pad()
                                                                          : testing_support::ScreenHarness::Options::phone());
        TransactionLayerScenario::SetUp();
        services_ = RestaurantServices::install(*gateway_);
        // The name and city suggestions come from a second service on the same gateway, which is
        // why bodies of the restaurant service do not include them.
        autoComplete_ = testgateway::AutoCompleteServices::install(*gateway_);
        ASSERT_TRUE(login());
        // The context carries the test's own transport, which is how screens created from it reach
        // the scripted services.
        F2UserContextMembers members;
        members.transport = transport_;
        context_ = F2UserContext::create(std::move(members));
    }
    // The map item and the location device are shared by the whole process and have to be reset
    // for the next test. The rest is released from the outside in: window, navigation controller
    // and context go before the services' side is torn down.
    void TearDown() override {
        platform::location::MapItem::resetForTesting();
        platform::location::LocationDevice::shared().resetForTesting();
        window_.reset();
        navigation_.reset();
        context_.reset();
        TransactionLayerScenario::TearDown();
        harness_.reset();
    }
    // Replaces the previous navigation controller and window, so a test can call it again for
    // another screen.
    void show(const std::shared_ptr<platform::ui::ViewController>& screen) {
        navigation_ = platform::ui::NavigationController::create(screen);
        window_ = harness_->show(navigation_);
    }
    void savePng(const std::string& name) {
        // Lets pending layout and drawing happen first, so the picture shows the state the test
        // has just checked.
        harness_->pump();
        harness_->savePng(name + (pad() ? "-pad" : "-phone"));
    }
    // Inside the fixture the plain name waitFor finds this member; the full qualification reaches
    // the free function and keeps the member from calling itself.
    bool waitFor(const std::function<bool()>& pred) { return dataservices_test::waitFor(pred); }
    // A restaurant screen shown with its restaurant and without its loading notice; none when
    // it does not get there.
    std::shared_ptr<F2ZivuRestaurantViewController> loadedRestaurant(const std::string& restId) {
        auto screen = F2ZivuRestaurantViewController::create(context_);
        screen->setRestaurantId(restId);
        show(screen);
        // Gives up with a null pointer instead of a fatal assertion, because those can be used
        // just in functions that return nothing. Callers assert on the result.
        if (!waitFor([&] { return screen->restaurant() != nullptr; })) return nullptr;
        // The record can be there before the notice has gone, and a notice still on top could
        // catch the next tap, so both are awaited.
        if (!harness_->advanceUntil([&]() -> bool { return !harness_->find(ViewQuery::text("Loading...")); })) return nullptr;
        return screen;
    }
    // Brings a list's last row into view, without the glide of a drag (a drag still gliding as a
    // page arrives would show the next last row too).
    void scrollToTheEnd(const std::shared_ptr<platform::ui::TableView>& table) {
        const std::size_t rows = table->numberOfRows(0);
        // Guards the subtraction below: with zero rows, an unsigned rows - 1 would wrap to a huge
        // index.
        ASSERT_GT(rows, 0u);
        table->scrollToRow({0, rows - 1}, platform::ui::TableViewScrollPosition::Bottom, false);
        harness_->pump();
    }
    // Counts bodies by their function number. The bar after the number keeps function 1 from
    // matching a body that starts with "10|".
    std::size_t bodiesOf(int function) const {
        std::size_t n = 0;
        for (const auto& body : services_->requests()) n += body.rfind(std::to_string(function) + "|", 0) == 0;
        return n;
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<RestaurantServices> services_;
    std::shared_ptr<testgateway::AutoCompleteServices> autoComplete_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
    std::shared_ptr<platform::ui::Window> window_;
};

// How much of the view the on-screen keyboard covers, from the view's bottom.
double coveredByKeyboard(const platform::ui::View& view) {
    // The keyboard's frame is brought into the view's own coordinates, so that it can be compared
    // with the bounds.
    const double keyboardTop = view.convertRectFrom(platform::ui::Keyboard::frame(), nullptr).y();
    // If the view ends at 500 and the keyboard starts at 350, the result is 150. A view that ends
    // above the keyboard gives 0 and not a negative height.
    return std::max(0.0, view.bounds().maxY() - keyboardTop);
}

// Opens the search screen with nothing stored and follows it through its first page, a second page
// reached by scrolling, and a new sort that starts over.
TEST_F(ZivuScreens, TheDefaultCityPagesByTenAndSorts) {
    auto screen = F2ZivuViewController::create(context_);
    show(screen);
    // No stored city: the default city arrives and starts the search by itself.
    ASSERT_TRUE(waitFor([&] { return screen->restaurants() && screen->restaurants()->count() == 10; }));
    EXPECT_EQ(screen->chosenLocationButton()->title(platform::ui::ControlState::Normal), "New York, NY, US");
    // The search carries the bare city, while the button shows the full text with state and
    // country.
    EXPECT_EQ(screen->searchParameters()->city, "New York");
    EXPECT_EQ(screen->restaurants()->total(), 45u);
    const auto first = services_->requests();
    ASSERT_FALSE(first.empty());
    bool firstPage = false;
    // The screen sends other requests while it opens, in no order worth relying on, so the first
    // search is looked for among all of them. It asks for rows 1 to 10, where a plain request
    // would ask for 20.
    for (const auto& body : first) firstPage |= body.rfind("1|Start|1|1|End|2|10|City|8|NEW YORK|State|2|NY|Country|2|US|", 0) == 0;
    EXPECT_TRUE(firstPage);
    EXPECT_TRUE(harness_->find(ViewQuery::text("Zivu")));
    // Sorting becomes available apart from the rows, so it gets a wait of its own before the
    // picture and the sort step.
    ASSERT_TRUE(waitFor([&] { return screen->sortItem()->isEnabled(); }));
    savePng("zivu-search");

    // Scrolled into view, the last row asks for rows 11 to 20.
    scrollToTheEnd(screen->tableView());
    ASSERT_TRUE(waitFor([&] { return screen->restaurants()->count() == 20; }));
    EXPECT_EQ(screen->restaurants()->end(), 20u);
    // With the page delivered, the last row is ready to ask again instead of showing that it
    // loads.
    EXPECT_EQ(screen->loadingCell()->mode(), F2LoadingCell::kModeLoadMore);
    EXPECT_TRUE(services_->requests().back().rfind("1|Start|2|11|End|2|20|", 0) == 0);

    // A new sort starts again at row 1.
    screen->tableView()->scrollToRow({0, 0}, platform::ui::TableViewScrollPosition::Top, false);
    // Back at the top before the sort list is opened, so the table is not resting on the row that
    // asks for more.
    harness_->pump();
    screen->sortButtonPressed();
    harness_->pump();
    savePng("zivu-sort");
    harness_->tap("Distance");
    harness_->pump();
    harness_->tap("Done");
    // The list held 20 rows a moment ago, so a count of 10 can just be the new list's first page.
    ASSERT_TRUE(waitFor([&] { return screen->restaurants() && screen->restaurants()->count() == 10; }));
    // Code 9 is Distance, the same code that has to appear as SortBy in the last body.
    EXPECT_EQ(screen->searchParameters()->sort->code(), "9");
    EXPECT_NE(services_->requests().back().find("SortBy|1|9"), std::string::npos);
}

// Picks another city through the picker: the default city is offered before anything is typed,
// results replace it while typing, and a tap closes the picker and starts a search. Afterwards the
// picker is opened again and cancelled.
TEST_F(ZivuScreens, ThePickedCityIsSearched) {
    auto screen = F2ZivuViewController::create(context_);
    show(screen);
    ASSERT_TRUE(waitFor([&] { return screen->restaurants() && screen->restaurants()->count() == 10; }));
    harness_->tap(screen->chosenLocationButton());
    harness_->pump();
    EXPECT_TRUE(harness_->find(ViewQuery::text("Select City")));
    // No text yet: the default city alone (nothing chosen before).
    EXPECT_TRUE(harness_->find(ViewQuery::text("DEFAULT CITY")));
    EXPECT_FALSE(harness_->find(ViewQuery::text("RECENT SEARCHES")));
    savePng("zivu-city-picker");
    // The search bar has no title to tap, so it is found by its kind.
    harness_->tap(harness_->require(ViewQuery::kindOf("F2SearchBar")));
    harness_->type("lon");
    // The picker is presented inside a navigation controller of its own, so it is reached through
    // that controller's top screen.
    const auto presented = std::dynamic_pointer_cast<platform::ui::NavigationController>(screen->presentedViewController());
    ASSERT_TRUE(presented);
    const auto picker = std::dynamic_pointer_cast<F2ZivuCityPickerViewController>(presented->topViewController());
    ASSERT_TRUE(picker);
    // Both conditions are needed: each typed letter may start a lookup, and a row on display says
    // nothing about one still running.
    ASSERT_TRUE(waitFor([&] { return !picker->isSearching() && harness_->find(ViewQuery::text("London")) != nullptr; }));
    EXPECT_TRUE(harness_->find(ViewQuery::text("RESULTS")));
    // The keyboard is up: the list's last rows still scroll above it.
    ASSERT_TRUE(platform::ui::Keyboard::isVisible());
    EXPECT_EQ(picker->tableView()->contentInset().bottom, coveredByKeyboard(*picker->tableView()));
    // Without this, the equality above would also hold if both sides were zero, that is with no
    // keyboard over the list.
    EXPECT_GT(picker->tableView()->contentInset().bottom, 0);
    EXPECT_FALSE(harness_->find(ViewQuery::text("New York")));
    savePng("zivu-city-results");
    harness_->tap("London");
    // New York's list had ten rows too, so the count alone would be true before the new search.
    // The changed city makes the difference.
    ASSERT_TRUE(waitFor([&] { return screen->searchParameters()->city == std::optional<std::string>("London") && screen->restaurants() &&
                                     screen->restaurants()->count() == 10; }));
    // Twelve in all instead of New York's 45 shows that the rows come from the London search.
    EXPECT_EQ(screen->restaurants()->total(), 12u);
    EXPECT_EQ(screen->chosenLocationButton()->title(platform::ui::ControlState::Normal), "London, GB");
    // London has no state, so the body goes from City straight to Country without an empty State
    // field.
    EXPECT_NE(services_->requests().back().find("City|6|LONDON|Country|2|GB|"), std::string::npos);

    // Cancelling the picker keeps the city.
    harness_->tap(screen->chosenLocationButton());
    harness_->pump();
    EXPECT_TRUE(harness_->find(ViewQuery::text("DEFAULT CITY")));
    harness_->tap("Cancel");
    harness_->pump();
    EXPECT_EQ(screen->searchParameters()->city, "London");
}

// Follows the name field from the first tap to the recent selections: suggestions while typing, a
// tap that opens the restaurant, and the pick offered again once the results are cleared.
TEST_F(ZivuScreens, NamesAreSuggestedAndPickedOnesComeBack) {
    auto screen = F2ZivuViewController::create(context_);
    show(screen);
    ASSERT_TRUE(waitFor([&] { return screen->restaurants() && screen->restaurants()->count() == 10; }));
    // Right after creation: "Results" without rows.
    EXPECT_TRUE(screen->nameSearchController()->showsResults());
    // The controller starts in its results state with nothing in it; the switch to recent
    // selections comes when the results are cleared.
    EXPECT_EQ(screen->nameSearchTableView()->numberOfRows(0), 0u);
    // The cast to View picks the harness's tap for views; the tap itself lands on the search bar.
    harness_->tap(std::static_pointer_cast<platform::ui::View>(screen->nameSearchBar()));
    // Mode 1 is the search by name and mode 0 the list of restaurants; the last lines of this test
    // return to 0.
    EXPECT_EQ(screen->mode(), 1);
    harness_->type("gold");
    // Each keystroke asks again: an earlier text's rows can show while "gold"'s are on their way, and
    // their arrival reloads the table under the finger.
    ASSERT_TRUE(waitFor([&] {
        // Rows alone are not enough, for the reason given above: the lookup must also have
        // finished, so the table stays still for the tap.
        return !screen->nameSearchController()->isSearching() && screen->nameSearchTableView()->numberOfRows(0) > 0;
    }));
    harness_->pump();
    EXPECT_FALSE(screen->nameSearchTableView()->isHidden());
    EXPECT_TRUE(harness_->find(ViewQuery::text("Golden Bistro")));
    ASSERT_TRUE(platform::ui::Keyboard::isVisible());
    // Makes the comparison that follows worth something: an inset of zero would match an uncovered
    // table.
    EXPECT_GT(screen->nameSearchTableView()->contentInset().bottom, 0);
    EXPECT_EQ(screen->nameSearchTableView()->contentInset().bottom, coveredByKeyboard(*screen->nameSearchTableView()));
    savePng("zivu-name-search");
    harness_->tap("Golden Bistro");
    harness_->pump();
    auto opened = std::dynamic_pointer_cast<F2ZivuRestaurantViewController>(navigation_->topViewController());
    ASSERT_TRUE(opened);
    // The suggestion has to bring its id along, or the restaurant screen would have nothing to ask
    // for.
    EXPECT_FALSE(opened->restaurantId().empty());
    navigation_->popViewController(false);
    harness_->pump();

    // Cleared, the list shows the pick among the recent selections.
    screen->nameSearchController()->clearResults();
    // Not showing results means that the table lists the recent selections, here just the one
    // restaurant opened above.
    EXPECT_FALSE(screen->nameSearchController()->showsResults());
    EXPECT_EQ(screen->nameSearchTableView()->numberOfRows(0), 1u);
    ASSERT_TRUE(screen->nameSearchController()->last());
    EXPECT_EQ(screen->nameSearchController()->last()->name, "Golden Bistro");
    // Called as the search bar itself would call it. Cancelling leaves mode 1 and hides the table
    // of names again.
    screen->searchBarCancelButtonClicked(*screen->nameSearchBar());
    EXPECT_EQ(screen->mode(), 0);
    EXPECT_TRUE(screen->nameSearchTableView()->isHidden());
}

// Sets one feature and one price in the filter form and checks that they reach the request, the
// filter button and the line that describes the search.
TEST_F(ZivuScreens, FiltersNarrowTheSearch) {
    auto screen = F2ZivuViewController::create(context_);
    show(screen);
    ASSERT_TRUE(waitFor([&] { return screen->restaurants() && screen->restaurants()->count() == 10; }));
    // The button's selected state tells whether filters are in force, and at first the describing
    // line holds the sort alone.
    EXPECT_FALSE(screen->filterItem()->isSelected());
    EXPECT_EQ(screen->criteriaView()->titleLabel()->text(), "Most Viewed");
    screen->filterButtonPressed();
    harness_->pump();
    ASSERT_TRUE(harness_->find(ViewQuery::text("Search Filters")));
    // Without radius options: Cuisine, Price Range, Features.
    EXPECT_FALSE(harness_->find(ViewQuery::text("RADIUS")));
    // Features are toggled in place, whereas the price row opens a list of its own, and choosing
    // there returns to the form without a further tap.
    harness_->tap("Delivery");
    harness_->pump();
    savePng("zivu-filters");
    harness_->tap("Price");
    harness_->pump();
    harness_->tap("$$");
    harness_->pump();
    harness_->tap("Apply");
    ASSERT_TRUE(waitFor([&] { return screen->restaurants() != nullptr; }));
    const std::string body = services_->requests().back();
    // The price travels as its code and not as its text: "$$" goes out as the one-character value
    // 1.
    EXPECT_NE(body.find("expense|1|1|"), std::string::npos) << body;
    EXPECT_NE(body.find("deliverFlag|1|1"), std::string::npos) << body;
    EXPECT_TRUE(screen->filterItem()->isSelected());
    // Sort, price and features are joined by commas in this order, with the feature in capitals.
    EXPECT_EQ(screen->criteriaView()->titleLabel()->text(), "Most Viewed, $$, DELIVERY");
    EXPECT_TRUE(screen->searchParameters()->delivery);
    harness_->pump();
    savePng("zivu-search-filtered");
    // The word for no restriction is recognised in any mixture of case, and an absent name is
    // treated the same way, so neither gets into the describing line.
    EXPECT_FALSE(F2ZivuCriteriaView::isDisplayableFilter(std::string("aNy")));
    EXPECT_FALSE(F2ZivuCriteriaView::isDisplayableFilter(std::nullopt));
}

// Goes through three ways of ending without rows, which the screen keeps apart: a failed search
// leaves no list at all, an empty city sends nothing, and a city without restaurants gives an
// empty list and an alert.
TEST_F(ZivuScreens, FailuresAndAnEmptyCity) {
    services_->setMode(1, RestaurantServices::Mode::Error, 5, "Search failed");
    auto screen = F2ZivuViewController::create(context_);
    show(screen);
    ASSERT_TRUE(waitFor([&] { return bodiesOf(1) == 1 && harness_->find(ViewQuery::text("New York, NY, US")); }));
    // The failure has been handled once the searching notice is gone; before that, a null list
    // would prove nothing.
    ASSERT_TRUE(harness_->advanceUntil([&]() -> bool { return !harness_->find(ViewQuery::text("Searching...")); }));
    // The request layer hands over an empty list on an error, but the screen keeps none, and
    // sorting stays disabled.
    EXPECT_FALSE(screen->restaurants());
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 0u);
    EXPECT_FALSE(screen->sortItem()->isEnabled());

    // An empty city clears the search and sends nothing.
    services_->setMode(1, RestaurantServices::Mode::Answer);
    screen->setChosenLocation(F2ZivuCityAutocompleteEntry::create("", "NY", "US"));
    // A state and a country without a city do not count as a place to search.
    EXPECT_FALSE(screen->locationIsChosen());
    screen->doLocationSearchIfNeeded(true);
    // Still the one failed search from the start, although a search was asked for explicitly.
    EXPECT_EQ(bodiesOf(1), 1u);

    // A city without restaurants: the alert.
    screen->setChosenLocation(F2ZivuCityAutocompleteEntry::create("Atlantis", std::nullopt, "GR"));
    // The location is set and searched in two steps: setting it does not stand in for the request
    // that follows.
    screen->doLocationSearchIfNeeded(true);
    ASSERT_TRUE(waitFor([&] { return harness_->find(ViewQuery::text(F2ZivuViewController::kNoRestaurantsFound)) != nullptr; }));
    harness_->tapAlertButton("OK");
    // Here the list exists and is empty, in contrast to the null list after the failure.
    EXPECT_EQ(screen->restaurants()->count(), 0u);
}

// Takes one restaurant screen through loading, voting, directions and its web site. The steps
// build on each other: later counts of requests include those made by earlier steps.
TEST_F(ZivuScreens, ARestaurantLoadsVotesAndOffersDirections) {
    auto screen = F2ZivuRestaurantViewController::create(context_);
    screen->setRestaurantId("1001");
    screen->setTitle("Blue Table");
    show(screen);
    // Waiting for at least four function 2 requests lets the screen finish asking about reviews.
    // One that came later would be mistaken for the repeated request counted below.
    ASSERT_TRUE(waitFor([&] { return screen->restaurant() && bodiesOf(2) >= 4; }));
    ASSERT_TRUE(harness_->advanceUntil([&]() -> bool { return !harness_->find(ViewQuery::text("Loading...")); }));
    // Overview, information, actions, peer reviews and critics' reviews, the last two because this
    // restaurant has both kinds.
    ASSERT_TRUE(waitFor([&] { return screen->detailView()->displayModel().sections() == 5; }));
    EXPECT_TRUE(harness_->find(ViewQuery::text("Overall Rating:")));
    // Rows off the screen are not found by their text, so the section is scrolled into view for
    // the check and the table is taken back to the top, where the vote buttons are.
    screen->detailView()->tableView()->scrollToRow({3, 0}, platform::ui::TableViewScrollPosition::Top, false);
    harness_->pump();
    EXPECT_TRUE(harness_->find(ViewQuery::text("Peer Reviews (25)")));
    screen->detailView()->tableView()->scrollToRow({0, 0}, platform::ui::TableViewScrollPosition::Top, false);
    // Each review section: its header and the reviews delivered (the first two asked).
    const auto& model = screen->detailView()->displayModel();
    EXPECT_EQ(model.numberOfRowsInSectionAtIndex(3), 3u);
    // A header and a single review, as the critics wrote just one about this restaurant.
    EXPECT_EQ(model.numberOfRowsInSectionAtIndex(4), 2u);
    // A second appearance asks again only for the own review, which this user has not written.
    const auto asked = services_->requests().size();
    screen->perfromRequestIfNeeded();
    ASSERT_TRUE(waitFor([&] { return services_->requests().size() > asked; }));
    // Checked after the wait for a first new request, so exactly one has gone out: the reviews
    // already held are not fetched again.
    ASSERT_EQ(services_->requests().size(), asked + 1);
    EXPECT_NE(services_->requests().back().find("myReviewsFlag"), std::string::npos) << services_->requests().back();
    savePng("zivu-restaurant");

    harness_->tap("GO");
    harness_->pump();
    savePng("zivu-vote");
    harness_->tap("Submit without a review");
    // The sheet has closed but the vote is still on its way; the count below has to wait for its
    // reply.
    ASSERT_TRUE(waitFor([&] { return !screen->isVoting(); }));
    ASSERT_EQ(bodiesOf(8), 1u);
    // A GO vote sets all three go-back answers to 1. Food and service stay at -99, and there is no
    // Review field at all, because no text was offered.
    EXPECT_EQ(services_->requests().back(), "8|RestId|4|1001|BusGoBack|1|1|PerGoBack|1|1|PerDate|1|1|BusService|3|-99|BusFood|3|-99");
    // A vote while another is in flight is ignored.
    screen->detailViewDidTapVote(*screen->detailView(), 3);
    // Vote 3 is in flight from here on, so the vote for 1 that comes next falls into the time in
    // which votes are ignored.
    EXPECT_TRUE(screen->isVoting());
    screen->detailViewDidTapVote(*screen->detailView(), 1);
    ASSERT_TRUE(waitFor([&] { return !screen->isVoting(); }));
    // The vote from the sheet and vote 3. The last body carries -1, so it was vote 3 that went out
    // and not the one that followed it.
    EXPECT_EQ(bodiesOf(8), 2u);
    EXPECT_NE(services_->requests().back().find("BusGoBack|2|-1|"), std::string::npos);

    // Directions: the maps application from where the user is, on foot or by car.
    screen->detailViewDidTapAddress(*screen->detailView());
    harness_->pump();
    EXPECT_TRUE(harness_->find(ViewQuery::text("Directions to Blue Table")));
    EXPECT_TRUE(harness_->find(ViewQuery::text("Walking with Maps")));
    // This entry stands for the web page and belongs to a device without the maps application; the
    // Google Maps entry in turn depends on that application being installed.
    EXPECT_FALSE(harness_->find(ViewQuery::text("Open in Maps")));
    EXPECT_FALSE(harness_->find(ViewQuery::text("Walking with Google Maps")));
    savePng("zivu-directions");
    harness_->tap("Driving with Maps");
    harness_->pump();
    const auto openings = platform::location::MapItem::openings();
    ASSERT_EQ(openings.size(), 1u);
    // Directions are handed over as a start and a destination: the device's own position first,
    // the restaurant second.
    ASSERT_EQ(openings[0].items.size(), 2u);
    EXPECT_TRUE(openings[0].items[0].isCurrentLocation());
    const auto& place = openings[0].items[1];
    const auto restaurant = screen->restaurant();
    EXPECT_EQ(place.name(), "Blue Table");
    ASSERT_TRUE(place.placemark());
    EXPECT_EQ(place.placemark()->coordinate().latitude, restaurant->coordinate().latitude);
    const auto& address = place.placemark()->addressDictionary();
    EXPECT_EQ(address.at(platform::location::kAddressStreetKey), restaurant->address.value());
    EXPECT_EQ(address.at(platform::location::kAddressCityKey), "New York");
    // A postal code is put into the address just when the record has one, so the expected count
    // follows the record.
    EXPECT_EQ(address.count(platform::location::kAddressZIPKey), restaurant->zip ? 1u : 0u);
    // The number is built by joining country, area and local parts without separators; a part that
    // is absent adds nothing.
    EXPECT_EQ(place.phoneNumber(), restaurant->phoneCntry().value_or("") + restaurant->phoneArea.value_or("") +
                                       restaurant->phoneNumber.value_or(""));
    EXPECT_EQ(place.url(), restaurant->website);
    EXPECT_EQ(openings[0].launchOptions.at(platform::location::kLaunchOptionsDirectionsModeKey),
              platform::location::kLaunchOptionsDirectionsModeDriving);
    // Without the maps application: the web maps page.
    platform::location::MapItem::setAvailableForTesting(false);
    // The same tap on the address now leads to another sheet, since availability is looked at when
    // the sheet is made.
    screen->detailViewDidTapAddress(*screen->detailView());
    harness_->pump();
    EXPECT_FALSE(harness_->find(ViewQuery::text("Walking with Maps")));
    harness_->tap("Open in Maps");
    harness_->pump();
    ASSERT_FALSE(platform::Application::shared().openedUrls().empty());
    // The name is escaped, with its space as %20, and the position follows as latitude and
    // longitude with six decimals.
    EXPECT_EQ(platform::Application::shared().openedUrls().back().string(),
              "https://maps.example.com/maps?q=Blue%20Table&ll=40.758000,-73.984720");
    // Makes the maps application available again and forgets the opening recorded above.
    platform::location::MapItem::resetForTesting();

    // The web site keeps its own scheme.
    screen->detailViewDidTapWebsite(*screen->detailView());
    const auto opened = platform::Application::shared().openedUrls();
    ASSERT_FALSE(opened.empty());
    // The record's address already has https, so nothing is put in front of it.
    EXPECT_EQ(opened.back().string(), "https://www.bluetable.example");
}

// The first view of a kind under a view, depth first.
template <typename T>
std::shared_ptr<T> findView(const std::shared_ptr<platform::ui::View>& root) {
    // The root itself counts, so the search also works when the view handed in is the one wanted.
    if (auto found = std::dynamic_pointer_cast<T>(root)) return found;
    for (const auto& sub : root->subviews()) {
        // Stops at the first hit, leaving later siblings unvisited. If several views of the kind
        // exist, the result depends on the order of the subviews.
        if (auto found = findView<T>(sub)) return found;
    }
    return nullptr;
}

// Looks at the restaurant's two maps: the small strip in the detail table, which is just a picture
// with a pin, and the full map that the row opens, whose callout leads to the maps applications.
TEST_F(ZivuScreens, TheMapRowShowsThePinAndOpensTheRestaurantsMap) {
    auto screen = F2ZivuRestaurantViewController::create(context_);
    screen->setRestaurantId("1001");
    screen->setTitle("Blue Table");
    show(screen);
    ASSERT_TRUE(waitFor([&] { return screen->restaurant() != nullptr; }));
    ASSERT_TRUE(harness_->advanceUntil([&]() -> bool { return !harness_->find(ViewQuery::text("Loading...")); }));
    const auto restaurant = screen->restaurant();
    const auto at = restaurant->coordinate();

    // The strip: the restaurant's pin a quarter of the span below the middle, in its go factor's colour.
    const auto strip = screen->detailView()->mapView();
    ASSERT_EQ(strip->annotations().size(), 1u);
    // The restaurant record is itself the annotation, so the same object can be compared here and
    // among the selected pins later.
    EXPECT_EQ(strip->annotations().front(), restaurant);
    // The centre lies a quarter of the visible height north of the restaurant, which puts the pin
    // in the lower half. Taking span/4 from the centre must give the restaurant's latitude again.
    EXPECT_NEAR(strip->region().center.latitude - strip->region().span.latitudeDelta / 4, at.latitude, 1e-9);
    const auto stripPin = strip->viewForAnnotation(restaurant.get());
    ASSERT_TRUE(stripPin);
    EXPECT_FALSE(stripPin->canShowCallout());
    // The strip takes no touches, so a tap on it is left to the row, and its pin does not offer a
    // callout.
    EXPECT_FALSE(strip->isUserInteractionEnabled());
    harness_->pump();
    savePng("zivu-restaurant-map-row");

    // The row opens the full map, with the restaurant's toolbar items; its pin is selected.
    harness_->tap("Map");
    // The new screen is pushed with an animation, so the top controller is awaited rather than
    // read at once.
    ASSERT_TRUE(harness_->advanceUntil([&]() -> bool { return navigation_->topViewController() != screen; }));
    const auto top = navigation_->topViewController();
    // The map view sits somewhere below the controller's own view, hence the search by type.
    const auto mapView = findView<F2ZivuRestaurantMapView>(top->view());
    ASSERT_TRUE(mapView);
    EXPECT_EQ(mapView->restaurant(), restaurant);
    const auto& map = mapView->mapView();
    EXPECT_EQ(map->frame().size.width, top->view()->bounds().size.width);
    EXPECT_NEAR(map->region().center.latitude, at.latitude, 1e-9);
    // The span is held in single precision. As a double, 0.006f is about 0.00600000005, which a
    // tolerance of 1e-12 would tell apart from 0.006, so the expected value makes the same
    // conversion.
    EXPECT_NEAR(map->region().span.longitudeDelta, static_cast<double>(0.006f), 1e-12);
    EXPECT_EQ(map->selectedAnnotations(), (std::vector<std::shared_ptr<platform::location::MapAnnotation>>{restaurant}));
    // The pin is selected from the start, and with it the callout is already open; its button is
    // what the cases below tap.
    ASSERT_TRUE(map->calloutView());
    savePng("zivu-restaurant-map");

    // The callout's button offers the maps application (the web maps page without it), and the other
    // maps application only where it is installed.
    const struct {
        bool mapsApp;
        bool googleMaps;
        const char* tapped;
        std::string opened;  // none: handed to the maps application
    } cases[] = {
        {true, false, "Open with Maps", ""},
        {false, false, "Open in Maps", "https://maps.example.com/maps?q=Blue%20Table&ll=40.758000,-73.984720"},
        {true, true, "Open with Google Maps", "comgooglemaps://?q=40.758000,-73.984720"},
    };
    // The first row hands over to the maps application and the other two open an address, which is
    // either the web page or the other application's own scheme.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tapped);
        platform::location::MapItem::setAvailableForTesting(c.mapsApp);
        // Replaces the whole list of schemes the device can open. The entry for Google Maps
        // depends on its scheme being in that list.
        platform::Application::shared().setOpenableSchemes(
            c.googleMaps ? std::vector<std::string>{"http", "https", "comgooglemaps"} : std::vector<std::string>{"http", "https"});
        // Looked up again in each round instead of being kept from the round before.
        const auto accessory = map->viewForAnnotation(restaurant.get())->rightCalloutAccessoryView();
        ASSERT_TRUE(accessory);
        harness_->tap(accessory);
        harness_->pump();
        EXPECT_TRUE(harness_->find(ViewQuery::text("Cancel")));
        EXPECT_EQ(static_cast<bool>(harness_->find(ViewQuery::text("Open with Google Maps"))), c.googleMaps);
        if (c.googleMaps) savePng("zivu-restaurant-map-sheet");
        // Presence and absence are checked alike: each entry of the sheet has to agree with what
        // the row says is installed.
        EXPECT_EQ(static_cast<bool>(harness_->find(ViewQuery::text("Open with Maps"))), c.mapsApp);
        // The opened addresses add up over the whole test run of the loop, so the first row
        // compares with the number before its tap.
        const auto before = platform::Application::shared().openedUrls().size();
        harness_->tap(c.tapped);
        harness_->pump();
        const auto opened = platform::Application::shared().openedUrls();
        if (c.opened.empty()) {
            EXPECT_EQ(opened.size(), before);
            const auto openings = platform::location::MapItem::openings();
            // Holds because just one row of the table uses the maps application; a second such row
            // would find two openings here.
            ASSERT_EQ(openings.size(), 1u);
            ASSERT_EQ(openings[0].items.size(), 1u);
            EXPECT_EQ(openings[0].items[0].name(), restaurant->name);
            // Showing a place needs no launch options, unlike directions, which pass the mode of
            // travel.
            EXPECT_TRUE(openings[0].launchOptions.empty());
            continue;
        }
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back().string(), c.opened);
    }
    platform::location::MapItem::resetForTesting();
    // Both settings are shared by the process, so the loop's last values are replaced before the
    // next test runs.
    platform::Application::shared().setOpenableSchemes({"http", "https", "mailto", "tel", "sms"});
}

// Opens the peer list and then the critics' list of one restaurant and pages the first to its end:
// 10, 20 and 25 reviews, asked for in tens.
TEST_F(ZivuScreens, TheReviewListsPageByTen) {
    auto screen = F2ZivuRestaurantViewController::create(context_);
    screen->setRestaurantId("1001");
    show(screen);
    ASSERT_TRUE(waitFor([&] { return screen->restaurant() != nullptr; }));
    // Called as the detail view would call its owner when the row is tapped, which spares the
    // scrolling.
    screen->detailViewDidTapReviews(*screen->detailView());
    harness_->pump();
    auto list = std::dynamic_pointer_cast<F2ZivuReviewListViewController>(navigation_->topViewController());
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitFor([&] { return list->reviewList()->count() == 10; }));
    EXPECT_EQ(list->tableView()->numberOfRows(0), 11u);  // and "Load more..."
    harness_->pump();
    EXPECT_TRUE(harness_->find(ViewQuery::text("Voted:")));
    savePng("zivu-reviews");
    // Asks for the following page without scrolling; the table's last row would cause the same
    // when it comes into view.
    list->loadReviewsIfNeeded();
    ASSERT_TRUE(waitFor([&] { return list->reviewList()->count() == 20; }));
    list->loadReviewsIfNeeded();
    ASSERT_TRUE(waitFor([&] { return list->reviewList()->count() == 25; }));
    EXPECT_TRUE(list->reviewList()->isComplete());
    // Complete, the table has a row for each review and no longer one for loading more.
    EXPECT_EQ(list->tableView()->numberOfRows(0), 25u);
    // The last page is asked for as rows 21 to 30 although there are just 25; the reply is simply
    // shorter.
    EXPECT_TRUE(services_->requests().back().rfind("2|RestId|4|1001|reviewFlag|1|2|Start|2|21|End|2|30", 0) == 0);

    // The critics' list: the review links its story.
    navigation_->popViewController(false);
    // The peer list was popped before this, so the critics' list is pushed directly onto the
    // restaurant.
    screen->detailViewDidTapLyreReviews(*screen->detailView());
    harness_->pump();
    auto critics = std::dynamic_pointer_cast<F2ZivuReviewListViewController>(navigation_->topViewController());
    ASSERT_TRUE(critics);
    ASSERT_TRUE(waitFor([&] { return critics->reviewList()->count() == 1; }));
    EXPECT_TRUE(critics->reviewList()->isComplete());
    EXPECT_EQ(critics->reviewList()->reviewAtIndex(0)->storyID.value_or("").rfind("NEWSDEMO", 0), 0u);
    harness_->pump();
    savePng("zivu-critics");
}

// Writes a review with a DON'T GO vote, lets the first attempt fail and sends the same form again.
// What was typed has to survive the failure.
TEST_F(ZivuScreens, AReviewIsWrittenWithTheVote) {
    auto screen = loadedRestaurant("1002");
    ASSERT_TRUE(screen);
    harness_->tap("DON'T GO");
    harness_->pump();
    harness_->tap("Add a review");
    harness_->pump();
    ASSERT_TRUE(harness_->find(ViewQuery::text("Write a Review")));
    EXPECT_TRUE(harness_->find(ViewQuery::text("Please add your review below:")));
    // The form is presented by the navigation controller and not by the restaurant screen itself,
    // so it is looked up there.
    const auto presented = std::dynamic_pointer_cast<platform::ui::NavigationController>(screen->navigationController()->presentedViewController());
    ASSERT_TRUE(presented);
    const auto form = std::dynamic_pointer_cast<F2ZivuAddReviewViewController>(presented->topViewController());
    ASSERT_TRUE(form);
    // The keyboard comes up at once; the form scrolls clear of it.
    ASSERT_TRUE(platform::ui::Keyboard::isVisible());
    EXPECT_GT(form->tableView()->contentInset().bottom, 0);
    EXPECT_EQ(form->tableView()->contentInset().bottom, coveredByKeyboard(*form->tableView()));
    harness_->type("Too loud | slow");
    savePng("zivu-add-review");
    // Function 8 is made to fail for the first Send alone and answers again before the second.
    services_->setMode(8, RestaurantServices::Mode::Error, 9, "Not now");
    harness_->tap("Send");
    ASSERT_TRUE(waitFor([&] { return harness_->find(ViewQuery::text(F2ZivuAddReviewViewController::kFailed)) != nullptr; }));
    harness_->tapAlertButton("OK");
    services_->setMode(8, RestaurantServices::Mode::Answer);
    harness_->tap("Send");
    ASSERT_TRUE(waitFor([&] { return harness_->find(ViewQuery::text(F2ZivuAddReviewViewController::kSubmitted)) != nullptr; }));
    // One body for the failed attempt and one for the repeated one.
    EXPECT_EQ(bodiesOf(8), 2u);
    // The text has 15 characters, its bar among them, and travels unescaped. DON'T GO sets all
    // three go-back answers to -1.
    EXPECT_EQ(services_->requests().back(),
              "8|RestId|4|1002|Review|15|Too loud | slow|BusGoBack|2|-1|PerGoBack|2|-1|PerDate|2|-1|BusService|3|-99|BusFood|3|-99");
    harness_->tapAlertButton("Close");
    harness_->pump();
    EXPECT_FALSE(harness_->find(ViewQuery::text("Write a Review")));
    // Closing the confirmation dismisses the form as well, down to the controller that presented
    // it.
    EXPECT_FALSE(screen->navigationController()->presentedViewController());
}

// The mail app's interface as the restaurant screen uses it: what it was asked for.
class RecordingMail : public F2MessageAppInterface {
public:
    // The lookups find nobody; the shared mail is expected to name no recipient.
    std::shared_ptr<KXAMessagePerson> personWithUUID(std::uint32_t, const std::string&) override { return nullptr; }
    std::shared_ptr<KXAMessagePerson> personWithEmail(const std::string&, const std::string&) override { return nullptr; }
    std::shared_ptr<KXAMessageAttachment> attachmentWithCommand(const std::string& command, const std::string& description) override {
        // The parameters have the same names as the members, so this-> is needed to reach the
        // members.
        this->command = command;
        this->description = description;
        return nullptr;
    }
    std::shared_ptr<F2Segue> composeSegueWithRecipient(const std::shared_ptr<KXAMessagePerson>& recipient, const std::string& subject,
                                                       const std::string& body, const std::shared_ptr<KXAMessageAttachment>&) override {
        // True just for a mail without recipient, subject and text. Whatever the user is to see
        // must therefore come from the attachment.
        composed = !recipient && subject.empty() && body.empty();
        return nullptr;
    }
    std::string command, description;
    bool composed = false;
};

TEST_F(ZivuScreens, ARestaurantIsSharedByMail) {
    auto mail = std::make_shared<RecordingMail>();
    // Registered with the same context that the screen is created from, because that is where the
    // screen finds the mail interface.
    context_->interfaceManager()->registerProvider<F2MessageAppInterface>(mail);
    auto screen = F2ZivuRestaurantViewController::create(context_);
    screen->setRestaurantId("2003");
    screen->msgRestaurantLink();  // nothing before the restaurant is there
    EXPECT_TRUE(mail->command.empty());
    show(screen);
    ASSERT_TRUE(waitFor([&] { return screen->restaurant() != nullptr; }));
    screen->msgRestaurantLink();
    // The link is a command the guide's own parser accepts, so the person who gets the mail can
    // open the same restaurant with it.
    EXPECT_EQ(mail->command, "ZIVU REST# 2003");
    EXPECT_EQ(mail->description, "Zivu Restaurant");
    EXPECT_TRUE(mail->composed);
    // Takes the local recorder out of the context again before the test ends.
    context_->interfaceManager()->removeProvider<F2MessageAppInterface>(mail);
}

// When the record cannot be loaded, the screen says so and removes itself, since it has nothing to
// show.
TEST_F(ZivuScreens, AFailedRestaurantAlertsAndLeaves) {
    services_->setMode(3, RestaurantServices::Mode::Error, 3, "Unknown restaurant");
    auto root = F2ZivuViewController::create(context_);
    // A search screen lies below, so that leaving has somewhere to go and the return can be
    // checked.
    show(root);
    auto screen = F2ZivuRestaurantViewController::create(context_);
    screen->setRestaurantId("9999");
    navigation_->pushViewController(screen, false);
    ASSERT_TRUE(waitFor([&] { return harness_->find(ViewQuery::text(F2ZivuRestaurantViewController::kLoadFailed)) != nullptr; }));
    harness_->tapAlertButton("OK");
    harness_->pump();
    EXPECT_EQ(navigation_->topViewController(), root);
}

// Fills a single result cell with a sparse record, then changes the locale under it and finally
// prepares it for reuse.
TEST(ZivuCell, TextsDistanceAndReuse) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto cell = F2ZivuRestaurantCell::cell();
    cell->setFrame({0, 0, 320, 60});
    auto r = F2ZivuRestaurant::restaurantWithId("1", "Blue Table");
    r->reviews = 1;
    // Set on purpose beside a single review: the label still reads "Not Yet Rated".
    r->goRating = 5;
    r->address = "12 Park Row";
    cell->setRestaurant(r);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->addressLabel()->text(), "12 Park Row");
    EXPECT_EQ(cell->reviewLabel()->text(), "1 Review");
    EXPECT_EQ(cell->ratingLabel()->text(), "Not Yet Rated");
    // Without a distance the label is empty rather than showing zero.
    EXPECT_EQ(cell->distanceLabel()->text(), "");
    const struct {
        const char* locale;
        const char* text;
    } locales[] = {{"de_DE", "1.50 km"}, {"en_GB", "0.93 mi"}, {"en_US", "0.93 mi"}};
    for (const auto& l : locales) {
        platform::text::Locale::setCurrent(platform::text::Locale(l.locale));
        // 1500 metres are 1.50 km, or 1500 / 1609.344 = 0.93 miles. Great Britain gets miles like
        // the United States. The distance is set again after each change of locale so that its
        // text is made anew.
        cell->setDistance(1500);
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->distanceLabel()->text(), l.text) << l.locale;
    }
    // Gives up the override, since the locale is shared by the process and would reach other
    // tests.
    platform::text::Locale::setCurrent(std::nullopt);
    cell->prepareForReuse();
    // A label left filled here would show the previous restaurant's text in a row that does not
    // set it.
    for (const auto& label : {cell->titleLabel(), cell->addressLabel(), cell->ratingLabel(), cell->reviewLabel(), cell->distanceLabel()})
        EXPECT_EQ(label->text(), "");
    EXPECT_EQ(cell->distance(), 0);
}

// The nearby map, pushed from the search screen's NEARBY button with the device at Times Square.
class ZivuNearby : public ZivuScreens {
protected:
    // The same position appears in the expected bodies as 40.758000 and -73.985500, so the two
    // have to be changed together.
    static constexpr double kLatitude = 40.7580, kLongitude = -73.9855;

    // Gets to the nearby map the way a user does, through the search screen. The result is null if
    // another screen ended up on top, and callers assert on it.
    std::shared_ptr<F2ZivuNearbyViewController> openNearby() {
        auto search = F2ZivuViewController::create(context_);
        show(search);
        // The city search is finished first, so its reply and its body cannot be taken for those
        // of the nearby search. It is a non-fatal check because the function returns a value.
        EXPECT_TRUE(waitFor([&] { return search->restaurants() && search->restaurants()->count() == 10; }));
        EXPECT_EQ(search->nearbyButton()->title(platform::ui::ControlState::Normal), "NEARBY");
        harness_->tap("NEARBY");
        harness_->pump();
        return std::dynamic_pointer_cast<F2ZivuNearbyViewController>(navigation_->topViewController());
    }
    // Has to run before the nearby screen opens where a test wants the position found at once. The
    // fix is dated now, with an accuracy of 10.
    void placeDevice() {
        platform::location::LocationDevice::shared().setCurrentLocation(
            platform::location::Location{kLatitude, kLongitude, 10, platform::Date::now()});
    }
    // The search has been answered (the last one asked, not merely some).
    bool answered(const F2ZivuNearbyViewController& screen) { return !screen.isSearching() && screen.restaurants() != nullptr; }
    // Walks back from the newest body to the last one of function 1, because other requests may
    // have gone out after the search. Without a search the text is empty, and comparisons with it
    // fail.
    std::string lastSearch() const {
        const auto bodies = services_->requests();
        for (auto it = bodies.rbegin(); it != bodies.rend(); ++it)
            if (it->rfind("1|", 0) == 0) return *it;
        return {};
    }
    // Asks the screen for the cell directly, so the row need not be visible. Cells without a text
    // label, and no cell at all, give an empty text.
    std::string rowText(F2ZivuNearbyViewController& screen, std::size_t row) {
        const auto cell = screen.cellForRow(*screen.tableView(), {0, row});
        return cell && cell->hasTextLabel() ? cell->textLabel()->text() : std::string();
    }
};

TEST_F(ZivuNearby, TheRadiusOptionNearestADistance) {
    auto screen = F2ZivuNearbyViewController::create(context_);
    const struct {
        double metres;
        const char* code;
    } cases[] = {{0, "0.1"}, {160, "0.1"}, {402.336, "0.25"}, {700, "0.5"}, {1300, "1"}, {2500, "2"}, {5000, "2"}, {1e6, "5"}};
    for (const auto& c : cases) EXPECT_EQ(screen->roundedRadiusWithDistance(c.metres)->code(), c.code) << c.metres;
    // A degree of longitude on the equator, and half as much at 60 degrees north.
    EXPECT_NEAR(F2LongitudinalMetersWithMKCoordinateRegion({{0, 10}, {1, 1}}), 111'319, 200);
    // The width shrinks with the cosine of the latitude, which is one half at 60 degrees. The
    // tolerance of 200 metres leaves room for a slightly different figure of the earth.
    EXPECT_NEAR(F2LongitudinalMetersWithMKCoordinateRegion({{60, 10}, {1, 1}}), 111'319 / 2.0, 200);
}

// The long walk through the nearby screen: first search, expanding the radius, paging, and
// selecting and opening a row. List, map and request are compared at each stage.
TEST_F(ZivuNearby, FindsThePositionAndSearchesAroundIt) {
    placeDevice();
    const auto screen = openNearby();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(harness_->find(ViewQuery::text("Nearby")));
    ASSERT_TRUE(waitFor([&] { return answered(*screen); }));
    harness_->pump();
    // The position, the radius (a quarter mile) and twenty rows; no city.
    const std::string body = lastSearch();
    // Twenty rows a page here, in contrast to the ten of the search screen.
    EXPECT_EQ(body.rfind("1|Start|1|1|End|2|20|", 0), 0u) << body;
    EXPECT_NE(body.find("longitude|10|-73.985500|latitude|9|40.758000|returnLocFlag|1|1|radius|4|0.25|"), std::string::npos) << body;
    // A search around a position must not carry a city as well, although the screen was opened
    // from a city search.
    EXPECT_EQ(body.find("City|"), std::string::npos) << body;
    const auto& list = *screen->restaurants();
    ASSERT_GT(list.count(), 0u);
    // All results fit on one page, and that is why the table can end with the row for expanding
    // the area instead of one for loading more.
    ASSERT_TRUE(list.isComplete());
    const platform::location::Location here{kLatitude, kLongitude};
    // 402.336 metres are a quarter mile; the extra metre absorbs differences in how the distance
    // is calculated.
    for (const auto& r : list.array()) EXPECT_LE(here.distanceFrom(r->location()), 402.336 + 1) << r->name.value_or("");
    // Every restaurant is a pin, beside the user's dot; the map spans the radius both ways.
    const auto& map = screen->mapView();
    EXPECT_EQ(map->annotations().size(), list.count() + 1);
    EXPECT_NEAR(map->region().center.latitude, kLatitude, 1e-6);
    // The radius reaches to both sides, so the map is twice 402.336, or about 805 metres wide,
    // with some 2 percent allowed for fitting it to the screen.
    EXPECT_NEAR(F2LongitudinalMetersWithMKCoordinateRegion(map->region()), 2 * 402.336, 16);
    // The list: the restaurants with their distances, then "Expand Search Area".
    ASSERT_EQ(screen->tableView()->numberOfRows(0), list.count() + 1);
    EXPECT_EQ(rowText(*screen, list.count()), F2ZivuNearbyViewController::kExpandSearchAreaText);
    const auto first = std::dynamic_pointer_cast<F2ZivuRestaurantCell>(screen->cellForRow(*screen->tableView(), {0, 0}));
    ASSERT_TRUE(first);
    // The distance shown is measured from the searched position to the restaurant.
    EXPECT_NEAR(first->distance(), here.distanceFrom(list.array()[0]->location()), 1e-6);
    savePng("zivu-nearby");

    // Expanding: the next radius, searched at once; half a mile holds more than a page.
    screen->didSelect(*screen->tableView(), {0, list.count()});
    // The reference to the first list is not used any further: the new search gives the screen
    // another list, which is read from the screen each time.
    EXPECT_EQ(screen->search()->radius->code(), "0.5");
    ASSERT_TRUE(waitFor([&] { return answered(*screen); }));
    EXPECT_NE(lastSearch().find("radius|3|0.5|"), std::string::npos);
    EXPECT_EQ(screen->restaurants()->count(), 20u);
    // Half a mile holds more than one page, so the list is not complete and the next step can load
    // more.
    EXPECT_FALSE(screen->restaurants()->isComplete());
    screen->loadMoreResults();
    // The row count changes as the page arrives; the loading row is awaited too, so the screen has
    // finished with the reply before it is examined.
    ASSERT_TRUE(waitFor([&] { return screen->restaurants()->count() > 20 && screen->loadingCell()->mode() == F2LoadingCell::kModeLoadMore; }));
    EXPECT_EQ(lastSearch().rfind("1|Start|2|21|End|2|40|", 0), 0u);
    // The pins of the second page are added to those of the first, and the user's dot is still the
    // one extra.
    EXPECT_EQ(screen->mapView()->annotations().size(), screen->restaurants()->count() + 1);

    // A row selects its restaurant and its pin; the same row again opens it.
    const auto chosen = screen->restaurants()->restaurantAtIndex(1);
    // The first selection marks the row and its pin and stays on this screen; the identical call
    // further down opens the restaurant.
    screen->didSelect(*screen->tableView(), {0, 1});
    EXPECT_EQ(screen->selectedRestaurant(), chosen);
    EXPECT_EQ(screen->mapView()->selectedAnnotations(), (std::vector<std::shared_ptr<platform::location::MapAnnotation>>{chosen}));
    harness_->pump();
    savePng("zivu-nearby-callout");
    screen->didSelect(*screen->tableView(), {0, 1});
    harness_->pump();
    const auto opened = std::dynamic_pointer_cast<F2ZivuRestaurantViewController>(navigation_->topViewController());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->restaurantId(), chosen->restId.value());
    // Its record arrives (nothing of it is left on its way when the test ends).
    ASSERT_TRUE(waitFor([&] { return opened->restaurant() != nullptr; }));
}

// The other direction of the previous test: the selection starts at the map, the table follows,
// and the callout's button opens the restaurant.
TEST_F(ZivuNearby, APinSelectsItsRowAndItsCalloutOpensIt) {
    placeDevice();
    const auto screen = openNearby();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return answered(*screen); }));
    harness_->pump();
    const auto restaurant = screen->restaurants()->restaurantAtIndex(2);
    const auto pin = screen->mapView()->viewForAnnotation(restaurant.get());
    ASSERT_TRUE(pin);
    harness_->tap(std::static_pointer_cast<platform::ui::View>(pin));
    harness_->pump();
    EXPECT_EQ(screen->selectedRestaurant(), restaurant);
    ASSERT_TRUE(screen->tableView()->indexPathForSelectedRow());
    // The row number equals the restaurant's index in the list, since the restaurants come first
    // in the table.
    EXPECT_EQ(screen->tableView()->indexPathForSelectedRow()->row(), 2u);
    // A pin in the upper half moves down by 20 points half a second later, so that its callout
    // clears the strip over the map.
    const auto& map = screen->mapView();
    // Measured before time moves on, as the shift happens half a second after the selection.
    const double before = map->convertCoordinateToPoint(restaurant->coordinate(), map.get()).y;
    // The shift is meant for pins high on the map, so this has to be true for the measurement
    // below to mean anything.
    ASSERT_LT(before, map->bounds().height() / 2 + 20);
    // Just over the half second, enough for the delayed move to have been made.
    harness_->advance(0.6);
    EXPECT_NEAR(map->convertCoordinateToPoint(restaurant->coordinate(), map.get()).y, before + 20, 0.5);
    ASSERT_TRUE(pin->rightCalloutAccessoryView());
    harness_->tap(pin->rightCalloutAccessoryView());
    harness_->pump();
    const auto opened = std::dynamic_pointer_cast<F2ZivuRestaurantViewController>(navigation_->topViewController());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->restaurantId(), restaurant->restId.value());
    // The record is awaited so that no request is left on its way when the fixture is torn down.
    ASSERT_TRUE(waitFor([&] { return opened->restaurant() != nullptr; }));
}

// The bar is offered by distance from the last search and after a delay, so each drag is followed
// by 0.6 seconds before it is looked at. The second half shows or hides the list and checks the
// map's height.
TEST_F(ZivuNearby, MovingTheMapOffersSearchAgain) {
    placeDevice();
    const auto screen = openNearby();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return answered(*screen); }));
    // The map has just been moved by the search itself; this gives a delayed reaction to that the
    // time to show, so that the bar found hidden is a real result.
    harness_->advance(0.6);
    const auto& bar = screen->searchAgainBar();
    EXPECT_TRUE(bar->isHidden());
    const auto& map = screen->mapView();

    // A small move (less than half the radius from the search's centre) keeps it hidden.
    harness_->drag(std::static_pointer_cast<platform::ui::View>(map), platform::ui::Point{0, 8});
    // The wait matters here too: looked at straight away, the bar would be hidden after any drag.
    harness_->advance(0.6);
    EXPECT_TRUE(bar->isHidden());

    // Moving well away offers it after half a second.
    harness_->drag(std::static_pointer_cast<platform::ui::View>(map), platform::ui::Point{-120, 60});
    harness_->advance(0.6);
    EXPECT_FALSE(bar->isHidden());
    savePng("zivu-nearby-search-again");
    // A copy of the centre, taken before the tap, since the new search may move the map.
    const auto centre = map->region().center;
    harness_->tap(F2ZivuNearbyViewController::kSearchAgainText);
    // Hidden by the tap itself, before any reply has come.
    EXPECT_TRUE(bar->isHidden());
    ASSERT_TRUE(waitFor([&] { return answered(*screen); }));
    ASSERT_TRUE(screen->search()->location);
    EXPECT_NEAR(screen->search()->location->latitude, centre.latitude, 1e-9);
    EXPECT_NEAR(screen->search()->location->longitude, centre.longitude, 1e-9);
    char expected[64];
    // Formatted with the same six decimals as the request; the fixed length of 9 suits a positive
    // latitude with two digits before the point.
    std::snprintf(expected, sizeof expected, "latitude|9|%f|", centre.latitude);
    EXPECT_NE(lastSearch().find(expected), std::string::npos) << lastSearch();
    // The map may have been moved by the new search, and that must not bring the bar back.
    harness_->advance(0.6);
    EXPECT_TRUE(bar->isHidden());

    // The list item hides the list (the map takes the whole screen) and shows it again.
    EXPECT_TRUE(screen->isTableShown());
    screen->tableButtonPressed();
    harness_->pump();
    EXPECT_FALSE(screen->isTableShown());
    // The map grows into the space of the list instead of leaving it empty.
    EXPECT_EQ(map->frame().height(), screen->view()->bounds().height());
    screen->tableButtonPressed();
    harness_->pump();
    EXPECT_TRUE(screen->isTableShown());
    // With the list the map is 250 points high on a 568-point phone, 200 on a smaller one.
    EXPECT_EQ(map->frame().height(), platform::ui::Screen::main().bounds().height() == 568 ? 250 : 200);
}

// Two changes that search again in different ways: filters keep the position already found, while
// a new sort looks it up afresh. The device is moved in between so that the two can be told apart.
TEST_F(ZivuNearby, FiltersSearchAgainAndANewSortLooksThePositionUpAgain) {
    placeDevice();
    const auto screen = openNearby();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return answered(*screen) && screen->sortItem()->isEnabled(); }));
    EXPECT_FALSE(screen->filterItem()->isSelected());
    // Filters with a radius of a mile: searched at once around the same position.
    auto filter = F2ZivuSearchFilterViewController::create(context_, *screen->search(), true);
    // Changed on a copy and handed over, as the form does it; the screen's own search stays
    // untouched until it is applied.
    auto filtered = screen->search()->copy();
    // The fourth option, one mile, which shows in the body as the one-character value 1.
    filtered->radius = F2ZivuListItem::radiusItems()[3];
    filtered->delivery = true;
    // The filter form is not on display; the screen is called as its delegate, which leaves the
    // form's own handling to other tests.
    screen->filterViewControllerDidApplySearchParameters(*filter, filtered);
    ASSERT_TRUE(waitFor([&] { return answered(*screen); }));
    EXPECT_NE(lastSearch().find("latitude|9|40.758000|returnLocFlag|1|1|radius|1|1|"), std::string::npos) << lastSearch();
    EXPECT_NE(lastSearch().find("deliverFlag|1|1"), std::string::npos) << lastSearch();
    EXPECT_TRUE(screen->filterItem()->isSelected());

    // A new sort: the position is looked up again (the device has moved) and searched there.
    platform::location::LocationDevice::shared().setCurrentLocation(
        platform::location::Location{40.7610, -73.9800, 10, platform::Date::now()});
    // The device stands at another place from here on, so the latitude in the next body tells
    // whether it was looked up again.
    screen->sortButtonPressed();
    harness_->pump();
    harness_->tap("Distance");
    harness_->tap("Done");
    // Being answered could still describe the previous search; the new sort in the last body shows
    // that the next one has gone out.
    ASSERT_TRUE(waitFor([&] { return answered(*screen) && lastSearch().find("SortBy|1|9") != std::string::npos; }));
    EXPECT_NE(lastSearch().find("latitude|9|40.761000|"), std::string::npos) << lastSearch();
    // The radius from the filters survives the change of sort.
    EXPECT_NE(lastSearch().find("radius|1|1|"), std::string::npos) << lastSearch();
}

// Without a position the screen has nothing to search around, so it explains why in an alert and
// goes back to the search screen. The reason decides the text.
TEST_F(ZivuNearby, ARefusedPositionShowsTheAlertAndLeaves) {
    const struct {
        bool denied;
        const char* text;
    } cases[] = {{true, F2ZivuNearbyViewController::kDeniedText}, {false, F2ZivuNearbyViewController::kNoLocationText}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Clears the refusal of the round before; after it the device has no position and no
        // decision against access, which is the second case.
        platform::location::LocationDevice::shared().resetForTesting();
        if (c.denied) platform::location::LocationDevice::shared().denyAccess();
        // Opens everything anew in each round, because the screen of the round before has left the
        // stack.
        const auto screen = openNearby();
        ASSERT_TRUE(screen);
        // Denied at once; without a position the lookup gives up after 20 seconds.
        ASSERT_TRUE(harness_->advanceUntil([&] { return harness_->find(ViewQuery::text(c.text)) != nullptr; }, 25, 0.5));
        if (c.denied) savePng("zivu-nearby-denied");
        harness_->tapAlertButton("OK");
        harness_->pump();
        EXPECT_TRUE(std::dynamic_pointer_cast<F2ZivuViewController>(navigation_->topViewController()));
    }
}

// Scrolled to the last row, the list asks for the next page; a new sort before that page came
// back starts the list again, and the new list still pages from its own last row.
TEST_F(ZivuScreens, ANewSortWhileTheNextPageIsOnItsWayStillPages) {
    // The order of the service's modes carries this test: it answers the first page, goes silent
    // for the second, and answers again before the sort is changed.
    auto screen = F2ZivuViewController::create(context_);
    show(screen);
    ASSERT_TRUE(waitFor([&] { return screen->restaurants() && screen->restaurants()->count() == 10 && screen->sortItem()->isEnabled(); }));
    services_->setMode(1, RestaurantServices::Mode::Silent);
    scrollToTheEnd(screen->tableView());
    // The first page and the one just asked for by scrolling; the second will not be answered.
    ASSERT_TRUE(waitFor([&] { return bodiesOf(1) == 2; }));
    // This state has to be left behind later although the page it announces does not arrive.
    EXPECT_EQ(screen->loadingCell()->mode(), F2LoadingCell::kModeLoading);
    EXPECT_TRUE(services_->requests().back().rfind("1|Start|2|11|End|2|20|", 0) == 0);

    services_->setMode(1, RestaurantServices::Mode::Answer);
    screen->tableView()->scrollToRow({0, 0}, platform::ui::TableViewScrollPosition::Top, false);
    harness_->pump();
    screen->sortButtonPressed();
    harness_->pump();
    harness_->tap("Distance");
    harness_->pump();
    harness_->tap("Done");
    // The old list had ten rows as well, so the count alone would be true at once. The list's own
    // search with sort 9 identifies the new one.
    ASSERT_TRUE(waitFor([&] {
        return screen->restaurants() && screen->restaurants()->count() == 10 && screen->restaurants()->search()->sort->code() == "9";
    }));
    EXPECT_NE(services_->requests().back().find("SortBy|1|9"), std::string::npos);
    // Were the row still marked as loading for the abandoned page, scrolling to it would not ask
    // for more, and the next step would wait in vain.
    EXPECT_EQ(screen->loadingCell()->mode(), F2LoadingCell::kModeLoadMore);
    scrollToTheEnd(screen->tableView());
    ASSERT_TRUE(waitFor([&] { return screen->restaurants()->count() == 20; }));
    EXPECT_TRUE(services_->requests().back().rfind("1|Start|2|11|End|2|20|", 0) == 0);
    // The second page belongs to the new order, not to the request that was left unanswered.
    EXPECT_NE(services_->requests().back().find("SortBy|1|9"), std::string::npos);
    EXPECT_EQ(screen->loadingCell()->mode(), F2LoadingCell::kModeLoadMore);
}

// "ZIVU REST# <id>" while the guide was never opened: the shell makes the guide's stack, whose
// launch segue puts the search screen in it, and performs the restaurant's segue there before
// showing it. The restaurant is then the guide's only screen. On a guide already shown, the
// restaurant stands alone above the search screen, and launching changes nothing.
TEST_F(ZivuScreens, ARestaurantByCommandOnAGuideNeverShownIsItsOnlyScreen) {
    F2ZivuParser parser(context_);
    // Performs the shell's part: the parser makes the segue and the context is set on it before it
    // is used.
    const auto segueFor = [&](const char* text) {
        auto segue = parser.segueForCommand(F2Command::commandWithString(text));
        segue->setUserContext(context_);
        return segue;
    };
    // Returns a text that is no id for any other screen, so a mismatch shows up readable in the
    // failure message.
    const auto restaurantIdOf = [](const std::shared_ptr<platform::ui::ViewController>& screen) {
        const auto restaurant = std::dynamic_pointer_cast<F2ZivuRestaurantViewController>(screen);
        return restaurant ? restaurant->restaurantId() : std::string("(not a restaurant)");
    };

    const auto fresh = std::make_shared<F2ZivuApp>(context_);
    const auto stack = fresh->appStack();
    ASSERT_TRUE(stack);
    // The search screen put there by the launch; the restaurant has to take its place rather than
    // be added to it.
    ASSERT_EQ(stack->viewControllers().size(), 1u);
    // Performed while the stack has not been shown, which is the condition that makes the
    // restaurant the single screen.
    stack->performSegue(segueFor("ZIVU REST# 1001"), false);
    const auto alone = stack->viewControllers();
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(restaurantIdOf(alone.front()), "1001");
    window_ = harness_->show(stack);
    ASSERT_TRUE(waitFor([&] { return harness_->find(ViewQuery::text("Blue Table")) != nullptr; }));
    // With nothing below the restaurant there is no way back to offer, and the search screen's
    // title must not appear either.
    EXPECT_FALSE(harness_->find(ViewQuery::text("Back")));
    EXPECT_FALSE(harness_->find(ViewQuery::text("Zivu")));
    savePng("zivu-restaurant-by-command");

    // A second guide with a stack of its own, so that the first half leaves nothing behind in it.
    const auto shown = std::make_shared<F2ZivuApp>(context_);
    const auto guide = shown->appStack();
    window_ = harness_->show(guide);
    harness_->pump();
    const auto search = std::dynamic_pointer_cast<F2ZivuViewController>(guide->rootViewController());
    ASSERT_TRUE(search);
    // Makes sure that the search screen has been displayed, the opposite starting point to the
    // first half.
    ASSERT_TRUE(search->isViewLoaded());
    // Two restaurants in turn: the second takes the place of the first, so the stack stays at two
    // screens instead of growing to three.
    for (const char* id : {"1002", "1003"}) {
        guide->performSegue(segueFor((std::string("ZIVU REST# ") + id).c_str()), false);
        harness_->pump();
        const auto screens = guide->viewControllers();
        ASSERT_EQ(screens.size(), 2u) << id;
        EXPECT_EQ(screens.front(), search) << id;
        EXPECT_EQ(restaurantIdOf(screens.back()), id);
    }
    guide->performSegue(segueFor("ZIVU"), false);
    harness_->pump();
    const auto after = guide->viewControllers();
    ASSERT_EQ(after.size(), 2u);
    // The plain command left the restaurant where it was instead of returning to the search
    // screen.
    EXPECT_EQ(restaurantIdOf(after.back()), "1003");
}

// The guide answers for its own bundle, the one its screens and icons come from.
TEST(ZivuApp, AnswersItsOwnBundle) {
    const auto app = std::make_shared<F2ZivuApp>(F2UserContext::create({}));
    const auto bundle = app->bundle();
    ASSERT_TRUE(bundle);
    // The same object as the class-wide bundle, not another one loaded from the same folder.
    EXPECT_EQ(bundle, F2ZivuApp::appBundle());
    // The cast brings both pointers to the common base type so that they can be compared.
    EXPECT_EQ(std::static_pointer_cast<F2Bundle>(bundle), F2ZivuUI::bundle());
    EXPECT_EQ(bundle->bundlePath().filename(), "F2ZivuApp.bundle");
    // Reading one of its icons shows that the folder behind the bundle really holds the resources.
    EXPECT_TRUE(bundle->imageNamed("global_nav_zivu_btn_gray.png"));
}

// A search text chosen for the name field asks for its suggestions, an empty one clears them;
// a list of suggestions once shown stays when a later text finds none.
TEST_F(ZivuScreens, AChosenSearchTextAsksForItsSuggestions) {
    auto screen = F2ZivuViewController::create(context_);
    show(screen);
    ASSERT_TRUE(waitFor([&] { return screen->restaurants() != nullptr; }));
    const auto& names = screen->nameSearchController();
    // The controller works on the screen's own field, so a text set there is the text it sees.
    EXPECT_EQ(names->searchBar(), screen->nameSearchBar());
    harness_->tap(std::static_pointer_cast<platform::ui::View>(screen->nameSearchBar()));
    ASSERT_EQ(screen->mode(), 1);
    screen->nameSearchBar()->setText("gold");
    // Setting the text in code does not count as a choice; the screen is told of it here as the
    // controller would tell it.
    screen->nameSearchControllerDidChooseSearchText(*names, "gold");
    ASSERT_TRUE(waitFor([&] { return !names->isSearching() && screen->nameSearchTableView()->numberOfRows(0) > 0; }));
    harness_->pump();
    EXPECT_TRUE(harness_->find(ViewQuery::text("Golden Bistro")));
    EXPECT_FALSE(screen->nameSearchTableView()->isHidden());

    // Typed into the field that still has the focus from the tap above, and chosen so that nothing
    // matches.
    harness_->type("zzqx");
    ASSERT_TRUE(waitFor([&] { return !names->isSearching() && screen->nameSearchTableView()->numberOfRows(0) == 0; }));
    harness_->pump();
    // An empty result is still a result: the table stays, without rows, and does not fall back to
    // the recent selections.
    EXPECT_TRUE(names->showsResults());
    EXPECT_FALSE(screen->nameSearchTableView()->isHidden());

    screen->nameSearchControllerDidChooseSearchText(*names, "");
    EXPECT_FALSE(names->showsResults());
}

// Switching modes, the field and the list below it move with the navigation bar as it slides:
// over the bar's hide/show time when animated, at once otherwise.
TEST_F(ZivuScreens, TheModeSwitchMovesWithTheNavigationBar) {
    auto screen = F2ZivuViewController::create(context_);
    show(screen);
    ASSERT_TRUE(waitFor([&] { return screen->restaurants() != nullptr; }));
    const auto layer = screen->nameSearchTableView()->layer();
    // Reads how long the table's layer takes to move. No animation on the position gives no value,
    // which is kept apart from a duration of zero.
    const auto positionDuration = [&]() -> std::optional<double> {
        const auto animation = layer->animationForKey("position");
        return animation ? std::optional<double>(animation->duration()) : std::nullopt;
    };
    // Animations from showing the screen are removed, so that one found afterwards was started by
    // the switch.
    layer->removeAllAnimations();
    // The second argument asks for the animation; the pair of calls checks the way into the name
    // search and the way back.
    screen->switchToModeIfNeeded(1, true, false);
    EXPECT_EQ(positionDuration(), platform::ui::NavigationController::kHideShowBarDuration);
    screen->switchToModeIfNeeded(0, true, false);
    EXPECT_EQ(positionDuration(), platform::ui::NavigationController::kHideShowBarDuration);
    layer->removeAllAnimations();
    screen->switchToModeIfNeeded(1, false, false);
    // Accepts both outcomes that mean at once: no animation at all, or one that lasts no time.
    EXPECT_FALSE(positionDuration().value_or(0) > 0);
    // The table starts exactly where the field ends, without a gap or an overlap.
    EXPECT_EQ(screen->nameSearchTableView()->frame().y(), screen->nameSearchBar()->frame().maxY());
}

// A choice made on an earlier visit comes back as the search's own item, not one of the list's:
// tapping it where it is checked clears it. "Clear Filters" and then Cancel change nothing.
TEST_F(ZivuScreens, TheCheckedChoiceIsClearedByTappingIt) {
    auto screen = F2ZivuViewController::create(context_);
    show(screen);
    ASSERT_TRUE(waitFor([&] { return screen->restaurants() && screen->restaurants()->count() == 10; }));
    // Shown as the list's section header, the strip keeps its own colour.
    EXPECT_EQ(screen->criteriaView()->backgroundColor(), UIColorF2Theme::F2graySearchOrLabelBackground().withAlpha(0.9));
    // Counts the searches before the action and waits for one more with its list, so that the list
    // already on screen cannot end the wait.
    const auto searchAgain = [&](const std::function<void()>& apply) {
        const auto searches = bodiesOf(1);
        apply();
        return waitFor([&] { return bodiesOf(1) > searches && screen->restaurants() != nullptr; });
    };
    screen->filterButtonPressed();
    harness_->pump();
    harness_->tap("Price");
    harness_->pump();
    harness_->tap("$$");
    harness_->pump();
    ASSERT_TRUE(searchAgain([&] { harness_->tap("Apply"); }));
    ASSERT_TRUE(screen->searchParameters()->expense);
    // This is the choice that the later visits to the form have to find again.
    EXPECT_EQ(screen->searchParameters()->expense->name(), std::optional<std::string>("$$"));

    // Clear Filters, then Cancel: the caller's search is as it was.
    screen->filterButtonPressed();
    harness_->pump();
    // Adds a change before clearing, so that Cancel has both a new choice and a removed one to
    // throw away.
    harness_->tap("Delivery");
    harness_->pump();
    harness_->tap("Clear Filters");
    harness_->pump();
    harness_->tap("Cancel");
    harness_->pump();
    EXPECT_FALSE(harness_->find(ViewQuery::text("Search Filters")));
    // The form worked on its own copy, so neither the clearing nor the delivery toggle reached the
    // screen's search.
    ASSERT_TRUE(screen->searchParameters()->expense);
    EXPECT_EQ(screen->searchParameters()->expense->name(), std::optional<std::string>("$$"));
    EXPECT_FALSE(screen->searchParameters()->delivery);

    screen->filterButtonPressed();
    harness_->pump();
    harness_->tap("Price");
    harness_->pump();
    const auto filters = std::dynamic_pointer_cast<platform::ui::NavigationController>(screen->presentedViewController());
    ASSERT_TRUE(filters);
    const auto list = std::dynamic_pointer_cast<F2ZivuItemSelectionViewController>(filters->topViewController());
    ASSERT_TRUE(list);
    // The row is found by its name instead of by a fixed number, so the order of the price list
    // does not matter.
    std::size_t row = 0;
    while (row < list->items().size() && list->items()[row]->name() != std::optional<std::string>("$$")) ++row;
    // The loop also ends when nothing matches; this catches that before the row is used.
    ASSERT_LT(row, list->items().size());
    const auto checked = list->tableView()->cellForRow({0, row});
    ASSERT_TRUE(checked);
    // The search holds an item of its own, so the mark can just come from comparing what the items
    // stand for and not the objects.
    EXPECT_EQ(checked->accessoryType(), platform::ui::TableViewCellAccessoryType::Checkmark);
    savePng("zivu-filter-price-checked");
    harness_->tap("$$");
    harness_->pump();
    EXPECT_FALSE(list->selectedItem());
    // The tap that clears the choice returns to the form in the same way as one that makes a
    // choice.
    EXPECT_EQ(filters->topViewController(), filters->viewControllers().front());
    ASSERT_TRUE(searchAgain([&] { harness_->tap("Apply"); }));
    // A cleared price is no item at all, and the describing line is back to the sort alone.
    EXPECT_FALSE(screen->searchParameters()->expense);
    EXPECT_EQ(services_->requests().back().find("expense|1|1|"), std::string::npos) << services_->requests().back();
    EXPECT_EQ(screen->criteriaView()->titleLabel()->text(), "Most Viewed");
    savePng("zivu-search-choice-cleared");
}

// A user without an own review writes one; back on the restaurant, it is asked for and shows:
// the vote is selected and the next form opens with its text.
TEST_F(ZivuScreens, AFirstReviewShowsWhenTheScreenComesBack) {
    auto screen = loadedRestaurant("1002");
    ASSERT_TRUE(screen);
    // Lets the questions about reviews go out first, so that the absence of an own review below is
    // an answer and not just a matter of time.
    ASSERT_TRUE(waitFor([&] { return bodiesOf(2) >= 3; }));
    // Fetches the first row's cell anew for each check, since a reload of the table may put
    // another cell there.
    const auto overview = [&] {
        return std::dynamic_pointer_cast<F2ZivuRestaurantDetailViewOverviewCell>(screen->detailView()->tableView()->cellForRow({0, 0}));
    };
    ASSERT_TRUE(overview());
    // The starting point: no own review, and so no vote marked on the buttons.
    EXPECT_FALSE(screen->detailView()->myReview());
    EXPECT_FALSE(overview()->dontGoButton()->isSelected());
    harness_->tap("DON'T GO");
    harness_->pump();
    harness_->tap("Add a review");
    harness_->pump();
    harness_->type("Too loud");
    harness_->tap("Send");
    ASSERT_TRUE(waitFor([&] { return harness_->find(ViewQuery::text(F2ZivuAddReviewViewController::kSubmitted)) != nullptr; }));
    harness_->tapAlertButton("Close");
    harness_->pump();
    // Closing the confirmation brings the restaurant back, and that appearance asks for the own
    // review once more.
    ASSERT_TRUE(waitFor([&] { return screen->detailView()->myReview() != nullptr; }));
    harness_->pump();
    EXPECT_EQ(screen->detailView()->myReview()->reviewText, std::optional<std::string>("Too loud"));
    ASSERT_TRUE(overview());
    // The selection comes from the review read back from the service, which holds the vote sent
    // with the text.
    EXPECT_TRUE(overview()->dontGoButton()->isSelected());
    EXPECT_FALSE(overview()->goButton()->isSelected());
    savePng("zivu-restaurant-own-review");
    // A new vote on top of the existing review: the form opens for GO but still offers the text
    // written before.
    harness_->tap("GO");
    harness_->pump();
    harness_->tap("Add a review");
    harness_->pump();
    const auto presented = std::dynamic_pointer_cast<platform::ui::NavigationController>(screen->navigationController()->presentedViewController());
    ASSERT_TRUE(presented);
    const auto form = std::dynamic_pointer_cast<F2ZivuAddReviewViewController>(presented->topViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->reviewText(), std::optional<std::string>("Too loud"));
    // The form's cell is black on the black table, not in the table's cell colour.
    const auto formCell = std::dynamic_pointer_cast<F2TableViewCell>(form->tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(formCell);
    EXPECT_EQ(formCell->backgroundColor(), UIColorF2Theme::F2black());
    // The cell has two colours, the plain background and the one used for its cell area, and both
    // must be black for it to blend in.
    EXPECT_EQ(formCell->cellBackgroundColor(), UIColorF2Theme::F2black());
    savePng("zivu-add-review-again");
    // Held now: a further appearance asks for it no more.
    harness_->tap("Cancel");
    harness_->pump();
    const auto bodies = services_->requests().size();
    screen->perfromRequestIfNeeded();
    harness_->pump();
    // Compared with the number before the appearance, over all functions, so any request at all
    // would show.
    EXPECT_EQ(services_->requests().size(), bodies);
}

// The action rows and review headers are white from their first display, not only once reused;
// the vote buttons keep the height they fit.
TEST(ZivuDetailView, RowsKeepTheirColoursFromTheFirstDisplay) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto view = F2ZivuRestaurantDetailView::create({0, 0, 320, 568});
    const auto window = harness.show(view);
    auto r = F2ZivuRestaurant::restaurantWithId("7", "Blue Table");
    r->phoneArea = "212";
    r->phoneNumber = "555-0100";
    r->email = "table@blue.example";
    r->website = "www.blue.example";
    r->reviews = 1;
    r->lyreReviews = 1;
    auto review = std::make_shared<F2ZivuReview>();
    review->reviewer = "A. Walker";
    review->reviewText = "Fine.";
    const auto reviews = std::make_shared<const F2ZivuReview::Array>(F2ZivuReview::Array{review});
    // The reviews are handed over before the restaurant, and the sections still appear once it is
    // set.
    view->setUserReviews(reviews);
    view->setLyreReviews(reviews);
    view->setRestaurant(r);
    harness.pump();
    const auto table = view->tableView();
    const auto white = UIColorF2Theme::F2white();
    // Scrolls the row into view, because cells exist just for rows on display, and returns its
    // text colour. If no cell is found the result is clear, which differs from white and fails the
    // check.
    const auto textColour = [&](const platform::ui::IndexPath& at) {
        table->scrollToRow(at, platform::ui::TableViewScrollPosition::Middle, false);
        harness.pump();
        const auto cell = table->cellForRow(at);
        return cell ? cell->textLabel()->textColor() : platform::ui::Color::clear();
    };
    const struct {
        platform::ui::IndexPath at;
        const char* text;
    } rows[] = {{{2, 0}, "Phone"}, {{2, 1}, "Email"}, {{2, 2}, "Website"}, {{3, 0}, "Peer Reviews (1)"}, {{4, 0}, "Critics (1)"}};
    // Brings the action rows into view for the picture before the loop scrolls through them, so it
    // shows them as they first appear.
    textColour({2, 0});
    harness.savePng("zivu-detail-first-rows");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(textColour(row.at), white);
        // The text is checked as well, to be sure that the colour was read from the row that was
        // meant.
        EXPECT_EQ(table->cellForRow(row.at)->textLabel()->text(), row.text);
    }
    table->scrollToRow({0, 0}, platform::ui::TableViewScrollPosition::Top, false);
    harness.pump();
    const auto overview = std::dynamic_pointer_cast<F2ZivuRestaurantDetailViewOverviewCell>(table->cellForRow({0, 0}));
    ASSERT_TRUE(overview);
    for (const auto& button : {overview->goButton(), overview->dontGoButton()}) {
        EXPECT_EQ(button->frame().width(), 120);
        // The height is compared with what the button itself asks for rather than with a number,
        // so it follows the font.
        EXPECT_EQ(button->frame().height(), button->sizeThatFits({}).height);
    }
}


// From the nearby map the filters offer the radius. At the largest radius the list ends without
// "Expand Search Area", with the restaurants found or with "No restaurants found."; the
// outdoor-dining value, which the filters do not show, comes back as it was.
TEST_F(ZivuNearby, TheFiltersOfferTheRadiusAndTheLargestIsNotExpanded) {
    placeDevice();
    const auto screen = openNearby();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return answered(*screen) && screen->sortItem()->isEnabled(); }));
    // Set directly on the search, as the form has no switch for it; the check after applying shows
    // whether it was carried through.
    screen->search()->outdoorDining = true;
    // Performs one visit to the filter form. Choices are pairs of a row and the item to pick
    // behind it, toggles are tapped in place. The result tells whether a new search was sent and
    // answered.
    const auto applyFilters = [&](const std::vector<std::pair<const char*, const char*>>& choices,
                                  const std::vector<const char*>& toggles) {
        // Counted before the form opens, so the answer to the search already on display does not
        // end the wait.
        const auto searches = bodiesOf(1);
        screen->filterButtonPressed();
        harness_->pump();
        EXPECT_TRUE(harness_->find(ViewQuery::text("RADIUS")));
        for (const auto& [row, item] : choices) {
            harness_->tap(row);
            harness_->pump();
            harness_->tap(item);
            harness_->pump();
        }
        for (const auto* toggle : toggles) {
            harness_->tap(toggle);
            harness_->pump();
        }
        harness_->tap("Apply");
        return waitFor([&] { return bodiesOf(1) > searches && answered(*screen); });
    };
    // Private room and delivery within 5 miles: four restaurants, and no row after them.
    ASSERT_TRUE(applyFilters({{"Radius", "5 miles"}}, {"Private Room", "Delivery"}));
    const std::string body = lastSearch();
    // Five miles is the last option, so there is no larger radius that the table could offer next.
    EXPECT_NE(body.find("radius|1|5|"), std::string::npos) << body;
    EXPECT_NE(body.find("privFlag|1|1"), std::string::npos) << body;
    EXPECT_NE(body.find("deliverFlag|1|1"), std::string::npos) << body;
    EXPECT_TRUE(screen->search()->outdoorDining);
    ASSERT_EQ(screen->restaurants()->count(), 4u);
    ASSERT_TRUE(screen->restaurants()->isComplete());
    harness_->pump();
    // Exactly the four restaurants: the list is complete, so there is no row for loading, and none
    // for expanding.
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 4u);
    EXPECT_NE(rowText(*screen, 3), F2ZivuNearbyViewController::kExpandSearchAreaText);
    // None of them in the $$$$ band: the one row says so, and nothing offers to expand.
    ASSERT_TRUE(applyFilters({{"Price", "$$$$"}}, {}));
    // The earlier choices are still in force and the price comes on top of them, which leaves
    // nothing.
    EXPECT_EQ(screen->restaurants()->count(), 0u);
    harness_->pump();
    // The table is not left empty; its single row is the message.
    ASSERT_EQ(screen->tableView()->numberOfRows(0), 1u);
    EXPECT_EQ(rowText(*screen, 0), F2ZivuNearbyViewController::kNoRestaurantsText);
    savePng("zivu-nearby-none-at-five-miles");
}


// What the detail view told its owner, as short lines.
class DetailViewEar : public F2ZivuRestaurantDetailViewDelegate {
public:
    // One line for each callback in the order of arrival, with the story or the vote appended, so
    // that a test can compare the whole conversation at once.
    std::vector<std::string> heard;
    void detailViewDidTapLyreReviews(F2ZivuRestaurantDetailView&) override { heard.push_back("critics"); }
    void detailViewDidTapLyreReviewsWithStoryID(F2ZivuRestaurantDetailView&, const std::string& story) override {
        heard.push_back("story " + story);
    }
    void detailViewDidTapVote(F2ZivuRestaurantDetailView&, int vote) override { heard.push_back("vote " + std::to_string(vote)); }
    void detailViewDidTapAddReviewWithVote(F2ZivuRestaurantDetailView&, int vote) override {
        heard.push_back("review " + std::to_string(vote));
    }
    // Goes with the "Add a review" entry of the vote sheet, which the test taps at its end.
    bool offersAddReview() const override { return true; }
};

// The sections and rows follow what the record holds; the address joins its present parts; a
// critics' review reports its story only when it has one; the vote sheet's Cancel sends nothing.
TEST(ZivuDetailView, SectionsAddressAndTapsFollowTheRecord) {
    // Sets records and reviews directly on the detail view, without a screen or a service, and
    // compares the table's model, the address text and the callbacks with what the record holds.
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto view = F2ZivuRestaurantDetailView::create({0, 0, 320, 568});
    const auto window = harness.show(view);
    auto withStory = std::make_shared<F2ZivuReview>();
    withStory->reviewer = F2ZivuReview::kLyreReviewer;
    withStory->reviewText = "Confident cooking.";
    withStory->storyID = "NEWSDEMO0101";
    auto withoutStory = std::make_shared<F2ZivuReview>();
    withoutStory->reviewer = F2ZivuReview::kLyreReviewer;
    withoutStory->reviewText = "Fair prices.";
    const auto two = std::make_shared<const F2ZivuReview::Array>(F2ZivuReview::Array{withStory, withoutStory});
    // Reviews without a restaurant show nothing.
    view->setUserReviews(two);
    view->setLyreReviews(two);
    // The sections hang on the restaurant, so reviews that arrive first just wait for it.
    EXPECT_EQ(view->displayModel().sections(), 0u);

    using V = F2ZivuRestaurantDetailView;
    // Empty hours take one row from the information, an empty email takes one action, and a count
    // of zero takes the whole review section. Phone is listed in both rows although the record
    // sets no number.
    const struct {
        int reviews, lyreReviews;
        const char *hours, *email;
        std::size_t sections, infoRows;
        std::vector<F2TableDisplayModel::Tag> actions;
    } cases[] = {
        {0, 0, "", "", 3, 4, {V::Phone, V::Website}},
        {2, 2, "Mon-Sat 11:30-23:00", "table@blue.example", 5, 5, {V::Phone, V::Email, V::Website}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reviews);
        auto r = F2ZivuRestaurant::restaurantWithId("7", "Blue Table");
        r->reviews = c.reviews;
        r->lyreReviews = c.lyreReviews;
        r->openHours = c.hours;
        r->email = c.email;
        r->website = "www.blue.example";
        view->setRestaurant(r);
        const auto& model = view->displayModel();
        // Fatal on purpose: the lines below index into these sections and rows.
        ASSERT_EQ(model.sections(), c.sections);
        EXPECT_EQ(model.numberOfRowsInSectionAtIndex(V::Info), c.infoRows);
        ASSERT_EQ(model.numberOfRowsInSectionAtIndex(V::Actions), c.actions.size());
        for (std::size_t row = 0; row < c.actions.size(); ++row) EXPECT_EQ(model.rowAtIndexPath({V::Actions, row}), c.actions[row]);
        if (c.sections == 5) {
            // Three rows are the header and the two reviews handed over at the start.
            EXPECT_EQ(model.numberOfRowsInSectionAtIndex(V::PeerReviews), 3u);
            EXPECT_EQ(model.numberOfRowsInSectionAtIndex(V::LyreReviews), 3u);
        }
    }

    const struct {
        const char *street, *city, *state, *zip, *country, *text;
    } addresses[] = {
        {"12 Park Row", "New York", "NY", "10038", "US", "12 Park Row\nNew York NY 10038 US"},
        {" \t", "London", "", "", "GB", "London GB"},
        {"\t5 Strand ", "", "", "", "", "5 Strand"},
        {"", "", "", "", "", ""},
    };
    // The street makes the first line and the other parts share the second, joined by spaces.
    // Blank or empty parts drop out, and so does the line break when one of the lines has nothing
    // in it.
    for (const auto& a : addresses) {
        SCOPED_TRACE(a.text);
        auto r = F2ZivuRestaurant::restaurantWithId("8", "Green Oven");
        r->address = a.street;
        r->city = a.city;
        r->state = a.state;
        r->zip = a.zip;
        r->country = a.country;
        view->setRestaurant(r);
        EXPECT_EQ(view->addressString(), a.text);
    }

    auto r = F2ZivuRestaurant::restaurantWithId("9", "Blue Table");
    // No peer reviews are set, so the critics' section moves up one place, from index 4 to 3.
    r->lyreReviews = 2;
    view->setRestaurant(r);
    auto ear = std::make_shared<DetailViewEar>();
    view->setDelegate(ear);
    harness.pump();
    const auto table = view->tableView();
    // Scrolls a row into view and taps its cell. It returns nothing, which is what allows the
    // fatal assertion inside; a failure there ends the lambda but not the test.
    const auto tapRow = [&](const platform::ui::IndexPath& at) {
        table->scrollToRow(at, platform::ui::TableViewScrollPosition::Middle, false);
        harness.pump();
        const auto cell = table->cellForRow(at);
        ASSERT_TRUE(cell);
        harness.tap(cell);
        harness.pump();
    };
    const std::size_t critics = 3;  // overview, info, actions, then the critics: no peer section
    // Confirms the assumption about the index before the taps rely on it.
    ASSERT_EQ(view->displayModel().sectionAtSectionIndex(critics), V::LyreReviews);
    tapRow({critics, 2});  // no story: nothing
    EXPECT_TRUE(ear->heard.empty());
    // Row 1 is the review with a story and reports that story; row 0 is the header and reports the
    // tap on the critics as a whole.
    tapRow({critics, 1});
    tapRow({critics, 0});
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"story NEWSDEMO0101", "critics"}));
    // Emptied so that the checks on the vote sheet start from nothing.
    ear->heard.clear();
    table->scrollToRow({0, 0}, platform::ui::TableViewScrollPosition::Top, false);
    harness.pump();
    harness.tap("GO");
    harness.pump();
    harness.tap("Cancel");
    harness.pump();
    // Opening the sheet and leaving it by Cancel reports neither a vote nor a review.
    EXPECT_TRUE(ear->heard.empty());
    harness.tap("DON'T GO");
    harness.pump();
    harness.tap("Add a review");
    harness.pump();
    // DON'T GO is vote 3, passed on with the wish to write a review; no separate vote is reported
    // before it.
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"review 3"}));
}

// Zero gives an empty text here, while the cell of the result list writes "0 Reviews". One review
// takes the singular.
TEST(ZivuDetailView, TheOverviewCountsItsReviews) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    const auto cell = F2ZivuRestaurantDetailViewOverviewCell::cell();
    const struct {
        std::uint32_t reviews;
        const char* text;
    } cases[] = {{0, ""}, {1, "1 Review"}, {2, "2 Reviews"}};
    for (const auto& c : cases) {
        cell->setReviews(c.reviews);
        EXPECT_EQ(cell->reviewsLabel()->text(), c.text) << c.reviews;
    }
}


// Without an id nothing is asked. With one, appearances while the requests are on their way ask
// nothing twice; failed reviews are asked again at the next appearance.
TEST_F(ZivuScreens, RequestsInFlightAreNotRepeatedAndFailuresAreAskedAgain) {
    auto none = F2ZivuRestaurantViewController::create(context_);
    show(none);
    none->perfromRequestIfNeeded();
    harness_->pump();
    // A screen without an id has no sections either, as no record can arrive for it.
    EXPECT_EQ(none->detailView()->displayModel().sections(), 0u);

    // Counts bodies that hold the text anywhere, since the requests to tell apart share the same
    // function number.
    const auto bodiesWith = [&](const std::string& part) {
        std::size_t n = 0;
        for (const auto& body : services_->requests()) n += body.find(part) != std::string::npos;
        return n;
    };
    // Both are function 2 requests: flag 2 asks for the peer reviews and flag 1 for the critics'.
    // The Start part narrows the second pattern to the request for the section on this screen.
    const std::string peer = "reviewFlag|1|2|", critics = "reviewFlag|1|1|Start|1|0|";
    services_->setMode(2, RestaurantServices::Mode::Error, 9, "Not now");
    auto screen = F2ZivuRestaurantViewController::create(context_);
    screen->setRestaurantId("1001");
    show(screen);
    // Two further appearances while everything is still on its way; the counts of one each below
    // show that they added nothing.
    screen->perfromRequestIfNeeded();
    screen->perfromRequestIfNeeded();
    ASSERT_TRUE(waitFor([&] { return screen->restaurant() != nullptr && bodiesWith(peer) >= 1 && bodiesWith(critics) >= 1; }));
    EXPECT_EQ(bodiesOf(3), 1u);
    EXPECT_EQ(bodiesWith(peer), 1u);
    EXPECT_EQ(bodiesWith(critics), 1u);
    // Both failed: asked once more each, however often the screen appears meanwhile.
    services_->setMode(2, RestaurantServices::Mode::Answer);
    // The condition itself calls for another appearance each time it is tried, so the screen
    // appears many times before both replies are there.
    ASSERT_TRUE(waitFor([&] {
        screen->perfromRequestIfNeeded();
        return screen->detailView()->userReviews() && screen->detailView()->lyreReviews();
    }));
    // The failed request and one repetition. The record had arrived, so function 3 stays at a
    // single request.
    EXPECT_EQ(bodiesWith(peer), 2u);
    EXPECT_EQ(bodiesWith(critics), 2u);
    EXPECT_EQ(bodiesOf(3), 1u);
    // The screen without an id sent nothing.
    for (const auto& body : services_->requests()) EXPECT_NE(body.find("|RestId|4|1001"), std::string::npos) << body;
    // The critics' count failed with the record, so no critics section; the peer reviews show.
    harness_->pump();
    // Overview, information, actions and the peer reviews.
    EXPECT_EQ(screen->detailView()->displayModel().sections(), 4u);
}


// "0 Reviews"; the disclosure indicator only under the finger or while selected, and only where
// asked; without a distance the address runs to 22 points before the content's right edge.
TEST(ZivuCell, NoReviewsTheDisclosureFlagAndTheAddressWidth) {
    // Three details of the result cell that a full record would hide: the text for no reviews, the
    // width of the address when there is no distance, and the disclosure indicator.
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto cell = F2ZivuRestaurantCell::cell();
    cell->setFrame({0, 0, 320, 60});
    auto r = F2ZivuRestaurant::restaurantWithId("2", "Green Oven");
    r->address = "61 West 44th Street";
    cell->setRestaurant(r);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->reviewLabel()->text(), "0 Reviews");
    EXPECT_EQ(cell->addressLabel()->frame().maxX(), cell->contentView()->bounds().width() - 22);

    using Accessory = platform::ui::TableViewCellAccessoryType;
    // An accessory set from outside, to show whether highlighting touches it while the flag is
    // off.
    cell->setAccessoryType(Accessory::Checkmark);
    cell->setHighlighted(true);
    cell->setHighlighted(false);
    EXPECT_EQ(cell->accessoryType(), Accessory::Checkmark);  // not asked: left alone
    cell->setDisclosureIndicatorWhenSelected(true);
    cell->setHighlighted(true);
    EXPECT_EQ(cell->accessoryType(), Accessory::DisclosureIndicator);
    cell->setHighlighted(false);
    // With the flag on, releasing the finger sets none; the checkmark from before does not come
    // back.
    EXPECT_EQ(cell->accessoryType(), Accessory::None);
    // Selecting works like highlighting, checked separately because the two states are set through
    // different calls.
    cell->setSelected(true);
    EXPECT_EQ(cell->accessoryType(), Accessory::DisclosureIndicator);
    cell->setSelected(false);
    EXPECT_EQ(cell->accessoryType(), Accessory::None);
}


// A failed page leaves the reviews and turns the last row back to "Load more...", without a
// message; a tap on the row retries, and an appearance meanwhile asks nothing more.
TEST_F(ZivuScreens, AFailedReviewPageOffersLoadMoreAgain) {
    // Lets the second page of the peer reviews fail and checks that the list recovers through its
    // last row. The first page must stay as it was.
    auto screen = F2ZivuRestaurantViewController::create(context_);
    screen->setRestaurantId("1001");
    show(screen);
    ASSERT_TRUE(waitFor([&] { return screen->restaurant() != nullptr; }));
    screen->detailViewDidTapReviews(*screen->detailView());
    harness_->pump();
    auto list = std::dynamic_pointer_cast<F2ZivuReviewListViewController>(navigation_->topViewController());
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitFor([&] { return list->reviewList()->count() == 10 && !list->reviewList()->isLoading(); }));
    // Counts requests for the page that starts at row 11, so the restaurant's other review
    // requests do not get in the way.
    const auto secondPage = [&] {
        std::size_t n = 0;
        for (const auto& body : services_->requests()) n += body.find("reviewFlag|1|2|Start|2|11|") != std::string::npos;
        return n;
    };
    services_->setMode(2, RestaurantServices::Mode::Error, 9, "Not now");
    // Ten reviews fill the rows 0 to 9, so row 10 is the one for loading more.
    const platform::ui::IndexPath last{0, 10};
    list->tableView()->scrollToRow(last, platform::ui::TableViewScrollPosition::Bottom, false);  // shown: asks
    harness_->pump();
    // The request must have been sent and its failure handled; not loading alone would also be
    // true before the scroll took effect.
    ASSERT_TRUE(waitFor([&] { return secondPage() == 1 && !list->reviewList()->isLoading(); }));
    harness_->pump();
    EXPECT_EQ(list->reviewList()->count(), 10u);
    const auto row = std::dynamic_pointer_cast<F2LoadingCell>(list->tableView()->cellForRow(last));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->mode(), F2LoadingCell::kModeLoadMore);
    // The service's message is not shown; the row going back to its offer is the one sign of the
    // failure.
    EXPECT_FALSE(harness_->find(ViewQuery::text("Not now")));
    services_->setMode(2, RestaurantServices::Mode::Answer);
    harness_->tap(row);
    // The retry is already on its way, so this appearance must not add a request of its own.
    list->viewWillAppear(false);
    ASSERT_TRUE(waitFor([&] { return list->reviewList()->count() == 20; }));
    // The failed attempt and the one retry.
    EXPECT_EQ(secondPage(), 2u);
}


// Cancel closes the form without sending; an empty text is sent with the vote alone; a second
// Send while the first is on its way sends nothing.
TEST_F(ZivuScreens, TheReviewFormCancelsAndSendsOnce) {
    auto screen = loadedRestaurant("1003");
    ASSERT_TRUE(screen);
    // Votes, chooses to write a review and returns the form, or null when nothing was presented.
    const auto openForm = [&](const char* vote) {
        harness_->tap(vote);
        harness_->pump();
        harness_->tap("Add a review");
        harness_->pump();
        const auto presented =
            std::dynamic_pointer_cast<platform::ui::NavigationController>(screen->navigationController()->presentedViewController());
        return presented ? std::dynamic_pointer_cast<F2ZivuAddReviewViewController>(presented->topViewController()) : nullptr;
    };
    // The first form is left with a text in it, to show below that a cancelled text is not kept.
    ASSERT_TRUE(openForm("GO"));
    harness_->type("Never mind");
    harness_->tap("Cancel");
    harness_->pump();
    EXPECT_FALSE(screen->navigationController()->presentedViewController());
    EXPECT_FALSE(harness_->find(ViewQuery::text("Write a Review")));

    const auto form = openForm("GO");
    ASSERT_TRUE(form);
    // A new form starts empty; the text that was cancelled has not been taken over.
    EXPECT_EQ(form->reviewText().value_or(""), "");
    harness_->tap("Send");
    // Called directly, because the Send button may not be available for a second tap while the
    // first is on its way.
    form->submitReview();  // on its way: nothing more
    ASSERT_TRUE(waitFor([&] { return harness_->find(ViewQuery::text(F2ZivuAddReviewViewController::kSubmitted)) != nullptr; }));
    EXPECT_EQ(bodiesOf(8), 1u);
    // An empty review still has its Review field, with length 0 and nothing between the bars,
    // whereas a vote submitted without a review leaves the field out.
    EXPECT_EQ(services_->requests().back(),
              "8|RestId|4|1003|Review|0||BusGoBack|1|1|PerGoBack|1|1|PerDate|1|1|BusService|3|-99|BusFood|3|-99");
    harness_->tapAlertButton("Close");
    harness_->pump();
    EXPECT_FALSE(screen->navigationController()->presentedViewController());
}


// Text without matches gives one empty "Results" section; clearing the text brings the default
// city back; Go does nothing; Cancel closes the picker and keeps the city.
TEST_F(ZivuScreens, AnEmptyCityResultAndClearingTheText) {
    auto screen = F2ZivuViewController::create(context_);
    show(screen);
    ASSERT_TRUE(waitFor([&] { return screen->restaurants() && screen->restaurants()->count() == 10; }));
    // Remembered so that the end of the test can show that the visit to the picker changed
    // nothing.
    const auto city = screen->searchParameters()->city;
    harness_->tap(screen->chosenLocationButton());
    harness_->pump();
    const auto presented = std::dynamic_pointer_cast<platform::ui::NavigationController>(screen->presentedViewController());
    ASSERT_TRUE(presented);
    const auto picker = std::dynamic_pointer_cast<F2ZivuCityPickerViewController>(presented->topViewController());
    ASSERT_TRUE(picker);
    ASSERT_TRUE(harness_->find(ViewQuery::text("DEFAULT CITY")));
    harness_->tap(harness_->require(ViewQuery::kindOf("F2SearchBar")));
    harness_->type("zzz");
    // Having results is part of the condition, because a picker that has not begun to search is
    // not searching either.
    ASSERT_TRUE(waitFor([&] { return !picker->isSearching() && picker->hasResults(); }));
    harness_->pump();
    EXPECT_TRUE(harness_->find(ViewQuery::text("RESULTS")));
    EXPECT_FALSE(harness_->find(ViewQuery::text("DEFAULT CITY")));
    // No match is shown as a section with a heading and no rows, and not as a table without
    // sections.
    EXPECT_EQ(picker->numberOfSections(*picker->tableView()), 1u);
    EXPECT_EQ(picker->numberOfRows(*picker->tableView(), 0), 0u);
    picker->searchBarSearchButtonClicked(*picker->searchBar());  // Go
    harness_->pump();
    // Go would have nothing to choose, so the same picker is still presented.
    EXPECT_EQ(screen->presentedViewController(), presented);
    // Three steps back take away exactly the three letters typed; the empty field returns to the
    // default city without a lookup having to be awaited.
    harness_->deleteBackward(3);
    harness_->pump();
    EXPECT_FALSE(picker->hasResults());
    EXPECT_TRUE(harness_->find(ViewQuery::text("DEFAULT CITY")));
    harness_->tap("Cancel");
    harness_->pump();
    EXPECT_FALSE(screen->presentedViewController());
    // Neither the typed text nor Go has touched the search behind the picker.
    EXPECT_EQ(screen->searchParameters()->city, city);
}

}  // namespace

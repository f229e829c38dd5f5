/*
 * Declares a screen controller that takes everything it reacts to through callbacks: table events,
 * search bar edits, keyboard notifications, the picked city, the applied filter, the name search
 * and the service's replies. These meet in shared members, mainly the search parameters, the
 * restaurant list and the request handles. A change therefore usually concerns three places: the
 * callback that brings the new value, the member that keeps it, and the views that show it. The
 * accessors expose that state for reading, while changes go through the action methods and the
 * delegate overrides.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/restaurants/API/F2ZivuRequest.h"
#include "src/restaurants/Model/F2ZivuDefaultLocationProvider.h"
#include "src/restaurants/ui/ViewControllers/F2ZivuCityPickerViewController.h"
#include "src/restaurants/ui/ViewControllers/F2ZivuNameSearchController.h"
#include "src/restaurants/ui/ViewControllers/F2ZivuSearchFilterViewController.h"
#include "src/theme/F2SearchBar/F2SearchBarDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"

namespace platform::ui {
// Forward declarations are enough for the shared_ptr members and reference parameters below. A
// source file that calls into these types has to include their own headers.
class Button;
class Label;
class View;
}  // namespace platform::ui
class F2ActionItem;
class F2ItemSelectionViewController;
class F2ListItem;
class F2LoadingCell;
class F2ModalLoadingView;
class F2TableView;
class F2ZivuCityAutocompleteEntry;
class F2ZivuCriteriaView;
class F2ZivuRestaurant;
class F2ZivuRestaurantList;
class F2ZivuSearch;

// The guide's first screen, "Zivu": the restaurants of the chosen city (the stored last choice,
// else the user's default city from the service), ten at a time in the chosen sort. A row opens
// the restaurant. Main thread only.
class F2ZivuViewController : public F2ViewController,
                             public platform::ui::TableViewDataSource,
                             public platform::ui::TableViewDelegate,
                             public F2ZivuRequestDelegate,
                             public F2ZivuDefaultLocationProviderDelegate,
                             public F2ZivuCityPickerViewControllerDelegate,
                             public F2ZivuNameSearchControllerDelegate,
                             public F2SearchBarDelegate,
                             public F2ZivuSearchFilterViewControllerDelegate,
                             public KXKeyboardEventCallbacks {
public:
    static constexpr const char* kLayoutName = "F2ZivuViewController";
    static constexpr int kPageSize = 10;
    static constexpr const char* kDefaultSearchBarText = "Find a Restaurant by Name";
    static constexpr const char* kNoRestaurantsFound = "No Restaurants Found";

    // Returns the controller already owned by a shared_ptr, which self() depends on to hand out a
    // further owning pointer to the same object.
    static std::shared_ptr<F2ZivuViewController> create(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2ZivuViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2ZivuViewController() override;

    // These accessors return references to the members themselves, so a kept reference shows a
    // later replacement. Copy the shared_ptr to hold on to the present object, and expect null as
    // long as the member has not been set.
    const std::shared_ptr<F2ZivuSearch>& searchParameters() const { return m_searchParameters; }
    const std::shared_ptr<F2ZivuRestaurantList>& restaurants() const { return m_restaurants; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<F2ActionItem>& sortItem() const { return m_sortItem; }
    const std::shared_ptr<F2LoadingCell>& loadingCell() const { return m_loadingCell; }
    const std::shared_ptr<platform::ui::Button>& chosenLocationButton() const { return m_chosenLocationButton; }

    // Takes the same entry type that the picker's selectedLocation() and the default location
    // provider's reply deliver, so a city from either source fits here unconverted.
    void setChosenLocation(const std::shared_ptr<F2ZivuCityAutocompleteEntry>& location);
    bool locationIsChosen() const;
    void requestItemsIfNeeded();
    void doLocationSearchIfNeeded(bool force);
    void loadMoreResults();
    void openRestaurant(const std::shared_ptr<F2ZivuRestaurant>& restaurant);
    void chosenLocationButtonPressed();
    void nearbyButtonPressed();
    const std::shared_ptr<platform::ui::Button>& nearbyButton() const { return m_nearbyButton; }
    void filterButtonPressed();
    const std::shared_ptr<F2ActionItem>& filterItem() const { return m_filterItem; }
    const std::shared_ptr<F2ZivuCriteriaView>& criteriaView() const { return m_criteriaView; }
    // The search comes as a shared pointer to a mutable object. Code that stores the pointer
    // rather than a copy sees whatever another holder later changes in it.
    void filterViewControllerDidApplySearchParameters(F2ZivuSearchFilterViewController& filter,
                                                      const std::shared_ptr<F2ZivuSearch>& search) override;
    // Does nothing: the callback brings no search with it, and the body changes no state.
    void filterViewControllerDidCancel(F2ZivuSearchFilterViewController&) override {}
    // 0 the list, 1 the name search (the navigation bar hidden, suggestions over the list).
    int mode() const { return m_mode; }
    // The mode is a plain int, so the compiler accepts values other than the two that mode()
    // documents. Callers must keep to 0 and 1.
    void switchToModeIfNeeded(int mode, bool animated, bool force);
    void layoutViewsWithSearchBarHeight(double height);
    const std::shared_ptr<F2SearchBar>& nameSearchBar() const { return m_nameSearchBar; }
    const std::shared_ptr<F2TableView>& nameSearchTableView() const { return m_nameSearchTableView; }
    const std::shared_ptr<F2ZivuNameSearchController>& nameSearchController() const { return m_nameSearchController; }
    void searchBarTextDidBeginEditing(F2SearchBar& searchBar) override;
    void searchBarTextDidChange(F2SearchBar& searchBar, const std::string& text) override;
    void searchBarSearchButtonClicked(F2SearchBar& searchBar) override;
    void searchBarCancelButtonClicked(F2SearchBar& searchBar) override;
    void nameSearchControllerDidUpdateData(F2ZivuNameSearchController& controller) override;
    void nameSearchControllerDidChooseRestaurant(F2ZivuNameSearchController& controller,
                                                 const std::shared_ptr<F2ZivuRestaurant>& restaurant) override;
    // An empty text clears the suggestions; any other asks for its suggestions.
    void nameSearchControllerDidChooseSearchText(F2ZivuNameSearchController& controller, const std::string& text) override;
    void selectedLocation(const std::shared_ptr<F2ZivuCityAutocompleteEntry>& location) override;
    void sortButtonPressed();
    // Neither this nor the cancel handler receives an argument, so the picked entry has to come
    // from state the controller keeps, such as m_sortController and m_sortItems.
    void sortControllerDonePressed();
    void sortControllerCancelPressed();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void transportRunningStateDidStart() override;
    // While shown, the name list's insets keep its rows clear of the keyboard.
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;

    // Table.
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::View> viewForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    void willDisplayCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
                         const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    // Replies.
    bool responds(Method method) const override { return method == Method::Restaurants || method == Method::ListItems; }
    // The one handler here that takes a restaurant list, although separate handles are kept for a
    // search by city and for more restaurants. A reply that starts a new list and one that
    // continues it both have to be dealt with here. Taking on a further kind of reply also means
    // extending responds(), which answers true for two methods only.
    void responseRestaurants(const F2ZivuResponse& response, const std::shared_ptr<F2ZivuRestaurantList>& list) override;
    // The four vectors have the same type, so swapping two of them still compiles. Keep the order
    // sort, state, country, cuisine.
    void responseSortItems(const F2ZivuResponse& response, const std::vector<std::shared_ptr<F2ZivuListItem>>& sortItems,
                           const std::vector<std::shared_ptr<F2ZivuListItem>>& stateItems,
                           const std::vector<std::shared_ptr<F2ZivuListItem>>& countryItems,
                           const std::vector<std::shared_ptr<F2ZivuListItem>>& cuisineItems) override;
    // Arrives by callback, so the screen may already have a city by then, and the stored last
    // choice ranks before this one. The entry is a shared_ptr and can be null.
    void defaultLocationProvider(F2ZivuDefaultLocationProvider& provider,
                                 const std::shared_ptr<F2ZivuCityAutocompleteEntry>& defaultLocation) override;

private:
    // An owning pointer typed as this class. It needs an existing shared_ptr owner, so it cannot
    // be used in the constructor or the destructor.
    std::shared_ptr<F2ZivuViewController> self();
    void updateChosenLocationTitle(const std::shared_ptr<F2ZivuCityAutocompleteEntry>& location);
    void updateCriteriaText();
    void setToolbar();
    void hideLoadingView();

    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<platform::ui::Button> m_chosenLocationButton;
    std::shared_ptr<platform::ui::Button> m_nearbyButton;
    std::shared_ptr<F2ZivuRestaurantList> m_restaurants;
    // Kept as a member so that the provider lives on after the call that starts it, until its
    // answer comes back through defaultLocationProvider().
    std::shared_ptr<F2ZivuDefaultLocationProvider> m_defaultLocationProvider;
    std::shared_ptr<F2ZivuSearch> m_searchParameters;
    // One handle for each kind of request, so that a search, the list items and a further page can
    // be tracked or dropped without disturbing one another.
    std::shared_ptr<F2TransactionRequest> m_requestSearchByCity;
    std::shared_ptr<F2TransactionRequest> m_requestItems;
    std::shared_ptr<F2TransactionRequest> m_requestMoreRestaurants;
    std::shared_ptr<F2ItemSelectionViewController> m_sortController;
    // The choices for the sort selection, not to be confused with m_sortItem, the single action
    // item below. They are F2ListItem objects, whereas responseSortItems() receives F2ZivuListItem
    // ones.
    std::vector<std::shared_ptr<F2ListItem>> m_sortItems;
    std::shared_ptr<F2ActionItem> m_sortItem;
    std::shared_ptr<F2LoadingCell> m_loadingCell;
    std::shared_ptr<F2ModalLoadingView> m_loadingView;
    std::shared_ptr<F2ZivuCriteriaView> m_criteriaView;
    std::shared_ptr<F2ActionItem> m_filterItem;
    std::shared_ptr<platform::ui::View> m_tableViewContainer;
    std::shared_ptr<platform::ui::View> m_buttonContainer;
    std::shared_ptr<F2SearchBar> m_nameSearchBar;
    std::shared_ptr<F2TableView> m_nameSearchTableView;
    std::shared_ptr<F2ZivuNameSearchController> m_nameSearchController;
    std::shared_ptr<platform::ui::View> m_overlay;
    // Starts as the list, matching a screen on which no name search has begun.
    int m_mode = 0;
};

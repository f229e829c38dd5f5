/*
 * Declares the controller that joins a position source, a search service, a map and a table into
 * one screen. It is itself the delegate of all of them, so their results come back as the
 * overridden callbacks below: a position or an error from the locator, restaurant and option lists
 * from requests, region and pin events from the map, and rows asked for by the table. Map and
 * table share state kept here, chiefly the current search, the loaded list and the selected
 * restaurant, so a change to one of these concerns both views. Requests in flight are held as
 * members, and their presence is part of that state.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/location/Location.h"
#include "platform/location/MapGeometry.h"
#include "platform/ui/MapView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/restaurants/API/F2ZivuRequest.h"
#include "src/restaurants/ui/ViewControllers/F2ZivuSearchFilterViewController.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/Location/F2Locator.h"

namespace platform::ui {
// This type and those below appear here only behind shared_ptr or a reference, so incomplete
// declarations are enough. A source file that calls their members, or converts such a pointer to a
// base class, needs the full header.
class Button;
}
class F2ActionItem;
class F2ItemSelectionViewController;
class F2ListItem;
class F2LoadingCell;
class F2ModalLoadingView;
class F2ShadowView;
class F2TableView;
class F2TableViewCell;
class F2ZivuCriteriaView;
class F2ZivuListItem;
class F2ZivuRestaurant;
class F2ZivuRestaurantList;
class F2ZivuSearch;

// The east-west width of a region at its centre, metres.
double F2LongitudinalMetersWithMKCoordinateRegion(const platform::location::CoordinateRegion& region);

// "Nearby": the restaurants within a radius of the user's position, as pins on a map and as a
// list under it, twenty at a time. Moving the map offers "Search Again" over the visible area.
// Main thread only.
class F2ZivuNearbyViewController : public F2ViewController,
                                   public F2LocatorDelegate,
                                   public F2ZivuRequestDelegate,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate,
                                   public platform::ui::MapViewDelegate,
                                   public F2ZivuSearchFilterViewControllerDelegate {
public:
    // At this size 45 matches take three pages: 20, 20 and 5.
    static constexpr int kPageSize = 20;
    static constexpr double kLocatorTimeout = 20;
    static constexpr const char* kNoRestaurantsText = "No restaurants found.";
    static constexpr const char* kExpandSearchAreaText = "Expand Search Area";
    static constexpr const char* kSearchAgainText = "Search Again";
    static constexpr const char* kDeniedText =
        "Enable Location Services to use this feature.  This can be configured in Settings.";
    static constexpr const char* kNoLocationText = "Could not retrieve your location.";

    static std::shared_ptr<F2ZivuNearbyViewController> create(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2ZivuNearbyViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2ZivuNearbyViewController() override;

    // The accessors from here to tableItem() return the member itself by reference. A caller that
    // keeps the reference sees a different object once the member is reassigned, so copy the
    // shared_ptr to hold on to the present one. The const covers the pointer only; the object
    // behind it can still be changed.
    const std::shared_ptr<F2ZivuSearch>& search() const { return m_search; }
    // Takes a reference, so a search cannot be cleared by passing null.
    void setSearch(const F2ZivuSearch& search);
    const std::shared_ptr<F2ZivuRestaurantList>& restaurants() const { return m_restaurants; }
    const std::shared_ptr<F2ZivuRestaurant>& selectedRestaurant() const { return m_selectedRestaurant; }
    const std::shared_ptr<platform::ui::MapView>& mapView() const { return m_mapView; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<platform::ui::View>& tableViewContainer() const { return m_tableViewContainer; }
    const std::shared_ptr<platform::ui::View>& searchAgainBar() const { return m_backgroundNewSearch; }
    const std::shared_ptr<F2LoadingCell>& loadingCell() const { return m_loadingCell; }
    const std::shared_ptr<F2ActionItem>& filterItem() const { return m_filterItem; }
    const std::shared_ptr<F2ActionItem>& sortItem() const { return m_sortItem; }
    const std::shared_ptr<F2ActionItem>& locateItem() const { return m_locateItem; }
    const std::shared_ptr<F2ActionItem>& tableItem() const { return m_tableItem; }
    // A first-page search is on its way.
    bool isSearching() const { return m_requestSearch != nullptr; }
    // Not const, unlike isSearching(), so it cannot be called through a const controller.
    bool isTableShown();

    void requestItemsIfNeeded(bool force);
    // Returns nothing; a caller learns from isSearching() whether a first-page search is on its
    // way.
    void doSearchIfNeeded(bool force);
    void loadMoreResults();
    void updateMap();
    // The radius option nearest to `distance` metres (the first of equally near ones).
    std::shared_ptr<F2ZivuListItem> roundedRadiusWithDistance(double distance) const;
    // The restaurants are passed in, not taken from m_restaurants, so a caller can pin just part
    // of what is loaded, such as a newly arrived page.
    void addAnnotations(const std::vector<std::shared_ptr<F2ZivuRestaurant>>& restaurants, bool animated, bool removeExisting);
    void showTableAnimated(bool animated);
    void hideTableAnimated(bool animated);
    void showHideSearchMoreButton();
    void doShowHideSearchMoreButton();
    void selectRestaurant(const std::shared_ptr<F2ZivuRestaurant>& restaurant, bool animated);
    void displaySelectedRestaurant();
    void didTapNewSearch();
    void locationButtonPressed();
    void tableButtonPressed();
    void filterButtonPressed();
    void sortButtonPressed();
    void sortControllerDonePressed();
    void sortControllerCancelPressed();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void transportRunningStateDidStart() override;

    // Position.
    void locatorReceivedLocation(F2Locator& locator, const platform::location::Location& location) override;
    void locatorReceivedError(F2Locator& locator, const platform::Error& error) override;

    // Replies.
    bool responds(Method method) const override { return method == Method::Restaurants || method == Method::ListItems; }
    // Keep responds() in step with the reply overrides: it accepts Restaurants and ListItems and
    // nothing else.
    void responseRestaurants(const F2ZivuResponse& response, const std::shared_ptr<F2ZivuRestaurantList>& list) override;
    // The four lists include no radius options, so m_radiusOptions cannot be filled from these
    // arguments alone.
    void responseSortItems(const F2ZivuResponse& response, const std::vector<std::shared_ptr<F2ZivuListItem>>& sortItems,
                           const std::vector<std::shared_ptr<F2ZivuListItem>>& stateItems,
                           const std::vector<std::shared_ptr<F2ZivuListItem>>& countryItems,
                           const std::vector<std::shared_ptr<F2ZivuListItem>>& cuisineItems) override;

    // Filters.
    void filterViewControllerDidApplySearchParameters(F2ZivuSearchFilterViewController& filter,
                                                      const std::shared_ptr<F2ZivuSearch>& search) override;
    // Cancelling changes nothing here: the current search and its results stay as they were.
    void filterViewControllerDidCancel(F2ZivuSearchFilterViewController&) override {}

    // Map.
    void mapViewRegionWillChange(platform::ui::MapView& map, bool animated) override;
    // The arguments do not say whether the user or the code moved the map; `animated` tells only
    // how it moved.
    void mapViewRegionDidChange(platform::ui::MapView& map, bool animated) override;
    std::shared_ptr<platform::ui::AnnotationView> mapViewViewForAnnotation(
        platform::ui::MapView& map, const std::shared_ptr<platform::location::MapAnnotation>& annotation) override;
    void mapViewDidAddAnnotationViews(platform::ui::MapView& map,
                                      const std::vector<std::shared_ptr<platform::ui::AnnotationView>>& views) override;
    void mapViewDidSelectAnnotationView(platform::ui::MapView& map, platform::ui::AnnotationView& view) override;
    void mapViewCalloutAccessoryControlTapped(platform::ui::MapView& map, platform::ui::AnnotationView& view,
                                              platform::ui::Control& control) override;

    // Table.
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    // An empty optional means that no height is given, which differs from a height of 0.
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    // Loading, NoRestaurants and ZoomOut each have one cell held as a member, and one view cannot
    // stand in two places, so each should occur at most once in the table.
    enum class Row { Restaurant, Loading, NoRestaurants, ZoomOut };

    std::shared_ptr<F2ZivuNearbyViewController> self();
    void makeItems();
    // Derives the kind from the row index and the controller's state, with no stored row list. It
    // has to agree with numberOfRows(), and the table needs reloading when that state changes.
    Row rowKind(std::size_t row) const;
    void showLoadingView();
    void hideLoadingView();
    void refreshCriteria();
    void setItemsEnabled(bool enabled);
    // Every pin but the user's position.
    void removeRestaurantPins();
    void recentreAbove(const std::shared_ptr<F2ZivuRestaurant>& restaurant);

    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<platform::ui::View> m_mapViewContainer;
    std::shared_ptr<platform::ui::View> m_tableViewContainer;
    std::shared_ptr<platform::ui::MapView> m_mapView;
    std::shared_ptr<F2ZivuCriteriaView> m_criteriaView;
    std::shared_ptr<F2LoadingCell> m_loadingCell;
    std::shared_ptr<F2TableViewCell> m_noRestaurantsCell;
    std::shared_ptr<F2TableViewCell> m_zoomoutCell;
    std::shared_ptr<F2ShadowView> m_shadowView;
    std::shared_ptr<F2ZivuSearch> m_search;
    // Non-null means searching, as isSearching() tests just this pointer. Clear it however the
    // request ends, failure included, or the screen will go on reporting a search.
    std::shared_ptr<F2TransactionRequest> m_requestSearch;
    // Kept apart from m_requestSearch, so fetching a further page does not count as searching.
    std::shared_ptr<F2TransactionRequest> m_requestMoreRestaurants;
    std::shared_ptr<F2ZivuRestaurantList> m_restaurants;
    std::shared_ptr<F2TransactionRequest> m_requestItems;
    // Order matters to roundedRadiusWithDistance(): with 1000 then 5000 metres, a distance of 3000
    // is 2000 from both and yields the 1000 option.
    std::vector<std::shared_ptr<F2ZivuListItem>> m_radiusOptions;
    std::shared_ptr<F2ItemSelectionViewController> m_sortController;
    // The element type differs from that of the sort items in responseSortItems(), so that vector
    // cannot be assigned here whole; entries have to be carried over one by one.
    std::vector<std::shared_ptr<F2ListItem>> m_sortItems;
    std::shared_ptr<F2ModalLoadingView> m_loadingView;
    std::shared_ptr<F2Locator> m_locator;
    // Empty while no position is known, which keeps that case distinct from a real position at
    // latitude 0, longitude 0.
    std::optional<platform::location::Location> m_location;
    // Unlike m_location this has no empty state, so its initial value cannot be recognised as
    // unset by type.
    platform::location::CoordinateRegion m_mapRegion{};
    // Shares ownership, so the selection stays alive when m_restaurants is replaced and may then
    // be absent from the new list.
    std::shared_ptr<F2ZivuRestaurant> m_selectedRestaurant;
    std::shared_ptr<F2ActionItem> m_sortItem, m_filterItem, m_locateItem, m_tableItem;
    std::shared_ptr<platform::ui::View> m_backgroundNewSearch;
    std::shared_ptr<platform::ui::Button> m_btnPerformNewSearch;
    bool m_animatingTableAndMap = false;
    bool m_locatorStarted = false;
    // Targets of the delayed evaluations on the main run loop.
    const char m_searchMoreTarget = 0;
    // Both targets hold 0, so only their addresses tell them apart. Being separate members, they
    // let one kind of delayed evaluation be addressed without touching the other, and two
    // controllers never share a target.
    const char m_recentreTarget = 0;
};

/*
 * Shows the restaurants around a point as map pins and table rows, driven by one search object
 * that holds centre, radius, sort and filters. requestItemsIfNeeded starts the locator, its answer
 * leads to doSearchIfNeeded, and responseRestaurants turns the reply into the shared list behind
 * pins and rows. Moving the map, the locate button, a filter or a wider radius searches again
 * directly; a new sort first locates again. Replies are compared with the stored request or
 * locator, so an answer to a replaced one is dropped.
 */
#include "src/restaurants/ui/ViewControllers/F2ZivuNearbyViewController.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewAnimation.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/restaurants/Model/F2ZivuListItem.h"
#include "src/restaurants/Model/F2ZivuRestaurant.h"
#include "src/restaurants/Model/F2ZivuRestaurantList.h"
#include "src/restaurants/Model/F2ZivuSearch.h"
#include "src/restaurants/ui/F2ZivuUI.h"
#include "src/restaurants/ui/ViewControllers/F2ZivuItemSelectionViewController.h"
#include "src/restaurants/ui/ViewControllers/F2ZivuRestaurantViewController.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuCriteriaView.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuPinAnnotationView.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantCell.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableViewCells/F2LoadingCell.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/Components/F2ShadowView.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2Bundle/F2Bundle.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;
namespace loc = platform::location;

namespace {

constexpr double kRestaurantRowHeight = 60;
constexpr double kNoRestaurantsRowHeight = 35;
constexpr double kSpecialRowHeight = 60;
constexpr double kCriteriaHeight = 20;
constexpr double kSearchAgainHeight = 40;
constexpr double kTableAnimation = 0.15;
// A pin selected in the upper part of the map (above this many points below the middle) moves
// the map so that its callout has room.
constexpr double kRecentreBelowMiddle = 20;

// Height of the map while the table is shown; the table gets what remains of the view. The
// comparison is exact, so a screen taller than 568 points falls back to 200, as does a shorter
// one.
double mapHeightWithTable() {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) return 500;
    return Screen::main().bounds().height() == 568 ? 250 : 200;
}

// Builds the cells for the fixed-text rows. viewDidLoad makes each once and keeps it in a member,
// so one such cell can stand in just one row at a time. Having no selection style removes the
// highlight, not the tap: didSelect still acts on the row that widens the search.
std::shared_ptr<F2TableViewCell> specialCell(const std::string& text, Color colour) {
    auto cell = F2TableViewCell::create(TableViewCellStyle::Default, "");
    const auto label = cell->textLabel();
    if (auto font = UIFontF2Theme::F2avenirHeavy(13)) label->setFont(*font);
    label->setTextColor(colour);
    label->setText(text);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

}  // namespace

// Width of a region in metres, measured between the middles of its east and west edges. A degree
// of longitude covers less ground away from the equator, so the span cannot be scaled by a fixed
// factor. Callers halve the result to compare it with a radius: a region 4000 m wide stands for
// 2000 m.
double F2LongitudinalMetersWithMKCoordinateRegion(const loc::CoordinateRegion& region) {
    const loc::Coordinate east{region.center.latitude, region.center.longitude + region.span.longitudeDelta / 2};
    const loc::Coordinate west{region.center.latitude, region.center.longitude - region.span.longitudeDelta / 2};
    return loc::metersBetweenMapPoints(loc::mapPointForCoordinate(east), loc::mapPointForCoordinate(west));
}

// makeItems has to wait until the object is owned by a shared pointer, because it calls self(),
// which cannot work inside the constructor.
std::shared_ptr<F2ZivuNearbyViewController> F2ZivuNearbyViewController::create(const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2ZivuNearbyViewController>(userContext);
    screen->makeItems();
    return screen;
}

F2ZivuNearbyViewController::F2ZivuNearbyViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), m_search(F2ZivuSearch::searchNearby()), m_radiusOptions(F2ZivuListItem::radiusItems()) {
    setTitle("Nearby");
}

// The delayed calls are filed under the addresses of two members, so they are withdrawn before
// those addresses go away. The locator, map and table may be kept alive by others, and clearing
// their delegates stops them from calling back.
F2ZivuNearbyViewController::~F2ZivuNearbyViewController() {
    platform::RunLoop::main().cancelPerforms(&m_searchMoreTarget);
    platform::RunLoop::main().cancelPerforms(&m_recentreTarget);
    if (m_locator) m_locator->setDelegate({});
    if (m_mapView) m_mapView->setDelegate({});
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

// Works only while a shared pointer owns the screen, so neither the constructor nor the destructor
// may call it.
std::shared_ptr<F2ZivuNearbyViewController> F2ZivuNearbyViewController::self() {
    return std::static_pointer_cast<F2ZivuNearbyViewController>(shared_from_this());
}

// Takes a copy, so later changes to the caller's search do not reach this screen, nor the other
// way round. No request is started here.
void F2ZivuNearbyViewController::setSearch(const F2ZivuSearch& search) { m_search = search.copy(); }

void F2ZivuNearbyViewController::makeItems() {
    // The screen owns the sort list and the toolbar actions, and they in turn keep these handlers.
    // A strong pointer in a handler would close that circle and keep the screen alive for good.
    std::weak_ptr<F2ZivuNearbyViewController> weak = self();
    m_sortController = F2ZivuItemSelectionViewController::create("Sort");
    m_sortController->navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitle("Done", [weak](BarButtonItem&) {
        if (auto s = weak.lock()) s->sortControllerDonePressed();
    }));
    m_sortController->navigationItem()->setLeftBarButtonItem(BarButtonItem::createWithSystemItem(BarButtonSystemItem::Cancel, [weak](BarButtonItem&) {
        if (auto s = weak.lock()) s->sortControllerCancelPressed();
    }));
    m_filterItem = F2ActionItemF2Toolbar::filterItemTarget(weak, [weak](Control&, const Event*) {
        if (auto s = weak.lock()) s->filterButtonPressed();
    });
    m_sortItem = F2ActionItemF2Toolbar::sortItemTarget(weak, [weak](Control&, const Event*) {
        if (auto s = weak.lock()) s->sortButtonPressed();
    });
    m_locateItem = F2ActionItemF2Toolbar::locateItemTarget(weak, [weak](Control&, const Event*) {
        if (auto s = weak.lock()) s->locationButtonPressed();
    });
    m_tableItem = F2ActionItemF2Toolbar::tableItemTarget(weak, [weak](Control&, const Event*) {
        if (auto s = weak.lock()) s->tableButtonPressed();
    });
    if (const auto item = stackItem()) {
        F2AppStackItem::BarItems items;
        for (const auto& action : {m_locateItem, m_filterItem, m_sortItem, m_tableItem})
            if (action) items.push_back(BarButtonItem::createWithCustomView(action));
        item->setToolbarItems(items);
    }
}

void F2ZivuNearbyViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto me = self();
    std::weak_ptr<F2ZivuNearbyViewController> weak = me;
    const auto root = view();
    const Rect bounds = root->bounds();
    root->setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
    m_loadingCell = F2LoadingCell::loadingCell();
    m_noRestaurantsCell = specialCell(kNoRestaurantsText, UIColorF2Theme::F2amber());
    m_zoomoutCell = specialCell(kExpandSearchAreaText, Color::white(0.56, 1));

    m_criteriaView = F2ZivuCriteriaView::create(Rect{0, 0, bounds.width(), kCriteriaHeight});
    m_criteriaView->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_criteriaView->setBackgroundColor(Color::white(0, 0.8));
    m_criteriaView->setHasShadow(true);

    // The map starts at the full height of the view, which leaves the table container below it
    // with height 0. The call at the end of this method then divides the space between them.
    m_mapViewContainer = View::create(bounds);
    m_mapViewContainer->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin);
    m_mapView = MapView::create(Rect{0, 0, bounds.width(), bounds.height()});
    m_mapView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_mapView->setDelegate(std::weak_ptr<MapViewDelegate>(me));
    m_mapView->setAccessibilityIdentifier("zivu.nearby.map");
    if (m_mapRegion.span.latitudeDelta > 0 && m_mapRegion.span.longitudeDelta > 0) m_mapView->setRegion(m_mapRegion);
    m_mapViewContainer->addSubview(m_mapView);
    // addAnnotations does nothing without a map, so restaurants that arrived before the view was
    // loaded get their pins now.
    if (m_restaurants) addAnnotations(m_restaurants->array(), false, false);

    const double mapBottom = m_mapViewContainer->frame().maxY();
    m_tableViewContainer = View::create(Rect{0, mapBottom, bounds.width(), bounds.height() - mapBottom});
    m_tableViewContainer->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_tableView = F2TableView::create(m_tableViewContainer->bounds(), TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_tableView->setDataSource(std::weak_ptr<TableViewDataSource>(me));
    m_tableView->setDelegate(std::weak_ptr<TableViewDelegate>(me));
    m_tableView->setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
    m_tableViewContainer->addSubview(m_tableView);
    m_shadowView = F2ShadowView::darkShadow();
    m_shadowView->setFrame(Rect{0, 0, bounds.width(), 8});
    m_shadowView->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    // Added after the table so that the shadow is drawn over the rows.
    m_tableViewContainer->addSubview(m_shadowView);

    // Later subviews lie on top, so the criteria strip comes last and covers the upper edge of the
    // map.
    root->addSubview(m_mapViewContainer);
    root->addSubview(m_tableViewContainer);
    root->addSubview(m_criteriaView);

    // "Search Again" along the bottom of the map.
    const Rect mapArea = m_mapViewContainer->bounds();
    m_backgroundNewSearch = View::create(Rect{0, mapArea.height() - kSearchAgainHeight, mapArea.width(), kSearchAgainHeight});
    // The flexible top margin holds the strip to the map's bottom edge when the map container
    // changes height as the table is shown or hidden.
    m_backgroundNewSearch->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin);
    m_backgroundNewSearch->setBackgroundColor(Color::white(0.847, 0.5));
    auto line = View::create(Rect{0, 0, mapArea.width(), 1});
    line->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin);
    line->setBackgroundColor(Color::white(0.56, 0.2));
    m_backgroundNewSearch->addSubview(line);
    const double buttonWidth = 100, buttonHeight = 22;
    // Rounding down puts the button on whole points: in a map 375 wide, (375 - 100) / 2 = 137.5
    // gives x = 137, and (40 - 22) / 2 gives y = 9.
    m_btnPerformNewSearch = Button::create(ButtonType::Custom,
                                           Rect{std::floor((mapArea.width() - buttonWidth) / 2),
                                                std::floor((kSearchAgainHeight - buttonHeight) / 2), buttonWidth, buttonHeight});
    m_btnPerformNewSearch->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                                               AutoresizingMask::FlexibleTopMargin | AutoresizingMask::FlexibleBottomMargin);
    m_btnPerformNewSearch->setTitle(kSearchAgainText);
    m_btnPerformNewSearch->setTitleColor(Color::black());
    if (const auto& label = m_btnPerformNewSearch->titleLabel())
        if (auto font = UIFontF2Theme::F2avenirBlack(11)) label->setFont(*font);
    m_btnPerformNewSearch->setTitleEdgeInsets(EdgeInsets{0, 10, 0, 0});
    if (const auto bundle = F2ZivuUI::bundle())
        if (const auto image = bundle->imageNamed("zivu_btn_redo_search.png"))
            m_btnPerformNewSearch->setBackgroundImage(image->stretchable(EdgeInsets{0, 14, 0, 14}));
    m_btnPerformNewSearch->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        if (auto s = weak.lock()) s->didTapNewSearch();
    });
    m_backgroundNewSearch->addSubview(m_btnPerformNewSearch);
    // Stays hidden until doShowHideSearchMoreButton finds that the map has left the area searched.
    m_backgroundNewSearch->setHidden(true);
    m_mapViewContainer->addSubview(m_backgroundNewSearch);

    // Comes last because it sets the frames of both containers, which must exist by then.
    showTableAnimated(false);
}

void F2ZivuNearbyViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // Restores the row and pin selection on return from a restaurant's page. It runs before the
    // request below, which on the first appearance clears the selection and starts locating.
    selectRestaurant(m_selectedRestaurant, false);
    requestItemsIfNeeded(false);
}

void F2ZivuNearbyViewController::transportRunningStateDidStart() {
    F2ViewController::transportRunningStateDidStart();
    // Once the locator has been started, this unforced call can do no more than ask again for the
    // sort list, and that only if the list is still empty and no request for it is pending.
    requestItemsIfNeeded(false);
}

// Judged by position and not by a flag: hiding moves the table's top edge down to the bottom of
// the view, where it no longer counts as shown.
bool F2ZivuNearbyViewController::isTableShown() {
    return m_tableViewContainer && isViewLoaded() && m_tableViewContainer->frame().origin.y < view()->bounds().height();
}

void F2ZivuNearbyViewController::showTableAnimated(bool) {
    // A call during a running animation is ignored, so a quick second tap cannot start the
    // opposite move halfway. The flag is cleared in the completion handler, which holds the screen
    // weakly because it may run after the screen is gone.
    if (m_animatingTableAndMap || !isViewLoaded()) return;
    m_animatingTableAndMap = true;
    std::weak_ptr<F2ZivuNearbyViewController> weak = self();
    const double height = view()->bounds().height();
    View::animate(
        kTableAnimation, 0, ViewAnimationOptions::BeginFromCurrentState | ViewAnimationOptions::CurveEaseOut,
        [&] {
            auto map = m_mapViewContainer->frame();
            map.size.height = mapHeightWithTable();
            m_mapViewContainer->setFrame(map);
            // The table takes the space from the map's lower edge to the bottom of the view: with
            // a view 600 high and a map of 200, it starts at 200 and is 400 high.
            m_tableViewContainer->setFrame(Rect{0, map.maxY(), map.width(), height - map.maxY()});
        },
        [weak](bool) {
            if (auto s = weak.lock()) s->m_animatingTableAndMap = false;
        });
}

void F2ZivuNearbyViewController::hideTableAnimated(bool) {
    if (m_animatingTableAndMap || !isViewLoaded()) return;
    m_animatingTableAndMap = true;
    std::weak_ptr<F2ZivuNearbyViewController> weak = self();
    const double height = view()->bounds().height();
    View::animate(
        kTableAnimation, 0, ViewAnimationOptions::BeginFromCurrentState | ViewAnimationOptions::CurveEaseOut,
        [&] {
            auto map = m_mapViewContainer->frame();
            map.size.height = height;
            m_mapViewContainer->setFrame(map);
            auto list = m_tableViewContainer->frame();
            // Only the origin changes, so the table keeps its height and slides out below the
            // view. With a view 600 high the map grows to 600 and the table's top ends at 600, the
            // position tableButtonPressed tests for.
            list.origin.y = map.maxY();
            m_tableViewContainer->setFrame(list);
        },
        [weak](bool) {
            if (auto s = weak.lock()) s->m_animatingTableAndMap = false;
        });
}

void F2ZivuNearbyViewController::tableButtonPressed() {
    if (!isViewLoaded()) return;
    if (m_tableViewContainer->frame().origin.y == view()->bounds().height()) showTableAnimated(true);
    else hideTableAnimated(true);
}

void F2ZivuNearbyViewController::showLoadingView() {
    // The stored view doubles as the "already showing" mark, so several calls in a row put up a
    // single overlay. It covers the table container and leaves the map free.
    if (m_loadingView || !isViewLoaded()) return;
    m_loadingView = F2ModalLoadingView::modalLoadingViewFromNib();
    m_loadingView->showLoadingInView(m_tableViewContainer, "Searching...", 0.7, true, {});
}

void F2ZivuNearbyViewController::hideLoadingView() {
    if (!m_loadingView) return;
    m_loadingView->hideLoadingAnimated(true);
    // Must be cleared, or showLoadingView would take the overlay as still present and never show
    // another.
    m_loadingView.reset();
}

void F2ZivuNearbyViewController::refreshCriteria() {
    // The filter button is lit when the current filters differ from those of a fresh nearby
    // search, which serves as the "no filter" state.
    if (m_filterItem) m_filterItem->setSelected(!m_search->filtersAreEqualTo(*F2ZivuSearch::searchNearby()));
    if (m_criteriaView) m_criteriaView->update(*m_search);
}

// Locating switches the actions off and the reply to a search switches them on. A search started
// without locating leaves them as they are.
void F2ZivuNearbyViewController::setItemsEnabled(bool enabled) {
    for (const auto& item : {m_filterItem, m_sortItem, m_locateItem, m_tableItem})
        if (item) item->setEnabled(enabled);
    // The sort joins only once the service has named the sorts.
    if (enabled && m_sortItem) m_sortItem->setEnabled(!m_sortItems.empty());
}

// Covers two independent fetches. The first part wipes the old results and locates the user; it
// runs once, and again when forced. The second asks for the sort list as long as it is empty and
// no request for it is pending, so a failed attempt is made up for by a later call.
void F2ZivuNearbyViewController::requestItemsIfNeeded(bool force) {
    if (force || !m_locatorStarted) {
        showLoadingView();
        refreshCriteria();
        setItemsEnabled(false);
        if (m_tableView)
            if (const auto selected = m_tableView->indexPathForSelectedRow()) m_tableView->deselectRow(*selected, false);
        m_restaurants.reset();
        m_selectedRestaurant.reset();
        if (m_mapView) {
            removeRestaurantPins();
            m_mapView->setShowsUserLocation(true);
        }
        if (m_tableView) m_tableView->reloadData();
        // Cuts off the previous locator before it is replaced. The locator callbacks also compare
        // addresses, so a late answer from it would be ignored.
        if (m_locator) m_locator->setDelegate({});
        m_locatorStarted = true;
        m_locator = F2Locator::currentLocationWithAccuracy(loc::kAccuracyHundredMeters, kLocatorTimeout,
                                                           std::weak_ptr<F2LocatorDelegate>(self()));
    }
    if (m_sortItems.empty() && !m_requestItems)
        m_requestItems = F2ZivuRequest::getListItemsWithDelegate(std::weak_ptr<F2ZivuRequestDelegate>(self()));
}

void F2ZivuNearbyViewController::locatorReceivedLocation(F2Locator& locator, const loc::Location& location) {
    if (&locator != m_locator.get()) return;
    m_location = location;
    // m_location positions the map and the search's own location goes into the query, so both are
    // set before the two calls below read them.
    m_search->location = location;
    hideLoadingView();
    updateMap();
    // Forced, because an earlier search may still be pending and would otherwise hold back the one
    // for the new position.
    doSearchIfNeeded(true);
}

void F2ZivuNearbyViewController::locatorReceivedError(F2Locator& locator, const platform::Error& error) {
    if (&locator != m_locator.get()) return;
    // Domain and code are checked together, since an error code has a meaning only within its
    // domain.
    const bool denied = error.domain == kF2LocatorErrorDomain && error.code == kF2LocationUserDeniedError;
    std::weak_ptr<F2ZivuNearbyViewController> weak = self();
    hideLoadingView();
    F2AlertView::showTitle(denied ? kDeniedText : kNoLocationText, "OK", [weak] {
        const auto s = weak.lock();
        if (!s) return;
        if (const auto navigation = s->navigationController()) {
            // The user may have moved on while the alert was up. Without this check the pop would
            // remove whichever screen is now on top.
            if (navigation->topViewController() == s) navigation->popViewController(true);
        }
    });
}

void F2ZivuNearbyViewController::updateMap() {
    if (!m_mapView || !m_location) return;
    m_mapView->setShowsUserLocation(true);
    // Makes the map's width equal twice the radius and scales the height to the view's shape. For
    // a radius of 1000 m in a map of 320 by 200 points the ratio is 0.625, giving 2000 m across
    // and 1250 m from north to south. The "Search Again" check reads the radius back from that
    // width, so the two must agree. A view of zero width uses ratio 1 and avoids the division.
    const double r = F2ZivuListItemRadiusMeters(m_search->radius.get());
    const Rect frame = m_mapView->bounds();
    const double ratio = frame.width() > 0 ? frame.height() / frame.width() : 1;
    const auto region = loc::regionMakeWithDistance({m_location->latitude, m_location->longitude}, 2 * r * ratio, 2 * r);
    m_mapView->setRegion(m_mapView->regionThatFits(region), false);
}

void F2ZivuNearbyViewController::doSearchIfNeeded(bool force) {
    // Nothing happens without a location. An unforced call starts a search only if there is
    // neither a list nor a pending search; a forced one replaces both.
    if (m_location && ((!m_restaurants && !m_requestSearch) || force)) {
        // This search goes by position, so leftover address and name criteria are cleared and
        // paging starts again at the first entry, counted from 1.
        m_search->city.reset();
        m_search->country.reset();
        m_search->name.reset();
        m_search->street.reset();
        m_search->zip.reset();
        m_search->start = 1;
        m_search->end = kPageSize;
        updateMap();
        removeRestaurantPins();
        m_restaurants.reset();
        m_selectedRestaurant.reset();
        if (m_tableView) {
            // With a top inset the top of the list lies at a negative offset: an inset of 20 needs
            // y = -20, while 0 would leave the first 20 points hidden.
            m_tableView->setContentOffset(Point{0, -m_tableView->contentInset().top}, false);
            if (const auto selected = m_tableView->indexPathForSelectedRow()) m_tableView->deselectRow(*selected, false);
        }
        showLoadingView();
        // The request gets its own copy, so a later change of radius or sort does not alter a
        // search under way. Overwriting the stored request also makes the reply to the former one
        // unrecognised.
        m_requestSearch = F2ZivuRequest::getRestaurants(m_search->copy(), std::weak_ptr<F2ZivuRequestDelegate>(self()));
        // Forgets a pending further page, which belongs to the old list and would otherwise be
        // appended to the new one.
        m_requestMoreRestaurants.reset();
        // Reloaded after the request is stored, because numberOfSections returns 0 while a search
        // is pending and the old rows thus disappear.
        if (m_tableView) m_tableView->reloadData();
        refreshCriteria();
    }
    showHideSearchMoreButton();
}

void F2ZivuNearbyViewController::loadMoreResults() {
    // cellForRow calls this each time the loading row is built, so repeated calls must be
    // harmless: a pending page, a complete list or a cell in another mode ends it here.
    if (!m_restaurants || m_restaurants->isComplete() || m_requestMoreRestaurants || !m_loadingCell ||
        m_loadingCell->mode() != F2LoadingCell::kModeLoadMore)
        return;
    // Continues from the search that produced the list where there is one, since m_search may have
    // changed meanwhile and its results would not fit the rows already shown.
    auto next = (m_restaurants->search() ? m_restaurants->search() : m_search)->copy();
    // Bounds are inclusive and count from 1: if the list ends at 25 and a page were 25 long, this
    // asks for 26 to 50.
    next->start = m_restaurants->end() + 1;
    next->end = next->start + kPageSize - 1;
    m_requestMoreRestaurants = F2ZivuRequest::getRestaurants(next, std::weak_ptr<F2ZivuRequestDelegate>(self()));
    m_loadingCell->setMode(F2LoadingCell::kModeLoading);
}

void F2ZivuNearbyViewController::responseRestaurants(const F2ZivuResponse& response, const std::shared_ptr<F2ZivuRestaurantList>& list) {
    if (!response) return;
    // Tells a further page from a new search by the request it answers; a reply that matches
    // neither falls through to the plain return and changes nothing.
    if (m_requestMoreRestaurants && response->request() == m_requestMoreRestaurants) {
        if (m_loadingCell) m_loadingCell->setMode(F2LoadingCell::kModeLoadMore);
        // A page that failed or came back empty adds no rows. The loading cell and the request are
        // released all the same, so the page can be asked for again.
        if (list && list->count() > 0 && m_restaurants) {
            m_restaurants->appendRestaurantList(*list);
            addAnnotations(list->array(), true, false);
            if (m_tableView) m_tableView->reloadData();
        }
        m_requestMoreRestaurants.reset();
    } else if (m_requestSearch && response->request() == m_requestSearch) {
        // Shown whatever the outcome: a failed search reads as an empty list.
        m_restaurants = list ? list : F2ZivuRestaurantList::initWithSearch(m_search->copy(), {});
        m_selectedRestaurant.reset();
        // An empty result needs no removal of pins, as doSearchIfNeeded took them off when the
        // search began.
        if (m_restaurants->count() > 0) addAnnotations(m_restaurants->array(), true, true);
        setItemsEnabled(true);
        hideLoadingView();
        // Kept while unfinished, so that a further reply still matches. It must be cleared before
        // the reload below, because the table has no sections as long as a search is stored.
        if (response->isFinished()) m_requestSearch.reset();
        if (m_tableView) m_tableView->reloadData();
    } else {
        return;
    }
    showHideSearchMoreButton();
}

void F2ZivuNearbyViewController::responseSortItems(const F2ZivuResponse& response,
                                                   const std::vector<std::shared_ptr<F2ZivuListItem>>& sortItems,
                                                   const std::vector<std::shared_ptr<F2ZivuListItem>>&,
                                                   const std::vector<std::shared_ptr<F2ZivuListItem>>&,
                                                   const std::vector<std::shared_ptr<F2ZivuListItem>>&) {
    if (!response || !m_requestItems || response->request() != m_requestItems) return;
    if (response->isFinished()) m_requestItems.reset();
    // On an error the list stays as it was, so if it is empty a later requestItemsIfNeeded can ask
    // again.
    if (response->errorCode() != 0) return;
    m_sortItems.assign(sortItems.begin(), sortItems.end());
    // Sorts that arrive while a search is running leave the button off; setItemsEnabled turns it
    // on when the restaurants come in.
    if (m_sortItem) m_sortItem->setEnabled(m_restaurants && m_restaurants->count() > 0 && !m_sortItems.empty());
    if (m_sortController) m_sortController->setItems(m_sortItems);
}

// The user's own position is among the map's annotations too and must stay. The pins are gathered
// first and removed in one call, so the list is not changed while it is being walked.
void F2ZivuNearbyViewController::removeRestaurantPins() {
    if (!m_mapView) return;
    std::vector<std::shared_ptr<loc::MapAnnotation>> pins;
    for (const auto& annotation : m_mapView->annotations())
        if (annotation != m_mapView->userLocation()) pins.push_back(annotation);
    m_mapView->removeAnnotations(pins);
}

void F2ZivuNearbyViewController::addAnnotations(const std::vector<std::shared_ptr<F2ZivuRestaurant>>& restaurants, bool,
                                                bool removeExisting) {
    if (!m_mapView) return;
    std::vector<std::shared_ptr<loc::MapAnnotation>> given(restaurants.begin(), restaurants.end());
    // A further page is simply added to the pins already there.
    if (!removeExisting) {
        m_mapView->addAnnotations(given);
        return;
    }
    // Works out the difference, so pins found in both sets are not touched: with A and B on the
    // map and B and C given, A is removed, C is added and B keeps its view. Restaurants are
    // compared by object, so an equal one from another reply counts as new.
    const auto present = m_mapView->annotations();
    std::vector<std::shared_ptr<loc::MapAnnotation>> gone, added;
    for (const auto& annotation : present) {
        if (annotation == m_mapView->userLocation()) continue;
        if (std::find(given.begin(), given.end(), annotation) == given.end()) gone.push_back(annotation);
    }
    m_mapView->removeAnnotations(gone);
    for (const auto& annotation : given)
        if (std::find(present.begin(), present.end(), annotation) == present.end()) added.push_back(annotation);
    m_mapView->addAnnotations(added);
}

// Picks the option closest to a distance in metres. With options of 1000, 2000 and 5000, a
// distance of 3200 has gaps of 2200, 1200 and 1800 and gives 2000. On a tie the earlier option
// wins, and without options the default radius is returned.
std::shared_ptr<F2ZivuListItem> F2ZivuNearbyViewController::roundedRadiusWithDistance(double distance) const {
    std::shared_ptr<F2ZivuListItem> nearest;
    double best = 0;
    for (const auto& option : m_radiusOptions) {
        const double gap = std::fabs(F2ZivuListItemRadiusMeters(option.get()) - distance);
        if (!nearest || gap < best) {
            nearest = option;
            best = gap;
        }
    }
    return nearest ? nearest : F2ZivuListItem::defaultRadius();
}

void F2ZivuNearbyViewController::showHideSearchMoreButton() {
    auto& loop = platform::RunLoop::main();
    // With no list, as during a search, there is nothing to search "again", so the button goes at
    // once and the planned check is dropped.
    if (!m_restaurants) {
        loop.cancelPerforms(&m_searchMoreTarget);
        if (m_backgroundNewSearch) m_backgroundNewSearch->setHidden(true);
        return;
    }
    // Each call withdraws the check planned before and starts a new half second, so a run of map
    // movements leads to one check after the last of them.
    loop.cancelPerforms(&m_searchMoreTarget);
    std::weak_ptr<F2ZivuNearbyViewController> weak = self();
    loop.performAfter(
        0.5,
        [weak] {
            if (auto s = weak.lock()) s->doShowHideSearchMoreButton();
        },
        &m_searchMoreTarget);
}

void F2ZivuNearbyViewController::doShowHideSearchMoreButton() {
    if (!m_mapView || !m_backgroundNewSearch) return;
    const auto region = m_mapView->region();
    // Half the visible width is rounded to an offered radius before comparing, so small changes of
    // zoom that round to the same option do not bring up the button.
    const auto visible = roundedRadiusWithDistance(F2LongitudinalMetersWithMKCoordinateRegion(region) / 2);
    bool show = !F2ZivuListItemsEqual(visible, m_search->radius);
    if (!show && m_search->location) {
        const loc::Location centre{region.center.latitude, region.center.longitude};
        // At an unchanged zoom the button appears once the centre has moved more than half the
        // radius: with 2000 m, a move of 900 m keeps it hidden and one of 1100 m shows it.
        show = centre.distanceFrom(*m_search->location) > F2ZivuListItemRadiusMeters(m_search->radius.get()) / 2;
    }
    m_backgroundNewSearch->setHidden(!show);
}

// Turns the visible area into the new search. The radius is rounded to an option, and the search
// then sets the map to it: if half the width is 3200 m and the nearest option 2000 m, the map ends
// up 4000 m wide.
void F2ZivuNearbyViewController::didTapNewSearch() {
    if (!m_mapView) return;
    const auto region = m_mapView->region();
    m_location = loc::Location{region.center.latitude, region.center.longitude};
    m_search->location = m_location;
    m_search->radius = roundedRadiusWithDistance(F2LongitudinalMetersWithMKCoordinateRegion(region) / 2);
    m_search->start = 1;
    m_search->end = kPageSize;
    doSearchIfNeeded(true);
    if (m_backgroundNewSearch) m_backgroundNewSearch->setHidden(true);
}

void F2ZivuNearbyViewController::locationButtonPressed() {
    // A position must be known before the location is dereferenced below; until then the button
    // has no effect.
    if (!m_mapView || !m_mapView->isUserLocationKnown()) return;
    m_location = *m_mapView->userLocation()->location();
    auto region = m_mapView->region();
    region.center = {m_location->latitude, m_location->longitude};
    m_mapView->setRegion(region, true);
    m_search->location = m_location;
    doSearchIfNeeded(true);
}

// Keeps the list and the map in step: a tap on a row also selects the pin, and a tap on a pin also
// selects the row. A null restaurant, or one not in the list, clears the row selection; with null
// the map is left alone.
void F2ZivuNearbyViewController::selectRestaurant(const std::shared_ptr<F2ZivuRestaurant>& restaurant, bool animated) {
    m_selectedRestaurant = restaurant;
    if (!m_tableView) return;
    // The conditional produces a temporary vector whose life this reference extends, so the
    // iterators taken from it stay valid to the end of the method.
    const auto& rows = m_restaurants ? m_restaurants->array() : std::vector<std::shared_ptr<F2ZivuRestaurant>>{};
    const auto at = restaurant ? std::find(rows.begin(), rows.end(), restaurant) : rows.end();
    if (at != rows.end()) {
        m_tableView->selectRow(IndexPath::forRow(static_cast<std::size_t>(at - rows.begin()), 0), animated, TableViewScrollPosition::Middle);
    } else if (const auto selected = m_tableView->indexPathForSelectedRow()) {
        m_tableView->deselectRow(*selected, animated);
    }
    if (m_mapView && restaurant) m_mapView->selectAnnotation(restaurant, animated);
}

void F2ZivuNearbyViewController::displaySelectedRestaurant() {
    if (!m_selectedRestaurant || !navigationController()) return;
    auto screen = F2ZivuRestaurantViewController::create(userContext());
    // The next screen receives the id and the title, not the restaurant object; a missing id or
    // name becomes empty text.
    screen->setRestaurantId(m_selectedRestaurant->restId.value_or(""));
    screen->setTitle(m_selectedRestaurant->name.value_or(""));
    navigationController()->pushViewController(screen, true);
}

void F2ZivuNearbyViewController::recentreAbove(const std::shared_ptr<F2ZivuRestaurant>& restaurant) {
    if (!m_mapView || !restaurant) return;
    const Rect frame = m_mapView->bounds();
    const Point pin = m_mapView->convertCoordinateToPoint(restaurant->coordinate(), m_mapView.get());
    // Point y grows downwards, so a larger y is lower on the map. In a map 200 high the limit is
    // 120: a pin at 130 has room above it and nothing moves, while one at 60 goes on.
    if (pin.y >= frame.height() / 2 + kRecentreBelowMiddle) return;
    auto region = m_mapView->region();
    const auto below = m_mapView->convertPointToCoordinate(Point{frame.width() / 2, frame.height() / 2 + kRecentreBelowMiddle},
                                                           m_mapView.get());
    // Adds to the centre the latitude that 20 points cover, which moves the contents down by about
    // 20 points. If the centre is at 40.000 and the point below it at 39.998, the new centre is
    // 40.002. The longitude stays as it is.
    region.center.latitude += region.center.latitude - below.latitude;
    m_mapView->setRegion(region, true);
}

void F2ZivuNearbyViewController::mapViewDidSelectAnnotationView(MapView&, AnnotationView& view) {
    // The annotation may be something other than a restaurant, such as the user's position; the
    // cast then gives null and the tap is ignored.
    const auto restaurant = std::dynamic_pointer_cast<F2ZivuRestaurant>(view.annotation());
    if (!restaurant) return;
    selectRestaurant(restaurant, true);
    std::weak_ptr<F2ZivuNearbyViewController> weak = self();
    std::weak_ptr<F2ZivuRestaurant> chosen = restaurant;
    auto& loop = platform::RunLoop::main();
    // Choosing another pin within the half second replaces the planned move, so the map does not
    // shift for a pin already left. The restaurant is held weakly: if it is gone by then,
    // recentreAbove gets null and returns.
    loop.cancelPerforms(&m_recentreTarget);
    loop.performAfter(
        0.5,
        [weak, chosen] {
            if (auto s = weak.lock()) s->recentreAbove(chosen.lock());
        },
        &m_recentreTarget);
}

void F2ZivuNearbyViewController::mapViewCalloutAccessoryControlTapped(MapView&, AnnotationView& view, Control&) {
    const auto restaurant = std::dynamic_pointer_cast<F2ZivuRestaurant>(view.annotation());
    if (!restaurant) return;
    // Needed first, because displaySelectedRestaurant takes no argument and opens whatever is
    // selected.
    selectRestaurant(restaurant, false);
    displaySelectedRestaurant();
}

// Start and end of a movement both restart the delay, so the final check counts from the end of
// the movement.
void F2ZivuNearbyViewController::mapViewRegionWillChange(MapView&, bool) { showHideSearchMoreButton(); }
void F2ZivuNearbyViewController::mapViewRegionDidChange(MapView&, bool) { showHideSearchMoreButton(); }

std::shared_ptr<AnnotationView> F2ZivuNearbyViewController::mapViewViewForAnnotation(
    MapView& map, const std::shared_ptr<loc::MapAnnotation>& annotation) {
    return F2ZivuPinAnnotationView::pinForAnnotation(map, annotation, true);
}

void F2ZivuNearbyViewController::mapViewDidAddAnnotationViews(MapView&, const std::vector<std::shared_ptr<AnnotationView>>& views) {
    for (const auto& view : views)
        if (view) view->setNeedsLayout();
}

void F2ZivuNearbyViewController::sortButtonPressed() {
    if (!m_sortController || m_sortItems.empty()) return;
    // Set on each opening, so the list starts from the sort in use and not from a choice left over
    // from before.
    m_sortController->setSelectedItem(m_search->sort);
    presentViewController(NavigationController::create(m_sortController), true);
}

void F2ZivuNearbyViewController::sortControllerDonePressed() {
    dismissViewController(true);
    if (const auto chosen = std::dynamic_pointer_cast<F2ZivuListItem>(m_sortController->selectedItem())) m_search->sort = chosen;
    // A new sort locates the user again and searches from there, so a centre chosen with "Search
    // Again" is replaced by the current position. The sort is stored first because that search
    // reads it.
    requestItemsIfNeeded(true);
}

void F2ZivuNearbyViewController::sortControllerCancelPressed() {
    dismissViewController(true);
    m_sortController->setSelectedItem(m_search->sort);
}

void F2ZivuNearbyViewController::filterButtonPressed() {
    auto filter = F2ZivuSearchFilterViewController::create(userContext(), *m_search, true);
    filter->setDelegate(std::weak_ptr<F2ZivuSearchFilterViewControllerDelegate>(self()));
    presentViewController(NavigationController::create(filter), true);
}

void F2ZivuNearbyViewController::filterViewControllerDidApplySearchParameters(F2ZivuSearchFilterViewController&,
                                                                             const std::shared_ptr<F2ZivuSearch>& search) {
    if (!search) return;
    // Copies the filter fields one by one, so the location and the sort of this screen's search
    // stay as they are. Assigning the whole object would bring in the filter screen's values for
    // those too.
    m_search->cuisine = search->cuisine;
    m_search->expense = search->expense;
    m_search->radius = search->radius;
    m_search->privateDining = search->privateDining;
    m_search->outdoorDining = search->outdoorDining;
    m_search->delivery = search->delivery;
    m_search->meal = search->meal;
    doSearchIfNeeded(true);
}

// Must agree with numberOfRows. An incomplete list of 3 has restaurants in rows 0 to 2 and the
// loading row at 3; if complete, row 3 offers the wider search. A complete, empty list has the "no
// restaurants" text in row 0 and the wider search in row 1.
F2ZivuNearbyViewController::Row F2ZivuNearbyViewController::rowKind(std::size_t row) const {
    const std::size_t count = m_restaurants ? m_restaurants->count() : 0;
    if (row < count) return Row::Restaurant;
    if (m_restaurants && !m_restaurants->isComplete()) return Row::Loading;
    if (count == 0 && row == 0) return Row::NoRestaurants;
    return Row::ZoomOut;
}

std::size_t F2ZivuNearbyViewController::numberOfSections(TableView&) { return m_requestSearch ? 0 : 1; }

std::size_t F2ZivuNearbyViewController::numberOfRows(TableView&, std::size_t) {
    if (!m_restaurants) return 0;
    const std::size_t count = m_restaurants->count();
    if (!m_restaurants->isComplete()) return count + 1;
    // The last radius option is taken as the largest; when it is in use there is no wider search
    // to offer and that row is left out.
    const bool largest = !m_radiusOptions.empty() && F2ZivuListItemsEqual(m_search->radius, m_radiusOptions.back());
    // An empty list still takes one row for its text: 0 restaurants give 2 rows and 5 give 6, or 1
    // and 5 at the last radius option.
    return std::max<std::size_t>(count, 1) + (largest ? 0 : 1);
}

std::shared_ptr<TableViewCell> F2ZivuNearbyViewController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    switch (rowKind(indexPath.row())) {
        case Row::Loading:
            // Building this row is what fetches the next page, so the list grows as the user
            // scrolls to its end.
            loadMoreResults();
            return m_loadingCell;
        case Row::NoRestaurants: return m_noRestaurantsCell;
        case Row::ZoomOut: return m_zoomoutCell;
        case Row::Restaurant: break;
    }
    const auto restaurant = m_restaurants->restaurantAtIndex(indexPath.row());
    auto cell = std::dynamic_pointer_cast<F2ZivuRestaurantCell>(tableView.dequeueReusableCell(F2ZivuRestaurantCell::cellReuseIdentifier()));
    if (!cell) cell = F2ZivuRestaurantCell::cell();
    cell->setRestaurant(restaurant);
    // Measured from the centre of the search, which after "Search Again" is the middle of the map
    // and not where the user stands.
    cell->setDistance(m_search->location ? m_search->location->distanceFrom(restaurant->location()) : 0);
    cell->setDisclosureIndicatorWhenSelected(true);
    return cell;
}

std::optional<double> F2ZivuNearbyViewController::heightForRow(TableView&, const IndexPath& indexPath) {
    switch (rowKind(indexPath.row())) {
        // Asked without a restaurant, so the restaurant rows share one height whatever they
        // contain.
        case Row::Restaurant: return F2ZivuRestaurantCell::heightForCellWithRestaurant(nullptr);
        case Row::NoRestaurants: return kNoRestaurantsRowHeight;
        case Row::Loading:
        case Row::ZoomOut: return kSpecialRowHeight;
    }
    return kRestaurantRowHeight;
}

void F2ZivuNearbyViewController::didSelect(TableView& tableView, const IndexPath& indexPath) {
    switch (rowKind(indexPath.row())) {
        case Row::Loading:
            loadMoreResults();
            tableView.deselectRow(indexPath, true);
            return;
        case Row::ZoomOut: {
            tableView.deselectRow(indexPath, true);
            const auto at = std::find_if(m_radiusOptions.begin(), m_radiusOptions.end(),
                                         [&](const auto& option) { return F2ZivuListItemsEqual(option, m_search->radius); });
            // Stops if the current radius is not among the options or is the last one, since the
            // step to the following option would then run past the end. With 1000, 2000 and 5000
            // and a radius of 2000, the next search uses 5000.
            if (at == m_radiusOptions.end() || at + 1 == m_radiusOptions.end()) return;
            m_search->radius = *(at + 1);
            doSearchIfNeeded(true);
            return;
        }
        case Row::NoRestaurants: return;
        case Row::Restaurant: break;
    }
    const auto restaurant = m_restaurants->restaurantAtIndex(indexPath.row());
    // The first tap selects the row and its pin; a second tap on the same restaurant opens its
    // page.
    if (restaurant && restaurant == m_selectedRestaurant) displaySelectedRestaurant();
    else selectRestaurant(restaurant, true);
}

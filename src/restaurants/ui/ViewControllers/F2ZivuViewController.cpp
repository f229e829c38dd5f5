/*
 * Shows the restaurants of a chosen city as a paged table, with sorting, filtering and a name
 * search laid over it. City, sort and filters live in one search object; changing any of them ends
 * in doLocationSearchIfNeeded, whose response replaces the list, while the table's last row asks
 * for further pages and appends them. Responses are matched against the stored request, so dropped
 * requests have no effect when they answer late. The name search has its own controller and table,
 * and a mode number decides whether its cover or its suggestions hide the list. The views, the
 * location provider and the sort controller are built in viewDidLoad, before the requests started
 * on appearing.
 */
#include "src/restaurants/ui/ViewControllers/F2ZivuViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextInputTraits.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewAnimation.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/restaurants/Model/F2ZivuCityAutocompleteEntry.h"
#include "src/restaurants/Model/F2ZivuListItem.h"
#include "src/restaurants/Model/F2ZivuRestaurant.h"
#include "src/restaurants/Model/F2ZivuRestaurantList.h"
#include "src/restaurants/Model/F2ZivuSearch.h"
#include "src/restaurants/ui/ViewControllers/F2ZivuNearbyViewController.h"
#include "src/restaurants/ui/ViewControllers/F2ZivuRestaurantViewController.h"
#include "src/restaurants/ui/ViewControllers/F2ZivuItemSelectionViewController.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuCriteriaView.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantCell.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2Table/F2ItemSelectionViewController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableViewCells/F2LoadingCell.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/restaurants/Model/F2ZivuRestaurantAutocompleteEntry.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/theme/F2ThemeLayoutClasses.h"
#include "src/theme/Utility/KXKeyboard.h"

using namespace platform::ui;

namespace {

// Used for the row that stands for further pages, which has no restaurant to measure.
constexpr double kLoadingRowHeight = 60;
constexpr double kCriteriaHeight = 20;

// The font lookup can come back empty; the label then keeps the font it had and only the colours
// change.
void configureMainButton(Button& button) {
    button.setTitleColor(UIColorF2Theme::F2gray2());
    if (const auto& label = button.titleLabel()) {
        label->setTextColor(UIColorF2Theme::F2gray2());
        if (auto font = UIFontF2Theme::F2avenirBlack(UIFontF2Theme::F2sizeForPx(10))) label->setFont(*font);
    }
}

}  // namespace

std::shared_ptr<F2ZivuViewController> F2ZivuViewController::create(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2ZivuViewController>(userContext);
}

// The search object exists from construction on, and the other methods dereference it without a
// check, so it must never become null.
F2ZivuViewController::F2ZivuViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), m_searchParameters(F2ZivuSearch::search()) {
    setTitle("Zivu");
}

// The table is null if the view never loaded. Otherwise it is detached here, because another owner
// could keep it alive after this controller is gone.
F2ZivuViewController::~F2ZivuViewController() {
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

// Works only while a shared_ptr owns the controller, which is why instances come from create;
// calling it in the constructor or destructor would throw.
std::shared_ptr<F2ZivuViewController> F2ZivuViewController::self() {
    return std::static_pointer_cast<F2ZivuViewController>(shared_from_this());
}

// The layout classes are registered before the layout is loaded, so that it can refer to them. A
// missing bundle throws instead of leaving a screen without views.
void F2ZivuViewController::loadView() {
    F2ThemeLayoutClasses::registerAll();
    auto bundle = platform::Bundle::main().bundleNamed("F2ZivuApp.bundle");
    if (!bundle) throw std::runtime_error("F2ZivuViewController: no F2ZivuApp.bundle");
    loadFromLayout(kLayoutName, *bundle);
}

void F2ZivuViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto me = self();
    // The button and gesture handlers capture this weak pointer. The controller owns the controls
    // that store the handlers, so a shared pointer in them would form a cycle and keep the screen
    // alive for good.
    std::weak_ptr<F2ZivuViewController> weak = me;
    const auto context = userContext();
    // Has to exist before setChosenLocation runs at the end of this method, as the last chosen
    // city is read from it. Without a user context it gets a null store.
    m_defaultLocationProvider = F2ZivuDefaultLocationProvider::initWithDelegate(
        std::weak_ptr<F2ZivuDefaultLocationProviderDelegate>(me), context ? context->keyValueStore() : nullptr);

    // One sort controller is kept and presented again each time, so its selection outlives a
    // dismissal; the Cancel handler therefore has to put the selection back.
    m_sortController = F2ZivuItemSelectionViewController::create("Sort");
    m_sortController->navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitle("Done", [weak](BarButtonItem&) {
        if (auto s = weak.lock()) s->sortControllerDonePressed();
    }));
    m_sortController->navigationItem()->setLeftBarButtonItem(BarButtonItem::createWithSystemItem(BarButtonSystemItem::Cancel, [weak](BarButtonItem&) {
        if (auto s = weak.lock()) s->sortControllerCancelPressed();
    }));
    m_sortItem = F2ActionItemF2Toolbar::sortItemTarget(weak, [weak](Control&, const Event*) {
        if (auto s = weak.lock()) s->sortButtonPressed();
    });
    // Stays disabled until both a restaurant list and the sort items have arrived, whichever of
    // the two comes last.
    m_sortItem->setEnabled(false);
    m_filterItem = F2ActionItemF2Toolbar::filterItemTarget(weak, [weak](Control&, const Event*) {
        if (auto s = weak.lock()) s->filterButtonPressed();
    });

    // Outlets missing from the layout come back null; the code below then skips the buttons and
    // puts the table straight into the main view.
    m_buttonContainer = outlet("buttonContainer");
    m_tableViewContainer = outlet("tableViewContainer");
    m_chosenLocationButton = outletAs<Button>("chosenLocationButton");
    if (m_buttonContainer) m_buttonContainer->setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
    if (m_chosenLocationButton) configureMainButton(*m_chosenLocationButton);
    if (m_chosenLocationButton) {
        m_chosenLocationButton->setTitle(std::string());
        m_chosenLocationButton->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
            if (auto s = weak.lock()) s->chosenLocationButtonPressed();
        });
        m_chosenLocationButton->setAccessibilityIdentifier("zivu.chosenLocation");
    }
    m_nearbyButton = outletAs<Button>("nearbyButton");
    if (m_nearbyButton) {
        configureMainButton(*m_nearbyButton);
        m_nearbyButton->setTitle(std::string("NEARBY"));
        m_nearbyButton->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
            if (auto s = weak.lock()) s->nearbyButtonPressed();
        });
    }

    // Handed out as the table's section header, so it is created before the table gets its data
    // source and delegate.
    m_criteriaView = F2ZivuCriteriaView::create(Rect{0, 0, view()->bounds().width(), kCriteriaHeight});

    const Rect area = m_tableViewContainer ? m_tableViewContainer->bounds() : view()->bounds();
    m_tableView = F2TableView::create(area, TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_tableView->setDataSource(std::weak_ptr<TableViewDataSource>(me));
    m_tableView->setDelegate(std::weak_ptr<TableViewDelegate>(me));
    m_tableView->sectionHeaderEtchedColor = UIColorF2Theme::F2black().withAlpha(0.5);
    (m_tableViewContainer ? m_tableViewContainer : view())->addSubview(m_tableView);
    m_loadingCell = F2LoadingCell::loadingCell();

    // The name search: the field on top, its suggestions and a dimming cover over the list.
    m_nameSearchController = F2ZivuNameSearchController::create(context);
    m_nameSearchBar = F2SearchBar::create(Rect{0, 0, view()->bounds().width(), 44});
    m_nameSearchBar->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_nameSearchBar->setDelegate(std::weak_ptr<F2SearchBarDelegate>(me));
    m_nameSearchBar->setReturnKeyType(ReturnKeyType::Go);
    m_nameSearchBar->setEnablesReturnKeyAutomatically(true);
    m_nameSearchBar->setPlaceholderText(kDefaultSearchBarText);
    view()->addSubview(m_nameSearchBar);
    // Added after the list and the buttons, so it lies over both while a name is being searched;
    // the suggestion table follows and therefore lies above the cover.
    m_overlay = View::create(Rect{0, 44, view()->bounds().width(), view()->bounds().height() - 44});
    m_overlay->setBackgroundColor(Color::black());
    m_overlay->setAlpha(0.5);
    m_overlay->setHidden(true);
    // A tap beside the field leaves the name search like Cancel does, except that the typed text
    // stays in the field.
    m_overlay->addGestureRecognizer(TapGestureRecognizer::create([weak](GestureRecognizer&) {
        if (auto s = weak.lock()) {
            s->switchToModeIfNeeded(0, true, false);
            s->m_nameSearchController->clearResults();
        }
    }));
    view()->addSubview(m_overlay);
    m_nameSearchTableView = F2TableView::create(m_overlay->frame(), TableViewStyle::Plain);
    m_nameSearchTableView->setHidden(true);
    // The suggestion table is served by the name search controller, not by this class, so the row
    // methods below see only the restaurant list.
    m_nameSearchTableView->setDataSource(std::weak_ptr<TableViewDataSource>(m_nameSearchController));
    m_nameSearchTableView->setDelegate(std::weak_ptr<TableViewDelegate>(m_nameSearchController));
    view()->addSubview(m_nameSearchTableView);
    m_nameSearchController->setTableView(std::weak_ptr<TableView>(m_nameSearchTableView));
    m_nameSearchController->setSearchBar(m_nameSearchBar);
    m_nameSearchController->setDelegate(std::weak_ptr<F2ZivuNameSearchControllerDelegate>(me));

    // With no remembered city this clears the city, and the first search then waits for the
    // default location or the user's pick.
    setChosenLocation(m_defaultLocationProvider->lastChosenLocation());
    // Forced because the requested mode equals the current one; without the force it would return
    // at once and the frames would never be laid out.
    switchToModeIfNeeded(m_mode, false, true);
}

// Stacks the field, the buttons and the list from the top down, while the two covers take
// everything below the field, buttons included. With a height of 64, a view 480 high and buttons
// 40 high, the buttons start at 64, the list at 104 with height 376, and the covers at 64 with
// height 416.
void F2ZivuViewController::layoutViewsWithSearchBarHeight(double height) {
    const double bottom = view()->bounds().height();
    const double width = view()->bounds().width();
    m_nameSearchBar->setFrame({0, 0, width, height});
    if (m_buttonContainer) {
        auto frame = m_buttonContainer->frame();
        frame.origin.y = height;
        m_buttonContainer->setFrame(frame);
    }
    if (m_tableViewContainer) {
        const double top = m_buttonContainer ? m_buttonContainer->frame().maxY() : height;
        m_tableViewContainer->setFrame({0, top, width, bottom - top});
    }
    for (const auto& cover : {std::static_pointer_cast<View>(m_nameSearchTableView), m_overlay})
        cover->setFrame({0, height, width, bottom - height});
}

// Mode 1 is the name search, mode 0 the plain restaurant list. A call for the current mode does
// nothing unless forced; forcing is how the layout and the choice between cover and suggestions
// are redone without leaving the mode.
void F2ZivuViewController::switchToModeIfNeeded(int mode, bool animated, bool force) {
    if (mode == m_mode && !force) return;
    // The field and the covers move with the navigation bar as it slides away or back.
    const double duration = animated ? NavigationController::kHideShowBarDuration : 0;
    const std::weak_ptr<F2ZivuViewController> weak = self();
    if (mode == 1) {
        m_nameSearchBar->setShowCancelButton(true, animated);
        if (const auto item = stackItem()) item->setHidesNavigationBar(true);
        // The block holds the controller weakly, so an animation that outlives the screen does
        // nothing.
        View::animate(duration, 0, ViewAnimationOptions::AllowUserInteraction, [weak] {
            const auto s = weak.lock();
            if (!s) return;
            // From major system version 7 on, the field is 20 points taller in this mode, and
            // everything below it moves down by the same amount.
            s->layoutViewsWithSearchBarHeight(F2DeviceSystemMajorVersion() >= 7 ? 64 : 44);
            // Exactly one of the two covers shows: the suggestions when there is data, otherwise
            // the dimming view. That choice is what nameSearchControllerDidUpdateData later relies
            // on.
            const bool data = s->m_nameSearchController->hasData();
            s->m_overlay->setHidden(data);
            s->m_nameSearchTableView->setHidden(!data);
        });
    } else if (mode == 0) {
        m_nameSearchBar->setShowCancelButton(false, animated);
        m_nameSearchBar->resignFirstResponder();
        if (const auto item = stackItem()) item->setHidesNavigationBar(false);
        View::animate(duration, 0, ViewAnimationOptions::AllowUserInteraction, [weak] {
            const auto s = weak.lock();
            if (!s) return;
            s->layoutViewsWithSearchBarHeight(44);
            s->m_overlay->setHidden(true);
            s->m_nameSearchTableView->setHidden(true);
        });
    }
    m_mode = mode;
}

void F2ZivuViewController::searchBarTextDidBeginEditing(F2SearchBar& searchBar) {
    switchToModeIfNeeded(1, true, false);
    // The prompt can stand in the field as real text; it is emptied here so that typing doesn't
    // append to it and send it along as a query.
    if (searchBar.text() == kDefaultSearchBarText) searchBar.setText("");
    searchBar.textColour(Color::white(1));
}

// Typing also enters the search mode, in case the text changes without an editing start being
// reported; in mode 1 already, the call returns at once.
void F2ZivuViewController::searchBarTextDidChange(F2SearchBar&, const std::string& text) {
    switchToModeIfNeeded(1, true, false);
    if (text.empty()) m_nameSearchController->clearResults();
    else m_nameSearchController->runAutocompleteSearch(text);
}

// With an empty field, the search key reopens the last restaurant if the name search has one; with
// text, it runs the suggestions again rather than opening anything.
void F2ZivuViewController::searchBarSearchButtonClicked(F2SearchBar& searchBar) {
    switchToModeIfNeeded(1, true, false);
    const std::string text = searchBar.text();
    if (text.empty()) {
        if (const auto last = m_nameSearchController->last()) openRestaurant(F2ZivuRestaurant::restaurantWithId(last->restId, last->name));
        m_nameSearchController->clearResults();
    } else {
        m_nameSearchController->runAutocompleteSearch(text);
    }
}

void F2ZivuViewController::searchBarCancelButtonClicked(F2SearchBar& searchBar) {
    switchToModeIfNeeded(0, true, false);
    searchBar.setText("");
    m_nameSearchController->clearResults();
}

void F2ZivuViewController::nameSearchControllerDidUpdateData(F2ZivuNameSearchController&) {
    // Only the cover gives way to the list; a list already shown stays, reloaded, even empty.
    if (m_overlay && !m_overlay->isHidden()) switchToModeIfNeeded(1, false, true);
}

void F2ZivuViewController::nameSearchControllerDidChooseRestaurant(F2ZivuNameSearchController&,
                                                                   const std::shared_ptr<F2ZivuRestaurant>& restaurant) {
    openRestaurant(restaurant);
}

void F2ZivuViewController::nameSearchControllerDidChooseSearchText(F2ZivuNameSearchController& controller, const std::string& text) {
    if (text.empty()) controller.clearResults();
    else controller.runAutocompleteSearch(text);
}

void F2ZivuViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // Paired with the desubscribe in viewWillDisappear, so keyboard notices reach the controller
    // only between appearing and disappearing.
    KXKeyboard::subscribe(std::static_pointer_cast<KXKeyboardEventCallbacks>(std::static_pointer_cast<F2ZivuViewController>(shared_from_this())));
    setToolbar();
    // Runs on every appearance but starts only what is lacking: existing sort items, a loaded list
    // or a request under way are left alone.
    requestItemsIfNeeded();
    updateCriteriaText();
}

void F2ZivuViewController::viewWillDisappear(bool animated) {
    F2ViewController::viewWillDisappear(animated);
    KXKeyboard::desubscribe(this);
}

void F2ZivuViewController::keyboardWillShow(const platform::Notification& notification) {
    // Only the suggestion table is adjusted, as it is the one in use while a name is being typed.
    if (m_nameSearchTableView) KXKeyboard::adjustInsetsOfScrollView(*m_nameSearchTableView, notification);
}

void F2ZivuViewController::keyboardWillHide(const platform::Notification& notification) {
    if (m_nameSearchTableView) KXKeyboard::adjustInsetsOfScrollView(*m_nameSearchTableView, notification);
}

// Gives a second chance to whatever has not been loaded yet, when the transport starts running
// while the screen already exists.
void F2ZivuViewController::transportRunningStateDidStart() {
    F2ViewController::transportRunningStateDidStart();
    requestItemsIfNeeded();
}

// Called on appearing and again when the sort items arrive; before that, the toolbar holds just
// the filter item.
void F2ZivuViewController::setToolbar() {
    // The sort item joins once the service has named the sorts.
    F2AppStackItem::BarItems items;
    if (m_filterItem) items.push_back(BarButtonItem::createWithCustomView(m_filterItem));
    if (!m_sortItems.empty() && m_sortItem) items.push_back(BarButtonItem::createWithCustomView(m_sortItem));
    if (const auto item = stackItem()) item->setToolbarItems(items);
}

// An absent city and an empty one both count as not chosen, and no city search starts in either
// case.
bool F2ZivuViewController::locationIsChosen() const { return m_searchParameters->city && !m_searchParameters->city->empty(); }

void F2ZivuViewController::updateChosenLocationTitle(const std::shared_ptr<F2ZivuCityAutocompleteEntry>& location) {
    if (m_chosenLocationButton) m_chosenLocationButton->setTitle(location ? location->displayText() : std::string());
}

// City, state and country are written together so that a search never pairs a new city with the
// old country. An entry without a city clears only the city, which is enough to make
// locationIsChosen false. A valid entry is also given to the provider, whose lastChosenLocation is
// read when the view loads.
void F2ZivuViewController::setChosenLocation(const std::shared_ptr<F2ZivuCityAutocompleteEntry>& location) {
    if (location && location->city && !location->city->empty()) {
        m_searchParameters->city = location->city;
        m_searchParameters->state = location->state;
        m_searchParameters->country = location->countryIso;
        updateChosenLocationTitle(location);
        if (m_defaultLocationProvider) m_defaultLocationProvider->setChosenLocation(*location);
    } else {
        m_searchParameters->city.reset();
        updateChosenLocationTitle(nullptr);
    }
}

void F2ZivuViewController::requestItemsIfNeeded() {
    if (m_defaultLocationProvider) m_defaultLocationProvider->requestIfNeeded();
    // Asks once: neither stored items nor a pending request may exist. After a finished but failed
    // answer both are empty again, so the next call repeats the request.
    if (m_sortItems.empty() && !m_requestItems) m_requestItems = F2ZivuRequest::getListItemsWithDelegate(std::weak_ptr<F2ZivuRequestDelegate>(self()));
    doLocationSearchIfNeeded(false);
}

// Without force, a loaded list or a running search is enough to return. With force, both are
// dropped and the search starts over from the first page; a response to the old request no longer
// matches and is ignored.
void F2ZivuViewController::doLocationSearchIfNeeded(bool force) {
    if (!locationIsChosen()) return;
    // Positions count from 1 and the end is inclusive: a page size of 10 would give 1 to 10, the
    // next page 11 to 20.
    m_searchParameters->start = 1;
    m_searchParameters->end = m_searchParameters->start + kPageSize - 1;
    if ((m_restaurants || m_requestSearchByCity) && !force) return;
    m_restaurants.reset();
    m_requestSearchByCity.reset();
    // A next page still on its way belongs to the dropped list: forget it, and give the new
    // list's last row back its "Load more..." state, or that row would spin and never page.
    m_requestMoreRestaurants.reset();
    if (m_loadingCell) m_loadingCell->setMode(F2LoadingCell::kModeLoadMore);
    // Sorting and filtering are locked while the list is being replaced; a good response unlocks
    // them.
    if (m_sortItem) m_sortItem->setEnabled(false);
    if (m_filterItem) m_filterItem->setEnabled(false);
    // A loading view left from a search that was just dropped is reused, so repeated forced
    // searches don't stack several on top of each other.
    if (!m_loadingView && isViewLoaded()) {
        m_loadingView = F2ModalLoadingView::modalLoadingViewFromNib();
        m_loadingView->showLoadingInView(m_tableViewContainer ? m_tableViewContainer : view(), "Searching...", 0.7, true, {});
    }
    // The request gets a copy, so later changes to city, sort or filters can't alter a search
    // already sent.
    m_requestSearchByCity = F2ZivuRequest::getRestaurants(m_searchParameters->copy(), std::weak_ptr<F2ZivuRequestDelegate>(self()));
    updateCriteriaText();
}

// Besides the criteria text, this reloads the table, so callers use it to show any change of the
// list. The filter item is marked when the filters differ from those of a fresh search.
void F2ZivuViewController::updateCriteriaText() {
    if (m_filterItem) m_filterItem->setSelected(!m_searchParameters->filtersAreEqualTo(*F2ZivuSearch::search()));
    if (m_criteriaView) m_criteriaView->update(*m_searchParameters);
    if (m_tableView) m_tableView->reloadData();
}

// Called whenever the last row is built or tapped, often several times for one page; the pending
// request and the cell's mode let only the first call through.
void F2ZivuViewController::loadMoreResults() {
    if (!m_restaurants || m_restaurants->isComplete() || m_requestMoreRestaurants || !m_loadingCell ||
        m_loadingCell->mode() != F2LoadingCell::kModeLoadMore)
        return;
    // The next page follows the search the list was fetched with, if it has one, and not the
    // current parameters, so that pages of different criteria don't mix. It is a copy because the
    // range changes below.
    auto next = (m_restaurants->search() ? m_restaurants->search() : m_searchParameters)->copy();
    // If the list ends at position 20, the next page starts at 21, with no overlap and no gap.
    next->start = m_restaurants->end() + 1;
    next->end = next->start + kPageSize - 1;
    m_requestMoreRestaurants = F2ZivuRequest::getRestaurants(next, std::weak_ptr<F2ZivuRequestDelegate>(self()));
    m_loadingCell->setMode(F2LoadingCell::kModeLoading);
}

void F2ZivuViewController::hideLoadingView() {
    if (!m_loadingView) return;
    m_loadingView->hideLoadingAnimated(true);
    m_loadingView.reset();
}

void F2ZivuViewController::responseRestaurants(const F2ZivuResponse& response, const std::shared_ptr<F2ZivuRestaurantList>& list) {
    if (!response) return;
    // Both kinds of request answer here and are told apart by comparing the request. The next page
    // is tested first and returns early, as it must not touch the loading view or the toolbar
    // items.
    if (m_requestMoreRestaurants && response->request() == m_requestMoreRestaurants) {
        m_requestMoreRestaurants.reset();
        // Request and mode are put back before the table reloads, since the reload may build the
        // last row again and loadMoreResults would otherwise refuse. After a failure there is no
        // reload; the row stays and a tap on it tries again.
        if (m_loadingCell) m_loadingCell->setMode(F2LoadingCell::kModeLoadMore);
        if (response->isGood() && list && m_restaurants) {
            m_restaurants->appendRestaurantList(*list);
            updateCriteriaText();
        }
        return;
    }
    // Anything else that isn't the current city search belongs to a dropped one and must not
    // overwrite the newer list.
    if (!m_requestSearchByCity || response->request() != m_requestSearchByCity) return;
    m_requestSearchByCity.reset();
    if (response->isGood() && list) {
        m_restaurants = list;
        if (m_filterItem) m_filterItem->setEnabled(true);
        if (m_sortItem) m_sortItem->setEnabled(!m_sortItems.empty());
        // An empty result is still a good one: the list is kept with zero restaurants, the user is
        // told, and no new search starts on the next appearance.
        if (list->count() == 0) F2AlertView::showTitle(kNoRestaurantsFound, "OK", {});
        updateCriteriaText();
    } else {
        // With neither a list nor a request left, the next unforced call of
        // doLocationSearchIfNeeded searches again.
        m_restaurants.reset();
        if (m_tableView) m_tableView->reloadData();
    }
    hideLoadingView();
}

void F2ZivuViewController::responseSortItems(const F2ZivuResponse& response, const std::vector<std::shared_ptr<F2ZivuListItem>>& sortItems,
                                             const std::vector<std::shared_ptr<F2ZivuListItem>>&,
                                             const std::vector<std::shared_ptr<F2ZivuListItem>>&,
                                             const std::vector<std::shared_ptr<F2ZivuListItem>>&) {
    if (!response || !m_requestItems || response->request() != m_requestItems) return;
    // The request is released even when the answer is an error, provided it is finished; otherwise
    // requestItemsIfNeeded would take it for pending and not ask again.
    if (response->isFinished()) m_requestItems.reset();
    if (response->errorCode() != 0) return;
    m_sortItems.assign(sortItems.begin(), sortItems.end());
    if (m_sortItem) m_sortItem->setEnabled(m_restaurants && m_restaurants->count() > 0 && !m_sortItems.empty());
    if (m_sortController) m_sortController->setItems(m_sortItems);
    // Rebuilds the toolbar now that the sort item may join it.
    setToolbar();
}

void F2ZivuViewController::defaultLocationProvider(F2ZivuDefaultLocationProvider&,
                                                   const std::shared_ptr<F2ZivuCityAutocompleteEntry>& defaultLocation) {
    // The default may arrive after the user has already picked a city; the pick wins.
    if (locationIsChosen()) return;
    setChosenLocation(defaultLocation);
    doLocationSearchIfNeeded(true);
}

void F2ZivuViewController::chosenLocationButtonPressed() {
    // The picker shares this screen's location provider instead of creating a second one.
    auto picker = F2ZivuCityPickerViewController::create(userContext(), std::weak_ptr<F2ZivuCityPickerViewControllerDelegate>(self()),
                                                         m_defaultLocationProvider);
    presentViewController(NavigationController::create(picker), true);
}

void F2ZivuViewController::nearbyButtonPressed() {
    if (const auto navigation = navigationController()) navigation->pushViewController(F2ZivuNearbyViewController::create(userContext()), true);
}

void F2ZivuViewController::selectedLocation(const std::shared_ptr<F2ZivuCityAutocompleteEntry>& location) {
    setChosenLocation(location);
    // Forced because the list on screen still belongs to the previous city and would otherwise
    // count as loaded.
    doLocationSearchIfNeeded(true);
}

void F2ZivuViewController::filterButtonPressed() {
    // The false leaves out the radius options: this list is searched by city, not by distance.
    auto filter = F2ZivuSearchFilterViewController::create(userContext(), *m_searchParameters, false);
    filter->setDelegate(std::weak_ptr<F2ZivuSearchFilterViewControllerDelegate>(self()));
    presentViewController(NavigationController::create(filter), true);
}

void F2ZivuViewController::filterViewControllerDidApplySearchParameters(F2ZivuSearchFilterViewController&,
                                                                       const std::shared_ptr<F2ZivuSearch>& search) {
    if (!search) return;
    // Dropped before the reload in updateCriteriaText, so the table empties at once and no rows of
    // the old filters remain while the new search runs.
    m_restaurants.reset();
    // Only the filter fields are taken over. City, state, country and sort stay as they are here,
    // even if they changed on this screen while the filter was open.
    m_searchParameters->cuisine = search->cuisine;
    m_searchParameters->expense = search->expense;
    m_searchParameters->privateDining = search->privateDining;
    m_searchParameters->outdoorDining = search->outdoorDining;
    m_searchParameters->delivery = search->delivery;
    m_searchParameters->meal = search->meal;
    updateCriteriaText();
    doLocationSearchIfNeeded(true);
}

void F2ZivuViewController::sortButtonPressed() {
    if (!m_sortController || m_sortItems.empty()) return;
    // Marks the sort in force each time, so the controller opens with the current choice.
    m_sortController->setSelectedItem(m_searchParameters->sort);
    presentViewController(NavigationController::create(m_sortController), true);
}

void F2ZivuViewController::sortControllerDonePressed() {
    m_restaurants.reset();
    dismissViewController(true);
    // The cast gives null when nothing is selected; the previous sort then stays and the search
    // simply runs again.
    if (const auto chosen = std::dynamic_pointer_cast<F2ZivuListItem>(m_sortController->selectedItem())) m_searchParameters->sort = chosen;
    updateCriteriaText();
    doLocationSearchIfNeeded(true);
}

void F2ZivuViewController::sortControllerCancelPressed() {
    dismissViewController(true);
    // The controller is reused, so the abandoned choice is replaced by the sort still in force.
    m_sortController->setSelectedItem(m_searchParameters->sort);
}

// Shared by the list and the name search. It needs a restaurant and a navigation controller,
// otherwise it does nothing; a missing id or name is passed on as an empty string.
void F2ZivuViewController::openRestaurant(const std::shared_ptr<F2ZivuRestaurant>& restaurant) {
    if (!restaurant || !navigationController()) return;
    auto screen = F2ZivuRestaurantViewController::create(userContext());
    screen->setRestaurantId(restaurant->restId.value_or(""));
    screen->setTitle(restaurant->name.value_or(""));
    navigationController()->pushViewController(screen, true);
}

// One row more than there are restaurants while pages are outstanding: 20 loaded of 45 give 21
// rows, and row 20 is the loading row. Once the list is complete the extra row goes, and with no
// list there are no rows at all.
std::size_t F2ZivuViewController::numberOfRows(TableView&, std::size_t) {
    if (!m_restaurants) return 0;
    return m_restaurants->count() + (m_restaurants->isComplete() ? 0 : 1);
}

std::shared_ptr<TableViewCell> F2ZivuViewController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    const auto restaurant = m_restaurants ? m_restaurants->restaurantAtIndex(indexPath.row()) : nullptr;
    // An index without a restaurant is the loading row. Building it starts the next page, so
    // scrolling to the end loads more by itself. There is a single loading cell, so at most one
    // such row may exist.
    if (!restaurant) {
        loadMoreResults();
        return m_loadingCell;
    }
    auto cell = std::dynamic_pointer_cast<F2ZivuRestaurantCell>(tableView.dequeueReusableCell(F2ZivuRestaurantCell::cellReuseIdentifier()));
    if (!cell) cell = F2ZivuRestaurantCell::cell();
    cell->setRestaurant(restaurant);
    return cell;
}

std::optional<double> F2ZivuViewController::heightForRow(TableView&, const IndexPath& indexPath) {
    // Uses the same test as cellForRow, so that each height belongs to the kind of cell shown in
    // that row.
    const auto restaurant = m_restaurants ? m_restaurants->restaurantAtIndex(indexPath.row()) : nullptr;
    return restaurant ? F2ZivuRestaurantCell::heightForCellWithRestaurant(restaurant.get()) : kLoadingRowHeight;
}

std::shared_ptr<View> F2ZivuViewController::viewForHeader(TableView&, std::size_t) { return m_criteriaView; }

std::optional<double> F2ZivuViewController::heightForHeader(TableView&, std::size_t) {
    // Takes the height from the view itself, so the header follows if the criteria view changes
    // its frame.
    return m_criteriaView ? m_criteriaView->frame().height() : 0.0;
}

void F2ZivuViewController::willDisplayCell(TableView&, TableViewCell& cell, const IndexPath&) {
    cell.setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
}

void F2ZivuViewController::didSelect(TableView& tableView, const IndexPath& indexPath) {
    const auto restaurant = m_restaurants ? m_restaurants->restaurantAtIndex(indexPath.row()) : nullptr;
    // A tap on the loading row asks for the next page, which is the way to retry after a page has
    // failed.
    if (!restaurant) {
        loadMoreResults();
        return;
    }
    openRestaurant(restaurant);
    tableView.deselectRow(indexPath, true);
}

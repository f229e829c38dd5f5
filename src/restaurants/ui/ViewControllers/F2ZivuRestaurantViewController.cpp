/*
 * Drives the screen of one restaurant: it fetches the record and its reviews, hands them to a
 * detail view, and turns taps in that view into commands, pushed screens or web links. Requests
 * start in perfromRequestIfNeeded, which runs when the screen appears and when the transport
 * starts, and each answer comes back through a response method that first checks it against the
 * request held for it. Answers are kept in members as well as passed to the detail view, so data
 * may arrive before or after the view is loaded. The tap handlers do nothing while the data they
 * need is missing. Callbacks given to buttons and alerts that act on this controller hold it
 * weakly.
 */
#include "src/restaurants/ui/ViewControllers/F2ZivuRestaurantViewController.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/app/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Url.h"
#include "platform/location/MapItem.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/restaurants/Model/F2ZivuRestaurant.h"
#include "src/restaurants/Model/F2ZivuReview.h"
#include "src/restaurants/ui/F2ZivuUI.h"
#include "src/restaurants/ui/ViewControllers/F2ZivuAddReviewViewController.h"
#include "src/restaurants/ui/ViewControllers/F2ZivuReviewListViewController.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantMapView.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2MessageAppInterface.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"

using namespace platform::ui;

namespace {

// Takes its argument by value and changes that copy in place. The lambda's unsigned char parameter
// matters: std::tolower is undefined for negative values, which a plain char can hold for bytes
// above 127.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::shared_ptr<F2ZivuRestaurantViewController> F2ZivuRestaurantViewController::create(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2ZivuRestaurantViewController>(userContext);
}

F2ZivuRestaurantViewController::F2ZivuRestaurantViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {}

F2ZivuRestaurantViewController::~F2ZivuRestaurantViewController() = default;

// Needs the controller to be owned by a shared_ptr already, as it is after create(). It therefore
// cannot be used in the constructor.
std::shared_ptr<F2ZivuRestaurantViewController> F2ZivuRestaurantViewController::self() {
    return std::static_pointer_cast<F2ZivuRestaurantViewController>(shared_from_this());
}

std::string F2ZivuRestaurantViewController::websiteUrlText(const std::string& website) {
    const std::string site = lower(website);
    // rfind with position 0 can match only at the start, so this is a prefix test. A scheme that
    // appears later in the text, for instance inside a query, does not count.
    if (site.rfind("http://", 0) == 0 || site.rfind("https://", 0) == 0) return site;
    return "http://" + site;
}

// Builds the toolbar item and the detail view, then fills the view with whatever has arrived so
// far. The response methods skip the view while it does not exist, so the setters here are what
// shows answers that came in earlier.
void F2ZivuRestaurantViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto me = self();
    std::weak_ptr<F2ZivuRestaurantViewController> weak = me;
    // The controller owns the item through m_shareItem, so a strong capture in its action would
    // form a cycle and keep both alive.
    m_shareItem = F2ActionItemF2Toolbar::actionItemTarget(weak, [weak](Control&, const Event*) {
        if (auto s = weak.lock()) s->msgRestaurantLink();
    });
    if (const auto item = stackItem()) item->setToolbarItems(F2AppStackItem::BarItems{BarButtonItem::createWithCustomView(m_shareItem)});
    m_detailView = F2ZivuRestaurantDetailView::create(view()->bounds());
    m_detailView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_detailView->setDelegate(std::weak_ptr<F2ZivuRestaurantDetailViewDelegate>(me));
    m_detailView->setMyReview(m_myReview);
    m_detailView->setUserReviews(m_userReviews);
    m_detailView->setLyreReviews(m_lyreReviews);
    view()->addSubview(m_detailView);
    // Shows a record that arrived before the view was loaded; without one it does nothing and
    // responseRestaurant calls it later.
    displayRestaurant();
}

void F2ZivuRestaurantViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    perfromRequestIfNeeded();
}

// Gives the requests another chance once the transport runs. Whatever is loaded or still pending
// is skipped, so it does not matter whether this or viewWillAppear comes first.
void F2ZivuRestaurantViewController::transportRunningStateDidStart() {
    F2ViewController::transportRunningStateDidStart();
    perfromRequestIfNeeded();
}

void F2ZivuRestaurantViewController::showLoading(const std::string& text) {
    // Requests can start before the view is loaded, and then there is nothing to cover, so they
    // run without a loading view.
    if (!isViewLoaded()) return;
    if (!m_loadingView) m_loadingView = F2ModalLoadingView::modalLoadingViewFromNib();
    m_loadingView->showLoadingInView(view(), text, 0.7, view()->window() != nullptr, {});
}

// Drops the loading view after hiding it, so the next showLoading builds a new one. Calling it
// with nothing shown is harmless, which the response methods rely on.
void F2ZivuRestaurantViewController::hideLoading() {
    if (!m_loadingView) return;
    m_loadingView->hideLoadingAnimated(true);
    m_loadingView.reset();
}

// Each item has two guards: its value is still missing and no request for it is pending. Repeated
// calls therefore send nothing twice, while an item whose request finished without a value is
// asked for again on the next call. An empty id stops everything.
void F2ZivuRestaurantViewController::perfromRequestIfNeeded() {
    if (m_restaurantId.empty()) return;
    const std::weak_ptr<F2ZivuRequestDelegate> delegate = self();
    // Only the record covers the screen while it loads; the reviews fill in without a loading
    // view.
    if (!m_restaurant && !m_requestRestaurant) {
        showLoading("Loading...");
        m_requestRestaurant = F2ZivuRequest::getRestaurant(m_restaurantId, delegate);
    }
    // Asked again while the user has none: a review written from this screen comes back here.
    if (!m_myReview && !m_myReviewRequest) m_myReviewRequest = F2ZivuRequest::getMyReviewForRestaurant(m_restaurantId, delegate);
    // The first argument selects the kind: 0 fills m_userReviews, 1 fills m_lyreReviews. An answer
    // without reviews is still stored as an empty, non-null list, so it is not asked for again.
    if (!m_userReviews && !m_userReviewsRequest) m_userReviewsRequest = F2ZivuRequest::getReviews(0, m_restaurantId, 0, 2, delegate);
    if (!m_lyreReviews && !m_lyreReviewsRequest) m_lyreReviewsRequest = F2ZivuRequest::getReviews(1, m_restaurantId, 0, 2, delegate);
}

// Needs both the record and the view. It is called from viewDidLoad and from responseRestaurant,
// and whichever comes second does the work.
void F2ZivuRestaurantViewController::displayRestaurant() {
    if (m_restaurant && m_detailView) m_detailView->setRestaurant(m_restaurant);
}

void F2ZivuRestaurantViewController::responseRestaurant(const F2ZivuResponse& response, const std::shared_ptr<F2ZivuRestaurant>& restaurant) {
    // Compares the request by pointer, so an answer to any request other than the pending one is
    // ignored.
    if (!response || !m_requestRestaurant || response->request() != m_requestRestaurant) return;
    hideLoading();
    // Cleared before the error check, so that a finished failure also frees the slot and the
    // record can be requested again.
    if (response->isFinished()) m_requestRestaurant.reset();
    if (response->errorCode() != 0) {
        std::weak_ptr<F2ZivuRestaurantViewController> weak = self();
        // The alert's action runs later, when the controller may be gone or no longer in a
        // navigation controller, so both are checked before popping.
        F2AlertView::showTitle(kLoadFailed, "OK", [weak] {
            auto s = weak.lock();
            if (s && s->navigationController()) s->navigationController()->popViewController(true);
        });
        return;
    }
    m_restaurant = restaurant;
    displayRestaurant();
}

// A failed answer leaves the current review untouched. A good answer may carry a null review,
// which means a later perfromRequestIfNeeded asks again.
void F2ZivuRestaurantViewController::responseMyReview(const F2ZivuResponse& response, const std::shared_ptr<F2ZivuReview>& review) {
    if (!response || !m_myReviewRequest || response->request() != m_myReviewRequest) return;
    if (response->isGood()) {
        m_myReview = review;
        if (m_detailView) m_detailView->setMyReview(review);
    }
    if (response->isFinished()) m_myReviewRequest.reset();
}

// Serves both kinds of review, told apart by the pending request that the answer belongs to. An
// answer that matches neither is dropped.
void F2ZivuRestaurantViewController::responseReviews(const F2ZivuResponse& response, const std::vector<std::shared_ptr<F2ZivuReview>>& reviews) {
    if (!response) return;
    const bool peer = m_userReviewsRequest && response->request() == m_userReviewsRequest;
    const bool lyre = !peer && m_lyreReviewsRequest && response->request() == m_lyreReviewsRequest;
    if (!peer && !lyre) return;
    if (response->isGood()) {
        // One immutable list is made and then shared by the member and the detail view.
        auto list = std::make_shared<const std::vector<std::shared_ptr<F2ZivuReview>>>(reviews);
        (peer ? m_userReviews : m_lyreReviews) = list;
        if (m_detailView) peer ? m_detailView->setUserReviews(list) : m_detailView->setLyreReviews(list);
    }
    if (response->isFinished()) (peer ? m_userReviewsRequest : m_lyreReviewsRequest).reset();
}

// Ends the vote. An alert appears only when the answer is finished and not good; a successful vote
// just removes the loading view. Clearing m_voteRequest is what allows the next vote.
void F2ZivuRestaurantViewController::responseAddReviewConfirmation(const F2ZivuResponse& response, const std::optional<std::string>&) {
    if (!response || !m_voteRequest || response->request() != m_voteRequest) return;
    if (response->isFinished() && !response->isGood()) F2AlertView::showTitle(kVoteFailed, "OK", {});
    hideLoading();
    m_voteRequest.reset();
}

void F2ZivuRestaurantViewController::detailViewDidTapVote(F2ZivuRestaurantDetailView&, int vote) {
    // A pending m_voteRequest blocks further taps, so one vote runs at a time. Because a vote also
    // needs the record, its loading view does not compete with the one shown for the first load.
    if (!m_restaurant || m_voteRequest) return;
    showLoading("Voting...");
    F2ZivuReview review;
    // One tap fills all three ratings with the same value: a vote of 1 gives business, personal
    // and date ratings of 1.
    review.goBackBusinessRating = review.goBackPersonalRating = review.goBackForADateRating = vote;
    // The record's own id is preferred; the id that the screen was opened with stands in when the
    // record has none.
    m_voteRequest = F2ZivuRequest::addReview(review, m_restaurant->restId.value_or(m_restaurantId), std::weak_ptr<F2ZivuRequestDelegate>(self()));
}

// Opens the review form in a navigation controller of its own, filled with the tapped vote and the
// text of the user's existing review, if there is one.
void F2ZivuRestaurantViewController::detailViewDidTapAddReviewWithVote(F2ZivuRestaurantDetailView&, int vote) {
    if (!m_restaurant) return;
    auto screen = F2ZivuAddReviewViewController::create(userContext());
    screen->setRestaurant(m_restaurant);
    screen->setVote(vote);
    screen->setReviewText(m_myReview ? m_myReview->reviewText : std::nullopt);
    // The cast gives both branches a common pointer type. Without a navigation controller this
    // screen presents the form itself.
    const auto presenter = navigationController() ? std::static_pointer_cast<ViewController>(navigationController()) : self();
    presenter->presentViewController(NavigationController::create(screen), true);
}

bool F2ZivuRestaurantViewController::performCommandText(const std::string& command) {
    return F2ViewControllerSegue::performCommand(self(), command, true);
}

// Opens the full list for kind 0; the handler for the other kind differs only in passing 1. The
// kind is given at creation because setRestaurant builds the list from it.
void F2ZivuRestaurantViewController::detailViewDidTapReviews(F2ZivuRestaurantDetailView&) {
    if (!m_restaurant || !navigationController()) return;
    auto list = F2ZivuReviewListViewController::create(userContext(), 0);
    list->setRestaurant(m_restaurant);
    navigationController()->pushViewController(list, true);
}

void F2ZivuRestaurantViewController::detailViewDidTapLyreReviews(F2ZivuRestaurantDetailView&) {
    if (!m_restaurant || !navigationController()) return;
    auto list = F2ZivuReviewListViewController::create(userContext(), 1);
    list->setRestaurant(m_restaurant);
    navigationController()->pushViewController(list, true);
}

void F2ZivuRestaurantViewController::detailViewDidTapLyreReviewsWithStoryID(F2ZivuRestaurantDetailView&, const std::string& storyId) {
    performCommandText("NSN " + storyId);
}

void F2ZivuRestaurantViewController::detailViewDidTapPhone(F2ZivuRestaurantDetailView&) {
    if (!m_restaurant || !F2ZivuUI::isPhone()) return;
    // Missing parts count as empty text. Country "1", area "212" and number "5550100" give
    // "tel:12125550100", and without a country the command is "tel:2125550100".
    performCommandText("tel:" + m_restaurant->phoneCntry().value_or("") + m_restaurant->phoneArea.value_or("") +
                       m_restaurant->phoneNumber.value_or(""));
}

void F2ZivuRestaurantViewController::detailViewDidTapEmail(F2ZivuRestaurantDetailView&) {
    if (m_restaurant && m_restaurant->email) performCommandText("MSGE " + *m_restaurant->email);
}

void F2ZivuRestaurantViewController::detailViewDidTapWebsite(F2ZivuRestaurantDetailView&) {
    if (m_restaurant && m_restaurant->website) F2ZivuUI::openUrlIfPossible(websiteUrlText(*m_restaurant->website));
}

// Offers the ways to get directions that this device can open: the maps application or else a web
// page, and in addition Google Maps if its URL scheme can be opened. Cancel is added last.
void F2ZivuRestaurantViewController::detailViewDidTapAddress(F2ZivuRestaurantDetailView&) {
    if (!m_restaurant) return;
    const auto& r = *m_restaurant;
    auto sheet = F2ActionSheet::create("Directions to " + r.name.value_or(""));
    const std::string lat = F2ZivuUI::degreesText(r.coordinate().latitude);
    const std::string lon = F2ZivuUI::degreesText(r.coordinate().longitude);
    if (platform::location::MapItem::canOpenMapsWithItems()) {
        // From where the user is to the restaurant, on foot or by car.
        const auto item = F2ZivuUI::mapItem(r);
        for (const char* mode : {platform::location::kLaunchOptionsDirectionsModeWalking, platform::location::kLaunchOptionsDirectionsModeDriving}) {
            // Compares pointers, not text. That works because mode was taken from these same
            // constants in the loop header.
            const bool walking = mode == platform::location::kLaunchOptionsDirectionsModeWalking;
            // The item and mode are captured by value, since the action runs after this method has
            // returned.
            sheet->addButtonWithTitle(walking ? "Walking with Maps" : "Driving with Maps", [item, mode] {
                platform::location::MapItem::openMapsWithItems({platform::location::MapItem::mapItemForCurrentLocation(), item},
                                                               {{platform::location::kLaunchOptionsDirectionsModeKey, mode}});
            });
        }
    } else {
        // Without the maps application the web maps page stands in, on the deployment's host.
        const std::string page = F2ZivuUI::webMapsPage(r);
        sheet->addButtonWithTitle("Open in Maps", [page] { F2ZivuUI::openUrlIfPossible(page); });
    }
    const auto google = platform::Url::parse("comgooglemaps://");
    if (google && platform::Application::shared().canOpenUrl(*google)) {
        for (const char* mode : {"walking", "driving"}) {
            // The destination is latitude, comma, longitude: "40.7" and "-74.0" give
            // "daddr=40.7,-74.0". Each pass builds its own link, which the button's action then
            // copies.
            const std::string link = "comgooglemaps://?saddr=&daddr=" + lat + "," + lon + "&directionsmode=" + mode;
            sheet->addButtonWithTitle(std::string(mode[0] == 'w' ? "Walking" : "Driving") + " with Google Maps",
                                                  [link] { F2ZivuUI::openUrlIfPossible(link); });
        }
    }
    sheet->addCancelButtonWithTitle("Cancel");
    sheet->presentFromView(view());
}

void F2ZivuRestaurantViewController::detailViewDidTapMap(F2ZivuRestaurantDetailView&) {
    if (!m_restaurant || !navigationController()) return;
    // A plain screen holding the restaurant's map, with this screen's toolbar items (the share item).
    auto screen = std::make_shared<F2ViewController>(userContext());
    const auto holder = screen->view();
    auto map = F2ZivuRestaurantMapView::create(holder->bounds());
    map->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    holder->addSubview(map);
    map->setRestaurant(m_restaurant);
    // The share item's action still refers to this controller, so sharing from the map screen
    // sends this restaurant.
    if (const auto mine = stackItem(); mine && screen->stackItem()) screen->stackItem()->setToolbarItems(mine->toolbarItems());
    navigationController()->pushViewController(screen, true);
}

// Sends the restaurant as an attachment that carries a command, "ZIVU REST# " followed by the id,
// instead of a web link. It ends quietly when the record, the user context, the interface manager,
// the mail provider or the compose segue is missing.
void F2ZivuRestaurantViewController::msgRestaurantLink() {
    if (!m_restaurant) return;
    const auto context = userContext();
    const auto interfaces = context ? context->interfaceManager() : nullptr;
    const auto mail = interfaces ? interfaces->providerForInterface<F2MessageAppInterface>() : nullptr;
    if (!mail) return;
    const auto attachment = mail->attachmentWithCommand("ZIVU REST# " + m_restaurant->restId.value_or(m_restaurantId), "Zivu Restaurant");
    if (const auto segue = mail->composeSegueWithRecipient(nullptr, "", "", attachment))
        F2ViewControllerSegue::performSegue(self(), segue, true);
}

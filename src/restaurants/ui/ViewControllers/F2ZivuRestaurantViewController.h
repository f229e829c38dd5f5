/*
 * Declares the restaurant screen as both the delegate of its requests and the delegate of its
 * detail view, so answers and taps arrive at the same object. A caller creates it, sets the id and
 * shows it; appearing then starts the requests. The members fall into pairs of a value and its
 * pending request, and together these decide what still has to be fetched. Since the controller
 * hands out weak pointers to itself, it must be owned by a shared_ptr.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/restaurants/API/F2ZivuRequest.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantDetailView.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2ActionItem;
class F2ActionSheet;
class F2ModalLoadingView;

// One restaurant, opened by its id: its record, the user's own review and the first reviews of
// both kinds, each asked once and again only while missing (the own review also while the user
// has none); the vote; calling, mailing, the web
// site and directions; sharing it by mail. Main thread only.
class F2ZivuRestaurantViewController : public F2ViewController,
                                       public F2ZivuRequestDelegate,
                                       public F2ZivuRestaurantDetailViewDelegate {
public:
    static constexpr const char* kLoadFailed = "The restaurant information could not be loaded.";
    static constexpr const char* kVoteFailed = "Vote submission failed";

    // Preferred over the constructor, because the request and view code relies on shared
    // ownership.
    static std::shared_ptr<F2ZivuRestaurantViewController> create(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2ZivuRestaurantViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2ZivuRestaurantViewController() override;

    const std::string& restaurantId() const { return m_restaurantId; }
    // Only stores the id and sends nothing. Set it before the screen appears, since
    // perfromRequestIfNeeded does nothing while it is empty.
    void setRestaurantId(std::string restId) { m_restaurantId = std::move(restId); }
    const std::shared_ptr<F2ZivuRestaurant>& restaurant() const { return m_restaurant; }
    // Null until viewDidLoad has run.
    const std::shared_ptr<F2ZivuRestaurantDetailView>& detailView() const { return m_detailView; }
    // True from the tap on a vote until its answer arrives, because the pending request itself is
    // the flag.
    bool isVoting() const { return m_voteRequest != nullptr; }

    // May be called at any time and repeatedly; it sends only what is missing and not already
    // pending.
    void perfromRequestIfNeeded();
    void displayRestaurant();
    void msgRestaurantLink();
    // "http://" in front of a site without a scheme of its own; a site with one is kept.
    static std::string websiteUrlText(const std::string& website);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void transportRunningStateDidStart() override;

    // Names the four kinds of answer that have an override below. Keep the two in step when a
    // response method is added or removed.
    bool responds(Method method) const override {
        return method == Method::Restaurant || method == Method::MyReview || method == Method::Reviews || method == Method::AddReview;
    }
    void responseRestaurant(const F2ZivuResponse& response, const std::shared_ptr<F2ZivuRestaurant>& restaurant) override;
    void responseMyReview(const F2ZivuResponse& response, const std::shared_ptr<F2ZivuReview>& review) override;
    void responseReviews(const F2ZivuResponse& response, const std::vector<std::shared_ptr<F2ZivuReview>>& reviews) override;
    void responseAddReviewConfirmation(const F2ZivuResponse& response, const std::optional<std::string>& confirmation) override;

    void detailViewDidTapReviews(F2ZivuRestaurantDetailView&) override;
    void detailViewDidTapLyreReviews(F2ZivuRestaurantDetailView&) override;
    void detailViewDidTapLyreReviewsWithStoryID(F2ZivuRestaurantDetailView&, const std::string& storyId) override;
    void detailViewDidTapVote(F2ZivuRestaurantDetailView&, int vote) override;
    void detailViewDidTapAddReviewWithVote(F2ZivuRestaurantDetailView&, int vote) override;
    bool offersAddReview() const override { return true; }
    void detailViewDidTapAddress(F2ZivuRestaurantDetailView&) override;
    void detailViewDidTapMap(F2ZivuRestaurantDetailView&) override;
    void detailViewDidTapPhone(F2ZivuRestaurantDetailView&) override;
    void detailViewDidTapEmail(F2ZivuRestaurantDetailView&) override;
    void detailViewDidTapWebsite(F2ZivuRestaurantDetailView&) override;

private:
    // A typed shared_from_this, for making the weak pointers given to requests, views and alerts.
    std::shared_ptr<F2ZivuRestaurantViewController> self();
    void showLoading(const std::string& text);
    void hideLoading();
    // Runs a command with this screen as its source and returns what the segue call reports.
    bool performCommandText(const std::string& command);

    // Also the fallback id for votes and sharing when the loaded record carries none.
    std::string m_restaurantId;
    std::shared_ptr<F2ZivuRestaurant> m_restaurant;
    // Null while unanswered and also when the user has no review; both cases lead to a new
    // request.
    std::shared_ptr<F2ZivuReview> m_myReview;
    // Null means not loaded yet, while an empty list means loaded with no reviews. Only null leads
    // to a request.
    std::shared_ptr<const std::vector<std::shared_ptr<F2ZivuReview>>> m_userReviews;
    std::shared_ptr<const std::vector<std::shared_ptr<F2ZivuReview>>> m_lyreReviews;
    // Non-null means pending. The response methods compare an answer's request with these
    // pointers, so each must be stored when its request is sent and cleared when it ends.
    std::shared_ptr<F2TransactionRequest> m_requestRestaurant, m_myReviewRequest, m_userReviewsRequest, m_lyreReviewsRequest, m_voteRequest;
    std::shared_ptr<F2ModalLoadingView> m_loadingView;
    std::shared_ptr<F2ZivuRestaurantDetailView> m_detailView;
    std::shared_ptr<F2ActionItem> m_shareItem;
};

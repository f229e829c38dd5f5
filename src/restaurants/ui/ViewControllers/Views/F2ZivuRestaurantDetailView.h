#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/MapView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

class F2TableDisplayModel;
class F2TableView;
class F2TableViewCell;
class F2ZivuRestaurant;
class F2ZivuRestaurantDetailView;
class F2ZivuReview;

// What the detail view reports to its screen; all optional.
class F2ZivuRestaurantDetailViewDelegate {
public:
    virtual ~F2ZivuRestaurantDetailViewDelegate() = default;
    virtual void detailViewDidTapReviews(F2ZivuRestaurantDetailView&) {}
    virtual void detailViewDidTapLyreReviews(F2ZivuRestaurantDetailView&) {}
    virtual void detailViewDidTapLyreReviewsWithStoryID(F2ZivuRestaurantDetailView&, const std::string&) {}
    // The vote: 1 go, 3 don't go.
    virtual void detailViewDidTapVote(F2ZivuRestaurantDetailView&, int) {}
    virtual void detailViewDidTapAddReviewWithVote(F2ZivuRestaurantDetailView&, int) {}
    virtual void detailViewDidTapAddress(F2ZivuRestaurantDetailView&) {}
    virtual void detailViewDidTapMap(F2ZivuRestaurantDetailView&) {}
    virtual void detailViewDidTapPhone(F2ZivuRestaurantDetailView&) {}
    virtual void detailViewDidTapEmail(F2ZivuRestaurantDetailView&) {}
    virtual void detailViewDidTapWebsite(F2ZivuRestaurantDetailView&) {}
    // Whether "Add a review" is offered with a vote.
    virtual bool offersAddReview() const { return false; }
};

// One restaurant as a grouped table: the overview with the vote, the information (price, cuisine,
// a small map, address, hours), the actions (phone, e-mail, web site) and the two review sections. Rebuilt
// whenever one of its values changes. Main thread.
class F2ZivuRestaurantDetailView : public platform::ui::View,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate,
                                   public platform::ui::MapViewDelegate {
public:
    enum Section { Overview = 0, Info = 1, Actions = 2, PeerReviews = 3, LyreReviews = 4 };
    enum InfoRow { Price = 0, Cuisine = 1, Hours = 2, Map = 3, Address = 4 };
    enum ActionRow { Phone = 0, Email = 1, Website = 2 };

    static std::shared_ptr<F2ZivuRestaurantDetailView> create(const platform::ui::Rect& frame);
    explicit F2ZivuRestaurantDetailView(const platform::ui::Rect& frame);
    ~F2ZivuRestaurantDetailView() override;

    const std::shared_ptr<F2ZivuRestaurant>& restaurant() const { return m_restaurant; }
    void setRestaurant(std::shared_ptr<F2ZivuRestaurant> restaurant);
    const std::shared_ptr<F2ZivuReview>& myReview() const { return m_myReview; }
    void setMyReview(std::shared_ptr<F2ZivuReview> review);
    const std::shared_ptr<const std::vector<std::shared_ptr<F2ZivuReview>>>& userReviews() const { return m_userReviews; }
    void setUserReviews(std::shared_ptr<const std::vector<std::shared_ptr<F2ZivuReview>>> reviews);
    const std::shared_ptr<const std::vector<std::shared_ptr<F2ZivuReview>>>& lyreReviews() const { return m_lyreReviews; }
    void setLyreReviews(std::shared_ptr<const std::vector<std::shared_ptr<F2ZivuReview>>> reviews);
    std::shared_ptr<F2ZivuRestaurantDetailViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2ZivuRestaurantDetailViewDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const F2TableDisplayModel& displayModel() const { return *m_displayModel; }

    // The street line, then the city line, each trimmed and left out when empty.
    std::string addressString() const;
    // Asks "Vote" with "Submit without a review" (and "Add a review" where offered).
    void vote(int vote);
    void updateTable();

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::AnnotationView> mapViewViewForAnnotation(
        platform::ui::MapView& map, const std::shared_ptr<platform::location::MapAnnotation>& annotation) override;
    // The strip of map in the map row.
    const std::shared_ptr<platform::ui::MapView>& mapView() const { return m_mapView; }

private:
    void build();

    void moveMap(const std::shared_ptr<F2ZivuRestaurant>& previous);

    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<F2TableViewCell> m_mapCell;
    std::shared_ptr<platform::ui::MapView> m_mapView;
    std::unique_ptr<F2TableDisplayModel> m_displayModel;
    std::shared_ptr<F2ZivuRestaurant> m_restaurant;
    std::shared_ptr<F2ZivuReview> m_myReview;
    std::shared_ptr<const std::vector<std::shared_ptr<F2ZivuReview>>> m_userReviews;
    std::shared_ptr<const std::vector<std::shared_ptr<F2ZivuReview>>> m_lyreReviews;
    int m_vote = 0;
    std::weak_ptr<F2ZivuRestaurantDetailViewDelegate> m_delegate;
};

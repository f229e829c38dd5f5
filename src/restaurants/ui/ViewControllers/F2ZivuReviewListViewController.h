#pragma once

#include <memory>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/restaurants/Model/F2ZivuReviewList.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2LoadingCell;
class F2TableView;
class F2ZivuRestaurant;

// "Reviews": every review of one kind (0 the peers', 1 the critics') of one restaurant, ten at a
// time with "Load more..." while more remain; a critics' review with a story opens it. Main thread.
class F2ZivuReviewListViewController : public F2ViewController,
                                       public platform::ui::TableViewDataSource,
                                       public platform::ui::TableViewDelegate,
                                       public F2ZivuReviewListDelegate {
public:
    static constexpr std::uint32_t kPageSize = 10;
    static std::shared_ptr<F2ZivuReviewListViewController> create(const std::shared_ptr<F2UserContext>& userContext, int reviewType = 0);
    F2ZivuReviewListViewController(const std::shared_ptr<F2UserContext>& userContext, int reviewType);
    ~F2ZivuReviewListViewController() override;

    int reviewType() const { return m_reviewType; }
    // Takes effect with the next setRestaurant.
    void setReviewType(int reviewType) { m_reviewType = reviewType; }
    const std::shared_ptr<F2ZivuRestaurant>& restaurant() const { return m_restaurant; }
    // Set the type first: the list is made for the current type.
    void setRestaurant(std::shared_ptr<F2ZivuRestaurant> restaurant);
    const std::shared_ptr<F2ZivuReviewList>& reviewList() const { return m_reviewList; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    void loadReviewsIfNeeded();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void reviewListDidFinishLoad() override;
    void reviewListDidFailToLoad() override;

    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void willDisplayCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
                         const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    int m_reviewType = 0;
    std::shared_ptr<F2ZivuRestaurant> m_restaurant;
    std::shared_ptr<F2ZivuReviewList> m_reviewList;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<F2LoadingCell> m_loadingCell;
};

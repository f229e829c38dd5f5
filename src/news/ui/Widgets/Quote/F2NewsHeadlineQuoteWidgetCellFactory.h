#pragma once

#include <memory>

#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"

class F2NewsActionItemSeguePerformer;

// The quote widget's news rows: `F2NewsHeadlineQuoteCell`s ("F2QuoteWidgetNewsCell") 55 points
// high, no load-more row, a tap opening the story pager over the list (the row stays selected
// until the pager comes, as the quote widget's table shows it).
class F2NewsHeadlineQuoteWidgetCellFactory : public F2NewsHeadlineListCellFactoryProtocol {
public:
    static constexpr double kRowHeight = 55;

    static std::shared_ptr<F2NewsHeadlineQuoteWidgetCellFactory> initWithSeguePerformer(
        const std::shared_ptr<F2NewsActionItemSeguePerformer>& seguePerformer);
    std::shared_ptr<F2NewsActionItemSeguePerformer> seguePerformer() const { return seguePerformer_.lock(); }
    void setSeguePerformer(const std::shared_ptr<F2NewsActionItemSeguePerformer>& performer) { seguePerformer_ = performer; }

    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath, const F2NewsHeadlineListModelProtocol& model,
                                                                       TableView& tableView) override;
    std::shared_ptr<platform::ui::TableViewCell> loadingCellForRowAtIndexPath(
        const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, TableView&) override {
        return nullptr;
    }
    double heightForRowAtIndexPath(const IndexPath&, const std::shared_ptr<F2NewsArticleListArticleInfo>&, TableView&) override {
        return kRowHeight;
    }
    double heightForLoadMoreAtIndexPath(const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, TableView&) override {
        return 0;
    }
    void performActionForRowAtIndexPath(const IndexPath& indexPath, const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo,
                                        TableView& tableView, const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) override;
    // What a tap on a row does (the quote widget's own table calls it without an index path).
    void openStory(const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo,
                   const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model);

private:
    std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer_;
};

#pragma once

#include <memory>

#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"

class F2News2HeadlineCellView;

// Tablet headline rows (58 points, load-more rows too): the headline and a line of wire, date and
// relative time separated by two spaces, the badge, coloured by the best and read flags; a tap
// opens the story pager over every row of the list.
class F2NewsHeadlineListCellFactoryPad : public F2NewsHeadlineListCellFactoryProtocol {
public:
    explicit F2NewsHeadlineListCellFactoryPad(std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer)
        : m_seguePerformer(std::move(seguePerformer)) {}

    std::shared_ptr<F2NewsActionItemSeguePerformer> seguePerformer() const { return m_seguePerformer.lock(); }

    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath,
                                                                       const F2NewsHeadlineListModelProtocol& model,
                                                                       TableView& tableView) override;
    std::shared_ptr<platform::ui::TableViewCell> loadingCellForRowAtIndexPath(
        const IndexPath& indexPath, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel,
        TableView& tableView) override;
    double heightForRowAtIndexPath(const IndexPath& indexPath, const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo,
                                   TableView& tableView) override;
    double heightForLoadMoreAtIndexPath(const IndexPath& indexPath,
                                        const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel,
                                        TableView& tableView) override;
    void performActionForRowAtIndexPath(const IndexPath& indexPath,
                                        const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo,
                                        TableView& tableView,
                                        const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) override;

    // The row's separator: the table's own, but a lighter line where best stories end.
    virtual void setEtchedColorForCell(F2News2HeadlineCellView& cell, const IndexPath& indexPath,
                                       const F2NewsHeadlineListModelProtocol& model);

private:
    std::weak_ptr<F2NewsActionItemSeguePerformer> m_seguePerformer;
};

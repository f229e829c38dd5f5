#pragma once

#include <memory>

#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"

class F2NewsHeadlinesCellView;

// Phone headline rows (77 points, load-more rows too): headline, wire (green for a web wire,
// hidden when empty), downloaded icon, badge, time stamp and relative time, coloured by the best
// and read flags; a tap opens the story pager over every row of the list.
class F2NewsHeadlineListCellFactoryPhone : public F2NewsHeadlineListCellFactoryProtocol {
public:
    explicit F2NewsHeadlineListCellFactoryPhone(std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer)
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

    // The row's separator: lighter under a best story, and a darker line where best stories end.
    virtual void setEtchedColorForCell(F2NewsHeadlinesCellView& cell, const IndexPath& indexPath,
                                       const F2NewsHeadlineListModelProtocol& model);

private:
    std::weak_ptr<F2NewsActionItemSeguePerformer> m_seguePerformer;
};

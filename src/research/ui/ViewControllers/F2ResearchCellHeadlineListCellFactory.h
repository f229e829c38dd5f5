/*
 * Declares the factory that supplies a headline list with research cells, row heights and the
 * action for a tap. It is configured in two steps: the constructor takes the performer and the
 * manager, then the setters take the two delegates, which are read each time a cell is built. The
 * delegates and the performer are held weakly, so the factory tolerates their disappearance but
 * does not keep them alive.
 */
#pragma once

#include <memory>
#include <string>

#include "src/dataservices/news/F2ResearchHeadlineListCellFactoryDelegate.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"

// Declarations are enough here, since this header handles both types only through smart pointers.
class F2ResearchDownloadCellButtonDelegate;
class KXAResearchManager;

// The rows of a research list: research cells (97 points, the load-more row too) with their check
// boxes as the delegate says; a tap opens the story pager over every report of the list.
class F2ResearchCellHeadlineListCellFactory : public F2NewsHeadlineListCellFactoryProtocol {
public:
    // Both delegates start empty. Until the setters have run, rows show unchecked boxes and their
    // buttons get no delegate.
    F2ResearchCellHeadlineListCellFactory(std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer,
                                          std::shared_ptr<KXAResearchManager> researchManager)
        : seguePerformer_(std::move(seguePerformer)), researchManager_(std::move(researchManager)) {}

    // The checked state is a snapshot taken when the row is built. If the delegate's answer
    // changes later, the row must be built again or its button updated.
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
    void performActionForRowAtIndexPath(const IndexPath& indexPath, const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo,
                                        TableView& tableView, const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) override;

    // Cells already handed out are not revisited, so set this before the table asks for rows.
    void setCellFactoryDelegate(std::weak_ptr<F2ResearchHeadlineListCellFactoryDelegate> delegate) { cellFactoryDelegate_ = std::move(delegate); }
    // Copied into each cell's button as the row is built; a later change reaches a visible row
    // only when it is rebuilt.
    void setDownloadButtonDelegate(std::weak_ptr<F2ResearchDownloadCellButtonDelegate> delegate) {
        downloadButtonDelegate_ = std::move(delegate);
    }
    const std::shared_ptr<KXAResearchManager>& researchManager() const { return researchManager_; }

private:
    // Locked at the moment of a tap, so the performer may disappear while the list is showing.
    std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer_;
    // Passed to each new cell, whose download button and document controller are created with it.
    std::shared_ptr<KXAResearchManager> researchManager_;
    // Locked once per row; an expired delegate means an unchecked box.
    std::weak_ptr<F2ResearchHeadlineListCellFactoryDelegate> cellFactoryDelegate_;
    std::weak_ptr<F2ResearchDownloadCellButtonDelegate> downloadButtonDelegate_;
};

#pragma once

#include <memory>
#include <string>

#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"

class F2SeeMoreTableSectionHeader;

// Title headers (43 points, every section) with a see-more button that opens the section's full
// list: a news section, a search or a command list. Other kinds of list open nothing; a list id
// that is not recognised is logged.
class F2NewsSeeMoreHeadlineListSectionFactory
    : public F2NewsHeadlineListSectionFactoryProtocol,
      public std::enable_shared_from_this<F2NewsSeeMoreHeadlineListSectionFactory> {
public:
    explicit F2NewsSeeMoreHeadlineListSectionFactory(std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer)
        : m_seguePerformer(std::move(seguePerformer)) {}

    std::shared_ptr<F2NewsActionItemSeguePerformer> seguePerformer() const { return m_seguePerformer.lock(); }

    std::shared_ptr<platform::ui::View> viewForSection(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                                       std::size_t index, platform::ui::TableView& tableView) override;
    double heightOfViewForSection(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section, std::size_t index,
                                  platform::ui::TableView& tableView) override;

    std::shared_ptr<F2SeeMoreTableSectionHeader> createCategoryHeaderViewWithTitle(
        const std::string& title, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section);
    void didTapSeeMoreButtonInSectionHeaderViewForSection(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section);

private:
    std::weak_ptr<F2NewsActionItemSeguePerformer> m_seguePerformer;
};

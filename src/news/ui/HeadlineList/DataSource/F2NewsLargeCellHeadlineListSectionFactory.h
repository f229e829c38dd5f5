/*
 * Filters the see-more headers by section index: index 0 gets neither view nor height, and later
 * sections get what the base class answers. Constructors are inherited unchanged.
 */
#pragma once

#include "src/news/ui/HeadlineList/DataSource/F2NewsSeeMoreHeadlineListSectionFactory.h"

// See-more headers, but none over the large story that stands alone in section 0.
class F2NewsLargeCellHeadlineListSectionFactory : public F2NewsSeeMoreHeadlineListSectionFactory {
public:
    using F2NewsSeeMoreHeadlineListSectionFactory::F2NewsSeeMoreHeadlineListSectionFactory;
    // The index is the table's section number, so this fits a model that keeps its large story in
    // table section 0.
    std::shared_ptr<platform::ui::View> viewForSection(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                                       std::size_t index, platform::ui::TableView& tableView) override {
        return index == 0 ? nullptr : F2NewsSeeMoreHeadlineListSectionFactory::viewForSection(section, index, tableView);
    }
    // Returns 0 for the same index that gets no view, so no blank gap is left above the large
    // story.
    double heightOfViewForSection(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section, std::size_t index,
                                  platform::ui::TableView& tableView) override {
        return index == 0 ? 0 : F2NewsSeeMoreHeadlineListSectionFactory::heightOfViewForSection(section, index, tableView);
    }
};

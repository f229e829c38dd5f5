#pragma once

#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"

// A plain title header (30 points, the title in upper case), only over sections with rows or more
// to load.
class F2NewsHeadlineListSectionFactory : public F2NewsHeadlineListSectionFactoryProtocol {
public:
    static constexpr double kHeaderHeight = 30;
    std::shared_ptr<platform::ui::View> viewForSection(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                                       std::size_t index, platform::ui::TableView& tableView) override;
    double heightOfViewForSection(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section, std::size_t index,
                                  platform::ui::TableView& tableView) override;
};

#pragma once

#include <memory>
#include <vector>

#include "src/theme/F2PagedView/F2PagedViewPage.h"

class F2LaunchIconView;

// One page of the phone launcher: up to 16 icons on a 4 × 4 grid of 74 × 103 cells, filled row
// by row, 10 points from the page's edges.
class F2LaunchViewPage : public F2PagedViewPage {
public:
    static constexpr const char* kReuseIdentifier = "F2LaunchViewPage";
    static constexpr double kMargin = 10;
    static constexpr double kCellWidth = 74;
    static constexpr double kCellHeight = 103;

    static std::shared_ptr<F2LaunchViewPage> create(const platform::ui::Rect& frame, std::string reuseIdentifier);
    using F2PagedViewPage::F2PagedViewPage;

    const std::vector<std::shared_ptr<F2LaunchIconView>>& icons() const { return m_icons; }
    void setIcons(const std::vector<std::shared_ptr<F2LaunchIconView>>& icons) { setIcons(icons, false); }
    void setIcons(const std::vector<std::shared_ptr<F2LaunchIconView>>& icons, bool animated);
    void addIconsToView();
    void removeIconsFromView();

private:
    std::vector<std::shared_ptr<F2LaunchIconView>> m_icons;
};

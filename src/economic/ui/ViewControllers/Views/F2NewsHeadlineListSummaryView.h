#pragma once

#include <functional>
#include <memory>

#include "src/economic/ui/ViewControllers/Views/F2LoadingErrorView.h"
#include "src/uihelpers/Layout/F2SeeMoreTableSectionHeader.h"

class F2TableView;

// The release's headlines: the "News" header with its see-more button over a table; it asks
// for 200 points while loading, else the table's content height and the header.
class F2NewsHeadlineListSummaryView : public F2LoadingErrorView, public F2SeeMoreTableSectionHeaderDelegate {
public:
    static constexpr const char* kTitle = "News";
    static constexpr const char* kLoadingText = "Loading Headlines...";
    static constexpr double kLoadingHeight = 200;

    static std::shared_ptr<F2NewsHeadlineListSummaryView> create(const platform::ui::Rect& frame = {});
    using F2LoadingErrorView::F2LoadingErrorView;

    const std::shared_ptr<F2TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<F2SeeMoreTableSectionHeader>& seeMoreHeader() const { return seeMoreHeader_; }
    void setDidTapSeeMoreBlock(std::function<void()> block) { didTapSeeMoreBlock_ = std::move(block); }
    bool isSpinnerVisible() const { return isSpinnerVisible_; }

    // The base's overlay, and `isSpinnerVisible` for the height asked while it shows.
    void showLoadingSpinner() override;
    void hideLoadingSpinner() override;
    void didTapSeeMoreButtonInSectionHeaderView(F2SeeMoreTableSectionHeader& header) override;
    void layoutSubviews() override;
    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;

private:
    std::shared_ptr<F2TableView> tableView_;
    std::shared_ptr<F2SeeMoreTableSectionHeader> seeMoreHeader_;
    std::function<void()> didTapSeeMoreBlock_;
    bool isSpinnerVisible_ = false;
};

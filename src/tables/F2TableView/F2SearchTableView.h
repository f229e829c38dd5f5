#pragma once

#include "src/tables/F2TableView/F2TableView.h"

class F2SearchTableHeaderView;

// A themed table with a search bar and an optional filter bar in its header. The search bar can
// stay at the top of the visible area (`searchBarViewLocked`), the filter bar can slide away, and
// a dimming overlay can cover the rows (scrolling stops; a tap reaches the delegate's
// `searchTableViewDidTapDisableOverlay`).
class F2SearchTableView : public F2TableView {
public:
    static std::shared_ptr<F2SearchTableView> create(const platform::ui::Rect& frame = {});
    F2SearchTableView(const platform::ui::Rect& frame, platform::ui::TableViewStyle style);

    void setup() override;

    const std::shared_ptr<platform::ui::View>& searchBarView() const { return searchBarView_; }
    void setSearchBarView(std::shared_ptr<platform::ui::View> view);
    const std::shared_ptr<platform::ui::View>& filterBarView() const { return filterBarView_; }
    void setFilterBarView(std::shared_ptr<platform::ui::View> view);
    bool filterBarViewHidden() const { return filterBarViewHidden_; }
    void setFilterBarViewHidden(bool hidden, bool animated = false);
    bool searchBarViewLocked() const { return searchBarViewLocked_; }
    void setSearchBarViewLocked(bool locked) { searchBarViewLocked_ = locked; }
    bool showDisableOverlay() const { return showDisableOverlay_; }
    void setShowDisableOverlay(bool show, bool animated = false);
    const std::shared_ptr<platform::ui::View>& disableOverlay() const { return disableOverlay_; }
    const std::shared_ptr<F2SearchTableHeaderView>& headerView() const { return headerView_; }

    void tappedDisableOverlay();
    void updateHeaderView();
    void positionViews();
    void layoutSubviews() override;
    std::shared_ptr<platform::ui::View> hitTest(platform::ui::Point point, const platform::ui::Event* event) override;

private:
    std::shared_ptr<F2SearchTableHeaderView> headerView_;
    std::shared_ptr<platform::ui::View> searchBarView_;
    std::shared_ptr<platform::ui::View> filterBarView_;
    std::shared_ptr<platform::ui::View> disableOverlay_;
    bool filterBarViewHidden_ = false;
    bool searchBarViewLocked_ = false;
    bool showDisableOverlay_ = false;
};

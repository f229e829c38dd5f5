#pragma once

#include <memory>

#include "src/tables/F2TableView/F2TableViewDelegate.h"

// Stands between an F2TableView and its real delegate (both held weakly). It answers selection,
// header and footer questions itself (see the source) and passes every other operation to the
// real delegate unchanged. Main thread only.
class F2TableViewDelegateProxy : public F2TableViewDelegate {
public:
    using IndexPath = platform::ui::IndexPath;
    using TableView = platform::ui::TableView;

    static std::shared_ptr<F2TableViewDelegateProxy> create(const std::shared_ptr<F2TableView>& tableView,
                                                            const std::shared_ptr<platform::ui::TableViewDelegate>& delegate);
    F2TableViewDelegateProxy(std::weak_ptr<F2TableView> tableView, std::weak_ptr<platform::ui::TableViewDelegate> delegate);

    std::shared_ptr<platform::ui::TableViewDelegate> delegate() const { return delegate_.lock(); }
    std::shared_ptr<F2TableView> tableView() const { return tableView_.lock(); }

    bool responds(platform::ui::TableViewOperation op) const override;

    std::optional<IndexPath> willSelect(TableView& tableView, const IndexPath& indexPath) override;
    void didSelect(TableView& tableView, const IndexPath& indexPath) override;
    std::optional<IndexPath> willDeselect(TableView& tableView, const IndexPath& indexPath) override;
    std::optional<double> heightForHeader(TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::View> viewForHeader(TableView& tableView, std::size_t section) override;
    std::optional<double> heightForFooter(TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::View> viewForFooter(TableView& tableView, std::size_t section) override;

    // Passed on unchanged.
    std::optional<double> heightForRow(TableView& tableView, const IndexPath& indexPath) override;
    void willDisplayCell(TableView& tableView, platform::ui::TableViewCell& cell, const IndexPath& indexPath) override;
    void didEndDisplayingCell(TableView& tableView, platform::ui::TableViewCell& cell, const IndexPath& indexPath) override;
    void willDisplayHeaderView(TableView& tableView, platform::ui::View& view, std::size_t section) override;
    void willDisplayFooterView(TableView& tableView, platform::ui::View& view, std::size_t section) override;
    bool shouldHighlight(TableView& tableView, const IndexPath& indexPath) override;
    void didHighlight(TableView& tableView, const IndexPath& indexPath) override;
    void didUnhighlight(TableView& tableView, const IndexPath& indexPath) override;
    void didDeselect(TableView& tableView, const IndexPath& indexPath) override;
    void accessoryButtonTapped(TableView& tableView, const IndexPath& indexPath) override;
    std::optional<platform::ui::TableViewCellEditingStyle> editingStyleForRow(TableView& tableView, const IndexPath& indexPath) override;
    std::optional<std::string> titleForDeleteConfirmation(TableView& tableView, const IndexPath& indexPath) override;
    bool shouldIndentWhileEditing(TableView& tableView, const IndexPath& indexPath) override;
    void willBeginEditing(TableView& tableView, const IndexPath& indexPath) override;
    void didEndEditing(TableView& tableView, const std::optional<IndexPath>& indexPath) override;
    IndexPath targetIndexPathForMove(TableView& tableView, const IndexPath& from, const IndexPath& proposed) override;
    int indentationLevel(TableView& tableView, const IndexPath& indexPath) override;
    bool shouldShowMenu(TableView& tableView, const IndexPath& indexPath) override;
    bool canPerformAction(TableView& tableView, const std::string& action, const IndexPath& indexPath) override;
    void performAction(TableView& tableView, const std::string& action, const IndexPath& indexPath) override;
    void didTapHeaderForSection(F2TableView& tableView, std::size_t section) override;
    void didTapRowAtIndexPath(F2TableView& tableView, const IndexPath& indexPath) override;

    void didScroll(platform::ui::ScrollView& scrollView) override;
    void willBeginDragging(platform::ui::ScrollView& scrollView) override;
    void willEndDragging(platform::ui::ScrollView& scrollView, platform::ui::Point velocity, platform::ui::Point& target) override;
    void didEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;
    void willBeginDecelerating(platform::ui::ScrollView& scrollView) override;
    void didEndDecelerating(platform::ui::ScrollView& scrollView) override;
    void didEndScrollingAnimation(platform::ui::ScrollView& scrollView) override;
    std::shared_ptr<platform::ui::View> viewForZooming(platform::ui::ScrollView& scrollView) override;
    void willBeginZooming(platform::ui::ScrollView& scrollView, platform::ui::View* view) override;
    void didZoom(platform::ui::ScrollView& scrollView) override;
    void didEndZooming(platform::ui::ScrollView& scrollView, platform::ui::View* view, double scale) override;
    bool shouldScrollToTop(platform::ui::ScrollView& scrollView) override;
    void didScrollToTop(platform::ui::ScrollView& scrollView) override;

private:
    void tellTap(const IndexPath& indexPath);

    std::weak_ptr<F2TableView> tableView_;
    std::weak_ptr<platform::ui::TableViewDelegate> delegate_;
};

#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "src/mail/ui/lists/F2MessageHeaderListViewController.h"

// The pad form: the search bar, the filter bar and the section header fixed above the table; the row of the message in the reader stays selected.
class F2MessageHeaderListPadViewController : public F2MessageHeaderListViewController {
public:
    using F2MessageHeaderListViewController::F2MessageHeaderListViewController;
    std::optional<platform::ui::IndexPath> willDeselect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    const std::shared_ptr<platform::ui::View>& lockedHeaderView() const { return lockedHeaderView_; }
    // Shown in a popover (over the reader, in the portrait reveal layout): then the list neither
    // follows a reader's selection nor offers "MORE" on its rows.
    bool shownInPopover() const;
    // Shown again: a fresh table without a reader, and the link to the reader renewed when its
    // message is among the visible rows.
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    std::shared_ptr<F2MessageSelectionProtocol> messageSelectionFromDetailViewController() override;
    bool hasMoreSwipeActionsForMessage(const F2MessageHeader& header) const override;
    // Closed swipe buttons give the reader's row its selection back.
    void tableViewCellDidCloseSwipeItems(F2TableViewCell& cell) override;
    void layoutTableView();

protected:
    // A message opened from a popover or a presented list closes them: the reader beside shows it.
    // Only an opened message does: a tap that closes swipe buttons, a bulk choice or a tap on the
    // loading row leaves the list where it is.
    void openMessageAtIndex(std::size_t index) override;
    // The bars stay above the table, never scrolled away.
    void initialiseSearchAndFilterViews() override;
    void layoutViewsWillEnterSearch() override;
    void layoutViewsWillExitSearch() override;

private:
    std::shared_ptr<platform::ui::View> lockedHeaderView_;
};

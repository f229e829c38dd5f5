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
    void layoutTableView();

protected:
    // The bars stay above the table, never scrolled away.
    void initialiseSearchAndFilterViews() override;
    void layoutViewsWillEnterSearch() override;
    void layoutViewsWillExitSearch() override;

private:
    std::shared_ptr<platform::ui::View> lockedHeaderView_;
};

#pragma once

#include <optional>

#include "src/mail/ui/lists/F2MessageHeaderListViewController.h"

// The pad form: the list fills the master pane; the row of the message in the reader stays selected.
class F2MessageHeaderListPadViewController : public F2MessageHeaderListViewController {
public:
    using F2MessageHeaderListViewController::F2MessageHeaderListViewController;
    std::optional<platform::ui::IndexPath> willDeselect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
};

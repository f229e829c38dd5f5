#pragma once

#include <memory>

#include "src/tables/F2Table/F2ItemSelectionViewController.h"

// The guide's single-choice list: a choice's detail (the price band's range) beside its name.
class F2ZivuItemSelectionViewController : public F2ItemSelectionViewController {
public:
    static std::shared_ptr<F2ZivuItemSelectionViewController> create(const std::string& title);
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
};

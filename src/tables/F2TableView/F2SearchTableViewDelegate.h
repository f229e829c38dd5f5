#pragma once

#include "src/tables/F2TableView/F2TableViewDelegate.h"

class F2SearchTableView;

// A search table's delegate also hears taps on the dimming overlay.
class F2SearchTableViewDelegate : public F2TableViewDelegate {
public:
    virtual void searchTableViewDidTapDisableOverlay(F2SearchTableView& tableView) { (void)tableView; }
};

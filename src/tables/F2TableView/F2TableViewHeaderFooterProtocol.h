#pragma once

class F2TableView;

// A whole-table footer (or header) view told which table it is about to be shown in.
class F2TableViewHeaderFooterProtocol {
public:
    virtual ~F2TableViewHeaderFooterProtocol() = default;
    virtual void willAddToTableView(F2TableView& tableView) = 0;
};

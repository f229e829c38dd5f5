#pragma once

#include <cstddef>

class F2TableView;

// A section header or footer view told which table and section it is about to be shown for.
class F2TableSectionHeaderProtocol {
public:
    virtual ~F2TableSectionHeaderProtocol() = default;
    virtual void willAddToTableView(F2TableView& tableView, std::size_t section) = 0;
};

#pragma once

#include <string>

#include "src/datagrid/gridview/F2GridFrame.h"

// A column of a grid section; created empty and given its edges one by one.
class F2GridColumn : public F2GridFrame {
public:
    F2GridColumn() = default;
    F2GridColumn(F2GridColumn&&) noexcept = default;
    F2GridColumn& operator=(F2GridColumn&&) noexcept = default;

    // Also makes this column the cell's column.
    void addCell(const std::shared_ptr<F2GridViewCell>& cell) override;

    // "Column: <identifier>", or "Column" when the cells give none.
    std::string accessibilityIdentifier() const override;
    // "(Col 3)"
    std::string description() const;

protected:
    bool isLinkedTo(const F2GridViewCell& cell) const override;
    void unlink(F2GridViewCell& cell) override;
};

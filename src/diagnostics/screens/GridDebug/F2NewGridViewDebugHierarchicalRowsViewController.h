/*
 * Declares the grid screen for nested rows; the base class builds the grid and this class only
 * chooses the data.
 */
#pragma once

#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugGridViewController.h"

// A developer screen: rows that open into sub-rows.
class F2NewGridViewDebugHierarchicalRowsViewController : public F2NewGridViewDebugGridViewController {
public:
    static constexpr const char* kClassName = "F2NewGridViewDebugHierarchicalRowsViewController";
    // The 0 means that no columns are pinned.
    explicit F2NewGridViewDebugHierarchicalRowsViewController(const std::shared_ptr<F2UserContext>& userContext)
        : F2NewGridViewDebugGridViewController(userContext, 0) {}

protected:
    std::shared_ptr<G2GridDataSource> makeData() const override;
};

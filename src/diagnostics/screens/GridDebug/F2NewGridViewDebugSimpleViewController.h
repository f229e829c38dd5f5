/*
 * Declares the plainest of the grid screens: the base class builds the grid, and this class only
 * chooses a flat table without header rows.
 */
#pragma once

#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugGridViewController.h"

// A developer screen: the 28-row table of eight columns.
class F2NewGridViewDebugSimpleViewController : public F2NewGridViewDebugGridViewController {
public:
    static constexpr const char* kClassName = "F2NewGridViewDebugSimpleViewController";
    // The 0 means that no columns are pinned.
    explicit F2NewGridViewDebugSimpleViewController(const std::shared_ptr<F2UserContext>& userContext)
        : F2NewGridViewDebugGridViewController(userContext, 0) {}

protected:
    std::shared_ptr<G2GridDataSource> makeData() const override;
};

#pragma once

#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugGridViewController.h"

// A developer screen: the 28-row table under three header rows, the first two columns pinned.
class F2NewGridViewDebugStickyHierarchicalHeadersViewController : public F2NewGridViewDebugGridViewController {
public:
    static constexpr const char* kClassName = "F2NewGridViewDebugStickyHierarchicalHeadersViewController";
    explicit F2NewGridViewDebugStickyHierarchicalHeadersViewController(const std::shared_ptr<F2UserContext>& userContext)
        : F2NewGridViewDebugGridViewController(userContext, 2) {}

protected:
    std::shared_ptr<G2GridDataSource> makeData() const override;
};

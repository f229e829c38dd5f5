#pragma once

#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugGridViewController.h"

// A developer screen: the 28-row table of eight columns under three header rows of spanning titles.
class F2NewGridViewDebugHierarchicalHeadersViewController : public F2NewGridViewDebugGridViewController {
public:
    static constexpr const char* kClassName = "F2NewGridViewDebugHierarchicalHeadersViewController";
    explicit F2NewGridViewDebugHierarchicalHeadersViewController(const std::shared_ptr<F2UserContext>& userContext)
        : F2NewGridViewDebugGridViewController(userContext, 0) {}

protected:
    std::shared_ptr<G2GridDataSource> makeData() const override;
};

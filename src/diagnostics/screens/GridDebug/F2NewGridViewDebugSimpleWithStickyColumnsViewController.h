#pragma once

#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugGridViewController.h"

// A developer screen: the 28-row table of eight columns, the first two pinned.
class F2NewGridViewDebugSimpleWithStickyColumnsViewController : public F2NewGridViewDebugGridViewController {
public:
    static constexpr const char* kClassName = "F2NewGridViewDebugSimpleWithStickyColumnsViewController";
    explicit F2NewGridViewDebugSimpleWithStickyColumnsViewController(const std::shared_ptr<F2UserContext>& userContext)
        : F2NewGridViewDebugGridViewController(userContext, 2) {}

protected:
    std::shared_ptr<G2GridDataSource> makeData() const override;
};

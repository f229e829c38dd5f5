#pragma once

#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugGridViewController.h"

// The developer screen "GV: Fill Available Space": the 28-row table of three columns.
class F2NewGridViewDebugFillAvailableWidthViewController : public F2NewGridViewDebugGridViewController {
public:
    static constexpr const char* kClassName = "F2NewGridViewDebugFillAvailableWidthViewController";
    explicit F2NewGridViewDebugFillAvailableWidthViewController(const std::shared_ptr<F2UserContext>& userContext)
        : F2NewGridViewDebugGridViewController(userContext, 0) {}

protected:
    std::shared_ptr<G2GridDataSource> makeData() const override;
};

#pragma once

#include "src/markets/ui/MonSv/F2MonSvGridViewController.h"

// A World CDS grid opened from a credit curve: no controls and no options.
class F2WCDSFromCDXViewController : public F2MonSvGridViewController {
public:
    using F2MonSvGridViewController::F2MonSvGridViewController;
    void setupControls() override {}
    std::vector<F2MonSvOption> gridOptions() const override { return {}; }
};

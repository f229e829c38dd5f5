#pragma once

#include "src/markets/ui/MonSv/F2MonSvGridViewControllerWithSort.h"

// Sovereign Monitor: a sortable grid with the toggle and, once options come, the settings button.
class F2SOVMViewController : public F2MonSvGridViewControllerWithSort {
public:
    using F2MonSvGridViewControllerWithSort::F2MonSvGridViewControllerWithSort;
    void setupControls() override {
        addToggleGrid();
        addSettingsDialogIfOptions();
    }
};

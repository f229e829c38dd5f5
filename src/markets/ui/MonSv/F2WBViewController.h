#pragma once

#include "src/markets/ui/MonSv/F2MonSvGridViewControllerWithSort.h"

// World Bonds: a sortable grid with the toggle and, once options come, the settings button. Its
// links open Sovereign Monitor, World Bonds or a plain grid, only when the component, layout,
// grid and title are all given.
class F2WBViewController : public F2MonSvGridViewControllerWithSort {
public:
    using F2MonSvGridViewControllerWithSort::F2MonSvGridViewControllerWithSort;
    void setupControls() override {
        addToggleGrid();
        addSettingsDialogIfOptions();
    }
    void performControllerCommandWithComponentID(const std::string& componentID, const std::string& layoutID,
                                                 const std::string& gridID, const std::string& title) override;
};

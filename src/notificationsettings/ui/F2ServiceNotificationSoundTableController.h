#pragma once

#include "src/tables/screens/F2TableViewController.h"

// Shows a sound page; its table's `willDisappear` runs when the screen is about to go.
class F2ServiceNotificationSoundTableController : public F2TableViewController {
public:
    static std::shared_ptr<F2ServiceNotificationSoundTableController> create(const std::shared_ptr<F2UserContext>& userContext,
                                                                            std::shared_ptr<F2Table> dataTable);
    using F2TableViewController::F2TableViewController;
    void viewWillDisappear(bool animated) override;
};

#pragma once

#include <memory>
#include <vector>

class F2IBCMEventModel;

// What the host of a developments panel calls on it: the host owns the coverage core, asks it
// for the developments at each refresh and hands them over; the panel fetches nothing itself.
class F2IBCMDevelopmentsPanel {
public:
    virtual ~F2IBCMDevelopmentsPanel() = default;
    // Shows the spinner while nothing is listed.
    virtual void showSpinnerIfNeeded() = 0;
    virtual void hideSpinner() = 0;
    virtual void loadData(std::vector<std::shared_ptr<const F2IBCMEventModel>> developments, bool reloadView) = 0;
};

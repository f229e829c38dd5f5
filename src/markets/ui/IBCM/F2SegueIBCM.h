#pragma once

#include <memory>

class F2Segue;

// The Monitors app's segue to the coverage dashboard: a new dashboard set or pushed as the detail
// screen.
class F2SegueIBCM {
public:
    static std::shared_ptr<F2Segue> ibcmSegue();
};

#pragma once

#include <cstdint>
#include <memory>

class F2QJLink;
class F2Segue;

// The segues of the industry-research app, all of the app "QJ". Its split stack keeps the chain of
// list screens in the master column (sector list at the root) and the module or latest analysis
// in the detail column.
class F2QJSegue {
public:
    F2QJSegue() = delete;

    static std::shared_ptr<F2Segue> segue();
    // A stack not set up yet gets the sector list and its default detail; any other keeps what it shows.
    static std::shared_ptr<F2Segue> launchSegue();
    // Back to the sector list and its default detail (the launch on a stack not set up yet).
    static std::shared_ptr<F2Segue> defaultSegue();
    // Rebuilds the master column down to the link's industry and region and shows its module.
    // Landing mode 1 pushes the module on the detail column of whatever stack runs it and leaves
    // the master column alone. A stack without a sector list shows nothing.
    static std::shared_ptr<F2Segue> segueWithLink(std::shared_ptr<F2QJLink> link, std::uint32_t landingMode);
};

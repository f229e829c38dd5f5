#pragma once

#include "platform/ui/Color.h"

// The colours and sizes of the industry-research screens. The module background is the data
// grid's own, so a grid inside a module shows no seam.
class F2QJUI {
public:
    F2QJUI() = delete;

    static platform::ui::Color colorModuleBackground();
    static constexpr double paddingBetweenElements() { return 6.0; }
    static constexpr double heightSegmentedControl() { return 30.0; }
    static constexpr double heightGridActionBar() { return 30.0; }
};

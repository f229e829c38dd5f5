#pragma once

#include "src/shell/userviews/toolbars/F2Toolbar.h"

// The phone's toolbar: the shared bar with the phone's menu button.
class F2ToolbarPhone : public F2Toolbar {
public:
    static std::shared_ptr<F2ToolbarPhone> toolbar();

    // Builds the parts (called once, by the maker).
    void setup() override;
};

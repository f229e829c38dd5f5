#pragma once

#include "src/theme/GlobalUI/F2ButtonAvenirBlack.h"

// A rounded button: the framework's rounded backgrounds (normal, and pressed for the selected
// state) stretched by 8-point caps, a white title.
class F2ButtonAvenirBlackRounded : public F2ButtonAvenirBlack {
public:
    static std::shared_ptr<F2ButtonAvenirBlackRounded> create(const platform::ui::Rect& frame = {});
    explicit F2ButtonAvenirBlackRounded(const platform::ui::Rect& frame = {});

protected:
    void setup();
};

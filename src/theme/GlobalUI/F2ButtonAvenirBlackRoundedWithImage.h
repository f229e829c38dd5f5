#pragma once

#include "src/theme/GlobalUI/F2ButtonAvenirBlackRounded.h"

// A rounded button with its image above its title, both centred across.
class F2ButtonAvenirBlackRoundedWithImage : public F2ButtonAvenirBlackRounded {
public:
    static std::shared_ptr<F2ButtonAvenirBlackRoundedWithImage> create(const platform::ui::Rect& frame = {});
    using F2ButtonAvenirBlackRounded::F2ButtonAvenirBlackRounded;

    void layoutSubviews() override;
};

#pragma once

#include <memory>
#include <vector>

#include "platform/ui/View.h"

class F2ActionSheetButton;

// The buttons of a sheet in a column: 5 points apart, 10 before a cancel button; as high as they
// are (0 without buttons).
class F2ActionSheetButtonView : public platform::ui::View {
public:
    static std::shared_ptr<F2ActionSheetButtonView> create(const std::vector<std::shared_ptr<F2ActionSheetButton>>& buttons,
                                                           double width = 320);
    using View::View;
};

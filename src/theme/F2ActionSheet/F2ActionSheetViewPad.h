#pragma once

#include "src/theme/F2ActionSheet/F2ActionSheetView.h"

// The tablet's sheet, shown in a popover: the title in AvenirLT-Heavy 18 above the buttons.
class F2ActionSheetViewPad : public F2ActionSheetView {
public:
    static std::shared_ptr<F2ActionSheetViewPad> create(const std::string& title,
                                                        const std::vector<std::shared_ptr<F2ActionSheetButton>>& buttons, double width = 320);
    using F2ActionSheetView::F2ActionSheetView;
};

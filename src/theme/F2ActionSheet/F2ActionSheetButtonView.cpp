/*
 * Stacks the controls of the given sheet buttons from top to bottom at full width, then sets its
 * own height to the end of the last one.
 */
#include "src/theme/F2ActionSheet/F2ActionSheetButtonView.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButton.h"

std::shared_ptr<F2ActionSheetButtonView> F2ActionSheetButtonView::create(const std::vector<std::shared_ptr<F2ActionSheetButton>>& buttons,
                                                                         double width) {
    auto view = std::make_shared<F2ActionSheetButtonView>(platform::ui::Rect{0, 0, width, 10});
    // Starting at -5 cancels the first gap. With 44-point controls, a normal button takes 0 to 44
    // and a cancel button after it 54 to 98.
    double y = -5;
    for (const auto& button : buttons) {
        y += 5;
        if (button->type() == F2ActionSheetButtonTypeCancel) y += 5;
        const auto& control = button->button();
        control->setFrame({0, y, width, control->frame().height()});
        control->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleBottomMargin);
        view->addSubview(control);
        y = control->frame().maxY();
    }
    // Without buttons y is still -5, which would give a negative height.
    view->setFrame({0, 0, width, std::max(y, 0.0)});
    return view;
}

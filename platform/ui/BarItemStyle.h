#pragma once

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/BarTypes.h"

namespace platform::ui {

class ActionButtonView;
class View;

// How a bar (navigation bar, toolbar) shows its bar button items: the look of an item's button and
// where an item's view sits. Main thread only.
class BarItemStyle {
public:
    BarItemStyle() = delete;

    // Styles an item's button on `bar`: the font and colour of the item's title text attributes for
    // `state`, its tint, and its background image for `state` and `metrics` (the back-button image
    // for a back button), each from the item, else from the appearance registry for the item inside
    // the bar. Then the button is sized to fit, and given `width` when that is above 0.
    static void apply(ActionButtonView& button, const BarButtonItem& item, const View& bar, BarItemState state,
                      BarMetrics metrics, bool backButton, double width);

    // Places `view` with its left edge at `x`, centred in the band of `height` from `top`: as tall
    // as its frame (as the band when its frame has no height), at most the band.
    static void place(View& view, double x, double top, double height);
};

}  // namespace platform::ui

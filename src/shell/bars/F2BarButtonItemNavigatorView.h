#pragma once

#include <memory>

#include "platform/ui/View.h"

// The newer up/down pair's view; a bar lines up its right edge less 16 points with its margin, so
// the pair reaches 16 points closer to the bar's edge.
class F2BarButtonItemNavigatorView : public platform::ui::View {
public:
    using View::View;
    static std::shared_ptr<F2BarButtonItemNavigatorView> create(const platform::ui::Rect& frame);
    platform::ui::EdgeInsets alignmentRectInsets() const override { return {0, 0, 0, 16}; }
};

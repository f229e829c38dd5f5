#pragma once

#include <memory>

#include "platform/ui/View.h"

// The newer up/down pair's view; its content sits 16 points in from its right alignment edge.
class F2BarButtonItemNavigatorView : public platform::ui::View {
public:
    using View::View;
    static std::shared_ptr<F2BarButtonItemNavigatorView> create(const platform::ui::Rect& frame);
    platform::ui::EdgeInsets alignmentRectInsets() const { return {0, 0, 0, 16}; }
};

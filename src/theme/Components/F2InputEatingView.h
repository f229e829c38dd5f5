#pragma once

#include <memory>

#include "platform/ui/View.h"

// A view that takes every touch aimed at it and does nothing with it: every point is inside it
// and every hit test answers itself, whatever its alpha.
class F2InputEatingView : public platform::ui::View {
public:
    using View::View;

    std::shared_ptr<platform::ui::View> hitTest(platform::ui::Point point, const platform::ui::Event* event) override;
    bool pointInside(platform::ui::Point point, const platform::ui::Event* event) const override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
};

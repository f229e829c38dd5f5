#pragma once

#include <memory>

#include "platform/ui/View.h"

// The phone's transparent place for toasts over the content: only touches on a toast are its
// own, the rest reach the views below.
class F2ToastArea : public platform::ui::View {
public:
    static std::shared_ptr<F2ToastArea> create(const platform::ui::Rect& frame);
    explicit F2ToastArea(const platform::ui::Rect& frame);

    bool pointInside(platform::ui::Point point, const platform::ui::Event* event) const override;
};

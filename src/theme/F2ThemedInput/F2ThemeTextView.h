#pragma once

#include <memory>

#include "platform/ui/TextView.h"

// A text view whose keyboard takes the current theme's appearance, read once when it is made.
class F2ThemeTextView : public platform::ui::TextView {
public:
    static std::shared_ptr<F2ThemeTextView> create(const platform::ui::Rect& frame = {});
    explicit F2ThemeTextView(const platform::ui::Rect& frame = {});
};

#pragma once

#include <memory>

#include "platform/ui/TextField.h"

// A text field whose keyboard takes the current theme's appearance, read once when it is made.
class F2ThemeTextField : public platform::ui::TextField {
public:
    static std::shared_ptr<F2ThemeTextField> create(const platform::ui::Rect& frame = {});
    explicit F2ThemeTextField(const platform::ui::Rect& frame = {});
};

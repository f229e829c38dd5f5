#pragma once

#include "src/theme/F2ThemedInput/F2TextFieldWithBG.h"

// The dark field: the framework's "textfield_dark.png" background, the system font at 14 points,
// text 5 points from the left.
class F2DarkTextField : public F2TextFieldWithBG {
public:
    static std::shared_ptr<F2DarkTextField> create(const platform::ui::Rect& frame = {});
    explicit F2DarkTextField(const platform::ui::Rect& frame = {});
};

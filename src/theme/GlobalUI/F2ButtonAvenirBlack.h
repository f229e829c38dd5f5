#pragma once

#include <memory>

#include "platform/ui/Button.h"

// A button whose title is in the face of `UIFontF2Theme::F2avenirBlack`, at the size the title font has
// when it is made (or the size a layout file gives it).
class F2ButtonAvenirBlack : public platform::ui::Button {
public:
    static std::shared_ptr<F2ButtonAvenirBlack> create(const platform::ui::Rect& frame = {});
    explicit F2ButtonAvenirBlack(const platform::ui::Rect& frame = {});
    // The preset face at `size` for the title (the current font where the face is missing).
    void applyPresetFont(double size);
};

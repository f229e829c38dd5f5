#pragma once

#include <memory>

#include "platform/ui/Label.h"

// A label in the face of `UIFontF2Theme::F2avenirBlack`, at the size its font has when it is made (or
// the size a layout file gives it).
class F2LabelAvenirBlack : public platform::ui::Label {
public:
    static std::shared_ptr<F2LabelAvenirBlack> create(const platform::ui::Rect& frame = {});
    explicit F2LabelAvenirBlack(const platform::ui::Rect& frame = {});
    // The preset face at `size` (the current font where the face is missing).
    void applyPresetFont(double size);
};

#pragma once

#include <memory>

#include "platform/ui/Label.h"

// A label in the face of `UIFontF2Theme::F2avenirHeavyStd`, at the size its font has when it is made (or
// the size a layout file gives it).
class F2LabelAvenirHeavy : public platform::ui::Label {
public:
    static std::shared_ptr<F2LabelAvenirHeavy> create(const platform::ui::Rect& frame = {});
    explicit F2LabelAvenirHeavy(const platform::ui::Rect& frame = {});
    // The preset face at `size` (the current font where the face is missing).
    void applyPresetFont(double size);
};

/*
 * Makes a label and replaces its initial font with the F2avenirHeavyStd face at the same size.
 */
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"

#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2LabelAvenirHeavy> F2LabelAvenirHeavy::create(const platform::ui::Rect& frame) { return std::make_shared<F2LabelAvenirHeavy>(frame); }

F2LabelAvenirHeavy::F2LabelAvenirHeavy(const platform::ui::Rect& frame) : Label(frame) { applyPresetFont(font().size); }

void F2LabelAvenirHeavy::applyPresetFont(double size) {
    // The font is set only when the lookup returned one.
    if (auto preset = UIFontF2Theme::F2avenirHeavyStd(size)) setFont(*preset);
}

/*
 * Makes a label and replaces its initial font with the F2avenirBlack face at the same size.
 */
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"

#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2LabelAvenirBlack> F2LabelAvenirBlack::create(const platform::ui::Rect& frame) { return std::make_shared<F2LabelAvenirBlack>(frame); }

F2LabelAvenirBlack::F2LabelAvenirBlack(const platform::ui::Rect& frame) : Label(frame) { applyPresetFont(font().size); }

void F2LabelAvenirBlack::applyPresetFont(double size) {
    // When no preset comes back, setFont is not called at all.
    if (auto preset = UIFontF2Theme::F2avenirBlack(size)) setFont(*preset);
}

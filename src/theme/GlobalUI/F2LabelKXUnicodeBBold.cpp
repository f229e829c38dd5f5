/*
 * Makes a label and replaces its initial font with the F2kestrolanUnicodeBBold face at the same
 * size.
 */
#include "src/theme/GlobalUI/F2LabelKXUnicodeBBold.h"

#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2LabelKXUnicodeBBold> F2LabelKXUnicodeBBold::create(const platform::ui::Rect& frame) { return std::make_shared<F2LabelKXUnicodeBBold>(frame); }

F2LabelKXUnicodeBBold::F2LabelKXUnicodeBBold(const platform::ui::Rect& frame) : Label(frame) { applyPresetFont(font().size); }

void F2LabelKXUnicodeBBold::applyPresetFont(double size) {
    // An empty lookup result must not be dereferenced, hence the test.
    if (auto preset = UIFontF2Theme::F2kestrolanUnicodeBBold(size)) setFont(*preset);
}

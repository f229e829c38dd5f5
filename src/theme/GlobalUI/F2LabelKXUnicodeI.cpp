/*
 * Makes a label and replaces its initial font with the F2kestrolanUnicodeI face at the same size.
 */
#include "src/theme/GlobalUI/F2LabelKXUnicodeI.h"

#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2LabelKXUnicodeI> F2LabelKXUnicodeI::create(const platform::ui::Rect& frame) { return std::make_shared<F2LabelKXUnicodeI>(frame); }

F2LabelKXUnicodeI::F2LabelKXUnicodeI(const platform::ui::Rect& frame) : Label(frame) { applyPresetFont(font().size); }

void F2LabelKXUnicodeI::applyPresetFont(double size) {
    // A label without the preset stays usable with its initial font.
    if (auto preset = UIFontF2Theme::F2kestrolanUnicodeI(size)) setFont(*preset);
}

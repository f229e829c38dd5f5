/*
 * Registers the theme's view classes with `LayoutFile` under the names layout files use. Each name
 * gets a factory that builds the view at a given frame. Preset labels and buttons also get a
 * "font" property, whose value is reduced to a point size by `fontSizeOf` and passed to the view's
 * `applyPresetFont`. A layout naming one of these classes therefore needs `registerAll` to have
 * run first.
 */
#include "src/theme/F2ThemeLayoutClasses.h"

#include "platform/foundation/Value.h"
#include "platform/ui/LayoutFile.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2Stepper/F2Stepper.h"
#include "src/theme/F2ThemedInput/F2DarkTextField.h"
#include "src/theme/F2ThemedInput/F2TextFieldWithBG.h"
#include "src/theme/F2ThemedInput/F2ThemeTextField.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"
#include "src/theme/GlobalUI/F2ButtonAvenirBlack.h"
#include "src/theme/GlobalUI/F2ButtonAvenirBlackRounded.h"
#include "src/theme/GlobalUI/F2ButtonAvenirBlackRoundedWithImage.h"
#include "src/theme/GlobalUI/F2ButtonAvenirHeavy.h"
#include "src/theme/GlobalUI/F2ButtonKXUnicodeBBold.h"
#include "src/theme/GlobalUI/F2ButtonKXUnicodeI.h"
#include "src/theme/GlobalUI/F2Label.h"
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"
#include "src/theme/GlobalUI/F2LabelKXUnicodeBBold.h"
#include "src/theme/GlobalUI/F2LabelKXUnicodeI.h"
#include "src/theme/GlobalUI/F2StyledLabel.h"

namespace {

using platform::ui::LayoutFile;
using platform::ui::Rect;

// The point size of a layout's font value ({"name": …, "size": n}, {"system": n}, {"boldSystem": n}).
double fontSizeOf(const platform::Value& value) {
    // Keys are tried in this order and the first number wins: {"name": "X", "size": 12} gives 12,
    // {"system": 14} gives 14. The name, and whether the font is bold, are ignored, since the
    // preset class settles the face.
    for (const char* key : {"size", "system", "boldSystem"}) {
        if (value[key].isNumber()) return value[key].doubleValue();
    }
    // A value with no numeric size is an error, not a default, and the exception leaves through
    // the property setter to its caller.
    throw std::invalid_argument("a font needs a size");
}

// `T` needs a static `create(frame)` and an `applyPresetFont` that accepts the size.
template <class T>
void registerPreset(const char* name) {
    LayoutFile::registerViewClass(name, [](const Rect& frame) { return T::create(frame); });
    LayoutFile::registerProperty(name, "font", [](platform::ui::View& view, const platform::Value& value) {
        // The unchecked cast holds because the factory registered under the same name makes a `T`.
        // Registering the property under a name whose factory builds another type would break it.
        static_cast<T&>(view).applyPresetFont(fontSizeOf(value));
    });
}

// For classes without a preset face: no "font" handler is registered here, so `T` needs just
// `create(frame)`.
template <class T>
void registerPlain(const char* name) {
    LayoutFile::registerViewClass(name, [](const Rect& frame) { return T::create(frame); });
}

}  // namespace

// The strings are what layout files refer to, so renaming a class must leave its string alone or
// change the layouts as well.
void F2ThemeLayoutClasses::registerAll() {
    registerPreset<F2LabelKXUnicodeBBold>("F2LabelKXUnicodeBBold");
    registerPreset<F2LabelKXUnicodeI>("F2LabelKXUnicodeI");
    registerPreset<F2LabelAvenirHeavy>("F2LabelAvenirHeavy");
    registerPreset<F2LabelAvenirBlack>("F2LabelAvenirBlack");
    registerPreset<F2ButtonKXUnicodeBBold>("F2ButtonKXUnicodeBBold");
    registerPreset<F2ButtonKXUnicodeI>("F2ButtonKXUnicodeI");
    registerPreset<F2ButtonAvenirHeavy>("F2ButtonAvenirHeavy");
    registerPreset<F2ButtonAvenirBlack>("F2ButtonAvenirBlack");
    registerPreset<F2ButtonAvenirBlackRounded>("F2ButtonAvenirBlackRounded");
    registerPreset<F2ButtonAvenirBlackRoundedWithImage>("F2ButtonAvenirBlackRoundedWithImage");
    registerPlain<F2Label>("F2Label");
    registerPlain<F2StyledLabel>("F2StyledLabel");
    registerPlain<F2ThemeTextField>("F2ThemeTextField");
    registerPlain<F2TextFieldWithBG>("F2TextFieldWithBG");
    registerPlain<F2DarkTextField>("F2DarkTextField");
    registerPlain<F2ThemeTextView>("F2ThemeTextView");
    registerPlain<F2Stepper>("F2Stepper");
    // A search bar from a layout file is the full-width bar.
    LayoutFile::registerViewClass("F2SearchBar", [](const Rect& frame) {
        // Registered by hand because this `create` takes a style before the frame, which
        // `registerPlain` cannot pass.
        return F2SearchBar::create(F2SearchBarStyleBar, frame);
    });
}

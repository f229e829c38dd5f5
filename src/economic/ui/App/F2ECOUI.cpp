/*
 * Supplies the colours and fonts of the economic-release screens as stateless functions that work
 * out their value at the call. The colour roles draw on a small palette of hex values, the shared
 * theme or a literal colour. The font roles ask the theme for a font that may be absent and pass
 * it through orSystem, so a caller gets a usable font in either case.
 */
#include "src/economic/ui/App/F2ECOUI.h"

#include "platform/app/Device.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/F2GlobalUIFont.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace {

// The size must repeat the size in the theme font's name or argument, because it counts only in
// the fallback: if bpr12() is empty, the label gets the system font at 12.
platform::ui::Font orSystem(const std::optional<platform::ui::Font>& font, double size) {
    return font ? *font : platform::ui::Font::systemFont(size);
}

bool onPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

}  // namespace

F2ECOUI::Color F2ECOUI::Grey2() { return UIColorF2Theme::colorWithHex(0xD8D8D8); }
// Date, ticker and country values share this grey, so a change here recolours all three.
F2ECOUI::Color F2ECOUI::Grey7() { return UIColorF2Theme::colorWithHex(0x7B7B7B); }
F2ECOUI::Color F2ECOUI::Amber() { return UIColorF2Theme::colorWithHex(0xFF9E24); }
F2ECOUI::Color F2ECOUI::numericLabelColor() { return F2GlobalUIColor::gray10(); }
F2ECOUI::Font F2ECOUI::numericLabelFont() { return orSystem(F2GlobalUIFont::ah13(), 13); }
F2ECOUI::Color F2ECOUI::numericValueLabelColor() { return F2GlobalUIColor::white(); }
F2ECOUI::Font F2ECOUI::numericValueLabelFont() { return orSystem(F2GlobalUIFont::bpr12(), 12); }
F2ECOUI::Color F2ECOUI::timeValueLabelColor() { return Amber(); }
F2ECOUI::Font F2ECOUI::timeValueLabelFont() { return orSystem(F2GlobalUIFont::ah15(), 15); }
F2ECOUI::Color F2ECOUI::dateValueLabelColor() { return Grey7(); }
F2ECOUI::Font F2ECOUI::dateValueLabelFont() { return orSystem(F2GlobalUIFont::ah15(), 15); }
F2ECOUI::Color F2ECOUI::tickerValueLabelColor() { return Grey7(); }
F2ECOUI::Font F2ECOUI::tickerValueLabelFont() { return orSystem(F2GlobalUIFont::ah14(), 14); }
F2ECOUI::Color F2ECOUI::countryValueLabelColor() { return Grey7(); }
F2ECOUI::Font F2ECOUI::countryValueLabelFont() { return orSystem(F2GlobalUIFont::ah14(), 14); }
F2ECOUI::Color F2ECOUI::eventNameLabelColor() { return Grey2(); }
F2ECOUI::Font F2ECOUI::eventNameLabelFont() { return orSystem(F2GlobalUIFont::ah15(), 15); }
F2ECOUI::Color F2ECOUI::surpriseLabelColor() { return Color::rgb(1, 0, 0); }
F2ECOUI::Font F2ECOUI::chartFont() { return orSystem(UIFontF2Theme::F2kestrolanUnicodeI(10), 10); }
// The size is chosen once and used for both the theme font and its fallback: 16 on the pad, 11 on
// other devices.
F2ECOUI::Font F2ECOUI::chartLoadingFont() {
    const double size = onPad() ? 16 : 11;
    return orSystem(UIFontF2Theme::F2avenirHeavy(size), size);
}
F2ECOUI::Font F2ECOUI::chartNoDataFont() { return orSystem(UIFontF2Theme::F2kestrolanUnicodeI(17), 17); }
F2ECOUI::Color F2ECOUI::chartBackgroundColor() { return UIColorF2Theme::F2gray1(); }
F2ECOUI::Color F2ECOUI::chartLoadingTextColor() { return Color::white(0.9, 0.9); }
F2ECOUI::Color F2ECOUI::chartNoDataTextColor() { return Color::white(0.9, 0.9); }

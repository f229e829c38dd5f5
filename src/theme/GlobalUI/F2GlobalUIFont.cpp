/*
 * Gives short names to fixed pairs of face and size. Each named entry calls one of the four
 * functions that take a size, and these ask UIFontF2Theme for the font. The optional result is
 * passed back unchanged at every step, so an entry has no substitute font of its own and the
 * caller must handle an empty one. Changing one of the four functions changes every entry of that
 * face.
 */
#include "src/theme/GlobalUI/F2GlobalUIFont.h"

#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Font;

std::optional<Font> F2GlobalUIFont::avenirBlackWithSize(double size) { return UIFontF2Theme::F2avenirBlack(size); }
// Uses F2avenirHeavy, while F2ButtonAvenirHeavy and F2LabelAvenirHeavy use F2avenirHeavyStd; a
// change to one of these sources does not reach the users of the other.
std::optional<Font> F2GlobalUIFont::avenirHeavyWithSize(double size) { return UIFontF2Theme::F2avenirHeavy(size); }
std::optional<Font> F2GlobalUIFont::avenirMediumWithSize(double size) { return UIFontF2Theme::F2avenirMedium(size); }
std::optional<Font> F2GlobalUIFont::kestrolanPropUnicodeKWithSize(double size) {
    // The one face requested by name here, with its font file passed along; the other three have
    // their own functions in UIFontF2Theme.
    return UIFontF2Theme::fontWithName("KestrolanPropUnicodeK", size, "Kestrolan-PropU_K.ttf");
}

std::optional<Font> F2GlobalUIFont::ab10() { return avenirBlackWithSize(10); }
std::optional<Font> F2GlobalUIFont::ab11() { return avenirBlackWithSize(11); }
std::optional<Font> F2GlobalUIFont::ab12() { return avenirBlackWithSize(12); }
std::optional<Font> F2GlobalUIFont::ab13() { return avenirBlackWithSize(13); }
std::optional<Font> F2GlobalUIFont::ab14() { return avenirBlackWithSize(14); }
std::optional<Font> F2GlobalUIFont::ab15() { return avenirBlackWithSize(15); }
// This family has every whole size from 9 to 18.
std::optional<Font> F2GlobalUIFont::ah9() { return avenirHeavyWithSize(9); }
std::optional<Font> F2GlobalUIFont::ah10() { return avenirHeavyWithSize(10); }
std::optional<Font> F2GlobalUIFont::ah11() { return avenirHeavyWithSize(11); }
std::optional<Font> F2GlobalUIFont::ah12() { return avenirHeavyWithSize(12); }
std::optional<Font> F2GlobalUIFont::ah13() { return avenirHeavyWithSize(13); }
std::optional<Font> F2GlobalUIFont::ah14() { return avenirHeavyWithSize(14); }
std::optional<Font> F2GlobalUIFont::ah15() { return avenirHeavyWithSize(15); }
std::optional<Font> F2GlobalUIFont::ah16() { return avenirHeavyWithSize(16); }
std::optional<Font> F2GlobalUIFont::ah17() { return avenirHeavyWithSize(17); }
std::optional<Font> F2GlobalUIFont::ah18() { return avenirHeavyWithSize(18); }
std::optional<Font> F2GlobalUIFont::am8() { return avenirMediumWithSize(8); }
std::optional<Font> F2GlobalUIFont::am9() { return avenirMediumWithSize(8); }
// There is no entry for 10, 11 or 14 in this family; other sizes can be had from
// avenirMediumWithSize.
std::optional<Font> F2GlobalUIFont::am12() { return avenirMediumWithSize(12); }
std::optional<Font> F2GlobalUIFont::am13() { return avenirMediumWithSize(13); }
std::optional<Font> F2GlobalUIFont::am15() { return avenirMediumWithSize(15); }
std::optional<Font> F2GlobalUIFont::am16() { return avenirMediumWithSize(16); }
std::optional<Font> F2GlobalUIFont::am17() { return avenirMediumWithSize(17); }
std::optional<Font> F2GlobalUIFont::bpr9() { return kestrolanPropUnicodeKWithSize(9); }
std::optional<Font> F2GlobalUIFont::bpr10() { return kestrolanPropUnicodeKWithSize(10); }
std::optional<Font> F2GlobalUIFont::bpr11() { return kestrolanPropUnicodeKWithSize(11); }
std::optional<Font> F2GlobalUIFont::bpr12() { return kestrolanPropUnicodeKWithSize(12); }
std::optional<Font> F2GlobalUIFont::bpr13() { return kestrolanPropUnicodeKWithSize(13); }
std::optional<Font> F2GlobalUIFont::bpr14() { return kestrolanPropUnicodeKWithSize(14); }
std::optional<Font> F2GlobalUIFont::bpr16() { return kestrolanPropUnicodeKWithSize(16); }
// Sizes are sparse from here on: after 16 come 21, 24, 40 and 55.
std::optional<Font> F2GlobalUIFont::bpr21() { return kestrolanPropUnicodeKWithSize(21); }
std::optional<Font> F2GlobalUIFont::bpr24() { return kestrolanPropUnicodeKWithSize(24); }
std::optional<Font> F2GlobalUIFont::bpr40() { return kestrolanPropUnicodeKWithSize(40); }
std::optional<Font> F2GlobalUIFont::bpr55() { return kestrolanPropUnicodeKWithSize(55); }

/*
 * Supplies the tablet's own colours, sizes and images through overrides; a value not overridden
 * here comes from the phone theme. The toolbar image also depends on the operating-system
 * generation.
 */
#include "src/theme/F2Theme/F2ThemePad.h"

#include "platform/ui/Image.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/theme/Categories/UIImageF2Utils.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::Color;
using platform::ui::Image;

std::shared_ptr<F2ThemePad> F2ThemePad::create() { return std::shared_ptr<F2ThemePad>(new F2ThemePad()); }

Color F2ThemePad::colorForCellStyleHeaderForColumn() const { return UIColorF2Theme::F2gray2(); }
Color F2ThemePad::bgColorForCellStyleDefault() const { return UIColorF2Theme::F2tableViewCellBackgroundColor(); }
// The `.0` keeps the division in floating point: 19 / 255.0 is about 0.075, while 19 / 255 would
// be 0.
Color F2ThemePad::colorForGridBackground() const { return Color(19 / 255.0, 19 / 255.0, 19 / 255.0); }
double F2ThemePad::imapColorScaleYOffset() const { return 5; }
double F2ThemePad::heightForDefaultViewLibCell() const { return 44; }
double F2ThemePad::leftGutterForViewLib() const { return 15; }
double F2ThemePad::maxViewLibColumn0Width() const { return 140; }

std::shared_ptr<Image> F2ThemePad::imageForHeaderBackgroundTopLeft() const {
    return UIImageF2Utils::stretchableImage(Image::named("table_header_rounded_2_1.png"), 2, 2);
}

// Major version 7 and above share the phone theme's flat image; version 6 takes the bundled tablet
// picture. Without a bundle a null image goes to the stretch helper.
std::shared_ptr<Image> F2ThemePad::imageForGlobalToolbar() const {
    if (F2DeviceSystemMajorVersion() >= 7) return flatToolbarImage();
    auto bundle = R2Ezo::bundle();
    return UIImageF2Utils::stretchableImage(bundle ? bundle->imageNamed("global_toolbar_background_pad_os6.png") : nullptr, 0, 0);
}

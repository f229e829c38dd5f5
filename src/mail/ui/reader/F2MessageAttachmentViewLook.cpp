/*
 * Dresses a caller's view as an attachment box and supplies the matching font and buttons, falling
 * back to plain values when an image, font or bundle is not found.
 */
#include "src/mail/ui/reader/F2MessageAttachmentViewLook.h"

#include <cmath>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

std::shared_ptr<ImageView> F2MessageAttachmentViewLook::applyTo(View& view) {
    const auto background = UIColorF2Theme::F2tableViewCellBackgroundColor();
    view.layer()->setCornerRadius(5);
    view.setBackgroundColor(background);
    view.setClipsToBounds(true);
    auto icon = ImageView::create(Image::named("msg_ic_attachment"));
    // A missing image still leaves an icon view with a 12 by 12 frame.
    const auto size = icon->image() ? icon->image()->size() : Size{12, 12};
    // Rounding down keeps the icon on a whole point: a 13-point icon in a 32-point box lands at 9,
    // not 9.5.
    icon->setFrame({5, std::floor((view.bounds().size.height - size.height) / 2), size.width, size.height});
    icon->setBackgroundColor(background);
    // The left margin alone is fixed, so the icon stays at the left and centred when the box is
    // resized.
    icon->setAutoresizingMask(AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleTopMargin |
                              AutoresizingMask::FlexibleBottomMargin);
    view.addSubview(icon);
    return icon;
}

Font F2MessageAttachmentViewLook::font() { return UIFontF2Theme::F2kestrolanUnicodeI(10).value_or(Font::italicSystemFont(10)); }

std::shared_ptr<Button> F2MessageAttachmentViewLook::button(const std::string& frameworkImage) {
    auto made = Button::create(ButtonType::Custom, {0, 0, 32, 32});
    // Without the bundle the button is still returned, with no image.
    if (const auto framework = platform::Bundle::main().bundleNamed("R2Ezo.bundle")) made->setImage(Image::named(frameworkImage, *framework));
    return made;
}

/*
 * Shows a resource's name with an icon chosen by its type. setType picks the image and setEnabled
 * decides whether it is seen; the two do not depend on each other, so they can be called in either
 * order. layoutSubviews places the icon first and gives the name what is left.
 */
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSResourceCell.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;
namespace U = F2Utils;

std::shared_ptr<F2EVTSResourceCell> F2EVTSResourceCell::create(const std::string& reuseIdentifier) {
    return make<F2EVTSResourceCell>(TableViewCellStyle::Default, reuseIdentifier);
}

void F2EVTSResourceCell::initialize() {
    F2TableViewCell::initialize();
    textLabel()->setTextColor(UIColorF2Theme::F2white());
    textLabel()->setBackgroundColor(Color::clear());
    if (auto font = UIFontF2Theme::F2avenirHeavy(16)) textLabel()->setFont(*font);
    cellEtchedColor = UIColorF2Theme::F2black();
}

void F2EVTSResourceCell::setEnabled(bool enabled) {
    enabled_ = enabled;
    textLabel()->setTextColor(enabled ? UIColorF2Theme::F2white() : UIColorF2Theme::F2gray3());
    // The icon is hidden, not removed, so layoutSubviews still keeps its place and the name has
    // the same width in both states.
    imageView()->setHidden(!enabled);
}

void F2EVTSResourceCell::setType(int type) {
    type_ = type;
    const char* name = type == kPressRelease ? "global_btn_pressrelease" : type == kTranscript ? "global_btn_pdftranscript" : nullptr;
    // An unknown type leaves the images as they were: setType(5) makes type() return 5, but a
    // transcript icon set earlier stays.
    if (!name) return;
    imageView()->setImage(Image::named(name));
    imageView()->setHighlightedImage(Image::named(std::string(name) + "_disabled"));
}

void F2EVTSResourceCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    auto image = imageView();
    image->sizeToFit();
    U::setRight(image.get(), bounds().width() - 10);
    U::setCenterY(image.get(), bounds().height() / 2);
    U::setLeft(textLabel().get(), 10);
    // This needs the icon's final left edge. In a row of 320 with an icon 30 wide, that edge is
    // 280 and the name gets 280 - 10 - 10 = 260.
    U::setWidth(textLabel().get(), U::left(image.get()) - U::left(textLabel().get()) - 10);
}

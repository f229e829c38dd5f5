/*
 * Builds a launcher tile and keeps its parts in step with its selected, pressed and badge states.
 * iconView creates the tile and runs build, which lays out the fixed subviews for tablet or phone;
 * the external-app mark and the badge are added when first needed. Selection changes go through
 * applySelection, which colours the background and the badge outline together. Touches drive
 * setHighlighted, and the highlight left at the end of a touch decides whether the delegate hears
 * of a press.
 */
#include "src/shell/launcher/F2LaunchIconView.h"

#include <cmath>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageLookup.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Touch.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/launcher/F2LaunchIconBadgeView.h"
#include "src/shell/launcher/F2LaunchIconViewDelegate.h"
#include "src/theme/Categories/UILabelF2Utils.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Rect;

namespace {

bool onPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

// The flat look's variants of an icon, which an app may leave out: the main set's icon serves then.
std::shared_ptr<platform::ui::Image> frameworkVariantNamed(const std::string& name) {
    // The variant is looked up in the main bundle under the framework bundle's folder name, as
    // "folder/name". A null result, from a missing bundle or a missing image, makes the callers
    // fall back to the main set.
    auto bundle = R2Ezo::bundle();
    return bundle ? platform::ui::imageNamedIfPresent(bundle->bundlePath().filename().string() + "/" + name,
                                                      platform::Bundle::main())
                  : nullptr;
}

std::shared_ptr<platform::ui::Image> frameworkImageNamed(const std::string& name) {
    auto bundle = R2Ezo::bundle();
    return bundle ? bundle->imageNamed(name) : nullptr;
}

// Fills the first placeholder with a and the next with b: "global_nav_%@_btn_%@.png" with "mail"
// and "blue" gives "global_nav_mail_btn_blue.png". A pattern with one placeholder leaves b unused.
std::string formatName(const char* pattern, const std::string& a, const std::string& b = {}) {
    std::string out = pattern;
    if (auto at = out.find("%@"); at != std::string::npos) {
        out.replace(at, 2, a);
    }
    if (auto at = out.find("%@"); at != std::string::npos) {
        out.replace(at, 2, b);
    }
    return out;
}

}  // namespace

std::shared_ptr<F2LaunchIconView> F2LaunchIconView::iconView() {
    auto icon = std::make_shared<F2LaunchIconView>();
    // The constructor leaves the subviews null, and setters such as setTitle and setSelected
    // dereference them without a check. An icon must therefore come from this factory.
    icon->build();
    return icon;
}

std::shared_ptr<platform::ui::Image> F2LaunchIconView::iconWithName(const std::string& name) {
    std::shared_ptr<platform::ui::Image> image;
    if (F2DeviceSystemMajorVersion() >= 7) {
        image = frameworkVariantNamed(formatName("global_nav_%@_btn_gray.png", name));
    }
    return image ? image : platform::ui::Image::named(formatName("global_nav_%@_btn_normal.png", name));
}

std::shared_ptr<platform::ui::Image> F2LaunchIconView::selectedIconWithName(const std::string& name, bool isSettingsIcon) {
    std::shared_ptr<platform::ui::Image> image;
    if (F2DeviceSystemMajorVersion() >= 7) {
        // Blue is for ordinary apps on a phone; the settings icon, and any icon on a tablet, gets
        // black.
        const char* colour = isSettingsIcon || onPad() ? "black" : "blue";
        image = frameworkVariantNamed(formatName("global_nav_%@_btn_%@.png", name, colour));
    }
    return image ? image : platform::ui::Image::named(formatName("global_nav_%@_btn_pressed.png", name));
}

F2LaunchIconView::F2LaunchIconView() : View(Rect{}) {}

F2LaunchIconView::~F2LaunchIconView() = default;

void F2LaunchIconView::build() {
    const bool pad = onPad();
    const int version = F2DeviceSystemMajorVersion();
    auto theme = KXTheme::theme();
    // Without a theme a phone tile falls back to black; the tablet colour does not depend on the
    // theme.
    defaultBackgroundColor_ = pad ? UIColorF2Theme::F2gray4() : (theme ? theme->generalBackgroundColor() : Color::black());
    selectedBackgroundColor_ = UIColorF2Theme::F2gray6();

    iconView_ = platform::ui::ImageView::create(Rect(0, 0, kImageSide, kImageSide));
    const platform::ui::Size size = pad ? platform::ui::Size{92, 92} : platform::ui::Size{74, 103};
    setFrame(Rect({0, 0}, size));
    auto imageFrame = iconView_->frame();
    // On a phone the image is centred vertically and rounded down to a whole point: (103 - 60) *
    // 0.5 = 21.5 gives 21. On a tablet it sits 10 from the top.
    imageFrame.origin.y = pad ? 10 : std::floor((size.height - kImageSide) * 0.5);

    backgroundView_ = platform::ui::View::create(bounds());
    backgroundView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    // Decoration only: touches anywhere on the icon, its title included, are the icon's.
    backgroundView_->setUserInteractionEnabled(false);
    addSubview(backgroundView_);

    // Centred horizontally, this gives 16 on a tablet (92 wide) and 7 on a phone (74 wide).
    imageFrame.origin.x = std::floor((size.width - kImageSide) * 0.5);
    iconView_->setFrame(imageFrame);
    iconView_->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                                   AutoresizingMask::FlexibleBottomMargin);

    // The title starts at y = 103 - 8 - 30 = 65 on a phone and at 54 on a tablet; setTitle later
    // fits its height to the text.
    titleLabel_ = platform::ui::Label::create(Rect(0, size.height - kTitleBottomInset - kTitleHeight, size.width, kTitleHeight));
    if (auto font = UIFontF2Theme::F2fontForLaunchViewIcon()) {
        titleLabel_->setFont(*font);
    }
    titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    titleLabel_->setTextColor(UIColorF2Theme::F2textColorForLaunchViewIcon());
    titleLabel_->setBackgroundColor(Color::clear());

    if (pad) {
        titleLabel_->setHighlightedTextColor(UIColorF2Theme::F2black());
        // The shadow reaches 5 points past the tile on each side, 102 by 102 in all, and goes
        // under the background so that just its rim shows.
        auto shadow = platform::ui::ImageView::create(Rect(-5, -5, size.width + 10, size.height + 10));
        if (auto image = frameworkImageNamed("shadow_square_6.png")) {
            shadow->setImage(image->stretchable({6, 6, 6, 6}));
        }
        insertSubviewBelow(shadow, backgroundView_.get());
    } else {
        titleLabel_->setHighlightedTextColor(UIColorF2Theme::F2textColorForLaunchViewIconHighlighted());
    }
    addSubview(iconView_);
    addSubview(titleLabel_);

    // Phones from version 7 on get no pressed backdrop here, so the pointer may stay null and
    // setHighlighted checks it.
    if (pad || version <= 6) {
        highlightedBackgroundView_ = platform::ui::View::create(frame());
        highlightedBackgroundView_->setBackgroundColor(UIColorF2Theme::F2backgroundColorForLaunchViewIconHighlighted());
        highlightedBackgroundView_->setHidden(true);
        if (!pad) {
            // On a phone the backdrop covers just the image's place, 60 by 58 with rounded
            // corners, instead of the whole tile.
            auto backdrop = iconView_->frame();
            backdrop.size.height -= 2;
            highlightedBackgroundView_->setFrame(backdrop);
            highlightedBackgroundView_->layer()->setCornerRadius(7);
            highlightedBackgroundView_->setClipsToBounds(true);
        }
        // The image view must already be a subview here: the backdrop goes directly beneath it,
        // above the tile's background.
        insertSubviewBelow(highlightedBackgroundView_, iconView_.get());
    }

    setBackgroundColor(Color::clear());
    setExclusiveTouch(true);
    setIsAccessibilityElement(true);
    // Paints the background for the initial unselected state, so it needs the colours and
    // backgroundView_ set above.
    applySelection();
}

std::string F2LaunchIconView::title() const { return titleLabel_->text(); }

void F2LaunchIconView::setTitle(const std::string& title) {
    titleLabel_->setText(title);
    // Fitting changes the label's height, so the label is placed again afterwards to keep its
    // bottom edge fixed.
    UILabelF2Utils::heightToFit(*titleLabel_);
    placeTitle();
    setAccessibilityLabel(title);
}

void F2LaunchIconView::placeTitle() {
    auto frame = titleLabel_->frame();
    // Anchors the title at the bottom: on a tile 103 high, a label 20 high goes to y = 75 and one
    // 30 high to y = 65.
    frame.origin.y = bounds().height() - kTitleBottomInset - frame.height();
    titleLabel_->setFrame(frame);
}

void F2LaunchIconView::setIcon(std::shared_ptr<platform::ui::Image> icon) {
    icon_ = std::move(icon);
    // While the tile is pressed the selected image is on show; the new icon is kept and appears
    // when the highlight ends.
    if (!highlighted_) {
        iconView_->setImage(icon_);
    }
}

void F2LaunchIconView::setIconSelected(std::shared_ptr<platform::ui::Image> icon) {
    iconSelected_ = std::move(icon);
    if (highlighted_) {
        iconView_->setImage(iconSelected_);
    }
}

void F2LaunchIconView::setSelected(bool selected) {
    selected_ = selected;
    applySelection();
}

void F2LaunchIconView::setDefaultBackgroundColor(Color color) {
    defaultBackgroundColor_ = color;
    applySelection();
}

void F2LaunchIconView::setSelectedBackgroundColor(Color color) {
    selectedBackgroundColor_ = color;
    applySelection();
}

void F2LaunchIconView::applySelection() {
    const Color colour = selected_ ? selectedBackgroundColor_ : defaultBackgroundColor_;
    backgroundView_->setBackgroundColor(colour);
    // The badge outline is drawn in the tile's background colour, so it has to change together
    // with the background.
    if (badgeView_) {
        badgeView_->setIconBackgroundColor(colour);
    }
}

void F2LaunchIconView::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    titleLabel_->setHighlighted(highlighted);
    if (externalAppIndicatorView_) {
        externalAppIndicatorView_->setHighlighted(highlighted);
    }
    if (badgeView_) {
        badgeView_->setHighlighted(highlighted);
    }
    iconView_->setImage(highlighted ? iconSelected_ : icon_);
    if (highlightedBackgroundView_) {
        highlightedBackgroundView_->setHidden(!highlighted);
    }
}

bool F2LaunchIconView::showExternalAppIndicator() const { return externalAppIndicatorView_ && !externalAppIndicatorView_->isHidden(); }

void F2LaunchIconView::setShowExternalAppIndicator(bool show) {
    // The mark is made on the first request to show it and merely hidden afterwards; asking to
    // hide a mark that was never made does nothing.
    if (show && !externalAppIndicatorView_) {
        const bool pad = onPad();
        auto mark = platform::ui::ImageView::create(frameworkImageNamed("ic_external_app.png"));
        mark->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleBottomMargin);
        auto frame = mark->frame();
        frame.origin.y = pad ? 6 : 30;
        // Measured from the tile's right edge: on a phone 74 wide, a mark 12 wide goes to x = 74 -
        // 16 - 12 = 46.
        frame.origin.x = bounds().width() - (pad ? 6 : 16) - frame.width();
        mark->setFrame(frame);
        const bool blue = !pad && F2DeviceSystemMajorVersion() >= 7;
        mark->setHighlightedImage(frameworkImageNamed(blue ? "ic_external_app_blue.png" : "ic_external_app_black.png"));
        // The mark may be created while the tile is pressed, so it takes over the current
        // highlight.
        mark->setHighlighted(highlighted_);
        addSubview(mark);
        externalAppIndicatorView_ = mark;
    }
    if (externalAppIndicatorView_) {
        externalAppIndicatorView_->setHidden(!show);
    }
}

void F2LaunchIconView::setIconBadgeNumber(std::uint32_t number) {
    iconBadgeNumber_ = number;
    const auto text = F2LaunchIconBadgeView::textForBadgeNumber(number);
    // A count of 0 creates no badge. If one already exists, the empty text is still passed on
    // below and hides it.
    if (text && !text->empty() && !badgeView_) {
        badgeView_ = F2LaunchIconBadgeView::badgeView();
        // A new badge has missed earlier applySelection and setHighlighted calls, so it is given
        // the current colour and highlight here.
        badgeView_->setIconBackgroundColor(backgroundView_->backgroundColor().value_or(defaultBackgroundColor_));
        badgeView_->setHighlighted(highlighted_);
        iconView_->addSubview(badgeView_);
    }
    if (!badgeView_) {
        return;
    }
    badgeView_->setText(text);
    // Sizing comes before placing because placeBadge works from the badge's width.
    badgeView_->sizeToFitText();
    placeBadge();
}

void F2LaunchIconView::placeBadge() {
    const double scale = platform::ui::Screen::main().scale();
    const double rightInset = F2DeviceSystemMajorVersion() <= 6 ? 10 : 15;
    auto frame = badgeView_->frame();
    frame.origin.y = kBadgeTop;
    // Puts the badge's centre the inset's distance left of the image's right edge, with the part
    // before the inset rounded to whole device pixels. A badge 22 wide gives 60 - 11 - 15 = 34
    // from version 7 on, or 39 with the inset of 10. Coordinates are the image view's, the badge's
    // parent.
    frame.origin.x = std::round((iconView_->bounds().width() - frame.width() * 0.5) * scale) / scale - rightInset;
    badgeView_->setFrame(frame);
}

// --- Touches.

void F2LaunchIconView::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    (void)touches;
    (void)event;
    setHighlighted(true);
}

void F2LaunchIconView::touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    (void)event;
    if (touches.empty()) {
        return;
    }
    // The highlight follows the first touch: sliding off the tile drops it and sliding back
    // restores it, so a press can be abandoned.
    setHighlighted(bounds().contains(touches.front()->locationIn(this)));
}

void F2LaunchIconView::touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    (void)touches;
    (void)event;
    setHighlighted(false);
}

void F2LaunchIconView::touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    (void)touches;
    (void)event;
    // The finger left the tile before lifting, so this is not a press.
    if (!highlighted_) {
        return;
    }
    setHighlighted(false);
    if (auto delegate = this->delegate()) {
        // The delegate may drop its last reference to the icon while handling the press; this one
        // keeps the icon alive until the call returns.
        auto keep = std::static_pointer_cast<F2LaunchIconView>(shared_from_this());
        delegate->iconPressed(*this);
    }
}

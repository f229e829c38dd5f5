/*
 * Builds each popover button by laying out real views once per state and flattening them into
 * pictures. makeButton asks makeViewForButton for the enabled and the done version; that stacks
 * the text row from labelViewForButton above the picture pair from imagesContainerForButton. One
 * table, read through lookFor, supplies the texts and image names. Nothing is kept between calls.
 * Sizes flow from the inside out: an inner view must have its final frame before the view around
 * it reads that frame.
 */
#include "src/home/ui/Appender/F2WidgetAddViewMaker.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/shell/userviews/transitions/F2ViewTransition.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Rect;

namespace {

struct ButtonLook {
    const char* text;
    const char* portrait;
    const char* landscape;
};

// Rows of the table are the kind, columns the state with done first: kind 1 with enabled false
// reads kLooks[1][0], "Saved to Home Widgets". A kind of 2 or more gives null, which the callers
// turn into an empty text or no image. The table is static, so the returned pointer stays valid.
const ButtonLook* lookFor(unsigned kind, bool enabled) {
    static constexpr ButtonLook kLooks[2][2] = {
        {{"Saved as Home Banner", "popover_ipad_banner_inactive", "popover_ipad_banner_landscape_inactive"},
         {"Make this my Home Banner", "popover_ipad_banner_active", "popover_ipad_banner_landscape_active"}},
        {{"Saved to Home Widgets", "popover_ipad_widget_inactive", "popover_ipad_widget_landscape_inactive"},
         {"Save to Home Widgets", "popover_ipad_widget_active", "popover_ipad_widget_landscape_active"}},
    };
    return kind < 2 ? &kLooks[kind][enabled ? 1 : 0] : nullptr;
}

// Null when the name or the bundle is absent, so the layout below measures images through
// imageSize instead of asking them directly.
std::shared_ptr<platform::ui::Image> bundleImage(const char* name) {
    const auto bundle = R2Ezo::bundle();
    return name && bundle ? bundle->imageNamed(name) : nullptr;
}

platform::ui::Size imageSize(const std::shared_ptr<platform::ui::Image>& image) {
    return image ? image->size() : platform::ui::Size{};
}

}  // namespace

const char* F2WidgetAddViewMaker::textForButton(unsigned kind, bool enabled) {
    const auto* look = lookFor(kind, enabled);
    return look ? look->text : "";
}

std::shared_ptr<platform::ui::Image> F2WidgetAddViewMaker::portraitImageForButton(unsigned kind, bool enabled) {
    const auto* look = lookFor(kind, enabled);
    return look ? bundleImage(look->portrait) : nullptr;
}

std::shared_ptr<platform::ui::Image> F2WidgetAddViewMaker::landscapeImageForButton(unsigned kind, bool enabled) {
    const auto* look = lookFor(kind, enabled);
    return look ? bundleImage(look->landscape) : nullptr;
}

std::shared_ptr<platform::ui::View> F2WidgetAddViewMaker::labelViewForButton(unsigned kind, bool enabled) {
    auto label = platform::ui::Label::create();
    if (auto font = UIFontF2Theme::F2avenirHeavy(16)) label->setFont(*font);
    label->setBackgroundColor(platform::ui::Color::clear());
    label->setTextColor(UIColorF2Theme::colorWithWhiteByte(enabled ? 242 : 91, 255));
    label->setText(textForButton(kind, enabled));
    // Font and text have to be set before this call, which measures the label with them; the row's
    // height and width are built on the result.
    label->sizeToFit();
    auto view = platform::ui::View::create();
    double height = label->frame().height();
    // Only the done state has the check mark, placed left of the text. The row takes the larger of
    // the two heights and both parts are centred in it: a check 20 wide and 30 high beside a label
    // 22 high gives a row of 30, the check at y 0 and the label at x 25, y 4.
    if (!enabled) {
        auto check = platform::ui::ImageView::create(bundleImage("popover_ipad_checkmark"));
        height = std::max(height, check->frame().height());
        check->setFrame(Rect(0, (height - check->frame().height()) / 2, check->frame().width(), check->frame().height()));
        auto labelFrame = label->frame();
        labelFrame.origin.x = check->frame().maxX() + 5;
        label->setFrame(labelFrame);
        view->addSubview(check);
    }
    auto labelFrame = label->frame();
    labelFrame.origin.y = (height - labelFrame.height()) / 2;
    label->setFrame(labelFrame);
    view->addSubview(label);
    // The label is the rightmost part, so its right edge is the row's width in both states, check
    // mark and gap included.
    view->setFrame(Rect(0, 0, label->frame().maxX(), height));
    return view;
}

std::shared_ptr<platform::ui::View> F2WidgetAddViewMaker::imagesContainerForButton(unsigned kind, bool enabled) {
    const auto portrait = portraitImageForButton(kind, enabled);
    const auto landscape = landscapeImageForButton(kind, enabled);
    const auto portraitSize = imageSize(portrait);
    const auto landscapeSize = imageSize(landscape);
    // Both pictures stand on a common bottom edge. A portrait of 120 by 160 and a landscape of 160
    // by 120 give height 160: the portrait sits at y 0, the landscape at x 140, y 40, and the
    // container is 300 wide.
    const double height = std::max(portraitSize.height, landscapeSize.height);
    auto view = platform::ui::View::create();
    auto portraitView = platform::ui::ImageView::create(Rect(0, height - portraitSize.height, portraitSize.width, portraitSize.height));
    portraitView->setImage(portrait);
    auto landscapeView = platform::ui::ImageView::create(
        Rect(portraitSize.width + 20, height - landscapeSize.height, landscapeSize.width, landscapeSize.height));
    landscapeView->setImage(landscape);
    view->addSubview(portraitView);
    view->addSubview(landscapeView);
    view->setFrame(Rect(0, 0, landscapeView->frame().maxX(), height));
    return view;
}

std::shared_ptr<platform::ui::View> F2WidgetAddViewMaker::makeViewForButton(unsigned kind, bool enabled) {
    // The height starts at 0 because it is known only once the text and the pictures have been
    // stacked; the last setFrame fills it in.
    auto view = platform::ui::View::create(Rect(0, 0, kButtonWidth, 0));
    view->setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
    auto label = labelViewForButton(kind, enabled);
    auto labelFrame = label->frame();
    labelFrame.origin = {(kButtonWidth - labelFrame.width()) / 2, 14};
    label->setFrame(labelFrame.integral());
    auto images = imagesContainerForButton(kind, enabled);
    auto imagesFrame = images->frame();
    // Placed from the label's frame as it stands after integral(), not from the computed origin,
    // so the pictures stay centred under the text even if the rounding moved it.
    imagesFrame.origin = {label->frame().midX() - imagesFrame.width() / 2, label->frame().maxY() + 10};
    images->setFrame(imagesFrame);
    view->addSubview(label);
    view->addSubview(images);
    // A label ending at y 36 puts pictures 160 high at y 46 to 206, and the bottom margin of 14
    // makes the view 220 high.
    view->setFrame(Rect(0, 0, kButtonWidth, images->frame().maxY() + 14));
    return view;
}

std::shared_ptr<platform::ui::Button> F2WidgetAddViewMaker::makeButton(unsigned kind) {
    auto picture = [kind](bool enabled) {
        auto view = makeViewForButton(kind, enabled);
        // The corners must be set before the view is drawn: the view is dropped when the lambda
        // returns and only its picture remains.
        view->layer()->setCornerRadius(5);
        return F2ViewTransition::imageFromView(view);
    };
    const auto enabledPicture = picture(true);
    const auto donePicture = picture(false);
    // The enabled picture alone decides the button's size; the done picture is not measured.
    auto button = platform::ui::Button::create(platform::ui::ButtonType::Custom,
                                               Rect({0, 0}, imageSize(enabledPicture)));
    button->setBackgroundImage(enabledPicture);
    button->setBackgroundImage(donePicture, platform::ui::ControlState::Disabled);
    // The text is in the pictures; the button's accessible name says it too (the screen switches it
    // to the done text when it disables the button).
    button->setAccessibilityLabel(textForButton(kind, true));
    return button;
}

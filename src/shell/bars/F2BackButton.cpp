/*
 * Builds a button from a bundle image and the theme's title look, then fits its size once. A
 * missing bundle or theme leaves out just that part of the look. layoutSubviews puts the image at
 * the left edge and gives the title the rest of the width.
 */
#include "src/shell/bars/F2BackButton.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/F2Theme/KXTheme.h"

namespace {
constexpr double kExtraWidth = 10;
constexpr double kTitleGap = 7;
}  // namespace

std::shared_ptr<F2BackButton> F2BackButton::buttonWithTitle(const std::optional<std::string>& title) {
    auto button = std::make_shared<F2BackButton>();
    if (auto bundle = R2Ezo::bundle()) {
        button->setImage(bundle->imageNamed("global_toolbar_back_normal.png"), platform::ui::ControlState::Normal);
    }
    if (auto theme = KXTheme::theme()) {
        auto normal = theme->chromeButtonTitleAttributes();
        // Kept as the mark of a styled title; without a theme it stays empty, and
        // F2BarButtonItemBack then resizes the button on a title change.
        button->titleAttributes_ = normal;
        if (normal.font) {
            button->titleLabel()->setFont(*normal.font);
        }
        if (normal.color) {
            button->setTitleColor(normal.color, platform::ui::ControlState::Normal);
        }
        button->setTitleColor(theme->chromeButtonTitleColor().withAlpha(0.4), platform::ui::ControlState::Highlighted);
    }
    button->setTitle(title.value_or(std::string{}), platform::ui::ControlState::Normal);
    // Comes last, since the fitted size depends on image, font and title.
    button->sizeToFitWithPadding();
    return button;
}

void F2BackButton::setStyledTitle(const std::string& title) { setTitle(title, platform::ui::ControlState::Normal); }

void F2BackButton::sizeToFitWithPadding() {
    // Fitting first keeps the extra width from adding up over repeated calls.
    sizeToFit();
    auto frame = this->frame();
    frame.size.width += kExtraWidth;
    setFrame(frame);
}

void F2BackButton::layoutSubviews() {
    Button::layoutSubviews();
    auto image = imageView();
    auto imageFrame = image->frame();
    imageFrame.origin.x = 0;
    image->setFrame(imageFrame);
    auto label = titleLabel();
    auto titleFrame = label->frame();
    // With an image 12 wide in a button 100 wide, the title starts at 19 and gets 81.
    titleFrame.origin.x = imageFrame.maxX() + kTitleGap;
    titleFrame.size.width = bounds().width() - titleFrame.x();
    titleFrame.origin.y = 1;
    label->setFrame(titleFrame);
}

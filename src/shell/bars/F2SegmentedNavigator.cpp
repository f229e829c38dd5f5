/*
 * Sets up a momentary segmented control with an up and a down arrow and turns its value changes
 * into calls on a weakly held delegate. Both factories construct the object first and then run
 * setup, which inserts the segments, styles them and registers the change handler. Enabling or
 * disabling a direction changes both the segment's state and its arrow picture, the latter through
 * setNavigatorImage, which labels the new picture again.
 */
#include "src/shell/bars/F2SegmentedNavigator.h"

#include "platform/ui/Image.h"
#include "platform/ui/Transaction.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/bars/F2SegmentedNavigatorDelegate.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

namespace {

std::shared_ptr<platform::ui::Image> arrowImage(std::string_view name) {
    auto bundle = R2Ezo::bundle();
    auto image = bundle ? bundle->imageNamed(name) : nullptr;
    // From major version 7 the arrow is asked to keep its own colours; otherwise it could be drawn
    // as a template in the control's tint.
    if (image && F2DeviceSystemMajorVersion() >= 7) {
        image = image->withRenderingMode(platform::ui::Image::RenderingMode::Original);
    }
    return image;
}

constexpr double kBackgroundCap = 8;

// Left and top caps of 8 points, the rest but one pixel row and column fixed as well.
std::shared_ptr<platform::ui::Image> blackBackground(std::string_view name) {
    auto bundle = R2Ezo::bundle();
    auto image = bundle ? bundle->imageNamed(name) : nullptr;
    if (!image) {
        return nullptr;
    }
    const auto size = image->size();
    // A picture 20 points wide and 30 high gets insets of 8 top, 8 left, 21 bottom and 11 right,
    // which leaves one row (30 - 8 - 21) and one column (20 - 8 - 11) to stretch. Below 9 points
    // in a direction the far inset would be negative.
    return image->stretchable({kBackgroundCap, kBackgroundCap, size.height - kBackgroundCap - 1, size.width - kBackgroundCap - 1});
}

}  // namespace

std::shared_ptr<F2SegmentedNavigator> F2SegmentedNavigator::create() {
    auto navigator = std::make_shared<F2SegmentedNavigator>();
    auto up = setAccessibilityLabelForButtonIndex(kUp, arrowImage("global_ic_arrow_up.png"));
    auto down = setAccessibilityLabelForButtonIndex(kDown, arrowImage("global_ic_arrow_dn.png"));
    navigator->setup({up, down});
    return navigator;
}

// Pictures go in as given, without labels. Position gives the meaning: the first segment acts as
// up, the second as down, and presses on further ones reach no delegate method.
std::shared_ptr<F2SegmentedNavigator> F2SegmentedNavigator::createWithItems(const std::vector<std::shared_ptr<platform::ui::Image>>& images) {
    auto navigator = std::make_shared<F2SegmentedNavigator>();
    navigator->setup(images);
    return navigator;
}

void F2SegmentedNavigator::setup(const std::vector<std::shared_ptr<platform::ui::Image>>& images) {
    for (std::size_t i = 0; i < images.size(); ++i) {
        insertSegment(images[i], i);
    }
    setSegmentedControlStyle(platform::ui::SegmentedControlStyle::Bar);
    setAutoresizesSubviews(true);
    setFrame({0, 0, 72, 30});
    // A momentary control does not keep its selection, so pressing the same arrow again counts as
    // a new change.
    setMomentary(true);
    auto normal = blackBackground("global_btn_black_8_1_8_normal.png");
    setBackgroundImage(normal, platform::ui::ControlState::Normal);
    setBackgroundImage(normal, platform::ui::ControlState::Disabled);
    setBackgroundImage(blackBackground("global_btn_black_8_1_8_selected.png"), platform::ui::ControlState::Selected);
    setDividerImage(platform::ui::Image::named("global_segmented_divider.png"), platform::ui::ControlState::Normal,
                    platform::ui::ControlState::Normal);
    setTintColor(platform::ui::Color::black());
    // shared_from_this needs an object already owned by a shared_ptr, which is why setup runs
    // after make_shared and not in a constructor. The weak pointer stops the control from keeping
    // itself alive through its own action.
    std::weak_ptr<F2SegmentedNavigator> weak = std::static_pointer_cast<F2SegmentedNavigator>(shared_from_this());
    addAction(platform::ui::ControlEvents::ValueChanged, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) {
            self->upDownChanged();
        }
    });
}

void F2SegmentedNavigator::setUpEnabled(bool enabled) {
    setSegmentEnabled(enabled, kUp);
    setNavigatorImage(arrowImage(enabled ? "global_ic_arrow_up.png" : "global_ic_arrow_disabled_up.png"), kUp);
}

void F2SegmentedNavigator::setDownEnabled(bool enabled) {
    setSegmentEnabled(enabled, kDown);
    setNavigatorImage(arrowImage(enabled ? "global_ic_arrow_dn.png" : "global_ic_arrow_disabled_dn.png"), kDown);
}

void F2SegmentedNavigator::setNavigatorImage(std::shared_ptr<platform::ui::Image> image, std::size_t index) {
    image = setAccessibilityLabelForButtonIndex(index, std::move(image));
    platform::ui::Transaction::begin();
    // Implicit animations are off for this transaction, so the arrow changes at once instead of
    // fading.
    platform::ui::Transaction::setDisableActions(true);
    // An index without a segment is ignored, but the commit below still runs and balances the
    // begin.
    if (index < numberOfSegments()) {
        setImage(std::move(image), index);
    }
    platform::ui::Transaction::commit();
}

std::shared_ptr<platform::ui::Image> F2SegmentedNavigator::setAccessibilityLabelForButtonIndex(
    std::size_t index, std::shared_ptr<platform::ui::Image> image) {
    if (!image || index > kDown) {
        return image;
    }
    return image->withAccessibilityLabel(index == kUp ? "Previous" : "Next");
}

void F2SegmentedNavigator::upDownChanged() {
    auto delegate = navigatorDelegate();
    if (!delegate) {
        return;
    }
    // The index constants are unsigned; casting them keeps the comparison signed, so a negative
    // "no selection" index matches neither branch.
    if (selectedSegmentIndex() == static_cast<long>(kUp)) {
        delegate->navigatorDidPressUp(this);
    } else if (selectedSegmentIndex() == static_cast<long>(kDown)) {
        delegate->navigatorDidPressDown(this);
    }
}

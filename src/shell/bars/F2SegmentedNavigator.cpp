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
    if (image && F2DeviceSystemMajorVersion() >= 7) {
        image = image->withRenderingMode(platform::ui::Image::RenderingMode::Original);
    }
    return image;
}

}  // namespace

std::shared_ptr<F2SegmentedNavigator> F2SegmentedNavigator::create() {
    auto navigator = std::make_shared<F2SegmentedNavigator>();
    auto up = arrowImage("global_ic_arrow_up.png");
    auto down = arrowImage("global_ic_arrow_dn.png");
    navigator->setAccessibilityLabelForButtonIndex(kUp, up);
    navigator->setAccessibilityLabelForButtonIndex(kDown, down);
    navigator->setup({up, down});
    return navigator;
}

std::shared_ptr<F2SegmentedNavigator> F2SegmentedNavigator::createWithItems(const std::vector<std::shared_ptr<platform::ui::Image>>& images) {
    auto navigator = std::make_shared<F2SegmentedNavigator>();
    navigator->setup(images);
    return navigator;
}

void F2SegmentedNavigator::setup(const std::vector<std::shared_ptr<platform::ui::Image>>& images) {
    for (std::size_t i = 0; i < images.size(); ++i) {
        insertSegment(images[i], i);
    }
    setAutoresizesSubviews(true);
    setFrame({0, 0, 72, 30});
    setMomentary(true);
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
    setAccessibilityLabelForButtonIndex(index, image);
    platform::ui::Transaction::begin();
    platform::ui::Transaction::setDisableActions(true);
    if (index < numberOfSegments()) {
        setImage(std::move(image), index);
    }
    platform::ui::Transaction::commit();
}

void F2SegmentedNavigator::setAccessibilityLabelForButtonIndex(std::size_t index, const std::shared_ptr<platform::ui::Image>& image) {
    if (!image || index > kDown) {
        return;
    }
    imageLabels_[image.get()] = index == kUp ? "Previous" : "Next";
}

std::string F2SegmentedNavigator::accessibilityLabelForImage(const platform::ui::Image* image) const {
    auto it = imageLabels_.find(image);
    return it == imageLabels_.end() ? std::string{} : it->second;
}

void F2SegmentedNavigator::upDownChanged() {
    auto delegate = navigatorDelegate();
    if (!delegate) {
        return;
    }
    if (selectedSegmentIndex() == static_cast<long>(kUp)) {
        delegate->navigatorDidPressUp(this);
    } else if (selectedSegmentIndex() == static_cast<long>(kDown)) {
        delegate->navigatorDidPressDown(this);
    }
}

/*
 * Creates bordered text items whose tap runs either a given action or a stored block. Block items
 * route the tap through runBlock, which reads the block at that moment, so setActionBlock can
 * replace it later. The blue look comes from background images before system version 7 and from
 * title colours from 7 on.
 */
#include "src/shell/bars/F2BarButtonItem.h"

#include "platform/ui/Image.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

namespace {

constexpr double kBlueCap = 8;

std::shared_ptr<platform::ui::Image> stretchableFrameworkImage(std::string_view name) {
    auto bundle = R2Ezo::bundle();
    auto image = bundle ? bundle->imageNamed(name) : nullptr;
    if (!image) {
        return nullptr;
    }
    // The insets leave a single point to stretch in each direction: an image 20 wide and 30 high
    // gets 8 left and 11 right, 8 top and 21 bottom.
    const auto size = image->size();
    return image->stretchable({kBlueCap, kBlueCap, size.height - kBlueCap - 1, size.width - kBlueCap - 1});
}

}  // namespace

std::shared_ptr<F2BarButtonItem> F2BarButtonItem::make(const std::string& title) {
    auto item = std::make_shared<F2BarButtonItem>();
    item->setTitle(title);
    item->setStyle(platform::ui::BarButtonItemStyle::Bordered);
    return item;
}

std::shared_ptr<F2BarButtonItem> F2BarButtonItem::blueButtonWithTitle(const std::string& title, Action action) {
    auto item = make(title);
    item->setAction(std::move(action));
    item->styleBlue();
    return item;
}

std::shared_ptr<F2BarButtonItem> F2BarButtonItem::blueButtonWithTitleBlock(const std::string& title, Block block) {
    // The empty action is replaced by runBlockOnTap below.
    auto item = blueButtonWithTitle(title, {});
    item->actionBlock_ = std::move(block);
    item->runBlockOnTap();
    return item;
}

std::shared_ptr<F2BarButtonItem> F2BarButtonItem::buttonWithTitle(const std::string& title, Block block) {
    auto item = make(title);
    item->actionBlock_ = std::move(block);
    item->runBlockOnTap();
    return item;
}

void F2BarButtonItem::runBlockOnTap() {
    // The item holds this action, so a strong pointer to itself would form a cycle and the item
    // would never be freed.
    std::weak_ptr<F2BarButtonItem> weak = std::static_pointer_cast<F2BarButtonItem>(shared_from_this());
    setAction([weak](platform::ui::BarButtonItem& sender) {
        if (auto self = weak.lock()) {
            self->runBlock(sender);
        }
    });
}

void F2BarButtonItem::runBlock(platform::ui::BarButtonItem& sender) {
    if (actionBlock_) {
        // Runs a copy, because the block may call setActionBlock and so replace itself while
        // running.
        auto block = actionBlock_;
        block(sender);
    }
}

void F2BarButtonItem::styleBlue() {
    if (F2DeviceSystemMajorVersion() < 7) {
        setBackgroundImage(stretchableFrameworkImage("global_btn_blue_os6_normal.png"), platform::ui::BarItemState::Normal);
        setBackgroundImage(stretchableFrameworkImage("global_btn_blue_os6_pressed.png"), platform::ui::BarItemState::Highlighted);
        setBackgroundImage(stretchableFrameworkImage("global_btn_blue__os6_disabled.png"), platform::ui::BarItemState::Disabled);
        return;
    }
    auto theme = KXTheme::theme();
    // Without a theme the item keeps its plain bordered look.
    if (!theme) {
        return;
    }
    auto normal = theme->chromeButtonTitleAttributes();
    // Changes the local attributes only, so other buttons keep the theme's colour.
    normal.color = UIColorF2Theme::F2blue4();
    setTitleTextAttributes(normal, platform::ui::BarItemState::Normal);
    setTitleTextAttributes(theme->chromeButtonTitleDisabledAttributes(), platform::ui::BarItemState::Disabled);
}

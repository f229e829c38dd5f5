/*
 * Sets up the grid of a launcher page and swaps its icon views whenever the page is filled again.
 */
#include "src/shell/userviews/launcher/F2LaunchViewPage.h"

#include "platform/ui/Layer.h"
#include "src/shell/launcher/F2LaunchIconView.h"

std::shared_ptr<F2LaunchViewPage> F2LaunchViewPage::create(const platform::ui::Rect& frame, std::string reuseIdentifier) {
    auto page = std::make_shared<F2LaunchViewPage>(frame, std::move(reuseIdentifier));
    page->setLayout(Grid);
    page->setMargin({kMargin, kMargin, kMargin, kMargin});
    page->setItemPadding({0, 0, 0, 0});
    page->setGridCellSize({kCellWidth, kCellHeight});
    return page;
}

void F2LaunchViewPage::setIcons(const std::vector<std::shared_ptr<F2LaunchIconView>>& icons, bool animated) {
    (void)animated;
    // The same icon views in the same order need no work.
    if (icons == m_icons) return;
    removeIconsFromView();
    m_icons = icons;
    addIconsToView();
    setNeedsLayout();
}

void F2LaunchViewPage::addIconsToView() {
    for (const auto& icon : m_icons) {
        icon->layer()->removeAllAnimations();
        addSubview(icon);
    }
}

void F2LaunchViewPage::removeIconsFromView() {
    for (const auto& icon : m_icons) {
        // An icon view may have been added to another page since; it has one superview, so only
        // icons still on this page are taken out.
        if (icon->superview().get() == this) icon->removeFromSuperview();
    }
}

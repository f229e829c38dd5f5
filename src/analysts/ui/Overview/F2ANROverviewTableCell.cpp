/*
 * Hosts one overview panel inside a table cell. The owner screen holds the panel as a child
 * controller while the cell holds only its view, so reloading has to undo both links before making
 * new ones.
 */
#include "src/analysts/ui/Overview/F2ANROverviewTableCell.h"

#include "platform/ui/View.h"
#include "src/analysts/ui/Overview/F2ANROverviewViewControllerPhone.h"
#include "src/shell/F2ViewController/F2ViewController.h"

std::shared_ptr<F2ANROverviewTableCell> F2ANROverviewTableCell::initWithOwner(const std::shared_ptr<F2ViewController>& owner,
                                                                              const std::string& reuseIdentifier) {
    auto cell = make<F2ANROverviewTableCell>(platform::ui::TableViewCellStyle::Default, reuseIdentifier);
    cell->owner_ = owner;
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    return cell;
}

void F2ANROverviewTableCell::reloadWithUserContext(const std::shared_ptr<F2UserContext>& userContext, const std::string& ticker,
                                                   const std::string& security) {
    if (auto old = overview_.lock()) {
        // Checks for a loaded view first, since asking for it would build one merely to remove it.
        if (old->isViewLoaded()) old->view()->removeFromSuperview();
        old->removeFromParentViewController();
    }
    auto panel = F2ANROverviewViewControllerPhone::initWithTicker(ticker, userContext, security);
    // This reference is weak: until the owner adopts the panel below, the local pointer is what
    // keeps it alive.
    overview_ = panel;
    panel->view()->setFrame(contentView()->bounds());
    panel->view()->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    if (auto parent = owner_.lock()) parent->addChildViewController(panel);
    contentView()->addSubview(panel->view());
}

void F2ANROverviewTableCell::launchANR() {
    // Does nothing before the first reload or once the panel is gone.
    if (auto panel = overview_.lock()) panel->presentLandingViewController();
}

void F2ANROverviewTableCell::ANROverviewViewControllerNeedsFullscreenViewController(
    const std::shared_ptr<platform::ui::ViewController>& controller) {
    const auto parent = owner_.lock();
    if (!parent || !controller) return;
    parent->addChildViewController(controller);
    // Uses the owner's bounds, not the cell's, because the screen must cover the whole quote and
    // not just this row.
    controller->view()->setFrame(parent->view()->bounds());
    parent->view()->addSubview(controller->view());
}

/*
 * Wraps a tablet sheet view in a view controller. The sheet is built first because its finished
 * bounds give both the controller's view frame and the preferred content size, which the platform
 * presenter uses for its popover.
 */
#include "src/theme/F2ActionSheet/F2ActionSheetViewController.h"

#include "src/theme/F2ActionSheet/F2ActionSheetViewPad.h"

std::shared_ptr<F2ActionSheetViewController> F2ActionSheetViewController::controllerWithTitle(
    const std::string& title, const std::vector<std::shared_ptr<F2ActionSheetButton>>& buttons) {
    auto controller = std::make_shared<F2ActionSheetViewController>();
    controller->setTitle(title);
    controller->m_sheetView = F2ActionSheetViewPad::create(title, buttons);
    controller->view()->setFrame(controller->m_sheetView->bounds());
    controller->setPreferredContentSize(controller->m_sheetView->bounds().size);
    controller->view()->addSubview(controller->m_sheetView);
    return controller;
}

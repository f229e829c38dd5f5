/*
 * Shows the support contacts by filling one grid view from a bundled list and keeping it in step
 * with the screen's life. The grid is created when the view loads, reloaded at each appearance and
 * dropped on unload, so supportView_ is null outside that span. Rotation callbacks run the base
 * class first and then pass the grid to a shared helper.
 */
#include "src/info/ui/F2InfoCustSupportViewController.h"

#include "platform/app/Device.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/info/ui/F2CustomerSupportRotation.h"
#include "src/info/ui/F2CustomerSupportView.h"

using namespace platform::ui;

std::shared_ptr<F2InfoCustSupportViewController> F2InfoCustSupportViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2InfoCustSupportViewController>(userContext);
}

F2InfoCustSupportViewController::F2InfoCustSupportViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {
    setTitle(KXCustomLocalizedStringWithTable("Assistance", {}, "Info customer support view title"));
}

F2InfoCustSupportViewController::~F2InfoCustSupportViewController() = default;

void F2InfoCustSupportViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // The grid takes its column count and cell width before the contact list is loaded, and joins
    // the view only once it is filled.
    supportView_ = F2CustomerSupportView::create(view()->bounds(), userContext());
    supportView_->setColumns(1);
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) supportView_->setCellWidth(540);
    supportView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    supportView_->loadDataFromPListWithName(kContactsPList);
    view()->addSubview(supportView_);
}

void F2InfoCustSupportViewController::viewDidUnload() {
    // Releases the grid here; a later viewDidLoad builds a new one from the list.
    supportView_.reset();
    F2ViewController::viewDidUnload();
}

void F2InfoCustSupportViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // The check covers an appearance without a loaded grid, as after an unload.
    if (supportView_) supportView_->reloadView();
}

void F2InfoCustSupportViewController::willRotateToInterfaceOrientation(InterfaceOrientation orientation, double duration) {
    F2ViewController::willRotateToInterfaceOrientation(orientation, duration);
    F2CustomerSupportRotation::willRotate(supportView_, duration);
}

void F2InfoCustSupportViewController::didRotateFromInterfaceOrientation(InterfaceOrientation fromOrientation) {
    F2ViewController::didRotateFromInterfaceOrientation(fromOrientation);
    F2CustomerSupportRotation::didRotate(supportView_);
}

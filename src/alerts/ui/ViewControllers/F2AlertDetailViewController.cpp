/*
 * Steps the data source to the next or previous alert when the navigator is pressed, and decides
 * whether the source's current alert deserves a screen. The source is held weakly, so a press
 * after it has gone moves nothing.
 */
#include "src/alerts/ui/ViewControllers/F2AlertDetailViewController.h"

#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/ui/ViewControllers/F2ACDetailViewDatasource.h"
#include "src/shell/bars/F2BarButtonItemNavigator.h"

F2AlertDetailViewController::F2AlertDetailViewController(const std::shared_ptr<F2UserContext>& userContext) : F2ViewController(userContext) {}

bool F2AlertDetailViewController::hasAlertToShow(const std::shared_ptr<F2ACDetailViewDatasource>& datasource) {
    const auto* alert = datasource ? datasource->alert() : nullptr;
    // A null check is not enough: for a row that no longer exists the alert list hands out the
    // address of the invalid alert, not null.
    return alert && !alert->IsSameTarvoQEntry(DurirUzidido::DataLayer::Alert::InvalidAlert());
}

void F2AlertDetailViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    updateNavigationControl();
}

void F2AlertDetailViewController::navigatorDidPressUp(F2SegmentedNavigator*) {
    if (auto source = datasource()) source->gotoNext();
    updateNavigationControl();
}

void F2AlertDetailViewController::navigatorDidPressDown(F2SegmentedNavigator*) {
    if (auto source = datasource()) source->gotoPrev();
    updateNavigationControl();
}

void F2AlertDetailViewController::updateNavigationControl() {
    const auto source = datasource();
    if (!m_itemNavigator || !source) return;
    m_itemNavigator->setUpEnabled(source->hasNext());
    m_itemNavigator->setDownEnabled(source->hasPrev());
}

/*
 * Embeds the detail screen that the data source makes for its current alert, and points the bar
 * items at whatever alert that screen shows. populateWithDetailViewController is the hub: it runs
 * on load, after each page step, and again when an awaited alert has arrived, and it either embeds
 * the screen or starts a spinner. m_populated records that a screen is embedded; it has to be
 * cleared before the next one can go in, as page() does. The data source and the delegate are held
 * weakly, so their absence is handled wherever they are used.
 */
#include "src/alerts/ui/ViewControllers/F2AlertDetailContainer.h"

#include <cstring>

#include "platform/app/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/alerts/ui/ViewControllers/F2ACDetailViewDatasource.h"
#include "src/alerts/ui/ViewControllers/F2AlertDetailViewController.h"
#include "src/alerts/ui/Views/F2ACItemHelper.h"
#include "src/alerts/ui/Wrappers/F2AlertWrapper.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2AppStackItem/F2NavigationItemAdditions.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/bars/F2BarButtonItemNavigator.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"

using namespace platform::ui;

std::shared_ptr<F2AlertDetailContainer> F2AlertDetailContainer::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2AlertDetailContainer>(userContext);
}

F2AlertDetailContainer::F2AlertDetailContainer(const std::shared_ptr<F2UserContext>& userContext) : F2ViewController(userContext) {}

F2AlertDetailContainer::~F2AlertDetailContainer() {
    // The items live in the container's own stack item, which goes with it; only the phone's
    // delegate hears of the closing (the tablet closes through "Done").
    if (!F2ACUI::isPad()) {
        // The container is already being destroyed here, so self() must not be called and the
        // delegate gets no pointer back to it.
        if (auto owner = delegate()) owner->dismissed();
    }
}

std::shared_ptr<F2AlertDetailContainer> F2AlertDetailContainer::self() {
    return std::static_pointer_cast<F2AlertDetailContainer>(shared_from_this());
}

void F2AlertDetailContainer::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // The weak pointer keeps the button's block from owning the container, whose navigation item
    // in turn holds the button.
    std::weak_ptr<F2AlertDetailContainer> weak = self();
    if (F2ACUI::isPad()) {
        auto done = F2BarButtonItem::blueButtonWithTitleBlock("Done", [weak](BarButtonItem&) {
            auto container = weak.lock();
            if (!container) return;
            if (auto owner = container->delegate()) owner->requestDismiss(*container);
        });
        F2NavigationItemAdditions::f2AddLeftBarButtonItem(*navigationItem(), done);
    }
    // The navigator is made here but joins the bar in viewWillAppear, and there only if
    // m_showNavigation was set.
    m_itemNavigator = F2BarButtonItemNavigator::navigatorItemWithDelegate(std::static_pointer_cast<F2SegmentedNavigatorDelegate>(self()));
    setTitle("Details");
    // The data source must be set before the view loads for the screen to appear at once;
    // otherwise the spinner runs until this is called again.
    populateWithDetailViewController();
}

void F2AlertDetailContainer::populateWithDetailViewController() {
    // A repeated call while a screen is embedded changes nothing, so callers need not check first.
    if (m_populated) return;
    const auto source = datasource();
    const auto detail = source ? source->detailViewController() : nullptr;
    if (detail) {
        detail->view()->setFrame(view()->bounds());
        // The child is registered, its view added, and then it is told of the move; page() takes
        // these steps back in mirror order.
        addChildViewController(detail);
        view()->addSubview(detail->view());
        detail->view()->setFrame(view()->bounds());
        detail->didMoveToParentViewController(self());
        m_populated = true;
        // Dropping the pointer matters as well as hiding the view: showError places its notice by
        // the spinner only while one exists.
        if (m_spinner) {
            m_spinner->stopAnimating();
            m_spinner->removeFromSuperview();
            m_spinner.reset();
        }
        // The star item stands for the whole toolbar. The items survive paging, so they are built
        // once and merely brought up to date below.
        if (!starControl()) createToolbarItems();
        const auto me = std::static_pointer_cast<ViewController>(self());
        std::weak_ptr<F2AlertDetailContainer> weak = self();
        // The calendar item follows the alert: paging from an economic alert to a news one removes
        // it, and paging back adds it again.
        if (isEcoEvent()) {
            if (!addToCalendarControl()) {
                m_addToCalendarControl = F2Selectable(F2ACItemHelper::addAddToCalendarItemToViewController(me, weak, [weak](Control& sender, const Event*) {
                    if (auto container = weak.lock()) container->addToCalendar(sender.shared_from_this());
                }));
            }
        } else if (auto item = addToCalendarControl()) {
            F2ACItemHelper::removeItemFromViewController(me, item);
            m_addToCalendarControl.reset();
        }
        // Re-read on each population, because the same star item served the previous alert.
        const auto* alert = source->alert();
        m_starControl.setSelected(alert && alert->IsStarred());
        // The data source's alert() is const, so the alert to be marked as read comes from the
        // screen's wrapper.
        if (const auto wrapper = detail->alertView()) {
            if (auto* shown = wrapper->mutableAlert()) source->setInteractedForAlert(*shown);
        }
        return;
    }
    // Reached with no data source or no screen yet. A spinner left from an earlier call is used
    // again.
    if (!m_spinner) {
        m_spinner = ActivityIndicatorView::create(ActivityIndicatorViewStyle::White);
        view()->addSubview(m_spinner);
    }
    const auto parent = parentViewController();
    // On the tablet the spinner sits at the middle of the parent, converted to this view's
    // coordinates. Otherwise it is raised by the navigation bar's height: with a centre at 240 and
    // a bar of 44 it lands at 196.
    if (F2ACUI::isPad() && parent) {
        m_spinner->setCenter(parent->view()->convertPoint(parent->view()->bounds().center(), view().get()));
    } else {
        m_spinner->setCenter(view()->bounds().center());
        if (auto navigation = navigationController()) {
            F2Utils::setCenterY(m_spinner.get(), F2Utils::centerY(m_spinner.get()) - navigation->navigationBar()->frame().size.height);
        }
    }
    view()->bringSubviewToFront(m_spinner.get());
    m_spinner->startAnimating();
}

void F2AlertDetailContainer::showError(const std::string&) {
    if (!m_informationLabel) {
        m_informationLabel = F2LabelAvenirHeavy::create(Rect{0, 0, view()->bounds().size.width, 80});
        m_informationLabel->setNumberOfLines(0);
        m_informationLabel->setBackgroundColor(Color::clear());
        m_informationLabel->setTextColor(F2ACUI::generalNoticeColor());
        m_informationLabel->setTextAlignment(TextAlignment::Center);
        m_informationLabel->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
        view()->addSubview(m_informationLabel);
    }
    // Without a spinner the notice takes the middle of the screen.
    m_informationLabel->setCenter(m_spinner ? m_spinner->center() : view()->bounds().center());
    m_informationLabel->setText(kFailureText);
    // The spinner goes after the label has taken over its centre, not before.
    if (m_spinner) {
        m_spinner->stopAnimating();
        m_spinner->removeFromSuperview();
        m_spinner.reset();
    }
    view()->bringSubviewToFront(m_informationLabel.get());
}

// Swaps the embedded screen for the neighbour's. The old screen must be fetched and detached
// before the data source moves on, because moving makes the source forget it.
void F2AlertDetailContainer::page(bool up) {
    if (!m_populated) return;
    const auto source = datasource();
    if (!source) return;
    if (auto detail = source->detailViewController()) {
        detail->willMoveToParentViewController(nullptr);
        detail->view()->removeFromSuperview();
        detail->removeFromParentViewController();
    }
    // Without this the call to populateWithDetailViewController below would return at once and
    // leave the view empty.
    m_populated = false;
    if (up) {
        source->gotoNext();
    } else {
        source->gotoPrev();
    }
    // Both arrows stay off for kNavigatorDelay, so quick taps cannot page again before the new
    // screen is in place. The strong pointer keeps the container alive until the delayed update
    // has run.
    disableNavigationControl();
    populateWithDetailViewController();
    auto strong = self();
    platform::RunLoop::main().performAfter(kNavigatorDelay, [strong] { strong->updateNavigationControl(); });
}

void F2AlertDetailContainer::navigatorDidPressUp(F2SegmentedNavigator*) { page(true); }
void F2AlertDetailContainer::navigatorDidPressDown(F2SegmentedNavigator*) { page(false); }

void F2AlertDetailContainer::disableNavigationControl() {
    if (!m_itemNavigator) return;
    m_itemNavigator->setUpEnabled(false);
    m_itemNavigator->setDownEnabled(false);
}

// Up goes with hasNext and down with hasPrev, the same pairing that page() uses.
void F2AlertDetailContainer::updateNavigationControl() {
    const auto source = datasource();
    if (!m_itemNavigator || !source) return;
    m_itemNavigator->setUpEnabled(source->hasNext());
    m_itemNavigator->setDownEnabled(source->hasPrev());
}

// Resets the controller's items before adding Share and Star. Add to Calendar is left to
// populateWithDetailViewController, since it depends on the alert.
void F2AlertDetailContainer::createToolbarItems() {
    const auto me = std::static_pointer_cast<ViewController>(self());
    std::weak_ptr<F2AlertDetailContainer> weak = self();
    F2ACItemHelper::resetAllItemsForViewController(me);
    m_shareControl = F2Selectable(F2ACItemHelper::addShareItemToViewController(me, weak, [weak](Control& sender, const Event*) {
        if (auto container = weak.lock()) container->share(sender.shared_from_this());
    }));
    m_starControl = F2Selectable(F2ACItemHelper::addStarItemToViewController(me, weak, [weak](Control& sender, const Event*) {
        if (auto container = weak.lock()) container->star(sender.shared_from_this());
    }));
}

// Once the three holders are empty, starControl() is null and the next population builds the
// toolbar anew.
void F2AlertDetailContainer::removeToolbarItems() {
    const auto me = std::static_pointer_cast<ViewController>(self());
    for (const auto& item : {starControl(), shareControl(), addToCalendarControl()}) {
        if (item) F2ACItemHelper::removeItemFromViewController(me, item);
    }
    m_starControl.reset();
    m_shareControl.reset();
    m_addToCalendarControl.reset();
}

bool F2AlertDetailContainer::isEcoEvent() {
    const auto source = datasource();
    const auto* alert = source ? source->alert() : nullptr;
    // rfind with position 0 can match at the start alone, so this is a prefix test: "ECO12"
    // passes, "XECO1" does not.
    return alert && alert->GetAlertId().rfind("ECO", 0) == 0;
}

void F2AlertDetailContainer::share(const std::shared_ptr<platform::Object>& sender) {
    const auto source = datasource();
    const auto detail = source ? source->detailViewController() : nullptr;
    if (const auto wrapper = detail ? detail->alertView() : nullptr) wrapper->share(sender, detail, userContext());
}

// Toggles through the data source, shows the state it returns, and passes that on so the list can
// update its row. A non-null alert implies a non-null source, hence the single check.
void F2AlertDetailContainer::star(const std::shared_ptr<platform::Object>&) {
    const auto source = datasource();
    const auto detail = source ? source->detailViewController() : nullptr;
    const auto wrapper = detail ? detail->alertView() : nullptr;
    auto* alert = wrapper ? wrapper->mutableAlert() : nullptr;
    if (!alert) return;
    const bool starred = source->toggleStarForAlert(*alert);
    m_starControl.setSelected(starred);
    if (auto owner = delegate()) owner->setStarred(m_starControl ? m_starControl.isSelected() : starred);
}

void F2AlertDetailContainer::addToCalendar(const std::shared_ptr<platform::Object>& sender) {
    if (auto owner = delegate()) owner->addToCalendar(sender);
}

void F2AlertDetailContainer::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // Added on each appearance and taken off in viewDidDisappear; the two must stay paired.
    if (m_showNavigation && m_itemNavigator) F2NavigationItemAdditions::f2AddRightBarButtonItem(*navigationItem(), m_itemNavigator);
    updateNavigationControl();
}

void F2AlertDetailContainer::viewDidDisappear(bool animated) {
    F2ViewController::viewDidDisappear(animated);
    if (m_itemNavigator) F2NavigationItemAdditions::f2RemoveRightBarButtonItem(*navigationItem(), m_itemNavigator);
}

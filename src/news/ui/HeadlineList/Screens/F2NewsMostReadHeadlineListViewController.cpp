/*
 * Shows the most read stories of a chosen time range and lets the user switch ranges. m_timeRange
 * drives the title, the list id and the request, so it changes through setTimeRange alone. A pick
 * in the range screen comes back through didSelectItem, which empties the list, requests the new
 * range and closes the picker. Replies go through updateHeadlineList to the base class and then on
 * to the widget data.
 */
#include "src/news/ui/HeadlineList/Screens/F2NewsMostReadHeadlineListViewController.h"

#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Headlines/F2NewsArrayHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsMostReadHeadlineList.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2AppStackItem/F2NavigationItemAdditions.h"
#include "src/shell/popover/F2PopoverController.h"

std::shared_ptr<F2NewsMostReadHeadlineListViewController> F2NewsMostReadHeadlineListViewController::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsNode> node, MostReadNewsTimeRange timeRange) {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        return std::make_shared<F2NewsMostReadHeadlineListViewControllerPad>(userContext, std::move(provider), std::move(node),
                                                                            timeRange);
    return std::make_shared<F2NewsMostReadHeadlineListViewControllerPhone>(userContext, std::move(provider), std::move(node),
                                                                          timeRange);
}

F2NewsMostReadHeadlineListViewController::F2NewsMostReadHeadlineListViewController(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsNode> node, MostReadNewsTimeRange timeRange)
    : F2NewsHeadlineListViewController(userContext, std::move(node), std::move(provider)) {
    setTimeRange(timeRange);
    useDeviceForm();
}

// Stops a request that would otherwise run on for a screen that is gone; its callbacks hold the
// controller weakly and would drop the reply anyway.
F2NewsMostReadHeadlineListViewController::~F2NewsMostReadHeadlineListViewController() {
    if (m_refreshTask) m_refreshTask->cancel();
}

// Sets the range and title together but fetches nothing; use requestHeadlinesForTimeRange to load
// as well. A range without a text of its own still gets a title, as the lookup has a fallback.
void F2NewsMostReadHeadlineListViewController::setTimeRange(MostReadNewsTimeRange range) {
    m_timeRange = range;
    setTitle("Most Read (" + F2NewsMostReadHeadlineList::stringFromMostReadNewsTimeRange(range).value_or("") + ")");
}

// The id follows the current range, so it is different after a switch and should not be kept by
// callers across one.
platform::Value F2NewsMostReadHeadlineListViewController::articleListId() const {
    return F2NewsArticleListId::F2ArticleListIdForMostReadTimeRange(m_timeRange);
}

void F2NewsMostReadHeadlineListViewController::loadView() {
    F2NewsHeadlineListViewController::loadView();
    stackItem()->setHidesMasterViewWhenNotRoot(false);
    // The button is held by the controller and its handler leads back to the controller; a strong
    // capture would be a cycle that keeps both alive.
    std::weak_ptr<F2NewsMostReadHeadlineListViewController> weak = sharedAs<F2NewsMostReadHeadlineListViewController>();
    m_rangeButton = platform::ui::BarButtonItem::create("Range", platform::ui::BarButtonItemStyle::Plain,
                                                        [weak](platform::ui::BarButtonItem&) {
                                                            if (auto self = weak.lock()) self->didTapRange();
                                                        });
    F2NavigationItemAdditions::f2AddRightBarButtonItem(*navigationItem(), m_rangeButton);
}

// The navigation item outlives the view: the next loadView adds a fresh "Range" button, so the old
// one goes with the view it was made for.
void F2NewsMostReadHeadlineListViewController::viewDidUnload() {
    F2NewsHeadlineListViewController::viewDidUnload();
    if (m_rangeButton) F2NavigationItemAdditions::f2RemoveRightBarButtonItem(*navigationItem(), m_rangeButton);
    m_rangeButton.reset();
}

void F2NewsMostReadHeadlineListViewController::requestHeadlinesCached(bool cached) {
    requestHeadlinesForTimeRange(m_timeRange, cached);
}

// With range 1 shown and its request pending, asking for 1 again stops at the pending check, while
// asking for another range cancels first and goes on to a new request. This relies on a cancelled
// task no longer being pending. The title changes even when no provider is there to fetch.
void F2NewsMostReadHeadlineListViewController::requestHeadlinesForTimeRange(MostReadNewsTimeRange range, bool cached) {
    // A reply of the old range must never reach the list of the new one.
    if (range != m_timeRange && m_refreshTask) m_refreshTask->cancel();
    // Must follow the comparison above, which needs the old range still in m_timeRange.
    setTimeRange(range);
    if (m_refreshTask && m_refreshTask->isPending()) return;
    if (!newsProvider()) return;
    didBeginRefreshingList();
    std::weak_ptr<F2NewsMostReadHeadlineListViewController> weak = sharedAs<F2NewsMostReadHeadlineListViewController>();
    m_refreshTask = newsProvider()->getHeadlineListForMostReadTimeRange(
        range, !cached,
        [weak](const std::shared_ptr<F2NewsMostReadHeadlineList>& list, bool, platform::Date date) {
            auto self = weak.lock();
            if (!self) return;
            self->updateHeadlineList(list, date);
            self->didSucceedRefreshingList();
            // The widget follows the range shown.
            self->updateWidgetData();
        },
        [weak](const platform::Error& error) {
            if (auto self = weak.lock()) self->didFailRefreshingListWithError(error);
        });
}

// This overload hides the base method of the same name, so calls to the base version have to be
// qualified. A null list becomes an empty one, and the fetch date is reported once the stories are
// in place.
void F2NewsMostReadHeadlineListViewController::updateHeadlineList(const std::shared_ptr<F2NewsMostReadHeadlineList>& list,
                                                                  platform::Date fetchedDate) {
    F2NewsHeadlineListViewController::updateHeadlineList(
        F2NewsArrayHeadlineList::create(list ? list->articleInfoList() : F2NewsHeadlineList::ArticleInfos{}));
    refreshCompleted(fetchedDate);
}

// Hands the base a null list, unlike the empty list of a reply without stories, and redraws so
// that rows of the old range do not linger under the new title.
void F2NewsMostReadHeadlineListViewController::resetHeadlines() {
    F2NewsHeadlineListViewController::updateHeadlineList(nullptr);
    updateTable();
}

void F2NewsMostReadHeadlineListViewController::didTapRange() {
    auto picker = F2NewsMostReadTimeViewController::create(userContext());
    picker->setCurrentTimePeriod(m_timeRange);
    picker->setDelegate(sharedAs<F2NewsMostReadHeadlineListViewController>());
    // Held weakly, as the popover or navigation controller owns the picker; didSelectItem uses it
    // to see whether the picker is still presented.
    m_picker = picker;
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        auto popover = F2PopoverController::create(picker, nullptr, m_rangeButton, {}, 1u << 0);
        popover->presentAnimated(true);
        return;
    }
    auto navigation = platform::ui::NavigationController::create(picker);
    navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::FormSheet);
    // The navigation controller owns the picker, whose navigation item owns this button; a strong
    // capture in the handler would close the circle and leak the sheet.
    std::weak_ptr<platform::ui::NavigationController> weakNavigation = navigation;
    picker->navigationItem()->setLeftBarButtonItem(platform::ui::BarButtonItem::create(
        "Cancel", platform::ui::BarButtonItemStyle::Plain, [weakNavigation](platform::ui::BarButtonItem&) {
            if (auto nav = weakNavigation.lock()) nav->dismissViewController(true);
        }));
    presentViewController(navigation, true);
}

// Picking the range already shown also empties the list; a request still pending for it is left to
// fill the list again, otherwise a new unforced one starts.
void F2NewsMostReadHeadlineListViewController::didSelectItem(MostReadNewsTimeRange range) {
    resetHeadlines();
    requestHeadlinesForTimeRange(range, true);
    // On the tablet the picker sits in a popover, on the phone in a presented sheet. Both are
    // tried, and each step is skipped when there is nothing to close.
    if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
    if (auto picker = m_picker.lock(); picker && picker->presentingViewController()) dismissViewController(true);
}

/*
 * Fetches the sort items from the provider and turns them into a table in which a tap is passed on
 * to the delegate. viewDidLoad puts up the loading overlay and starts the first request, and
 * refresh starts later ones. Each answer either replaces the table and hides the overlay, or shows
 * an error on that same overlay. The screen neither closes itself nor changes its selected item
 * after a choice; both are left to the delegate.
 */
#include "src/news/ui/HeadlineList/Pickers/F2NewsSortItemsViewController.h"

#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/ui/Slots/F2NewsSearchFilterFactorySlot.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/core/ListItem/F2ListItem.h"

using namespace platform::ui;

F2NewsSortItemsViewController::F2NewsSortItemsViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                             std::shared_ptr<F2NewsProvider> provider,
                                                             std::shared_ptr<F2ListItem> selectedSortItem)
    : F2TableViewController(userContext, nullptr, 1), m_provider(std::move(provider)), m_selectedSortItem(std::move(selectedSortItem)) {
    setTitle(kTitle);
}

F2NewsSortItemsViewController::~F2NewsSortItemsViewController() {
    // The callbacks hold the screen weakly, so this only stops work whose answer nobody would
    // receive.
    if (m_task) m_task->cancel();
}

void F2NewsSortItemsViewController::viewDidLoad() {
    F2TableViewController::viewDidLoad();
    // A width set before loading is kept, and kPopoverWidth is used only when there is none. The
    // height is provisional until the rows are known.
    const double width = preferredContentSize().width > 0 ? preferredContentSize().width : kPopoverWidth;
    setPreferredContentSize(Size{width, kPopoverHeight});
    // The overlay is created before the request so that an early failure already has a place to
    // show its text.
    m_loadingView = F2ModalLoadingView::modalLoadingViewFromNib();
    m_loadingView->showLoadingInView(view(), "Loading...", F2ModalLoadingView::defaultOverlayAlpha(), true, {});
    requestSortItemsForced(false);
}

void F2NewsSortItemsViewController::refresh(bool force) {
    F2TableViewController::refresh(force);
    requestSortItemsForced(force);
}

void F2NewsSortItemsViewController::requestSortItemsForced(bool force) {
    if (!m_provider) return;
    std::weak_ptr<F2NewsSortItemsViewController> weak = sharedAs<F2NewsSortItemsViewController>();
    m_task = m_provider->getSortItemsForced(
        force,
        [weak](const std::vector<std::shared_ptr<F2ListItem>>& items, bool) {
            auto self = weak.lock();
            if (self) self->updateWithSortItems(items);
        },
        [weak](const platform::Error&) {
            auto self = weak.lock();
            if (self && self->m_loadingView) {
                // After an earlier success the overlay may have left the view. It is put back
                // first, without a loading text, so that the error of a failed refresh can be
                // seen.
                if (!self->m_loadingView->superview() && self->view())
                    self->m_loadingView->showLoadingInView(self->view(), "", F2ModalLoadingView::defaultOverlayAlpha(), false, {});
                self->m_loadingView->hideLoadingAndShowError(kFailureText);
            }
        });
}

void F2NewsSortItemsViewController::updateWithSortItems(const std::vector<std::shared_ptr<F2ListItem>>& sortItems) {
    auto table = constructTableForSortItems(sortItems, m_selectedSortItem);
    if (!table) {
        // The filter tables come with the news search; without them there is nothing to choose from.
        if (m_loadingView) {
            if (!m_loadingView->superview() && view())
                m_loadingView->showLoadingInView(view(), "", F2ModalLoadingView::defaultOverlayAlpha(), false, {});
            m_loadingView->hideLoadingAndShowError(F2NewsSearchFilterFactorySlot::kNotAvailable);
        }
        return;
    }
    // The overlay object is kept after hiding, since a later failed refresh uses it again.
    if (m_loadingView) m_loadingView->hideLoadingAnimated(true);
    setDataTable(table);
    reloadData();
    if (tableView()) {
        // The layout has to run before contentSize is read, or the height could still be that of
        // the previous rows. The popover then takes the height of its content in place of
        // kPopoverHeight.
        tableView()->layoutIfNeeded();
        setPreferredContentSize(Size{preferredContentSize().width, tableView()->contentSize().height});
    }
}

std::shared_ptr<F2Table> F2NewsSortItemsViewController::constructTableForSortItems(const std::vector<std::shared_ptr<F2ListItem>>& sortItems,
                                                                                    const std::shared_ptr<F2ListItem>& selectedItem) {
    // These parameters are made fresh for each table and only carry the selected item, which tells
    // the filter table which row to mark. No search is started with them.
    auto parameters = F2NewsSearchParameters::createWithDefaultNewsSearchParameters();
    parameters->setSort(selectedItem);
    std::weak_ptr<F2NewsSortItemsViewController> weak = sharedAs<F2NewsSortItemsViewController>();
    return F2NewsSearchFilterFactorySlot::tableWithTitle("", sortItems, "sort", parameters,
                                                        {[weak](const std::shared_ptr<F2ListItem>& item) {
                                                            auto self = weak.lock();
                                                            if (!self) return;
                                                            if (auto listener = self->delegate())
                                                                listener->sortItemsViewControllerDidSelectSortItem(*self, item);
                                                        }});
}

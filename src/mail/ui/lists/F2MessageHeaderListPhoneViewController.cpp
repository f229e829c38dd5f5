/*
 * Puts the bars inside the table as heads of its rows and keeps the toolbar toggle, the filter bar
 * and the stored preference in step. The flag for the filter bar is loaded from the settings when
 * the views are made and on each appearance, changed in memory by the toggle, and written back
 * when the screen goes away. The link to the reader lives just long enough on the way back to
 * flash the row last read.
 */
#include "src/mail/ui/lists/F2MessageHeaderListPhoneViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Settings/F2MessageServiceSettingsModel.h"
#include "src/mail/ui/lists/F2MessageListHooks.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"

using namespace platform::ui;

namespace {

std::shared_ptr<F2MessageServiceSettingsModel> phoneListSettings(const std::shared_ptr<F2UserContext>& context) {
    // A missing context or service gives null settings; callers then keep the flag they have.
    const auto service = context ? context->messageService() : nullptr;
    return service ? service->settings() : nullptr;
}

}  // namespace

void F2MessageHeaderListPhoneViewController::initialiseSearchAndFilterViews() {
    F2MessageHeaderListViewController::initialiseSearchAndFilterViews();
    // The handlers hold the controller weakly because it owns the items that hold them; a strong
    // pointer would form a cycle and keep both alive.
    std::weak_ptr<F2MessageHeaderListPhoneViewController> weak =
        std::static_pointer_cast<F2MessageHeaderListPhoneViewController>(shared_from_this());
    m_composeItem = F2ActionItemF2Toolbar::composeItemTarget(weak, [weak](Control&, const Event*) {
        if (auto self = weak.lock()) self->composePressed();
    });
    F2AppStackItem::BarItems items{BarButtonItem::createWithCustomView(m_composeItem)};
    if (filterView()) {
        // Read before the toggle is made, so that the button and the bar start in the same state.
        if (const auto settings = phoneListSettings(userContext())) showsFilterBar_ = settings->showFilterBar();
        m_filterItem = F2ActionItemF2Toolbar::filterItemTarget(weak, [weak](Control&, const Event*) {
            if (auto self = weak.lock()) self->filterAction();
        });
        m_filterItem->setSelected(showsFilterBar_);
        items.push_back(BarButtonItem::createWithCustomView(m_filterItem));
    }
    if (auto item = stackItem()) item->setToolbarItems(items);
    configureSearchAndFilterViews();
}

void F2MessageHeaderListPhoneViewController::configureSearchAndFilterViews(bool animated) {
    if (!tableView()) return;
    // The bars head the rows: the search bar on top (held there while searching), the filter bar
    // under it while asked for, and always during a search.
    tableView()->setSearchBarView(searchBar());
    tableView()->setFilterBarView(filterView());
    tableView()->setSearchBarViewLocked(searching());
    // With the toggle off, a search still shows the bar, and the end of the search hides it again.
    // Without a filter view it counts as hidden.
    tableView()->setFilterBarViewHidden(!(filterView() && (showsFilterBar_ || searching())), animated);
}

void F2MessageHeaderListPhoneViewController::configureSearchAndFilterViewsAnimated(bool animated) {
    // The base knows nothing of bars inside the table, so they are set here; it then handles the
    // navigation bar, cancel button, overlay and edit toolbar.
    configureSearchAndFilterViews(animated);
    F2MessageHeaderListViewController::configureSearchAndFilterViewsAnimated(animated);
}

void F2MessageHeaderListPhoneViewController::filterAction() {
    if (!filterView()) return;
    showsFilterBar_ = !showsFilterBar_;
    if (m_filterItem) m_filterItem->setSelected(showsFilterBar_);
    if (!showsFilterBar_) {
        // A hidden bar filters nothing.
        filterView()->setCurrentFilter(0);
        // The reset takes the same callback as a tap on the filter bar, so the list gets to know
        // of it.
        didTapFilterControlView(*filterView());
    }
    configureSearchAndFilterViews();
}

void F2MessageHeaderListPhoneViewController::composePressed() {
    const auto& hooks = F2MessageListHooks::shared();
    if (!hooks.newMailSegue) {
        F2MessageListHooks::showNotAvailable();
        return;
    }
    hooks.newMailSegue(std::static_pointer_cast<ViewController>(shared_from_this()), std::nullopt);
}

void F2MessageHeaderListPhoneViewController::viewWillAppear(bool animated) {
    F2MessageHeaderListViewController::viewWillAppear(animated);
    // Without a link to the reader, as on a first appearance, there is no row to flash and no
    // reload.
    if (const auto selection = messageSelection(); animated && selection && tableView()) {
        tableView()->reloadData();
        // The rows are made now, so that the row chosen below has a cell to light up and fade.
        tableView()->layoutIfNeeded();
        const auto index = selection->indexForSelectedMessage();
        if (index != F2MessageSelectionProtocol::kNotFound && list() && index < list()->windowLength()) {
            // Selected without animation and deselected with it: the row is lit at once and then
            // fades.
            tableView()->selectRow(IndexPath::forRow(index, messageSection()), false, TableViewScrollPosition::None);
            if (const auto selected = tableView()->indexPathForSelectedRow()) tableView()->deselectRow(*selected, true);
        }
    }
    if (const auto settings = phoneListSettings(userContext()); settings && filterView()) {
        // Read again because another list of the same user may have stored a different choice
        // while this one was covered.
        showsFilterBar_ = settings->showFilterBar();
        if (m_filterItem) m_filterItem->setSelected(showsFilterBar_);
        configureSearchAndFilterViews();
    }
}

void F2MessageHeaderListPhoneViewController::viewDidAppear(bool animated) {
    F2MessageHeaderListViewController::viewDidAppear(animated);
    // Cleared only now, because viewWillAppear still needs the selection to find the row.
    setMessageSelection(nullptr);
}

void F2MessageHeaderListPhoneViewController::viewWillDisappear(bool animated) {
    F2MessageHeaderListViewController::viewWillDisappear(animated);
    // A list without a filter bar must not store its flag, or its default of false would overwrite
    // the user's choice.
    if (const auto settings = phoneListSettings(userContext()); settings && filterView()) settings->setShowFilterBar(showsFilterBar_);
}

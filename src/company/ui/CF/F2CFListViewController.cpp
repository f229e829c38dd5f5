/*
 * Shows filings as a paged list that can be narrowed by keyword, date and form. parameters_ holds
 * the criteria; the search bar, the pills and the filter dialog change it and then call
 * refreshDocumentList, which fetches the first page. When the row after the last filing is asked
 * for, cellForRow queues loadMore, which appends the next page to model_. A reload raises
 * generation_, and callbacks begun under an older number drop their result. A tapped filing goes
 * to F2CFDocumentLauncherUtility.
 */
#include "src/company/ui/CF/F2CFListViewController.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "src/company/API/F2CFDocumentListRequester.h"
#include "src/company/ui/CF/F2CFApp.h"
#include "src/company/ui/CF/F2CFDocumentCell.h"
#include "src/company/ui/CF/F2CFDocumentLauncherUtility.h"
#include "src/company/ui/CF/F2CFUI.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableMultiSelectSection.h"
#include "src/tables/F2Table/F2TableSingleSelectSection.h"
#include "src/tables/F2TableView/F2SearchTableView.h"
#include "src/tables/F2TableViewCells/F2LoadingCell.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2SearchPill/F2SearchPillView.h"
#include "src/theme/core/F2SearchPill/F2SearchPillItem.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"

using namespace platform::ui;

namespace {

// Chooses between popover and sheet for the filter dialog, and keeps the pad out of the navigation
// bar and frame changes of search mode.
bool onPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

// The phone's search layout moves in step with the navigation bar that hides or comes back.
void animateSearchLayout(const std::function<void()>& layout) {
    // BeginFromCurrentState lets a cancel during the opening animation turn back from where the
    // frames are, without a jump.
    View::animate(NavigationController::kHideShowBarDuration, 0,
                  ViewAnimationOptions::BeginFromCurrentState | ViewAnimationOptions::CurveLinear, layout);
}

// The titles double as keys: updateCriteriaView puts them on the pills, and
// searchPillViewDidRemoveItem compares them to find the criterion to drop.
constexpr const char* kKeywordPill = "KEYWORD";
constexpr const char* kDatePill = "DATE";
constexpr const char* kFormPill = "FORM";
constexpr int kFormSheetStyle = 3;

}  // namespace

std::shared_ptr<F2CFListViewController> F2CFListViewController::create(const std::shared_ptr<F2UserContext>& userContext,
                                                                       std::shared_ptr<F2CFProvider> provider,
                                                                       const F2CFDocumentListParameters& parameters) {
    return std::make_shared<F2CFListViewController>(userContext, std::move(provider), parameters);
}

F2CFListViewController::F2CFListViewController(const std::shared_ptr<F2UserContext>& userContext,
                                               std::shared_ptr<F2CFProvider> provider, const F2CFDocumentListParameters& parameters)
    : F2ViewController(userContext), provider_(std::move(provider)), parameters_(parameters) {
    // The caller's offset and page size are replaced, so parameters taken from elsewhere, such as
    // a widget, bring just their criteria.
    parameters_.pageOffset = 0;
    parameters_.pageSize = F2CFApp::numberOfDocumentsInList();
    setTitle(kTitle);
    // Made before the view, so that loadView and endSearchMode can use it without a null test.
    searchBar_ = F2MessageSearchBarView::control();
    if (const auto& bar = searchBar_->searchBar()) bar->setPlaceholderText(kPlaceholder);
}

F2CFListViewController::~F2CFListViewController() = default;

// Follows the pills, not parameters_, so it is current only after updateCriteriaView. A date
// filter of AllDates has no pill and does not count by itself.
bool F2CFListViewController::hasRefinedSearch() const { return pillView_ && !pillView_->criteriaItems().empty(); }

void F2CFListViewController::loadView() {
    F2ViewController::loadView();
    auto self = std::static_pointer_cast<F2CFListViewController>(shared_from_this());
    auto root = view();
    const Rect bounds = root->bounds();
    // Added before the table and so lies beneath it. The table covers it until
    // searchBarShouldBeginEditing moves the table down by the band's 20.
    statusbarUnderView_ = View::create({0, 0, bounds.width(), 20});
    statusbarUnderView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    statusbarUnderView_->setBackgroundColor(searchBar_->backgroundColor().value_or(Color::black()));
    root->addSubview(statusbarUnderView_);

    tableView_ = F2SearchTableView::create(bounds);
    tableView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    tableView_->setDelegate(std::static_pointer_cast<F2SearchTableViewDelegate>(self));
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    tableView_->setBackgroundColor(F2CFUI::documentListCellBackgroundColor());
    tableView_->cellBackgroundColor = F2CFUI::documentListCellBackgroundColor();
    tableView_->cellEtchedColor = F2CFUI::documentListCellEtchedColor();
    tableView_->setSeparatorColor(F2CFUI::documentListCellSeparatorColor());
    root->addSubview(tableView_);

    modalLoadingView_ = F2ModalLoadingView::modalLoadingViewFromNib();

    searchBar_->setFrame({0, 0, bounds.width(), F2MessageSearchBarView::height()});
    searchBar_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    searchBar_->setDelegate(std::static_pointer_cast<F2MessageSearchBarViewDelegate>(self));

    // Starts with no height; searchPillViewDidChangeHeight enlarges the table's header once the
    // pills need room.
    pillView_ = F2SearchPillView::create({0, F2MessageSearchBarView::height(), bounds.width(), 0});
    pillView_->setDelegate(std::static_pointer_cast<F2SearchPillViewDelegate>(self));
    tableView_->setSearchBarView(searchBar_);
    tableView_->setFilterBarView(pillView_);
    tableView_->setFilterBarViewHidden(true);

    // The screen owns the button, so a strong capture in the button's block would keep the screen
    // alive.
    std::weak_ptr<F2CFListViewController> weak = self;
    filterButtonItem_ = F2BarButtonItem::buttonWithTitle("Filter", [weak](BarButtonItem&) {
        if (auto screen = weak.lock()) screen->showFilterDialog();
    });
    navigationItem()->setRightBarButtonItem(filterButtonItem_);
    // Needs pillView_, so it comes after the views are built. Criteria given to the constructor
    // appear as pills before the first answer arrives.
    updateCriteriaView();
}

void F2CFListViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    refreshDocumentList(false);
}

void F2CFListViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // Clears the highlight that didSelect leaves on the row when a filing opens, once the user
    // comes back.
    if (tableView_)
        if (auto selected = tableView_->indexPathForSelectedRow()) tableView_->deselectRow(*selected, animated);
}

void F2CFListViewController::refresh(bool byUser) { refreshDocumentList(byUser); }

void F2CFListViewController::refreshDocumentList(bool force) {
    // A newer reload replaces the one under way: the list must match the criteria shown.
    if (refreshTask_ && refreshTask_->isPending()) refreshTask_->cancel();
    // Raised on each reload, with or without a pending task, so that a loadMore under way is
    // outdated as well. If a page was requested under 3 and a reload makes it 4, the late page
    // fails the comparison and is dropped.
    const std::uint64_t generation = ++generation_;
    // The isViewLoaded test keeps a reload on a screen not yet loaded from asking for view().
    if (modalLoadingView_ && isViewLoaded()) modalLoadingView_->showLoadingInView(view(), kLoadingText, 0.65, true, {});
    // loadMore leaves its own offset behind in parameters_; without this reset a reload would
    // start in the middle of the list.
    parameters_.pageOffset = 0;
    // With no provider the list is emptied without an alert. generation_ is already raised, so an
    // older answer cannot fill it again.
    if (!provider_) {
        model_ = F2CFDocumentFlatModel();
        if (modalLoadingView_) modalLoadingView_->hideLoadingAnimated(true);
        if (tableView_) tableView_->reloadData();
        return;
    }
    std::weak_ptr<F2CFListViewController> weak = std::static_pointer_cast<F2CFListViewController>(shared_from_this());
    refreshTask_ = provider_->getDocumentListForParameters(
        parameters_, force,
        [weak, generation](const std::vector<F2CFDocument>& documents, bool, platform::Date) {
            auto self = weak.lock();
            if (!self || self->generation_ != generation) return;
            self->model_ = F2CFDocumentFlatModel(documents);
            // A full page is taken to mean that more may follow. With a page size of 20, an answer
            // of 20 turns the loading row on and one of 12 turns it off. A list of exactly 20
            // costs one more request, whose empty page ends the paging. Set after the assignment
            // above, which replaces the whole model.
            self->model_.setHasMore(documents.size() == self->parameters_.pageSize);
            self->didSucceedRefreshingList();
            if (self->tableView_) {
                // Without pills the list scrolls up by the height of the search bar, which hides
                // the bar above the first filing. With pills it stays at 0, so the criteria remain
                // in view.
                const double top = self->hasRefinedSearch() ? 0 : F2MessageSearchBarView::height();
                self->tableView_->setContentOffset({0, top}, true);
            }
        },
        [weak, generation](const platform::Error& error) {
            auto self = weak.lock();
            if (!self || self->generation_ != generation) return;
            // The old rows belong to earlier criteria, so a failed reload empties the list instead
            // of keeping them.
            self->model_ = F2CFDocumentFlatModel();
            self->didFailRefreshingListWithError(error);
        });
}

void F2CFListViewController::loadMore(bool force) {
    // The table can ask for the loading row several times while a page is on its way, and each
    // time a call is queued; the extra calls end here.
    if (loadMoreTask_ && loadMoreTask_->isPending()) return;
    if (!provider_) return;
    // Read but not raised: a further page extends the current list and must not outdate it.
    const std::uint64_t generation = generation_;
    // The offset counts documents, not pages: with 40 filings shown, the next page starts at 40.
    parameters_.pageOffset = static_cast<std::uint32_t>(model_.totalNumberOfItems());
    std::weak_ptr<F2CFListViewController> weak = std::static_pointer_cast<F2CFListViewController>(shared_from_this());
    loadMoreTask_ = provider_->getDocumentListForParameters(
        parameters_, force,
        [weak, generation](const std::vector<F2CFDocument>& documents, bool, platform::Date) {
            auto self = weak.lock();
            // A page of the list before a reload does not belong to the list shown now.
            if (!self || self->generation_ != generation) return;
            self->model_.addDocuments(documents);
            // Judged by the size of this page, not by the total in the model.
            self->model_.setHasMore(documents.size() == self->parameters_.pageSize);
            self->didSucceedRefreshingList();
        },
        [weak, generation](const platform::Error& error) {
            auto self = weak.lock();
            if (!self || self->generation_ != generation) return;
            // Takes the loading row away before the table reloads. If it stayed, drawing it would
            // request the page again, and a lasting failure would repeat with an alert each time.
            // The filings already loaded remain.
            self->model_.setHasMore(false);
            self->didFailRefreshingListWithError(error);
        });
}

void F2CFListViewController::showAlert(const std::string& message) {
    auto alert = F2AlertView::alertViewWithTitle(kTitle, message);
    alert->addButtonWithTitle("Close", {});
    alert->show();
}

void F2CFListViewController::didSucceedRefreshingList() {
    if (modalLoadingView_) modalLoadingView_->hideLoadingAnimated(true);
    // Looks at the whole model because further pages come through here too: an empty last page
    // raises no alert when earlier pages brought filings.
    if (model_.totalNumberOfItems() == 0) showAlert(kNoDocuments);
    if (tableView_) tableView_->reloadData();
}

// Callers settle model_ first, since reloadData reads it. The user sees a fixed text, and the
// error's own description goes to the log.
void F2CFListViewController::didFailRefreshingListWithError(const platform::Error& error) {
    if (modalLoadingView_) modalLoadingView_->hideLoadingAnimated(true);
    showAlert(kFailed);
    if (tableView_) tableView_->reloadData();
    KXLOG_WARN(KXConsoleCategory::CF, "Error:%@", error.localizedDescription());
}

std::size_t F2CFListViewController::numberOfRows(TableView&, std::size_t) {
    // The extra row stands for the page still to come: 40 filings with more to follow give 41
    // rows, and row 40 has no document.
    return model_.totalNumberOfItems() + (model_.hasMore() ? 1 : 0);
}

std::shared_ptr<TableViewCell> F2CFListViewController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    const auto* document = model_.itemAtRow(indexPath.row());
    // No document means the loading row. Asking for this cell is what triggers the next page, so
    // no scroll position has to be watched.
    if (!document) {
        auto cell = F2LoadingCell::loadingCellWithTableView(tableView);
        cell->setMode(F2LoadingCell::kModeLoading);
        // After the table took the cell: the guard of the next page keeps it to one fetch.
        std::weak_ptr<F2CFListViewController> weak = std::static_pointer_cast<F2CFListViewController>(shared_from_this());
        platform::dispatch::Queue::main()->async([weak] {
            if (auto self = weak.lock()) self->loadMore(true);
        });
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<F2CFDocumentCell>(tableView.dequeueReusableCell(F2CFDocumentCell::kReuseIdentifier));
    if (!cell) cell = F2CFDocumentCell::create();
    // A reused cell keeps the state of its last row, so each value is set again, the disabled look
    // included.
    cell->setFormTypeText(document->formType);
    cell->setSourceText(document->reportingEntity);
    cell->setUploadDate(document->uploadDate);
    cell->setPeriodDate(document->periodDate);
    cell->setFileSizeInBytes(document->sizeInBytes);
    cell->setHasUpdates(document->hasRedLine);
    cell->setHasExtraPDF(document->hasExtraPdfTranscript);
    // Matches didSelect, which refuses documents that cannot be opened.
    cell->setDisabled(!document->canBeOpened());
    return cell;
}

std::optional<double> F2CFListViewController::heightForRow(TableView&, const IndexPath&) { return kRowHeight; }

void F2CFListViewController::didSelect(TableView& tableView, const IndexPath& indexPath) {
    const auto* document = model_.itemAtRow(indexPath.row());
    if (!document || !document->docId || !document->canBeOpened()) {
        tableView.deselectRow(indexPath, true);
        return;
    }
    std::weak_ptr<F2CFListViewController> weak = std::static_pointer_cast<F2CFListViewController>(shared_from_this());
    auto launcher = F2CFDocumentLauncherUtility::create(std::static_pointer_cast<ViewController>(shared_from_this()));
    // Handles just the cancelled choice; when a filing opens, viewWillAppear removes the highlight
    // on return.
    launcher->launchDocumentViewerForCFDocument(*document, tableView.cellForRow(indexPath), [weak, indexPath] {
        if (auto self = weak.lock())
            if (self->tableView_) self->tableView_->deselectRow(indexPath, true);
    });
}

// Enters search mode. endSearchMode takes back the overlay, the Cancel button and, off the pad,
// the hidden navigation bar and the table's frame, so a step added here needs its counterpart
// there.
bool F2CFListViewController::searchBarShouldBeginEditing(F2SearchBar& searchBar) {
    if (tableView_) tableView_->setShowDisableOverlay(true, true);
    if (!onPad())
        if (auto item = stackItem()) item->setHidesNavigationBar(true);
    searchBar.setShowCancelButton(true, true);
    if (!onPad() && tableView_ && statusbarUnderView_) {
        auto table = tableView_;
        auto band = statusbarUnderView_;
        auto root = view();
        animateSearchLayout([table, band, root] {
            // The bounds are read when the layout runs, not when it is prepared. With a height of
            // 568 the table starts at 20 and is 548 high, leaving the top to the band.
            const Rect bounds = root->bounds();
            band->setFrame({0, 0, bounds.width(), 20});
            table->setFrame({0, 20, bounds.width(), bounds.height() - 20});
        });
    }
    return true;
}

// Runs after a submitted search as well as after a cancel, and clears the text, so a caller that
// needs the words must read them first.
void F2CFListViewController::endSearchMode() {
    if (tableView_) tableView_->setShowDisableOverlay(false, true);
    if (const auto& bar = searchBar_->searchBar()) {
        bar->resignFirstResponder();
        bar->setText("");
        bar->setShowCancelButton(false, true);
    }
    if (!onPad())
        if (auto item = stackItem()) item->setHidesNavigationBar(false);
    if (!onPad() && tableView_ && isViewLoaded()) {
        auto table = tableView_;
        auto root = view();
        // Just the table moves back; at full height it covers the band again.
        animateSearchLayout([table, root] { table->setFrame(root->bounds()); });
    }
}

void F2CFListViewController::searchBarCancelButtonClicked(F2SearchBar&) { endSearchMode(); }
void F2CFListViewController::searchTableViewDidTapDisableOverlay(F2SearchTableView&) { endSearchMode(); }

void F2CFListViewController::searchBarSearchButtonClicked(F2SearchBar& searchBar) {
    // Searches add up: after "merger" and then "debt" both words are in force. value_or supplies
    // an empty list for the first one.
    auto words = parameters_.keywords.value_or(std::vector<std::string>{});
    words.push_back(searchBar.text());
    parameters_.keywords = std::move(words);
    endSearchMode();
    // Comes before the reload because the answer's scroll position depends on whether there are
    // pills.
    updateCriteriaView();
    refreshDocumentList(false);
}

// Rebuilds the pills from parameters_ as a whole, in the order keywords, date, forms. Before
// loadView there is nothing to fill, and loadView makes the call itself.
void F2CFListViewController::updateCriteriaView() {
    if (!pillView_) return;
    F2SearchPillView::Items items;
    // The word serves as the item's name, by which searchPillViewDidRemoveItem finds it again.
    for (const auto& word : parameters_.keywords.value_or(std::vector<std::string>{}))
        items.push_back(F2SearchPillItem::searchPillItemWithTitle(kKeywordPill, F2ListItem::itemWithName(word, word)));
    // AllDates narrows nothing, so it gets no pill.
    if (parameters_.dateFilter && parameters_.dateFilter->filterType() != F2CFDateFilter::AllDates)
        items.push_back(F2SearchPillItem::searchPillItemWithTitle(kDatePill, parameters_.dateFilter->listItem()));
    if (parameters_.formFilters && !parameters_.formFilters->empty()) {
        // A single form shows its own item. Two or more share one pill, so removing that pill
        // drops them together.
        auto item = parameters_.formFilters->size() == 1 ? parameters_.formFilters->front().listItem()
                                                          : F2ListItem::itemWithName(kMultipleForms, "");
        items.push_back(F2SearchPillItem::searchPillItemWithTitle(kFormPill, item));
    }
    pillView_->setCriteriaItems(items);
}

void F2CFListViewController::searchPillViewDidChangeHeight(F2SearchPillView& view, double height) {
    if (!tableView_) return;
    (void)view;
    if (auto header = tableView_->tableHeaderView()) {
        Rect frame = header->frame();
        // The header holds both the search bar and the pills: a bar of 44 with pills of 30 makes
        // it 74 high.
        frame.size.height = F2MessageSearchBarView::height() + height;
        header->setFrame(frame);
        // Handed back after the frame has changed, so that the table takes up the new height.
        tableView_->setTableHeaderView(header);
    }
}

void F2CFListViewController::searchPillViewDidRemoveItem(F2SearchPillView&, const std::shared_ptr<F2SearchPillItem>& item) {
    if (!item) return;
    const std::string& title = item->title();
    if (title == kKeywordPill) {
        if (parameters_.keywords && item->item()) {
            const std::string name = item->item()->name().value_or("");
            auto& words = *parameters_.keywords;
            // Removing the last word leaves an empty list rather than no list; updateCriteriaView
            // treats the two alike.
            words.erase(std::remove(words.begin(), words.end(), name), words.end());
        }
    } else if (title == kDatePill) {
        parameters_.dateFilter.reset();
    } else if (title == kFormPill) {
        parameters_.formFilters.reset();
    } else {
        // An unknown title changes no criterion, so the reload is skipped.
        return;
    }
    refreshDocumentList(false);
}

// Builds a new dialog from parameters_ each time. The choices reach parameters_ only through
// Apply, so those left without it are forgotten.
void F2CFListViewController::showFilterDialog() {
    auto self = std::static_pointer_cast<F2CFListViewController>(shared_from_this());
    std::weak_ptr<F2CFListViewController> weak = self;
    auto table = F2Table::tableWithTitle(std::string("Filter"));
    // Created with an empty action because the sections' callbacks need the button and its action
    // needs the sections; setActionBlock fills it in once both exist.
    applyButton_ = F2BarButtonItem::blueButtonWithTitleBlock("Apply", {});
    applyButton_->setEnabled(false);
    std::weak_ptr<F2BarButtonItem> weakApply = applyButton_;
    auto enableApply = [weakApply] {
        if (auto apply = weakApply.lock()) apply->setEnabled(true);
    };
    auto dates = F2TableSingleSelectSection::sectionWithTitle(
        std::string("By Dates"), F2CFDateFilter::arrayOfAllFiltersAsF2ListItems(),
        [enableApply](const std::shared_ptr<F2ListItem>&) { enableApply(); });
    dates->setSelectedItem(parameters_.dateFilter ? parameters_.dateFilter->listItem() : nullptr);
    auto forms = F2TableMultiSelectSection::sectionWithTitle(
        std::string("By Forms"), F2CFFormFilter::arrayOfAllFiltersAsF2ListItems(),
        [enableApply](const std::shared_ptr<F2ListItem>&) { enableApply(); }, enableApply);
    forms->showSelectAllWithTitle("By Forms", "You can select multiple form types");
    F2TableMultiSelectSection::Items chosen;
    for (const auto& filter : parameters_.formFilters.value_or(std::vector<F2CFFormFilter>{})) chosen.push_back(filter.listItem());
    forms->setSelectedItems(chosen);
    table->addSection(dates);
    table->addSection(forms);

    // The sections refer to the button and the button to the sections, so both links are weak;
    // strong ones could keep the dialog alive in a circle.
    std::weak_ptr<F2TableSingleSelectSection> weakDates = dates;
    std::weak_ptr<F2TableMultiSelectSection> weakForms = forms;
    applyButton_->setActionBlock([weak, weakDates, weakForms](BarButtonItem&) {
        auto screen = weak.lock();
        auto d = weakDates.lock();
        auto f = weakForms.lock();
        // With the screen or either section gone there is nothing to apply, and the tap is
        // ignored.
        if (!screen || !d || !f) return;
        screen->applyFilterForDateItem(d->selectedItem(), f->selectedItems());
    });
    auto content = F2TableViewController::create(userContext(), table);
    content->navigationItem()->setRightBarButtonItem(applyButton_);
    auto navigation = NavigationController::create(content);
    // The popover is anchored to the Filter button. The Cancel button below is added just for the
    // modal sheet.
    if (onPad()) {
        F2PopoverController::presentViewController(navigation, filterButtonItem_, 1u << 0, true);
        return;
    }
    navigation->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    navigation->setTitle("Filter");
    content->navigationItem()->setLeftBarButtonItem(F2BarButtonItem::buttonWithTitle("Cancel", [weak](BarButtonItem&) {
        if (auto screen = weak.lock())
            if (auto stack = F2ViewControllerAppStack::appStack(screen)) stack->dismissModalViewController();
    }));
    if (auto stack = F2ViewControllerAppStack::appStack(self)) stack->presentModalViewController(navigation, kFormSheetStyle, false, 1);
}

void F2CFListViewController::applyFilterForDateItem(const std::shared_ptr<F2ListItem>& dateItem,
                                                    const std::vector<std::shared_ptr<F2ListItem>>& formItems) {
    parameters_.dateFilter = F2CFDateFilter::cfDateFilterFromListItem(dateItem);
    std::vector<F2CFFormFilter> forms;
    // Chosen items are turned back into filters by name; null items and names without a filter are
    // left out.
    for (const auto& item : formItems)
        if (item)
            if (auto filter = F2CFFormFilter::cfFormFilterForFilterName(item->name().value_or(""))) forms.push_back(*filter);
    // With no form chosen this is an empty list, which shows no pill.
    parameters_.formFilters = std::move(forms);
    // Closes the dialog the way showFilterDialog opened it on this kind of device.
    if (onPad()) {
        if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
    } else if (auto stack = F2ViewControllerAppStack::appStack(std::static_pointer_cast<ViewController>(shared_from_this()))) {
        stack->dismissModalViewController();
    }
    applyButton_.reset();
    updateCriteriaView();
    // Forced, unlike the reload after a search or a removed pill.
    refreshDocumentList(true);
}

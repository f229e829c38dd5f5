/*
 * Runs a screen listing the research reports that answer one set of search parameters, which the
 * user changes through a search field, pills, a filter popover or a ticker list. Each change is
 * made on a copy of the parameters and handed to performSearchWithParameters, which drops a
 * pending request, clears what belonged to the old results and asks the research provider again.
 * The reply reaches updateHeadlineList, which rebuilds the table's model and the map from document
 * id to article. Check boxes in the cells fill a set of staged ids; that set alone decides whether
 * the download button shows, and didTapDownload turns it into queued documents. Create the
 * controller through controllerWithUserContext, since the wiring needs shared and weak pointers to
 * the controller itself, which its constructor cannot hand out.
 */
#include "src/research/ui/ViewControllers/F2ResearchHeadlineListViewController.h"

#include <cmath>

#include "platform/dispatch/Queue.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/dataservices/Pramble/PrambleAppName.h"
#include "src/dataservices/Pramble/PrambleLazyCoreWithObservers.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/home/ui/Appender/F2WidgetAppender.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/NewsSearch/F2NewsSearchFilterFactory.h"
#include "src/news/ui/Widgets/AddSearch/F2NewsSearchWidgetAddViewController.h"
#include "src/research/ui/Widgets/F2ResearchHeadlineGridWidget.h"
#include "src/research/ui/Widgets/F2ResearchWidgetData.h"
#include "src/shell/bars/F2ActionBar.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2SearchPill/F2SearchPillView.h"
#include "src/theme/core/F2SearchPill/F2SearchPillItem.h"
#include "platform/text/Utf16.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/dataservices/news/F2ResearchDownloadCellButton.h"
#include "src/dataservices/news/KXAResearchArticleHeaderInfo.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/ArticleList/F2NewsGroupedArticleList.h"
#include "src/news/Model/Converters/F2ResearchStoryHeaderProtocol.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListResponse.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsArticleGroupsDataSourceModel.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "src/news/ui/HeadlineList/F2NewsTableControllerComposer.h"
#include "src/research/Model/F2ResearchProvider.h"
#include "src/research/ui/App/F2ResearchApp.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/uihelpers/DocumentViewer/F2DocumentViewController.h"

namespace {

constexpr int kDetailContext = 1;
constexpr double kActionItemPadding = 10;
constexpr double kSearchFieldHeight = 32;
constexpr double kSearchFieldInitialWidth = 100;
constexpr double kSearchFieldAnimationSeconds = 0.1;
constexpr double kSearchFieldGap = 30;
constexpr unsigned kArrowUp = 1;
constexpr unsigned kArrowDown = 2;

// The bar that shows an item: its items are laid out from their frames, so a changed width needs
// a new layout of the bar (else the next item overlaps it and taps land on the wrong one).
void layOutBarOf(const std::shared_ptr<platform::ui::View>& item) {
    // The walk starts at the item's parent and stops at the nearest bar. A null item, or one that
    // no bar holds yet, ends the loop without effect, so callers need not check whether the item
    // is on screen.
    for (auto view = item ? item->superview() : nullptr; view; view = view->superview()) {
        if (auto bar = std::dynamic_pointer_cast<F2ActionBar>(view)) {
            // Marking alone would leave the layout to a later pass; the second call makes it
            // happen now, while the new width is already in the item's frame.
            bar->setNeedsLayout();
            bar->layoutIfNeeded();
            return;
        }
    }
}

// Gathers what the research manager needs to create a document, so that didTapDownload can build
// one from a listed article alone.
KXAResearchArticleHeaderInfo documentInfoOfHeader(const F2ResearchStoryHeaderProtocol& header) {
    KXAResearchArticleHeaderInfo info;
    info.link = header.link();
    info.docid = header.docid();
    info.headline = header.headline();
    info.broker = header.broker();
    info.brokerWireNumber = header.brokerWireNum();
    info.rating = header.rating();
    // The header may have no date; the info then keeps its own default instead of reading an empty
    // optional.
    if (const auto date = header.publicationDate()) info.publicationDate = *date;
    // Counts below 1 become 0: a header reporting -1 gives 0, one reporting 12 gives 12.
    info.pageCount = header.pageCount() < 1 ? 0 : header.pageCount();
    return info;
}

}  // namespace

// Builds the controller in two steps: first the object, then whatever must point back to it. The
// table controller and the stack item can only be set up once a shared pointer owns the
// controller.
std::shared_ptr<F2ResearchHeadlineListViewController> F2ResearchHeadlineListViewController::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsSavedSearch> savedSearch) {
    auto controller = std::make_shared<F2ResearchHeadlineListViewController>(userContext, std::move(savedSearch));
    // The table controller belongs to this controller, so it gets weak pointers back; strong ones
    // would keep the pair alive forever.
    const std::weak_ptr<F2ResearchHeadlineListViewController> weak = controller;
    controller->setTableController(F2NewsTableControllerComposer::researchTableControllerWithSeguePerformer(
        controller->seguePerformer(), userContext ? userContext->researchManager() : nullptr, weak, weak));
    // Before the stack shows the screen, so that its bar is laid out with the action items.
    controller->setupStackItem();
    return controller;
}

// Collects the data sources and the starting parameters. Each source may be missing, and the
// screen still comes up: without a provider a request fails at once, without a ticker list core
// the ticker list item is left out.
F2ResearchHeadlineListViewController::F2ResearchHeadlineListViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                           std::shared_ptr<F2NewsSavedSearch> savedSearch)
    : F2NewsHeadlineListViewControllerBase(userContext, nullptr) {
    setTitle(kTitle);
    if (userContext) {
        const auto app = std::dynamic_pointer_cast<F2ResearchApp>(userContext->appWithName(kF2AppNameResearch));
        // The member is set even when the app is absent or of another type; researchProvider_ then
        // stays null, which requestHeadlinesCached checks for.
        m_researchApp = app;
        if (app) researchProvider_ = app->provider();
    }
    const auto news = F2NewsApp::newsAppOfUserContext(userContext);
    std::shared_ptr<F2DataRequester> requester = news ? news->dataRequester() : nullptr;
    // A news app without its model has no requester; the ticker lists are the user's own, so one
    // over the user's connection reaches them just as well.
    if (!requester && userContext && userContext->transport() && userContext->tarvoManager())
        requester = F2DataRequester::create(userContext->transport(), userContext->tarvoManager());
    if (requester) prambleLazyCore_ = PrambleLazyCoreWithObservers::create(std::move(requester), PrambleAppName::ResearchHeadlines);
    // A saved search is copied, so changing the search here leaves the caller's object as it was.
    // No saved search, or one without parameters, gives the default research parameters.
    m_searchParameters = savedSearch && savedSearch->searchParameters() ? savedSearch->searchParameters()->copy()
                                                                          : F2NewsSearchParameters::createWithDefaultResearchParameters();
}

F2ResearchHeadlineListViewController::~F2ResearchHeadlineListViewController() {
    // The reply handlers hold weak pointers and would do nothing by now; cancelling ends the
    // request itself. The popover can outlive this screen, so it is detached too.
    if (refreshTask_) refreshTask_->cancel();
    if (m_autocompletePopover) m_autocompletePopover->setDelegate({});
}

void F2ResearchHeadlineListViewController::loadView() {
    // The base must make the view first: the pills are added to it, and setupCriteriaView returns
    // without effect while there is none.
    F2NewsHeadlineListViewControllerBase::loadView();
    setupCriteriaView();
}

void F2ResearchHeadlineListViewController::setupCriteriaView() {
    // Runs once per controller; a second call would stack another row of pills over the first.
    if (criteriaView_ || !view()) return;
    const double width = view()->bounds().width();
    // The pills start with no height and so take no room while there are no criteria. Their later
    // heights arrive through searchPillViewDidChangeHeight.
    criteriaView_ = F2SearchPillView::create(platform::ui::Rect(0, 0, width, 0));
    criteriaView_->setMinimumHeight(0);
    criteriaView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                                       platform::ui::AutoresizingMask::FlexibleBottomMargin);
    criteriaView_->setBackgroundColor(UIColorF2Theme::F2textViewBorderColor());
    // The delegate is set before updateCriteria fills in the first items, so that a height change
    // caused by them already moves the table.
    criteriaView_->setDelegate(std::static_pointer_cast<F2SearchPillViewDelegate>(
        std::static_pointer_cast<F2ResearchHeadlineListViewController>(shared_from_this())));
    view()->addSubview(criteriaView_);
    updateCriteria();
}

// Brings the pills and the filter item's selected mark in line with the parameters. Either may not
// exist yet: the factory makes the filter item before loadView makes the pills, so each of the two
// setups ends up calling this for its own part.
void F2ResearchHeadlineListViewController::updateCriteria() {
    if (criteriaView_) criteriaView_->setCriteriaItems(m_searchParameters ? m_searchParameters->criteriaItems() : F2SearchPillView::Items{});
    if (m_filterItem) m_filterItem->setSelected(m_searchParameters && F2NewsSearchFilterFactory::hasFilterForRSEWithParameters(*m_searchParameters));
}

// Keeps the table filling what the pills leave. With pills ending at 44 in a view 600 high, the
// table starts at 44 and is 556 high.
void F2ResearchHeadlineListViewController::searchPillViewDidChangeHeight(F2SearchPillView& pills, double) {
    const auto& table = tableView();
    if (!table || !view()) return;
    auto frame = table->frame();
    frame.origin.y = pills.frame().maxY();
    frame.size.height = view()->bounds().height() - frame.origin.y;
    table->setFrame(frame);
}

// Removing a pill is a new search without that item. The item is taken out of a copy, and the
// pills are redrawn from the new parameters by updateCriteria.
void F2ResearchHeadlineListViewController::searchPillViewDidRemoveItem(F2SearchPillView&, const std::shared_ptr<F2SearchPillItem>& item) {
    if (!item || !item->item() || !m_searchParameters) return;
    auto parameters = m_searchParameters->copy();
    parameters->removeItem(*item->item());
    performSearchWithParameters(parameters);
}

// Makes the bar items on the first call only, then puts them on the stack item on each call. It
// needs a shared pointer to own the controller, so it cannot run from the constructor.
void F2ResearchHeadlineListViewController::setupStackItem() {
    if (!m_downloadButton) {
        // The controller owns these items and their blocks, so the blocks hold it weakly and lock
        // it per tap; a strong capture would be a cycle.
        const std::weak_ptr<F2ResearchHeadlineListViewController> weak =
            std::static_pointer_cast<F2ResearchHeadlineListViewController>(shared_from_this());
        const std::weak_ptr<const void> target = std::static_pointer_cast<const void>(shared_from_this());
        m_downloadButton = F2ActionItem::itemWithTitle(kDownloadTitle, target, [weak](platform::ui::Control&, const platform::ui::Event*) {
            if (auto self = weak.lock()) self->didTapDownload();
        });
        auto frame = m_downloadButton->frame();
        // Starts as showHideDownloadButton leaves it when nothing is staged: hidden and of zero
        // width. Hiding alone would not do, as the search field is placed from the button's right
        // edge.
        frame.size.width = 0;
        m_downloadButton->setFrame(frame);
        m_downloadButton->setHidden(true);
        m_filterItem = F2ActionItemF2Toolbar::filterItemTarget(target, [weak](platform::ui::Control&, const platform::ui::Event*) {
            if (auto self = weak.lock()) self->didTapFilter();
        });
        m_filterItem->setAccessibilityLabel("Filter");
        m_tickerListItem = F2ActionItem::itemWithTitle(kTickerListTitle, target, [weak](platform::ui::Control&, const platform::ui::Event*) {
            if (auto self = weak.lock()) self->didTapTickerList();
        });
        // The bar lays out action items only: the field rides in an inert one of its size.
        m_searchItem = F2ActionItem::fixedSpace(kSearchFieldInitialWidth);
        m_searchItem->setFrame(platform::ui::Rect(0, 0, kSearchFieldInitialWidth, kSearchFieldHeight));
        // The field sits inside this item, and a view that takes no touches also keeps them from
        // its subviews, so they have to be switched on here.
        m_searchItem->setUserInteractionEnabled(true);
        m_searchBar = F2SearchBar::searchField();
        m_searchBar->setFrame(platform::ui::Rect(0, 0, kSearchFieldInitialWidth, kSearchFieldHeight));
        // The field stretches with the item carrying it, so resetSearchBarWidth has to change the
        // item's frame only.
        m_searchBar->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
        m_searchItem->addSubview(m_searchBar);
        m_searchBar->setPlaceholderText("Search Research");
        m_searchBar->setDelegate(std::static_pointer_cast<F2SearchBarDelegate>(weak.lock()));
        // The filter item exists only from here on, and a saved search may already carry a filter
        // that has to show as selected.
        updateCriteria();
    }
    const auto item = stackItem();
    // Without a stack item the views stay made and are used by a later call.
    if (!item) return;
    item->setHidesMasterView(true);
    item->setHidesActionBar(false);
    item->setLeftActionItemPadding(kActionItemPadding);
    item->setRightActionItemPadding(kActionItemPadding);
    item->setLeftActionItems(F2AppStackItem::ActionItems{m_downloadButton, m_searchItem});
    // Without a connection there are no ticker lists to pick from: no item that would do nothing.
    if (prambleLazyCore_)
        item->setRightActionItems(F2AppStackItem::ActionItems{m_tickerListItem, m_filterItem});
    else
        item->setRightActionItems(F2AppStackItem::ActionItems{m_filterItem});
    item->setActionBarBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColorPad());
    item->setHidesTimestamp(true);
    const std::weak_ptr<F2ResearchHeadlineListViewController> weak =
        std::static_pointer_cast<F2ResearchHeadlineListViewController>(shared_from_this());
    // The block is kept by the stack item and may be called at any later time, hence the weak
    // pointer.
    item->setAddWidgetBlock([weak](const std::shared_ptr<platform::Object>& sender) {
        if (auto self = weak.lock()) self->addWidget(sender);
    });
    // The fixed name serves the data the stack item carries; addWidget builds its own data with a
    // name generated from the search.
    item->setWidgetData(widgetDataWithName(kSavedSearchName));
    item->triggerStackItemUpdate();
    // Comes last, since the width depends on the frames of the items just put on the bar.
    resetSearchBarWidth();
}

// Gives the search field the width left between the download button and the right items. It must
// run whenever the button, the view or the items change size.
void F2ResearchHeadlineListViewController::resetSearchBarWidth() {
    const auto field = m_searchItem;
    const auto button = m_downloadButton;
    if (!field || !button) return;
    double rightItems = 0;
    for (const auto& right : {m_tickerListItem, m_filterItem})
        if (right) rightItems += right->frame().width();
    const double viewWidth = view() ? view()->bounds().width() : 0;
    // With a view 1024 wide, the button ending at 10 and 150 of right items, the field gets 1024 -
    // 10 - 30 - 150 = 834. With no view the sum is negative and the width becomes 0, as a frame
    // must not have a negative one.
    const double width = std::max(0.0, viewWidth - button->frame().maxX() - kSearchFieldGap - rightItems);
    // The block captures the two views and the number rather than the controller, so it does not
    // depend on the controller's lifetime.
    platform::ui::View::animate(kSearchFieldAnimationSeconds, [field, button, width] {
        auto frame = field->frame();
        frame.origin.x = button->frame().maxX();
        frame.size.width = width;
        field->setFrame(frame);
    });
    // The button shares its bar with the field, so laying out the button's bar places both.
    layOutBarOf(button);
}

void F2ResearchHeadlineListViewController::willAnimateRotationToInterfaceOrientation(platform::ui::InterfaceOrientation orientation,
                                                                                  double duration) {
    F2NewsHeadlineListViewControllerBase::willAnimateRotationToInterfaceOrientation(orientation, duration);
    // The field's width is computed, not stretched by the bar, so a rotation has to work it out
    // again.
    resetSearchBarWidth();
}

void F2ResearchHeadlineListViewController::viewDidAppear(bool animated) {
    F2NewsHeadlineListViewControllerBase::viewDidAppear(animated);
    // Measures the field again through resetSearchBarWidth, now that the view has its size on
    // screen; the factory's call came before it was shown.
    showHideDownloadButton();
}

// Starts a fetch unless one is still under way, so repeated refreshes share the running request.
// The argument is ignored. A changed search must therefore cancel the old request first, as
// performSearchWithParameters does, or it would be swallowed by this check.
void F2ResearchHeadlineListViewController::requestHeadlinesCached(bool) {
    if (refreshTask_ && refreshTask_->isPending()) return;
    // Without a provider no reply would ever come, so the failure is reported here and the user
    // sees the error header instead of an endless refresh. The refresh is not announced as begun
    // in this case.
    if (!researchProvider_) {
        didFailRefreshingListWithError(platform::Error("com.kxa.news", 2));
        return;
    }
    didBeginRefreshingList();
    // The reply may come after the screen is gone; the handlers then fail to lock the pointer and
    // drop it.
    const std::weak_ptr<F2ResearchHeadlineListViewController> weak =
        std::static_pointer_cast<F2ResearchHeadlineListViewController>(shared_from_this());
    refreshTask_ = researchProvider_->getHeadlineListForResearchWithSearchParameters(
        *m_searchParameters, true,
        [weak](const std::shared_ptr<F2NewsHeadlineListResponse>& response, platform::Date, bool) {
            const auto self = weak.lock();
            if (!self) return;
            // A missing response counts as an empty list and so shows the no-results header, not
            // the failure text.
            self->updateHeadlineList(response ? response->headlineList : std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>{});
            // The list is in place before the base is told that the refresh succeeded.
            self->didSucceedRefreshingList();
        },
        [weak](const platform::Error& error) {
            if (const auto self = weak.lock()) self->didFailRefreshingListWithError(error);
        });
}

// The one way into a new search. It takes over the object it is given, so callers pass a copy that
// they do not change afterwards. The order matters: parameters first, then pills, cancellation,
// cleared state and widget data, and the request last, because it reads the parameters.
void F2ResearchHeadlineListViewController::performSearchWithParameters(std::shared_ptr<F2NewsSearchParameters> parameters) {
    if (!parameters) return;
    m_searchParameters = std::move(parameters);
    // A ticker list is searched by date unless a sort was chosen; without one there is no sort.
    if (m_searchParameters->tickerList()) {
        if (!m_searchParameters->sort()) m_searchParameters->setSort(F2NewsSearchParameters::dateSortItem());
    } else {
        m_searchParameters->setSort(nullptr);
    }
    updateCriteria();
    // What is shown must be the answer to these parameters: a search still on its way is dropped.
    if (refreshTask_ && refreshTask_->isPending()) refreshTask_->cancel();
    m_documentDictionary.clear();
    // The staged ids belong to reports of the former search. They go before the button is updated,
    // so that it hides at once rather than offering documents no longer in view.
    stagedDocumentIds_.clear();
    showHideDownloadButton();
    // The stack item holds data made from a copy of the parameters, so it has to be given new data
    // after each change.
    if (const auto item = stackItem()) item->setWidgetData(widgetDataWithName(kSavedSearchName));
    requestHeadlinesCached(true);
}

std::shared_ptr<F2WidgetData> F2ResearchHeadlineListViewController::widgetDataWithName(const std::string& name) const {
    if (!m_searchParameters) return nullptr;
    // The copy keeps the widget's search apart from the one shown here. The result is null without
    // parameters, which addWidget rules out beforehand.
    const auto saved = F2NewsSavedSearch::savedSearchWithParameters(m_searchParameters->copy(), name);
    return F2ResearchHeadlineGridWidget::widgetDataWithSavedSearch(*saved);
}

// Names a search by its description, cut to the limit. Were the limit 40, a text of 40 units would
// stay whole, while one of 41 would keep its first 37 and gain three dots, 40 again. Lengths are
// in UTF-16 units, so a character outside the basic plane counts as two.
std::string F2ResearchHeadlineListViewController::generateSavedSearchName() const {
    const std::string description = m_searchParameters ? m_searchParameters->parametersDescription() : std::string();
    if (platform::text::utf16Length(description) <= kSavedSearchNameLimit) return description;
    return platform::text::substringTo(description, kSavedSearchNameLimit - 3) + "...";
}

// --- Search field and suggestions.

void F2ResearchHeadlineListViewController::createAutoCompleteController() {
    // Called for the first text typed while no suggestions are open. Dismissal clears these
    // members, so typing after it builds a new set.
    const auto self = std::static_pointer_cast<F2ResearchHeadlineListViewController>(shared_from_this());
    m_autocompleteController = F2NewsAutocompleteController::create();
    m_autocompleteController->setAutocompleteState(F2NewsAutocompleteStateTopLevel);
    m_autocompleteController->setDelegate(std::static_pointer_cast<F2NewsAutocompleteControllerDelegate>(self));
    auto screen = std::make_shared<F2NewsAutocompleteViewController>(userContext(), m_autocompleteController);
    // The suggestions sit in a navigation controller so that a drill-down screen can be pushed
    // over them within the same popover.
    m_autocompleteNavController = platform::ui::NavigationController::create(screen);
    m_autocompletePopover = F2PopoverController::presentViewController(m_autocompleteNavController, m_searchBar, kArrowUp, true);
    if (m_autocompletePopover) m_autocompletePopover->setDelegate(std::static_pointer_cast<F2PopoverControllerDelegate>(self));
}

// Going back from the drill-down leaves its members set, so their presence proves nothing; what
// counts is whether its screen is the top one.
bool F2ResearchHeadlineListViewController::drillDownOnTop() const {
    return m_autocompleteNavController && m_autocompleteDrillDownViewController &&
           m_autocompleteNavController->topViewController() == m_autocompleteDrillDownViewController;
}

void F2ResearchHeadlineListViewController::searchBarTextDidChange(F2SearchBar& searchBar, const std::string&) {
    const std::string text = searchBar.text();
    if (!m_autocompleteController) createAutoCompleteController();
    // The top level gets the text even while a drill-down covers it, so that going back shows
    // suggestions for the current text. The drill-down follows only while it is on top.
    m_autocompleteController->setSearchTerm(text);
    if (drillDownOnTop() && m_autocompleteDrillDownController) m_autocompleteDrillDownController->setSearchTerm(text);
}

void F2ResearchHeadlineListViewController::autocompleteControllerDidSelectRow(F2NewsAutocompleteController&,
                                                                             const std::shared_ptr<F2AutoCompleteRow>& row,
                                                                             bool isDrillDownRow) {
    if (!row) return;
    // Such a row opens the suggestions of its section and leaves the search alone; any other row
    // is a choice and changes the search.
    if (isDrillDownRow) {
        const auto self = std::static_pointer_cast<F2ResearchHeadlineListViewController>(shared_from_this());
        m_autocompleteDrillDownController = F2NewsAutocompleteController::create(row->sectionHeading());
        m_autocompleteDrillDownController->setAutocompleteState(F2NewsAutocompleteStateDrillDown);
        m_autocompleteDrillDownController->setDelegate(std::static_pointer_cast<F2NewsAutocompleteControllerDelegate>(self));
        // The new controller starts from the text already in the field; otherwise it would have no
        // term until the next key press.
        m_autocompleteDrillDownController->setSearchTerm(m_searchBar ? m_searchBar->text() : std::string());
        m_autocompleteDrillDownViewController =
            std::make_shared<F2NewsAutocompleteViewController>(userContext(), m_autocompleteDrillDownController);
        m_autocompleteDrillDownViewController->setTitle(F2NewsAutocompleteController::capitalized(row->sectionHeading()));
        if (m_autocompleteNavController) m_autocompleteNavController->pushViewController(m_autocompleteDrillDownViewController, true);
        return;
    }
    auto parameters = m_searchParameters ? m_searchParameters->copy() : F2NewsSearchParameters::createWithDefaultResearchParameters();
    // The row's keyword, run line and section heading go into a copy, so the criteria already
    // chosen are kept and the new one joins them.
    parameters->updateUsingAutocompleteRow(row->keyword(), row->runLine(), row->sectionHeading());
    if (m_searchBar) {
        m_searchBar->setText("");
        // Leaving the field can already close the suggestions through searchBarTextDidEndEditing.
        // The dismissal at the end then finds the members null and does no harm.
        m_searchBar->resignFirstResponder();
    }
    performSearchWithParameters(parameters);
    doDismissSearchPopover();
}

// Searches for the text as typed, without picking a suggestion. Empty text is ignored, so the list
// is not fetched again for nothing.
void F2ResearchHeadlineListViewController::searchBarSearchButtonClicked(F2SearchBar& searchBar) {
    const std::string text = searchBar.text();
    if (text.empty()) return;
    auto parameters = m_searchParameters ? m_searchParameters->copy() : F2NewsSearchParameters::createWithDefaultResearchParameters();
    auto item = F2ListItem::itemWithName(text, text);
    // Under a drill-down the text belongs to that section, so it is added with the section's
    // context; otherwise it becomes a tail item. This has to come before the dismissal, which
    // clears the drill-down members that decide the case.
    if (drillDownOnTop() && m_autocompleteDrillDownController)
        parameters->addItem(item, m_autocompleteDrillDownController->searchContext());
    else
        parameters->addTailItem(item);
    doDismissSearchPopover();
    // The text was copied into the item above, so clearing the field loses nothing.
    searchBar.setText("");
    searchBar.resignFirstResponder();
    performSearchWithParameters(parameters);
}

void F2ResearchHeadlineListViewController::searchBarTextDidEndEditing(F2SearchBar&) { doDismissSearchPopover(); }

// Closes the suggestions from code and may be called when none are open. The delegate is taken off
// first, so that the popover does not report this dismissal back and run the cleanup a second
// time.
void F2ResearchHeadlineListViewController::doDismissSearchPopover() {
    if (m_autocompletePopover) {
        m_autocompletePopover->setDelegate({});
        m_autocompletePopover->dismissPopoverAnimated(true);
    }
    cleanupPostPopoverDismissal();
}

// Handles a dismissal that did not come from doDismissSearchPopover. The address check leaves the
// suggestions alone when some other popover reports; with none open the null pointer matches
// nothing.
void F2ResearchHeadlineListViewController::popoverControllerDidDismissPopover(F2PopoverController& popover) {
    if (&popover == m_autocompletePopover.get()) cleanupPostPopoverDismissal();
}

void F2ResearchHeadlineListViewController::cleanupPostPopoverDismissal() {
    // A chosen row ends here from inside its controller's own callback: the controllers are let
    // go on the next turn of the main queue, never under their own feet.
    auto released = std::make_shared<std::vector<std::shared_ptr<void>>>(std::vector<std::shared_ptr<void>>{
        m_autocompletePopover, m_autocompleteController, m_autocompleteDrillDownController, m_autocompleteDrillDownViewController,
        m_autocompleteNavController});
    // The block shares the list and so holds the last references from here until it runs.
    platform::dispatch::Queue::main()->async([released] { released->clear(); });
    // The members are emptied right away although the objects live on for a turn: text typed in
    // between then builds a new controller instead of feeding the old one.
    m_autocompletePopover.reset();
    m_autocompleteController.reset();
    m_autocompleteDrillDownController.reset();
    m_autocompleteDrillDownViewController.reset();
    m_autocompleteNavController.reset();
}

// --- Filter and ticker lists.

void F2ResearchHeadlineListViewController::presentInPopover(const std::shared_ptr<platform::ui::ViewController>& content,
                                                            const std::shared_ptr<platform::ui::View>& from) {
    // Ending the edit also closes open suggestions by way of searchBarTextDidEndEditing, so that
    // they do not compete with the new popover.
    if (m_searchBar) m_searchBar->resignFirstResponder();
    if (content && from) F2PopoverController::presentViewController(content, from, kArrowUp, true);
}

// The filter screen edits a scratch copy, and the search changes only when Apply calls
// didApplyFilter. Closing the popover otherwise drops nothing the list depends on, and the next
// tap overwrites the copy.
void F2ResearchHeadlineListViewController::didTapFilter() {
    m_tempSearchParameters = m_searchParameters ? m_searchParameters->copy() : F2NewsSearchParameters::createWithDefaultResearchParameters();
    const std::weak_ptr<F2ResearchHeadlineListViewController> weak =
        std::static_pointer_cast<F2ResearchHeadlineListViewController>(shared_from_this());
    auto apply = F2BarButtonItem::blueButtonWithTitleBlock(kApplyTitle, [weak](platform::ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->didApplyFilter();
    });
    // Nothing has been edited yet, so there is nothing to apply. The filter table receives the
    // button together with the copy it edits.
    apply->setEnabled(false);
    auto table = F2NewsSearchFilterFactory::tableForRSEWithParameters(m_tempSearchParameters, apply);
    auto screen = F2TableViewController::create(userContext(), table);
    if (const auto& item = screen->navigationItem()) item->setRightBarButtonItem(apply);
    presentInPopover(platform::ui::NavigationController::create(screen), m_filterItem);
}

// Ends both the filter and the ticker list choice: each leaves its parameters in
// m_tempSearchParameters. The popover is looked up as the visible one, since presentInPopover
// keeps no pointer to it.
void F2ResearchHeadlineListViewController::didApplyFilter() {
    if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
    if (!m_tempSearchParameters) return;
    // Moving the copy out leaves the member null, so a second call stops at the check above
    // instead of repeating the search.
    auto parameters = std::move(m_tempSearchParameters);
    performSearchWithParameters(parameters);
}

void F2ResearchHeadlineListViewController::didTapTickerList() {
    // The item is not on the bar in this case, but the picker cannot work without the core, so the
    // check is repeated here.
    if (!prambleLazyCore_) return;
    auto picker = F2NewsTickerListViewController::create(userContext(), prambleLazyCore_);
    picker->setDelegate(std::static_pointer_cast<F2NewsTickerListViewControllerDelegate>(
        std::static_pointer_cast<F2ResearchHeadlineListViewController>(shared_from_this())));
    presentInPopover(platform::ui::NavigationController::create(picker), m_tickerListItem);
}

void F2ResearchHeadlineListViewController::newsTickerListViewControllerDidSelectPrambleItem(F2NewsTickerListViewController&,
                                                                                         const std::shared_ptr<F2PrambleItem>& item) {
    m_tempSearchParameters = m_searchParameters ? m_searchParameters->copy() : F2NewsSearchParameters::createWithDefaultResearchParameters();
    // The former source list is dropped before the picked one is set, so that the two do not end
    // up side by side in one search.
    m_tempSearchParameters->setSourceTickerList(nullptr);
    m_tempSearchParameters->setTickerList(item);
    didApplyFilter();
}

// --- Adding the search to the home screen.

void F2ResearchHeadlineListViewController::addWidget(const std::shared_ptr<platform::Object>& sender) {
    // Opens the screen for adding the current search to the home screen. A widget made from the
    // search is used only to ask the appender what is possible; the one really added is made
    // later, in widgetAddViewControllerDidTapAddToWidgets.
    const auto context = userContext();
    const auto appender = context ? context->widgetAppender() : nullptr;
    if (!appender || !m_searchParameters) return;
    const std::string name = generateSavedSearchName();
    const auto widget = appender->createWidgetControllerForData(widgetDataWithName(name));
    if (!widget) return;
    auto screen = F2NewsSearchWidgetAddViewController::create(context);
    // Both buttons start hidden, and a case below may bring back the widgets button: as done with
    // the name locked if the search is already there, or enabled with a free name if there is
    // room. If neither holds, both stay hidden.
    screen->setAddToBannerButtonState(F2WidgetAddViewController::kButtonHidden);
    screen->setAddToWidgetsButtonState(F2WidgetAddViewController::kButtonHidden);
    screen->setSearchName(name);
    screen->setSearchDelegate(std::static_pointer_cast<F2WidgetAddViewControllerDelegate>(
        std::static_pointer_cast<F2ResearchHeadlineListViewController>(shared_from_this())));
    if (const auto existing = appender->existingWidgetControllerForWidgetController(widget)) {
        // An existing widget shows the title it carries; one without a title falls back to the
        // generated name.
        const auto title = F2ResearchWidgetData::titleFromData(existing->widgetData()).value_or(name);
        screen->setTitle(title);
        screen->setSearchName(title);
        screen->setAddToWidgetsButtonState(F2WidgetAddViewController::kButtonDone);
        screen->setAllowSearchNameEntry(false);
    } else if (appender->canAppendWidgetController(widget)) {
        screen->setTitle(kAddTitle);
        screen->setAddToWidgetsButtonState(F2WidgetAddViewController::kButtonEnabled);
        screen->setAllowSearchNameEntry(true);
    }
    // A popover needs a view to point at; a sender that is not one is replaced by the whole
    // screen.
    auto from = std::dynamic_pointer_cast<platform::ui::View>(sender);
    if (!from) from = view();
    // In a navigation controller, so that the popover carries the screen's title.
    F2PopoverController::presentViewController(platform::ui::NavigationController::create(screen), from, kArrowDown, true);
}

void F2ResearchHeadlineListViewController::widgetAddViewControllerDidTapAddToWidgets(F2WidgetAddViewController& screen) {
    // Only the search variant of the screen has a name to read, so any other screen is ignored.
    const auto add = dynamic_cast<F2NewsSearchWidgetAddViewController*>(&screen);
    const auto context = userContext();
    const auto appender = context ? context->widgetAppender() : nullptr;
    if (!add || !appender) return;
    // Built anew rather than reused from addWidget, because the user may have edited the name
    // since.
    const auto widget = appender->createWidgetControllerForData(widgetDataWithName(add->searchName()));
    // The home screen may have changed while the popover was open, so both conditions are asked
    // again just before appending. This also keeps a second tap from adding a duplicate.
    if (!widget || appender->widgetControllerExists(widget) || !appender->canAppendWidgetController(widget)) return;
    appender->appendWidgetController(widget);
}

// Shows the articles of a reply, grouped by date. An empty list puts up the no-results header, any
// other takes a former error header away. The staged ids are left alone, so checks survive a
// refresh of the same search.
void F2ResearchHeadlineListViewController::updateHeadlineList(
    const std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>& articles) {
    if (articles.empty())
        showErrorHeader(kNoResultsText);
    else if (tableView()) {
        tableView()->setTableHeaderView(nullptr);
        m_errorHeader.reset();
    }
    const auto groups = F2NewsGroupedArticleList::groupArticlesByDate(articles, false);
    if (tableController()) tableController()->setModel(F2NewsArticleGroupsDataSourceModel::create(groups));
    refreshCompleted();
    // The map is rebuilt from nothing so that it never names a report of an older reply. Articles
    // without a research header or a valid document id are left out, and of two with the same id
    // the later one stays.
    m_documentDictionary.clear();
    for (const auto& info : articles) {
        const auto header = std::dynamic_pointer_cast<F2ResearchStoryHeaderProtocol>(info ? info->header() : nullptr);
        if (header && header->isValidDocId()) m_documentDictionary[header->docid()] = info;
    }
    if (tableController()) tableController()->reloadData();
    showHideDownloadButton();
}

void F2ResearchHeadlineListViewController::didFailRefreshingListWithError(const platform::Error& error) {
    F2NewsHeadlineListViewControllerBase::didFailRefreshingListWithError(error);
    if (tableController()) {
        // Without this the rows of the last good reply would stay under the error text and look
        // current.
        tableController()->setModel(nullptr);
        tableController()->reloadData();
    }
    showErrorHeader(kFailedText);
    showHideDownloadButton();
}

// Builds the header anew for each message and replaces whatever header the table had. Without a
// table there is nowhere to show the text, and the call does nothing.
void F2ResearchHeadlineListViewController::showErrorHeader(const std::string& text) {
    const auto& table = tableView();
    if (!table) return;
    const double width = table->bounds().size.width;
    auto header = platform::ui::View::create(platform::ui::Rect(0, 0, width, kErrorHeaderHeight));
    header->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    header->setBackgroundColor(table->backgroundColor());
    auto label = platform::ui::Label::create(platform::ui::Rect(10, 0, width - 20, kErrorHeaderHeight));
    const auto font = UIFontF2Theme::F2avenirHeavy(15);
    if (font) label->setFont(*font);
    label->setTextColor(UIColorF2Theme::F2amber());
    label->setBackgroundColor(platform::ui::Color::white(0, 0));
    label->setText(text);
    label->sizeToFit();
    auto labelFrame = label->frame();
    // After sizeToFit the label is as high as its text, so it can be centred. In a header 45 high,
    // a label of 20 would start at floor(25 / 2) = 12; whole points keep the text sharp.
    labelFrame.origin = {10, std::floor((kErrorHeaderHeight - labelFrame.size.height) / 2)};
    label->setFrame(labelFrame);
    header->addSubview(label);
    // A header has no separator of its own, so one point at its bottom edge is drawn in the
    // table's separator colour.
    auto line = platform::ui::View::create(platform::ui::Rect(0, kErrorHeaderHeight - 1, width, 1));
    line->setBackgroundColor(table->separatorColor());
    header->addSubview(line);
    table->setTableHeaderView(header);
    m_errorHeader = header;
}

// Must follow every change of the staged ids, since nothing else shows or hides the button.
void F2ResearchHeadlineListViewController::showHideDownloadButton() {
    const auto button = m_downloadButton;
    if (!button) return;
    const bool show = !stagedDocumentIds_.empty();
    platform::ui::View::animate(kDownloadAnimationSeconds, [button, show] {
        auto frame = button->frame();
        frame.size.width = show ? kDownloadButtonWidth : 0;
        button->setFrame(frame);
        button->setHidden(!show);
    });
    // Has to come after the button's frame is set: the field starts where the button ends and
    // gives up or regains that much width.
    resetSearchBarWidth();
}

bool F2ResearchHeadlineListViewController::shouldCheckArticleWithId(const std::string& documentId) {
    // The cells ask here instead of remembering, so a check mark stays with its document when a
    // cell is reused for another row.
    return stagedDocumentIds_.count(documentId) > 0;
}

void F2ResearchHeadlineListViewController::cellButton(F2ResearchDownloadCellButton& button, bool checked) {
    // Ids are kept in a set, so checking one twice stages it once and clearing an unstaged one has
    // no effect.
    if (checked)
        stagedDocumentIds_.insert(button.documentId());
    else
        stagedDocumentIds_.erase(button.documentId());
    showHideDownloadButton();
}

// Queues each staged document, then clears the checks. Without a manager nothing is queued, but
// the checks are cleared all the same.
void F2ResearchHeadlineListViewController::didTapDownload() {
    if (m_searchBar) m_searchBar->resignFirstResponder();
    const auto context = userContext();
    const auto manager = context ? context->researchManager() : nullptr;
    if (manager) {
        for (const auto& id : stagedDocumentIds_) {
            // A document the manager already knows is used again instead of being created a second
            // time; one that failed needs a retry rather than a plain queueing.
            if (const auto document = manager->findDocumentForID(id)) {
                if (document->failed)
                    manager->retryFailedDocument(document);
                else
                    manager->queueDocument(document);
                continue;
            }
            const auto entry = m_documentDictionary.find(id);
            // An unknown id, an empty entry and an article without a research header all end as a
            // null header and are skipped below, so one such id does not stop the rest.
            const auto header = entry == m_documentDictionary.end() || !entry->second
                                    ? nullptr
                                    : std::dynamic_pointer_cast<F2ResearchStoryHeaderProtocol>(entry->second->header());
            if (!header) {
                // Its report left the list on a refresh: there is nothing to make the document from.
                KXLOG_INFO(KXConsoleCategory::NEWS, "Research: checked document %s is no longer listed", id);
                continue;
            }
            if (const auto document = manager->createDocumentForResearchArticleHeader(documentInfoOfHeader(*header)))
                manager->queueDocument(document);
        }
    }
    // Cleared only after the loop, which walks this same set. The table is then reloaded, so that
    // the check boxes ask shouldCheckArticleWithId again and come back empty.
    stagedDocumentIds_.clear();
    if (tableController()) tableController()->reloadDataInTableView();
    showHideDownloadButton();
}

// Opens the viewer on the app stack that shows this screen. A button without a document, a missing
// manager or a screen outside any stack leaves the tap without effect.
void F2ResearchHeadlineListViewController::openDocumentForButton(F2ResearchDownloadCellButton& button) {
    const auto context = userContext();
    const auto manager = context ? context->researchManager() : nullptr;
    const auto document = button.document();
    if (!manager || !document) return;
    const auto viewer = F2DocumentViewController::create(context, manager, document);
    const auto stack = F2ViewControllerAppStack::appStack(std::static_pointer_cast<platform::ui::ViewController>(shared_from_this()));
    if (viewer && stack) stack->pushViewController(viewer, kDetailContext, true);
}

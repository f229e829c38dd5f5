// The search side of the message list screen: the bars, search mode, quick and full searches,
// suggestions, and the screens a chosen search opens.

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/text/Strings.h"
#include "platform/text/Utf16.h"
#include "platform/ui/NavigationController.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/Message/API/F2MessageMetrics.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/lists/F2MessageLists.h"
#include "src/mail/lists/F2MessageSearchSuggestion.h"
#include "src/mail/ui/lists/F2MessageHeaderListLoadingCell.h"
#include "src/mail/ui/lists/F2MessageHeaderListSectionHeader.h"
#include "src/mail/ui/lists/F2MessageHeaderListSectionHeaderView.h"
#include "src/mail/ui/lists/F2MessageHeaderListViewController.h"
#include "src/mail/ui/lists/F2MessageListHooks.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/uihelpers/RefreshControl/F2RefreshControl.h"

using namespace platform::ui;

namespace {

// Wait after the last change of the text before a quick search runs.
constexpr double kQuickSearchDelay = 0.5;
// Height of the backdrop strip during a search; outside a search it is 0.
constexpr double kStatusBarHeight = 20;

std::shared_ptr<F2MessageService> serviceOf(const std::shared_ptr<F2UserContext>& context) {
    return context ? context->messageService() : nullptr;
}

}  // namespace

// --- The bars.

void F2MessageHeaderListViewController::initialiseSearchAndFilterViews() {
    auto self = std::static_pointer_cast<F2MessageHeaderListViewController>(shared_from_this());
    // Without a list or filter there is nothing to build the bars from, and the screen keeps none.
    const auto& filter = list_ ? list_->filter() : nullptr;
    if (!filter) return;
    if (filter->supportsFilter()) {
        filterView_ = F2MessageFilterControlView::controlWithAttachmentFilter(true);
        // The control starts from the filter the list already has, so the two agree from the
        // beginning.
        filterView_->setCurrentFilter(filter->messageListFilter());
        filterView_->setDelegate(std::static_pointer_cast<F2MessageFilterControlViewDelegate>(self));
    }
    if (filter->supportsSearch()) {
        searchBar_ = F2MessageSearchBarView::control();
        searchBar_->searchBar()->setText(filter->keywords());
        searchBar_->setDelegate(std::static_pointer_cast<F2MessageSearchBarViewDelegate>(self));
        // A folder is named only when the filter covers fewer than two: with one folder called
        // Inbox the bar reads "Search Inbox", with two it reads "Search Messages".
        const auto folder = filter->folders().size() < 2 ? filter->folder() : nullptr;
        searchBar_->searchBar()->setPlaceholderText("Search " + (folder ? folder->name() : std::string("Messages")));
        // Starts with no height; layoutViewsWillEnterSearch makes it visible by giving it one.
        statusBarBackdrop_ = View::create({0, 0, view()->bounds().size.width, 0});
        statusBarBackdrop_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
        view()->addSubview(statusBarBackdrop_);
    }
    // The table must exist by now, since its width sizes the header.
    if (filter->folder()) {
        if (auto header = F2MessageHeaderListSectionHeader::headerWithMessageFilter(*filter, tableView_->frame().size.width))
            setMessageSectionHeader(header->view(), header->height());
    }
}

// Brings the views in line with searching_ and bulkEditing_, so callers change those flags before
// they call it.
void F2MessageHeaderListViewController::configureSearchAndFilterViewsAnimated(bool animated) {
    if (!isViewLoaded()) return;
    stackItem()->setHidesNavigationBar(searching_);
    if (!F2ViewControllerAppStack::appStack(std::static_pointer_cast<ViewController>(shared_from_this()))) {
        // Outside an app stack the navigation bar is changed directly, but only while this screen
        // is on top; otherwise the bar of another screen would vanish.
        if (auto navigation = navigationController(); navigation && navigation->topViewController().get() == this)
            navigation->setNavigationBarHidden(searching_, animated);
    }
    if (searchBar_) {
        searchBar_->searchBar()->setShowCancelButton(searching_, animated);
        searchBar_->setEnabled(!bulkEditing_);
    }
    // The overlay covers the rows only while a search has no text yet. With text the rows are
    // results and must take taps.
    if (tableView_) tableView_->setShowDisableOverlay(searching_ && searchBar_ && searchBar_->searchBar()->text().empty(), animated);
    if (editToolbar_) editToolbar_->setSearchMode(searching_);
    showEditToolbar(searching_ || bulkEditing_, animated);
}

void F2MessageHeaderListViewController::layoutViewsWillEnterSearch() {
    if (!isViewLoaded() || !tableView_) return;
    auto table = tableView_;
    auto backdrop = statusBarBackdrop_;
    auto root = view();
    // Uses the duration of the navigation bar's own animation, so that the table moves along with
    // it. The block holds the views themselves, not the controller. In a view of 320 by 480 with a
    // backdrop, the table ends at y = 20 with a height of 460.
    View::animate(NavigationController::kHideShowBarDuration, 0, ViewAnimationOptions::BeginFromCurrentState | ViewAnimationOptions::CurveLinear,
                  [table, backdrop, root] {
                      const auto bounds = root->bounds();
                      double top = 0;
                      if (backdrop) {
                          backdrop->setFrame({0, 0, bounds.size.width, kStatusBarHeight});
                          top = kStatusBarHeight;
                      }
                      table->setFrame({0, top, bounds.size.width, bounds.size.height - top});
                  },
                  {});
}

void F2MessageHeaderListViewController::layoutViewsWillExitSearch() {
    if (!isViewLoaded() || !tableView_) return;
    auto table = tableView_;
    auto backdrop = statusBarBackdrop_;
    auto root = view();
    View::animate(NavigationController::kHideShowBarDuration, 0, ViewAnimationOptions::BeginFromCurrentState | ViewAnimationOptions::CurveLinear,
                  [table, backdrop, root] {
                      const auto bounds = root->bounds();
                      // Undoes the search layout: the strip shrinks to nothing and the table takes
                      // the whole view again.
                      if (backdrop) backdrop->setFrame({0, 0, bounds.size.width, 0});
                      table->setFrame(bounds);
                  },
                  {});
}

// --- Search mode.

void F2MessageHeaderListViewController::setSearching(bool value) {
    // Set before the early return, because lists without a refresh control need the flag as well.
    searching_ = value;
    if (!refreshControl_) return;
    // A search ends a pull in progress; the pull waits until the search is over.
    if (value && refreshControl_->isRefreshing()) refreshControl_->endRefreshing();
    refreshControl_->setEnabled(!value);
}

bool F2MessageHeaderListViewController::searchBarShouldBeginEditing(F2SearchBar&) {
    // The flag comes first: both calls below read it, directly or in an override, to choose the
    // search layout.
    setSearching(true);
    configureSearchAndFilterViewsAnimated(true);
    layoutViewsWillEnterSearch();
    return true;
}

bool F2MessageHeaderListViewController::searchBarShouldChangeTextInRange(F2SearchBar& searchBar, platform::text::Range range,
                                                                         const std::string& replacement) {
    // The bar still holds the old text here, so the text after the edit is put together by hand.
    // The range counts UTF-16 units, in which some characters take two, and is cut to the text.
    // Replacing range {1, 1} of "cat" with "u" gives from = 1, to = 2 and "cut".
    const std::string current = searchBar.text();
    const std::size_t length = platform::text::utf16Length(current);
    const std::size_t from = std::min(range.location, length);
    const std::size_t to = std::min(from + range.length, length);
    const std::string next = platform::text::substringTo(current, from) + replacement + platform::text::substringFrom(current, to);
    scheduleQuickSearch(next, current);
    // Follows the text to come, so deleting the last character brings the overlay back without
    // waiting for the delayed search.
    if (tableView_ && searching_) tableView_->setShowDisableOverlay(next.empty(), true);
    return true;
}

bool F2MessageHeaderListViewController::searchBarShouldClear(F2SearchBar& searchBar) {
    // No text means no delay: the search is dropped at once.
    scheduleQuickSearch(std::nullopt, searchBar.text());
    return true;
}

void F2MessageHeaderListViewController::searchBarSearchButtonClicked(F2SearchBar& searchBar) {
    // A quick search still waiting must not fire after the full search that replaces it.
    cancelPendingQuickSearch();
    performSearch(searchBar.text(), false);
    const auto service = serviceOf(userContext());
    // A service without a transport is logged as not connected.
    if (service && service->metrics()) service->metrics()->logSearchActionConnected(service->transport() && service->transport()->isConnected());
}

void F2MessageHeaderListViewController::continueSearchOnServer() {
    // A list without a search bar goes on with the words already in its filter.
    const std::string text = searchBar_ ? searchBar_->searchBar()->text() : (list_ && list_->filter() ? list_->filter()->keywords() : std::string());
    cancelPendingQuickSearch();
    // The words are usually unchanged, so performSearch as a rule widens the policy of the present
    // list instead of building a new one.
    performSearch(text, false);
    const auto service = serviceOf(userContext());
    if (service && service->metrics()) service->metrics()->logSearchActionConnected(service->transport() && service->transport()->isConnected());
    if (searchBar_) searchBar_->resignFirstResponder();
}

void F2MessageHeaderListViewController::searchBarCancelButtonClicked(F2SearchBar&) { leaveSearchMode(); }

void F2MessageHeaderListViewController::leaveSearchMode() {
    setSearching(false);
    // A search-only screen has no plain list to return to, so leaving the search closes the
    // screen.
    if (searchOnly_) {
        showEditToolbar(bulkEditing_, true);
        auto self = std::static_pointer_cast<ViewController>(shared_from_this());
        if (auto stack = F2ViewControllerAppStack::appStack(self)) {
            auto screens = stack->viewControllersForContext(F2AppStackContextMaster);
            // The screen takes itself away only when it is the last one; otherwise pop_back would
            // remove another screen.
            if (!screens.empty() && screens.back() == self) {
                screens.pop_back();
                stack->setViewControllers(screens, F2AppStackContextMaster, true);
            }
        } else if (auto navigation = navigationController(); navigation && navigation->topViewController() == self) {
            navigation->popViewController(true);
        }
        return;
    }
    // Passing no text ends the search at once and, if the list was filtered by words, loads it
    // again without them.
    scheduleQuickSearch(std::nullopt, searchBar_ ? std::optional<std::string>(searchBar_->searchBar()->text()) : std::nullopt);
    if (searchBar_) {
        searchBar_->resignFirstResponder();
        searchBar_->searchBar()->setText({});
    }
    // Has to come after the search is cancelled: performSearch raises the overlay when it gets no
    // text, and this call lowers it because searching_ is now false.
    configureSearchAndFilterViewsAnimated(true);
    layoutViewsWillExitSearch();
}

void F2MessageHeaderListViewController::didTapSearchBar(F2MessageSearchBarView&) {}

void F2MessageHeaderListViewController::searchTableViewDidTapDisableOverlay(F2SearchTableView&) {
    // On a search-only screen leaving would close it, so a tap on the overlay does nothing there.
    if (!searchOnly_) leaveSearchMode();
}

// --- Searching.

std::string F2MessageHeaderListViewController::normalisedSearchText(const std::optional<std::string>& text) {
    // Missing text and blank text both become the empty string, which performSearch takes as no
    // search.
    if (!text) return {};
    // Every script's blanks and letters: "zürich" and "ZÜRICH " are the same words, searched once.
    return platform::text::toUpper(platform::text::trim(*text));
}

void F2MessageHeaderListViewController::scheduleQuickSearch(const std::optional<std::string>& text, const std::optional<std::string>&) {
    // Each change drops the search still waiting, so typing "m", "ma", "mai" without a pause
    // searches once, for "mai".
    cancelPendingQuickSearch();
    // Only truly empty text ends the search here. A single blank is scheduled like a word and
    // becomes empty later, when performSearch normalises it.
    if (!text || text->empty()) {
        cancelSearch();
        return;
    }
    pendingQuickSearch_ = *text;
    // The run loop keeps the block until it fires, so a weak pointer lets the screen go away in
    // the meantime.
    std::weak_ptr<F2MessageHeaderListViewController> weak = std::static_pointer_cast<F2MessageHeaderListViewController>(shared_from_this());
    platform::RunLoop::main().performAfter(kQuickSearchDelay, [weak, text = *text] {
        auto self = weak.lock();
        if (!self) return;
        self->pendingQuickSearch_.reset();
        self->performQuickSearch(text);
    }, &quickSearchTarget_);
}

void F2MessageHeaderListViewController::cancelPendingQuickSearch() {
    // The address of the member serves as the key, so this cancels this screen's quick search and
    // leaves its suggestion update alone.
    platform::RunLoop::main().cancelPerforms(&quickSearchTarget_);
    pendingQuickSearch_.reset();
}

void F2MessageHeaderListViewController::performQuickSearch(const std::string& text) { performSearch(text, true); }

void F2MessageHeaderListViewController::cancelSearch() { performSearch(std::nullopt, false); }

// Every search of this screen comes through here: no text ends the search, quickSearch chooses the
// policy. The outcome is nothing to do, a wider policy on the present list, or a new list built
// from a changed copy of the filter.
void F2MessageHeaderListViewController::performSearch(const std::optional<std::string>& text, bool quickSearch) {
    const auto& filter = list_ ? list_->filter() : nullptr;
    if (!filter) return;
    const std::string words = normalisedSearchText(text);
    // No words before and none now: the plain list stays, without a reload.
    if (words.empty() && filter->keywords().empty()) return;
    // The filter's keywords are compared with normalised words, so a change of case or of outer
    // blanks does not count. A quick search then has nothing to add. A full one widens the present
    // list if it is in mode 1, and otherwise goes on to build a new list.
    if (words == filter->keywords()) {
        if (quickSearch) return;
        if (filter->searchMode() == 1) {
            // The same words again, now beyond the device copy.
            list_->changeSearchPolicy(F2MessageSearchPolicy::policyForQuickSearch(false), 10);
            scheduleUpdateLoadingCellState();
            if (searchSuggestionProvider_) searchSuggestionProvider_->setSearchText(std::nullopt);
            return;
        }
    }
    // Suggestions belong to typing: a quick search feeds them its words, a full or cancelled
    // search clears them.
    if (searchSuggestionProvider_) searchSuggestionProvider_->setSearchText(quickSearch ? std::optional<std::string>(words) : std::nullopt);
    // A copy is changed, because the list on screen still uses the present filter.
    auto next = filter->copy();
    next->setSearchPhrase(F2MessageSearchPhrase::phraseWithKeywords(words));
    const auto service = serviceOf(userContext());
    F2VirtualList::Ptr list;
    // Without words a search-only screen shows no rows at all, where other lists go back to their
    // unfiltered messages.
    if (searchOnly_ && words.empty()) {
        list = F2VirtualList::emptyListWithFilter(next);
    } else {
        next->setSearchPolicy(F2MessageSearchPolicy::policyForQuickSearch(quickSearch));
        list = service ? F2MessageLists::virtualListForFilter(*service, next) : nullptr;
        // Without a service the screen still gets a list, an empty one that carries the new
        // filter.
        if (!list) list = F2VirtualList::emptyListWithFilter(next);
        list->startWithLimit(10);
    }
    // Logs the length of the search text, not the text itself.
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s performSearch words:%zu quick:%d", description().c_str(), words.size(), quickSearch ? 1 : 0);
    setList(list);
    if (tableView_) tableView_->setShowDisableOverlay(!text, true);
    if (quickSearch && !words.empty() && service && service->metrics()) service->metrics()->logSearchLocal();
}

// --- Other screens for a search.

void F2MessageHeaderListViewController::replaceWithFilter(const F2MessageFilter::Ptr& filter) {
    const auto& current = list_ ? list_->filter() : nullptr;
    if (!filter) return;
    // The bars are made once, from what the filter supports. If both filters support the same
    // ones, the list can be swapped in place; otherwise a new screen is needed to get the right
    // bars.
    if (current && filter->supportsSearch() == current->supportsSearch() && filter->supportsFilter() == current->supportsFilter()) {
        const auto service = serviceOf(userContext());
        auto list = service ? F2MessageLists::virtualListForFilter(*service, filter) : nullptr;
        if (!list) list = F2VirtualList::emptyListWithFilter(filter);
        setList(list);
        list->startWithLimit(10);
        return;
    }
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    auto next = std::static_pointer_cast<ViewController>(controllerWithUserContext(userContext(), filter));
    if (auto stack = F2ViewControllerAppStack::appStack(self)) {
        auto screens = stack->viewControllersForContext(F2AppStackContextMaster);
        // The new screen takes the place of the last one in a single change, so going back leads
        // to the screen before it.
        if (!screens.empty()) screens.pop_back();
        screens.push_back(next);
        stack->setViewControllers(screens, F2AppStackContextMaster, true);
    } else if (auto navigation = navigationController()) {
        auto screens = navigation->viewControllers();
        if (!screens.empty()) screens.pop_back();
        screens.push_back(next);
        navigation->setViewControllers(screens, true);
    }
}

void F2MessageHeaderListViewController::pushFilter(const F2MessageFilter::Ptr& filter) {
    if (!filter) return;
    F2MessageListHooks::push(std::static_pointer_cast<ViewController>(shared_from_this()), controllerWithUserContext(userContext(), filter), true);
}

// --- Suggestions.

void F2MessageHeaderListViewController::scheduleUpdateSearchSuggestions() {
    auto& loop = platform::RunLoop::main();
    // Calls that come close together end in one update, made after the last of them.
    loop.cancelPerforms(&suggestionTarget_);
    std::weak_ptr<F2MessageHeaderListViewController> weak = std::static_pointer_cast<F2MessageHeaderListViewController>(shared_from_this());
    loop.performAfter(kDelay, [weak] {
        if (auto self = weak.lock()) self->updateSearchSuggestions();
    }, &suggestionTarget_);
}

void F2MessageHeaderListViewController::updateSearchSuggestions() {
    if (!searchSuggestionProvider_) return;
    // Only one of the three changes is applied, with reload tried first, then removal, then
    // insertion.
    const auto updates = searchSuggestionProvider_->processPendingUpdates();
    if (!updates.indexSetToReload.empty()) {
        // A section that is not in the table has no index to reload.
        if (searchSuggestionSection_ != kNotFound && tableView_) tableView_->reloadSections({searchSuggestionSection_}, TableViewRowAnimation::Fade);
    } else if (!updates.indexSetToDelete.empty()) {
        hideSearchSuggestionSection();
    } else if (!updates.indexSetToInsert.empty()) {
        showSearchSuggestionSection();
    }
}

void F2MessageHeaderListViewController::selectSearchSuggestionAtIndex(std::size_t index) {
    // The conditional makes a copy of the suggestions, which the reference keeps alive, so a later
    // change in the provider does not touch it.
    const auto& suggestions = searchSuggestionProvider_ ? searchSuggestionProvider_->suggestions()
                                                        : std::vector<std::shared_ptr<F2MessageSearchSuggestion>>{};
    const auto& filter = list_ ? list_->filter() : nullptr;
    if (index >= suggestions.size() || !filter) return;
    // Worked out before the search is left, because leaveSearchMode can replace the list and with
    // it the filter used here.
    const auto next = suggestions[index]->filterWithExistingFilter(*filter);
    if (!next) return;
    if (replaceWithOrPushSuggestedSearch_) {
        replaceWithFilter(next);
        return;
    }
    // The search ends before the new screen is pushed, so on the way back this list shows without
    // its search words.
    leaveSearchMode();
    pushFilter(next);
}

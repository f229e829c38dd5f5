/*
 * Lays a search bar, a result list, a suggestion table and a dimming overlay over a host screen
 * and runs them as a modal news search. User actions reach a state machine as events: a pure
 * function picks the next mode, and the entry actions of that mode change the views. Suggestion
 * rows, typed text and a picked ticker list all edit one set of search parameters, which goes to
 * the result list; the list reports back what it took. The host's toolbar, timestamp and settings
 * name are saved on showing and put back on hiding. The host is held weakly, so it can own the
 * controller without a cycle.
 */
#include "src/news/ui/NewsSearch/F2NewsSearchModalController.h"

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/dataservices/Pramble/PrambleAppName.h"
#include "src/dataservices/Pramble/PrambleLazyCoreWithObservers.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/Utility/KXKeyboard.h"
#include "src/theme/core/ListItem/F2ListItem.h"

using platform::ui::AutoresizingMask;
using platform::ui::Rect;
using platform::ui::View;

namespace {

constexpr double kTickerListHeaderWidth = 200;
constexpr double kTickerListHeaderHeight = 44;
constexpr double kTickerListRightInset = 5;
// With the delay below, the bar gets about two seconds to reach a window: 40 waits of 0.05 s.
// After the last wait it asks for the keyboard whether or not a window is there.
constexpr int kFocusAttempts = 40;
constexpr double kFocusRetryDelay = 0.05;

double modalAnimationDuration(bool animated) { return animated ? platform::ui::NavigationController::kHideShowBarDuration : 0; }

// The finished flag of the animation is ignored, so the completion also runs after an interrupted
// one. Hiding relies on this: its completion raises the event that leads from Hiding to Hidden.
void animateModal(bool animated, const std::function<void()>& changes, std::function<void()> completion = {}) {
    View::animate(modalAnimationDuration(animated), changes, [completion = std::move(completion)](bool) {
        if (completion) completion();
    });
}

bool isPadModal() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

std::shared_ptr<F2AppStackController> modalAppStackOf(F2ViewController& screen) {
    return F2ViewControllerAppStack::appStack(screen.sharedAs<platform::ui::ViewController>());
}

}  // namespace

// --- Overlay.

std::shared_ptr<F2CaptureAllInteractionView> F2CaptureAllInteractionView::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2CaptureAllInteractionView>(frame);
}

// Reacts when the touch begins rather than when it ends, so the overlay goes as soon as a finger
// lands on it.
void F2CaptureAllInteractionView::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    View::touchesBegan(touches, event);
    if (m_interactionBlock) m_interactionBlock();
}

// --- Creation.

void F2NewsSearchModalController::install() {
    // Registers the maker behind the slot type, so that screens such as the phone search list can
    // hold a modal search knowing only the slot. A base that is not an F2ViewController gives
    // null, which callers must expect.
    F2NewsModalSearchSlot::setMaker([](const std::shared_ptr<platform::ui::ViewController>& base,
                                       const std::shared_ptr<F2NewsSearchParameters>& initialParameters,
                                       Callbacks callbacks) -> std::shared_ptr<F2NewsModalSearchSlot> {
        auto screen = std::dynamic_pointer_cast<F2ViewController>(base);
        if (!screen) return nullptr;
        return create(screen, initialParameters, std::move(callbacks));
    });
}

// Use this rather than the constructor: the set-up calls shared_from_this(), which works only once
// a shared_ptr owns the object.
std::shared_ptr<F2NewsSearchModalController> F2NewsSearchModalController::create(
    const std::shared_ptr<F2ViewController>& base, const std::shared_ptr<F2NewsSearchParameters>& initialParameters,
    Callbacks callbacks) {
    auto controller = std::make_shared<F2NewsSearchModalController>(base, initialParameters, std::move(callbacks));
    controller->setup();
    return controller;
}

F2NewsSearchModalController::F2NewsSearchModalController(const std::shared_ptr<F2ViewController>& base,
                                                         const std::shared_ptr<F2NewsSearchParameters>& initialParameters,
                                                         Callbacks callbacks)
    : m_base(base), m_callbacks(std::move(callbacks)) {
    // Two separate copies are taken. The first stays as given and is what a reset returns to; the
    // second is edited by each search. A null first copy also matters later: it makes the search
    // open on the criteria table instead of on results.
    if (initialParameters) m_initialSearchParameters = initialParameters->copy();
    m_searchParameters = initialParameters ? initialParameters->copy() : F2NewsSearchParameters::createWithDefaultNewsSearchParameters();
    // Without a news app or its data requester there is no core, and a tap on the ticker-list
    // button then does nothing.
    const auto app = base ? F2NewsApp::newsAppOfUserContext(base->userContext()) : nullptr;
    if (app && app->dataRequester()) m_prambleLazyCore = PrambleLazyCoreWithObservers::create(app->dataRequester(), PrambleAppName::NewsSearch);
}

// Shared pointers to this object can no longer be made here, so the keyboard and stack item
// registrations are undone by raw pointer. The result list is also taken out of its parent, which
// would otherwise go on holding it as a child.
F2NewsSearchModalController::~F2NewsSearchModalController() {
    KXKeyboard::desubscribe(this);
    if (m_searchList) {
        if (const auto& item = m_searchList->stackItem()) item->removeDelegate(this);
        F2ViewController::removeChildViewControllerFromParent(m_searchList);
    }
}

// The order counts: the autocomplete controller must exist before the views are built, because the
// criteria table takes it as data source and delegate. With the base already gone nothing is built
// at all.
void F2NewsSearchModalController::setup() {
    const auto base = m_base.lock();
    if (!base) return;
    captureBaseItems(*base);
    m_autocomplete = F2NewsAutocompleteController::create();
    m_autocomplete->setDelegate(std::static_pointer_cast<F2NewsSearchModalController>(shared_from_this()));
    setupViews(*base);
    KXKeyboard::subscribe(std::static_pointer_cast<KXKeyboardEventCallbacks>(std::static_pointer_cast<F2NewsSearchModalController>(shared_from_this())));
}

// Subviews are added from back to front: bar, result list, criteria table, overlay. The table can
// therefore cover the results and the overlay can dim both. All of them start hidden or fully
// transparent and wait for the Show event.
void F2NewsSearchModalController::setupViews(F2ViewController& base) {
    const auto self = std::static_pointer_cast<F2NewsSearchModalController>(shared_from_this());
    const auto& baseView = base.view();
    const Rect bounds = baseView->bounds();

    m_searchBarView = F2MessageSearchBarView::control();
    m_searchBarView->setDelegate(self);
    m_searchBarView->searchBar()->setEnablesReturnKeyAutomatically(false);  // Search works on empty text
    F2Utils::setTop(m_searchBarView.get(), 0);
    F2Utils::setLeft(m_searchBarView.get(), 0);
    // The bar spans the base screen rather than keeping the control's 320 points, so that it
    // still covers the top on a wider screen or after a rotation.
    F2Utils::setWidth(m_searchBarView.get(), bounds.size.width);
    m_searchBarView->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_searchBarView->setHidden(true);
    // Disabled while hidden; the Showing entry enables the field before asking for focus, and the
    // Hiding entry disables it again.
    m_searchBarView->searchBar()->setEnabled(false);
    baseView->addSubview(m_searchBarView);

    // Must follow the placing of the search bar, since the list is laid out from the bar's bottom
    // edge.
    setupNewsSearch(base);

    std::weak_ptr<F2NewsSearchModalController> weak = self;
    // The block holds the controller weakly: the controller owns the button, so a strong capture
    // would keep both alive for good. The overlay's block below does the same.
    m_tickerListButton = F2ActionItemF2Toolbar::tableItemTarget(self, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto controller = weak.lock()) controller->didTapTickerList();
    });
    m_tickerListButton->setTitle(kTickerListTitle);
    m_tickerListButton->setStyle(F2ActionItemStyleToolbar);
    m_tickerListButton->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleHeight);
    m_tickerListButton->sizeToFit();
    // The button is fitted into a fixed header: its height is capped at 44, its centre lies at 22
    // and its right edge at 200 - 5 = 195. The flexible left margin keeps it at the right when the
    // table widens the header.
    m_tickerListHeader = View::create({0, 0, kTickerListHeaderWidth, kTickerListHeaderHeight});
    F2Utils::setHeight(m_tickerListButton.get(), std::min(F2Utils::height(m_tickerListButton.get()), kTickerListHeaderHeight));
    F2Utils::setCenterY(m_tickerListButton.get(), kTickerListHeaderHeight / 2);
    F2Utils::setRight(m_tickerListButton.get(), kTickerListHeaderWidth - kTickerListRightInset);
    m_tickerListHeader->addSubview(m_tickerListButton);

    const double barBottom = F2Utils::bottom(m_searchBarView.get());
    m_criteriaTable = F2TableView::create(bounds);
    m_criteriaTable->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    F2Utils::setTop(m_criteriaTable.get(), barBottom);
    F2Utils::setHeight(m_criteriaTable.get(), bounds.size.height - F2Utils::height(m_searchBarView.get()));
    m_criteriaTable->setAlpha(0);
    m_criteriaTable->setDataSource(m_autocomplete);
    m_criteriaTable->setDelegate(m_autocomplete);
    m_autocomplete->setTableView(m_criteriaTable);
    baseView->addSubview(m_criteriaTable);

    m_overlay = F2CaptureAllInteractionView::create(bounds);
    F2Utils::setTop(m_overlay.get(), barBottom);
    F2Utils::setHeight(m_overlay.get(), bounds.size.height - F2Utils::height(m_searchBarView.get()));
    m_overlay->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_overlay->setBackgroundColor(platform::ui::Color::white(0.0, kOverlayAlpha));
    m_overlay->setOpaque(false);
    m_overlay->setAlpha(0);
    m_overlay->setInteractionBlock([weak] {
        if (auto controller = weak.lock()) controller->transitionSearchModeForEvent(F2NewsSearchEventOverlayTapped);
    });
    baseView->addSubview(m_overlay);
}

// Gives the list its own copy of the initial parameters, so that work on the list's search leaves
// the reset copy alone. Without initial parameters it passes null and the list falls back to its
// default search. The observer is set before interactive mode and before the view is first asked
// for, so that it misses nothing these steps report.
void F2NewsSearchModalController::setupNewsSearch(F2ViewController& base) {
    const auto context = base.userContext();
    const auto app = F2NewsApp::newsAppOfUserContext(context);
    m_searchList = F2NewsSearchHeadlineListViewController::controllerWithUserContext(
        context, app ? app->provider() : nullptr, app ? app->tickerListModel() : nullptr, nullptr,
        m_initialSearchParameters ? F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(m_initialSearchParameters->copy())
                                  : nullptr);
    m_searchList->setObserver(std::static_pointer_cast<F2NewsSearchModalController>(shared_from_this()));
    m_searchList->setInteractiveSearchMode(true);
    const auto basePtr = base.sharedAs<platform::ui::ViewController>();
    base.addChildViewController(m_searchList);
    const auto& baseView = base.view();
    const auto& listView = m_searchList->view();
    const double barBottom = F2Utils::bottom(m_searchBarView.get());
    listView->setFrame({0, barBottom, baseView->bounds().size.width, baseView->bounds().size.height - barBottom});
    listView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    listView->setAlpha(0);
    baseView->addSubview(listView);
    // The list is not on the app stack itself, so its toolbar and timestamp would not be seen.
    // Watching its stack item lets them be mirrored onto the base's item while the search is up.
    if (const auto& item = m_searchList->stackItem()) item->addDelegate(shared_from_this());
    m_searchList->didMoveToParentViewController(basePtr);
}

// Runs at set-up and again on each showing, because the base may have changed its toolbar or
// timestamp in between. It must run before anything of the search is written to the base, or
// hiding would put the search's own items back.
void F2NewsSearchModalController::captureBaseItems(F2ViewController& base) {
    if (const auto& item = base.stackItem()) {
        m_capturedToolbarItems = item->toolbarItems();
        m_capturedTimestamp = item->timestampObject();
    }
    m_capturedSettingsAppName = base.settingsAppName();
}

// --- Interface.

void F2NewsSearchModalController::showNewSearch() { transitionSearchModeForEvent(F2NewsSearchEventShow); }
// Results is the one mode that answers the Hide event; in the criteria, autocomplete and overlay
// modes it changes nothing.
void F2NewsSearchModalController::hideNewsSearch() { transitionSearchModeForEvent(F2NewsSearchEventHide); }

// The mode is assigned after its entry actions, so this is still false while Showing is being
// entered and turns true once that entry is done.
bool F2NewsSearchModalController::isActive() const {
    return m_searchMode != F2NewsSearchModeHidden && m_searchMode != F2NewsSearchModeHiding;
}

// A hidden search asks for nothing; the list is refreshed only while the search is up.
void F2NewsSearchModalController::refresh(bool force) {
    if (isActive() && m_searchList) m_searchList->refresh(force);
}

void F2NewsSearchModalController::setAnimationStyle(int style) {
    // Any value other than Refine falls back to the Search style, so the animation code needs to
    // test for Refine alone.
    m_animationStyle = style == F2NewsSearchAnimationStyleRefine ? F2NewsSearchAnimationStyleRefine : F2NewsSearchAnimationStyleSearch;
}

// Gives both ends of the Search style's animation: on the phone the bar grows from the control's
// own height to 64 and shrinks back on hiding, while on the pad both heights are equal and only
// the fade is seen.
double F2NewsSearchModalController::heightForSearchBarHidden(bool hidden) {
    if (hidden) return F2MessageSearchBarView::height();
    return isPadModal() ? F2MessageSearchBarView::height() : 64;
}

// The hint depends on the criteria already in the search, so it has to be set again after each
// change of the parameters.
std::string F2NewsSearchModalController::searchBarPlaceholderText() const {
    return m_searchParameters && !m_searchParameters->criteriaItems().empty() ? kNarrowSearch : kSearchNews;
}

void F2NewsSearchModalController::updateSearchBarPlaceholderText() {
    if (m_searchBarView) m_searchBarView->searchBar()->setPlaceholderText(searchBarPlaceholderText());
}

// --- The state machine.

F2NewsSearchMode F2NewsSearchModalController::nextMode(F2NewsSearchMode mode, F2NewsSearchEvent event, bool hasInitialParameters) {
    // Pure table of transitions; returning the current mode means that the event is ignored.
    // Cancel goes back one level: from Results, Criteria or Autocomplete it closes the search, but
    // from the overlay or the suggestions over results it returns to Results, so leaving from
    // there takes two cancels.
    switch (mode) {
        case F2NewsSearchModeHidden:
            return event == F2NewsSearchEventShow ? F2NewsSearchModeShowing : mode;
        case F2NewsSearchModeHiding:
            // Nothing but the end of the animation leads out of Hiding, so a Show that comes while
            // the search fades out is dropped.
            return event == F2NewsSearchEventHidden ? F2NewsSearchModeHidden : mode;
        case F2NewsSearchModeShowing:
            // A pass-through mode: whatever the event, it leads on at once. With initial
            // parameters it goes to Results, and Criteria is then not reached, so the ticker-list
            // header is not offered in that case.
            return hasInitialParameters ? F2NewsSearchModeResults : F2NewsSearchModeCriteria;
        case F2NewsSearchModeCriteria:
        case F2NewsSearchModeAutocomplete:
            if (mode == F2NewsSearchModeCriteria && event == F2NewsSearchEventTextEntered) return F2NewsSearchModeAutocomplete;
            if (mode == F2NewsSearchModeAutocomplete && event == F2NewsSearchEventTextCleared) return F2NewsSearchModeCriteria;
            if (event == F2NewsSearchEventRowSelected || event == F2NewsSearchEventSearchButton) return F2NewsSearchModeResults;
            if (event == F2NewsSearchEventCancel) return F2NewsSearchModeHiding;
            return mode;
        case F2NewsSearchModeResults:
            if (event == F2NewsSearchEventBeginEditing) return F2NewsSearchModeResultsOverlay;
            if (event == F2NewsSearchEventHide || event == F2NewsSearchEventCancel) return F2NewsSearchModeHiding;
            return mode;
        case F2NewsSearchModeResultsOverlay:
            if (event == F2NewsSearchEventTextEntered) return F2NewsSearchModeResultsAutocomplete;
            if (event == F2NewsSearchEventSearchButton || event == F2NewsSearchEventOverlayTapped || event == F2NewsSearchEventCancel)
                return F2NewsSearchModeResults;
            return mode;
        case F2NewsSearchModeResultsAutocomplete:
            if (event == F2NewsSearchEventTextCleared) return F2NewsSearchModeResultsOverlay;
            if (event == F2NewsSearchEventRowSelected || event == F2NewsSearchEventSearchButton || event == F2NewsSearchEventCancel)
                return F2NewsSearchModeResults;
            return mode;
    }
    return mode;
}

F2NewsSearchMode F2NewsSearchModalController::determineNextModeForEvent(F2NewsSearchEvent event) const {
    return nextMode(m_searchMode, event, m_initialSearchParameters != nullptr);
}

// Entry actions move focus and clear the text, which can call back into the search bar's delegate
// methods. The lock drops such events; otherwise giving the bar focus while opening with initial
// parameters could start an overlay transition halfway through another one.
void F2NewsSearchModalController::transitionSearchModeForEvent(F2NewsSearchEvent event) {
    if (m_stateMachineLock) return;  // raised by an entry action: dropped, not queued
    m_stateMachineLock = true;
    // Keeps the controller alive while its entry actions run (a base may let it go on hiding).
    const auto keep = shared_from_this();
    // Repeats with the same event while an entry reports that it is not a resting place. Show from
    // Hidden enters Showing, which returns false; the second pass then enters Criteria or Results,
    // which return true and end the loop.
    for (;;) {
        const auto next = determineNextModeForEvent(event);
        if (next == m_searchMode) break;
        const bool done = proceedToNextMode(next);
        // Set after the entry actions, so these still see the mode being left.
        m_searchMode = next;
        if (done) break;
    }
    m_stateMachineLock = false;
}

// Returns true when the machine may rest in the mode and false when it must move on at once. If
// the base is gone the views are left alone, but the caller still records the mode.
bool F2NewsSearchModalController::proceedToNextMode(F2NewsSearchMode mode) {
    const auto base = m_base.lock();
    if (!base) return true;
    const auto& bar = m_searchBarView->searchBar();
    switch (mode) {
        case F2NewsSearchModeHiding: {
            if (m_callbacks.willHideNewsSearch) m_callbacks.willHideNewsSearch();
            bar->setText("");
            m_searchBarView->resignFirstResponder();
            bar->setEnabled(false);
            base->setSettingsAppName(m_capturedSettingsAppName);
            if (const auto& item = base->stackItem()) {
                item->setToolbarItems(m_capturedToolbarItems);
                item->setTimestamp(m_capturedTimestamp);
            }
            std::weak_ptr<F2NewsSearchModalController> weak = std::static_pointer_cast<F2NewsSearchModalController>(shared_from_this());
            // The parameters are reset in the completion, when the list has faded out, so the user
            // doesn't see the results change. The Hidden event also has to come from there: raised
            // inside this entry it would be dropped by the lock and the mode would stay at Hiding.
            // The weak pointer lets the controller go during the animation.
            hideNewsSearchAnimated(true, [weak] {
                auto self = weak.lock();
                if (!self) return;
                self->resetSearchParameters();
                self->transitionSearchModeForEvent(F2NewsSearchEventHidden);
            });
            showCriteriaResults(false);
            // Called once the hiding has been started, not when the animation ends.
            if (m_callbacks.didHideNewsSearch) m_callbacks.didHideNewsSearch();
            return true;
        }
        case F2NewsSearchModeShowing:
            if (m_callbacks.willShowNewsSearch) m_callbacks.willShowNewsSearch();
            // The base's items are captured before its settings name is blanked and its toolbar
            // replaced below.
            captureBaseItems(*base);
            updateSearchBarPlaceholderText();
            bar->setEnabled(true);
            focusSearchBar(kFocusAttempts);
            base->setSettingsAppName("");
            // Copied by hand because the stack item callback ignores updates until the mode has
            // left Hidden, which happens after this entry.
            followSearchListItem(*base);
            showNewsSearchAnimated(true);
            if (m_callbacks.didShowNewsSearch) m_callbacks.didShowNewsSearch();
            return false;
        case F2NewsSearchModeCriteria:
            // Clears old suggestions before the table fades in. The ticker-list header belongs to
            // this mode alone; typing a first letter removes it and clearing the text brings it
            // back.
            m_autocomplete->reset();
            m_criteriaTable->setTableHeaderView(m_tickerListHeader);
            showCriteriaResults(true);
            return true;
        case F2NewsSearchModeAutocomplete:
            m_criteriaTable->setTableHeaderView(nullptr);
            return true;
        case F2NewsSearchModeResults:
            m_criteriaTable->setTableHeaderView(nullptr);
            // The text has already become part of the search or been given up. The placeholder is
            // set after it from the current criteria, which is why callers run their search before
            // raising the event that leads here.
            bar->setText("");
            updateSearchBarPlaceholderText();
            m_searchBarView->resignFirstResponder();
            showOverlay(false);
            showCriteriaResults(false);
            return true;
        case F2NewsSearchModeResultsOverlay:
            showCriteriaResults(false);
            showOverlay(true);
            return true;
        case F2NewsSearchModeResultsAutocomplete:
            showOverlay(false);
            showCriteriaResults(true);
            return true;
        case F2NewsSearchModeHidden:
            return true;
    }
    return true;
}

// Asks for the keyboard at once if the bar is on a window, else tries again later with one attempt
// fewer.
void F2NewsSearchModalController::focusSearchBar(int attempts) {
    if (m_searchBarView->window() || attempts <= 0) {
        m_searchBarView->becomeFirstResponder();
        return;
    }
    // Shown with a screen that is not on a window yet (opened with the search up): the keyboard
    // comes once the screen is there, unless the search moved on meanwhile.
    std::weak_ptr<F2NewsSearchModalController> weak = std::static_pointer_cast<F2NewsSearchModalController>(shared_from_this());
    platform::dispatch::Queue::main()->after(kFocusRetryDelay, [weak, attempts] {
        auto self = weak.lock();
        // With initial parameters the mode is Results by the time this runs, so the keyboard does
        // not come up over the results.
        if (!self || self->m_searchMode != F2NewsSearchModeCriteria) return;
        self->focusSearchBar(attempts - 1);
    });
}

void F2NewsSearchModalController::followSearchListItem(F2ViewController& base) {
    const auto& own = base.stackItem();
    const auto& list = m_searchList ? m_searchList->stackItem() : nullptr;
    if (!own || !list) return;
    // Overwrites what the base's item shows; the captured copies are what make this reversible.
    own->setToolbarItems(list->toolbarItems());
    own->setTimestamp(list->timestampObject());
}

// --- Animations.

void F2NewsSearchModalController::showNewsSearchAnimated(bool animated) {
    const auto base = m_base.lock();
    if (!base) return;
    View* bar = m_searchBarView.get();
    View* list = m_searchList->view().get();
    const auto& baseView = base->view();
    const double shownHeight = heightForSearchBarHidden(false);
    // In this style the bar slides in from above: its bottom edge starts at 0, the top of the
    // base. The list starts at full size and is pushed down as it fades in. With a base of 320 by
    // 480 and a bar of 64 it ends at top 64 with height 416.
    if (m_animationStyle == F2NewsSearchAnimationStyleRefine) {
        F2Utils::setHeight(bar, shownHeight);
        bar->setHidden(false);
        F2Utils::setBottom(bar, 0);
        const auto mask = list->autoresizingMask();
        // Resizing is switched off while the frames are set by hand, so that a change of the
        // base's size, as when the navigation bar goes, does not stretch the list as well. The
        // completion restores the saved mask and holds the list weakly, so it does not prolong its
        // life.
        list->setAutoresizingMask(AutoresizingMask::None);
        list->setFrame({0, 0, F2Utils::width(baseView.get()), F2Utils::height(baseView.get())});
        if (const auto& item = base->stackItem()) item->setHidesNavigationBar(true);
        m_searchBarView->searchBar()->setShowCancelButton(true, false);
        std::weak_ptr<View> weakList = m_searchList->view();
        animateModal(animated, [bar, list, baseView] {
            F2Utils::setTop(bar, 0);
            list->setFrame({0, F2Utils::height(bar), F2Utils::width(baseView.get()), F2Utils::height(baseView.get()) - F2Utils::height(bar)});
            list->setAlpha(1);
        }, [weakList, mask] {
            if (auto view = weakList.lock()) view->setAutoresizingMask(mask);
        });
        return;
    }
    F2Utils::setHeight(bar, heightForSearchBarHidden(true));
    bar->setHidden(false);
    if (const auto& item = base->stackItem()) item->setHidesNavigationBar(true);
    m_searchBarView->searchBar()->setShowCancelButton(true, animated);
    // The list is placed after the bar has its new height, because its top is the bar's bottom and
    // its own height is what remains of the base.
    animateModal(animated, [bar, list, baseView, shownHeight] {
        F2Utils::setHeight(bar, shownHeight);
        F2Utils::setTop(list, F2Utils::bottom(bar));
        F2Utils::setHeight(list, F2Utils::height(baseView.get()) - F2Utils::top(list));
        list->setAlpha(1);
    });
}

// If the base is gone this returns without calling the completion; the Hiding entry has checked
// the base before it comes here.
void F2NewsSearchModalController::hideNewsSearchAnimated(bool animated, std::function<void()> completion) {
    const auto base = m_base.lock();
    if (!base) return;
    auto barView = m_searchBarView;
    auto listView = m_searchList->view();
    const auto& baseView = base->view();
    if (m_animationStyle == F2NewsSearchAnimationStyleRefine) {
        const auto mask = listView->autoresizingMask();
        listView->setAutoresizingMask(AutoresizingMask::None);
        if (const auto& item = base->stackItem()) item->setHidesNavigationBar(false);
        animateModal(animated, [bar = barView.get(), list = listView.get(), baseView] {
            F2Utils::setBottom(bar, 0);
            list->setFrame(baseView->bounds());
            list->setAlpha(0);
        }, [barView, listView, baseView, mask, completion = std::move(completion)] {
            // Once the bar is hidden, bar and list go back to their resting places: bar at the
            // top, list directly below. The next showing and the placing of table and overlay
            // measure from there. The mask is restored last, so that it does not act on these
            // moves.
            barView->searchBar()->setShowCancelButton(false, false);
            barView->setHidden(true);
            F2Utils::setTop(barView.get(), 0);
            F2Utils::setTop(listView.get(), F2Utils::bottom(barView.get()));
            F2Utils::setHeight(listView.get(), F2Utils::height(baseView.get()) - F2Utils::height(barView.get()));
            listView->setAutoresizingMask(mask);
            if (completion) completion();
        });
        return;
    }
    if (const auto& item = base->stackItem()) item->setHidesNavigationBar(false);
    barView->searchBar()->setShowCancelButton(false, animated);
    animateModal(animated, [bar = barView.get(), list = listView.get()] {
        F2Utils::setHeight(bar, heightForSearchBarHidden(true));
        list->setAlpha(0);
    }, [barView, completion = std::move(completion)] {
        barView->setHidden(true);
        if (completion) completion();
    });
}

void F2NewsSearchModalController::showCriteriaResults(bool show, std::function<void()> completion) {
    const auto base = m_base.lock();
    if (!base) return;
    auto table = m_criteriaTable;
    // Measured on every call because the bar's height differs between its hidden and shown forms.
    // On opening, the Showing entry has therefore to place the bar before the Criteria entry comes
    // here.
    const double barBottom = F2Utils::bottom(m_searchBarView.get());
    const auto& baseView = base->view();
    auto autocomplete = m_autocomplete;
    animateModal(true, [table, barBottom, baseView, show] {
        table->setFrame({0, barBottom, F2Utils::width(baseView.get()), F2Utils::height(baseView.get()) - barBottom});
        table->setAlpha(show ? 1 : 0);
    }, [show, autocomplete, completion = std::move(completion)] {
        if (completion) completion();
        // The suggestions are cleared after the fade, so the rows do not vanish while the table
        // can still be seen.
        if (!show && autocomplete) autocomplete->reset();
    });
}

void F2NewsSearchModalController::showOverlay(bool show) {
    auto overlay = m_overlay;
    if (show) F2Utils::setTop(overlay.get(), F2Utils::bottom(m_searchBarView.get()));
    animateModal(true, [overlay, show] { overlay->setAlpha(show ? 1 : 0); });
}

// --- Searching.

void F2NewsSearchModalController::performSearch() {
    // The list tells its observer of the parameters it takes, and that callback replaces the
    // member with a copy. Later edits here then work on an object apart from the one the list was
    // given.
    if (m_searchList) m_searchList->setParameters(F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(m_searchParameters));
}

void F2NewsSearchModalController::performSearchForRow(const F2AutoCompleteRow& row) {
    m_searchParameters->updateUsingAutocompleteRow(row.keyword(), row.runLine(), row.sectionHeading());
    performSearch();
}

// The search runs before the transition, so that the Results entry builds its placeholder from the
// new criteria. A base that is not visible is taken to lie under a pushed drill-down screen, which
// is popped to uncover the results.
void F2NewsSearchModalController::didSelectAutocompleteRow(const F2AutoCompleteRow& row) {
    performSearchForRow(row);
    if (const auto base = m_base.lock(); base && !base->isVisible()) {
        if (auto stack = modalAppStackOf(*base)) stack->popViewControllerAnimated(true);
    }
    transitionSearchModeForEvent(F2NewsSearchEventRowSelected);
}

// The pushed screen gets an autocomplete controller of its own with the same delegate, so a row
// chosen there comes back through the same callback and ends as a normal selection. The mode stays
// as it is meanwhile, and the typed term is carried over.
void F2NewsSearchModalController::openDrillDownForRow(F2NewsAutocompleteController& sender, const F2AutoCompleteRow& row) {
    const auto base = m_base.lock();
    if (!base) return;
    auto drillDown = F2NewsAutocompleteController::create(row.sectionHeading());
    drillDown->setAutocompleteState(F2NewsAutocompleteStateDrillDown);
    drillDown->setDelegate(std::static_pointer_cast<F2NewsSearchModalController>(shared_from_this()));
    drillDown->setSearchTerm(sender.searchTerm());
    auto screen = std::make_shared<F2NewsAutocompleteViewController>(base->userContext(), drillDown);
    screen->setTitle(F2NewsAutocompleteController::capitalized(row.sectionHeading()));
    if (auto stack = modalAppStackOf(*base)) stack->pushViewController(screen, true);
}

void F2NewsSearchModalController::resetSearchParameters() {
    // Copies the initial parameters again, so that the edits of the next search do not change what
    // a later reset returns to.
    m_searchParameters = m_initialSearchParameters ? m_initialSearchParameters->copy() : F2NewsSearchParameters::createWithDefaultNewsSearchParameters();
    if (m_searchList) m_searchList->setParameters(F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(m_searchParameters));
}

void F2NewsSearchModalController::didTapTickerList() {
    const auto base = m_base.lock();
    if (!base || !m_prambleLazyCore) return;
    auto picker = F2NewsTickerListViewController::create(base->userContext(), m_prambleLazyCore);
    picker->setDelegate(std::static_pointer_cast<F2NewsSearchModalController>(shared_from_this()));
    auto navigation = platform::ui::NavigationController::create(picker);
    std::weak_ptr<F2ViewController> weakBase = base;
    if (const auto& item = picker->navigationItem())
        item->setLeftBarButtonItem(F2BarButtonItem::buttonWithTitle("Cancel", [weakBase](platform::ui::BarButtonItem&) {
            if (auto screen = weakBase.lock()) screen->dismissViewController(true);
        }));
    base->presentViewController(navigation, true);
}

// --- Callbacks.

bool F2NewsSearchModalController::isOwnBar(const F2SearchBar& searchBar) const {
    // Compares by identity, so that calls from any other search bar are ignored.
    return m_searchBarView && m_searchBarView->searchBar().get() == &searchBar;
}

void F2NewsSearchModalController::didTapSearchBar(F2MessageSearchBarView& view) {
    if (&view != m_searchBarView.get()) return;
    // Taking focus may already raise BeginEditing through the search bar's delegate. The second
    // event below is then harmless, because the overlay mode ignores it.
    m_searchBarView->becomeFirstResponder();
    transitionSearchModeForEvent(F2NewsSearchEventBeginEditing);
}

bool F2NewsSearchModalController::searchBarShouldBeginEditing(F2SearchBar& searchBar) {
    if (isOwnBar(searchBar)) transitionSearchModeForEvent(F2NewsSearchEventBeginEditing);
    return true;
}

void F2NewsSearchModalController::searchBarTextDidChange(F2SearchBar& searchBar, const std::string& text) {
    if (!isOwnBar(searchBar)) return;
    // The term is passed on before the transition, so the suggestions are already being looked up
    // when the table fades in.
    m_autocomplete->setSearchTerm(text);
    transitionSearchModeForEvent(text.empty() ? F2NewsSearchEventTextCleared : F2NewsSearchEventTextEntered);
}

void F2NewsSearchModalController::searchBarSearchButtonClicked(F2SearchBar& searchBar) {
    if (!isOwnBar(searchBar)) return;
    const std::string text = searchBar.text();
    // Typed text is added to the current parameters as an item whose two arguments are both that
    // text. An empty field starts no search, but the event still goes out and leads to the results
    // already held.
    if (!text.empty()) {
        m_searchParameters->addTailItem(F2ListItem::itemWithName(text, text));
        performSearch();
    }
    transitionSearchModeForEvent(F2NewsSearchEventSearchButton);
}

void F2NewsSearchModalController::searchBarCancelButtonClicked(F2SearchBar& searchBar) {
    if (!isOwnBar(searchBar)) return;
    // If clearing the field reports a text change, Autocomplete falls back to Criteria and the
    // suggestions over results fall back to the overlay. Cancel leads from either of each pair to
    // the same mode, so the outcome does not depend on it.
    searchBar.setText("");
    transitionSearchModeForEvent(F2NewsSearchEventCancel);
}

void F2NewsSearchModalController::autocompleteControllerDidSelectRow(F2NewsAutocompleteController& controller,
                                                                     const std::shared_ptr<F2AutoCompleteRow>& row, bool isDrillDownRow) {
    if (!row) return;
    if (isDrillDownRow)
        openDrillDownForRow(controller, *row);
    else
        didSelectAutocompleteRow(*row);
}

void F2NewsSearchModalController::newsTickerListViewControllerDidSelectPrambleItem(F2NewsTickerListViewController&,
                                                                                 const std::shared_ptr<F2PrambleItem>& item) {
    // The source list is cleared first, so that the one left from an earlier search does not stay
    // beside the newly picked list.
    m_searchParameters->setSourceTickerList(nullptr);
    m_searchParameters->setTickerList(item);
    performSearch();
    if (const auto base = m_base.lock()) base->dismissViewController(true);
    transitionSearchModeForEvent(F2NewsSearchEventRowSelected);
}

void F2NewsSearchModalController::newsSearchHeadlineListViewControllerDidPerformSearch(F2NewsSearchHeadlineListViewController&) {
    // Covers searches started while the results are showing. Those started from suggestions or
    // typed text get their placeholder when Results is entered.
    if (m_searchMode == F2NewsSearchModeResults) updateSearchBarPlaceholderText();
}

void F2NewsSearchModalController::newsSearchHeadlineListViewControllerDidUpdateParameters(
    F2NewsSearchHeadlineListViewController&, const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) {
    // Keeps this side in step when the list's parameters change, so the next row or typed text
    // builds on what the list shows. The copy keeps such edits away from the list's own object.
    if (parameters && parameters->searchParameters()) m_searchParameters = parameters->searchParameters()->copy();
}

void F2NewsSearchModalController::stackItemDidUpdate(F2AppStackItem&) {
    // Without this check a late change of the hidden list's toolbar would overwrite the items
    // given back to the base.
    if (!isActive()) return;
    if (const auto base = m_base.lock()) followSearchListItem(*base);
}

void F2NewsSearchModalController::keyboardWillShow(const platform::Notification& notification) {
    // Adjusts the insets so that the last suggestions can be scrolled clear of the keyboard; the
    // same call on hiding works from that notification.
    if (m_criteriaTable) KXKeyboard::adjustInsetsOfScrollView(*m_criteriaTable, notification);
}

void F2NewsSearchModalController::keyboardWillHide(const platform::Notification& notification) {
    if (m_criteriaTable) KXKeyboard::adjustInsetsOfScrollView(*m_criteriaTable, notification);
}

/*
 * Lays out the pad's refine bar and turns typing, suggestions and button results into new search
 * parameters. Each change takes one path: a copy of the current search is altered, setParameters
 * stores it and passes it to the refine behaviour, and tellDelegate then announces it. The first
 * keystroke builds a suggestion controller inside a navigation controller shown in a popover, and
 * a drill-down row pushes a second, narrower controller onto it. Choosing a final row or pressing
 * the search key discards that whole set. Parameters may be set before the view loads; loadView
 * hands them to the behaviour once it exists.
 */
#include "src/news/ui/NewsSearch/F2NewsRefineViewController.h"

#include "platform/dispatch/Queue.h"
#include "platform/text/Utf16.h"
#include "platform/ui/NavigationController.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/dataservices/Pramble/PrambleAppName.h"
#include "src/dataservices/Pramble/PrambleLazyCoreWithObservers.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsNodes/F2NewsTickerListModel.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/Utility/KXKeyboard.h"
#include "src/theme/core/ListItem/F2ListItem.h"

using platform::ui::AutoresizingMask;

namespace {

constexpr double kRefineBarFocusDelay = 0.1;
constexpr unsigned kRefineBarArrowUp = 1;

// The ticker list's own name from the user's lists, when they know its code.
void nameRefineBarTickerList(const F2NewsSearchHeadlineListParameters& parameters, const F2NewsTickerListModel* model) {
    // The conditionals below mix a shared_ptr with nullptr and so yield a temporary; binding it to
    // a const reference keeps it alive to the end of the function.
    const auto& search = parameters.searchParameters();
    const auto& list = search ? search->tickerList() : nullptr;
    if (!list || !model || !list->code()) return;
    // The parameters are const, but the list is reached through a pointer and really is renamed.
    // Call this on the bar's own copy, as setParameters does. A code the model does not know
    // leaves the existing name alone.
    if (auto name = model->lookupNameForPrambleItemCode(*list->code())) list->setName(*name);
}

}  // namespace

std::shared_ptr<F2NewsRefineViewController> F2NewsRefineViewController::refineViewControllerWithParameters(
    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters, const std::shared_ptr<F2NewsRefineViewControllerDelegate>& delegate,
    const std::shared_ptr<F2UserContext>& userContext) {
    auto bar = std::make_shared<F2NewsRefineViewController>(userContext);
    // Null is replaced by the default search only here. setParameters itself accepts null and
    // stores it, and the code that reads m_parameters allows for that.
    bar->setParameters(parameters ? parameters
                                  : F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(
                                        F2NewsSearchParameters::createWithDefaultNewsSearchParameters()));
    bar->setDelegate(delegate);
    return bar;
}

F2NewsRefineViewController::F2NewsRefineViewController(const std::shared_ptr<F2UserContext>& userContext) : F2ViewController(userContext) {
    m_newsApp = F2NewsApp::newsAppOfUserContext(userContext);
    // Without a news app or its data requester the core stays null and is passed on as null.
    // m_newsApp can be null as well, so each use of it in this file is guarded.
    if (m_newsApp && m_newsApp->dataRequester())
        m_prambleLazyCore = PrambleLazyCoreWithObservers::create(m_newsApp->dataRequester(), PrambleAppName::NewsSearch);
}

// Desubscribes with the raw pointer, because a shared pointer to this object can no longer be
// obtained once its destructor runs.
F2NewsRefineViewController::~F2NewsRefineViewController() { KXKeyboard::desubscribe(this); }

void F2NewsRefineViewController::loadView() {
    F2ViewController::loadView();
    const auto& root = view();
    root->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin);
    // The field comes before the behaviour, which takes it as an argument, and the behaviour comes
    // before the layout, which needs its buttons.
    m_searchBar = F2SearchBar::searchField();
    const auto self = sharedAs<F2NewsRefineViewController>();
    // This screen is both delegate and presenter. The behaviour keeps both roles weakly, so owning
    // it through m_refineBehaviour makes no cycle.
    m_refineBehaviour = F2NewsRefineBehaviourPad::create({.userContext = userContext(),
                                                          .delegate = self,
                                                          .newsProvider = m_newsApp ? m_newsApp->provider() : nullptr,
                                                          .savedSearchManager = m_newsApp ? m_newsApp->savedSearchManager() : nullptr,
                                                          .prambleLazyCore = m_prambleLazyCore,
                                                          .viewControllerPresenter = self},
                                                         m_searchBar);
    // Parameters set before the view loaded could not reach the behaviour, which did not exist
    // yet. This passes them on.
    m_refineBehaviour->setParameters(m_parameters);

    const double p = kViewPadding;
    const double width = F2Utils::width(root.get());
    const std::shared_ptr<F2ActionItem> buttons[] = {m_refineBehaviour->sortButton(), m_refineBehaviour->filterButton(),
                                                     m_refineBehaviour->tickerListButton(), m_refineBehaviour->saveButton()};
    // Buttons take their natural width but the field's height, and their widths are summed first
    // because the field gets whatever remains.
    double buttonsWidth = 0;
    for (const auto& button : buttons) {
        button->sizeToFit();
        F2Utils::setHeight(button.get(), kSearchBarHeight);
        buttonsWidth += F2Utils::width(button.get());
    }
    // Six paddings are taken off: one at each edge and one before each of the four buttons. With a
    // width of 768 and buttons totalling 300, the field is 768 - 60 - 300 = 408 wide and ends at
    // 418. The buttons then start at 428 and end at 758, which leaves 10 at the right. The max
    // keeps the width from going negative when the buttons alone fill the bar.
    m_searchBar->setFrame({p, p, std::max(0.0, width - 6 * p - buttonsWidth), kSearchBarHeight});
    double left = F2Utils::right(m_searchBar.get());
    for (const auto& button : buttons) {
        F2Utils::setLeft(button.get(), left + p);
        F2Utils::setTop(button.get(), F2Utils::top(m_searchBar.get()));
        // A flexible left margin keeps the buttons at the right edge when the bar widens, while
        // the field, with its flexible width, takes up the difference.
        button->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin);
        left = F2Utils::right(button.get());
    }
    m_searchBar->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin);
    m_searchBar->setDelegate(std::static_pointer_cast<F2SearchBarDelegate>(self));
    const auto& search = m_parameters ? m_parameters->searchParameters() : nullptr;
    m_searchBar->setPlaceholderText(search && !search->criteriaItems().empty() ? "Narrow Search" : "Search News");

    // The buttons start at 10 and are 32 high, so the container is 10 + 32 + 10 = 52 high, the
    // same as viewHeight(). Change the two together.
    m_searchContainerView = platform::ui::View::create({0, 0, width, F2Utils::bottom(buttons[3].get()) + p});
    m_searchContainerView->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_searchContainerView->setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColorPad());
    for (const auto& button : buttons) m_searchContainerView->addSubview(button);
    m_searchContainerView->addSubview(m_searchBar);
    root->addSubview(m_searchContainerView);

    m_refineBehaviour->sortButton()->setEnabled(false);
    updateSortButton();
    // Balanced by the desubscribe in the destructor. The cast picks one of this class's several
    // bases.
    KXKeyboard::subscribe(std::static_pointer_cast<KXKeyboardEventCallbacks>(self));
    // The delayed block holds only the field, and weakly, so a bar closed before the delay ends is
    // not kept alive and nothing takes the focus.
    std::weak_ptr<F2SearchBar> field = m_searchBar;
    platform::dispatch::Queue::main()->after(kRefineBarFocusDelay, [field] {
        if (auto bar = field.lock()) bar->becomeFirstResponder();
    });
}

void F2NewsRefineViewController::setParameters(const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) {
    // Copying keeps the caller's object apart from the bar's, so naming the ticker list and later
    // edits start from the bar's own parameters. The delegate is not told here; callers that need
    // that follow up with tellDelegate.
    m_parameters = parameters ? parameters->copy() : nullptr;
    if (m_parameters) nameRefineBarTickerList(*m_parameters, m_newsApp ? m_newsApp->tickerListModel().get() : nullptr);
    if (m_refineBehaviour) m_refineBehaviour->setParameters(m_parameters);
    updateSortButton();
}

void F2NewsRefineViewController::updateSortButton() {
    if (!m_refineBehaviour) return;
    const auto& search = m_parameters ? m_parameters->searchParameters() : nullptr;
    // Sorting applies to ticker-list searches only, so the button is off for a search without a
    // list and when there are no parameters at all.
    m_refineBehaviour->sortButton()->setEnabled(search && search->tickerList());
}

void F2NewsRefineViewController::tellDelegate() {
    if (auto delegate = m_delegate.lock()) delegate->refineViewControllerParametersUpdated(*this, m_parameters);
}

void F2NewsRefineViewController::refineBehaviourDidUpdateParameters(F2NewsRefineBehaviour&,
                                                                    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) {
    // Stored before the delegate hears of it, because tellDelegate sends m_parameters and not its
    // own argument. setParameters also gives the change back to the behaviour.
    setParameters(parameters);
    tellDelegate();
}

bool F2NewsRefineViewController::drillDownOnTop() const {
    // Both pointers are tested first so that two nulls never count as a match. The drill-down
    // members outlive a step back to the top level, so their being set does not show that the
    // drill-down is the screen in view.
    return m_autocompleteNavController && m_autocompleteDrillDownViewController &&
           m_autocompleteNavController->topViewController() == m_autocompleteDrillDownViewController;
}

bool F2NewsRefineViewController::searchBarShouldChangeTextInRange(F2SearchBar& searchBar, platform::text::Range range,
                                                                 const std::string& replacement) {
    // The field still holds the old text here, so the new text is worked out by hand. The range is
    // counted in UTF-16 units, hence the helpers. Deleting the last letter of "oils" arrives as
    // location 3, length 1 and an empty replacement: from is 3, to is 4, and the result is "oil".
    // A location past the end is clamped to the end.
    const std::string text = searchBar.text();
    const std::size_t length = platform::text::utf16Length(text);
    const std::size_t from = std::min(range.location, length);
    const std::size_t to = std::min(from + range.length, length);
    const std::string updated = platform::text::substringTo(text, from) + replacement + platform::text::substringFrom(text, to);
    const auto self = sharedAs<F2NewsRefineViewController>();
    // The controller and the navigation controller are created together and released together, so
    // testing the first is enough for both.
    if (!m_autocompleteController) {
        m_autocompleteController = F2NewsAutocompleteController::create();
        m_autocompleteController->setAutocompleteState(F2NewsAutocompleteStateTopLevel);
        m_autocompleteController->setDelegate(self);
        auto screen = std::make_shared<F2NewsAutocompleteViewController>(userContext(), m_autocompleteController);
        m_autocompleteNavController = platform::ui::NavigationController::create(screen);
    }
    // Presents only when no popover is visible, so later keystrokes update the open suggestions
    // instead of presenting them again.
    if (!F2PopoverController::visiblePopover()) {
        m_autocompletePopover = F2PopoverController::presentViewController(m_autocompleteNavController, m_searchBar, kRefineBarArrowUp, true);
        if (m_autocompletePopover) m_autocompletePopover->setDelegate(std::static_pointer_cast<F2PopoverControllerDelegate>(self));
    }
    // The top level gets the term even while a drill-down covers it, so stepping back shows
    // suggestions for the current text.
    m_autocompleteController->setSearchTerm(updated);
    if (drillDownOnTop() && m_autocompleteDrillDownController) m_autocompleteDrillDownController->setSearchTerm(updated);
    // Accepts the edit, leaving the field to apply it itself.
    return true;
}

void F2NewsRefineViewController::closeAutocomplete() {
    if (m_autocompletePopover) m_autocompletePopover->dismissPopoverAnimated(true);
    m_autocompletePopover.reset();
}

void F2NewsRefineViewController::popoverControllerDidDismissPopover(F2PopoverController& popover) {
    // Compares addresses so that the closing of some other popover does not drop the reference to
    // the suggestions.
    if (&popover == m_autocompletePopover.get()) m_autocompletePopover.reset();
}

// Once a row is chosen or the search key is used, the next keystroke starts again at the top
// level; a drill-down kept past that would take the next word under its heading.
void F2NewsRefineViewController::releaseAutocomplete() {
    closeAutocomplete();
    m_autocompleteController.reset();
    m_autocompleteDrillDownController.reset();
    m_autocompleteDrillDownViewController.reset();
    m_autocompleteNavController.reset();
}

void F2NewsRefineViewController::autocompleteControllerDidSelectRow(F2NewsAutocompleteController& controller,
                                                                    const std::shared_ptr<F2AutoCompleteRow>& row, bool isDrillDownRow) {
    if (!row) return;
    if (isDrillDownRow) {
        // A drill-down row changes no search. It opens a second controller limited to the row's
        // heading and starts it with the term already typed, so the user need not type again. A
        // drill-down left from an earlier visit is replaced.
        m_autocompleteDrillDownController = F2NewsAutocompleteController::create(row->sectionHeading());
        m_autocompleteDrillDownController->setAutocompleteState(F2NewsAutocompleteStateDrillDown);
        m_autocompleteDrillDownController->setDelegate(sharedAs<F2NewsRefineViewController>());
        m_autocompleteDrillDownController->setSearchTerm(controller.searchTerm());
        m_autocompleteDrillDownViewController = std::make_shared<F2NewsAutocompleteViewController>(userContext(), m_autocompleteDrillDownController);
        m_autocompleteDrillDownViewController->setTitle(F2NewsAutocompleteController::capitalized(row->sectionHeading()));
        if (m_autocompleteNavController) m_autocompleteNavController->pushViewController(m_autocompleteDrillDownViewController, true);
        return;
    }
    const auto& shown = m_parameters ? m_parameters->searchParameters() : nullptr;
    // Works on a copy so that holders of the shown search do not see it change. Without one, the
    // row is applied to the default search, whereas the search key does nothing when there are no
    // parameters.
    auto search = shown ? shown->copy() : F2NewsSearchParameters::createWithDefaultNewsSearchParameters();
    search->updateUsingAutocompleteRow(row->keyword(), row->runLine(), row->sectionHeading());
    setParameters(F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(search));
    tellDelegate();
    m_searchBar->setText("");
    m_searchBar->resignFirstResponder();
    // Comes last because it lets go of the controllers, one of which may be the caller and may own
    // the row; neither is used after this.
    releaseAutocomplete();
}

void F2NewsRefineViewController::searchBarSearchButtonClicked(F2SearchBar& searchBar) {
    const std::string text = searchBar.text();
    if (text.empty() || !m_parameters) return;
    // The typed word goes into a copy handed on through setParameters: the behaviour and whoever
    // kept the former parameters must not see them change under them.
    const auto& shown = m_parameters->searchParameters();
    auto search = shown ? shown->copy() : F2NewsSearchParameters::createWithDefaultNewsSearchParameters();
    auto item = F2ListItem::itemWithName(text, text);
    // Must be decided before releaseAutocomplete, which drops the navigation controller this test
    // relies on. With a drill-down in view the word is added under that controller's context,
    // otherwise as a tail item.
    if (drillDownOnTop() && m_autocompleteDrillDownController)
        search->addItem(item, m_autocompleteDrillDownController->searchContext());
    else
        search->addTailItem(item);
    auto updated = m_parameters->copy();
    updated->setSearchParameters(search);
    releaseAutocomplete();
    searchBar.setText("");
    searchBar.resignFirstResponder();
    setParameters(updated);
    tellDelegate();
}

void F2NewsRefineViewController::keyboardWillShow(const platform::Notification& notification) {
    // The table belongs to the delegate and is asked for each time, so a replaced table is picked
    // up. With no delegate or no table, nothing is adjusted.
    if (auto delegate = m_delegate.lock())
        if (auto table = delegate->refineTableView()) KXKeyboard::adjustInsetsOfScrollView(*table, notification);
}

void F2NewsRefineViewController::keyboardWillHide(const platform::Notification& notification) {
    // The same call as for showing; only the notification differs.
    if (auto delegate = m_delegate.lock())
        if (auto table = delegate->refineTableView()) KXKeyboard::adjustInsetsOfScrollView(*table, notification);
}

void F2NewsRefineViewController::presentViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated,
                                                       std::function<void()> completion) {
    // The base is named explicitly to run the screen's own presentation. An unqualified call would
    // come back to this override and never end.
    F2ViewController::presentViewController(std::move(controller), animated, std::move(completion));
}

void F2NewsRefineViewController::dismissViewController(bool animated, std::function<void()> completion) {
    F2ViewController::dismissViewController(animated, std::move(completion));
}

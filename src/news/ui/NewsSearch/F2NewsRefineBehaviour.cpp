/*
 * Runs the filter, sort, save and ticker-list buttons of a news search. A tap opens an editing
 * screen on a working copy of the current search; applying a choice wraps that copy in new
 * headline parameters, stores them and reports them to the delegate. The base class holds this
 * flow, while the phone and pad subclasses decide how screens appear and close: form sheets
 * through a presenter on one, popovers on the other. A small adapter offers the phone variant's
 * filter button through a slot that installSlot registers. Button setup needs shared_from_this(),
 * so it cannot run from a constructor, and the factories call start() after make_shared.
 */
#include "src/news/ui/NewsSearch/F2NewsRefineBehaviour.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/Slots/F2NewsRefineBehaviourSlot.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearchManager.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/NewsSearch/F2NewsSearchFilterFactory.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/core/ListItem/F2ListItem.h"

namespace {

// Both popover paths on the pad pass this same value, so the filter screen and the others point at
// their buttons in the same way.
constexpr unsigned kRefineArrowUp = 1;

// Gives null for a null sender and for a sender that is not a view, such as a bar button item.
// presentInSharedPopover relies on that to decide whether it has anything to anchor to.
std::shared_ptr<platform::ui::View> refineSenderView(const std::shared_ptr<platform::Object>& sender) {
    return std::dynamic_pointer_cast<platform::ui::View>(sender);
}

// The phone behaviour behind the refine slot: it presents from the slot's screen and hands
// applied parameters to the slot's callback.
class SlotRefineBehaviour : public F2NewsRefineBehaviourSlot,
                            public platform::Object,
                            public F2NewsRefineBehaviourDelegate,
                            public F2NewsViewControllerPresenter {
public:
    SlotRefineBehaviour(const std::shared_ptr<platform::ui::ViewController>& presenter, DidUpdateParameters didUpdate)
        : m_presenter(presenter), m_didUpdate(std::move(didUpdate)) {}

    // Separate from the constructor because it hands out a shared pointer to this object, which
    // does not exist until make_shared has finished. Every other method that touches m_behaviour
    // needs this to have run first.
    void start(const std::shared_ptr<F2NewsProvider>& provider) {
        // The user context comes from the presenting screen. If that screen is gone or is not an
        // F2ViewController, the context is null and the app is looked up with null.
        const auto screen = std::dynamic_pointer_cast<F2ViewController>(m_presenter.lock());
        const auto context = screen ? screen->userContext() : nullptr;
        const auto app = F2NewsApp::newsAppOfUserContext(context);
        const auto self = std::static_pointer_cast<SlotRefineBehaviour>(shared_from_this());
        // This adapter is both delegate and presenter, so applied parameters and presentation
        // requests come back to the methods below. An explicit provider wins over the app's. The
        // trailing null is the message displayer: with none, a finished save shows no message.
        m_behaviour = F2NewsRefineBehaviourPhone::create(
            {.userContext = context,
             .delegate = self,
             .newsProvider = provider ? provider : (app ? app->provider() : nullptr),
             // The command list places only the filter button, whose screens neither save searches
             // nor pick ticker lists, so it gets no saved-search manager and no security-list core.
             .savedSearchManager = nullptr,
             .prambleLazyCore = nullptr,
             .viewControllerPresenter = self},
            nullptr);
        // Wrapped once and kept, so each filterButton() call returns the same bar item.
        m_filterButton = platform::ui::BarButtonItem::createWithCustomView(m_behaviour->filterButton());
    }

    std::shared_ptr<platform::ui::BarButtonItem> filterButton() override { return m_filterButton; }
    void setParameters(const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) override {
        m_behaviour->setParameters(parameters);
    }
    void refineBehaviourDidUpdateParameters(F2NewsRefineBehaviour&, const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) override {
        // The callback is optional, and calling an empty std::function would throw.
        if (m_didUpdate) m_didUpdate(parameters);
    }
    void presentViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated,
                               std::function<void()> completion) override {
        // If the screen has already gone, nothing is presented and the completion is not run, so
        // callers must not depend on it for cleanup. Dismissal below behaves the same way.
        if (auto screen = m_presenter.lock()) screen->presentViewController(std::move(controller), animated, std::move(completion));
    }
    void dismissViewController(bool animated, std::function<void()> completion) override {
        if (auto screen = m_presenter.lock()) screen->dismissViewController(animated, std::move(completion));
    }

private:
    // Weak because a screen would normally keep the slot it asked for; a strong pointer back would
    // hold both in memory. The behaviour is owned strongly, and it refers to this adapter as a
    // weak delegate.
    std::weak_ptr<platform::ui::ViewController> m_presenter;
    DidUpdateParameters m_didUpdate;
    std::shared_ptr<F2NewsRefineBehaviourPhone> m_behaviour;
    std::shared_ptr<platform::ui::BarButtonItem> m_filterButton;
};

}  // namespace

// The security-list core and saved-search manager may be null. Without the first the ticker-list
// tap does nothing; without the second no search is recognised as already saved.
F2NewsRefineBehaviour::F2NewsRefineBehaviour(Collaborators collaborators)
    : m_presenter(collaborators.viewControllerPresenter),
      m_userContext(collaborators.userContext),
      m_savedSearchManager(std::move(collaborators.savedSearchManager)),
      m_prambleLazyCore(std::move(collaborators.prambleLazyCore)),
      m_delegate(collaborators.delegate),
      m_newsProvider(std::move(collaborators.newsProvider)) {}

F2NewsRefineBehaviour::~F2NewsRefineBehaviour() = default;

// Keeps a copy, so later changes to the caller's object do not alter what the buttons edit. Null
// clears the search, and the next edit then begins from the default parameters.
void F2NewsRefineBehaviour::setParameters(const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) {
    m_parameters = parameters ? parameters->copy() : nullptr;
}

// Turns a member function into a control callback. The behaviour owns its buttons and each button
// holds its callback, so a strong capture would form a cycle; the weak one makes a tap after
// destruction do nothing. The tapped control is passed on as the sender, which the pad uses as the
// popover's anchor.
std::function<void(platform::ui::Control&, const platform::ui::Event*)> F2NewsRefineBehaviour::action(
    void (F2NewsRefineBehaviour::*tap)(const std::shared_ptr<platform::Object>&)) {
    std::weak_ptr<F2NewsRefineBehaviour> weak = std::static_pointer_cast<F2NewsRefineBehaviour>(shared_from_this());
    return [weak, tap](platform::ui::Control& control, const platform::ui::Event*) {
        if (auto self = weak.lock()) (self.get()->*tap)(control.sharedAs<platform::Object>());
    };
}

// Called at the start of each edit, so changes abandoned in a cancelled screen are discarded. For
// example, if a filter is altered and then cancelled, m_parameters still holds the old search, and
// the next tap copies that again. With no search set, the defaults are used.
void F2NewsRefineBehaviour::makeTempSearchParameters() {
    const auto& shown = m_parameters ? m_parameters->searchParameters() : nullptr;
    m_tempSearchParameters = shown ? shown->copy() : F2NewsSearchParameters::createWithDefaultNewsSearchParameters();
}

// The common end of filter, sort and ticker-list edits. It takes its input from
// m_tempSearchParameters, so callers must finish changing that object first.
void F2NewsRefineBehaviour::didApplyFilter() {
    if (auto shown = presenter()) shown->dismissViewController(true);
    if (!m_tempSearchParameters) makeTempSearchParameters();
    m_parameters = F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(m_tempSearchParameters);
    // m_parameters is replaced before the delegate hears of it, so a tap that follows starts from
    // the applied search. The argument refers to the member itself: a setParameters call made
    // inside the callback changes what it points to.
    if (auto delegate = m_delegate.lock()) delegate->refineBehaviourDidUpdateParameters(*this, m_parameters);
    dismiss();
}

// The filter table is given m_tempSearchParameters itself, and Apply later reads the same object,
// so no result has to be passed back. The button is created before the table because the table
// takes it as an argument, and it is also placed in the navigation bar.
void F2NewsRefineBehaviour::didTapFilter(const std::shared_ptr<platform::Object>& sender) {
    makeTempSearchParameters();
    std::weak_ptr<F2NewsRefineBehaviour> weak = std::static_pointer_cast<F2NewsRefineBehaviour>(shared_from_this());
    // Captured weakly because the button lives in the presented screen, which can outlast this
    // behaviour.
    auto apply = F2BarButtonItem::blueButtonWithTitleBlock(kApply, [weak](platform::ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->didApplyFilter();
    });
    // Apply can be pressed with nothing changed. No comparison is made, so the delegate is then
    // told of parameters equal to the old ones and may reload.
    apply->setEnabled(true);
    auto table = F2NewsSearchFilterFactory::tableForNSEWithParameters(m_tempSearchParameters, apply);
    auto screen = F2TableViewController::create(userContext(), table);
    auto navigation = platform::ui::NavigationController::create(screen);
    if (const auto& item = screen->navigationItem()) item->setRightBarButtonItem(apply);
    presentFilterNavigationController(navigation, sender);
}

// The sort screen gets the current sort item and not the working copy; its choice returns through
// the delegate method below.
void F2NewsRefineBehaviour::didTapSort(const std::shared_ptr<platform::Object>& sender) {
    makeTempSearchParameters();
    auto screen = std::make_shared<F2NewsSortItemsViewController>(userContext(), m_newsProvider, m_tempSearchParameters->sort());
    screen->setDelegate(std::static_pointer_cast<F2NewsRefineBehaviour>(shared_from_this()));
    presentSortNavigationController(platform::ui::NavigationController::create(screen), sender);
}

// Starts again from the current search so that the sort is the one difference from it. Choosing an
// item applies at once, with no separate Apply step.
void F2NewsRefineBehaviour::sortItemsViewControllerDidSelectSortItem(F2NewsSortItemsViewController&, const std::shared_ptr<F2ListItem>& item) {
    makeTempSearchParameters();
    m_tempSearchParameters->setSort(item);
    didApplyFilter();
}

// The picker cannot be built without the security-list core, so the tap is ignored when there is
// none.
void F2NewsRefineBehaviour::didTapTickerList(const std::shared_ptr<platform::Object>& sender) {
    if (!m_prambleLazyCore) return;
    auto picker = F2NewsTickerListViewController::create(userContext(), m_prambleLazyCore);
    picker->setDelegate(std::static_pointer_cast<F2NewsRefineBehaviour>(shared_from_this()));
    presentTickerListNavigationController(platform::ui::NavigationController::create(picker), sender);
}

void F2NewsRefineBehaviour::newsTickerListViewControllerDidSelectPrambleItem(F2NewsTickerListViewController&,
                                                                            const std::shared_ptr<F2PrambleItem>& item) {
    makeTempSearchParameters();
    // The earlier source list is cleared so that it does not remain beside the newly picked one
    // and leave the search describing two lists.
    m_tempSearchParameters->setSourceTickerList(nullptr);
    m_tempSearchParameters->setTickerList(item);
    didApplyFilter();
}

// Whether the search counts as saved is decided by its parameters, not by its name. A match opens
// the "already exists" variant with the stored name; otherwise the save variant opens with a name
// generated from the search. With no current search there is nothing to save and no screen
// appears.
void F2NewsRefineBehaviour::didTapSaveSearch(const std::shared_ptr<platform::Object>& sender) {
    makeTempSearchParameters();
    const auto& shown = m_parameters ? m_parameters->searchParameters() : nullptr;
    if (!shown) return;
    const auto saved = m_savedSearchManager ? m_savedSearchManager->savedSearchForParameters(*shown) : nullptr;
    auto screen = std::make_shared<F2NewsSaveSearchViewController>(
        userContext(), saved ? F2NewsSaveSearchViewStyleSavedSearchExists : F2NewsSaveSearchViewStyleSave);
    screen->setDelegate(std::static_pointer_cast<F2NewsRefineBehaviour>(shared_from_this()));
    auto navigation = platform::ui::NavigationController::create(screen);
    if (saved) {
        screen->setSavedSearchName(saved->name().value_or(""));
        presentSavedSearchExistsNavigationController(navigation, sender);
    } else {
        screen->setSavedSearchName(shown->generateSavedSearchName());
        presentSaveNavigationController(navigation, sender);
    }
}

// Reads the current search again when the user confirms, not when the screen opened, so a search
// replaced in between is saved in its newer form. If there is none by then, it returns and leaves
// the screen open.
void F2NewsRefineBehaviour::newsSaveSearchControllerDoSaveSearchWithName(F2NewsSaveSearchViewController&, const std::string& name) {
    const auto& shown = m_parameters ? m_parameters->searchParameters() : nullptr;
    if (!shown) return;
    const std::string saved = F2NewsSaveSearchBehaviour::addSavedSearch(m_savedSearchManager, *shown, name);
    if (auto shownBy = presenter()) shownBy->dismissViewController(true);
    // Passes on the name addSavedSearch returned, which is not assumed to equal the typed one. It
    // comes after the dismissal so that a confirmation is not requested while the save screen is
    // still to be closed.
    didSavedSearchWithSearchName(saved);
}

// Answers false for every name when there is no manager.
bool F2NewsRefineBehaviour::newsSaveSearchControllerSavedSearchExistsWithName(F2NewsSaveSearchViewController&, const std::string& name) {
    return m_savedSearchManager && m_savedSearchManager->savedSearchExistsWithName(name);
}

// --- Phone.

void F2NewsRefineBehaviourPhone::installSlot() {
    F2NewsRefineBehaviourSlot::setMaker([](const std::shared_ptr<platform::ui::ViewController>& presenter,
                                           const std::shared_ptr<F2NewsProvider>& provider,
                                           F2NewsRefineBehaviourSlot::DidUpdateParameters didUpdate) -> std::shared_ptr<F2NewsRefineBehaviourSlot> {
        auto behaviour = std::make_shared<SlotRefineBehaviour>(presenter, std::move(didUpdate));
        behaviour->start(provider);
        return behaviour;
    });
}

std::shared_ptr<F2NewsRefineBehaviourPhone> F2NewsRefineBehaviourPhone::create(
    Collaborators collaborators, const std::shared_ptr<F2NewsTransientMessageDisplayer>& displayer) {
    auto behaviour = std::make_shared<F2NewsRefineBehaviourPhone>(std::move(collaborators), displayer);
    behaviour->start();
    return behaviour;
}

F2NewsRefineBehaviourPhone::F2NewsRefineBehaviourPhone(Collaborators collaborators,
                                                       const std::shared_ptr<F2NewsTransientMessageDisplayer>& displayer)
    : F2NewsRefineBehaviour(std::move(collaborators)), m_transientMessageDisplayer(displayer) {}

// Each button gets its tap through action(), which keeps the callback weak. The save and
// ticker-list buttons borrow general toolbar items, so both the visible title and the
// accessibility label are replaced to match their use here.
void F2NewsRefineBehaviourPhone::setupButtons() {
    const auto self = shared_from_this();
    m_filterButton = F2ActionItemF2Toolbar::filterItemTarget(self, action(&F2NewsRefineBehaviour::didTapFilter));
    m_sortButton = F2ActionItemF2Toolbar::sortItemTarget(self, action(&F2NewsRefineBehaviour::didTapSort));
    m_saveButton = F2ActionItemF2Toolbar::addToNewsItemTarget(self, action(&F2NewsRefineBehaviour::didTapSaveSearch));
    m_saveButton->setTitle("Save");
    m_saveButton->setAccessibilityLabel("Save");
    m_tickerListButton = F2ActionItemF2Toolbar::tableItemTarget(self, action(&F2NewsRefineBehaviour::didTapTickerList));
    m_tickerListButton->setTitle("Ticker List");
    m_tickerListButton->setAccessibilityLabel("Ticker List");
    m_tickerListButton->setStyle(F2ActionItemStyleToolbar);
}

// Shared by the phone's four editing screens. The style and Cancel button are set before
// presentation so that the screen appears complete. Cancel takes the left side because
// didTapFilter puts Apply on the right. With no presenter nothing is shown.
void F2NewsRefineBehaviourPhone::presentModally(const std::shared_ptr<platform::ui::NavigationController>& navigation) {
    const auto shownBy = presenter();
    if (!shownBy) return;
    navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::FormSheet);
    const auto top = navigation->topViewController();
    std::weak_ptr<F2NewsViewControllerPresenter> weak = shownBy;
    if (const auto item = top ? top->navigationItem() : nullptr)
        item->setLeftBarButtonItem(F2BarButtonItem::buttonWithTitle(kCancel, [weak](platform::ui::BarButtonItem&) {
            if (auto presenting = weak.lock()) presenting->dismissViewController(true);
        }));
    shownBy->presentViewController(navigation, true);
}

void F2NewsRefineBehaviourPhone::presentFilterNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                                                   const std::shared_ptr<platform::Object>&) {
    presentModally(navigation);
}
void F2NewsRefineBehaviourPhone::presentSortNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                                                 const std::shared_ptr<platform::Object>&) {
    presentModally(navigation);
}
void F2NewsRefineBehaviourPhone::presentSaveNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                                                 const std::shared_ptr<platform::Object>&) {
    presentModally(navigation);
}
void F2NewsRefineBehaviourPhone::presentTickerListNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                                                       const std::shared_ptr<platform::Object>&) {
    presentModally(navigation);
}

// Shows a short notice in place of the prepared screen, so the navigation controller built by
// didTapSaveSearch is dropped unused on the phone.
void F2NewsRefineBehaviourPhone::presentSavedSearchExistsNavigationController(const std::shared_ptr<platform::ui::NavigationController>&,
                                                                              const std::shared_ptr<platform::Object>&) {
    auto sheet = F2ActionSheet::create(F2NewsSaveSearchBehaviour::kAlreadySaved);
    sheet->addButtonWithTitle("OK", [] {});
    sheet->presentAnimated(true);
}

// The message is the same whatever the search is called, so the name is ignored. The displayer is
// held weakly and may be null, in which case the save still stands but no message appears.
void F2NewsRefineBehaviourPhone::didSavedSearchWithSearchName(const std::string&) {
    if (auto displayer = m_transientMessageDisplayer.lock())
        displayer->displayTransientMessage(kSavedMessage, platform::ui::Color::whiteColor(), nullptr, kSavedMessageDuration);
}

void F2NewsRefineBehaviourPhone::dismiss() {
    if (auto shownBy = presenter()) shownBy->dismissViewController(true);
}

// --- Pad.

std::shared_ptr<F2NewsRefineBehaviourPad> F2NewsRefineBehaviourPad::create(Collaborators collaborators,
                                                                           const std::shared_ptr<F2SearchBar>& searchBar) {
    auto behaviour = std::make_shared<F2NewsRefineBehaviourPad>(std::move(collaborators), searchBar);
    behaviour->start();
    return behaviour;
}

F2NewsRefineBehaviourPad::F2NewsRefineBehaviourPad(Collaborators collaborators, const std::shared_ptr<F2SearchBar>& searchBar)
    : F2NewsRefineBehaviour(std::move(collaborators)), m_searchBar(searchBar) {}

// Plain titled items, with no toolbar items whose wording would need replacing as on the phone.
void F2NewsRefineBehaviourPad::setupButtons() {
    const auto self = shared_from_this();
    m_filterButton = F2ActionItem::itemWithTitle("Filter", self, action(&F2NewsRefineBehaviour::didTapFilter));
    m_sortButton = F2ActionItem::itemWithTitle("Sort", self, action(&F2NewsRefineBehaviour::didTapSort));
    m_saveButton = F2ActionItem::itemWithTitle("Save", self, action(&F2NewsRefineBehaviour::didTapSaveSearch));
    m_tickerListButton = F2ActionItem::itemWithTitle("Ticker List", self, action(&F2NewsRefineBehaviour::didTapTickerList));
}

// Creates its own popover object and presents it, where the other three screens go through the
// static call in presentInSharedPopover.
void F2NewsRefineBehaviourPad::presentFilterNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                                                 const std::shared_ptr<platform::Object>& sender) {
    F2PopoverController::create(navigation, refineSenderView(sender), nullptr, {}, kRefineArrowUp)->presentAnimated(true);
}

// The search field gives up focus first, so the keyboard is on its way out before the popover is
// placed. That happens even when the sender is not a view and no popover follows, because the
// anchor is checked afterwards.
void F2NewsRefineBehaviourPad::presentInSharedPopover(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                                      const std::shared_ptr<platform::Object>& sender) {
    if (auto field = m_searchBar.lock()) field->resignFirstResponder();
    const auto view = refineSenderView(sender);
    if (!view) return;
    F2PopoverController::presentViewController(navigation, view, kRefineArrowUp, true);
}

void F2NewsRefineBehaviourPad::presentSortNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                                               const std::shared_ptr<platform::Object>& sender) {
    presentInSharedPopover(navigation, sender);
}
void F2NewsRefineBehaviourPad::presentSaveNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                                               const std::shared_ptr<platform::Object>& sender) {
    presentInSharedPopover(navigation, sender);
}
// Unlike the phone, the pad shows the prepared screen itself, with the stored name filled in.
void F2NewsRefineBehaviourPad::presentSavedSearchExistsNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                                                            const std::shared_ptr<platform::Object>& sender) {
    presentInSharedPopover(navigation, sender);
}
void F2NewsRefineBehaviourPad::presentTickerListNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                                                     const std::shared_ptr<platform::Object>& sender) {
    presentInSharedPopover(navigation, sender);
}

// Neither popover path keeps a handle to what it presented, so closing goes through whichever
// popover is visible at the time. When none is, this does nothing.
void F2NewsRefineBehaviourPad::dismiss() {
    if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
}

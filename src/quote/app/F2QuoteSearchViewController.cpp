/*
 * Builds the security search screen on top of the shared autocomplete base and turns a chosen row
 * into a quote. The factory sets up the models and titles before the screen is shown; from then on
 * the screen reacts to appearance, dragging, keyboard and command callbacks. The appearance, drag
 * and keyboard overrides run the base version as well, while the command override replaces it.
 * Both keyboard callbacks meet in one animation that resizes the search bar, and both appearance
 * callbacks meet in one reset.
 */
#include "src/quote/app/F2QuoteSearchViewController.h"

#include "platform/app/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/quote/app/F2QuoteViewController.h"
#include "src/quote/app/F2SecurityApp.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"

namespace {

bool isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

}  // namespace

// The models are set up on the finished object, and only then adjusted. If the context, the
// registry, the app or its list is missing, the screen keeps the recent model that setupModels
// left.
std::shared_ptr<F2QuoteSearchViewController> F2QuoteSearchViewController::create(const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2QuoteSearchViewController>(userContext);
    screen->setupModels();
    // The recent list is the security app's, which the quote screens fill.
    const auto registry = userContext ? userContext->appRegistry() : nullptr;
    // The cast of a null pointer is null, so this one test covers a missing registry, an unknown
    // app and an app of another type.
    if (auto app = std::dynamic_pointer_cast<F2SecurityApp>(registry ? registry->appWithName(kF2AppNameSecurity) : nullptr)) {
        if (app->recentAutoCompleteModel()) screen->m_recentModel = app->recentAutoCompleteModel();
    }
    screen->m_usingRecentModel = true;
    screen->setTitle(isPad() ? kPadTitle : kPhoneTitle);
    if (screen->model()) screen->model()->setIgnoreFunctions(true);
    screen->setIgnoreUserDidSearch(true);
    return screen;
}

void F2QuoteSearchViewController::viewDidLoad() {
    F2AutoCompleteViewControllerBase::viewDidLoad();
    if (const auto& bar = searchBar()) {
        bar->setReturnKeyType(platform::ui::ReturnKeyType::Done);
        // Shown while the keyboard is up (below), not before.
        bar->setShowCancelButton(false);
        bar->setPlaceholderText(kPlaceholder);
    }
}

void F2QuoteSearchViewController::viewWillAppear(bool animated) {
    F2AutoCompleteViewControllerBase::viewWillAppear(animated);
    resetSearchView();
}

void F2QuoteSearchViewController::masterViewWillAppear(bool animated) {
    F2AutoCompleteViewControllerBase::masterViewWillAppear(animated);
    if (isPad()) resetSearchView();
}

// Returns a reused screen to its starting state: no typed text, no selected row, fresh rows. It
// does nothing before the view is loaded, so an early appearance callback has no effect here.
void F2QuoteSearchViewController::resetSearchView() {
    if (!isViewLoaded()) return;
    if (const auto& bar = searchBar(); bar && !bar->text().empty()) clearSearch();
    if (const auto& table = tableView()) {
        if (auto selected = table->indexPathForSelectedRow()) table->deselectRow(*selected, false);
        table->reloadData();
    }
}

// A missing command or one with empty text is ignored. The shared pointer to this screen keeps it
// alive to the end of the call, even if closing the popover releases its other owners.
void F2QuoteSearchViewController::runCommand(const std::shared_ptr<F2Command>& command) {
    if (!command || command->text().empty()) return;
    const std::string ticker = command->text();
    auto self = sharedAs<platform::ui::ViewController>();
    if (isPad()) {
        // Looked up before the popover closes: the popover's stack is this screen's stack.
        auto popover = f2PopoverController(*this);
        F2ViewControllerSegue::performSegue(self, F2QuoteViewController::hardLandingSegueWithTicker(ticker), true, false);
        if (popover) popover->dismissPopoverAnimated(true);
        return;
    }
    // On the phone the quote joins the existing stack instead of replacing it; with no stack
    // nothing opens.
    auto stack = F2ViewControllerAppStack::appStack(self);
    if (!stack) return;
    if (auto quote = F2QuoteViewController::controllerWithUserContext(userContext(), ticker))
        stack->setOrPushDetailViewController(quote, true);
}

void F2QuoteSearchViewController::willBeginDragging(platform::ui::ScrollView& scrollView) {
    F2AutoCompleteViewControllerBase::willBeginDragging(scrollView);
    if (const auto& bar = searchBar()) bar->resignFirstResponder();
}

// While typing, the navigation bar makes room: the search bar takes its place with its cancel
// button, on a phone of system 7 or later over the status bar area too.
void F2QuoteSearchViewController::keyboardWillShow(const platform::Notification& notification) {
    if (auto item = stackItem()) item->setHidesNavigationBar(true);
    if (const auto& bar = searchBar()) bar->setShowCancelButton(true, true);
    // A phone on system 7 gets 64, while a phone on system 6 and any pad get 44.
    animateSearchBarHeight(!isPad() && F2DeviceSystemMajorVersion() >= 7 ? 64 : 44);
    F2AutoCompleteViewControllerBase::keyboardWillShow(notification);
}

void F2QuoteSearchViewController::keyboardWillHide(const platform::Notification& notification) {
    if (auto item = stackItem()) item->setHidesNavigationBar(false);
    if (const auto& bar = searchBar()) bar->setShowCancelButton(false, true);
    animateSearchBarHeight(44);
    F2AutoCompleteViewControllerBase::keyboardWillHide(notification);
}

// Only the height changes; origin and width are read from the bar when the block runs. The block
// holds the bar weakly, so it neither prolongs the bar's life nor touches one that is gone.
void F2QuoteSearchViewController::animateSearchBarHeight(double height) {
    const auto bar = searchBar();
    if (!bar) return;
    std::weak_ptr<F2SearchBar> weak = bar;
    platform::ui::View::animate(platform::ui::NavigationController::kHideShowBarDuration, 0,
                                platform::ui::ViewAnimationOptions::AllowUserInteraction, [weak, height] {
                                    if (auto b = weak.lock()) {
                                        auto frame = b->frame();
                                        frame.size.height = height;
                                        b->setFrame(frame);
                                    }
                                });
}

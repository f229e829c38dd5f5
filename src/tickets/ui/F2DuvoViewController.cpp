/*
 * Runs the screen of one help-desk ticket, with the ticket page itself left to a DuvoView. Toolbar
 * and refresh taps go down to that view or open the note and subscriber screens, while the view
 * reports link taps, text to be parsed and a dismissed error back through the delegate interface.
 * The factory has to be used rather than the bare constructor, because it adds the toolbar. The
 * view exists only after loading, so each use of it goes through duvoView() and does nothing on
 * null.
 */
#include "src/tickets/ui/F2DuvoViewController.h"

#include <algorithm>
#include <cstdio>

#include "platform/app/Device.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Url.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/Links/KXLinkParsing.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tickets/ui/DuvoAddNote.h"
#include "src/tickets/ui/F2DuvoSubscriberViewController.h"

using namespace platform::ui;

std::shared_ptr<F2DuvoViewController> F2DuvoViewController::initWithDuvoNumber(std::int32_t number,
                                                                               const std::shared_ptr<F2UserContext>& userContext) {
    auto controller = std::make_shared<F2DuvoViewController>(number, userContext);
    // The toolbar handlers need a weak pointer to the controller, which can be had only once a
    // shared pointer owns it, so this cannot move into the constructor.
    controller->setUpToolbar();
    return controller;
}

F2DuvoViewController::F2DuvoViewController(std::int32_t number, const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), mDuvoNumber(number) {}

std::shared_ptr<F2Segue> F2DuvoViewController::segueWithDuvoNumber(std::int32_t number) {
    auto segue = F2Segue::segueWithApp(kF2AppNameHome);
    segue->setRequiresAppStack(false);
    segue->setRequiresDefaultApp(false);
    // Captures the number alone; the user context is read when the segue is performed, so the firm
    // check applies to the user of that moment. The 9001 must stay equal to
    // F2DUVOApp::kHelpDeskFirmId, and for another firm the segue silently does nothing.
    segue->setPerform([number](F2Segue& s) {
        const auto context = s.userContext();
        if (!context || context->firmId() != 9001) return;
        if (const auto& navigation = s.navigationController())
            navigation->pushViewController(initWithDuvoNumber(number, context), s.animated());
    });
    return segue;
}

// Builds the four buttons in the order they are listed on the stack item. Their handlers hold the
// controller weakly and lock it at the tap, so a button that outlives the screen does nothing.
// Without a stack item the buttons are dropped.
void F2DuvoViewController::setUpToolbar() {
    std::weak_ptr<F2DuvoViewController> weak = sharedAs<F2DuvoViewController>();
    auto history = F2ActionItemF2Toolbar::historyItemTarget(weak, [weak](Control&, const Event*) {
        if (auto self = weak.lock())
            if (auto view = self->duvoView()) view->scrollToBottom();
    });
    history->setTitle("History");
    F2AppStackItem::BarItems items{BarButtonItem::createWithCustomView(history)};
    auto compose = F2ActionItemF2Toolbar::composeItemTarget(weak, [weak](Control&, const Event*) {
        if (auto self = weak.lock()) self->onAddNote();
    });
    compose->setTitle("Add Note");
    items.push_back(BarButtonItem::createWithCustomView(compose));
    auto plus = F2ActionItemF2Toolbar::plusItemTarget(weak, [weak](Control&, const Event*) {
        if (auto self = weak.lock())
            if (auto view = self->duvoView()) view->subscribe();
    });
    plus->setTitle("Subscribe");
    items.push_back(BarButtonItem::createWithCustomView(plus));
    auto more = F2ActionItemF2Toolbar::moreItemTarget(weak, [weak](Control& sender, const Event*) {
        if (auto self = weak.lock()) self->onSubscriberList(sender.sharedAs<View>());
    });
    more->setTitle("View Subscribers");
    items.push_back(BarButtonItem::createWithCustomView(more));
    if (auto item = stackItem()) item->setToolbarItems(std::move(items));
}

std::shared_ptr<DuvoView> F2DuvoViewController::duvoView() const {
    // The loaded test must come before view(), so that a mere query does not set off loading; the
    // cast is there because this method is const.
    return isViewLoaded() ? std::dynamic_pointer_cast<DuvoView>(const_cast<F2DuvoViewController*>(this)->view()) : nullptr;
}

void F2DuvoViewController::loadView() {
    const auto context = userContext();
    // The view gets its delegate weakly, since the controller already owns the view. Without a
    // user context it is built with user 0 and no transaction manager.
    setView(DuvoView::create(mDuvoNumber, context ? context->uuid() : 0,
                             std::weak_ptr<DuvoViewDelegate>(sharedAs<F2DuvoViewController>()),
                             context ? context->transactionManager() : nullptr));
}

void F2DuvoViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // The longest title is "DUVO -2147483648", 16 characters and the terminator, so 32 bytes are
    // enough.
    char title[32];
    std::snprintf(title, sizeof title, "DUVO %d", static_cast<int>(mDuvoNumber));
    setTitle(title);
    std::weak_ptr<F2DuvoViewController> weak = sharedAs<F2DuvoViewController>();
    m_refreshItem = BarButtonItem::createWithSystemItem(BarButtonSystemItem::Refresh, [weak](BarButtonItem&) {
        if (auto self = weak.lock())
            if (auto view = self->duvoView()) view->onRefresh();
    });
    navigationItem()->setRightBarButtonItem(m_refreshItem);
}

void F2DuvoViewController::refresh() {
    if (auto view = duvoView()) view->refresh();
}

std::string F2DuvoViewController::addNoteNonce() const {
    const auto context = userContext();
    const long long seconds = static_cast<long long>(platform::Clock::now().secondsSince1970);
    // User 123 at second 1700000000 gives "1231700000000", with no separator. The value changes
    // only from one second to the next.
    return std::to_string(context ? context->uuid() : 0) + std::to_string(seconds);
}

void F2DuvoViewController::onAddNote() {
    // The nonce is taken once, when the note screen opens, and not at the time of sending.
    auto note = std::make_shared<F2DuvoAddNoteController>(mDuvoNumber, userContext(), sharedAs<F2DuvoViewController>(), addNoteNonce());
    auto navigation = NavigationController::create(note);
    navigation->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    presentViewController(navigation, true);
}

void F2DuvoViewController::onSubscriberList(const std::shared_ptr<View>& sender) {
    auto subscribers = F2DuvoSubscriberViewController::initWithDuvoNumber(mDuvoNumber, userContext());
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        // The subscriber screen gets a navigation controller of its own here, because its add
        // button pushes the picker onto one and would do nothing without it. With no sender, the
        // popover is anchored to the whole view.
        F2PopoverController::presentViewController(NavigationController::create(subscribers), sender ? sender : view());
        return;
    }
    if (const auto stack = F2ViewControllerAppStack::appStack(sharedAs<F2DuvoViewController>())) {
        stack->pushViewController(subscribers, F2AppStackContextDetail, true);
    } else if (const auto navigation = navigationController()) {
        navigation->pushViewController(subscribers, true);
    }
}

std::string F2DuvoViewController::commandOfLink(const platform::Url& url) {
    std::string scheme = url.scheme();
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme == "kxacmd" || scheme == "mailto") return url.host();
    return url.string();
}

void F2DuvoViewController::onLinkSelected(const platform::Url& url) {
    F2ViewControllerSegue::performCommand(sharedAs<F2DuvoViewController>(), commandOfLink(url), true);
}

std::string F2DuvoViewController::parseKXLinks(const std::string& text) {
    const auto context = userContext();
    return KXLinkParsing::parseKXLinksWithCommandSystem(text, context ? context->commandSystem() : nullptr);
}

// Leaves the ticket after its error dialog, trying the most specific way first: pop within the
// navigation that holds the screen, restore the detail placeholder, pop the stack, and last pop
// the plain navigation controller. Each successful branch returns, so no more than one screen is
// removed.
void F2DuvoViewController::onDuvoErrorDialogDismissed() {
    if (auto item = stackItem()) item->setToolbarItems(F2AppStackItem::BarItems{});
    // This strong reference also keeps the controller alive to the end of the method, even if the
    // pop releases the last other one.
    const auto self = sharedAs<F2DuvoViewController>();
    const auto stack = F2ViewControllerAppStack::appStack(self);
    // The navigation holding the screen first: in a split stack that is the pane the ticket was
    // pushed into, where the stack's own pop would take the master pane's top instead.
    if (const auto navigation = f2NavigationController(*this)) {
        // With a list and the ticket on it the size is 2 and the pop uncovers the list; at size 1
        // there is nothing to go back to.
        if (navigation->viewControllers().size() > 1) {
            navigation->popViewControllerAnimated(true);
            return;
        }
        // The ticket alone in a split stack's detail pane, as when it was opened on an empty one:
        // nothing lies beneath to pop to, so the pane gets back the placeholder it showed before.
        const auto split = std::dynamic_pointer_cast<F2AppStackControllerSplit>(stack);
        // Comparing with the detail pane's own navigation makes sure the placeholder is not put
        // there when the ticket sits alone in some other pane.
        if (split && split->detailNavigationController() == navigation) {
            split->setViewControllers({split->rootDetailController()}, F2AppStackContextDetail, true);
            return;
        }
    }
    // Reached when no such navigation was found, or when it holds one screen at most and is not a
    // split stack's detail pane.
    if (stack) {
        stack->popViewControllerAnimated(true);
        return;
    }
    if (const auto navigation = navigationController()) navigation->popViewController(true);
}

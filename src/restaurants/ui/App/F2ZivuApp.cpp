/*
 * Puts the restaurant guide into the shell: its bundle, launcher icon, command parser and the
 * segues that open its screens. Setup registers the parser with the user's command system; the
 * parser accepts two command shapes and turns each into a segue. The icon and the bare command
 * share the launch segue. A segue is only prepared here: its perform function runs later, against
 * the app stack it is handed, and picks what to push from the stack's state at that moment.
 */
#include "src/restaurants/ui/App/F2ZivuApp.h"

#include "platform/app/Device.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/restaurants/ui/F2ZivuUI.h"
#include "src/restaurants/ui/ViewControllers/F2ZivuRestaurantViewController.h"
#include "src/restaurants/ui/ViewControllers/F2ZivuViewController.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

namespace {

// With "ZIVU REST# 123" token 0 is the mnemonic, 1 the keyword and 2 the id. The exact count of
// three is what lets segueForCommand read tokens()[2].
bool isRestaurantCommand(const F2Command& command) {
    return command.tokenCount() == 3 && command.hasAnyTokenAtIndex({"REST#"}, 1);
}

}  // namespace

// The holder is allocated once and never deleted, so no destructor touches the bundle at exit. A
// null result would be kept as well, which is why callers test the pointer.
std::shared_ptr<R2EzoBundle> F2ZivuApp::appBundle() {
    // Made on first use on the main thread; the bundle is a plain folder reference.
    static const auto* const made = new std::shared_ptr<R2EzoBundle>(R2EzoBundle::create(kBundleName));
    return *made;
}

bool F2ZivuApp::shouldRegister(F2UserContext&) { return platform::Device::current().idiom() == platform::Device::Idiom::Phone; }

std::shared_ptr<F2LaunchIconView> F2ZivuApp::createLaunchIconView() {
    auto icon = F2LaunchIconView::iconView();
    icon->setTitle(userDescription());
    icon->setSegue(launchSegue());
    // Without a bundle the icon still has its title and segue, just no images.
    if (const auto bundle = appBundle()) {
        if (F2DeviceSystemMajorVersion() < 7) {
            icon->setIcon(bundle->imageNamed("global_nav_zivu_btn_normal.png"));
            icon->setIconSelected(bundle->imageNamed("global_nav_zivu_btn_pressed.png"));
        } else {
            icon->setIcon(bundle->imageNamed("global_nav_zivu_btn_gray.png"));
            icon->setIconSelected(bundle->imageNamed(F2ZivuUI::isPhone() ? "global_nav_zivu_btn_blue.png" : "global_nav_zivu_btn_black.png"));
        }
    }
    return icon;
}

std::shared_ptr<F2Segue> F2ZivuApp::launchSegue() { return F2ZivuSegue::launch(); }

void F2ZivuApp::setup() {
    // The base class is set up first; without a context or a command system the guide works but
    // takes no commands.
    F2App::setup();
    const auto context = userContext();
    if (context && context->commandSystem()) context->commandSystem()->registerParser(std::make_shared<F2ZivuParser>(context));
}

F2ZivuParser::F2ZivuParser(const std::shared_ptr<F2UserContext>& userContext) : F2CommandParser(userContext, {kMnemonic}) {}

bool F2ZivuParser::canParseCommand(const F2Command& command) {
    if (!command.hasAnyMnemonic(supportedMnemonics())) return false;
    // Two tokens, or three without the keyword, are refused here, so they never reach the launch
    // fallback in segueForCommand.
    return isRestaurantCommand(command) || command.tokenCount() == 1;
}

std::shared_ptr<F2Segue> F2ZivuParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    // A null command, like the bare mnemonic, falls through to the launch segue.
    if (command && isRestaurantCommand(*command)) return F2ZivuSegue::restaurantWithId(command->tokens()[2]);
    return F2ZivuSegue::launch();
}

std::shared_ptr<F2Segue> F2ZivuSegue::launch() {
    auto segue = F2Segue::segueWithApp(kF2AppNameZivu);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([](F2Segue& s) {
        const auto& stack = s.appStack();
        if (!stack || stack->state() != 0) return;  // an open guide shows what it showed last
        stack->pushViewController(F2ZivuViewController::create(s.userContext()), s.animated());
    });
    return segue;
}

std::shared_ptr<F2Segue> F2ZivuSegue::restaurantWithId(const std::string& restId) {
    auto segue = F2Segue::segueWithApp(kF2AppNameZivu);
    segue->setRequiresDefaultApp(true);
    // The id is captured by value because the function runs after this call has returned.
    segue->setPerform([restId](F2Segue& s) {
        const auto& stack = s.appStack();
        if (!stack) return;
        auto screen = F2ZivuRestaurantViewController::create(s.userContext());
        screen->setRestaurantId(restId);
        // A guide first opened by this command holds only the search screen its launch segue made
        // a moment ago, never shown: the restaurant takes its place and is the guide's one screen.
        const auto screens = stack->viewControllers();
        const auto root = screens.size() == 1 ? std::dynamic_pointer_cast<F2ZivuViewController>(screens.front()) : nullptr;
        // A view that is not loaded means the search screen was never displayed, so nothing the
        // user has seen is lost by replacing it.
        if (root && !root->isViewLoaded()) {
            stack->setViewControllers({screen}, s.animated());
            return;
        }
        // The pop is not animated, so the push is the one transition seen, and restaurants opened
        // by successive commands don't pile up.
        stack->popToRootViewControllerAnimated(false);
        stack->pushViewController(screen, s.animated());
    });
    return segue;
}

/*
 * Connects Portfolios to the shell: the launch is left to `F2PRTSegue`, the kind of stack follows
 * the device, and `setup` adds the command parsers to the user's command system.
 */
#include "src/portfolios/ui/Invocation/F2PRTApp.h"

#include "platform/app/Device.h"
#include "src/portfolios/ui/Invocation/F2PRTCommandParser.h"
#include "src/portfolios/ui/Invocation/F2PRTSegue.h"
#include "src/quote/app/F2QuoteCommandParsers.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"

std::shared_ptr<F2Segue> F2PRTApp::launchSegue() { return F2PRTSegue::launchSegue(); }

std::shared_ptr<F2AppStackController> F2PRTApp::createAppStack() {
    // `shared_from_this` needs an app already owned by a shared pointer, so this cannot run from a
    // constructor.
    auto self = std::static_pointer_cast<F2App>(shared_from_this());
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        auto split = F2AppStackControllerSplit::create(self, userContext());
        // Without a split view controller the stack is still returned, just without these layout
        // settings.
        if (const auto& splitView = split->stackSplitViewController()) {
            splitView->setPortraitLayout(0);
            splitView->setLandscapeLayout(0);
            splitView->setUserAdjustsLandscapeLayout(true);
            splitView->setUserAdjustsPortraitLayout(false);
        }
        return split;
    }
    return F2AppStackControllerPhone::create(self, userContext());
}

void F2PRTApp::setup() {
    F2App::setup();
    const auto context = userContext();
    // With no user context or command system the app stays set up, but neither command is
    // registered.
    if (!context || !context->commandSystem()) return;
    context->commandSystem()->registerParser(std::make_shared<F2PRTCommandParser>(context));
    context->commandSystem()->registerParser(F2IMOVCommandParser::initWithUserContext(context));
}

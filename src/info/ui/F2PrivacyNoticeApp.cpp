/*
 * Gives the privacy notice two ways in, the icon's launchSegue and a typed command, which both end
 * in F2PrivacyNoticeSegue::launch. The parser for the command is registered in setup, and the
 * segue builds the screen only when it is performed.
 */
#include "src/info/ui/F2PrivacyNoticeApp.h"

#include "platform/ui/NavigationController.h"
#include "src/info/ui/F2ModalAppPresentation.h"
#include "src/info/ui/F2PrivacyNoticeViewController.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"

std::shared_ptr<F2Segue> F2PrivacyNoticeApp::launchSegue() { return F2PrivacyNoticeSegue::launch(); }

void F2PrivacyNoticeApp::setup() {
    F2App::setup();
    const auto context = userContext();
    // Without a context or a command system the command is not registered, but launchSegue still
    // works.
    if (context && context->commandSystem()) context->commandSystem()->registerParser(std::make_shared<F2PrivacyNoticeParser>(context));
}

F2PrivacyNoticeParser::F2PrivacyNoticeParser(const std::shared_ptr<F2UserContext>& userContext)
    : F2CommandParser(userContext, {"PCPN"}) {}

bool F2PrivacyNoticeParser::canParseCommand(const F2Command& command) { return command.hasAnyMnemonic(supportedMnemonics()); }

std::shared_ptr<F2Segue> F2PrivacyNoticeParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    // A null command and a foreign mnemonic both give null, so the caller has to test the result.
    return command && canParseCommand(*command) ? F2PrivacyNoticeSegue::launch() : nullptr;
}

std::shared_ptr<F2Segue> F2PrivacyNoticeSegue::launch() {
    auto segue = F2Segue::segueWithApp(kF2AppNamePrivacyNotice);
    // The segue may therefore arrive without an app stack, a case that present covers with the
    // root screen.
    segue->setRequiresAppStack(false);
    segue->setPerform([](F2Segue& s) {
        auto navigation = platform::ui::NavigationController::create(F2PrivacyNoticeViewController::initWithUserContext(s.userContext()));
        navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::PageSheet);
        F2ModalAppPresentation::present(s, navigation);
    });
    return segue;
}

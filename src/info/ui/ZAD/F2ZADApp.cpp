#include "src/info/ui/ZAD/F2ZADApp.h"

#include "platform/ui/NavigationController.h"
#include "src/info/ui/F2ModalAppPresentation.h"
#include "src/info/ui/ZAD/F2ZADViewController.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"

bool F2ZADApp::shouldRegister(F2UserContext& userContext) { return userContext.firmId() == kFirmId; }

std::shared_ptr<F2Segue> F2ZADApp::launchSegue() { return F2ZADSegue::launch(""); }

void F2ZADApp::setup() {
    F2App::setup();
    const auto context = userContext();
    if (context && context->commandSystem()) context->commandSystem()->registerParser(std::make_shared<F2ZADParser>(context));
}

F2ZADParser::F2ZADParser(const std::shared_ptr<F2UserContext>& userContext) : F2CommandParser(userContext, {"TRIP"}) {}

bool F2ZADParser::canParseCommand(const F2Command& command) { return command.hasAnyMnemonic(supportedMnemonics()); }

std::shared_ptr<F2Segue> F2ZADParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    return command && canParseCommand(*command) ? F2ZADSegue::launch(command->tail()) : nullptr;
}

std::shared_ptr<F2Segue> F2ZADSegue::launch(const std::string& tail) {
    auto segue = F2Segue::segueWithApp(kF2AppNameZAD);
    segue->setRequiresAppStack(false);
    segue->setPerform([tail](F2Segue& s) {
        auto navigation = platform::ui::NavigationController::create(F2ZADViewController::initWithUserContext(s.userContext(), tail));
        navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::PageSheet);
        F2ModalAppPresentation::present(s, navigation);
    });
    return segue;
}

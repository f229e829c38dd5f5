#include "src/info/ui/TV/F2KestrolanTVApp.h"

#include "platform/app/Device.h"
#include "src/info/ui/TV/F2KTVViewController.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"

std::shared_ptr<F2Segue> F2KestrolanTVApp::launchSegue() { return F2KTVViewController::launchSegue(); }

std::shared_ptr<F2AppStackController> F2KestrolanTVApp::createAppStack() {
    const auto self = std::static_pointer_cast<F2App>(shared_from_this());
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) return F2AppStackControllerSplit::create(self, userContext());
    return F2AppStackControllerPhone::create(self, userContext());
}

void F2KestrolanTVApp::setup() {
    F2App::setup();
    const auto context = userContext();
    if (context && context->commandSystem()) context->commandSystem()->registerParser(std::make_shared<F2KTVCommandParser>(context));
}

F2KTVCommandParser::F2KTVCommandParser(const std::shared_ptr<F2UserContext>& userContext) : F2CommandParser(userContext, {"TV"}) {}

bool F2KTVCommandParser::canParseCommand(const F2Command& command) { return command.hasAnyMnemonic(supportedMnemonics()); }

std::shared_ptr<F2Segue> F2KTVCommandParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    return command && command->hasAnyMnemonic({"TV"}) ? F2KTVViewController::launchSegue() : nullptr;
}

/*
 * Gives the launcher its app name and menu title and registers its command parser after the base
 * setup; without a user context or command system, no parser is registered.
 */
#include "src/shell/userviews/launcher/F2LauncherApp.h"

#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/launcher/F2LauncherCommandParser.h"

std::string F2LauncherApp::name() const { return kF2AppNameLauncher; }

std::string F2LauncherApp::userDescription() const { return "Menu"; }

void F2LauncherApp::setup() {
    F2App::setup();
    auto context = userContext();
    if (context && context->commandSystem()) {
        context->commandSystem()->registerParser(std::make_shared<F2LauncherCommandParser>(context));
    }
}

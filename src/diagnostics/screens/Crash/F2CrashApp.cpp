#include "src/diagnostics/screens/Crash/F2CrashApp.h"

#include "src/diagnostics/screens/Crash/F2CrashParser.h"
#include "src/diagnostics/screens/Crash/F2DeveloperApps.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/User/F2UserContext.h"

bool F2CrashApp::shouldRegister(F2UserContext&) { return F2DeveloperApps::isEnabled(); }

void F2CrashApp::setup() {
    F2App::setup();
    auto context = userContext();
    if (context && context->commandSystem()) context->commandSystem()->registerParser(std::make_shared<F2CrashParser>(context));
}

/*
 * Turns the log-off mnemonic into a segue whose perform step shows a question instead of a screen.
 * The session ends only when the user presses the log-out button.
 */
#include "src/shell/userviews/launcher/F2LauncherCommandParser.h"

#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"

namespace {

constexpr int kUsageEventAuth = 3;

}  // namespace

F2LauncherCommandParser::F2LauncherCommandParser(std::weak_ptr<F2UserContext> userContext)
    : F2CommandParser(std::move(userContext), {kLogOffMnemonic}) {}

bool F2LauncherCommandParser::canParseCommand(const F2Command& command) {
    return command.hasAnyMnemonic(supportedMnemonics());
}

std::shared_ptr<F2Segue> F2LauncherCommandParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    return command && command->hasMnemonic(kLogOffMnemonic) ? logOffSegue() : nullptr;
}

std::shared_ptr<F2Segue> F2LauncherCommandParser::logOffSegue() {
    auto segue = F2Segue::segueWithApp(kF2AppNameLauncher);
    // The segue places no screen, so it can run without a stack.
    segue->setRequiresAppStack(false);
    segue->setPerform([](F2Segue& performed) {
        // The alert is still open after this step has returned, so its button holds the context
        // weakly; if the context is gone by then, the press does nothing.
        std::weak_ptr<F2UserContext> weakContext = performed.userContext();
        auto alert = F2AlertView::create({}, kLogOffQuestion);
        alert->addButtonWithTitle("Cancel", [] {});
        alert->addButtonWithTitle("Log Out", [weakContext] {
            auto context = weakContext.lock();
            if (!context) return;
            // Logged before the log-off starts; without metrics the log-off still goes ahead.
            if (context->metrics()) context->metrics()->logUsageEventWithType(kUsageEventAuth, "LOG_OFF", std::nullopt);
            context->logoff();
        });
        alert->show();
    });
    return segue;
}

/*
 * Carries a navigation request from the screen that asks to the block that shows the result. A
 * caller sets the source and perhaps a stack, asks shouldPerformInAppStack, then calls doPerform,
 * which hands the segue itself to the perform block. The block reads source, stack and navigation
 * controller from it, and they are released when it returns.
 */
#include "src/shell/F2Segue/F2Segue.h"

#include "platform/app/Device.h"
#include "platform/ui/NavigationController.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"

std::shared_ptr<F2Segue> F2Segue::segueWithApp(const std::string& defaultApp) {
    return std::make_shared<F2Segue>(defaultApp);
}

F2Segue::F2Segue(std::string defaultApp)
    : m_defaultApp(std::move(defaultApp)),
      m_supportedInterfaceOrientations(platform::Device::current().idiom() == platform::Device::Idiom::Phone ? 2u : 30u) {}

bool F2Segue::supportsInterfaceOrientation(platform::ui::InterfaceOrientation orientation) const {
    // Orientation value 1 gives bit 2, found in both defaults, 2 and 30. Value 0 gives bit 1,
    // found in neither.
    const auto bit = 1u << static_cast<unsigned>(orientation);
    return (m_supportedInterfaceOrientations & bit) != 0;
}

void F2Segue::setSource(const std::shared_ptr<platform::ui::ViewController>& source) {
    m_source = source;
    // A source of another kind leaves the user context as it was.
    if (auto screen = std::dynamic_pointer_cast<F2ViewController>(source)) m_userContext = screen->userContext();
}

void F2Segue::setAppStack(const std::shared_ptr<F2AppStackController>& appStack) {
    m_appStack = appStack;
    m_userContext = appStack ? appStack->userContext() : nullptr;
}

bool F2Segue::shouldPerformInAppStack(const std::shared_ptr<F2AppStackController>& appStack) {
    // A block decides alone; the two flags below are then not consulted. It sees the candidate
    // through appStack(), and the earlier stack is put back because asking must not choose the
    // stack.
    if (m_shouldPerform) {
        const auto previous = m_appStack;
        setAppStack(appStack);
        const bool answer = m_shouldPerform(*this);
        setAppStack(previous);
        return answer;
    }
    if (m_requiresAppStack && !appStack) return false;
    if (m_requiresDefaultApp) return appStack && appStack->app() && appStack->app()->name() == m_defaultApp;
    return true;
}

void F2Segue::doPerform() {
    const auto command = m_command ? m_command->text() : std::string();
    if (!command.empty()) {
        const auto source = m_source ? m_source->className() : std::string("(null)");
        const auto app = m_appStack && m_appStack->app() ? m_appStack->app()->name() : std::string("(null)");
        KXLOG_INFO(KXConsoleCategory::FRAMEWORK, "runCommand %s source:%s appStack:%s", command.c_str(), source.c_str(),
                   app.c_str());
    }
    if (m_perform) {
        // Keep the block alive while it runs: it may set another one.
        const auto perform = m_perform;
        perform(*this);
    } else {
        KXLOG_ERROR(KXConsoleCategory::FRAMEWORK, "Segue for %s has no perform block", m_defaultApp.c_str());
    }
    // Also reached when there was no block. Command, flags and blocks stay, but another run needs
    // these three set again.
    m_source.reset();
    m_appStack.reset();
    m_navigationController.reset();
}

// Meaningful while the segue runs: after doPerform source and stack are both null, and the answer
// is false.
bool F2Segue::didSwitchApps() const {
    return F2ViewControllerAppStack::appStack(m_source) != m_appStack;
}

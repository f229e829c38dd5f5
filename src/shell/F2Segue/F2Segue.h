#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Screen.h"
#include "platform/foundation/Object.h"

namespace platform::ui {
class NavigationController;
class ViewController;
}  // namespace platform::ui

class F2AppStackController;
class F2Command;
class F2UserContext;

// The one way a feature opens a screen, its own or another feature's: names the app whose stack is
// to show it, says where it may run, and carries the perform block that builds and shows the screen
// once the shell has chosen the stack. Made, configured and performed on the main thread; the
// source, stack and navigation controller are held only while it runs.
class F2Segue : public platform::Object {
public:
    using Block = std::function<void(F2Segue&)>;
    using ShouldPerformBlock = std::function<bool(F2Segue&)>;

    static std::shared_ptr<F2Segue> segueWithApp(const std::string& defaultApp);
    explicit F2Segue(std::string defaultApp);

    const std::string& defaultApp() const { return m_defaultApp; }
    const Block& perform() const { return m_perform; }
    void setPerform(Block perform) { m_perform = std::move(perform); }
    const ShouldPerformBlock& shouldPerform() const { return m_shouldPerform; }
    void setShouldPerform(ShouldPerformBlock shouldPerform) { m_shouldPerform = std::move(shouldPerform); }
    bool requiresDefaultApp() const { return m_requiresDefaultApp; }
    void setRequiresDefaultApp(bool v) { m_requiresDefaultApp = v; }
    bool requiresAppStack() const { return m_requiresAppStack; }
    void setRequiresAppStack(bool v) { m_requiresAppStack = v; }
    bool animated() const { return m_animated; }
    void setAnimated(bool v) { m_animated = v; }
    // Bit (1 << orientation) per interface orientation: 30 all four, 2 portrait only.
    std::uint32_t supportedInterfaceOrientations() const { return m_supportedInterfaceOrientations; }
    void setSupportedInterfaceOrientations(std::uint32_t mask) { m_supportedInterfaceOrientations = mask; }
    bool supportsInterfaceOrientation(platform::ui::InterfaceOrientation orientation) const;

    // Also takes the user context of a feature screen.
    void setSource(const std::shared_ptr<platform::ui::ViewController>& source);
    const std::shared_ptr<platform::ui::ViewController>& source() const { return m_source; }
    // Also takes the stack's user context (none for no stack).
    void setAppStack(const std::shared_ptr<F2AppStackController>& appStack);
    const std::shared_ptr<F2AppStackController>& appStack() const { return m_appStack; }
    std::shared_ptr<F2UserContext> userContext() const { return m_userContext.lock(); }
    void setUserContext(const std::shared_ptr<F2UserContext>& userContext) { m_userContext = userContext; }
    const std::shared_ptr<F2Command>& command() const { return m_command; }
    void setCommand(std::shared_ptr<F2Command> command) { m_command = std::move(command); }
    const std::shared_ptr<platform::ui::NavigationController>& navigationController() const {
        return m_navigationController;
    }
    void setNavigationController(std::shared_ptr<platform::ui::NavigationController> navigationController) {
        m_navigationController = std::move(navigationController);
    }

    // Whether the segue may run in that stack (or, with none, outside any stack).
    bool shouldPerformInAppStack(const std::shared_ptr<F2AppStackController>& appStack);
    // Runs the perform block, then lets go of the source, stack and navigation controller.
    void doPerform();
    // Whether the source's stack is not the one running the segue.
    bool didSwitchApps() const;


private:
    std::string m_defaultApp;
    bool m_requiresDefaultApp = false;
    bool m_requiresAppStack = true;
    bool m_animated = false;
    Block m_perform;
    ShouldPerformBlock m_shouldPerform;
    std::shared_ptr<platform::ui::ViewController> m_source;
    std::shared_ptr<F2AppStackController> m_appStack;
    std::shared_ptr<F2Command> m_command;
    std::shared_ptr<platform::ui::NavigationController> m_navigationController;
    std::weak_ptr<F2UserContext> m_userContext;
    std::uint32_t m_supportedInterfaceOrientations;
};

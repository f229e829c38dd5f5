#pragma once

#include <memory>

#include "src/uihelpers/Utility/F2LinkProcessorDelegate.h"
#include "src/uihelpers/Utility/ViewLibLinkProcessor.h"

class F2CommandManager;

// Routes the links of server-defined views by kind: view, security and command links to the
// delegate's handlers, URL links (when the target is a URL) to its URL handler. Whether a command
// link is supported is the command manager's call. The delegate is held weakly.
class F2LinkProcessor : public ViewLibLinkProcessor {
public:
    F2LinkProcessor(std::weak_ptr<F2LinkProcessorDelegate> delegate, std::shared_ptr<F2CommandManager> commandSystem)
        : m_delegate(std::move(delegate)), m_commandSystem(std::move(commandSystem)) {}

    bool handleLink(const std::shared_ptr<Link>& link) override;
    bool isLinkSupported(const std::shared_ptr<Link>& link) override;

    std::shared_ptr<F2LinkProcessorDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2LinkProcessorDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<F2CommandManager>& commandSystem() const { return m_commandSystem; }
    void setCommandSystem(std::shared_ptr<F2CommandManager> commandSystem) { m_commandSystem = std::move(commandSystem); }

private:
    std::weak_ptr<F2LinkProcessorDelegate> m_delegate;
    std::shared_ptr<F2CommandManager> m_commandSystem;
};

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Timer;
}
class F2CommandLink;
class F2CommandManager;

class F2DelayedLinkCreator;

// Told once which inert anchors of a page are live commands: link index text → link URL.
class F2DelayedLinkCreatorDelegate {
public:
    virtual ~F2DelayedLinkCreatorDelegate() = default;
    virtual void setValidLinks(const std::map<std::string, std::string>& validLinks, const std::string& linkRootId) = 0;
};

// Lets a page show its text at once with inert anchors and learn a moment later which of them
// are live commands. Performs once, on its timer or when called. Main thread.
class F2DelayedLinkCreator : public std::enable_shared_from_this<F2DelayedLinkCreator> {
public:
    static std::shared_ptr<F2DelayedLinkCreator> create(const std::shared_ptr<F2CommandManager>& commandSystem,
                                                        std::string linkId,
                                                        std::vector<std::shared_ptr<F2CommandLink>> links);
    ~F2DelayedLinkCreator();

    void setDelegate(std::weak_ptr<F2DelayedLinkCreatorDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<F2DelayedLinkCreatorDelegate> delegate() const { return delegate_.lock(); }

    // Unless performed: replaces any pending timer by a one-shot timer on the current run loop
    // that performs after `seconds`. The timer holds the creator until it fires.
    void performAfterDelay(double seconds);
    void cancelPerform();
    void perform();
    bool performed() const { return performed_; }
    // The text without braces and "<GO>" when the command manager takes it; else nothing.
    std::optional<std::string> parasableCommnadFromString(const std::string& text) const;

    const std::vector<std::shared_ptr<F2CommandLink>>& links() const { return links_; }

    F2DelayedLinkCreator(const std::shared_ptr<F2CommandManager>& commandSystem, std::string linkId,
                         std::vector<std::shared_ptr<F2CommandLink>> links);

private:
    std::weak_ptr<F2CommandManager> commandSystem_;
    std::vector<std::shared_ptr<F2CommandLink>> links_;
    std::shared_ptr<platform::Timer> timer_;
    std::string linkId_;
    bool performed_ = false;
    std::weak_ptr<F2DelayedLinkCreatorDelegate> delegate_;
};

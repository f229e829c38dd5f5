#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

class RuzUAction;
class RuzUModuleDelegate;

// The base of the page's native modules: a fixed table of the actions a page may call, each an
// operation taking the call. Names outside the table (the module's other operations included)
// are not dispatched. Main thread.
class RuzUModule {
public:
    using Handler = std::function<void(const std::shared_ptr<RuzUAction>&)>;

    virtual ~RuzUModule() = default;
    // Whether the page may call that action (exact name).
    bool supports(const std::string& action) const { return actions_.count(action) != 0; }
    // Runs a supported action; false for a name outside the table.
    bool perform(const std::string& action, const std::shared_ptr<RuzUAction>& call);

    std::shared_ptr<RuzUModuleDelegate> delegate() const { return delegate_.lock(); }
    // The host screen; modules that set up on it override `delegateChanged`.
    void setDelegate(std::weak_ptr<RuzUModuleDelegate> delegate) {
        delegate_ = std::move(delegate);
        delegateChanged();
    }

protected:
    // Registers one page-callable action (in the constructor).
    void addAction(const std::string& name, Handler handler) { actions_[name] = std::move(handler); }
    virtual void delegateChanged() {}

private:
    std::map<std::string, Handler> actions_;
    std::weak_ptr<RuzUModuleDelegate> delegate_;
};
